#pragma once
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "support/answers.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QInputDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace orvtest {

// Scripted answers given from a real modal dialog, as a message box is up:
// it takes the focus from the window that asked and runs its own event loop
// (where the events waiting behind it run, deferred deletes included) until
// it has been the active window for a few rounds of events; then the window
// below it is activated again, as a window manager does. A question for
// text is asked in a real modal input dialog the same way. The window test
// programs answer every box so (answerInModalBoxes()).
class ModalBox : public orv::app::Msg::Scripted
{
public:
    int show(const QString &text, int style, const QString &title) override
    {
        const int answer = orv::app::Msg::Scripted::show(text, style, title);
        QDialog box(windowBelow());
        box.setWindowTitle(title);
        runModal(box, text);
        return answer;
    }
    std::optional<QString> ask(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        const std::optional<QString> answer = orv::app::Msg::Scripted::ask(prompt, title, defaultText);
        QInputDialog box(windowBelow());
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setTextValue(defaultText);
        runModal(box, prompt);
        return answer;
    }

    int tookTheFocus = 0; // the boxes that were the active window
    // How long the user takes to answer each box, on the program's clock
    // (Clock::advance once the box is the active window): a box read first.
    qint64 answeredAfterMs = 0;
    // Runs once in the next box's own event loop, once it is the active
    // window: work of the window behind it (its timer) while the box is up.
    std::function<void()> whileOpen;

private:
    // The window the box comes over: the active one, or the one a box just
    // closed gave the activation back to, which has not got it yet.
    static QWidget *windowBelow()
    {
        if (QWidget *active = QApplication::activeWindow())
            return active;
        return s_givenBack && s_givenBack->isVisible() ? s_givenBack.data() : nullptr;
    }

    void runModal(QDialog &box, const QString &text)
    {
        const orv::app::Msg::BoxUp up;
        const QPointer<QWidget> below = box.parentWidget();
        box.setModal(true);
        QTimer closer;
        int roundsActive = 0;
        bool looped = false;
        const QDeadlineTimer giveUp(5000);
        QObject::connect(&closer, &QTimer::timeout, &box, [&] {
            looped = true;
            if (QApplication::activeWindow() == &box) {
                if (roundsActive == 0 && answeredAfterMs > 0)
                    orv::app::Clock::advance(answeredAfterMs);
                if (auto behind = std::exchange(whileOpen, {}))
                    behind();
                if (++roundsActive > 3)
                    box.reject();
            } else if (giveUp.hasExpired()) {
                ADD_FAILURE() << "a box never became the active window: " << text.toStdString();
                box.reject();
            }
        });
        closer.start(0);
        box.exec();
        if (!looped)
            ADD_FAILURE() << "a box's event loop never ran (the program's loop ended?): " << text.toStdString();
        tookTheFocus += roundsActive > 3 ? 1 : 0;
        if (below && below->isVisible()) {
            below->activateWindow();
            s_givenBack = below;
        }
    }

    static inline QPointer<QWidget> s_givenBack;
};

// Installs a fresh ModalBox and returns it, for a test that reads what the
// boxes did (tookTheFocus) or sets whileOpen.
inline ModalBox &installModalBox()
{
    auto box = std::make_unique<ModalBox>();
    ModalBox &ref = *box;
    orv::app::Msg::install(std::move(box));
    return ref;
}

// Waits until `count` boxes were shown (each has closed by then); for a box
// told once the handler that found it has returned (tellRefusal).
inline bool boxesShown(const orv::app::Msg::Scripted &boxes, int count = 1)
{
    return QTest::qWaitFor([&] { return boxes.shown().size() >= count; });
}

// Waits until `w` has the focus: after a box, its window is active again.
inline bool focusComesTo(const QWidget *w)
{
    return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; });
}

// Makes the test program answer every box through a ModalBox.
inline void answerInModalBoxes()
{
    setAnswers([] { return std::make_unique<ModalBox>(); });
}

} // namespace orvtest
