#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "billing/rules/class_w_zxconst.h"
#include "claims/statement/claimstatement.h"
#include "claims/targets/claimtarget.h"
#include "masterdata/masterdataschema.h"

#include <algorithm>

using namespace orv::claims;
using namespace orv::claims::statement;
using orv::app::Sql;
using claimstest::u;

// Named: the tests of this folder are compiled together.
namespace claimstatement {

// A visit row of the fixture (`list`, and `chart_head` unless `head` is
// false): chart 100, card J1/C1, claim group 1, an insured outpatient.
struct Visit {
    QString ymd;
    short kwa = 1;
    short ipwe = 1;
    short bunBoHum = 1;
    short choJeJin = 0;
    short numberPs = 0;
    short countPs = 0;
    short careDays = 0;
    short medDays = 0;
    QString johapNo = QStringLiteral("J1");
    QString jungNo = QStringLiteral("C1");
    bool head = true;
    QString defDay = QStringLiteral(" ");
    QString xray[4] = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
};

// An order line: by default a fee item of 1,000 won, class II, sub-group 01/01.
struct Order {
    QString ymd;
    QString codeY = QStringLiteral("AA100");
    float dosAsk = 1;
    float day = 1;
    float danGa = 1000;
    QString hang = QStringLiteral("09");
    QString mok = QStringLiteral("01");
    short i_ii = 2;
    short bunChongGu = 1;
    short wonNeSaYou = 0;
    QString lab = QStringLiteral(" ");
    short ps = 0;
    short sw = 3;
    QString code = QStringLiteral("AA100");
    QString nm = QStringLiteral("item");
    float tuYak = 0;
    float heSu = 0;
    short kwa = 1;
    short ipwe = 1;
};

class StatementBuild : public ClaimsDbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> moreTables() const override { return {orv::masterdata::tables()}; }

    void visit(const Visit &v)
    {
        exec(Sql::insert(QStringLiteral("list"),
                         {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "bunjinrou_i", "bunchojejin_i",
                          "johapno_t", "jungno_t", "sw_etc4_i", "number_ps_i", "count_ps_i", "youyangilsu_i",
                          "tooyakilsu_i"},
                         {QStringLiteral("100"), v.ymd, v.kwa, v.ipwe, v.bunBoHum, 0, v.choJeJin, v.johapNo, v.jungNo, 1,
                          v.numberPs, v.countPs, v.careDays, v.medDays}));
        if (v.head)
            exec(Sql::insert(QStringLiteral("chart_head"),
                             {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "defday_t", "xraydrname_t", "xraydrmunher_t",
                              "xraydrjunmoonye_t", "xraydrjuminno_t"},
                             {QStringLiteral("100"), v.ymd, v.kwa, v.ipwe, v.defDay, v.xray[0], v.xray[1], v.xray[2],
                              v.xray[3]}));
    }
    void order(const Order &o)
    {
        exec(Sql::insert(QStringLiteral("chart_slip"),
                         {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "nm_t", "day_s", "ps_i",
                          "dosask_s", "hang_t", "mok_t", "bunchonggu_i", "i_ii_i", "codey_t", "danga_s",
                          "wonnesayou_i", "sutakhosno_t", "ps_tuyak_s", "ps_hesu_s"},
                         {QStringLiteral("100"), o.ymd, o.kwa, o.ipwe, ++m_row, o.sw, o.code, o.nm, o.day, o.ps,
                          o.dosAsk, o.hang, o.mok, o.bunChongGu, o.i_ii, o.codeY, o.danGa, o.wonNeSaYou, o.lab,
                          o.tuYak, o.heSu}));
    }
    void diagnosis(const QString &code, const QString &nmk, short kwa = 1, short disKwa = 0,
                   const QString &disYmd = QString(), short kulGa = 0, short ipwe = 1, short susul = 0)
    {
        QStringList cols{"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "code_t", "nmk_t", "diskwa_i", "kulga_i",
                         "susul_i"};
        QVariantList vals{QStringLiteral("100"), QStringLiteral("202601"), kwa, ipwe, ++m_disRow, code, nmk, disKwa,
                          kulGa, susul};
        if (!disYmd.isNull()) {
            cols << QStringLiteral("disymd_t");
            vals << disYmd;
        }
        exec(Sql::insert(QStringLiteral("chart_dis"), cols, vals));
    }

