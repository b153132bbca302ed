/*
 * Copies diagnoses and order lines from the previous-charts grid into the current chart's grids,
 * and runs the searches that fill that grid. A click is sent by its row kind to the diagnosis
 * copy, the whole-visit copy or the single-line copy; each asks the target grid for a row first
 * and then lets the caller's entry functions fill it. The search functions gather the chart
 * number, a date and the panel's choices into one query. A click in the month grid takes the same
 * way with the picked month as its date.
 */
#include "chart/previous/oldslipcopy.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/grids/disgrid.h"
#include "chart/previous/oldslipsearch.h"
#include "chart/screen/chartscreen.h"

using namespace orv::app;

namespace {

using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orv::chart::OldSlipCopySettings;
using orv::chart::OldSlipEntry;

// The text is tested untrimmed, so the "(" has to be the very first character of column 1.
bool oldSlipHeader(const SpreadModel &old, int row) { return old.text(row, 1).startsWith(u'('); }

void copyDiagnosis(ChartScreen &s, const SpreadModel &old, int row, const OldSlipEntry &entry,
                   const OldSlipCopySettings &set)
{
    const QString code = trimSpaces(old.text(row, 1));
    if (code.isEmpty())
        return;
    const int r = orv::chart::DisSpread_NotInRow_I(s.Sp_W_Dis, s.variant, code, set.Dis_KwaRule_I);
    if (r == 0)
        return;
    // The code has to stand in column 1 before the diagnosis entry runs on the row. The name is
    // written after it, so that the previous chart's name replaces whatever the entry put into
    // column 2.
    s.Sp_W_Dis.setText(r, 1, code);
    if (entry.diagnosis)
        entry.diagnosis(r);
    s.Sp_W_Dis.setText(r, 2, trimSpaces(old.text(row, 2)));
    s.Sp_W_Dis.setActiveCell(1, r);
}

// One order or free-text line; `samSam` checks duplicates. The row used, 0
// for none.
int copyLine(ChartScreen &s, const SpreadModel &old, int row, bool samSam, const OldSlipEntry &entry,
             const OldSlipCopySettings &set)
{
    // A line with a code is entered through `entry.order`, which gets the old name only when the
    // setting asks for it and an empty one otherwise. A line without a code is free text: it is
    // looked up by its name and written straight into column 2.
    const QString code = trimSpaces(old.text(row, 1));
    const QString name = trimSpaces(old.text(row, 2));
    if (!code.isEmpty()) {
        const int r = orv::chart::SlipSpread_NotInRow_I(s.Sp_W_Slip, s.variant, code, samSam, QString(),
                                                        set.Cho_DuplicateCheck_B);
        if (r > 0 && entry.order)
            entry.order(r, code, old.value(row, 3), old.value(row, 4), trimSpaces(old.text(row, 5)), 0,
                        set.Cho_RepOldNameUse_B ? name : QString(), -1);
        return r;
    }
    if (name.isEmpty())
        return 0;
    const int r = orv::chart::SlipSpread_NotInRow_I(s.Sp_W_Slip, s.variant, QString(), samSam, name,
                                                    set.Cho_DuplicateCheck_B);
    if (r > 0)
        s.Sp_W_Slip.setText(r, 2, name);
    return r;
}

void copyVisit(ChartScreen &s, const SpreadModel &old, int row, const OldSlipEntry &entry,
               const OldSlipCopySettings &set)
{
    for (int r = row + 1; r <= old.MaxRows() && !oldSlipHeader(old, r); ++r) {
        if (orv::chart::oldSlipRowKind(old, r) != u'5')
            continue;
        // An empty column 1 marks free text, which Cho_RepPI_I does not touch. With Cho_RepPI_I 3
        // an order line whose column 14 is "03" is copied and one with "04" is passed over.
        const bool text = trimSpaces(old.text(r, 1)).isEmpty();
        if (text ? set.Cho_RepSlipPI_I == 1
                 : !orv::chart::oldSlipLineTaken(set.Cho_RepPI_I, trimSpaces(old.text(r, 14)),
                                                 trimSpaces(old.text(r, 15))))
            continue;
        copyLine(s, old, r, true, entry, set);
    }
    // setActiveCell takes the column first, setText the row first. With the last used row 6 the
    // cursor goes to column 4 of row 7, ready for the next entry.
    s.Sp_W_Slip.setActiveCell(4, orv::chart::SlipSpread_LastRow_I(s.Sp_W_Slip) + 1);
    orv::chart::SlipSpread_Color_Set(s.Sp_W_Slip);
}

} // namespace

