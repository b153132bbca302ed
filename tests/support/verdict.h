#pragma once
#include "app/base/msgservice.h"
#include "app/base/verdict.h"

#include <QList>

#include <ostream>

namespace orv::app {
// A verdict in test output: ok or refused, then its title and text.
inline void PrintTo(const Verdict &v, std::ostream *os)
{
    *os << (v.ok ? "ok" : "not ok") << " [" << v.title.toStdString() << "] \"" << v.text.toStdString() << "\"";
}
} // namespace orv::app

namespace orvtest {
// Shows the verdicts a rule returned, in order, as its window does.
inline void showAll(const QList<orv::app::Verdict> &verdicts)
{
    for (const orv::app::Verdict &v : verdicts)
        orv::app::Msg::show(v);
}
} // namespace orvtest