    // A claim-list row of January 2026, type 23, card J1/C1, group 1.
    static StatementRow row(const QString &type = QStringLiteral("23"), const QString &days = QStringLiteral("3,10"))
    {
        StatementRow r;
        r.chartNo = QStringLiteral("100");
        r.typeText = type;
        r.johapNo = QStringLiteral("J1");
        r.jungNo = QStringLiteral("C1");
        r.days = days;
        r.claimStart = QStringLiteral("20260101");
        r.claimEnd = QStringLiteral("20260131");
        return r;
    }
    ClaimStatement build(const StatementRow &r, const StatementSettings &s = {})
    {
        return buildClaimStatement(r, QStringLiteral("202601"), s, zx);
    }

    // The lines as "code dose×days price first-last".
    static QStringList lines(const ClaimStatement &s)
    {
        QStringList out;
        for (const Class_W_Rec_Ask_Myu &m : s.lines)
            out << QStringLiteral("%1 %2x%3 %4 %5-%6")
                       .arg(m.CodeY_T, plainNumber(m.DosAsk_S), plainNumber(m.Day_S), plainNumber(m.Price_S),
                            m.Ymd_St_T.right(2), m.Ymd_Ed_T.right(2));
        return out;
    }

    orv::app::ZxTable zx{};
    short m_row = 0;
    short m_disRow = 0;
};

// Order lines fold into one statement line per item, unit price, dose,
// laboratory and reason: doses add within a date when the days agree, days
// add within a date when the doses agree, and across dates at equal dose.
TEST_P(StatementBuild, FoldsOrderLines)
{
    struct Case {
        const char *name;
        QList<Order> orders;
        QStringList expected;
    };
    const QString d3 = QStringLiteral("20260103"), d10 = QStringLiteral("20260110");
    Order a{d3};
    Order b{d10};
    Order priced = a;
    priced.danGa = 1200;
    Order reason = b;
    reason.wonNeSaYou = 2;
    Order lab = b;
    lab.lab = QStringLiteral("L1 ");
    Order half = a;
    half.dosAsk = 0.5f;
    half.day = 2;
    Order threeDays = a;
    threeDays.day = 3;
    Order doubleDose = b;
    doubleDose.dosAsk = 2;
    Order cheap = a;
    cheap.codeY = QStringLiteral("AB200");
    cheap.danGa = 1235;
    cheap.dosAsk = 0.7f;
    cheap.day = 5;
    const Case cases[] = {
        {"same day, same days: doses add", {a, a}, {"AA100 2x1 2000 03-03"}},
        {"same dose on two dates: days add", {a, b}, {"AA100 1x2 2000 03-10"}},
        {"same day, same dose: days add", {a, threeDays}, {"AA100 1x4 4000 03-03"}},
        {"same day, neither: two lines", {threeDays, half}, {"AA100 0.5x2 1000 03-03", "AA100 1x3 3000 03-03"}},
        {"two unit prices", {a, priced}, {"AA100 1x1 1000 03-03", "AA100 1x1 1200 03-03"}},
        {"two reasons", {a, reason}, {"AA100 1x1 1000 03-03", "AA100 1x1 1000 10-10"}},
        {"two laboratories", {a, lab}, {"AA100 1x1 1000 03-03", "AA100 1x1 1000 10-10"}},
        {"another dose on a later date", {a, doubleDose}, {"AA100 1x1 1000 03-03", "AA100 2x1 2000 10-10"}},
        {"float product half up", {cheap}, {"AB200 0.7x5 4323 03-03"}},
    };
    for (const Case &c : cases) {
        exec("DELETE FROM chart_slip");
        exec("DELETE FROM list");
        exec("DELETE FROM chart_head");
        visit({d3});
        visit({d10});
        for (const Order &o : c.orders)
            order(o);
        const ClaimStatement s = build(row());
        EXPECT_EQ(s.outcome, ClaimStatement::Outcome::Built) << c.name;
        EXPECT_EQ(lines(s), c.expected) << c.name;
    }
}

