/*
 * Presses keys in the slip grid of the doctor's and the administration chart and checks what the
 * handler does to cells, cursor, messages and prices. A test usually fills rows, writes the typed
 * text into the active cell, calls Sp_W_Slip_KeyDown and reads back the screen, the returned
 * effect and what the callbacks recorded. The functions for typed numbers, several codes and
 * phrases are also called directly, for rules that one key press would not isolate. Most rules sit
 * in case tables whose expected cursor reads "row,column". Messages, lookups and re-prices add up
 * within one test, so a second press counts on top of the first.
 */
#include "orderfixture.h"

#include "app/base/msgservice.h"
#include "chart/grids/chartgridlayout.h"

using namespace orv::app;
using namespace orv::chart;
using namespace orvtest::orders;
using orvtest::u;

namespace {

constexpr ChartVariant kDoctorChart = ChartVariant::Doctor;
constexpr ChartVariant kAdminChart = ChartVariant::Administration;

class SlipKeys : public OrderTest
{
protected:
    // The callbacks capture the fixture, not copies of its fields, so a test can change searched
    // or standing between two presses and the next press sees it. The returned struct must
    // therefore not outlive the test. expandPhrases stays unset; the phrase test sets it itself.
    SlipKeyServices keys()
    {
        SlipKeyServices k;
        k.entry = svc;
        k.searchMedi = [this] { return searched; };
        k.standingPrescription = [this](ChartScreen &, const QString &code) {
            standingCodes << code;
            return standing;
        };
        k.previousVisit = [this](ChartScreen &, int row) { copiedVisitRows << row; };
        k.saveHistory = [this](ChartScreen &s) { savedNotes << s.Text_W_History; };
        return k;
    }
    // Writes the text straight into the cell, as if the editor had already let it through, so the
    // handler has to do its own refusing. The cell is overwritten on each call, also when the key
    // is Ctrl+Enter.
    SlipKeyEffect press(ChartScreen &s, int row, int col, const QString &text, SlipKey key = SlipKey::Enter)
    {
        if (row >= 1)
            s.Sp_W_Slip.setText(row, col, text);
        // setActiveCell takes the column first, setText the row first; swapping them would still
        // compile and test another cell.
        s.Sp_W_Slip.setActiveCell(col, row);
        // The window shows the key's notice.
        const SlipKeyEffect e = Sp_W_Slip_KeyDown(s, key, keys(), setup);
        orvtest::showAll(e.notices);
        return e;
    }

    // What the drug search returns; left empty it means that the user picked nothing.
    QString searched;
    StandingPick standing = StandingPick::NotFound;
    QStringList standingCodes;
    QList<int> copiedVisitRows;
    // The note as it stood at the moment of saving, which shows that the text was added before the
    // save and not after it.
    QStringList savedNotes;
};

// ---- Head row

struct HeadCase {
    const char *name;
    SlipKey key;
    bool swallowed;
    const char *cursor;
};

// Up and Left are swallowed although the cursor has nowhere to go. Only the key that the handler
// does not know comes back unswallowed.
const HeadCase kHead[] = {
    {"down", SlipKey::Down, true, "2,1"},   {"enter", SlipKey::Enter, true, "2,1"},
    {"right", SlipKey::Right, true, "1,2"}, {"up_stays", SlipKey::Up, true, "1,1"},
    {"left_stays", SlipKey::Left, true, "1,1"}, {"other_left_alone", SlipKey::Other, false, "1,1"},
};

class HeadRow : public SlipKeys, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadRow, MovesOutOfTheDepartmentCell)
{
    const HeadCase &c = GetParam();
    for (ChartVariant v : {kDoctorChart, kAdminChart}) {
        ChartScreen &s = screen(v);
        s.Sp_W_Slip.setText(1, 1, QStringLiteral("3"));
        s.Sp_W_Slip.setActiveCell(1, 1);
        const SlipKeyEffect e = Sp_W_Slip_KeyDown(s, c.key, keys(), setup);
        EXPECT_EQ(e.swallowed, c.swallowed);
        EXPECT_EQ(cursorAt(s), QString::fromLatin1(c.cursor));
        EXPECT_EQ(cell(s, 1, 1), QStringLiteral("3"));
    }
}
INSTANTIATE_TEST_SUITE_P(Keys, HeadRow, ::testing::ValuesIn(kHead), orvtest::caseName);

