#pragma once
#include <QList>
#include <QString>

#include <cstddef>
#include <functional>

namespace orv::app {

// One hook of a hook struct (a place where a lower subsystem runs what a
// later one provides), as the hook walk reads it: its name, whether it is
// filled, and what happens while it is empty. An empty `whenEmpty` states no
// default: the hook must be filled once every subsystem has registered.
struct HookSlot {
    QString name;
    bool filled = false;
    QString whenEmpty;
};
using HookSlots = QList<HookSlot>;

// Whether `Hooks` holds `count` std::function members and nothing else. The
// hookSlots() of a hook struct asserts it, so that a hook added to the
// struct without its line in the list stops the build.
template <typename Hooks>
constexpr bool holdsHooks(std::size_t count)
{
    return sizeof(Hooks) == count * sizeof(std::function<void()>);
}

} // namespace orv::app