// A run holds 200 lines and the statement 400: the lines beyond are dropped
// and the rest is built.
TEST_P(StatementBuild, RunAndStatementCapacities)
{
    const QString d3 = QStringLiteral("20260103");
    visit({d3});
    for (int i = 0; i < 201; ++i) {
        Order o{d3};
        o.danGa = float(1000 + i);
        order(o);
    }
    ClaimStatement s = build(row());
    ASSERT_EQ(s.lines.size(), 200);
    EXPECT_EQ(s.lines.last().DanGa_S, 1199.0f);

    exec("DELETE FROM chart_slip");
    for (int i = 0; i < 401; ++i) {
        Order o{d3};
        o.codeY = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
        order(o);
    }
    s = build(row());
    ASSERT_EQ(s.lines.size(), 400);
    EXPECT_EQ(s.lines.last().CodeY_T, QStringLiteral("C399"));
    EXPECT_EQ(s.head.Price_So_2_S, 400000) << "the lines kept are totalled";
}

// The visit pass: a date counts once however many departments were seen;
// consultations, prescriptions and treatment-date memos count every visit
// row; a visit without a chart head (sorted first) marks no day and counts
// no visit date but its consultation; the radiology specialist closes the
// memo lines.
TEST_P(StatementBuild, VisitPass)
{
    const QString d3 = QStringLiteral("20260103"), d10 = QStringLiteral("20260110");
    Visit first{d3};
    first.choJeJin = 1;
    first.numberPs = 1;
    first.countPs = 1;
    first.defDay = QStringLiteral("2026-01-03 09:00");
    Visit second{d3};
    second.kwa = 2;
    second.choJeJin = 4;
    second.defDay = QStringLiteral(" 2026-01-03 11:00 ");
    Visit headless{d10};
    headless.head = false;
    headless.choJeJin = 19;
    headless.numberPs = 2;
    headless.countPs = 1;
    Visit later{QStringLiteral("20260117")};
    later.choJeJin = 5;
    later.defDay = QStringLiteral("short");
    later.xray[0] = u("김영상");
    later.xray[1] = QStringLiteral("1234");
    later.xray[2] = QStringLiteral(" 77 ");
    later.xray[3] = QStringLiteral("8001011234567");
    for (const Visit &v : {first, second, headless, later})
        visit(v);
    order(Order{d3});
    const ClaimStatement s = build(row(QStringLiteral("23"), QStringLiteral("3, 10,17")));
    const Class_W_Rec_Ask_Head &h = s.head;
    EXPECT_EQ(h.TotNeWon_I, 2);
    EXPECT_EQ(h.YouYang_I, 2);
    EXPECT_EQ(s.firstVisitDay, QStringLiteral("03"));
    EXPECT_EQ(h.NeWon_I(3), 9);
    EXPECT_EQ(h.NeWon_I(10), 0);
    EXPECT_EQ(h.NeWon_I(17), 9);
    EXPECT_EQ(h.ChoJin_I, 1);
    EXPECT_EQ(h.JeJin_I, 3);
    EXPECT_EQ(h.ChoJin_SimKong_I, 1);
    EXPECT_EQ(h.JeJin_SimKong_I, 1);
    EXPECT_EQ(h.Ps_Count_I, 2);
    EXPECT_EQ(s.memo, (QStringList{QStringLiteral("2026-01-03 09:00"), QStringLiteral("2026-01-03 11:00"),
                                   u("방사선전문의(77-김영상-8001011234567)")}));
    EXPECT_EQ(h.XRayDrJunMoonYe_T, QStringLiteral(" 77 "));

    // Only the visit without a chart head on the listed day: no date.
    const ClaimStatement alone = build(row(QStringLiteral("23"), QStringLiteral("10")));
    EXPECT_EQ(alone.outcome, ClaimStatement::Outcome::NoLines);
    EXPECT_EQ(alone.head.TotNeWon_I, 0);
    EXPECT_EQ(alone.head.JeJin_I, 1);
    EXPECT_EQ(alone.firstVisitDay, QString());
}