// The new row opens at the cursor and pushes the line down: A100 goes from row 2 to row 3 and the
// grid grows by one row.
TEST_F(SlipKeys, CtrlEnterInsertsUpToTwoHundredLines)
{
    ChartScreen &s = doctor();
    line(s, 2, "A100", 12);
    press(s, 2, 3, QStringLiteral("1"), SlipKey::CtrlEnter);
    EXPECT_EQ(s.Sp_W_Slip.MaxRows(), ChartScreen::kSlipRows + 1);
    EXPECT_EQ(cell(s, 2, 1), QString());
    EXPECT_EQ(cell(s, 3, 1), QStringLiteral("A100"));
    // At the row limit an insert could only make room by pushing the last line out, so a filled
    // last row blocks it.
    s.Sp_W_Slip.setMaxRows(kSlipMaxRows);
    line(s, kSlipMaxRows, "LAST", 12);
    press(s, 3, 3, QStringLiteral("1"), SlipKey::CtrlEnter);
    EXPECT_EQ(s.Sp_W_Slip.MaxRows(), kSlipMaxRows);
    EXPECT_EQ(cell(s, 3, 1), QStringLiteral("A100")) << "full grid: nothing inserted";
    // With code and name of the last row blank there is something to give up: A100 moves from row
    // 3 to row 4 while the row count stays at the limit.
    s.Sp_W_Slip.setText(kSlipMaxRows, 1, QString());
    s.Sp_W_Slip.setText(kSlipMaxRows, 2, QString());
    press(s, 3, 3, QStringLiteral("1"), SlipKey::CtrlEnter);
    EXPECT_EQ(s.Sp_W_Slip.MaxRows(), kSlipMaxRows);
    EXPECT_EQ(cell(s, 4, 1), QStringLiteral("A100"));
}

// ---- Previous visit by date

struct DateCase {
    const char *name;
    ChartVariant variant;
    const char *typed;
    int copiedRow; // 0: none
};

// Missing parts of the date come from the chart's own date, 20050820: "+15" means 20050815 and
// "+0715" means 20050715, not the same day of 2004 in row 5. Two, four or eight digits are read;
// three match nothing, and "+16" is a valid day without a visit.
const DateCase kDates[] = {
    {"day_of_the_month", kDoctorChart, "+15", 2},
    {"month_and_day", kDoctorChart, "+0715", 4},
    {"full_date", kAdminChart, "+20040715", 5},
    {"three_digits", kDoctorChart, "+071", 0},
    {"no_such_visit", kAdminChart, "+16", 0},
};

class PreviousVisit : public SlipKeys, public ::testing::WithParamInterface<DateCase> {};

TEST_P(PreviousVisit, FindsTheVisitHeaderRowOfTheDate)
{
    const DateCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    // Both date fields hold the same day, so the expected rows do not depend on which of them
    // supplies the year and month.
    s.DateCombo_W_Slip = QStringLiteral("20050820");
    s.Mask_W_In.at(1) = QStringLiteral("20050820");
    SpreadModel &old = s.Sp_W_SlipOld;
    old.setMaxRows(5);
    old.setMaxCols(11);
    // Column 8 holds the date and column 11 tells rows of the same date apart. The row marked "2"
    // is the one wanted: a search by date alone would stop at row 1 for "+15" instead of row 2.
    const std::pair<const char *, const char *> rows[] = {
        {"20050815", "1"}, {"20050815", "2"}, {"20050715", "1"}, {"20050715", "2"}, {"20040715", "2"}};
    for (int r = 1; r <= 5; ++r) {
        old.setText(r, 8, QString::fromLatin1(rows[r - 1].first));
        old.setText(r, 11, QString::fromLatin1(rows[r - 1].second));
    }
    const SlipKeyEffect e = press(s, 3, 1, QString::fromLatin1(c.typed));
    EXPECT_EQ(copiedVisitRows, c.copiedRow ? QList<int>{c.copiedRow} : QList<int>{});
    EXPECT_EQ(cell(s, 3, 1), QString()) << "the row is cleared";
    EXPECT_TRUE(e.focusBounce);
    EXPECT_TRUE(looked.isEmpty()) << "never an operator of order entry";
}
INSTANTIATE_TEST_SUITE_P(Keys, PreviousVisit, ::testing::ValuesIn(kDates), orvtest::caseName);

// With no previous charts at all the handler ends without a focus bounce. This differs from a
// filled list that lacks the date, where the row is cleared and the focus does bounce.
TEST_F(SlipKeys, EmptyPreviousChartsEndAtOnce)
{
    const SlipKeyEffect e = press(doctor(), 2, 1, QStringLiteral("+15"));
    EXPECT_FALSE(e.focusBounce);
    EXPECT_TRUE(copiedVisitRows.isEmpty());
}

TEST_F(SlipKeys, StandingPrescriptionByItsCode)
{
    ChartScreen &s = doctor();
    // The star is dropped and the rest trimmed and put in upper case before the service is asked,
    // so "*rt01 " arrives as "RT01".
    const SlipKeyEffect e = press(s, 3, 1, QStringLiteral("*rt01 "));
    EXPECT_EQ(standingCodes, QStringList{QStringLiteral("RT01")});
    EXPECT_TRUE(e.focusBounce);
    EXPECT_EQ(cursorAt(s), QStringLiteral("4,1")) << "no prescription matched";
    // NoTree ends without a bounce, unlike NotFound. The two codes recorded by the end are one
    // from each answer; the lone star adds none.
    standing = StandingPick::NoTree;
    EXPECT_FALSE(press(s, 3, 1, QStringLiteral("*RT01")).focusBounce);
    EXPECT_FALSE(press(s, 3, 1, QStringLiteral("*")).focusBounce);
    EXPECT_EQ(standingCodes.size(), 2) << "a blank code asks nothing";
}

