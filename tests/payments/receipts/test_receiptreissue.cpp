/*
 * Checks how receipts are rebuilt from stored visits and written into a grid, for the current form
 * and for the one before the revision. Each database test seeds visit, subtotal and surcharge
 * rows, adjusts the shared inputs and settings, runs one of the two re-issue calls and reads
 * single cells back by row and column. The second copy sits 7 columns to the right on the current
 * form and 11 on the older one, so many checks read a figure twice. Rows have to be seeded before
 * the call, and database tests that loop over seeded cases give each a chart number of its own.
 */
#include "payments/support/deskdb.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "payments/receipts/receiptform.h"
#include "payments/receipts/receiptreissue.h"

#include <QColor>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// The grids, settings and inputs are members, so a test changes only the field it is about and a
// second call within one test starts from what the first left behind.
class ReissueDb : public orvtest::DeskDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::DeskDb<DbTest>::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before the forms are laid out.
        if (IsSkipped())
            return;
        layOutReceiptForm(sheet, true);
        layOutPreRevisionForm(old);
        // The work grid starts with no rows; a re-issue fills column 1 with one key per visit it
        // covered.
        work.setMaxRows(0);
        work.setMaxCols(1);
        slot.Hos.Kwa_I = 1;
        slot.Hos.NumberOffice_T = QStringLiteral("123-45-67890");
        slot.Hos.NameHospital_T = u("오름의원");
        slot.Hos.Addr1_T = u("서울시");
        slot.Hos.Addr2_T = u("중구 1");
        slot.Hos.NameCEO_T = u("박원장");
        user.JubSu_NotJangBoo_B = true; // collected minus refunded unless a case says otherwise
        user.User_DrName_T = u("이의사");
        // The blanks around the chart number and the name are deliberate: the visits are stored
        // under "1234", so the tests find them only if the input is trimmed.
        in.chartNo = QStringLiteral(" 1234 ");
        in.name = u(" 홍길동 ");
        in.kwaText = u("00. 모든과");
        in.fromYmd = in.toYmd = QStringLiteral("20050801");
        in.today = QStringLiteral("20050810");
    }
    // The defaults describe one visit of chart 1234 on 20050801 in department 1 with class 1 and
    // no money, so a test names only the fields that matter to it. Designated initializers must
    // follow the order of these members.
    struct Visit {
        const char *chartNo = "1234";
        const char *ymd = "20050801";
        int kwa = 1;
        int cls = 1;
        double tot = 0, bu = 0, cho = 0, sunaped = 0, sunapedii = 0, sunapii = 0, hanbul = 0;
        int orderNo = 1;
        int choJeJin = 0;
        int ipwe = 1;
    };
    void visit(const Visit &v)
    {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, price_b_tot_s, price_b_bu_s,"
                 " price_b_cho_s, price_s_sunaped_s, price_s_sunapedii_s, price_s_sunapii_s, price_s_hanbul_s,"
                 " number_order_i, bunchojejin_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(v.chartNo), QString::fromLatin1(v.ymd), v.kwa, v.ipwe, v.cls, v.tot, v.bu,
                  v.cho, v.sunaped, v.sunapedii, v.sunapii, v.hanbul, v.orderNo, v.choJeJin}));
    }
    // Stores one fee row of a visit. Chart number, date, kwa and ipwe must repeat those of the
    // visit, or the amount belongs to no seeded visit, which the placement test does on purpose
    // with class -1.
    void subtotal(const char *chartNo, const char *ymd, int kwa, int row, double su, double je, int ipwe = 1)
    {
        exec(Sql("INSERT INTO chart_soge (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, su_s, je_s, he_s)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                 {QString::fromLatin1(chartNo), QString::fromLatin1(ymd), kwa, ipwe, row, su, je}));
    }
    void head(const char *chartNo, const char *ymd, int kwa, double surcharge, int ipwe = 1)
    {
        exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, price_gasankum_s) VALUES (?, ?, ?, ?, ?)",
                 {QString::fromLatin1(chartNo), QString::fromLatin1(ymd), kwa, ipwe, surcharge}));
    }
    // The query has to name its result n. Without a row the answer is -1, so a failed query cannot
    // pass for a count of 0.
    int count(const char *sql)
    {
        const QueryResult r = AdoEngine().Open_Rs_I(Sql(QString::fromLatin1(sql)));
        const int n = r == QueryResult::Rows ? AdoEngine().Rs.Int(QStringLiteral("n")) : -1;
        AdoEngine().Close_Rs();
        return n;
    }
    ReissuedVisit reissue(bool twoCopies = true) { return ReceiptReissue(sheet, work, twoCopies, in, slot, user); }
    void reissueOld() { OldReceiptReissue(old, work, in, slot, user); }

    SpreadModel sheet, old, work;
    SetupKwaSlot slot;
    Class_W_Setup_User user;
    ReissueInputs in;
};

