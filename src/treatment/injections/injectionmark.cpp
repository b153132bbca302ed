/*
 * Marks a visit as given by adding 10 to SW_Etc2_I and takes the mark back by subtracting it, so
 * the earlier value survives: 3 becomes 13, then 3 again.
 */
#include "treatment/injections/injectionmark.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

// The range guard stops a second mark from adding another 10.
constexpr auto kMarkGiven = "UPDATE list SET SW_Etc2_I = SW_Etc2_I + 10 WHERE chartno_t = ? AND ymd_t = ? "
                            "AND ipwe_i = 1 AND kwa_i = ? AND SW_Etc2_I BETWEEN 1 AND 10";
constexpr auto kTakeMarkBack = "UPDATE list SET SW_Etc2_I = SW_Etc2_I - 10 WHERE chartno_t = ? AND ymd_t = ? "
                               "AND ipwe_i = 1 AND kwa_i = ? AND SW_Etc2_I > 10";

} // namespace

std::optional<bool> changeInjectionMark(const QString &chartNo, const QString &ymd, short kwa, InjectionMark mark,
                                        AdoConnection &db)
{
    const int changed = db.ExecAffected(
        Sql(mark == InjectionMark::Given ? kMarkGiven : kTakeMarkBack, {chartNo.trimmed(), ymd, kwa}));
    // Negative means the update failed; 0 means no row qualified, which gives false.
    if (changed < 0)
        return std::nullopt;
    return changed > 0;
}

} // namespace orv::treatment