// Insurer and card numbers compare without their blanks on either side: a
// visit without a card keeps the columns' blank, a card may be stored with
// blanks around it, and the claim-list cells are read trimmed.
TEST_P(StatementBuild, CardNumbersCompareWithoutTheirBlanks)
{
    struct CardCase {
        const char *name;
        const char *storedJohapNo;
        const char *storedJungNo;
        const char *johapNo; // the row's cells
        const char *jungNo;
    };
    const CardCase cases[] = {
        {"no_card", " ", " ", "", ""},
        {"card_with_blanks", "J1  ", " C1 ", "J1", "C1"},
    };
    for (const CardCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"list", "chart_head", "chart_slip"})
            exec(Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        for (const char *ymd : {"20260103", "20260110"}) {
            Visit v{QString::fromLatin1(ymd)};
            v.johapNo = QString::fromLatin1(c.storedJohapNo);
            v.jungNo = QString::fromLatin1(c.storedJungNo);
            visit(v);
            order(Order{v.ymd});
        }
        StatementRow r = row();
        r.johapNo = QString::fromLatin1(c.johapNo);
        r.jungNo = QString::fromLatin1(c.jungNo);
        const ClaimStatement s = build(r);
        EXPECT_EQ(s.outcome, ClaimStatement::Outcome::Built);
        EXPECT_EQ(s.head.TotNeWon_I, 2);
        EXPECT_EQ(lines(s), QStringList{"AA100 1x2 2000 03-10"});
        EXPECT_EQ(s.head.Price_Tot_S, 2000);
    }
}

// Inpatient rows add their care days; the statement takes the claim
// period, not the listed days.
TEST_P(StatementBuild, InpatientCareDays)
{
    for (const char *ymd : {"20260105", "20260120"}) {
        Visit v{QString::fromLatin1(ymd)};
        v.ipwe = 2;
        v.bunBoHum = 7;
        v.careDays = 15;
        visit(v);
        Order o{v.ymd};
        o.ipwe = 2;
        order(o);
    }
    const ClaimStatement s = build(row(QStringLiteral("12"), QString()));
    EXPECT_EQ(s.outcome, ClaimStatement::Outcome::Built);
    EXPECT_EQ(s.head.IpWe_I, 2);
    EXPECT_EQ(s.head.TotNeWon_I, 2);
    EXPECT_EQ(s.head.YouYang_I, 30);
}

// The card in force on the claim end date names the insured; without a
// card the resident number comes from the patient.
TEST_P(StatementBuild, InsurerOnTheClaimEndDate)
{
    exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t", "jumin_t"},
                     {QStringLiteral("100"), u("환자"), QStringLiteral("9001011234567")}));
    visit({QStringLiteral("20260103")});
    order(Order{QStringLiteral("20260103")});
    ClaimStatement s = build(row());
    EXPECT_EQ(s.head.PiName_T, QString());
    EXPECT_EQ(s.head.JuMin_T, QStringLiteral("9001011234567"));
    for (const char *from : {"20250101", "20260115", "20260201"})
        exec(Sql::insert(QStringLiteral("personjohap"), {"chartno_t", "ymdjohap_t", "piname_t"},
                         {QStringLiteral("100"), QString::fromLatin1(from), QStringLiteral("P") + from}));
    s = build(row());
    EXPECT_EQ(s.head.PiName_T, QStringLiteral("P20260115"));
    EXPECT_EQ(s.head.JuMin_T, QStringLiteral("9001011234567"));
}

// The row as read: cells trimmed, group 0 taken as 1, a blank claim end
// the month's 31st.
TEST_P(StatementBuild, RowFromTheClaimList)
{
    orv::app::SpreadModel list(1, 30);
    list.setText(1, TargetCol::ChartNo, QStringLiteral(" 100 "));
    list.setText(1, TargetCol::Group, QStringLiteral("0"));
    list.setText(1, TargetCol::Category, u("21공상외래"));
    list.setText(1, TargetCol::JohapNo, QStringLiteral("J1"));
    list.setText(1, TargetCol::JungNo, QStringLiteral("C1"));
    list.setText(1, TargetCol::ClaimStart, QStringLiteral("20260101"));
    list.setText(1, 17, QStringLiteral(" 3 "));
    list.setText(1, TargetCol::CareKind, QStringLiteral("9"));
    const StatementRow r = StatementRow::fromList(list, 1, QStringLiteral("202601"));
    EXPECT_EQ(r.chartNo, QStringLiteral("100"));
    EXPECT_EQ(r.group, 1);
    EXPECT_EQ(r.type(), 21);
    EXPECT_EQ(r.firstDigit(), 2);
    EXPECT_EQ(r.claimEnd, QStringLiteral("20260131"));
    EXPECT_EQ(r.course, QStringLiteral("3"));
    EXPECT_EQ(r.careKind, 9);

    Visit v{QStringLiteral("20260131")};
    v.bunBoHum = 16;
    visit(v);
    order(Order{v.ymd});
    const ClaimStatement s = build(r);
    EXPECT_EQ(s.outcome, ClaimStatement::Outcome::Built) << "the 31st is in the period, group 1 is read";
    EXPECT_EQ(s.head.KongSang_I, 1);
    EXPECT_EQ(s.head.Price_BuDam_S, 0);
}

