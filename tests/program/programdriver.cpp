// The user of a first morning, built into the program for the test that runs
// it. Once the program's event loop runs: every box the start-up left open is
// written out and closed, then every later box is written out as it comes
// and answered in the program's own box (questions Yes), the maintenance
// account logs in with its default password, and once logged in, the exit
// button is pressed. Each box is one line "box: " and its text (line breaks as "\n");
// each table the schema upgrade needs that no subsystem registers is one
// line "unregistered: " and its name.
#include "app/base/msgservice.h"
#include "app/db/schemaregistry.h"
#include "app/session/class_w_rec_user.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/qtmessageservice.h"
#include "app/upgrade/schemaupgrade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>

using namespace orv::app;

namespace {

void print(const char *kind, QString text)
{
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::printf("%s: %s\n", kind, text.toUtf8().constData());
    std::fflush(stdout);
}

// Every box of the program after the start-up, written out, then shown by
// the program's own message service and answered once it is the active
// window, as the user does: a question Yes, any other box its default
// button.
class Recorder : public QtMessageService
{
public:
    int show(const QString &text, int style, const QString &title) override
    {
        print("box", text);
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, &user, [&user] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || QApplication::activeWindow() != box)
                return;
            user.stop();
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                yes->click();
            else if (box->defaultButton())
                box->defaultButton()->click();
            else
                box->done(0);
        });
        user.start(0);
        return QtMessageService::show(text, style, title);
    }
};

void step()
{
    if (QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(0, step); // still starting
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        print("box", box->text());
        if (box->defaultButton())
            box->defaultButton()->click();
        else
            box->done(0);
        QTimer::singleShot(0, step);
        return;
    }
    QStringList registered;
    for (const Schema::Table &t : SchemaRegistry::tables())
        registered << t.name.toLower();
    for (const QString &t : SchemaUpgrade::baseTables())
        if (!registered.contains(t))
            print("unregistered", t);
    Msg::install(std::make_unique<Recorder>());
    frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance();
    main->LogIn_W(QStringLiteral("orv"), QStringLiteral("96374"));
    // A login that did not happen leaves the program to end by itself.
    if (UserRec().UserLogin_B)
        main->Exit_Click();
}

void drive() { QTimer::singleShot(0, step); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(drive)
