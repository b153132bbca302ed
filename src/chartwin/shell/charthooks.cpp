#include "chartwin/shell/charthooks.h"

namespace orv::chartwin {

void ChartHooks::setCommand(const QString &name, Action action) { m_commands.insert(name, std::move(action)); }

bool ChartHooks::hasCommand(const QString &name) const { return m_commands.contains(name); }

bool ChartHooks::run(const QString &name, orv::chart::ChartScreen &screen) const
{
    const auto it = m_commands.find(name);
    if (it == m_commands.end() || !*it)
        return false;
    (*it)(screen);
    return true;
}

void ChartHooks::setClear(const QString &step, Action action) { m_clears.insert(step, std::move(action)); }

void ChartHooks::runClear(const QString &step, orv::chart::ChartScreen &screen) const
{
    const auto it = m_clears.find(step);
    if (it != m_clears.end() && *it)
        (*it)(screen);
}

void ChartHooks::setChartSave(SaveAction action) { m_save = std::move(action); }

bool ChartHooks::Chart_Save(orv::chart::ChartScreen &screen, short mode) const
{
    if (!m_save)
        return false;
    m_save(screen, mode);
    return true;
}

void ChartHooks::setPage(const QString &place, PageFactory factory) { m_pages.insert(place, std::move(factory)); }

ChartHooks::PageFactory ChartHooks::page(const QString &place) const { return m_pages.value(place); }

namespace {
ChartHooks &hooksOf(int i)
{
    static ChartHooks hooks[2];
    return hooks[i];
}
} // namespace

ChartHooks &chartHooks(orv::chart::ChartVariant v) { return hooksOf(v == orv::chart::ChartVariant::Doctor ? 0 : 1); }

void ChartHooks::setTextOperation(const QString &name, TextOperation op) { m_texts.insert(name, std::move(op)); }

QString ChartHooks::runText(const QString &name, orv::chart::ChartScreen &screen, const QString &text,
                            const QString &unfilled) const
{
    const auto it = m_texts.constFind(name);
    return it != m_texts.constEnd() && *it ? (*it)(screen, text) : unfilled;
}

void resetChartHooks()
{
    hooksOf(0) = ChartHooks();
    hooksOf(1) = ChartHooks();
}

} // namespace orv::chartwin