namespace orv::chart {

OldSlipCopySettings oldSlipCopySettings(const SetupRecord &setup)
{
    const Class_W_Setup_User &u = setup.User;
    return {u.Cho_RepPI_I, u.Cho_RepSlipPI_I, u.Cho_RepOldNameUse_B, u.Cho_DuplicateCheck_B, u.Dis_KwaRule_I};
}

QChar oldSlipRowKind(const SpreadModel &old, int row)
{
    // Only the first character counts, so "12" would be kind "1". An empty cell gives the null
    // character, which matches no kind in OldSlip_To_Chart.
    const QString k = trimSpaces(old.text(row, 11));
    return k.isEmpty() ? QChar() : k.front();
}

bool oldSlipLineTaken(short Cho_RepPI_I, const QString &hang, const QString &mok)
{
    // The codes are compared exactly, so callers pass them trimmed. Only case 1 looks at `mok`;
    // the default, which includes 0, filters nothing.
    switch (Cho_RepPI_I) {
    case 1:
        return hang == QLatin1String("03") && mok == QLatin1String("01");
    case 2:
        return hang == QLatin1String("04");
    case 3:
        return hang == QLatin1String("03");
    case 4:
        return hang == QLatin1String("03") || hang == QLatin1String("04");
    case 5:
        return hang == QLatin1String("02") || hang == QLatin1String("03") || hang == QLatin1String("04");
    default:
        return true;
    }
}

OldSlipCopy OldSlip_To_Chart(ChartScreen &s, int row, const OldSlipEntry &entry, const OldSlipCopySettings &set)
{
    const SpreadModel &old = s.Sp_W_SlipOld;
    if (row < 1 || row > old.MaxRows())
        return OldSlipCopy::Nothing;
    switch (orv::chart::oldSlipRowKind(old, row).unicode()) {
    case u'1':
        if (oldSlipHeader(old, row))
            for (int r = row + 1; r <= old.MaxRows() && !oldSlipHeader(old, r); ++r)
                copyDiagnosis(s, old, r, entry, set);
        else
            copyDiagnosis(s, old, row, entry, set);
        // The result tells the kind of row clicked, not whether something was copied: a diagnosis
        // skipped as already present gives Diagnoses too.
        return OldSlipCopy::Diagnoses;
    case u'2':
        copyVisit(s, old, row, entry, set);
        return OldSlipCopy::Orders;
    case u'4':
        return OldSlipCopy::Image;
    case u'5': {
        const bool admin = s.variant == ChartVariant::Administration;
        // Outside the administration chart a single line goes in with `samSam` false, unlike the
        // lines of a whole visit, for which copyVisit passes true in both charts.
        const int r = copyLine(s, old, row, admin, entry, set);
        // Only a line with a code moves the cursor, to the row below the one used; after free text
        // the active cell stays where it was.
        if (r > 0 && !trimSpaces(old.text(row, 1)).isEmpty())
            s.Sp_W_Slip.setActiveCell(4, r + 1);
        if (!admin)
            SlipSpread_Color_Set(s.Sp_W_Slip);
        return OldSlipCopy::Orders;
    }
    default:
        return OldSlipCopy::Nothing;
    }
}

QString oldSlipChartYmd(const ChartScreen &s)
{
    return s.variant == ChartVariant::Administration ? s.Mask_W_In.at(1) : s.DateCombo_W_Slip;
}

} // namespace orv::chart


