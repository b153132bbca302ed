#include "app/ui/eventwatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orv::app;

namespace {

// The controls of a window, as a chart's are: an object under the window
// that filters the window's boxes and reads the window when one of them
// loses the focus. It counts the events that reached it once the window was
// only a QWidget (its own part destroyed) or had begun deleting its children.
class Controls : public QObject
{
public:
    Controls(QWidget &window, bool plainInstall);
    int late = 0;
    int focusOuts = 0;
    int seen = 0;
    bool windowGoing = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
};

class Window : public QWidget
{
public:
    explicit Window(bool plainInstall, bool release) : m_release(release)
    {
        auto *l = new QVBoxLayout(this);
        box = new QLineEdit(this);
        grid = new QTableView(this);
        l->addWidget(box);
        l->addWidget(grid);
        controls = new Controls(*this, plainInstall);
        markControls(controls);
        connect(this, &QObject::destroyed, controls, [c = controls] { c->windowGoing = true; });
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

Controls::Controls(QWidget &window, bool plainInstall) : QObject(&window), m_window(window)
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
    ++seen;
    // A window whose own part is gone is a plain QWidget to qobject_cast.
    if (windowGoing || !dynamic_cast<Window *>(&m_window))
        ++late;
    else if (event->type() == QEvent::FocusOut)
        ++focusOuts;
    return QObject::eventFilter(watched, event);
}

// Deletes a shown window whose box holds the focus; the events its controls
// saw late, read as they go with the window.
int lateEventsOfDeletion(bool plainInstall, bool release)
{
    auto *w = new Window(plainInstall, release);
    w->show();
    w->activateWindow();
    w->box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    int late = -1;
    QObject::connect(w->controls, &QObject::destroyed, [&late, c = w->controls] { late = c->late; });
    delete w;
    return late;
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
        auto *w = new Window(c.plainInstall, false);
        Controls *controls = w->controls;
        int lateAtSignal = 0;
        int lateAtEnd = 0;
        QObject::connect(w, &QObject::destroyed, [&lateAtSignal, controls] { lateAtSignal = controls->late; });
        QObject::connect(controls, &QObject::destroyed, [&lateAtEnd, controls] { lateAtEnd = controls->late; });
        delete w;
        EXPECT_EQ(lateAtEnd > lateAtSignal, c.anyLate) << lateAtSignal << " " << lateAtEnd;
    }
}

// The filter works while the window stands, and comes off a watched grid
// deleted on its own before the grid's children go.
TEST(EventWatch, WorksWhileTheWindowStandsAndLeavesADeletedGrid)
{
    Window w(false, true);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w.box, &out);
    EXPECT_EQ(w.controls->focusOuts, 1);

    int seenAtSignal = -1;
    QObject::connect(w.grid, &QObject::destroyed, [&] { seenAtSignal = w.controls->seen; });
    delete w.grid;
    EXPECT_EQ(w.controls->seen, seenAtSignal) << "nothing of the grid's children's deletion";
    EXPECT_EQ(w.controls->late, 0);
}
