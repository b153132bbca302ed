#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Every message box and question of the program goes through this service:
// Qt dialogs in the program, a scripted stand-in in tests.
//
// Buttons, icons and the default button are given as the classic message-box
// style flags and answers come back as the classic answer codes, so a
// "Yes/No with No as default" question is written as
// Msg::YesNo | Msg::DefaultButton2.
namespace orv::app {
struct Verdict;
}

namespace orv::app::Msg {

enum Style : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

enum Answer : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The program's own title, used when a message names none.
QString defaultTitle();

class Service
{
public:
    virtual ~Service() = default;
    // Shows `text`; returns the answer. An empty title means the default title.
    virtual int show(const QString &text, int style, const QString &title) = 0;
    // Asks for a line of text: `prompt` above a box holding `defaultText`.
    // Returns the text as typed, nullopt for Cancel. A service that cannot
    // ask answers Cancel.
    virtual std::optional<QString> ask(const QString &prompt, const QString &title, const QString &defaultText);
};

// The service in use; the stand-in below until a program installs its own.
Service &service();
void install(std::unique_ptr<Service> s);

// Scripted stand-in: records every message and gives the answers queued by a
// test, then the button's default answer (the default button) when the queue
// is empty. Questions for text likewise: the typed answers queued (nullopt
// for Cancel), then the default text as if Enter were pressed.
class Scripted : public Service
{
public:
    struct Shown {
        QString text;
        QString title;
        int style;
    };
    struct Asked {
        QString prompt;
        QString title;
        QString defaultText;
    };
    int show(const QString &text, int style, const QString &title) override;
    std::optional<QString> ask(const QString &prompt, const QString &title, const QString &defaultText) override;

    void answer(int a) { m_answers.append(a); }
    // The next question's answer: the text typed, or nullopt for Cancel.
    void type(const std::optional<QString> &text) { m_typed.append(text); }
    const QList<Asked> &asked() const { return m_asked; }
    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    QStringList titles() const;
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
        m_asked.clear();
        m_typed.clear();
    }

private:
    QList<Shown> m_shown;
    QList<int> m_answers;
    QList<Asked> m_asked;
    QList<std::optional<QString>> m_typed;
};

// Installs a fresh scripted stand-in and returns it.
Scripted &installScripted();

// Shows a rule's verdict (app/base/verdict.h): its message, when it has one
// or the verdict is boxed (then an empty text too), with its style and
// title. Returns whether the verdict is ok.
bool show(const Verdict &v);

// The answer a dialog gives when the user just presses Enter.
int defaultAnswer(int style);

// One action of the user (a command, a key) from its start to its end:
// while one lives, a notice (a box without a question) whose text
// `toldOnce` accepts and the action already showed is not shown again, so
// a failure told once is not told again by the steps after it. Other boxes
// and questions are shown as always. Actions nest: an inner one is part of
// the outer.
class Action
{
public:
    explicit Action(std::function<bool(const QString &)> toldOnce);
    ~Action();
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;

    // The texts accepted by `toldOnce` that this action (with its outer
    // ones) has shown.
    static QStringList told();
};

// The user's actions as the windows meet them, whichever window: each
// input of the user (a click, a key) outside a box begins one, which lasts
// until the next. While `rule` is set, a notice whose text it accepts is
// shown once in each: the steps of one action that meet the same failure
// (a window's loading reads, the reporter's box after its own) tell it
// once, and the user's next action tells it again. Set by the windows
// layer, which tells each input (inputBegins); empty: every notice shown.
void tellOncePerInput(std::function<bool(const QString &)> rule);
void inputBegins();

// Forgets the rule of tellOncePerInput and what it let through (tests; the
// subsystem's reset).
void reset();

// Work the user did not ask for (a window's timer): while one lives, a
// notice whose text `unasked` accepts is not shown at all.
class Quiet
{
public:
    explicit Quiet(std::function<bool(const QString &)> unasked);
    ~Quiet();
    Quiet(const Quiet &) = delete;
    Quiet &operator=(const Quiet &) = delete;
};

// Work done while a window is being destroyed (its last edit ended, its
// note saved as the focus leaves it): while one lives, no box opens. A
// notice is shown once the event loop runs again, when nothing of the
// destruction is on the stack; a question takes the answer of its default
// button and a question for text is cancelled, without a box, as the window
// that asks is going.
class WhileDestroying
{
public:
    WhileDestroying();
    ~WhileDestroying();
    WhileDestroying(const WhileDestroying &) = delete;
    WhileDestroying &operator=(const WhileDestroying &) = delete;
};

// A box of the service on the screen, from its opening to its closing: a
// service that shows real boxes holds one while its box is up, so that
// work the user did not ask for waits for the box (boxWouldInterrupt,
// app/ui/deferredbox.h), and so that the pause after a server was found
// away holds while the user reads it (ConnectAttempt).
class BoxUp
{
public:
    BoxUp();
    ~BoxUp();
    BoxUp(const BoxUp &) = delete;
    BoxUp &operator=(const BoxUp &) = delete;

    // Whether a box of the service is up.
    static bool any();
    // What is told when each box comes up (`up`) and when it is answered,
    // at `at` on the program's clock (Clock), on the thread of the boxes;
    // boxes over boxes are answered in the reverse order. One at a time;
    // null tells nothing.
    using Watcher = void (*)(bool up, const QDateTime &at);
    static void setWatcher(Watcher watcher);
};

} // namespace orv::app::Msg

// Shorthand used throughout: a message box with the classic argument order.
inline int MsgBox(const QString &text, int style = orv::app::Msg::OKOnly, const QString &title = QString())
{
    return orv::app::Msg::service().show(text, style, title);
}
