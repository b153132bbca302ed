/*
 * Prepares the surroundings for claim tests: a recorder for what a review run reports, plain value
 * structs describing a visit, and a fixture that turns them into table rows. Each struct starts
 * from defaults that describe an ordinary visit, so a test changes a field or two and passes the
 * result to addVisit, which writes patient, visit, chart head, diagnosis and order lines in that
 * order. The fixture is a template over its base class, so the same helpers serve plain database
 * tests and tests with case rows. Its clock setting and record set are shared state, which
 * TearDown and rows release again.
 */
#pragma once
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/base/clockservice.h"
#include "app/db/schema.h"
#include "chart/chartschema.h"
#include "chart/services/claimservices.h"
#include "claims/claimsschema.h"
#include "reception/receptionschema.h"

#include <QStringList>

#include <functional>
#include <ostream>

// GoogleTest looks this function up through the argument's own namespace. QString is a global
// type, so the function must stay outside claimstest or failure messages would not use it.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace claimstest {

inline QString u(const char *s) { return QString::fromUtf8(s); }

// A review run's window side: what it was told, in order.
struct RunRecorder : orv::chart::ClaimRunContext {
    QList<int> percents;
    QStringList captions;
    QStringList messages;
    QList<orv::app::Verdict> failures;
    int yields = 0;
    // Called at each yield with its count (the first is the run's start).
    std::function<void(int)> onYield;

    void setPercent(int p) override { percents << p; }
    void setCaption(const QString &c) override { captions << c; }
    void yield() override
    {
        // The count goes up before the callback runs, so the callback sees 1 at the first yield.
        // The test on onYield matters because calling an empty std::function throws.
        ++yields;
        if (onYield)
            onYield(yields);
    }
    void message(const QString &text) override { messages << text; }
    void failure(const orv::app::Verdict &v) override { failures << v; }
};

// One order line of a fixture visit; by default a claim line that breaks no rule.
struct LineRows {
    QString code = QStringLiteral("AA100");
    QString hang = QStringLiteral("01");
    // Starts equal to `code`, but nothing ties the two together: a test that changes `code` alone
    // still writes AA100 to codey_t.
    QString codeY = QStringLiteral("AA100");
    double dos = 1;
    double dosAsk = 1;
    double day = 1;
    double danGa = 1000;
    short bunChongGu = 1;
    short wonNeSaYou = 0;
    short ps = 0;
    short sw = 3;
    QString mok = QStringLiteral(" ");
    QString nm = QStringLiteral(" ");
    short i_ii = 0;
};

// A visit with its patient, card, chart head, diagnosis and order lines;
// by default an insured outpatient visit that breaks no review rule.
struct VisitRows {
    QString chartNo = QStringLiteral("100");
    // Eight digits without separators, because addVisit cuts the diagnosis month out of the first
    // six.
    QString ymd = QStringLiteral("20260115");
    short kwa = 1;
    short ipwe = 1;
    short kind = 1;
    short bunBoHum = 1;
    short jinRou = 0;
    // The visit's own copy of the insurance numbers, written to `list`. The card fields below go
    // to `personjohap` and start out equal, so changing one side is enough to make visit and card
    // disagree.
    QString johapNo = QStringLiteral("12345678");
    QString jungNo = QStringLiteral("12345");
    short johapBun = 1;
    // The default amounts fit together: 10000 is 7000 claimed plus 3000 paid by the patient. A
    // test that changes one has to change another to keep that sum.
    double priceTotal = 10000;
    double priceClaim = 7000;
    double patientTotal = 3000;
    bool card = true;
    QString cardJohapNo = QStringLiteral("12345678");
    QString cardJungNo = QStringLiteral("12345");
    QString piName = u("홍길동");
    short cardJohapBun = 1;
    bool person = true;
    QString name = u("홍길동");
    QString jumin = QStringLiteral("8001011234567");
    bool head = true;
    QString defDay = QStringLiteral("2026-01-15 10:30");
    short jinRouKwa = 1;
    bool diagnosis = true;
    short disKwa = 1;
    bool admission = false;
    // One default line. Assign an empty list for a visit without order lines.
    QList<LineRows> lines{LineRows{}};
};

