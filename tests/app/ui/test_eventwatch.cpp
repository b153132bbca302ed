#include "app/ui/eventwatch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orv::app;

namespace {

// What the controls below saw: the events that reached them once their
// window was only a QWidget (its own destructor already run) or had begun deleting
// its children, and the focus leaving a box. Kept outside the controls, so
// that it can be read after them.
struct Seen {
    int all = 0;
    int late = 0;
    int focusOuts = 0;
    bool windowGoing = false;
};

// The controls of a window, as a chart's are: an object under the window
// that filters the window's boxes and reads the window when one of them
// loses the focus.
class Controls : public QObject
{
public:
    Controls(QWidget &window, Seen &seen, bool plainInstall);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    Seen &m_seen;
};

class Window : public QWidget
{
public:
    Window(Seen &seen, bool plainInstall, bool release) : m_release(release)
    {
        auto *l = new QVBoxLayout(this);
        box = new QLineEdit(this);
        grid = new QTableView(this);
        l->addWidget(box);
        l->addWidget(grid);
        controls = new Controls(*this, seen, plainInstall);
        markControls(controls);
        connect(this, &QObject::destroyed, controls, [&seen] { seen.windowGoing = true; });
    }
    ~Window() override
    {
        if (m_release)
            releaseWindowControls(this);
    }
    QLineEdit *box = nullptr;
    QTableView *grid = nullptr;
    Controls *controls = nullptr;

private:
    bool m_release;
};

Controls::Controls(QWidget &window, Seen &seen, bool plainInstall) : QObject(&window), m_window(window), m_seen(seen)
{
    auto *w = static_cast<Window *>(&window);
    for (QObject *watched : {static_cast<QObject *>(w->box), static_cast<QObject *>(w->grid),
                             static_cast<QObject *>(w->grid->viewport())}) {
        if (plainInstall)
            watched->installEventFilter(this);
        else
            watchEvents(watched, this);
    }
}

bool Controls::eventFilter(QObject *watched, QEvent *event)
{
    ++m_seen.all;
    // A window whose own destructor has run is a plain QWidget to dynamic_cast.
    if (m_seen.windowGoing || !dynamic_cast<Window *>(&m_window))
        ++m_seen.late;
    else if (event->type() == QEvent::FocusOut)
        ++m_seen.focusOuts;
    return QObject::eventFilter(watched, event);
}

// Deletes a shown window whose box holds the focus; the events its controls
// saw late.
int lateEventsOfDeletion(bool plainInstall, bool release)
{
    Seen seen;
    auto *w = new Window(seen, plainInstall, release);
    w->show();
    w->activateWindow();
    w->box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    delete w;
    return seen.late;
}

} // namespace

// A plain filter runs on the window's destruction: on the focus leaving the
// box and the hiding once the window is only a QWidget, then on its
// children's deletion. Installed through watchEvents it is off before the
// children go; released in the window's destructor it sees nothing of it.
TEST(EventWatch, ControlsOfAWindowSeeNothingOfItsDestruction)
{
    struct Case {
        const char *name;
        bool plainInstall;
        bool release;
        bool anyLate;
    };
    const Case cases[] = {
        {"installed_plainly", true, false, true},
        {"watched_not_released", false, false, true},
        {"watched_and_released", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int late = lateEventsOfDeletion(c.plainInstall, c.release);
        EXPECT_EQ(late > 0, c.anyLate) << late;
    }
}

// From the window's destruction signal on, while it deletes its children, a
// filter installed through watchEvents is off even without the release.
TEST(EventWatch, NoWatchRunsWhileTheWindowDeletesItsChildren)
{
    struct Case {
        const char *name;
        bool plainInstall;
        bool anyLate;
    };
    const Case cases[] = {{"installed_plainly", true, true}, {"watched", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        auto *w = new Window(seen, c.plainInstall, false);
        int lateAtSignal = 0;
        QObject::connect(w, &QObject::destroyed, [&seen, &lateAtSignal] { lateAtSignal = seen.late; });
        delete w;
        EXPECT_EQ(seen.late > lateAtSignal, c.anyLate) << lateAtSignal << " " << seen.late;
    }
}

// The filter works while the window stands, and comes off a watched grid
// deleted on its own before the grid's children go.
TEST(EventWatch, WorksWhileTheWindowStandsAndLeavesADeletedGrid)
{
    Seen seen;
    Window w(seen, false, true);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w.box, &out);
    EXPECT_EQ(seen.focusOuts, 1);

    int seenAtSignal = -1;
    QObject::connect(w.grid, &QObject::destroyed, [&] { seenAtSignal = seen.all; });
    delete w.grid;
    EXPECT_EQ(seen.all, seenAtSignal) << "nothing of the grid's children's deletion";
    EXPECT_EQ(seen.late, 0);
}
