/*
 * Holds the process-wide slot for the object that saves recalculated charts, and the message for
 * each step that can fail. Until something is installed, the built-in object answers each save
 * with Unavailable, which makes Ask_ReCalc stop at the first chart it tries to save.
 */
#include "claims/desk/recalcchartsaver.h"

#include "chart/records/chartrec.h"

#include <typeinfo>

namespace orv::claims::desk {

namespace {
std::unique_ptr<RecalcChartSaver> &installedSaver()
{
    static std::unique_ptr<RecalcChartSaver> saver;
    return saver;
}
} // namespace

RecalcChartSaver::Step RecalcChartSaver::Save(ChartRecord &, const QString &, short) { return Step::Unavailable; }

QString RecalcChartSaver::message(Step step)
{
    switch (step) {
    case Step::None:
        return {};
    case Step::Head:
        return QStringLiteral("챠트(Head)를 저장하지 못하였습니다.");
    case Step::Subtotals:
        return QStringLiteral("챠트(소계)를 저장하지 못하였습니다.");
    case Step::Lines:
        return QStringLiteral("챠트(Slip)를 저장하지 못하였습니다.");
    case Step::Visit:
        return QStringLiteral("챠트(List)를 저장하지 못하였습니다.");
    case Step::Month:
        return QStringLiteral("챠트(Month)를 저장하지 못하였습니다.");
    // Unavailable names no part of the chart, so it leaves the switch for the general message
    // below.
    case Step::Unavailable:
        break;
    }
    return QStringLiteral("챠트를 저장하지 못하였습니다.");
}

RecalcChartSaver &Recalc_Chart_Saver()
{
    static RecalcChartSaver builtIn;
    // Looked up at each call, so an installation counts from the next call on.
    return installedSaver() ? *installedSaver() : builtIn;
}

// Destroys the saver installed before, so no reference to it may still be in use; null returns to
// the built-in form.
void installRecalcChartSaver(std::unique_ptr<RecalcChartSaver> saver) { installedSaver() = std::move(saver); }

} // namespace orv::claims::desk

namespace orv::claims::desk {

orv::app::HookSlots hookSlots(const RecalcChartSaver &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("RecalcChartSaver"), typeid(inUse) != typeid(RecalcChartSaver), QString()}};
}

} // namespace orv::claims::desk
