#include "app/class_adoengine.h"
#include "app/class_w_dimpublic.h"
#include "app/class_w_rec_user.h"
#include "app/loginsequence.h"
#include "app/msgservice.h"
#include "app/schema.h"
#include "app/setupstore.h"
#include "app/ui/deskregistry.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/frm_w_user.h"
#include "app/ui/qtmessageservice.h"

#include <QApplication>

namespace {
void wireLogin()
{
    Login_Hooks().settingsLoad = [] { Class_W_SubFunction::Setup_AllRead(UserRec().UserId_T); };
}

void registerDesks()
{
    DeskRegistry::add(QStringLiteral("frm_W_User"), [] { return new frm_W_User; });
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvsql"));
    Msg::install(std::make_unique<QtMessageService>());

    SqlServer_Settings_Load();
    QString error;
    if (!Schema::ensure(AdoEngine(), Schema::appTables(), &error) && !error.isEmpty())
        MsgBox(error);
    wireLogin();
    registerDesks();

    frm_W_OrvSqlMain w;
    w.Form_Load();
    const int rc = QApplication::exec();
    AdoEngine().Close_Db();
    return rc;
}
