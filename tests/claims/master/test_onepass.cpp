#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "billing/billingschema.h"
#include "billing/rules/class_w_zxconst.h"
#include "claims/master/masterbuild.h"
#include "claims/master/quietrun.h"
#include "claims/targets/claimtarget.h"
#include "masterdata/masterdataschema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

using namespace orv::claims;
using namespace orv::claims::master;
using orv::app::Sql;
using claimstest::QuietRun;
using claimstest::u;

// Named: the tests of this folder are compiled together.
namespace onepass {

// The expected rows, relative to the test program's folder.
QString expectedFile(const char *name)
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return QDir(program.dir().filePath(QStringLiteral(ORV_CLAIMS_EXPECTED_DIR))).filePath(QString::fromLatin1(name));
}

// An order line of a fixture visit.
struct Line {
    const char *hang;
    const char *mok;
    const char *codeY;
    const char *code;
    double dosAsk;
    double day;
    double danGa;
    short bunChongGu = 3;
    short i_ii = 1;
    short sw = 1;
    short ps = 0;
    const char *nm = "";
    const char *yb = "";
};

Line drug(const char *code, double dose, double days, double price)
{
    return Line{"03", "01", code, code, dose, days, price, 3, 1, 1, 0, "", "T3"};
}
constexpr Line kConsultTimed{"01", "01", "AA15401", "CONSULT", 1, 1, 12340, 1, 2};
constexpr Line kConsult{"01", "01", "AA154", "CONSULT", 1, 1, 12340, 1, 2};
constexpr Line kInjection{"05", "01", "L1211", "INJ", 1, 1, 2500, 1, 2};