// One subtotal row of a visit of class `cls` and where the current form puts it.
struct Placement {
    const char *name;
    int cls; // -1: the visit has no visit row
    int feeRow;
    double su, je;
    int row, col;
    double amount;
};
// Some fee rows count only je and others su plus je: row 2 with 100 and 5,000 gives 5,000, while
// row 9 with 300 and 1,000 gives 1,300. The class can also move the amount between columns, as row
// 9 goes to column 5 for class 1 but to column 4 for class 7.
const Placement kPlacements[] = {
    {"consultation_insured_counts_je_only", 1, 2, 100, 5000, 10, 4, 5000},
    {"ward_row_uninsured_for_class1", 1, 9, 300, 1000, 10, 5, 1300},
    {"ward_row_insured_for_class7", 7, 9, 300, 1000, 10, 4, 1300},
    {"general_class0_injection", 0, 22, 200, 800, 14, 4, 1000},
    {"medication_row4_je_only", 1, 4, 50, 600, 13, 4, 600},
    {"dispensing_row21_je_only", 1, 21, 500, 700, 13, 4, 700},
    {"anaesthesia", 1, 27, 0, 900, 15, 4, 900},
    {"physiotherapy", 1, 28, 10, 90, 21, 4, 100},
    {"transfusion", 1, 32, 0, 400, 27, 4, 400},
    {"tests", 1, 36, 0, 1500, 17, 4, 1500},
    {"ct", 1, 41, 0, 7000, 23, 4, 7000},
    {"chosen_doctor_class1_uninsured", 1, 44, 0, 2000, 28, 5, 2000},
    {"uninsured_consultation", 1, 52, 0, 3000, 10, 5, 3000},
    {"uninsured_mri", 1, 67, 0, 9000, 24, 5, 9000},
    {"meals", 1, 68, 0, 4000, 12, 5, 4000},
    {"treatment_materials", 1, 79, 0, 2500, 19, 5, 2500},
    {"other_row_by_class", 7, 1, 100, 300, 29, 4, 300},
    {"no_visit_row_placed_as_class0", -1, 2, 0, 5000, 10, 4, 5000},
};

} // namespace

TEST_P(ReissueDb, CurrentFormPlacesEachFeeRowByItsGroupAndClass)
{
    int n = 0;
    for (const Placement &c : kPlacements) {
        SCOPED_TRACE(c.name);
        const QByteArray chartNo = "P" + QByteArray::number(++n);
        // Class -1 leaves the visit out and stores the subtotal alone. The amount is still placed,
        // but the returned visit then has an empty chart number.
        if (c.cls >= 0)
            visit({.chartNo = chartNo.constData(), .cls = c.cls});
        subtotal(chartNo.constData(), "20050801", 1, c.feeRow, c.su, c.je);
        in.chartNo = QString::fromLatin1(chartNo);
        // Laying the form out again gives each case a fresh sheet, so a figure from the case
        // before cannot satisfy the check.
        layOutReceiptForm(sheet, true);
        const ReissuedVisit loaded = reissue();
        EXPECT_EQ(c.amount, sheet.value(c.row, c.col));
        EXPECT_EQ(c.amount, sheet.value(c.row, c.col + 7)) << "clinic copy";
        EXPECT_EQ(c.cls >= 0 ? in.chartNo : QString(), loaded.chartNo);
    }
}

