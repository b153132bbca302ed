#include "app/ui/deferredbox.h"

#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/ui/spreadview.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace orv::app {

namespace {

// The notices waiting for their box or up, and whether one is a refusal.
struct Waiting {
    QStringList texts;
    bool refusal = false;
};
Waiting &waiting()
{
    static Waiting w;
    return w;
}

// One notice from its call to the end of its box, or to its drop with its
// `where`: while it lives, it counts as waiting.
class Wait
{
public:
    Wait(const QString &text, bool refusal) : m_text(text), m_refusal(refusal)
    {
        waiting().texts << text;
        waiting().refusal = waiting().refusal || refusal;
    }
    ~Wait()
    {
        waiting().texts.removeOne(m_text);
        if (m_refusal)
            waiting().refusal = false;
    }
    Wait(const Wait &) = delete;
    Wait &operator=(const Wait &) = delete;

private:
    QString m_text;
    bool m_refusal;
};

void later(QWidget *where, const Verdict &v, std::function<void()> then, bool refusal)
{
    // A refusal waits in an object of its own under `where`: a view closing
    // an editor first delivers what waits for the editor itself, and the
    // refusal of an edit cancelled so must not come with it.
    QObject *pending = refusal && where ? new QObject(where) : nullptr;
    QObject *context = pending ? pending : where ? static_cast<QObject *>(where) : QCoreApplication::instance();
    const bool windowShown = where && where->window()->isVisible();
    QMetaObject::invokeMethod(
        context,
        [wait = std::make_shared<Wait>(v.text, refusal), there = QPointer<QWidget>(where),
         pending = QPointer<QObject>(pending), v, refusal, windowShown, then = std::move(then)] {
            if (pending)
                pending->deleteLater();
            // Its editor cancelled, its window gone: nothing is left to refuse.
            if (refusal && there && (there->isHidden() || (windowShown && !there->window()->isVisible())))
                return;
            Msg::show(v);
            if (there && then)
                then();
        },
        Qt::QueuedConnection);
}

} // namespace

void showWhenReturned(QWidget *where, const Verdict &notice, std::function<void()> then)
{
    if ((notice.text.isEmpty() && !notice.boxed) || waiting().texts.contains(notice.text))
        return;
    later(where, notice, std::move(then), false);
}

void tellRefusal(QWidget *where, const Verdict &refusal, std::function<void()> back)
{
    if (refusal.ok || waiting().refusal)
        return;
    later(where, refusal, std::move(back), true);
}

bool boxWouldInterrupt()
{
    if (Msg::BoxUp::any() || QApplication::activePopupWidget())
        return true;
    const QWidget *active = QApplication::activeWindow();
    if (!active)
        return false;
    const QList<SpreadView *> views = active->findChildren<SpreadView *>();
    return std::any_of(views.cbegin(), views.cend(), [](const SpreadView *v) { return v->editing(); });
}

} // namespace orv::app