// A claim month's rows: the fixture's patients, visits, lines, memos and
// build list, and the rows the builds wrote.
class MasterRows : public ClaimsDbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> moreTables() const override
    {
        return {orv::masterdata::tables(), orv::billing::tables()};
    }


    void fee(short row, double price, const char *ymd = "20200101")
    {
        exec(Sql::insert(QStringLiteral("automedi"), {"ymd_t", "ganada_i", "row_i", "priceje_s"},
                         {QString::fromLatin1(ymd), 3, row, price}));
    }
    void version(const char *code, const char *ymd)
    {
        exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t"}, {QString::fromLatin1(code), QString::fromLatin1(ymd)}));
    }
    void patient(const char *chartNo, const char *name)
    {
        exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t", "jumin_t"},
                         {QString::fromLatin1(chartNo), u(name), QStringLiteral("8001011234567")}));
        card(chartNo, "20200101", name, "J1", "C1");
    }
    void card(const char *chartNo, const char *from, const char *piName, const char *johapNo, const char *jungNo)
    {
        exec(Sql::insert(QStringLiteral("personjohap"),
                         {"chartno_t", "ymdjohap_t", "johapno_t", "jungno_t", "piname_t", "johapbun_i"},
                         {QString::fromLatin1(chartNo), QString::fromLatin1(from), QString::fromLatin1(johapNo),
                          QString::fromLatin1(jungNo), u(piName), 1}));
    }
    struct Visit {
        const char *chartNo;
        const char *ymd;
        short kwa = 1;
        short ipwe = 1;
        short bunBoHum = 1;
        short kind = 4;
        short jinRou = 0;
        const char *johapNo = "J1";
        short oralDays = 0;
        short injectionDays = 0;
        double share = 0;
        const char *time = "10:30:00";
    };
    void visit(const Visit &v, std::initializer_list<Line> lines)
    {
        const QString chartNo = QString::fromLatin1(v.chartNo);
        const QString ymd = QString::fromLatin1(v.ymd);
        exec(Sql::insert(QStringLiteral("list"),
                         {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "bunjinrou_i", "bunchojejin_i",
                          "johapno_t", "jungno_t", "sw_etc4_i", "tooyaknebok_i", "tooyakjoosa_i", "price_b_bu_s",
                          "youyangilsu_i"},
                         {chartNo, ymd, v.kwa, v.ipwe, v.bunBoHum, v.jinRou, v.kind, QString::fromLatin1(v.johapNo),
                          QStringLiteral("C1"), 1, v.oralDays, v.injectionDays, v.share, 1}));
        const QString defDay = ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2)
                               + QLatin1Char(' ') + QString::fromLatin1(v.time);
        exec(Sql::insert(QStringLiteral("chart_head"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "defday_t"},
                         {chartNo, ymd, v.kwa, v.ipwe, defDay}));
        short row = 0;
        for (const Line &l : lines)
            exec(Sql::insert(QStringLiteral("chart_slip"),
                             {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "nm_t", "yb_t",
                              "dosask_s", "day_s", "ps_i", "hang_t", "mok_t", "bunchonggu_i", "i_ii_i", "codey_t",
                              "danga_s"},
                             {chartNo, ymd, v.kwa, v.ipwe, ++row, l.sw, QString::fromLatin1(l.code),
                              *l.nm ? u(l.nm) : QString::fromLatin1(l.code), QString::fromLatin1(l.yb), l.dosAsk,
                              l.day, l.ps, QString::fromLatin1(l.hang), QString::fromLatin1(l.mok), l.bunChongGu,
                              l.i_ii, QString::fromLatin1(l.codeY), l.danGa}));
    }
    void diagnosis(const char *chartNo, short kwa, short ipwe, short row, short disKwa, const char *special = " ")
    {
        exec(Sql::insert(QStringLiteral("chart_dis"),
                         {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "code_t", "diskwa_i", "tukjung_t"},
                         {QString::fromLatin1(chartNo), QStringLiteral("202601"), kwa, ipwe, row,
                          QStringLiteral("J00"), disKwa, QString::fromLatin1(special)}));
    }
    void memo(const char *chartNo, const char *ymd, short row, short slipRow, const char *code, const char *text)
    {
        exec(Sql::insert(QStringLiteral("ask_memo"),
                         {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sliprow_i", "memocode_t", "memo1_t"},
                         {QString::fromLatin1(chartNo), QString::fromLatin1(ymd), 1, 1, row, slipRow,
                          QString::fromLatin1(code), QString::fromLatin1(text)}));
    }
    struct Target {
        const char *chartNo;
        const char *category;
        const char *days;
        const char *claimStart = "";
        const char *claimEnd = "";
        const char *scheme = "3";
        const char *previousIllness = "";
    };
    void target(const Target &t)
    {
        const int r = grid.MaxRows() + 1;
        grid.setMaxRows(r);
        grid.setText(r, TargetCol::ChartNo, QString::fromLatin1(t.chartNo));
        grid.setText(r, TargetCol::Name, u("환자") + QString::fromLatin1(t.chartNo));
        grid.setText(r, TargetCol::Group, QStringLiteral("1"));
        grid.setText(r, TargetCol::Category, u(t.category));
        grid.setText(r, TargetCol::Scheme, QString::fromLatin1(t.scheme));
        grid.setText(r, TargetCol::Part, QStringLiteral("0"));
        grid.setText(r, TargetCol::JohapNo, QStringLiteral("J1"));
        grid.setText(r, TargetCol::JungNo, QStringLiteral("C1"));
        grid.setText(r, TargetCol::Days, QString::fromLatin1(t.days));
        grid.setText(r, TargetCol::ClaimStart, QString::fromLatin1(t.claimStart));
        grid.setText(r, TargetCol::ClaimEnd, QString::fromLatin1(t.claimEnd));
        grid.setText(r, TargetCol::FirstStay + 7, QString::fromLatin1(t.previousIllness));
        grid.setText(r, TargetCol::Total, QStringLiteral("25555"));
    }

    void SetUp() override
    {
        ClaimsDbTest::SetUp();
        if (IsSkipped())
            return;
        grid.setMaxCols(TargetCol::Count);
        grid.setMaxRows(0);
        using Z = Class_W_ZxConst;
        fee(Z::B_BH_We_Yul_Y, 30);
        fee(Z::G_BH_Heng_Y, 15);
        fee(Z::B_BH_Ip_Y, 20);
        fee(Z::B_Bo_Ip2_Y, 15);
        fee(Z::B_BH_TuSerk_Y, 10);
        fee(Z::B_BH_We_Yek_P, 1500);
    }


    void build(short kind = 0, const QStringList &codes = {})
    {
        MasterChoice c;
        c.ym = QStringLiteral("202601");
        c.kind = kind;
        c.codes = codes;
        Ask_MakeMaster(grid, run, c);
    }

    // The rows of a table in key order, each as its columns that are not
    // blank or 0, "name=value" (texts quoted).
    QStringList dump(const char *table, const char *key)
    {
        QStringList out;
        Class_AdoEngine &e = AdoEngine();
        if (e.Open_Rs_I(Sql(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(table), QLatin1String(key))))
            != orv::app::QueryResult::Rows)
            return {QStringLiteral("no rows in ") + QLatin1String(table)};
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < e.Rs.FieldCount(); ++i) {
                const QString name = e.Rs.FieldName(i).toLower();
                const QVariant v = e.Rs.Fields(i);
                // A memo's own number is the database's, not the build's.
                if (name == QLatin1String("memokey_l"))
                    continue;
                if (name.endsWith(QLatin1String("_t"))) {
                    if (v.toString() != QLatin1String(" "))
                        cols << name + QStringLiteral("=\"") + v.toString() + QLatin1Char('"');
                } else if (v.toDouble() != 0) {
                    cols << name + QLatin1Char('=') + QString::number(v.toDouble(), 'g', 17);
                }
            }
            out << QLatin1String(table) + QLatin1Char(' ') + cols.join(QLatin1Char(' '));
        }
        e.Close_Rs();
        return out;
    }
    QStringList dumpAll()
    {
        return dump("ask_head", "masterbun_i, askweek_i, asksw_i, myuno_l")
               + dump("ask_slip", "masterbun_i, askweek_i, asksw_i, myuno_l, row_i")
               + dump("ask_memo", "chartno_t, ymd_t, kwa_i, ipwe_i, row_i");
    }

    orv::app::SpreadModel grid;
    QuietRun run;
};

