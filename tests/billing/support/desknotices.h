#pragma once
#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "billing/desk/cashdeskmodel.h"

namespace orvtest {

// Shows the notices a step of the cash desk left, as the desk window does
// when the step returns.
inline void showDeskNotices(orv::billing::CashDeskModel &m)
{
    for (const orv::app::Verdict &v : m.takeNotices())
        orv::app::Msg::show(v);
}

} // namespace orvtest
