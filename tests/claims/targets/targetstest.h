/*
 * Fills the database for tests of the claim-target selection and turns the resulting grid into
 * strings that are easy to compare. SetUp prepares the tables and a default threshold; a test then
 * adds Visit and Stay values, runs its selection, and passes the grid to rows() or targets(). The
 * database is the state shared by these steps, so the rows must be added before the selection
 * runs.
 */
#pragma once
#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "billing/billingschema.h"
#include "claims/targets/claimtarget.h"

// Fixtures of the claim-target selections: visit rows, admissions and the
// fixed-amount threshold, and the grid read back as text.
namespace targetstest {

using claimstest::u;

// A visit row of claim group 1 with one order line of `code`; an insured
// outpatient visit of department 1 by default.
struct Visit {
    // The chart number and date have no default and must be given by each test.
    const char *chartNo;
    const char *ymd;
    short bunBoHum = 1;
    double total = 10000;
    // Stored as price_b_bu_s, beside the total in price_b_tot_s; the two are independent, so a
    // test that changes one may need to set the other.
    double share = 3000;
    short ipwe = 1;
    short kwa = 1;
    short jinRou = 0;
    // Stored in sw_etc3_i, a column whose name doesn't show this use; the claim group below goes
    // to sw_etc4_i in the same way.
    short elderly = 0;
    short countPs = 0;
    const char *code = "AA100";
    short group = 1;
    // Stored in price_b_jang_s, and the advance below in price_b_de_s.
    double disabled = 0;
    double advance = 0;
};

// An admission of claim month 2026-01 in department 1.
struct Stay {
    const char *chartNo;
    short kind;
    // The default claim period is the January part of a longer admission: add() always writes
    // 2025-12-28 to 2026-02-05 as the admission itself. A test that moves the period to another
    // month has to change askYm too, as nothing derives it.
    const char *askStart = "20260101";
    const char *askEnd = "20260131";
    short kwa = 1;
    short col = 1;
    const char *askYm = "202601";
};

template <typename Base>
class TargetsFixture : public claimstest::ClaimsFixture<Base>
{
protected:
    QList<QList<orv::app::Schema::Table>> moreTables() const override { return {orv::billing::tables()}; }
    void SetUp() override
    {
        claimstest::ClaimsFixture<Base>::SetUp();
        // A skip in the base SetUp only ends that function, so it has to be checked here before
        // the database is touched.
        if (this->IsSkipped())
            return;
        setThreshold(15000);
        AdoEngine().Close_Db();
    }

    // Row U_Yek_P of the automatic fees for department index 0.
    void setThreshold(double won)
    {
        // Emptying the table first lets a test call this again after SetUp: the new amount
        // replaces the 15,000 instead of standing beside it.
        this->exec(orv::app::Sql("DELETE FROM automedi"));
        this->exec(orv::app::Sql::insert(QStringLiteral("automedi"), {"ymd_t", "ganada_i", "row_i", "priceje_s"},
                                         {QStringLiteral("20250101"), 3, 53, won}));
    }

    void add(const Visit &v)
    {
        using orv::app::Sql;
        // Columns and values are matched by position, so a new column needs its value at the same
        // place in the second list.
        this->exec(Sql::insert(QStringLiteral("list"),
                               {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "bunjinrou_i", "sw_etc3_i",
                                "sw_etc4_i", "johapno_t", "jungno_t", "nm_t", "price_b_tot_s", "price_b_bu_s",
                                "price_b_jang_s", "price_b_de_s", "count_ps_i"},
                               {QString::fromLatin1(v.chartNo), QString::fromLatin1(v.ymd), v.kwa, v.ipwe, v.bunBoHum,
                                v.jinRou, v.elderly, v.group, QStringLiteral("12345678"), QStringLiteral("J1"),
                                u("환자") + QString::fromLatin1(v.chartNo), v.total, v.share, v.disabled, v.advance,
                                v.countPs}));
        // Repeats the chart, date, department and in/out values of the visit row, which tie the
        // order line to its visit.
        this->exec(Sql::insert(QStringLiteral("chart_slip"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "code_t"},
                               {QString::fromLatin1(v.chartNo), QString::fromLatin1(v.ymd), v.kwa, v.ipwe, 1,
                                QString::fromLatin1(v.code)}));
    }

    void add(const Stay &s)
    {
        // The fixed dates differ on purpose of comparison: 26, 27, 28 and 29 December go to four
        // different columns, and the codes 1, 2, 3 and 4 to four others, so a mixed-up column
        // shows in the result.
        this->exec(orv::app::Sql::insert(
            QStringLiteral("ip_inf"),
            {"chartno_t", "col_i", "ipwongb_i", "startymd_t", "endymd_t", "askstartymd_t", "askendymd_t", "askym_t",
             "kwa_i", "kulga_i", "chirougb_i", "jinstartymd_t", "sunginymd_t", "balsengymd_t", "officenm_t", "buyee_t",
             "prev_illness_i", "sepa_ask_i"},
            {QString::fromLatin1(s.chartNo), s.col, s.kind, QStringLiteral("20251228"), QStringLiteral("20260205"),
             QString::fromLatin1(s.askStart), QString::fromLatin1(s.askEnd), QString::fromLatin1(s.askYm), s.kwa, 1, 2,
             QStringLiteral("20251227"), QStringLiteral("20251229"), QStringLiteral("20251226"), u("회사"),
             u("부위"), 3, 4}));
    }

    // Rows of the grid: "chart|category|5 6 7|days|13-14|26/27/28/29/30".
    static QStringList rows(const orv::app::SpreadModel &g)
    {
        // Separators are written even for empty cells, so a blank row reads "||  ||-|////" and the
        // parts keep their places. The strings follow grid order, so comparing the list also
        // checks the sorting.
        QStringList out;
        for (int r = 1; r <= g.MaxRows(); ++r)
            out << QStringList{g.text(r, 1), g.text(r, 4),
                               g.text(r, 5) + QLatin1Char(' ') + g.text(r, 6) + QLatin1Char(' ') + g.text(r, 7),
                               g.text(r, 10), g.text(r, 13) + QLatin1Char('-') + g.text(r, 14),
                               QStringList{g.text(r, 26), g.text(r, 27), g.text(r, 28), g.text(r, 29), g.text(r, 30)}
                                   .join(QLatin1Char('/'))}
                       .join(QLatin1Char('|'));
        return out;
    }

    // "chart:category" of each row.
    static QStringList targets(const orv::app::SpreadModel &g)
    {
        QStringList out;
        for (int r = 1; r <= g.MaxRows(); ++r)
            out << g.text(r, 1) + QLatin1Char(':') + g.text(r, 4);
        return out;
    }
};

} // namespace targetstest