TEST_F(SlipKeys, SearchEntersThePickedCode)
{
    ChartScreen &s = doctor();
    press(s, 2, 1, QStringLiteral("?아스"));
    EXPECT_TRUE(looked.isEmpty()) << "nothing picked";
    // The picked code is trimmed and then goes through normal order entry, which is why the name
    // in column 2 gets filled as well.
    searched = QStringLiteral(" A100 ");
    press(s, 2, 1, QStringLiteral("?아스"));
    EXPECT_EQ(cell(s, 2, 1), QStringLiteral("A100"));
    EXPECT_EQ(cell(s, 2, 2), u("아스피린"));
}

// The minus sign is a mark on the line and not part of the code: it stays in the cell but is cut
// off before the lookup, which gets the code in the case it was typed.
TEST_F(SlipKeys, CodeCellEntersAndRecolours)
{
    ChartScreen &s = doctor();
    press(s, 2, 1, QStringLiteral("-a100"));
    EXPECT_EQ(looked, QStringList{QStringLiteral("a100")});
    EXPECT_EQ(cell(s, 2, 1), QStringLiteral("-a100"));
    EXPECT_TRUE(s.Sp_W_Slip.cell(2, 1).fore.isValid());
}

// ---- Bulk edits of the oral-drug lines above an empty row

struct BulkCase {
    const char *name;
    ChartVariant variant;
    int col;
    const char *typed;
    const char *rows; // column `col` of rows 2 to 4, joined by "|"
    const char *left; // the typed cell afterwards
    const char *cursor;
};

// Every line starts at 3. "*2" gives 6, "/2" gives 1.5 and "+0.5" gives 3.5. "-5" gives -2, which
// the doctor's chart lifts to 1 and the administration chart stores as it is. A plain "0" changes
// no line and stays in its cell. Row 4 is never touched, and row 3 follows only on the
// administration chart.
const BulkCase kBulk[] = {
    {"set_dose", kDoctorChart, 3, "2", "2|3|3", "", "5,4"},
    {"set_dose_admin_includes_column_22", kAdminChart, 3, "2", "2|2|3", "", "5,4"},
    {"double", kDoctorChart, 3, "*2", "6|3|3", "", "5,4"},
    {"subtract_to_one", kDoctorChart, 3, "-5", "1|3|3", "", "5,4"},
    {"subtract_admin_keeps_negative", kAdminChart, 3, "-5", "-2|-2|3", "", "5,4"},
    {"add", kAdminChart, 3, "+0.5", "3.5|3.5|3", "", "5,4"},
    {"divide", kDoctorChart, 3, "/2", "1.5|3|3", "", "5,4"},
    {"set_days", kDoctorChart, 4, "7", "7|3|3", "", "5,5"},
    {"zero_moves_on", kDoctorChart, 3, "0", "3|3|3", "0", "5,4"},
    {"separators_set_the_text_as_typed", kDoctorChart, 3, "1,000", "1,000|3|3", "", "5,4"},
};

class Bulk : public SlipKeys, public ::testing::WithParamInterface<BulkCase> {};

TEST_P(Bulk, ChangesTheOralDrugLinesAbove)
{
    const BulkCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    line(s, 2, "A100", 12, 3, 3);
    line(s, 3, "A200", 14, 3, 3);
    // This value in column 22 makes row 3 count as an oral-drug line on the administration chart.
    // The doctor's chart does not look at it, so the same row keeps its 3 there.
    s.Sp_W_Slip.setValue(3, 22, 11);
    line(s, 4, "INJ2", 16, 3, 3);
    // Automatic pricing has to be on, or a count of zero re-prices would prove nothing about bulk
    // edits.
    setup.User.SuNap_AutoCalc_B = true;
    press(s, 5, c.col, QString::fromLatin1(c.typed));
    EXPECT_EQ(QStringList({cell(s, 2, c.col), cell(s, 3, c.col), cell(s, 4, c.col)}).join(QLatin1Char('|')),
              QString::fromLatin1(c.rows));
    EXPECT_EQ(cell(s, 5, c.col), QString::fromLatin1(c.left));
    EXPECT_EQ(cursorAt(s), QString::fromLatin1(c.cursor));
    // Only the "0" case leaves text behind; it is handled as an ordinary entry and so re-prices
    // once.
    EXPECT_EQ(reprices, *c.left ? 1 : 0) << "a bulk edit does not re-price";
}

// The grid's editor takes a bulk edit typed into the empty row as Enter takes it.
TEST_P(Bulk, IsTakenFromTheCellsEditor)
{
    const BulkCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    line(s, 2, "A100", 12, 3, 3);
    line(s, 3, "A200", 14, 3, 3);
    line(s, 4, "INJ2", 16, 3, 3);
    // The check gets the text as an argument because the cell does not hold it yet. The row
    // decides the reading: "-5" passes here on the empty row as a subtraction, but is refused as
    // the days of a coded line.
    const Verdict v = slipTypedNumberCheck(s.Sp_W_Slip, 5, c.col, QString::fromLatin1(c.typed));
    EXPECT_TRUE(v.ok) << v.text.toStdString();
}
INSTANTIATE_TEST_SUITE_P(Keys, Bulk, ::testing::ValuesIn(kBulk), orvtest::caseName);

