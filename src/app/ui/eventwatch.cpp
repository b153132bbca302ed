#include "app/ui/eventwatch.h"

#include "app/base/msgservice.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace orv::app {

namespace {

constexpr char kWatchesName[] = "orvEventWatches";
constexpr char kControlsProperty[] = "orvWindowControls";

// What one filter watches, kept as a child of the filter.
class Watches : public QObject
{
public:
    explicit Watches(QObject *filter) : QObject(filter), m_filter(filter)
    {
        setObjectName(QString::fromLatin1(kWatchesName));
        // The objects above the filter now; one that is no longer above it
        // when it goes takes nothing with it.
        for (QObject *above = filter; above; above = above->parent())
            connect(above, &QObject::destroyed, this, [this](QObject *gone) {
                if (isAbove(gone))
                    release();
            });
    }

    void add(QObject *watched)
    {
        m_watched.emplace_back(watched);
        connect(watched, &QObject::destroyed, this, [this](QObject *gone) { gone->removeEventFilter(m_filter); });
    }

    void release()
    {
        for (const QPointer<QObject> &watched : m_watched)
            if (watched)
                watched->removeEventFilter(m_filter);
        m_watched.clear();
    }

private:
    bool isAbove(const QObject *gone) const
    {
        for (const QObject *o = m_filter; o; o = o->parent())
            if (o == gone)
                return true;
        return false;
    }

    QObject *m_filter;
    std::vector<QPointer<QObject>> m_watched;
};

Watches *watchesOf(QObject *filter)
{
    for (QObject *child : filter->children())
        if (child->objectName() == QLatin1String(kWatchesName))
            return static_cast<Watches *>(child);
    return new Watches(filter);
}

} // namespace

void watchEvents(QObject *watched, QObject *filter)
{
    watched->installEventFilter(filter);
    watchesOf(filter)->add(watched);
}

void markControls(QObject *controls) { controls->setProperty(kControlsProperty, true); }

void releaseWindowControls(QWidget *window)
{
    if (QWidget *focused = window->focusWidget()) {
        const Msg::WhileDestroying going;
        focused->clearFocus();
    }
    const QList<QObject *> watches = window->findChildren<QObject *>(QString::fromLatin1(kWatchesName));
    for (QObject *w : watches)
        static_cast<Watches *>(w)->release();
    QList<QObject *> senders = window->findChildren<QObject *>();
    QList<QObject *> controls;
    for (QObject *o : std::as_const(senders))
        if (o->property(kControlsProperty).toBool())
            controls << o;
    senders << window << QCoreApplication::instance();
    for (QObject *c : std::as_const(controls))
        for (QObject *sender : std::as_const(senders))
            QObject::disconnect(sender, nullptr, c, nullptr);
}

} // namespace orv::app