// Collected is 5,000 - 500 refunded = 4,500. The other row takes the 1,000 left over, so uninsured
// comes to 2,000 + 1,000 = 3,000 and the grand total to 12,340 + 3,000 = 15,340. The insurer's
// part is 12,340 - 1,500 = 10,840, and the patient's is 1,500 + 3,000 = 4,500, equal to what was
// collected. The visit's own total of 14,000 plays no part for class 1.
TEST_P(ReissueDb, CurrentFormTotalsBalanceTheUninsuredOtherAndCutTheInsuredToTens)
{
    visit({.cls = 1, .tot = 14000, .bu = 1500, .sunaped = 5000, .hanbul = 500});
    head("1234", "20050801", 1, 300);
    subtotal("1234", "20050801", 1, 2, 0, 12045);
    subtotal("1234", "20050801", 1, 52, 0, 2000);
    reissue();
    EXPECT_EQ(1000, sheet.value(29, 5)) << "4,500 paid - (1,500 + 2,000)";
    EXPECT_EQ(3000, sheet.value(33, 5));
    EXPECT_EQ(300, sheet.value(32, 4));
    EXPECT_EQ(12340, sheet.value(33, 4)) << "12,045 + 300 cut to tens";
    EXPECT_EQ(15340, sheet.value(10, 7));
    EXPECT_EQ(1500, sheet.value(34, 4));
    EXPECT_EQ(10840, sheet.value(35, 4));
    EXPECT_EQ(4500, sheet.value(12, 7));
    EXPECT_EQ(4500, sheet.value(15, 7));
    EXPECT_EQ(QString(), sheet.text(14, 7));
}

// For class 0 the patient share is the visit's total of 8,000 and not its share field of 100. The
// balancing row is not held at zero, so a payment below the charges shows as a negative amount.
TEST_P(ReissueDb, GeneralClassCountsTheWholeTotalAndLowPaymentsPushOtherBelowZero)
{
    visit({.cls = 0, .tot = 8000, .bu = 100, .sunaped = 5000});
    subtotal("1234", "20050801", 1, 52, 0, 1000);
    reissue();
    EXPECT_EQ(8000, sheet.value(34, 4));
    EXPECT_EQ(-4000, sheet.value(29, 5)) << "5,000 - (8,000 + 1,000)";
}

// With the bank list in use the passbook sum is taken; otherwise the ledger sum, unless the user
// setting rules the ledger out. A source without an amount gives way to collected minus refunded,
// 5,000 - 500 = 4,500, and not to the other source: the second case ignores the 9,000 in the
// ledger.
TEST_P(ReissueDb, CollectedAmountComesFromItsSourceOrFallsBack)
{
    struct Source {
        const char *name;
        bool bank, notLedger;
        double passbook, ledger;
        double expected;
    };
    const Source sources[] = {
        {"passbook_sum", true, false, 7000, 9000, 7000},
        {"passbook_empty_falls_back", true, false, 0, 9000, 4500},
        {"ledger_sum", false, false, 7000, 9000, 9000},
        {"ledger_empty_falls_back", false, false, 7000, 0, 4500},
        {"visits_own_figure", false, true, 7000, 9000, 4500},
    };
    in.kwaText = u("01. 내과");
    int n = 0;
    for (const Source &s : sources) {
        SCOPED_TRACE(s.name);
        const QByteArray chartNo = "C" + QByteArray::number(++n);
        visit({.chartNo = chartNo.constData(), .cls = 1, .bu = 1000, .sunaped = 5000, .hanbul = 500});
        subtotal(chartNo.constData(), "20050801", 1, 2, 0, 10000);
        // No row is stored for an amount of 0, so the fallback cases meet a missing row and not a
        // stored zero.
        if (s.passbook > 0)
            exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, delete_i, price_s_sunaphan_s)"
                     " VALUES (?, '20050801', 1, 1, 0, ?)",
                     {QString::fromLatin1(chartNo), s.passbook}));
        if (s.ledger > 0)
            exec(Sql("INSERT INTO jangbu (chartno_t, ymd_t, kwa_i, ipwe_i, delete_i, row_i, price_s_hunchal_s)"
                     " VALUES (?, '20050801', 1, 1, 0, ?, ?)",
                     {QString::fromLatin1(chartNo), n, s.ledger}));
        slot.Jin.Bank_List_Use_B = s.bank;
        user.JubSu_NotJangBoo_B = s.notLedger;
        in.chartNo = QString::fromLatin1(chartNo);
        reissue();
        EXPECT_EQ(s.expected, sheet.value(15, 7));
        EXPECT_EQ(s.expected, sheet.value(12, 7));
    }
}

