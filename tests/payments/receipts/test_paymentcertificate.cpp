/*
 * Checks two documents made from visit lists. VisitPaymentBreakdown writes a statement on the
 * simple receipt from the totals in row 3 of a list and the dates below it. PaymentCertificate
 * reads paid visits from the database into a grid of ticked rows and builds a form and a text from
 * the ticked ones; a second run can rebuild both from the grid alone. The statement tests need no
 * database, while the certificate tests share one fixture whose grids live through several runs.
 */
#include "payments/support/paymentsdb.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "payments/receipts/paymentcertificate.h"
#include "payments/receipts/receiptform.h"

#include <QColor>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

Class_W_Setup_Public_Hos clinic()
{
    Class_W_Setup_Public_Hos hos;
    hos.NumberOffice_T = QStringLiteral("123-45-67890");
    hos.NameHospital_T = u("오름의원");
    hos.Addr1_T = u("서울시");
    // The leading blank matters: the two address parts are joined with nothing between them,
    // giving "서울시 중구 1".
    hos.Addr2_T = u(" 중구 1");
    hos.NameCEO_T = u("박원장");
    return hos;
}

// A visit list with rows 4 on dated `dates` and totals A, B, M, R cash, R card, F, K.
struct StatementCase {
    const char *name;
    QList<const char *> dates;
    qint64 a, b, m, rCash, rCard, f, k;
    const char *period;
    QList<QPair<const char *, qint64>> lines; // rows 15 on
};
// In the first case 500 + 500 gives the 1000 added and 300 + 200 the 500 taken off, so the last
// line is 12000 + 1000 - 2000 - 500 = 10500. The 9000 goes to the amount cells instead and differs
// on purpose. Lines with a zero amount are left out. The dates stand in reverse there, yet the
// period runs from the earliest to the latest.
const StatementCase kStatements[] = {
    {"every_optional_line", {"20050803", "20050801"}, 9000, 12000, 2000, 500, 500, 300, 200, "20050801~20050803",
     {{"총본인부담금", 12000}, {"+미수입금", 1000}, {"-미수금", 2000}, {"-환불및보정금", 500},
      {"=진료비 납부금액", 10500}}},
    {"no_optional_line", {"20050801"}, 5000, 5000, 0, 0, 0, 0, 0, "20050801~20050801",
     {{"총본인부담금", 5000}, {"=진료비 납부금액", 5000}}},
    {"several_visits_in_order", {"20050801", "20050802", "20050805"}, 7000, 7000, 0, 0, 0, 0, 0,
     "20050801~20050805", {{"총본인부담금", 7000}, {"=진료비 납부금액", 7000}}},
};

class Statements : public ::testing::TestWithParam<StatementCase>
{
};

// Fills only the cells the statement needs: the totals in row 3 and one date per visit in column 1
// from row 4 on.
void fillVisitList(SpreadModel &g, const StatementCase &c)
{
    g.setMaxRows(3 + int(c.dates.size()));
    g.setMaxCols(24);
    g.setText(3, 2, QString::number(c.a));
    g.setText(3, 7, QString::number(c.b));
    g.setText(3, 12, QString::number(c.m));
    g.setText(3, 13, QString::number(c.rCash));
    g.setText(3, 14, QString::number(c.rCard));
    g.setText(3, 15, QString::number(c.f));
    g.setText(3, 16, QString::number(c.k));
    for (int i = 0; i < c.dates.size(); ++i)
        g.setText(4 + i, 1, QString::fromLatin1(c.dates[i]));
}

} // namespace

TEST_P(Statements, WritesTheLinesAndTheClosingLineInTheNextFreeRow)
{
    const StatementCase &c = GetParam();
    SpreadModel receipt;
    layOutSimpleReceipt(receipt);
    // An old text in the item area must be cleared; the loop at the end finds it if a shorter
    // statement leaves it standing.
    receipt.setText(20, 2, QStringLiteral("stale"));
    SpreadModel listed;
    fillVisitList(listed, c);
    VisitPaymentBreakdown(receipt, listed, QStringLiteral("1234"), u("홍길동"), clinic(),
                          QStringLiteral("20050810"));
    EXPECT_EQ(u("홍길동"), receipt.text(3, 6));
    EXPECT_EQ(u("서울시 중구 1"), receipt.text(6, 4));
    EXPECT_EQ(u("   2005-08-10"), receipt.text(9, 2));
    EXPECT_EQ(QString::number(c.a), receipt.text(9, 5));
    EXPECT_EQ(u("진료비 납부금액"), receipt.text(12, 2));
    EXPECT_EQ(QString::number(c.a), receipt.text(12, 7));
    EXPECT_EQ(QString::number(c.a), receipt.text(25, 7));
    EXPECT_EQ(QString::fromLatin1(c.period), receipt.text(13, 2));
    EXPECT_EQ(u("----- 내  용 -----"), receipt.text(14, 2));
    int row = 15;
    for (const auto &[text, amount] : c.lines) {
        EXPECT_EQ(u(text), receipt.text(row, 2)) << row;
        EXPECT_EQ(QString::number(amount), receipt.text(row, 7)) << row;
        ++row;
    }
    // Rows up to 24 have to be empty after the last line. Row 25 is excluded because it holds the
    // total.
    for (; row <= 24; ++row)
        EXPECT_EQ(QString(), receipt.text(row, 2)) << row;
}