TEST_F(SlipKeys, RowTwoAndCodedRowsAreNoBulkEdit)
{
    ChartScreen &s = doctor();
    line(s, 2, "A100", 12, 3, 3);
    line(s, 3, "A200", 12, 3, 3);
    // Row 3 has a code, so the 2 is its own dose: row 2 keeps its 3 and the cursor moves one
    // column on instead of staying for another bulk edit.
    press(s, 3, 3, QStringLiteral("2"));
    EXPECT_EQ(cell(s, 2, 3), QStringLiteral("3"));
    EXPECT_EQ(cell(s, 3, 3), QStringLiteral("2"));
    EXPECT_EQ(cursorAt(s), QStringLiteral("3,4"));
}

TEST_F(SlipKeys, UsageGoesToTheOralDrugLinesAbove)
{
    ChartScreen &s = doctor();
    line(s, 2, "A100", 12, 1, 1, "BID");
    line(s, 3, "INJ2", 16, 1, 1, "IV");
    // The usage is copied to the oral line and taken out of the typed cell; the injection keeps
    // "IV". The cursor returns to the code cell of the same, still empty row.
    press(s, 4, 5, QStringLiteral("TID"));
    EXPECT_EQ(cell(s, 2, 5), QStringLiteral("TID"));
    EXPECT_EQ(cell(s, 3, 5), QStringLiteral("IV"));
    EXPECT_EQ(cell(s, 4, 5), QString());
    EXPECT_EQ(cursorAt(s), QStringLiteral("4,1"));
    // On a coded row the usage is the last entry of the line, so here the cursor reaches 4,1 by
    // going down a row.
    press(s, 3, 5, QStringLiteral("IM"));
    EXPECT_EQ(cursorAt(s), QStringLiteral("4,1"));
}

// ---- Dose and days read through the one rule of typed numbers: what it
// refuses is told, stays in the cell with the cursor on it, and is neither
// priced nor spread over the lines above.

struct TypedCase {
    const char *name;
    ChartVariant variant;
    int row; // 2: a coded line; 5: the empty row below three drug lines
    int col;
    const char *typed; // UTF-8
    const char *refusedField; // nullptr: read
    const char *cursor;
};

// "1e999" overflows a double, while "1e300" would fit and is still refused for its exponent form.
// "*0" is refused although a plain "0" is not. Separators and full-width digits are read as
// numbers, yet the cell keeps them as typed and the cursor moves one column on.
const TypedCase kTyped[] = {
    {"dose_with_separators", kDoctorChart, 2, 3, "1,234", nullptr, "2,4"},
    {"days_in_full_width_digits", kAdminChart, 2, 4, "１２", nullptr, "2,5"},
    {"dose_beyond_double", kDoctorChart, 2, 3, "1e999", "Dos - 1일 총투약량", "2,3"},
    {"dose_in_exponent_form", kAdminChart, 2, 3, "1e300", "Dos - 1일 총투약량", "2,3"},
    {"days_nan", kDoctorChart, 2, 4, "nan", "Day - 처방일수", "2,4"},
    {"negative_days_on_a_coded_line", kAdminChart, 2, 4, "-5", "Day - 처방일수", "2,4"},
    {"dose_word", kDoctorChart, 2, 3, "abc", "Dos - 1일 총투약량", "2,3"},
    {"operator_zero_is_no_number", kDoctorChart, 5, 4, "*0", "Day - 처방일수", "5,4"},
    {"operator_with_an_exponent", kAdminChart, 5, 3, "*1e300", "Dos - 1일 총투약량", "5,3"},
};

class TypedDoseDays : public SlipKeys, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedDoseDays, ReadOrRefusedWhereTyped)
{
    const TypedCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    line(s, 2, "A100", 12, 3, 3);
    line(s, 3, "A200", 14, 3, 3);
    line(s, 4, "A300", 14, 3, 3);
    // With pricing on, zero re-prices in the refused cases comes from the refusal and not from the
    // setting.
    setup.User.SuNap_AutoCalc_B = true;
    press(s, c.row, c.col, QString::fromUtf8(c.typed));
    EXPECT_EQ(cursorAt(s), QString::fromLatin1(c.cursor));
    EXPECT_EQ(cell(s, c.row, c.col), QString::fromUtf8(c.typed)) << "the cell stays as typed";
    EXPECT_EQ(cell(s, 3, c.col), QStringLiteral("3")) << "no line above changes";
    if (!c.refusedField) {
        EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(reprices, 1);
        return;
    }
    ASSERT_EQ(msgs->shown().size(), 1);
    // Only the start of the message is fixed: the field's name with its particle. The rest of the
    // wording may change without breaking the test.
    EXPECT_TRUE(msgs->shown().at(0).text.startsWith(u(c.refusedField) + u("에는")))
        << msgs->shown().at(0).text.toStdString();
    EXPECT_EQ(msgs->shown().at(0).title, u("입력 확인"));
    EXPECT_EQ(reprices, 0) << "nothing is priced";
}

