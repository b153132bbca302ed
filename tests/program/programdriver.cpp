// The user of a first morning, built into the program for the test that runs
// it. Once the program's event loop runs: every box the start-up left open is
// written out and answered (questions Yes, else the default button), then
// every later box is written out as it comes and answered in the program's
// own box (questions Yes), the maintenance account logs in with its default
// password, and once logged in, the exit button is pressed. Each box is one
// line "box: " and its text (line breaks as "\n"); each table the schema
// upgrade needs that no subsystem registers is one line "unregistered: " and
// its name.
// With ORVSQL_DRIVER_CLOSE_WHILE_PREPARING set ("waiting" or "preparing"),
// the user closes the main window as soon as the screen shows its status
// line telling that the start waits for another workstation's schema work,
// or prepares the database itself, having written down what the screen
// showed: one line "screen: " with the window's mean brightness (0 black ..
// 1 white), the dark pixels in its status line and the line's text.
#include "app/base/msgservice.h"
#include "app/db/schemaregistry.h"
#include "app/db/schemawork.h"
#include "app/session/class_w_rec_user.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/qtmessageservice.h"
#include "app/upgrade/schemaupgrade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QWindow>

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

// What the screen shows of the main window now: its mean brightness and
// the dark pixels of its status line.
struct Look {
    double brightness = 0;
    int dark = 0;
};
Look lookAtTheScreen(frm_W_OrvSqlMain *main)
{
    const QImage shot = main->screen()->grabWindow(main->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            sum += qGray(shot.pixel(x, y)) / 255.0;
    const QRect line = main->statusBar()->geometry().intersected(shot.rect());
    int dark = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 96 ? 1 : 0;
    return {shot.isNull() ? 0.0 : sum / (double(shot.width()) * shot.height()), dark};
}

// While the start works: the close of the main window, once the screen
// shows the line telling it.
void whileStarting()
{
    static bool closed = false;
    const QString at = qEnvironmentVariable("ORVSQL_DRIVER_CLOSE_WHILE_PREPARING");
    frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance();
    if (closed || at.isEmpty() || !main || !main->windowHandle() || !main->windowHandle()->isExposed()
        || !SchemaWork::running()
        || main->statusBar()->currentMessage()
               != (at == QLatin1String("waiting") ? SchemaWork::waitingText() : SchemaWork::preparingText()))
        return;
    const Look look = lookAtTheScreen(main);
    if (look.dark == 0)
        return; // not painted yet
    closed = true;
    print("screen", QStringLiteral("%1 %2 %3").arg(look.brightness, 0, 'f', 2).arg(look.dark).arg(main->statusBar()->currentMessage()));
    main->close();
}

void step()
{
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        print("box", box->text());
        if (QAbstractButton *yes = box->button(QMessageBox::Yes))
            yes->click();
        else if (box->defaultButton())
            box->defaultButton()->click();
        else
            box->done(0);
        QTimer::singleShot(0, step);
        return;
    }
    if (QThread::currentThread()->loopLevel() == 0) {
        // Still starting; the next look comes also while a close's question is up.
        QTimer::singleShot(0, step);
        whileStarting();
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
