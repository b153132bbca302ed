/*
 * Connects the base's parts at three points: registering tables and login steps, preparing the
 * data folder, and going back to the starting state. The login steps are stored as callbacks, so
 * registering runs neither of them. resetState assigns fresh values to the process-wide objects
 * and also empties the hooks and the schema registry, so registerRules has to be called again
 * before a login that needs them.
 */
#include "app/appsubsystem.h"

#include "app/appschema.h"
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/base/publicstate.h"
#include "app/db/class_w_dimpublic.h"
#include "app/db/connectattempt.h"
#include "app/db/dbfailures.h"
#include "app/db/schemaregistry.h"
#include "app/devices/s_call.h"
#include "app/rules/helpers.h"
#include "app/rules/zxdim.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/loginsequence.h"
#include "app/session/passwordhash.h"
#include "app/settings/setup_rec.h"
#include "app/settings/setupstore.h"
#include "app/upgrade/schemaupgrade.h"

namespace orv::app {

void registerRules()
{
    SchemaRegistry::add(QStringLiteral("app"), tables());
    // The user is read when the hook runs, not when it is registered.
    Login_Hooks().settingsLoad = [] { Class_W_SubFunction::Setup_AllRead(UserRec().UserId_T); };
    Login_Hooks().schemaUpgrade = [] { return Class_W_SubFunction::Database_Checking(); };
}

Verdict prepareDataFolder()
{
    OrvPaths::ensureHome();
    // Checked before the two steps that may write the file, so a refused one stays untouched.
    if (Verdict refused = ProgramSettings::fileRefusal(); !refused.ok)
        return refused;
    ProgramSettings::writeDefaults();
    MaintenanceAccount::hashClearTextSetting();
    return Verdict::done();
}

void resetState()
{
    Setup_Rec() = SetupRecord();
    UserRec() = Class_W_Rec_User();
    Pass() = Class_W_Pass();
    Public_Dim() = PublicDimRecord();
    PublicState::Timer_Count_I = 0;
    PublicState::BoRou_Key_B = false;
    PublicState::Order_Sent_B = false;
    PublicState::YbAdd_Text_T.clear();
    PublicState::ChamJo_Text_T.clear();
    PublicState::JubSu_Refresh_B = false;
    PublicState::SuNap_Skip_B = false;
    Zx_Dim().fill(ZxRow{});
    M_DefModule::Card_Pos_Dim = kCardPosDefaults;
    DimPublic() = Class_W_DimPublic();
    Login_Hooks() = LoginHooks();
    Class_W_SubFunction::Database_Check_B = false;
    S_Call::Set_Socket(nullptr);
    SchemaRegistry::clear();
    DbFailures::reset();
    ConnectAttempt::reset();
    Clock::reset();
    Msg::installScripted();
    Msg::reset();
    PasswordHash::setTestWorkFactors(0, 0);
}

} // namespace orv::app
