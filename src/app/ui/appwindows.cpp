#include "app/ui/appwindows.h"

#include "app/db/class_adoengine.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/loginsequence.h"
#include "app/settings/setup_rec.h"
#include "app/ui/askswverlabel.h"
#include "app/ui/connectingnotice.h"
#include "app/ui/dbfailurereporter.h"
#include "app/ui/deskregistry.h"
#include "app/ui/frm_j_backup.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/frm_w_user.h"
#include "app/ui/modalwindows.h"
#include "app/ui/setup/frm_w_setup.h"

#include <QLabel>

namespace orv::app {

namespace {
QLabel *certificationLabel()
{
    frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance();
    return main ? main->Label_Build : nullptr;
}

void certificationLabelClick()
{
    const SetupRecord &rec = Setup_Rec();
    const bool modeOn = rec.Kwa(rec.User.UserKwaTabIndex).Hos.AskSwVer_I == -1;
    QList<int> sunapJulsa;
    for (int n = 1; n <= rec.User.AskKwaSu_I; ++n)
        sunapJulsa << rec.Kwa(n).Jin.SunapJulsa_I;
    AskSwVer::Label_Build_Click(certificationLabel(), UserRec().UserLogin_B, modeOn, sunapJulsa);
}
} // namespace

void registerWindows()
{
    installDbFailureReporter();
    installConnectingNotice();
    ModalWindows::install();
    DeskRegistry::add(QStringLiteral("frm_W_User"), [] { return new frm_W_User; });
    DeskRegistry::add(QStringLiteral("Frm_J_Backup"), [] { return new Frm_J_Backup; });
    // Loaded at each opening, unloaded at each close.
    DeskRegistry::add(QStringLiteral("frm_W_Setup"), [] {
        auto *w = new frm_W_Setup;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    Login_Hooks().certificationColour = [] { AskSwVer::Label_Login_Color(certificationLabel()); };
    frm_W_OrvSqlMain::hooks().certificationLabelClick = certificationLabelClick;
}

} // namespace orv::app