// An outpatient row without usable visit days ends as "no visit" without
// reading: with `list` gone a sent query would fail.
TEST_P(StatementBuild, NoVisitDaysSendNoQuery)
{
    exec("DROP TABLE list");
    for (const char *days : {"", " ", "3,x"}) {
        const ClaimStatement s = build(row(QStringLiteral("23"), QString::fromLatin1(days)));
        EXPECT_EQ(s.outcome, ClaimStatement::Outcome::NoVisit) << days;
        EXPECT_TRUE(s.failures.isEmpty()) << days;
    }
    const ClaimStatement sent = build(row(QStringLiteral("23"), QStringLiteral("3")));
    EXPECT_EQ(sent.outcome, ClaimStatement::Outcome::NoVisit);
    EXPECT_EQ(sent.failures.size(), 1) << "a failed read counts as empty";
    EXPECT_EQ(visitDays(QStringLiteral("3, 10,3,0,32")), (QList<int>{3, 10}));
}

// Type 61 takes the medication days of the orders on the stay's end date.
TEST_P(StatementBuild, DischargeMedicationDays)
{
    for (const char *ymd : {"20260105", "20260120"}) {
        Visit v{QString::fromLatin1(ymd)};
        v.ipwe = 2;
        v.bunBoHum = 15;
        v.medDays = short(QString::fromLatin1(ymd).right(2).toInt());
        visit(v);
        Order o{v.ymd};
        o.ipwe = 2;
        order(o);
    }
    StatementRow r = row(QStringLiteral("61"), QString());
    r.end = QStringLiteral("20260120");
    EXPECT_EQ(build(r).dischargeDays, QStringLiteral("20"));
    r.end = QStringLiteral("20260125");
    EXPECT_EQ(build(r).dischargeDays, QString());
}

// Subtotals: a line the type does not insure counts nowhere; an unmapped
// item group counts in row 0; an empty item group ends the pass.
TEST_P(StatementBuild, Subtotals)
{
    const QString d3 = QStringLiteral("20260103");
    visit({d3});
    Order admission{d3};
    admission.hang = QStringLiteral("02");
    admission.codeY = QStringLiteral("AD1");
    Order unmapped{d3};
    unmapped.hang = QStringLiteral("Q9");
    unmapped.codeY = QStringLiteral("QQ1");
    unmapped.danGa = 500;
    Order drug{d3};
    drug.hang = QStringLiteral("03");
    drug.codeY = QStringLiteral("DR1");
    drug.i_ii = 1;
    drug.day = 3;
    drug.danGa = 100;
    Order ct{d3};
    ct.hang = QStringLiteral("C.");
    ct.codeY = QStringLiteral("CT1");
    ct.danGa = 50000;
    for (const Order &o : {admission, unmapped, drug, ct})
        order(o);
    ClaimStatement s = build(row());
    const Class_W_Rec_Ask_Head &h = s.head;
    EXPECT_EQ(h.Price_So_1_S, 300);
    EXPECT_EQ(h.Price_So_2_S, 50500) << "the admission line counts nowhere";
    EXPECT_EQ(h.SoGe_Su_S(9), 0);
    EXPECT_EQ(h.SoGe_Su_S(0), 500);
    EXPECT_EQ(h.SoGe_He_S(0), 1);
    EXPECT_EQ(h.SoGe_Je_S(19), 300);
    EXPECT_EQ(h.SoGe_He_S(19), 1) << "3 days capped at the care days (one outpatient visit)";
    EXPECT_EQ(h.Price_CT_2_S, 50000);
    EXPECT_EQ(h.SoGe_Su_S(41), 50000);
    EXPECT_EQ(h.Price_Tot_S, 50800);

    Order blank{d3};
    blank.hang = QStringLiteral(" ");
    blank.codeY = QStringLiteral(" ");
    order(blank);
    s = build(row());
    ASSERT_EQ(s.lines.first().Hang_T, QString());
    EXPECT_EQ(s.head.Price_So_1_S + s.head.Price_So_2_S, 0) << "the empty group sorts first and ends the pass";
}