INSTANTIATE_TEST_SUITE_P(Receipts, Statements, ::testing::ValuesIn(kStatements), orvtest::caseName);

TEST(StatementRules, NothingWithoutChartNumberNameOrVisits)
{
    SpreadModel receipt;
    layOutSimpleReceipt(receipt);
    SpreadModel listed;
    fillVisitList(listed, kStatements[1]);
    // The three calls share one receipt and lack the chart number, the name and the visits in
    // turn, so a single check at the end shows that none of them wrote to it.
    VisitPaymentBreakdown(receipt, listed, QStringLiteral(" "), u("홍길동"), clinic(), QStringLiteral("20050810"));
    VisitPaymentBreakdown(receipt, listed, QStringLiteral("1234"), QStringLiteral(" "), clinic(),
                          QStringLiteral("20050810"));
    VisitPaymentBreakdown(receipt, SpreadModel(3, 24), QStringLiteral("1234"), u("홍길동"), clinic(),
                          QStringLiteral("20050810"));
    EXPECT_EQ(QString(), receipt.text(12, 2));
    EXPECT_EQ(QString(), receipt.text(3, 6));
}

TEST(StatementRules, AmountLineIsFortyCharacters)
{
    EXPECT_EQ(u("     17000     12000      5000      5000"), certificateAmountLine(17000, 12000, 5000, 5000));
    // Each of the four amounts takes 10 places, so a ten-digit number still fits but touches the
    // column before it.
    EXPECT_EQ(40, certificateAmountLine(1234567890, 123456789, 0, 0).size());
}

namespace {

class CertificateDb : public orvtest::PaymentsDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::PaymentsDb<DbTest>::SetUp();
        // A skip in the base SetUp only returns from that function, so the rest of this one has to
        // stop by itself.
        if (IsSkipped())
            return;
        layOutCertificateForm(form);
        layOutCertificateText(text);
        layOutCertificateVisitList(visits);
        in.chartNo = QStringLiteral("1234");
        in.name = u("홍길동");
        in.juMin = QStringLiteral("700101-1******");
        in.kwaText = u("00. 모든과");
        in.fromYmd = QStringLiteral("20050101");
        in.toYmd = QStringLiteral("20051231");
        in.today = QStringLiteral("20060110");
    }
    // The insert puts insurer before paid, the reverse of the parameters. Without further
    // arguments the row is an outpatient visit in department 1 for chart number 1234.
    void visit(const QString &ymd, int cls, double paid, double insurer, int ipwe = 1, int kwa = 1,
               const char *chartNo = "1234")
    {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, price_b_cho_s, price_s_sunaped_s,"
                 " price_s_sunapedii_s) VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                 {QString::fromLatin1(chartNo), ymd, kwa, ipwe, cls, insurer, paid}));
    }
    // The grids and the loading flag outlive the call, so a test can change ticks between two
    // runs. With true the visits are taken from the grid as it stands.
    void run(bool requery) { PaymentCertificate({form, text, visits}, requery, in, clinic(), loading); }

    SpreadModel form, text, visits;
    CertificateInputs in;
    bool loading = false;
};

} // namespace

TEST_P(CertificateDb, ListsPaidVisitsByClassAndKind)
{
    visit(QStringLiteral("20050301"), 0, 30000, 0);
    visit(QStringLiteral("20050302"), 1, 5000, 12000);
    visit(QStringLiteral("20050303"), 1, 0, 12000);     // nothing collected
    // A visit with nothing collected is left out, even though the insurer part is 12000.
    visit(QStringLiteral("20050304"), 7, 90000, 40000, 2); // inpatient visit row
    // The stay has a visit row and a receipt row, and only the receipt row is listed, so its
    // payment enters the sums once.
    visit(QStringLiteral("20050305"), 7, 80000, 30000, 3); // its receipt row
    visit(QStringLiteral("20050306"), 1, 1000, 0, 1, 2, "12345"); // another patient
    // The chart number typed with blanks must be trimmed and then match whole: 1234 may not pick
    // up the visits of 12345.
    in.chartNo = QStringLiteral(" 1234 ");
    run(false);
    ASSERT_EQ(3, visits.MaxRows());
    const QStringList expected[] = {
        {u("2005/03/01"), u("외래"), u("30000"), u("0"), u("30000"), u("30000")},
        {u("2005/03/02"), u("외래"), u("17000"), u("12000"), u("5000"), u("5000")},
        {u("2005/03/05"), u("입원"), u("110000"), u("30000"), u("80000"), u("80000")},
    };
    for (int r = 1; r <= 3; ++r) {
        EXPECT_TRUE(visits.checked(r, 1)) << r;
        for (int c = 2; c <= 7; ++c)
            EXPECT_EQ(expected[r - 1][c - 2], visits.text(r, c)) << r << "," << c;
    }
    EXPECT_EQ(QColor(Qt::red), visits.cell(1, 4).fore);
    EXPECT_NE(QColor(Qt::red), visits.cell(2, 4).fore);
    EXPECT_FALSE(loading);
    EXPECT_EQ(u("30000"), form.text(8, 4));
    // Row 48 adds the ticked visits: 30000 + 17000 + 110000 = 157000.
    EXPECT_EQ(u("157000"), form.text(48, 4));
    EXPECT_EQ(u("42000"), form.text(48, 5));
    EXPECT_EQ(u("115000"), form.text(48, 7));
    EXPECT_EQ(u(" 홍길동"), form.text(5, 3));
    EXPECT_EQ(u(" 2006/01/10"), form.text(51, 6));
    EXPECT_EQ(u("[성명:홍길동][주민번호:700101-1******]"), text.text(4, 1));

    in.kwaIndex = 2;
    in.kwaText = u("02. 소아과");
    in.chartNo = QStringLiteral("12345");
    run(false);
    EXPECT_EQ(1, visits.MaxRows());
}