// Visit kind 16 ticks the night box while the period is one day. Once the end date moves to the
// next day both boxes are empty, although the visit is still inside the period.
TEST_P(ReissueDb, NightHolidayTextFollowsTheLatestVisitOnASingleDay)
{
    visit({.cls = 1, .choJeJin = 16});
    subtotal("1234", "20050801", 1, 2, 0, 1000);
    reissue();
    EXPECT_EQ(u("■야간 □공휴일"), sheet.text(6, 7));
    in.toYmd = QStringLiteral("20050802");
    reissue();
    EXPECT_EQ(u("□야간 □공휴일"), sheet.text(6, 7));
}

// These rules need no database, so they run as plain tests. The second argument switches the boxes
// on: kind 3 is a holiday with true and nothing with false. Index 0 shares slot 1, while index 3
// keeps its own number.
TEST(ReissueRules, NightHolidayTextByVisitKind)
{
    for (int kind : {2, 5, 8, 10, 11, 12, 15, 16})
        EXPECT_EQ(u("■야간 □공휴일"), nightHolidayText(kind, true)) << kind;
    for (int kind : {3, 6, 13, 14})
        EXPECT_EQ(u("□야간 ■공휴일"), nightHolidayText(kind, true)) << kind;
    for (int kind : {-1, 0, 1, 4, 7, 9})
        EXPECT_EQ(u("□야간 □공휴일"), nightHolidayText(kind, true)) << kind;
    EXPECT_EQ(u("□야간 □공휴일"), nightHolidayText(3, false));
    EXPECT_EQ(1, receiptSlotOfIndex(0));
    EXPECT_EQ(3, receiptSlotOfIndex(3));
}

// Three visits over a three-day period check the header, the mirrored copy and the visit keys
// together. The returned keys are those of the latest visit, 20050803.
TEST_P(ReissueDb, HeaderClinicCopyCashPartAndVisitKeys)
{
    in.toYmd = QStringLiteral("20050803");
    visit({.kwa = 1, .cls = 1, .sunapedii = 3000, .sunapii = 1000});
    visit({.kwa = 2, .cls = 1, .sunapedii = 2000});
    visit({.ymd = "20050803", .kwa = 1, .cls = 1});
    subtotal("1234", "20050801", 1, 2, 0, 1000);
    subtotal("1234", "20050801", 1, 36, 0, 500);
    subtotal("1234", "20050801", 2, 2, 0, 1000);
    subtotal("1234", "20050803", 1, 2, 0, 1000);
    const ReissuedVisit loaded = reissue();

    EXPECT_EQ(u(" 1234"), sheet.text(6, 2));
    EXPECT_EQ(u("홍길동"), sheet.text(6, 4));
    EXPECT_EQ(u("2005/08/01부터"), sheet.text(6, 5));
    EXPECT_EQ(u("2005/08/03까지"), sheet.text(6, 6));
    EXPECT_EQ(u(" ") + Class_W_Const::Item_Kwa_T(1), sheet.text(8, 2)) << "all departments: the slot's";
    EXPECT_EQ(u("외래"), sheet.text(8, 6));
    EXPECT_EQ(u("20050810-00001"), sheet.text(8, 7));
    EXPECT_EQ(u(" 오름의원"), sheet.text(36, 6));
    EXPECT_EQ(u(" 서울시 중구 1"), sheet.text(37, 4));
    EXPECT_EQ(u(" 박원장 (인)"), sheet.text(38, 4));
    EXPECT_EQ(u(" 2005/08/10"), sheet.text(38, 6));
    EXPECT_EQ(4000, sheet.value(35, 7));
    // The cash figure is written in white, and the same 4,000 comes back in the returned visit.
    EXPECT_EQ(QColor(Qt::white), sheet.cell(35, 7).fore);
    for (int r = 6; r <= 38; ++r)
        for (int c = 2; c <= 7; ++c)
            EXPECT_EQ(sheet.text(r, c), sheet.text(r, c + 7)) << r << "," << c;

    // A key is date^kwa^ipwe and appears once per visit: the first visit has two subtotal rows but
    // only one key.
    EXPECT_EQ(u("20050801^1^1"), work.text(1, 1));
    EXPECT_EQ(u("20050801^2^1"), work.text(2, 1));
    EXPECT_EQ(u("20050803^1^1"), work.text(3, 1));
    EXPECT_EQ(4000, loaded.hyunkum);
    EXPECT_EQ(u("20050803"), loaded.ymd);
    EXPECT_EQ(1, loaded.kwa);
    EXPECT_EQ(1, loaded.ipwe);

    // Narrowing to department 2 leaves one key, and the keys of the earlier call must be gone from
    // the work grid.
    in.kwaText = Class_W_Const::Item_Kwa_T(2);
    reissue();
    EXPECT_EQ(u(" ") + Class_W_Const::Item_Kwa_T(2), sheet.text(8, 2));
    EXPECT_EQ(u("20050801^2^1"), work.text(1, 1));
    EXPECT_EQ(QString(), work.text(2, 1));
    EXPECT_EQ(u("20050810-00002"), sheet.text(8, 7)) << "each re-issue reserves a serial of today";
}