// Diagnoses: an operator code loses its operator and puts the name into the
// memo, so does a name stored beginning with "(", not one with blanks
// before it; a repeated code and name is listed once; result 5 when none,
// department by the rules (a dental diagnosis as dentistry), surgery 9.
TEST_P(StatementBuild, DiagnosesAndTheirMemoLines)
{
    const QString d3 = QStringLiteral("20260103");
    visit({d3});
    order(Order{d3});
    diagnosis(QStringLiteral("J00*"), u(" 감기 "), 1, 0, QStringLiteral("20260120"));
    diagnosis(QStringLiteral("K21-"), u("역류"), 1, 3, QStringLiteral("20251201"), 2, 1, 1);
    diagnosis(QStringLiteral("A01"), u("(특정)"), 1, 26, QStringLiteral("20260115"));
    diagnosis(QStringLiteral("A02"), u("  (공백)"), 1, 0);
    diagnosis(QStringLiteral("J00"), u("감기"), 1, 0, QStringLiteral("20260110"));
    diagnosis(QStringLiteral("J00+"), u("감기"), 1, 0, QStringLiteral("20260110"));
    const ClaimStatement s = build(row());
    EXPECT_EQ(s.memo, (QStringList{u("감기"), u("역류"), u("(특정)"), u("감기")}));
    QStringList got;
    for (const Class_W_Rec_Chart_Dis &d : s.diagnoses)
        got << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(d.Code_T, d.NmK_T).arg(d.DisKwa_I).arg(d.KulGa_I).arg(d.SuSul_I).arg(d.DisYmd_T);
    EXPECT_EQ(got, (QStringList{u("J00| 감기 |1|5|0|20260103"), u("K21|역류|3|2|9|20260103"),
                                u("A01|(특정)|55|5|0|20260115"), u("A02|  (공백)|1|5|0|"),
                                u("J00|감기|1|5|0|20260110")}))
        << "the first takes the first visit, an earlier date the first visit, a missing one none";

    StatementSettings own;
    own.disBonKwa = true;
    const ClaimStatement byVisit = build(row(), own);
    ASSERT_GE(byVisit.diagnoses.size(), 3);
    EXPECT_EQ(byVisit.diagnoses[2].DisKwa_I, 1) << "the visit's department";
}

// With the user's own-code rule a diagnosis code found in the disease
// master as a clinic code becomes its classification code.
TEST_P(StatementBuild, OwnDiagnosisCodes)
{
    const QString d3 = QStringLiteral("20260103");
    visit({d3});
    order(Order{d3});
    exec(Sql::insert(QStringLiteral("dis"), {"code_t", "codemy_t", "nmk_t"},
                     {QStringLiteral("M54.5"), QStringLiteral("MY1"), u("요통")}));
    diagnosis(QStringLiteral("MY1"), u("요통"));
    StatementSettings rule;
    rule.disKwaRule = 3;
    EXPECT_EQ(build(row(), rule).diagnoses.value(0).Code_T, QStringLiteral("M54.5"));
    EXPECT_EQ(build(row()).diagnoses.value(0).Code_T, QStringLiteral("MY1"));
}

// Start dates without a first visit day stay their own; an inpatient
// statement's first diagnosis takes the stay's start.
TEST_P(StatementBuild, DiagnosisStartDates)
{
    Visit headless{QStringLiteral("20260103")};
    headless.head = false;
    visit(headless);
    order(Order{headless.ymd});
    diagnosis(QStringLiteral("J00"), u("감기"), 1, 0, QStringLiteral("20251220"));
    EXPECT_EQ(build(row()).diagnoses.value(0).DisYmd_T, QStringLiteral("20251220"));

    Visit in{QStringLiteral("20260105")};
    in.ipwe = 2;
    in.bunBoHum = 7;
    visit(in);
    Order o{in.ymd};
    o.ipwe = 2;
    order(o);
    diagnosis(QStringLiteral("J01"), u("a"), 1, 0, QStringLiteral("20260110"), 0, 2);
    diagnosis(QStringLiteral("J02"), u("b"), 1, 0, QStringLiteral("20251201"), 0, 2);
    StatementRow r = row(QStringLiteral("12"), QString());
    r.start = QStringLiteral("20251230");
    const ClaimStatement s = build(r);
    ASSERT_EQ(s.diagnoses.size(), 2);
    EXPECT_EQ(s.diagnoses[0].DisYmd_T, QStringLiteral("20251230"));
    EXPECT_EQ(s.diagnoses[1].DisYmd_T, QStringLiteral("20251201"));
}