// The grid's editor refuses, with the same words, what Enter would refuse,
// before the text reaches the cell; any other column or the head row takes
// every text.
TEST_P(TypedDoseDays, TheCellsEditorRefusesWhatEnterRefuses)
{
    const TypedCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    line(s, 2, "A100", 12, 3, 3);
    line(s, 3, "A200", 14, 3, 3);
    line(s, 4, "A300", 14, 3, 3);
    const QString typed = QString::fromUtf8(c.typed);
    const Verdict v = slipTypedNumberCheck(s.Sp_W_Slip, c.row, c.col, typed);
    EXPECT_EQ(v.ok, !c.refusedField) << v.text.toStdString();
    if (c.refusedField) {
        EXPECT_TRUE(v.text.startsWith(u(c.refusedField) + u("에는"))) << v.text.toStdString();
    }
    EXPECT_TRUE(slipTypedNumberCheck(s.Sp_W_Slip, c.row, 5, typed).ok) << "the usage cell";
    EXPECT_TRUE(slipTypedNumberCheck(s.Sp_W_Slip, 1, c.col, typed).ok) << "the head row";
    // The check only reads the grid: the coded row still shows its 3 and the empty row is still
    // empty, since nobody wrote the typed text.
    EXPECT_EQ(cell(s, c.row, c.col), c.row == 2 ? QStringLiteral("3") : QString()) << "the cell untouched";
}
INSTANTIATE_TEST_SUITE_P(Keys, TypedDoseDays, ::testing::ValuesIn(kTyped), orvtest::caseName);

// ---- Digit warnings, cursor and re-pricing of the dose and days cells

struct DigitCase {
    const char *name;
    ChartVariant variant;
    // -1 turns the digit checks on and 0 turns them off.
    short askSwVer;
    int col;
    const char *typed;
    const char *warning;
};

// "100.25" sits exactly on both limits, three digits before the point and two after, and passes.
// "1000" breaks the first and "1.125" the second. The administration chart does not warn even with
// the setting on.
const DigitCase kDigits[] = {
    {"dose_four_digits", kDoctorChart, -1, 3, "1000", "일투의 기본 자리수는 정수 3자리 소수점 2자리 입니다"},
    {"dose_three_decimals", kDoctorChart, -1, 3, "1.125", "일투의 기본 자리수는 정수 3자리 소수점 2자리 입니다"},
    {"dose_four_before_point", kDoctorChart, -1, 3, "1000.5", "일투의 기본 자리수는 정수 3자리 소수점 2자리 입니다"},
    {"dose_within", kDoctorChart, -1, 3, "100.25", ""},
    {"dose_setting_off", kDoctorChart, 0, 3, "1000", ""},
    {"days_four_characters", kDoctorChart, -1, 4, "1000", "일일 총투여량의 기본 자리수는 정수 3자리입니다"},
    {"days_three", kDoctorChart, -1, 4, "100", ""},
    {"administration_no_checks", kAdminChart, -1, 3, "1000", ""},
};

class Digits : public SlipKeys, public ::testing::WithParamInterface<DigitCase> {};

// A warning is no refusal: the value stays, the cursor moves on and the line is priced once. A
// refused number keeps the cursor and is not priced.
TEST_P(Digits, WarnOnlyInCertificationMode)
{
    const DigitCase &c = GetParam();
    setup.Kwa(1).Hos.AskSwVer_I = c.askSwVer;
    setup.User.SuNap_AutoCalc_B = true;
    ChartScreen &s = screen(c.variant);
    line(s, 2, "A100", 12);
    press(s, 2, c.col, QString::fromLatin1(c.typed));
    // The texts are joined without a separator, so an empty expected warning also proves that no
    // other message came up.
    EXPECT_EQ(msgs->texts().join(QString()), u(c.warning));
    if (*c.warning) {
        EXPECT_EQ(msgs->shown().first().style, Msg::OKOnly);
        EXPECT_EQ(msgs->shown().first().title, Msg::defaultTitle());
    }
    EXPECT_EQ(cell(s, 2, c.col), QString::fromLatin1(c.typed)) << "the entry stays";
    EXPECT_EQ(cursorAt(s), QStringLiteral("2,%1").arg(c.col + 1));
    EXPECT_EQ(reprices, 1);
}
INSTANTIATE_TEST_SUITE_P(Keys, Digits, ::testing::ValuesIn(kDigits), orvtest::caseName);

// With the skip on, Enter in the days cell passes over the usage cell and goes to the code cell of
// the next row. The last row has no next one, so the cursor stays in column 4.
TEST_F(SlipKeys, UsageSkipAfterTheDays)
{
    setup.User.Cho_YbSkip_B = true;
    setup.User.SuNap_AutoCalc_B = true;
    for (ChartVariant v : {kDoctorChart, kAdminChart}) {
        ChartScreen &s = screen(v);
        line(s, 2, "A100", 12);
        press(s, 2, 4, QStringLiteral("3"));
        EXPECT_EQ(cursorAt(s), QStringLiteral("3,1"));
        const int last = s.Sp_W_Slip.MaxRows();
        line(s, last, "A100", 12);
        press(s, last, 4, QStringLiteral("3"));
        EXPECT_EQ(cursorAt(s), QStringLiteral("%1,4").arg(last)) << "the last row keeps the cursor";
    }
    // Two presses on each of the two charts; the one on the last row is priced too, although the
    // cursor does not move.
    EXPECT_EQ(reprices, 4);
}

