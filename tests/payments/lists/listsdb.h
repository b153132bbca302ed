/*
 * Gives the list tests a shared fixture: rows go in through payment(), visit() and approval(), a
 * loader under test fills a grid from `filter`, and listed() reads a column back. `Base` is the
 * parameterised test class, so the same helpers serve plain and table-driven suites. GoogleTest
 * builds a new fixture object for each test, so what a test changes in `filter` or `grid` does not
 * reach the next one.
 */
#pragma once
#include "payments/support/paymentsdb.h"

#include "app/grid/spreadmodel.h"
#include "payments/lists/paymentlists.h"

namespace orvtest {

// The payment lists' database: visit rows, payment rows, approvals and the
// cash ledger; a filter of 2005-06-15 to 2005-06-20 at access level 1 with
// the window's defaults.
template <typename Base>
class ListsDb : public PaymentsDb<Base>
{
protected:
    // Appends the ledger table `jangbu` as a list of its own after whatever the base asks for.
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return PaymentsDb<Base>::initialTables()
               + QList<QList<orv::app::Schema::Table>>{tablesNamed(orv::payments::tables(), {QStringLiteral("jangbu")})};
    }
    void SetUp() override
    {
        // A derived suite that overrides SetUp() has to call this one, or the filter keeps neither
        // the dates nor level 1.
        PaymentsDb<Base>::SetUp();
        filter.d0 = QStringLiteral("20050615");
        filter.d1 = QStringLiteral("20050620");
        filter.sunapLevel = 1;
    }

    // A payment row; `bunbohum` below 0 leaves it without a visit row.
    void payment(const char *chartNo, const char *ymd, const char *time, int bunbohum, int ipwe = 1, int kwa = 1,
                 int sil = 1, int paid = 0, int deleted = 0, const char *collector = "kim", int no = 1)
    {
        // Values are bound by position, so their order must follow the column list. Amounts are
        // not named here and keep the table's defaults; tests set them with an UPDATE afterwards.
        this->exec(orv::app::Sql("INSERT INTO list_append (chartno_t, ymd_t, timesunap_t, ipwe_i, kwa_i, sil_i,"
                                 " sw_sunap_i, delete_i, nm_sunap_t, no_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {QString::fromUtf8(chartNo), QString::fromLatin1(ymd), QString::fromLatin1(time),
                                  ipwe, kwa, sil, paid, deleted, QString::fromUtf8(collector), no}));
        // The collector and the paid flag are not passed on: the visit row of a paid payment still
        // has nurse "kim" and sw_sunap_i 0. `time` becomes the visit's timejinrou_t.
        if (bunbohum >= 0)
            visit(chartNo, ymd, time, bunbohum, ipwe, kwa, sil);
    }
    // A visit row with 1,000 won collected; does nothing when it exists.
    void visit(const char *chartNo, const char *ymd, const char *time, int bunbohum, int ipwe = 1, int kwa = 1,
               int sil = 1, const char *nurse = "kim", int paid = 0)
    {
        // The room is not part of the key: a second payment on the same day with the same kwa_i
        // and ipwe_i but another sil_i adds no second visit. The last four values repeat the key
        // for the subquery.
        this->exec(orv::app::Sql(
            "INSERT INTO list (chartno_t, ymd_t, timejinrou_t, bunbohum_i, ipwe_i, kwa_i, sil_i, nm_nurse_t,"
            " sw_sunap_i, price_s_sunapedii_s) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, 1000"
            " WHERE NOT EXISTS (SELECT 1 FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?)",
            {QString::fromUtf8(chartNo), QString::fromLatin1(ymd), QString::fromLatin1(time), bunbohum, ipwe, kwa, sil,
             QString::fromUtf8(nurse), paid, QString::fromUtf8(chartNo), QString::fromLatin1(ymd), kwa, ipwe}));
    }
    void approval(const char *chartNo, const char *ymd, const char *tradeNo, const char *kind, double price,
                  int kwa = 1, int ipwe = 1)
    {
        // The approval number is derived from the trade number, so "T1" is stored with "AT1".
        this->exec(orv::app::Sql("INSERT INTO aprvlog (chartno_t, ymd_t, kwa_i, ipwe_i, tradeno_t, sentencekind_t,"
                                 " approvalno_t, juminno_t, tradeprice_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {QString::fromUtf8(chartNo), QString::fromLatin1(ymd), kwa, ipwe,
                                  QString::fromLatin1(tradeNo), QString::fromLatin1(kind),
                                  QStringLiteral("A") + QString::fromLatin1(tradeNo), QStringLiteral("7001011234567"),
                                  price}));
    }

    // The texts of column `col` over the data rows.
    static QStringList listed(const orv::app::SpreadModel &g, int col)
    {
        QStringList out;
        // Rows 1 to 3 hold flags and totals, so data starts at row 4 and a grid with MaxRows() of
        // 3 gives an empty list.
        for (int r = 4; r <= g.MaxRows(); ++r)
            out << g.text(r, col);
        return out;
    }

    // The first value of `name` a query returns, trimmed; empty when none.
    QString one(const orv::app::Sql &q, const char *name = nullptr)
    {
        QString out;
        Class_AdoEngine &e = AdoEngine();
        // Any result but Rows leaves the text empty, so a caller cannot tell it from a blank
        // value. The record set is closed on either path.
        if (e.Open_Rs_I(q) == orv::app::QueryResult::Rows)
            out = (name ? e.Rs.Fields(QString::fromLatin1(name)) : e.Rs.Fields(0)).toString().trimmed();
        e.Close_Rs();
        return out;
    }

    orv::payments::PaymentListFilter filter;
    orv::app::SpreadModel grid;
};

} // namespace orvtest