TEST_P(ReissueDb, OneCopyLeavesTheRightHalfAlone)
{
    layOutReceiptForm(sheet, false);
    visit({.cls = 1});
    subtotal("1234", "20050801", 1, 2, 0, 1000);
    reissue(false);
    EXPECT_EQ(1000, sheet.value(10, 4));
    EXPECT_EQ(QString(), sheet.text(6, 9));
}

// The serial is taken even though nothing is found to print, so the number table gains a row while
// the header stays empty.
TEST_P(ReissueDb, NoSubtotalRowReservesTheNumberAndWritesNoHeader)
{
    const ReissuedVisit loaded = reissue();
    EXPECT_EQ(QString(), sheet.text(6, 2));
    EXPECT_EQ(QString(), loaded.chartNo);
    EXPECT_EQ(1, count("SELECT COUNT(*) AS n FROM ys_head"));
}

// Three blanks trim to an empty chart number, and both calls must stop before they touch the form
// or reserve a serial. The 77 in each form shows that nothing was cleared either.
TEST_P(ReissueDb, EmptyChartNumberChangesNothing)
{
    visit({.cls = 1});
    subtotal("1234", "20050801", 1, 2, 0, 1000);
    in.chartNo = QStringLiteral("   ");
    sheet.setText(10, 4, QStringLiteral("77"));
    old.setText(12, 6, QStringLiteral("77"));
    reissue();
    reissueOld();
    EXPECT_EQ(u("77"), sheet.text(10, 4));
    EXPECT_EQ(u("77"), old.text(12, 6));
    EXPECT_EQ(0, count("SELECT COUNT(*) AS n FROM ys_head"));
}

TEST_P(ReissueDb, PreRevisionFormPlacesFeeRowsInBothCopies)
{
    struct OldPlacement {
        int feeRow, cls;
        int row, col;
    };
    // Several fee rows share a cell: 9, 45 and 80 all end in row 16, column 10.
    const OldPlacement cases[] = {
        {2, 1, 12, 6},  {9, 1, 16, 10}, {20, 1, 16, 6}, {23, 1, 17, 6}, {36, 1, 13, 6}, {39, 1, 14, 6},
        {41, 1, 15, 6}, {42, 1, 14, 10}, {45, 7, 16, 10}, {54, 1, 13, 10}, {64, 1, 12, 10}, {77, 1, 15, 10},
        {80, 1, 16, 10},
    };
    int n = 0;
    for (const OldPlacement &c : cases) {
        SCOPED_TRACE(c.feeRow);
        const QByteArray chartNo = "O" + QByteArray::number(++n);
        visit({.chartNo = chartNo.constData(), .cls = c.cls, .sunaped = 700});
        subtotal(chartNo.constData(), "20050801", 1, c.feeRow, 0, 700);
        in.chartNo = QString::fromLatin1(chartNo);
        // The class filter has to match the class of the visit just stored, or its fee row would
        // be left out.
        in.classIndex = c.cls;
        layOutPreRevisionForm(old);
        reissueOld();
        EXPECT_EQ(700, old.value(c.row, c.col));
        EXPECT_EQ(700, old.value(c.row, c.col + 11));
    }
}

