/*
 * Checks the text rules of the vaccination window without a database. The first tests cover single
 * texts: the date handed over, the date and mark inside a dose cell, the chart number and the
 * masked intervals. The later ones fill a small vaccine grid by hand and check which of its doses
 * become order lines for the chart date, and which vaccine codes are to be cleared. The order
 * rules build on the cell rules, since an order's name ends with the mark read from the cell.
 */
#include "support/cases.h"

#include "treatment/vaccination/dosesave.h"
#include "treatment/vaccination/vaccinationscreen.h"

#include <gtest/gtest.h>

using namespace orv::treatment;
using orvtest::u;

namespace {

struct DateCase {
    const char *name;
    const char *handed;
    const char *shown;
};
// Both forms come out dashed. A text that is no real day, such as 31 February, or that lacks the
// leading zeros, as in 2005-6-1, gives an empty text.
const DateCase kHandedDates[] = {
    {"plain_digits", "20050610", "2005-06-10"},
    {"dashed", "2005-06-10", "2005-06-10"},
    {"blanks_around", " 2005-06-10 ", "2005-06-10"},
    {"empty_from_reception", "", ""},
    {"no_such_day", "20050231", ""},
    {"not_a_date", "2005-6-1", ""},
};
class HandedDates : public ::testing::TestWithParam<DateCase> {};
TEST_P(HandedDates, ReadInEitherForm) { EXPECT_EQ(vaccinationDate(u(GetParam().handed)), u(GetParam().shown)); }
INSTANTIATE_TEST_SUITE_P(Vaccination, HandedDates, ::testing::ValuesIn(kHandedDates), orvtest::caseName);

struct CellCase {
    const char *name;
    const char *cell;
    bool given;
    bool scheduled;
    const char *date;
    const char *mark;
};
// The mark decides the kind of cell: 예정 makes it scheduled, another mark makes it given, and a
// date without a mark is neither. The date is read in all of these, so a date alone does not prove
// a given dose.
const CellCase kDoseCells[] = {
    {"given_with_mark", "2005-01-03 1차", true, false, "2005-01-03", "1차"},
    {"mark_with_blanks", " 2005-01-03  1차 ", true, false, "2005-01-03", "1차"},
    {"date_alone", "2005-01-03 ", false, false, "2005-01-03", ""},
    {"scheduled", "2005-02-02 예정", false, true, "2005-02-02", "예정"},
    {"empty", "", false, false, "", ""},
};
class DoseCells : public ::testing::TestWithParam<CellCase> {};
TEST_P(DoseCells, GivenScheduledDateAndMark)
{
    const CellCase &c = GetParam();
    EXPECT_EQ(isGivenDose(u(c.cell)), c.given);
    EXPECT_EQ(isScheduledDose(u(c.cell)), c.scheduled);
    EXPECT_EQ(doseDate(u(c.cell)), u(c.date));
    EXPECT_EQ(doseMark(u(c.cell)), u(c.mark));
}
INSTANTIATE_TEST_SUITE_P(Vaccination, DoseCells, ::testing::ValuesIn(kDoseCells), orvtest::caseName);

// The hyphen goes before the last seven digits. Six digits stay as they are, while exactly seven
// have nothing in front, so the hyphen comes first.
TEST(VaccinationTexts, ChartNumberThroughTheHeaderFormat)
{
    EXPECT_EQ(chartNumberShown(u("100")), u("100"));
    EXPECT_EQ(chartNumberShown(u("123456")), u("123456"));
    EXPECT_EQ(chartNumberShown(u("1234567")), u("-1234567"));
    EXPECT_EQ(chartNumberShown(u("8001011234567")), u("800101-1234567"));
}

TEST(VaccinationTexts, IntervalsUnderTheMaskAndAsStored)
{
    EXPECT_EQ(termFromMasked(u("01M00D")), u("0100"));
    EXPECT_EQ(termFromMasked(u("00M15D")), u("0015"));
    // The letters of the mask are dropped and the digits kept, which leaves two characters here;
    // an interval needs four.
    EXPECT_EQ(termFromMasked(u("01MD")), u("01")) << "typed in part: no interval";
    EXPECT_EQ(termFromMasked(u("MD")), u(""));
    EXPECT_EQ(maskedTerm(u("0106")), u("01M06D"));
    EXPECT_EQ(maskedTerm(u("")), u(""));
}

// A vaccine grid of two vaccines whose cells are given as
// "row:col=text" and "row:col~loaded text".
void fill(VaccinationScreen &s, std::initializer_list<std::pair<const char *, const char *>> cells)
{
    s.Sp_M_VacList.setMaxRows(3);
    // The blanks after V1 and BCG must not reach the order lines, which expect "V1" and "BCG-".
    // The second vaccine has no code.
    const char *rows[3][4] = {{"01", "1", "V1 ", "BCG "}, {"01", "2", "", "Empty"}, {"02", "1", "V2", "DTaP"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            s.Sp_M_VacList.setText(r, c, u(rows[r - 1][c - 1]));
    for (const auto &[at, text] : cells) {
        const QString spec = u(at);
        const int row = spec.section(QLatin1Char(':'), 0, 0).toInt();
        const int col = spec.section(QLatin1Char(':'), 1, 1).toInt();
        s.Sp_M_VacList.setText(row, col, u(text));
    }
}

struct OrderCase {
    const char *name;
    const char *handed;
    const char *cell;   // dose 1 of V1 (column 7)
    const char *loaded; // its loaded copy (column 21)
    bool ordered;
};
// A dose is ordered when its cell carries the chart date, is not scheduled, and its loaded copy is
// empty or has the same date. A dose loaded as 2005-06-01 and then moved to 2005-06-10 gives no
// order. The mark is not required: "2005-06-10 " is ordered under the name "BCG-".
const OrderCase kOrderCases[] = {
    {"new_dose_on_chart_date", "2005-06-10", "2005-06-10 1차", "", true},
    {"plain_date_hand_over", "20050610", "2005-06-10 1차", "", true},
    {"loaded_on_chart_date", "2005-06-10", "2005-06-10 1차", "2005-06-10 1차", true},
    {"re_dated_to_chart_date", "2005-06-10", "2005-06-10 1차", "2005-06-01 1차", false},
    {"other_date", "2005-06-10", "2005-06-09 1차", "", false},
    {"scheduled_on_chart_date", "2005-06-10", "2005-06-10 예정", "", false},
    {"from_reception", "", "2005-06-10 1차", "", false},
    {"without_mark", "2005-06-10", "2005-06-10 ", "", true},
};
class DosesToOrder : public ::testing::TestWithParam<OrderCase> {};
TEST_P(DosesToOrder, OnlyDosesNewlyDatedOnTheChartDate)
{
    const OrderCase &c = GetParam();
    VaccinationScreen s;
    fill(s, {{"1:7", c.cell}, {"1:21", c.loaded}});
    const QList<DoseOrderLine> lines = dosesToOrder(s, u(c.handed));
    // An empty chart date, as handed over from reception, matches no cell and so gives no lines.
    ASSERT_EQ(lines.size(), c.ordered ? 1 : 0);
    if (c.ordered) {
        EXPECT_EQ(lines.at(0).code, u("V1"));
        EXPECT_EQ(lines.at(0).name, u("BCG-") + doseMark(u(c.cell)));
    }
}
INSTANTIATE_TEST_SUITE_P(Vaccination, DosesToOrder, ::testing::ValuesIn(kOrderCases), orvtest::caseName);

TEST(VaccinationOrders, EveryDoseOfTheDayInGridOrderAndTheCodesToClear)
{
    VaccinationScreen s;
    fill(s, {{"1:8", "2005-06-10 2차"}, {"3:7", "2005-06-10 1차"}, {"3:9", "2005-06-10 보강"}});
    const QList<DoseOrderLine> lines = dosesToOrder(s, u("2005-06-10"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).name, u("BCG-2차"));
    EXPECT_EQ(lines.at(1).code, u("V2"));
    EXPECT_EQ(lines.at(1).name, u("DTaP-1차"));
    EXPECT_EQ(lines.at(2).name, u("DTaP-보강"));
    // V2 has two order lines but its code is listed once.
    EXPECT_EQ(clearingCodes(s), (QStringList{u("V1"), u("V2")})) << "a vaccine without a code has nothing to clear";
}

} // namespace
