#include "app/base/msgservice.h"

#include "app/base/clockservice.h"
#include "app/base/verdict.h"

#include <QCoreApplication>

#include <atomic>

namespace orv::app::Msg {

namespace {
std::unique_ptr<Service> &slot()
{
    static std::unique_ptr<Service> s = std::make_unique<Scripted>();
    return s;
}

// The running actions' rules, outermost first, and the texts they showed;
// the rules of the running work nobody asked for; the windows being
// destroyed; the boxes up.
struct Actions {
    QList<std::function<bool(const QString &)>> toldOnce;
    QStringList told;
    QList<std::function<bool(const QString &)>> unasked;
    int destroying = 0;
    // tellOncePerInput's rule and the texts it let through since the
    // user's last input.
    std::function<bool(const QString &)> oncePerInput;
    QStringList toldSinceInput;
};
Actions &actions()
{
    static Actions a;
    return a;
}

// The boxes up, read by any thread; and who is told of them.
std::atomic<int> g_boxesUp{0};
std::atomic<BoxUp::Watcher> g_boxWatcher{nullptr};

void tellWatcher(bool up)
{
    if (const BoxUp::Watcher w = g_boxWatcher.load())
        w(up, Clock::now());
}

bool anyAccepts(const QList<std::function<bool(const QString &)>> &rules, const QString &text)
{
    for (const auto &rule : rules)
        if (rule && rule(text))
            return true;
    return false;
}

// Whether the notice `text` was told already in the running action, or
// since the user's last input (then it is not shown again); notes it told.
bool toldAlready(const QString &text)
{
    Actions &a = actions();
    bool told = false;
    if (anyAccepts(a.toldOnce, text)) {
        told = a.told.contains(text);
        if (!told)
            a.told << text;
    }
    if (a.oncePerInput && a.oncePerInput(text)) {
        told = told || a.toldSinceInput.contains(text);
        if (!a.toldSinceInput.contains(text))
            a.toldSinceInput << text;
    }
    return told;
}

// Shows a notice once the event loop runs again.
void showLater(const QString &text, int style, const QString &title)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text, style, title] { service().show(text, style, title); },
        Qt::QueuedConnection);
}

// The service in use, a notice already told in the running action left out,
// no box while a window is being destroyed.
class ActionFilter : public Service
{
public:
    int show(const QString &text, int style, const QString &title) override
    {
        if (actions().destroying > 0 && QCoreApplication::instance()) {
            if ((style & 7) != OKOnly)
                return defaultAnswer(style);
            showLater(text, style, title);
            return OK;
        }
        if ((style & 7) == OKOnly && anyAccepts(actions().unasked, text))
            return OK;
        if ((style & 7) == OKOnly && toldAlready(text))
            return OK;
        return slot()->show(text, style, title);
    }
    std::optional<QString> ask(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        if (actions().destroying > 0 && QCoreApplication::instance())
            return std::nullopt;
        return slot()->ask(prompt, title, defaultText);
    }
};
} // namespace

QString defaultTitle() { return QStringLiteral("OrvSql"); }

std::optional<QString> Service::ask(const QString &, const QString &, const QString &) { return std::nullopt; }

Service &service()
{
    static ActionFilter filter;
    const Actions &a = actions();
    if (!a.toldOnce.isEmpty() || !a.unasked.isEmpty() || a.destroying > 0 || a.oncePerInput)
        return filter;
    return *slot();
}

void tellOncePerInput(std::function<bool(const QString &)> rule)
{
    actions().oncePerInput = std::move(rule);
    actions().toldSinceInput.clear();
}

void inputBegins() { actions().toldSinceInput.clear(); }

void reset() { tellOncePerInput({}); }

Action::Action(std::function<bool(const QString &)> toldOnce) { actions().toldOnce.append(std::move(toldOnce)); }

Action::~Action()
{
    Actions &a = actions();
    a.toldOnce.removeLast();
    if (a.toldOnce.isEmpty())
        a.told.clear();
}

QStringList Action::told() { return actions().told; }

Quiet::Quiet(std::function<bool(const QString &)> unasked) { actions().unasked.append(std::move(unasked)); }

Quiet::~Quiet() { actions().unasked.removeLast(); }

WhileDestroying::WhileDestroying() { ++actions().destroying; }

WhileDestroying::~WhileDestroying() { --actions().destroying; }

BoxUp::BoxUp()
{
    ++g_boxesUp;
    tellWatcher(true);
}

BoxUp::~BoxUp()
{
    --g_boxesUp;
    tellWatcher(false);
}

bool BoxUp::any() { return g_boxesUp.load() > 0; }

void BoxUp::setWatcher(Watcher watcher) { g_boxWatcher.store(watcher); }

void install(std::unique_ptr<Service> s)
{
    if (s)
        slot() = std::move(s);
}

bool show(const Verdict &v)
{
    if (!v.text.isEmpty() || v.boxed)
        service().show(v.text, v.style, v.title);
    return v.ok;
}

Scripted &installScripted()
{
    auto s = std::make_unique<Scripted>();
    Scripted &ref = *s;
    install(std::move(s));
    return ref;
}

int defaultAnswer(int style)
{
    static const int kButtons[6][3] = {
        {OK, OK, OK},
        {OK, Cancel, Cancel},
        {Abort, Retry, Ignore},
        {Yes, No, Cancel},
        {Yes, No, No},
        {Retry, Cancel, Cancel},
    };
    const int set = style & 7;
    const int which = (style & 0xF00) / 256;
    if (set > 5)
        return OK;
    return kButtons[set][qBound(0, which, 2)];
}

int Scripted::show(const QString &text, int style, const QString &title)
{
    m_shown.append({text, title.isEmpty() ? defaultTitle() : title, style});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return defaultAnswer(style);
}

std::optional<QString> Scripted::ask(const QString &prompt, const QString &title, const QString &defaultText)
{
    m_asked.append({prompt, title.isEmpty() ? defaultTitle() : title, defaultText});
    if (!m_typed.isEmpty())
        return m_typed.takeFirst();
    return defaultText;
}

QStringList Scripted::texts() const
{
    QStringList out;
    for (const auto &s : m_shown)
        out << s.text;
    return out;
}

QStringList Scripted::titles() const
{
    QStringList out;
    for (const auto &s : m_shown)
        out << s.title;
    return out;
}

} // namespace orv::app::Msg