// A month of several patients built from one fixture: outpatients on
// listed days and inpatients over claim periods (one across the month's
// start), two statements of one chart, two departments on one day, a new
// price of two drugs inside the month, lines that merge by dose and by
// days, lines no statement takes, user memos to link, generated memos of
// an earlier build, an outsourced line, a dialysis patient, a card that
// changes in the month, a visit under another card and a statement whose
// rows cannot be written.
class OnePassMonth : public MasterRows
{
protected:
    void SetUp() override
    {
        MasterRows::SetUp();
        if (IsSkipped())
            return;
        version("D1", "20250101");
        version("D1", "20260110");
        version("D2", "20250101");
        version("D3", "20250101");
        version("D3", "20260120");
        version("CONSULT", "20250101");

        const Line consultTimed = kConsultTimed;
        const Line consult = kConsult;
        const Line injection = kInjection;

        // 101: outpatient on the 3rd, 10th, 17th and 24th; D1's price
        // changes on the 10th; two D2 lines of one day merge by dose, two
        // of one dose by days; lines that no statement takes.
        patient("101", "가");
        visit({"101", "20260103", 1, 1, 1, 1, 0, "J1", 3}, {consultTimed, injection, drug("D1", 1, 3, 100),
                                                          drug("D2", 1, 3, 50), drug("D2", 1, 3, 50)});
        visit({"101", "20260110", 1, 1, 1, 4, 0, "J1", 3}, {consultTimed, drug("D1", 1, 3, 120), drug("D2", 0.5, 3, 50),
                                                          drug("D2", 0.5, 2, 50)});
        visit({"101", "20260117"}, {consult, drug("D1", 1, 3, 120), Line{"XX", "01", "X1", "X1", 1, 1, 10},
                                    Line{"03", "01", "D9", "D9", 1, 1, 10, 3, 1, 2},
                                    Line{"03", "01", "D8", "D8", 1, 1, 10, 3, 1, 1, 1}});
        visit({"101", "20260124", 1, 1, 1, 4, 0, "J1", 0, 2}, {consult, injection, drug("D3", 2, 1, 75)});
        memo("101", "20260103", 1, 0, "JS001", "L");
        memo("101", "20260110", 101, 1, "JS010", "old");
        memo("101", "20260110", 102, 1, "JS010", "old");

        // 102: two departments on the 5th, a second consultation there.
        patient("102", "나");
        visit({"102", "20260105", 1, 1, 1, 7}, {consult, drug("D2", 1, 2, 50)});
        visit({"102", "20260105", 2, 1, 1, 7}, {Line{"01", "02", "AA254", "CONSULT", 1, 1, 8000, 1, 2}});
        diagnosis("102", 1, 1, 1, 1);
        diagnosis("102", 1, 1, 2, 3);
        diagnosis("102", 2, 1, 1, 2);
        diagnosis("102", 2, 1, 2, 4);

        // 103: in hospital from 2025-12-28 to 2026-01-15 with a previous
        // illness, then outpatient on the 20th and 25th.
        patient("103", "다");
        for (const char *ymd : {"20251228", "20260102", "20260109", "20260115"})
            visit({"103", ymd, 1, 2, 7, 1, 0, "J1", 1, 1},
                  {consult, drug("D1", 1, 1, QLatin1String(ymd) < QLatin1String("20260110") ? 100 : 120), drug("D3", 1, 1, 75),
                   Line{"ME", "04", "", "M4", 0, 0, 0, 3, 1, 1, 0, "17"},
                   Line{"DB", "01", "", "DB1", 0, 0, 0, 3, 1, 1, 0, "300"}});
        visit({"103", "20260120"}, {consultTimed, drug("D3", 1, 2, 80)});
        visit({"103", "20260125"}, {consult, drug("D3", 1, 2, 80)});

        // 104: aid outpatient with outsourced tests.
        patient("104", "라");
        const Line outsourced{"MO", "01", "B1010", "LAB", 1, 1, 3000, 3, 1, 1, 0, "11112222"};
        visit({"104", "20260107", 1, 1, 3}, {consult, outsourced, outsourced});
        visit({"104", "20260108", 1, 1, 3}, {outsourced, Line{"MO", "01", "B1010", "LAB", 1, 1, 3000, 3, 1, 1, 0,
                                                              "33334444"}});

        // 105: dialysis with special code V081; a visit under another card
        // on the 14th; a card of the 12th onwards.
        patient("105", "마");
        card("105", "20260112", "마새", "J1", "C1");
        visit({"105", "20260106", 1, 1, 1, 4, 5}, {Line{"02", "09", "O7020", "DIAL", 1, 1, 50000, 1, 2}});
        visit({"105", "20260113", 1, 1, 1, 4, 5}, {Line{"02", "09", "O7020", "DIAL", 1, 1, 50000, 1, 2}});
        visit({"105", "20260114", 1, 1, 1, 4, 5, "J9"}, {Line{"02", "09", "O7020", "DIAL", 1, 1, 50000, 1, 2}});
        diagnosis("105", 1, 1, 1, 1, "V081");

        // 106: a statement whose days have no visit.
        patient("106", "바");
        visit({"106", "20260111"}, {consult});

        // 107: a dialysis statement listed after the aid statement takes
        // serial 1 of its payer class again, which 105 has: its rows
        // cannot be written and its memos are not kept.
        patient("107", "사");
        visit({"107", "20260112", 1, 1, 1, 4, 5}, {consultTimed, drug("D2", 1, 1, 50)});

        // The build list in the desk's order: by type, then chart number.
        target({"103", "12보험입원", "", "20251228", "20260115", "3", "1"});
        target({"105", "22보험외래투석", " 6,13,14"});
        target({"101", "23보험외래", " 3,10,17,24"});
        target({"102", "23보험외래", " 5"});
        target({"103", "23보험외래", "20,25"});
        target({"106", "23보험외래", " 4"});
        target({"104", "42보호1외래", " 7, 8"});
        target({"107", "22보험외래투석", "12"});
    }
};

