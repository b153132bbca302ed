#include "app/appsubsystem.h"
#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/schemaregistry.h"
#include "app/ui/appwindows.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/qtmessageservice.h"
#include "app/ui/textboxes.h"
#include "billing/billingsubsystem.h"
#include "billing/ui/billingwindows.h"
#include "chart/chartsubsystem.h"
#include "chartwin/chartwinsubsystem.h"
#include "chartwin/ui/chartwinwindows.h"
#include "claimfiles/claimfilessubsystem.h"
#include "claimfiles/ui/claimfileswindows.h"
#include "claims/claimssubsystem.h"
#include "claims/ui/claimswindows.h"
#include "examdesks/examdeskssubsystem.h"
#include "examdesks/ui/examdeskswindows.h"
#include "images/imagessubsystem.h"
#include "images/ui/imageswindows.h"
#include "masterdata/masterdatasubsystem.h"
#include "masterdata/ui/masterdatawindows.h"
#include "payments/paymentssubsystem.h"
#include "payments/ui/paymentswindows.h"
#include "reception/receptionsubsystem.h"
#include "reception/ui/receptionwindows.h"
#include "screening/screeningsubsystem.h"
#include "screening/ui/screeningwindows.h"
#include "treatment/treatmentsubsystem.h"
#include "treatment/ui/treatmentwindows.h"
#include "ward/ui/wardwindows.h"
#include "ward/wardsubsystem.h"

#include <QApplication>
#include <QLocale>

using namespace orv::app;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvsql"));
    // Dates in the windows are Korean whatever the workstation's locale.
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    Msg::install(std::make_unique<QtMessageService>());
    if (const Verdict prepared = orv::app::prepareDataFolder(); !prepared.ok) {
        Msg::show(prepared);
        return 1;
    }
    guardTextBoxes(app);

    // Every built subsystem, in subsystem order: its rules, then its windows.
    orv::app::registerRules();
    orv::app::registerWindows();
    orv::masterdata::registerRules();
    orv::masterdata::registerWindows();
    orv::reception::registerRules();
    orv::reception::registerWindows();
    orv::chart::registerRules();
    orv::chartwin::registerRules();
    orv::chartwin::registerWindows();
    orv::billing::registerRules();
    orv::billing::registerWindows();
    orv::payments::registerRules();
    orv::payments::registerWindows();
    orv::claims::registerRules();
    orv::claims::registerWindows();
    orv::claimfiles::registerRules();
    orv::claimfiles::registerWindows();
    orv::examdesks::registerRules();
    orv::examdesks::registerWindows();
    orv::ward::registerRules();
    orv::ward::registerWindows();
    orv::screening::registerRules();
    orv::screening::registerWindows();
    orv::treatment::registerRules();
    orv::treatment::registerWindows();
    orv::images::registerRules();
    orv::images::registerWindows();

    frm_W_OrvSqlMain w;
    w.Form_Load();
    // After the load, so that the server dialog comes before any database
    // access. A database that cannot be worked on ends the program before
    // any window reads it; one not reached at all is tried again at the
    // login.
    const SchemaRegistry::Preparation prepared = SchemaRegistry::prepareOnce(AdoEngine());
    Msg::show(prepared.verdict);
    const int rc = prepared.readiness == Readiness::Unusable ? 1 : QApplication::exec();
    // The connection goes while Qt's connection registry is still there: the
    // program-wide engine itself lives until after the application object.
    AdoEngine().Close_Db();
    AdoEngine().Db.Disconnect();
    return rc;
}