// ---- Name cell

TEST_F(SlipKeys, SlashLineGoesToTheHistoryNote)
{
    ChartScreen &s = doctor();
    s.Text_W_History = u("두통");
    // The slash is cut off and the rest becomes a new line of the note, which is saved with the
    // old text in front.
    const SlipKeyEffect e = press(s, 3, 2, u("/3일전부터 기침"));
    EXPECT_EQ(s.Text_W_History, u("두통\r\n3일전부터 기침"));
    EXPECT_EQ(savedNotes, QStringList{s.Text_W_History});
    EXPECT_TRUE(e.historyNote);
    EXPECT_EQ(cell(s, 3, 2), QString());
    press(s, 3, 2, QStringLiteral("/b"));
    EXPECT_EQ(s.Text_W_History, u("두통\r\n3일전부터 기침\r\nb"));
    // A note that already ends in a line break gets no second one, and an empty note gets none in
    // front: the results are "a\r\nb" and "b".
    s.Text_W_History = QStringLiteral("a\r\n");
    press(s, 3, 2, QStringLiteral("/b"));
    EXPECT_EQ(s.Text_W_History, QStringLiteral("a\r\nb"));
    s.Text_W_History.clear();
    press(s, 3, 2, QStringLiteral("/b"));
    EXPECT_EQ(s.Text_W_History, QStringLiteral("b"));
}

// The name cell is emptied here as on the doctor's chart, but the text goes nowhere: the note is
// unchanged and no save is asked for.
TEST_F(SlipKeys, AdministrationDropsTheSlashLine)
{
    ChartScreen &s = screen(kAdminChart);
    s.Text_W_History = u("두통");
    press(s, 3, 2, QStringLiteral("/b"));
    EXPECT_EQ(s.Text_W_History, u("두통"));
    EXPECT_EQ(cell(s, 3, 2), QString());
    EXPECT_TRUE(savedNotes.isEmpty());
}

// A slash is special only in a row without a code; in a coded line it is part of the name.
TEST_F(SlipKeys, NameOfACodedLineIsLeftAlone)
{
    ChartScreen &s = doctor();
    line(s, 3, "A100", 12);
    press(s, 3, 2, QStringLiteral("/b"));
    EXPECT_EQ(cell(s, 3, 2), QStringLiteral("/b"));
    EXPECT_TRUE(savedNotes.isEmpty());
}

struct NameCase {
    const char *name;
    ChartVariant variant;
    const char *typed;
    const char *disRow1;
    const char *col2;
    const char *cursor;
};

// A diagnosis code leaves the slip, so its name cell is empty and the cursor stays at 3,2 for the
// next entry. Other text stays in the cell and the cursor goes down to 4,2. A quote is enough to
// make "J20.9'" plain text.
const NameCase kNames[] = {
    {"diagnosis_code", kDoctorChart, "J20.9", "J20.9", "", "3,2"},
    {"free_text_stays", kDoctorChart, "기침 콧물", "", "기침 콧물", "4,2"},
    {"quote_never_a_diagnosis", kDoctorChart, "J20.9'", "", "J20.9'", "4,2"},
    {"admin_diagnosis_code", kAdminChart, "i10", "I10", "", "3,2"},
};

class NameCell : public SlipKeys, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameCell, DiagnosisCodesMoveToTheDiagnosisGrid)
{
    const NameCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    press(s, 3, 2, QString::fromUtf8(c.typed));
    // Upper case on the actual side lets "i10" match "I10" however the diagnosis grid stores it.
    EXPECT_EQ(s.Sp_W_Dis.text(1, 1).toUpper(), QString::fromLatin1(c.disRow1));
    EXPECT_EQ(cell(s, 3, 2), QString::fromUtf8(c.col2));
    EXPECT_EQ(cursorAt(s), QString::fromLatin1(c.cursor));
}
INSTANTIATE_TEST_SUITE_P(Keys, NameCell, ::testing::ValuesIn(kNames), orvtest::caseName);

TEST_F(SlipKeys, DoctorsPhrasesComeFromThePickLists)
{
    ChartScreen &s = doctor();
    // press() builds its own services on each call, so a test that swaps one callback has to set
    // the cell and call the handler itself.
    SlipKeyServices k = keys();
    k.expandPhrases = [](ChartScreen &, const QString &text) {
        return text == QLatin1String("CC") ? u("기침 콧물") : text;
    };
    s.Sp_W_Slip.setText(3, 2, QStringLiteral("CC"));
    s.Sp_W_Slip.setActiveCell(2, 3);
    Sp_W_Slip_KeyDown(s, SlipKey::Enter, k, setup);
    EXPECT_EQ(cell(s, 3, 2), u("기침 콧물"));
    EXPECT_EQ(cursorAt(s), QStringLiteral("4,2"));
}

