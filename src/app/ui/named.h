#pragma once
#include <QString>

namespace orv::app {

// `w` with its objectName set: the name its window's tests and settings find
// it by.
template <typename W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

} // namespace orv::app