namespace orv::chart {

OldSlipChoices oldSlipDefaultChoices(ChartVariant v, const SetupRecord &setup)
{
    OldSlipChoices c;
    const short period = setup.User.OldSlip_SearchKiKan_I;
    // A stored period outside 0 to 4 falls back to 1, so a setting of 7 opens the doctor's chart
    // like the administration chart.
    c.JoGun_I = v == ChartVariant::Doctor && period >= 0 && period <= 4 ? period : 1;
    c.PACS_I = v != ChartVariant::Administration;
    return c;
}

int oldSlipCheckMask(const OldSlipChoices &c)
{
    // The bits must agree with oldSlipApplyCheckMask. All boxes but "PACS" ticked give 1 + 2 + 4 =
    // 7.
    return (c.PI_I ? 1 : 0) | (c.Dis_I ? 2 : 0) | (c.Slip_I ? 4 : 0) | (c.PACS_I ? 8 : 0);
}

// Sets each of the four boxes, ticked or not, and leaves the department and the period as they
// are: mask 5 ticks "P/I" and "Slip" and unticks the other two.
void oldSlipApplyCheckMask(OldSlipChoices &c, int mask)
{
    c.PI_I = (mask & 1) != 0;
    c.Dis_I = (mask & 2) != 0;
    c.Slip_I = (mask & 4) != 0;
    c.PACS_I = (mask & 8) != 0;
}

bool oldSlipSearchFor(SpreadModel &old, SpreadModel &month, const QString &chtNo, const QString &ymd,
                      const OldSlipChoices &c, bool picked, const SetupRecord &setup)
{
    const QString chartNo = trimSpaces(chtNo);
    if (chartNo.isEmpty())
        return false;
    OldSlipQuery q;
    q.ChtNo = chartNo;
    q.Ymd = ymd;
    q.Kwa_I = c.Kwa_I;
    q.JoGun_I = c.JoGun_I;
    q.PI_I = c.PI_I;
    q.Dis_I = c.Dis_I;
    q.Slip_I = c.Slip_I;
    q.PACS_I = c.PACS_I;
    q.MonthSpClick = picked;
    oldSlipSearch(old, month, q, setup);
    // True means that the search was run, not that it found anything.
    return true;
}

QString oldSlipPickedMonth(const SpreadModel &m, int row, int col)
{
    if (col < 2 || col > 13 || row < 1 || row > m.MaxRows() ||
        m.cell(row, col).fore != WinColor_To_QColor(Class_W_Const::Color_Red))
        return {};
    // Columns 2 to 13 are the months 1 to 12: column 4 in the row of year "2023" gives "2023" +
    // "03" + "01" = "20230301".
    return trimSpaces(m.text(row, 1)) + QStringLiteral("%1").arg(col - 1, 2, 10, QLatin1Char('0')) + QStringLiteral("01");
}

bool oldSlipSearchScreen(ChartScreen &s, const OldSlipChoices &c, const SetupRecord &setup)
{
    return oldSlipSearchFor(s.Sp_W_SlipOld, s.Sp_W_Month, s.Mask_W_In.at(0), oldSlipChartYmd(s), c, false, setup);
}

bool oldSlipMonthClick(ChartScreen &s, const OldSlipChoices &c, int row, int col, const SetupRecord &setup)
{
    const QString ymd = oldSlipPickedMonth(s.Sp_W_Month, row, col);
    // An empty date ends the click before any search, so the old-charts grid keeps its contents.
    return !ymd.isEmpty() && oldSlipSearchFor(s.Sp_W_SlipOld, s.Sp_W_Month, s.Mask_W_In.at(0), ymd, c, true, setup);
}

} // namespace orv::chart
