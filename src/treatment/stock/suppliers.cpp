/*
 * Reads, saves and deletes supplier cards and works out a supplier's figures from the ledger. The
 * RowTable from supplierTable() ties each field to its column and serves both the SELECT and the
 * INSERT, so the two cannot drift apart. A card is saved by deleting its row and inserting it anew
 * in one transaction. The reads keep "no such row" apart from "the read failed", which is nullopt.
 */
#include "treatment/stock/suppliers.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

using namespace Schema;

// The leading space matters: the text is appended directly to a table name, for the read as well
// as for the delete in saveSupplier.
constexpr auto kByCode = " WHERE CI_EQ(office_code_t, ?)";
constexpr auto kDeleteSupplier = "DELETE FROM stock_office WHERE CI_EQ(office_code_t, ?)";
constexpr auto kLastPayment = "SELECT Stock_Ymd_T, Out_Price_S FROM stock_list "
                              "WHERE Out_Price_S > 0 AND CI_EQ(office_code_t, ?) "
                              "ORDER BY Stock_Ymd_T DESC, Stock_Ymd_Num_I DESC LIMIT 1";
// A receipt is recognised by its quantity, not its price, so goods received at price 0 still count
// as the latest receipt. Among entries of one day the highest number wins.
constexpr auto kLastReceipt = "SELECT Stock_Ymd_T, In_TotPrice_S FROM stock_list "
                              "WHERE In_TotDos_S > 0 AND CI_EQ(office_code_t, ?) "
                              "ORDER BY Stock_Ymd_T DESC, Stock_Ymd_Num_I DESC LIMIT 1";
// Without matching rows SUM still returns one row, holding NULLs; readSupplierAccount tests for
// that.
constexpr auto kSums = "SELECT SUM(In_TotPrice_S), SUM(Out_Price_S) FROM stock_list WHERE CI_EQ(office_code_t, ?)";

std::optional<QList<Supplier>> readSupplierRows(AdoConnection &db, const Sql &tail)
{
    const RowTable<Supplier> &t = supplierTable();
    DirectQuery q(db);
    if (q.Open(Sql(QStringLiteral("SELECT %1 FROM %2").arg(t.select(), t.name()) + tail.text, tail.args)) ==
        QueryResult::Error)
        return std::nullopt;
    QList<Supplier> out;
    for (; !q.Eof(); q.MoveNext()) {
        Supplier s;
        t.read(q, s);
        out << s;
    }
    return out;
}

// The latest entry's date and amount of `select`; false when the read failed.
bool readLatest(AdoConnection &db, const char *select, const QString &code, std::optional<QString> *ymd,
                double *amount)
{
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(select, {code}));
    // The outputs are written only when a row came back. Otherwise they keep the caller's
    // defaults, so an unset date means that there is no such entry, while the function still
    // returns true.
    if (r == QueryResult::Rows) {
        *ymd = q.Text(0).trimmed();
        *amount = q.Num(1);
    }
    return r != QueryResult::Error;
}

} // namespace

const RowTable<Supplier> &supplierTable()
{
    // Built on the first call and shared by every later one. The numbers are the column widths.
    static const RowTable<Supplier> t(
        "stock_office",
        {bind(text("Office_Code_T", 10), &Supplier::code), bind(text("Office_Nm_T", 60), &Supplier::name),
         bind(text("CEO_Nm_T", 20), &Supplier::ceo), bind(text("DamDang_Nm_T", 20), &Supplier::contact),
         bind(text("Tel_T", 20), &Supplier::tel), bind(text("Hp_T", 20), &Supplier::mobile),
         bind(text("Fax_T", 20), &Supplier::fax), bind(text("Post_T", 6), &Supplier::post),
         bind(text("Addr1_T", 60), &Supplier::addr1), bind(text("Addr2_T", 60), &Supplier::addr2),
         bind(text("Office_Num_T", 20), &Supplier::bizNo), bind(text("Office_Job_T", 60), &Supplier::bizKind)},
        {QStringLiteral("Office_Code_T")});
    return t;
}

std::optional<QList<Supplier>> readSuppliers(AdoConnection &db)
{
    return readSupplierRows(db, Sql(QStringLiteral(" ORDER BY UPPER(office_code_t), office_code_t")));
}

std::optional<std::optional<Supplier>> readSupplier(const QString &code, AdoConnection &db)
{
    const std::optional<QList<Supplier>> rows = readSupplierRows(db, Sql(QLatin1String(kByCode), {code.trimmed()}));
    if (!rows)
        return std::nullopt;
    // The outer optional tells that the read worked, the inner one whether the supplier exists.
    return rows->isEmpty() ? std::optional<Supplier>() : std::optional<Supplier>(rows->first());
}

Verdict saveSupplier(const Supplier &s, AdoConnection &db)
{
    const QString code = s.code.trimmed();
    if (code.isEmpty())
        return Verdict::failed();
    // A copy takes the trimmed code, so that the inserted row carries the same code the delete
    // looked for.
    Supplier row = s;
    row.code = code;
    {
        TransactionScope tx(db);
        // The delete ignores letter case: saving "ab1" replaces a row "AB1", and the code is then
        // stored as "ab1". A count of 0 means a new supplier and goes on to the insert.
        if (tx.ok() && db.ExecAffected(Sql(QStringLiteral("DELETE FROM stock_office") + QLatin1String(kByCode),
                                           {code})) >= 0 &&
            db.Exec(supplierTable().insert(row)) && tx.commit())
            return Verdict::told(QStringLiteral("거래처를 등록하였습니다."));
    }
    return Verdict::dbError(db.Errors);
}

Verdict deleteSupplier(const QString &code, AdoConnection &db)
{
    if (code.trimmed().isEmpty() || db.ExecAffected(Sql(kDeleteSupplier, {code.trimmed()})) < 0)
        return Verdict::failed();
    return Verdict::told(QStringLiteral("거래처를 삭제하였습니다."));
}

std::optional<SupplierAccount> readSupplierAccount(const QString &code, AdoConnection &db)
{
    SupplierAccount a;
    const QString c = code.trimmed();
    if (c.isEmpty())
        return a;
    if (!readLatest(db, kLastPayment, c, &a.lastPaymentYmd, &a.lastPayment) ||
        !readLatest(db, kLastReceipt, c, &a.lastReceiptYmd, &a.lastReceipt))
        return std::nullopt;
    DirectQuery q(db);
    if (q.Open(Sql(kSums, {c})) == QueryResult::Error)
        return std::nullopt;
    // Both sums must be present, otherwise balance stays unset and total 0. With receipts of
    // 500000 and payments of 300000, balance is 200000 and total 500000.
    if (!q.Eof() && !q.IsNull(0) && !q.IsNull(1)) {
        a.balance = q.Num(0) - q.Num(1);
        a.total = q.Num(0);
    }
    return a;
}

QString dashedYmd(const QString &ymd)
{
    // Cuts by position without checking the length: "20240305" gives "2024-03-05", an empty text
    // gives "--".
    return ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2);
}

} // namespace orv::treatment