// Outside prescriptions: one SpPs row per drug, numbered per prescription,
// each carrying its prescription's longest days; items paid in full become
// memo lines in their two forms, after the "MO" lines.
TEST_P(StatementBuild, Prescriptions)
{
    const QString d3 = QStringLiteral("20260103"), d10 = QStringLiteral("20260110");
    Visit v3{d3};
    v3.numberPs = 7;
    Visit v10{d10};
    v10.numberPs = 12;
    visit(v3);
    visit(v10);
    order(Order{d3});
    Order memo{d3};
    memo.hang = QStringLiteral("MO");
    memo.mok = QStringLiteral("01");
    memo.codeY = QStringLiteral(" ");
    memo.nm = u(" 메모 ");
    memo.i_ii = 1;
    order(memo);
    auto drug = [&](const QString &ymd, const char *codeY, float day, const char *code = nullptr, short ps = 1) {
        Order o{ymd};
        o.ps = ps;
        o.hang = QStringLiteral("03");
        o.mok = QStringLiteral("03");
        o.codeY = QString::fromLatin1(codeY);
        o.code = QString::fromLatin1(code ? code : codeY);
        o.nm = QStringLiteral("N") + o.codeY;
        o.day = day;
        o.dosAsk = 1;
        o.tuYak = 0.5f;
        o.heSu = 3;
        o.bunChongGu = 3;
        order(o);
    };
    drug(d3, "P1", 3);
    drug(d3, "P2", 7);
    drug(d3, "P3", 5);
    drug(d3, "F1", 2, "F1*");
    drug(d3, "F2", 1, "F2*", 0);
    drug(d10, "P4", 2);
    const ClaimStatement s = build(row());
    QStringList got;
    for (const PrescriptionLine &p : s.prescriptions)
        got << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(p.ymd, p.issueNo, QString::number(p.line), p.codeY, plainNumber(p.day), plainNumber(p.psDays));
    EXPECT_EQ(got, (QStringList{"20260103 00007 1 P1 3 7", "20260103 00007 2 P2 7 7", "20260103 00007 3 P3 5 7",
                                "20260110 00012 1 P4 2 2"}));
    EXPECT_EQ(s.memo, (QStringList{u("메모"), QStringLiteral("F, (F1)NF1, 0.5, 3, 2(20260103-00007)"),
                                   QStringLiteral("F, (F2)NF2, 1, 1(20260103)")}));

    orv::app::SpreadModel grid;
    fillPrescriptionGrid(s.prescriptions, grid);
    EXPECT_EQ(grid.MaxRows(), 4);
    EXPECT_EQ(grid.MaxCols(), 11);
    EXPECT_EQ(grid.text(0, 11), u("투약일수"));
    EXPECT_EQ(grid.text(2, 7), QStringLiteral("0.5"));
    EXPECT_EQ(grid.text(2, 10), QString());
    EXPECT_EQ(grid.text(2, 11), QStringLiteral("7"));
}

// An admission row has no visit days: its outside prescriptions are read
// over the claim period.
TEST_P(StatementBuild, AdmissionRowKeepsItsPrescriptions)
{
    Visit in{QStringLiteral("20260105")};
    in.ipwe = 2;
    in.bunBoHum = 7;
    in.numberPs = 3;
    visit(in);
    Order o{in.ymd};
    o.ipwe = 2;
    order(o);
    o.ps = 1;
    o.hang = QStringLiteral("03");
    o.mok = QStringLiteral("03");
    o.codeY = QStringLiteral("P9");
    order(o);
    const ClaimStatement s = build(row(QStringLiteral("12"), QString()));
    ASSERT_EQ(s.prescriptions.size(), 1);
    EXPECT_EQ(s.prescriptions[0].issueNo, QStringLiteral("00003"));
    EXPECT_EQ(s.lines.size(), 1) << "the outside drug is no statement line";
}