// A fresh database with the patient, visit, chart and claim tables (the
// claim memos `ask_memo` among them), and `ip_inf` with the
// columns the claim rules read; today fixed at 2026-02-10 09:00.
template <typename Base>
class ClaimsFixture : public Base
{
protected:
    // Base::SetUp may mark the test as skipped, but that does not end this function, hence the
    // explicit check before the engine and the clock are touched. Names from Base need `this->`
    // because Base is a template parameter.
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        AdoEngine().Close_Db();
        orv::app::Clock::setFixed(QDateTime(QDate(2026, 2, 10), QTime(9, 0)));
    }
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        // A derived fixture adds tables through moreTables and leaves this method alone, so that
        // the four groups listed here stay in place. The extra groups come last.
        return QList<QList<orv::app::Schema::Table>>{orv::reception::tables(), orv::chart::tables(),
                                                     orv::claims::tables(), {ipInf()}}
               + moreTables();
    }
    // Extra tables of a derived fixture, created with the others.
    virtual QList<QList<orv::app::Schema::Table>> moreTables() const { return {}; }

    // `ip_inf` with the columns the claim rules read.
    static orv::app::Schema::Table ipInf()
    {
        // Each column is NOT NULL with a default, so an insert may name just the columns a test
        // cares about. The key is chart number plus col_i, which allows several admissions for one
        // patient.
        return {QStringLiteral("ip_inf"),
                QStringLiteral(
                    "CREATE TABLE ip_inf (chartno_t varchar(15) NOT NULL DEFAULT ' ',"
                    " col_i smallint NOT NULL DEFAULT 0, ipwongb_i smallint NOT NULL DEFAULT 0,"
                    " startymd_t varchar(8) NOT NULL DEFAULT ' ', endymd_t varchar(8) NOT NULL DEFAULT ' ',"
                    " kulga_i smallint NOT NULL DEFAULT 0, chirougb_i smallint NOT NULL DEFAULT 0,"
                    " jinstartymd_t varchar(8) NOT NULL DEFAULT ' ', sunginymd_t varchar(8) NOT NULL DEFAULT ' ',"
                    " balsengymd_t varchar(8) NOT NULL DEFAULT ' ', buyee_t text NOT NULL DEFAULT ' ',"
                    " askstartymd_t varchar(8) NOT NULL DEFAULT ' ', askendymd_t varchar(8) NOT NULL DEFAULT ' ',"
                    " askym_t varchar(8) NOT NULL DEFAULT ' ', kwa_i smallint NOT NULL DEFAULT 0,"
                    " officenm_t varchar(30) NOT NULL DEFAULT ' ', prev_illness_i smallint NOT NULL DEFAULT 0,"
                    " sepa_ask_i smallint NOT NULL DEFAULT 0, PRIMARY KEY (chartno_t, col_i))"),
                {}};
    }

    void TearDown() override
    {
        // The fixed clock is global and would otherwise leak into later tests. GoogleTest also
        // calls TearDown after a skipped SetUp, so this can run without a clock having been fixed.
        orv::app::Clock::reset();
        Base::TearDown();
    }

    void addPatient(const VisitRows &v)
    {
        using orv::app::Sql;
        if (v.person)
            this->exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t", "jumin_t"},
                                   {v.chartNo, v.name, v.jumin}));
        if (v.card)
            this->exec(Sql::insert(QStringLiteral("personjohap"),
                                   {"chartno_t", "ymdjohap_t", "johapno_t", "jungno_t", "piname_t", "johapbun_i"},
                                   {v.chartNo, QStringLiteral("19900101"), v.cardJohapNo, v.cardJungNo, v.piName,
                                    v.cardJohapBun}));
        // col_i is fixed at 1, so adding the same admitted patient twice breaks the table's
        // primary key. For a second visit call addVisit with `withPatient` false.
        if (v.admission)
            this->exec(Sql::insert(QStringLiteral("ip_inf"), {"chartno_t", "col_i"}, {v.chartNo, 1}));
    }

    // The visit's rows; with `withPatient` also its patient, card and admission.
    void addVisit(const VisitRows &v, bool withPatient = true)
    {
        using orv::app::Sql;
        if (withPatient)
            addPatient(v);
        // Values are matched to columns by position, so both lists must change together.
        this->exec(Sql::insert(QStringLiteral("list"),
                               {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunchojejin_i", "bunbohum_i",
                                "bunjinrou_i", "johapno_t", "jungno_t", "johapbun_i", "price_b_tot_s",
                                "price_b_cho_s", "price_s_tot_s", "nm_t"},
                               {v.chartNo, v.ymd, v.kwa, v.ipwe, v.kind, v.bunBoHum, v.jinRou, v.johapNo, v.jungNo,
                                v.johapBun, v.priceTotal, v.priceClaim, v.patientTotal, v.name}));
        if (v.head)
            this->exec(Sql::insert(QStringLiteral("chart_head"),
                                   {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "defday_t", "jinroukwa_i"},
                                   {v.chartNo, v.ymd, v.kwa, v.ipwe, v.defDay, v.jinRouKwa}));
        // Diagnoses belong to a month, not a day: visit day 20260115 is stored under 202601.
        if (v.diagnosis)
            addDiagnosis(v.chartNo, v.ymd.left(6), v.kwa, v.ipwe, v.disKwa);
        // Lines are numbered from 1 in list order. A test that adds a further line with addLine
        // should continue after the last number used here.
        short row = 0;
        for (const LineRows &l : v.lines)
            addLine(v, ++row, l);
    }

    // Order line `row` of the visit.
    void addLine(const VisitRows &v, short row, const LineRows &l)
    {
        this->exec(orv::app::Sql::insert(
            QStringLiteral("chart_slip"),
            {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "nm_t", "dos_s", "day_s", "ps_i",
             "dosask_s", "hang_t", "mok_t", "bunchonggu_i", "i_ii_i", "codey_t", "danga_s", "wonnesayou_i"},
            {v.chartNo, v.ymd, v.kwa, v.ipwe, row, l.sw, l.code, l.nm, l.dos, l.day, l.ps, l.dosAsk, l.hang, l.mok,
             l.bunChongGu, l.i_ii, l.codeY, l.danGa, l.wonNeSaYou}));
    }

    void addDiagnosis(const QString &chartNo, const QString &ym, short kwa, short ipwe, short disKwa)
    {
        // The row number is always 1, so two calls for the same patient, month, kwa_i and ipwe_i
        // write the same row number.
        this->exec(orv::app::Sql::insert(QStringLiteral("chart_dis"),
                                         {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "code_t", "diskwa_i"},
                                         {chartNo, ym, kwa, ipwe, 1, QStringLiteral("J00"), disKwa}));
    }

    // A stored finding.
    void addError(const QString &chartNo, const QString &ymd, short kwa, short bunBoHum, int err)
    {
        // The text "old" and a date before the fixture's today let a test tell this leftover from
        // findings written by the run it checks.
        this->exec(orv::app::Sql::insert(
            QStringLiteral("ask_err"),
            {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "err_i", "err_t", "simsaymd_t", "bunbohum_i"},
            {chartNo, ymd, kwa, 1, err, QStringLiteral("old"), QStringLiteral("20260101"), bunBoHum}));
    }

    // Rows of a query, columns joined with " ".
    QStringList rows(const orv::app::Sql &q)
    {
        QStringList out;
        Class_AdoEngine &e = AdoEngine();
        // Any result other than Rows gives an empty list, so a test cannot tell an empty query
        // from a failed one here. The engine's single record set is used and closed, so do not
        // call this while reading another query through it.
        if (e.Open_Rs_I(q) == orv::app::QueryResult::Rows)
            for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
                QStringList cols;
                for (int i = 0; i < e.Rs.FieldCount(); ++i)
                    cols << e.Rs.Fields(i).toString();
                out << cols.join(QLatin1Char(' '));
            }
        e.Close_Rs();
        return out;
    }

    // The findings of a chart number, "number text", by number.
    QStringList findings(const QString &chartNo = QStringLiteral("100"))
    {
        // The visit day sorts before the number: finding 5 of 20260110 comes ahead of finding 2 of
        // 20260115.
        return rows(orv::app::Sql("SELECT err_i, err_t FROM ask_err WHERE chartno_t = ? ORDER BY ymd_t, err_i",
                                  {chartNo}));
    }
};

} // namespace claimstest

using ClaimsDbTest = claimstest::ClaimsFixture<DbTest>;
template <typename Row>
using ClaimsCaseTest = claimstest::ClaimsFixture<DbCaseTest<Row>>;