TEST_P(CertificateDb, FortyOnTheFormAllInTheTextAndTheSumsOfAll)
{
    // The first 28 visits fall in February and the other 17 in March, which gives 45 different
    // valid dates.
    for (int d = 1; d <= 45; ++d)
        visit(QStringLiteral("2005%1%2").arg(d <= 28 ? 2 : 3, 2, 10, QLatin1Char('0')).arg((d - 1) % 28 + 1, 2, 10, QLatin1Char('0')),
              1, 1000, 2000);
    run(false);
    ASSERT_EQ(45, visits.MaxRows());
    // Row 47 holds the fortieth visit, the last that fits on the form. The sums below still cover
    // 45 visits: 45 x 3000 = 135000.
    EXPECT_EQ(u("3000"), form.text(47, 4));
    EXPECT_EQ(u("135000"), form.text(48, 4));
    EXPECT_EQ(u("90000"), form.text(48, 5));
    EXPECT_EQ(u("45000"), form.text(48, 6));
    // The text has 8 head rows, two rows for each ticked visit and 20 closing rows, here 118. A
    // visit's first row is odd and holds date and kind, the even one after it the amounts, hence
    // the step of 2 below.
    ASSERT_EQ(8 + 2 * 45 + 20, text.MaxRows());
    EXPECT_EQ(u("[2005/02/01]            [외래]"), text.text(9, 1));
    for (int r = 10; r <= 8 + 2 * 45; r += 2)
        EXPECT_EQ(40, text.text(r, 1).size()) << r;
    EXPECT_EQ(certificateAmountLine(135000, 90000, 45000, 45000), text.text(8 + 90 + 4, 1));
    EXPECT_EQ(u("[사 업 자 상 호 : 오름의원]"), text.text(8 + 90 + 7, 1));
    EXPECT_EQ(u("[발행일자 : 2006/01/10]"), text.text(8 + 90 + 11, 1));
    EXPECT_EQ(QString(40, u'='), text.text(8 + 90 + 20, 1));
}

TEST_P(CertificateDb, TickChangesRebuildTheFormAndText)
{
    visit(QStringLiteral("20050301"), 1, 1000, 2000);
    visit(QStringLiteral("20050302"), 1, 4000, 0);
    run(false);
    visits.setChecked(1, 1, false);
    run(true);
    EXPECT_EQ(2, visits.MaxRows()) << "a tick change reads nothing again";
    // The remaining visit moves up to the first form row, so the form has no gaps for unticked
    // visits, and the row it would have left is empty.
    EXPECT_EQ(u("2005/03/02"), form.text(8, 2));
    EXPECT_EQ(QString(), form.text(9, 2));
    EXPECT_EQ(u("4000"), form.text(48, 4));
    EXPECT_EQ(8 + 2 + 20, text.MaxRows());

    visits.setChecked(2, 1, false);
    run(true);
    EXPECT_EQ(QString(), form.text(8, 2));
    EXPECT_EQ(u("0"), form.text(48, 4));
    // With visits listed but none ticked, the closing rows are still written and show zero
    // amounts. This differs from an empty list, which leaves the 8 head rows only.
    EXPECT_EQ(8 + 20, text.MaxRows());
    EXPECT_EQ(certificateAmountLine(0, 0, 0, 0), text.text(12, 1));
}

TEST_P(CertificateDb, NoVisitsOrNoPatientLeaveTheHeadOnly)
{
    run(false);
    EXPECT_EQ(0, visits.MaxRows());
    EXPECT_TRUE(loading);
    EXPECT_EQ(8, text.MaxRows());
    EXPECT_EQ(QString(), form.text(48, 4));

    SpreadModel before;
    layOutCertificateText(before);
    // The first run has already written to the text, so it is laid out again; otherwise the
    // comparison could not show that a blank name leaves the patient line alone.
    layOutCertificateText(text);
    in.name = QStringLiteral(" ");
    run(false);
    EXPECT_EQ(before.MaxRows(), text.MaxRows());
    EXPECT_EQ(before.text(4, 1), text.text(4, 1));
}

ORV_DB_TEST_SUITE(CertificateDb);