// The month, its second week and an additional claim of one drug, then
// the month again: the rows each build writes, checked against the rows
// the statement-by-statement build wrote.
TEST_P(OnePassMonth, WritesTheRowsOfTheStatementByStatementBuild)
{
    QStringList got{QStringLiteral("== the month, its second week, an additional claim of D2")};
    build();
    MasterChoice c;
    c.ym = QStringLiteral("202601");
    Ask_MakeMasterWeek(grid, run, c, u("2주 : 05~11"));
    build(2, {QStringLiteral("D2")});
    got << dumpAll();
    got << QStringLiteral("== the month again");
    build();
    got << dumpAll();
    // Each build names the statements that take no visit (104's visits
    // are of another class, the additional claim's only of those holding
    // D2) and 107, whose serial 105's statement has, by the beginnings of
    // their lines.
    const QString noVisit = u(" : 내원 내역 없음 (작성 안 함)");
    const QStringList month{"106 23" + noVisit, "104 42" + noVisit, QStringLiteral("107 22 : ")};
    const QStringList additional{"103 12" + noVisit, "105 22" + noVisit, "103 23" + noVisit, "106 23" + noVisit,
                                 "104 42" + noVisit};
    const QList<QStringList> named{month, month, additional, month};
    ASSERT_EQ(run.notices.size(), named.size()) << run.notices.join(QStringLiteral("|")).toStdString();
    for (qsizetype i = 0; i < named.size(); ++i) {
        const QStringList lines = run.notices[i].split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), named[i].size() + 1) << run.notices[i].toStdString();
        EXPECT_EQ(lines[0], u("청구마스터파일 작성 완료"));
        for (qsizetype j = 0; j < named[i].size(); ++j)
            EXPECT_TRUE(lines[j + 1].startsWith(named[i][j])) << run.notices[i].toStdString();
    }

    QFile f(expectedFile("onepass_month.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
    const QStringList want = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
}

ORV_DB_TEST_SUITE(OnePassMonth);

// A month of some 600 statements, more than one read and one commit hold:
// patients by a pattern of types, visits, lines, price changes and memos.
class ManyStatements : public MasterRows
{
protected:
    static constexpr int kPatients = 600;

    void SetUp() override
    {
        MasterRows::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(AdoEngine().Open_Db_B());
        orv::app::TransactionScope tx(AdoEngine().Db);
        for (int d = 0; d < 20; ++d) {
            const QByteArray code = "D" + QByteArray::number(d);
            version(code.constData(), "20250101");
            if (d % 4 == 0)
                version(code.constData(), "20260110");
        }
        QList<Target> inpatients, dialysis, outpatients;
        for (int p = 1; p <= kPatients; ++p)
            addPatient(p, inpatients, dialysis, outpatients);
        // The first dialysis statement listed first too: where its class
        // comes again, serial 1 is taken.
        target(dialysis.first());
        for (const QList<Target> &list : {inpatients, dialysis, outpatients})
            for (const Target &t : list)
                target(t);
        ASSERT_TRUE(tx.commit());
    }

    // Texts that outlive the fixture's rows: targets keep pointers.
    const char *keep(const QString &text)
    {
        m_texts << text.toUtf8();
        return m_texts.last().constData();
    }

    void addPatient(int p, QList<Target> &inpatients, QList<Target> &dialysis, QList<Target> &outpatients)
    {
        const QByteArray chartNo = QByteArray::number(1000 + p);
        const char *c = keep(QString::fromLatin1(chartNo));
        patient(c, "환자");
        const auto drugOf = [this](int d, double dose, double days, const QString &ymd) {
            const double price = d % 4 == 0 && ymd >= QLatin1String("20260110") ? 130 : 100 + d;
            return drug(keep(QStringLiteral("D%1").arg(d)), dose, days, price);
        };
        const bool inpatient = p % 13 == 0 || p % 17 == 0;
        const bool onDialysis = p % 11 == 0 && !inpatient;
        if (inpatient) {
            const QString start = QStringLiteral("202601%1").arg(1 + p % 5, 2, 10, QLatin1Char('0'));
            for (int day : {1 + p % 5, 8, 15}) {
                const char *ymd = keep(QStringLiteral("202601%1").arg(day, 2, 10, QLatin1Char('0')));
                visit({c, ymd, 1, 2, 7, 1, 0, "J1", 1, 1},
                      {kConsult, drugOf(p % 20, 1, 1, QLatin1String(ymd)), drugOf((p + 3) % 20, 2, 1, QLatin1String(ymd))});
            }
            inpatients << Target{c, "12보험입원", "", keep(start), "20260120", "3", p % 2 ? "1" : ""};
        }
        QStringList days;
        for (int day : {3 + p % 3, 10, 17 + p % 4, 24}) {
            if (inpatient && day < 21)
                continue;
            const QString ymdText = QStringLiteral("202601%1").arg(day, 2, 10, QLatin1Char('0'));
            const char *ymd = keep(ymdText);
            Visit v{c, ymd, 1, 1, 1, short(p % 20 == 0 ? 7 : day < 7 ? 1 : 4), short(onDialysis ? 5 : 0), "J1", 3};
            v.time = p % 2 ? "09:15:00" : "14:40:00";
            const Line first = onDialysis ? Line{"02", "09", "O7020", "DIAL", 1, 1, 50000, 1, 2}
                                          : p % 5 == 0 ? kConsultTimed : kConsult;
            if (p % 7 == 0)
                visit(v, {first, drugOf(p % 20, 1, 3, ymdText), drugOf(p % 20, 1, 3, ymdText),
                          drugOf((p + 1) % 20, 0.5, 2, ymdText)});
            else if (p % 3 == 0)
                visit(v, {first, kInjection, drugOf(p % 20, 1, 3, ymdText), drugOf((p + 2) % 20, 2, 3, ymdText)});
            else
                visit(v, {first, drugOf(p % 20, 1, 3, ymdText), drugOf((p + 1) % 20, 1, 3, ymdText)});
            if (p % 20 == 0) {
                Visit second = v;
                second.kwa = 2;
                visit(second, {Line{"01", "02", "AA254", "CONSULT", 1, 1, 8000, 1, 2}});
            }
            if (p % 10 == 0 && day == 10)
                memo(c, ymd, 1, 0, "JS001", "L");
            if (p % 9 == 0 && day == 10)
                memo(c, ymd, 101, 1, "JS010", "old");
            days << QString::number(day);
        }
        if (p % 20 == 0) {
            diagnosis(c, 1, 1, 1, 1);
            diagnosis(c, 1, 1, 2, 3);
        }
        if (days.isEmpty())
            return;
        const Target t{c, onDialysis ? "22보험외래투석" : "23보험외래", keep(days.join(QLatin1Char(',')))};
        (onDialysis ? dialysis : outpatients) << t;
    }

    QList<QByteArray> m_texts;
};

// The rows of the month built twice and of its third week, checked
// against a digest of the rows the statement-by-statement build wrote.
TEST_P(ManyStatements, WriteTheRowsOfTheStatementByStatementBuild)
{
    build();
    MasterChoice c;
    c.ym = QStringLiteral("202601");
    Ask_MakeMasterWeek(grid, run, c, u("3주 : 12~18"));
    QStringList got = dumpAll();
    build();
    got << dumpAll();
    ASSERT_EQ(run.notices.size(), 3);
    for (const QString &n : run.notices)
        EXPECT_EQ(n.count(QLatin1Char('\n')), 1) << n.toStdString();
    const QByteArray digest = QCryptographicHash::hash(got.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex();
    EXPECT_EQ(got.size(), 10692);
    EXPECT_EQ(digest, QByteArray("ba06b0c1e2fa791d7994b2ece09d77cd53e8b485"));
}

ORV_DB_TEST_SUITE(ManyStatements);

} // namespace onepass