// The memo holds 100 lines: later diagnoses, "MO" lines and full-pay items
// add none.
TEST_P(StatementBuild, MemoCapacity)
{
    const QString d3 = QStringLiteral("20260103");
    visit({d3});
    Order memo{d3};
    memo.hang = QStringLiteral("MO");
    memo.nm = QStringLiteral("late");
    order(memo);
    Order full{d3};
    full.code = QStringLiteral("Z9*");
    order(full);
    for (int i = 1; i <= 101; ++i)
        diagnosis(QStringLiteral("D%1*").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("n%1").arg(i));
    const ClaimStatement s = build(row());
    ASSERT_EQ(s.memo.size(), ClaimStatement::kMemoLines);
    EXPECT_EQ(s.memo.last(), QStringLiteral("n100"));
    EXPECT_EQ(s.diagnoses.size(), AskRecord::kDiagnoses);
}

// The record of the statement: cleared with row 0 of the subtotals, then
// the statement's head, diagnoses and lines.
TEST_P(StatementBuild, SetsTheStatementRecord)
{
    const QString d3 = QStringLiteral("20260103");
    visit({d3});
    order(Order{d3});
    diagnosis(QStringLiteral("J00"), u("감기"));
    AskRecord rec;
    rec.Head.setSoGe_Su_S(0, 777);
    rec.Myu[2].Hang_T = QStringLiteral("09");
    rec.Dis[2].Code_T = QStringLiteral("OLD");
    setAskRec(build(row()), rec);
    EXPECT_EQ(rec.Head.SoGe_Su_S(0), 0);
    EXPECT_EQ(rec.Head.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(rec.Head.Price_Tot_S, 1000);
    EXPECT_EQ(rec.Myu[1].CodeY_T, QStringLiteral("AA100"));
    EXPECT_EQ(rec.Myu[2].Hang_T, QString());
    EXPECT_EQ(rec.Dis[1].Code_T, QStringLiteral("J00"));
    EXPECT_EQ(rec.Dis[2].Code_T, QString());
}

// "ME" lines carry the earlier claim's numbers and reason into the head,
// a "MO" line keeps its text as the laboratory and as a memo line, an
// outsourced line its first date; the surcharge rate is the insurance row's.
TEST_P(StatementBuild, HeadAndMemoLinesFromOrders)
{
    const QString d3 = QStringLiteral("20260103"), d10 = QStringLiteral("20260110");
    visit({d3});
    visit({d10});
    auto note = [&](const char *hang, const char *mok, const QString &nm) {
        Order o{d3};
        o.hang = QString::fromLatin1(hang);
        o.mok = QString::fromLatin1(mok);
        o.codeY = QStringLiteral(" ");
        o.nm = nm;
        o.danGa = 0;
        order(o);
    };
    note("ME", "03", QStringLiteral("J123"));
    note("ME", "04", QStringLiteral(" 45 "));
    note("ME", "05", QStringLiteral("S1"));
    note("MO", "01", QStringLiteral(" note "));
    Order lab{d10};
    lab.lab = QStringLiteral(" L9 ");
    lab.danGa = 1234;
    order(lab);
    zx[std::size_t(Class_W_ZxConst::G_BH_Heng_Y)].PriceJe_S = 15;
    const ClaimStatement s = build(row());
    EXPECT_EQ(s.head.OldjubSuNo_T, QStringLiteral("J123"));
    EXPECT_EQ(s.head.OldMyuNo_L, 45);
    EXPECT_EQ(s.head.SaYouCode_T, QStringLiteral("S1"));
    const auto mo = std::find_if(s.lines.cbegin(), s.lines.cend(),
                                 [](const Class_W_Rec_Ask_Myu &m) { return m.Hang_T == QLatin1String("MO"); });
    ASSERT_NE(mo, s.lines.cend());
    EXPECT_EQ(mo->SuTakHosNo_T, QStringLiteral(" note "));
    EXPECT_EQ(mo->SuTakYmd_T, QString());
    EXPECT_EQ(s.memo, QStringList{QStringLiteral("note")});
    const auto outsourced = std::find_if(s.lines.cbegin(), s.lines.cend(),
                                         [](const Class_W_Rec_Ask_Myu &m) { return m.SuTakHosNo_T == QLatin1String("L9"); });
    ASSERT_NE(outsourced, s.lines.cend());
    EXPECT_EQ(outsourced->SuTakYmd_T, d10);
    EXPECT_EQ(s.head.Price_GaSanYul_S, 15);
    EXPECT_EQ(s.head.Price_GaSanKum_S, 185);
}

ORV_DB_TEST_SUITE(StatementBuild);

} // namespace claimstatement
