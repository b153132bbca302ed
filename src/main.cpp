#include "app/class_adoengine.h"
#include "app/class_w_dimpublic.h"
#include "app/schema.h"
#include "app/ui/qtmessageservice.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvsql"));
    Msg::install(std::make_unique<QtMessageService>());

    SqlServer_Settings_Load();
    QString error;
    if (!Schema::ensure(AdoEngine(), Schema::appTables(), &error) && !error.isEmpty())
        MsgBox(error);

    QMainWindow w;
    w.setObjectName(QStringLiteral("frm_W_OrvSqlMain"));
    w.setWindowTitle(QStringLiteral("ORV SQL 2002 (Main)"));
    w.setCentralWidget(new QLabel(QStringLiteral("Data : ") + DimPublic().Dbname_T, &w));
    w.resize(800, 600);
    w.show();
    const int rc = QApplication::exec();
    AdoEngine().Close_Db();
    return rc;
}