// ---- Phrase abbreviations of the administration chart

struct ExpandCase {
    const char *name;
    const char *text;
    short kwa;
    const char *expanded;
};

// Words match without regard to case, and the blanks between them survive. "LONGAB" finds
// LONGABBREV by its first six characters. "xyz" is listed for department 2 only and stays as it is
// for department 1. In the last case the 21st word is still expanded.
const ExpandCase kExpand[] = {
    {"each_word", "cc  HA x", 1, "기침  두통 x"},
    {"department_of_the_row_above", "RN", 1, "콧물"},
    {"other_department", "cc", 2, "기침가래"},
    {"first_six_characters", "LONGAB", 1, "긴말"},
    {"nothing_to_expand", "xyz", 1, "xyz"},
    {"blank_text_trimmed", "   ", 1, ""},
    {"more_than_twenty_words", "a a a a a a a a a a a a a a a a a a a a cc", 1,
     "a a a a a a a a a a a a a a a a a a a a 기침"},
};

class Expand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(Expand, WordsOfTheUsersDepartment)
{
    const ExpandCase &c = GetParam();
    SpreadModel list(6, 4);
    // Column 1 is the department, column 3 the abbreviation and column 4 the phrase. A blank
    // department takes over the one above, so HA and "rn " belong to department 1; the trailing
    // blank of "rn " must not spoil the match.
    const char *rows[][4] = {
        {"1", "", "CC", "기침"},   {"", "", "HA", "두통"},       {"", "", "rn ", "콧물"},
        {"1", "", "LONGABBREV", "긴말"}, {"2", "", "CC", "기침가래"}, {"2", "", "XYZ", "다른과"},
    };
    for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 4; ++col)
            list.setText(r + 1, col + 1, QString::fromUtf8(rows[r][col]));
    EXPECT_EQ(SelectText_Expand_T(list, QString::fromUtf8(c.text), c.kwa), QString::fromUtf8(c.expanded));
}
INSTANTIATE_TEST_SUITE_P(Keys, Expand, ::testing::ValuesIn(kExpand), orvtest::caseName);

// An empty list hands the text back with its outer blanks, whereas a filled list turns blank text
// into an empty string.
TEST(ExpandEmptyList, TextUnchanged)
{
    EXPECT_EQ(SelectText_Expand_T(SpreadModel(0, 4), QStringLiteral(" cc "), 1), QStringLiteral(" cc "));
}

// ---- Several codes at once

struct MultiCase {
    const char *name;
    ChartVariant variant;
    const char *text;
    // The row after the last one used, or 0 when nothing was entered: two codes from row 5 on give
    // 7.
    int result;
    const char *codes; // column 1 of rows 5 to 8, joined by "|"
    bool refused = false; // a dose or days refused among the notices
};

// The slashes need a blank before them, or the text is no list of codes. The doctor's chart enters
// nothing if one code is unknown; the administration chart goes on and puts E100 on row 7. The
// stray "/" and "x'y" use up no row. ADD brings A200 along, which avoids the occupied row 6 and
// lands on 7, so E100 follows on 8 and the result is 9.
const MultiCase kMulti[] = {
    {"two_codes", kDoctorChart, "A100 e100 /2/3/TID", 7, "A100|E100||"},
    {"no_blank_before_the_slashes", kDoctorChart, "A100/2/3", 0, "|||"},
    {"no_slash", kDoctorChart, "A100 E100 ", 0, "|||"},
    {"unknown_code_enters_nothing", kDoctorChart, "A100 QQQ /2/3", 0, "|||"},
    {"skipped_codes_take_no_row", kDoctorChart, "A100  / x'y E100 /2/3", 7, "A100|E100||"},
    {"add_on_skips_a_taken_row", kDoctorChart, "ADD E100 /1/1", 9, "ADD||A200|E100"},
    {"admin_enters_without_a_check", kAdminChart, "A100 QQQ E100 /2/3", 8, "A100||E100|"},
    {"full_width_dose_and_days", kDoctorChart, "A100 /２/３", 6, "A100|||"},
    {"dose_in_exponent_form_enters_nothing", kDoctorChart, "A100 E100 /1e300/3", 0, "|||", true},
    {"negative_days_enter_nothing", kAdminChart, "A100 E100 /2/-5", 0, "|||", true},
    {"word_for_a_dose_enters_nothing", kDoctorChart, "A100 /abc/3", 0, "|||", true},
};

class MultiCode : public SlipKeys, public ::testing::WithParamInterface<MultiCase> {};