// The insurer's share is insured minus patient share, and the limit itself does not count as
// above: 5,000 - 2,000 = 3,000 leaves the cell blank and puts 0 in the bottom line, while 5,010 -
// 2,000 = 3,010 appears in both.
TEST_P(ReissueDb, PreRevisionInsurerShareShownOnlyAbove3000)
{
    for (double insured : {5000.0, 5010.0}) {
        SCOPED_TRACE(insured);
        const QByteArray chartNo = insured == 5000 ? "T1" : "T2";
        visit({.chartNo = chartNo.constData(), .cls = 1, .bu = 2000, .sunaped = 2000});
        subtotal(chartNo.constData(), "20050801", 1, 2, 0, insured);
        in.chartNo = QString::fromLatin1(chartNo);
        in.classIndex = 1;
        reissueOld();
        EXPECT_EQ(insured, old.value(24, 6));
        EXPECT_EQ(2000, old.value(25, 6));
        if (insured == 5000) {
            EXPECT_EQ(QString(), old.text(26, 6));
            EXPECT_EQ(u("0"), old.text(28, 7));
        } else {
            EXPECT_EQ(3010, old.value(26, 6));
            EXPECT_EQ(3010, old.value(28, 7 + 11));
        }
        EXPECT_EQ(2000, old.value(28, 4));
        EXPECT_EQ(2000, old.value(28, 9));
        EXPECT_EQ(0, old.value(16, 10)) << "2,000 paid - (2,000 + 0)";
    }
}

// The receipt number is the visit date with the visit's order number, 20050801-7. When the visit
// has order number 0, the date part is today's instead.
TEST_P(ReissueDb, PreRevisionNumberDateAndHeader)
{
    in.classIndex = 1;
    in.kwaText = Class_W_Const::Item_Kwa_T(1);
    reissueOld();
    EXPECT_EQ(QString(), old.text(6, 4)) << "no subtotal row: no header";
    visit({.cls = 1, .orderNo = 7});
    subtotal("1234", "20050801", 1, 2, 0, 1000);
    reissueOld();
    EXPECT_EQ(u("20050801-7"), old.text(6, 4));
    EXPECT_EQ(u("20050801-7"), old.text(6, 15));
    EXPECT_EQ(u("20050801~20050801"), old.text(6, 9));
    EXPECT_EQ(u("1234"), old.text(10, 3));
    EXPECT_EQ(u("홍길동"), old.text(10, 18));
    EXPECT_EQ(u("이의사(인)"), old.text(28, 10));
    EXPECT_EQ(u("2005년 08월 10일"), old.text(31, 3));
    EXPECT_EQ(u("박원장"), old.text(31, 20));

    // A new chart number keeps the visit numbered 7 out of the second half of the test.
    in.chartNo = QStringLiteral("9999");
    visit({.chartNo = "9999", .cls = 1, .orderNo = 0});
    subtotal("9999", "20050801", 1, 2, 0, 1000);
    reissueOld();
    EXPECT_EQ(u("20050810-1"), old.text(6, 4)) << "no numbered visit";
}

// The four amounts are 100, 200, 400 and 800, so each sum tells which visits were counted. Index 1
// gives 100 + 800 = 900, both class 1 visits. Index 30 gives 700, leaving out the Chart_TotLab
// visit, and 31 gives that visit alone. Index 32 gives 1,100, leaving out the visit with ipwe 2,
// and 33 gives only that one.
TEST_P(ReissueDb, PreRevisionClassFilterByIndex)
{
    in.toYmd = QStringLiteral("20050805");
    visit({.cls = 1});
    visit({.ymd = "20050802", .cls = 2});
    visit({.ymd = "20050803", .cls = 7, .ipwe = 2});
    visit({.ymd = "20050804", .cls = 1, .ipwe = Class_W_Const::Chart_TotLab});
    subtotal("1234", "20050801", 1, 2, 0, 100);
    subtotal("1234", "20050802", 1, 2, 0, 200);
    subtotal("1234", "20050803", 1, 2, 0, 400, 2);
    subtotal("1234", "20050804", 1, 2, 0, 800, Class_W_Const::Chart_TotLab);
    const struct {
        int index;
        double consultation;
    } cases[] = {{1, 900}, {2, 200}, {30, 700}, {31, 800}, {32, 1100}, {33, 400}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        in.classIndex = c.index;
        reissueOld();
        EXPECT_EQ(c.consultation, old.value(12, 6));
    }
}

ORV_DB_TEST_SUITE(ReissueDb);
