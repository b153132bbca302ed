/*
 * Connects the master data rules to the program: registration hands over the tables and fills the
 * login hooks, and the reset puts the shared records back.
 */
#include "masterdata/masterdatasubsystem.h"

#include "app/db/schemaregistry.h"
#include "app/session/loginsequence.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/dis/dischaptertree.h"
#include "masterdata/dur/durdim.h"
#include "masterdata/johap/class_w_rec_johap.h"
#include "masterdata/masterdataschema.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "masterdata/post/class_w_rec_post.h"
#include "masterdata/special/specialcodes.h"
#include "masterdata/usage/class_w_yb.h"
#include "masterdata/usage/labsetupread.h"

using namespace orv::app;

namespace orv::masterdata {

void registerRules()
{
    SchemaRegistry::add(QStringLiteral("masterdata"), tables());
    installDisDir();
    // The hooks run at login, not here, so registering does not read the usage texts or the pairs.
    Login_Hooks().usageTexts = [] { Yb().Find_Ps_Yb(); };
    Login_Hooks().durPairs = [] { Class_W_SubFunction::Dur_Read(); };
}

void resetState()
{
    // A fresh value is assigned into the existing record, so references to it obtained earlier
    // stay valid.
    MediRec() = Class_W_Rec_Medi();
    DisRec() = Class_W_Rec_Dis();
    Yb() = Class_W_Yb();
    setLabSetupReader({});
    Tusuk_StartRow = 0;
    JoHapRec() = Class_W_Rec_JoHap();
    PostRec() = Class_W_Rec_Post();
    Dur_Dim().fill(QString());
}

} // namespace orv::masterdata