TEST_P(MultiCode, EntersTheCodesOnConsecutiveRows)
{
    const MultiCase &c = GetParam();
    setup.Kwa(1).Hos.AskSwVer_I = -1;
    ChartScreen &s = screen(c.variant);
    line(s, 6, "OLD", 12);
    // A name without a code is left on row 6. An add-on treats such a row as taken, while a typed
    // code goes into it, as the first case shows.
    s.Sp_W_Slip.setText(6, 1, QString());
    QList<Verdict> notices;
    const int result = c.variant == kDoctorChart
                           ? Slip_MultiCode_Enter(s, QString::fromUtf8(c.text), 5, svc, setup, &notices)
                           : SlipMultiCode_Enter_I(s, QString::fromUtf8(c.text), 5, svc, setup, &notices);
    EXPECT_EQ(result, c.result);
    // The list can also hold notices that refuse nothing, so a refusal is told by its verdict and
    // not by the list being filled.
    const bool refused = std::any_of(notices.cbegin(), notices.cend(), [](const Verdict &v) { return !v.ok; });
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(QStringList({cell(s, 5, 1), cell(s, 6, 1), cell(s, 7, 1), cell(s, 8, 1)}).join(QLatin1Char('|')),
              QString::fromLatin1(c.codes));
}
INSTANTIATE_TEST_SUITE_P(Keys, MultiCode, ::testing::ValuesIn(kMulti), orvtest::caseName);

struct KeyNoticeCase {
    const char *name;
    ChartVariant variant;
    int col;
    const char *text;
    const char *notices; // the names the zero-price notices are about, joined by "|"
};

// A100 causes no notice, so the second name in the ZADD case belongs to a line that ZADD brought
// along. Notices of such lines must reach the window too, in the order of entry.
const KeyNoticeCase kKeyNotices[] = {
    {"code_cell", kDoctorChart, 1, "ZERO", "영원약"},
    {"several_codes_with_add_ons", kDoctorChart, 2, "ZADD A100 /1/1", "영원부가약|영원약"},
    {"administration_several_codes", kAdminChart, 2, "A100 ZERO /1/1", "영원약"},
    {"no_notice", kDoctorChart, 1, "A100", ""},
};

class KeyNotices : public SlipKeys, public ::testing::WithParamInterface<KeyNoticeCase> {};

TEST_P(KeyNotices, OrderEntryNoticesComeBackForTheWindow)
{
    const KeyNoticeCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    s.Sp_W_Slip.setText(5, c.col, QString::fromUtf8(c.text));
    s.Sp_W_Slip.setActiveCell(c.col, 5);
    // Called directly because press() would show the notices; the next check needs to see that the
    // handler itself shows none.
    const SlipKeyEffect e = Sp_W_Slip_KeyDown(s, SlipKey::Enter, keys(), setup);
    EXPECT_TRUE(msgs->shown().isEmpty());
    QStringList names;
    for (const Verdict &v : e.notices) {
        EXPECT_EQ(v.title, u("주의!"));
        // The drug's name is what stands before this phrase. If the phrase were missing, indexOf
        // would give -1 and left would return the whole text, so the comparison would fail
        // visibly.
        names << v.text.left(v.text.indexOf(u("의 재료대가")));
    }
    EXPECT_EQ(names.join(QLatin1Char('|')), u(c.notices));
}
INSTANTIATE_TEST_SUITE_P(Keys, KeyNotices, ::testing::ValuesIn(kKeyNotices), orvtest::caseName);

TEST_F(SlipKeys, MultiCodeLinesTakeTheTypedDoseDaysAndUsage)
{
    ChartScreen &s = doctor();
    // One dose, days and usage apply to each code of the list, and codes typed in lower case are
    // stored in upper case.
    press(s, 5, 2, QStringLiteral("a100 p26 /2/3/TID"));
    for (int row : {5, 6}) {
        EXPECT_EQ(cell(s, row, 3), QStringLiteral("2"));
        EXPECT_EQ(cell(s, row, 4), QStringLiteral("3"));
        EXPECT_EQ(cell(s, row, 5), QStringLiteral("TID"));
        EXPECT_EQ(cell(s, row, 6), QStringLiteral("1"));
    }
    EXPECT_EQ(cell(s, 6, 1), QStringLiteral("P26"));
    EXPECT_EQ(cursorAt(s), QStringLiteral("6,3")) << "order entry placed the cursor";
}

TEST_F(SlipKeys, MultiCodeStopsAtTheLastRow)
{
    ChartScreen &s = doctor();
    const int last = s.Sp_W_Slip.MaxRows();
    // A100 takes the last row and E100 finds no room. The result is still the row after the last
    // entry, here one past the end of the grid, so a caller must not use it as a row unchecked.
    EXPECT_EQ(Slip_MultiCode_Enter(s, QStringLiteral("A100 E100 /1/1"), last, svc, setup), last + 1);
    EXPECT_EQ(cell(s, last, 1), QStringLiteral("A100"));
    EXPECT_EQ(s.Sp_W_Slip.MaxRows(), last);
}

TEST_F(SlipKeys, MultiCodeWithoutEntryMovesToTheNextName)
{
    ChartScreen &s = doctor();
    // Without a blank before the slash no code is entered, and the text is treated as a plain
    // name: the cursor goes down in the same column.
    press(s, 5, 2, QStringLiteral("A100/2"));
    EXPECT_EQ(cursorAt(s), QStringLiteral("6,2"));
}

} // namespace
