/*
 * Reads suppliers' drug registrations as rows of display text, and adds or removes a single
 * registration. Both lists are built on one shared SELECT, so readDrugRows can turn either result
 * into cells through kColumnOf and drugCell. The writes check isDrugRowKey and the supplier code
 * before they reach the database, then find the row through registrationSql, which ignores letter
 * case in the codes but wants the exact version date.
 */
#include "treatment/stock/supplierdrugs.h"

#include "app/db/directquery.h"
#include "app/db/schema.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

using namespace Schema;

// Left joins from `stock_medi`: one row per registration, with the master
// row of its version and the drug's stock row where they exist.
#define ORV_STOCK_DRUG_ROWS                                                                                      \
    "SELECT s.medi_ymd_t, s.medi_code_t, m.codey_t, m.nmk_t, m.bunbohum_i, m.bunhakjang_i, m.BunWonNeWe_I, "     \
    "m.BunChongGu_I, m.BunILBan_I, m.BunMaYak_I, m.nmoffice_t, m.JeGoJukJungSu_S, j.def_jego_s, j.hun_jego_s "   \
    "FROM stock_medi s LEFT JOIN stock_jego j ON CI_EQ(j.medi_code_t, s.medi_code_t) "                           \
    "LEFT JOIN medi m ON CI_EQ(m.code_t, s.medi_code_t) AND m.ymd_t = s.medi_ymd_t "
constexpr auto kSupplierDrugs =
    ORV_STOCK_DRUG_ROWS "WHERE CI_EQ(s.office_code_t, ?) ORDER BY s.medi_code_t ASC, s.medi_ymd_t DESC";
// Every supplier's registrations, by code and then supplier (letter case aside).
constexpr auto kStockStatus =
    ORV_STOCK_DRUG_ROWS "ORDER BY UPPER(s.medi_code_t), UPPER(s.office_code_t), s.office_code_t";
#undef ORV_STOCK_DRUG_ROWS
// Begins at FROM so that registrationSql can put the verb in front. The placeholders are supplier,
// version date and drug code, in that order.
constexpr auto kRegistration = " FROM stock_medi WHERE CI_EQ(office_code_t, ?) AND medi_ymd_t = ? "
                               "AND CI_EQ(medi_code_t, ?)";
constexpr auto kAddRegistration = "INSERT INTO stock_medi (Office_Code_T, Medi_Code_T, Medi_Ymd_T) VALUES (?, ?, ?)";

// Query columns by grid column (1-based index - 1); -1 is the English name, left empty.
constexpr int kColumnOf[kSupplierDrugColumns] = {0, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// Counts query columns from 0: 11 is JeGoJukJungSu_S, 12 and 13 the two stock columns. A column
// added to the SELECT before them shifts this number and the entries of kColumnOf.
constexpr int kFirstNumber = 11; // the quantities are numbers, shown as such

QString drugCell(const DirectQuery &q, int column)
{
    // The test for -1 must come first, as it is no query column. NULL comes from a left join
    // without a partner too, so a drug without a stock row shows an empty cell, not 0.
    if (column < 0 || q.IsNull(column))
        return {};
    return column >= kFirstNumber ? QString::number(q.Num(column)) : q.Text(column).trimmed();
}

Sql registrationSql(const char *verb, const QString &office, const QString &ymd, const QString &code)
{
    return Sql(QLatin1String(verb) + QLatin1String(kRegistration), {office.trimmed(), ymd.trimmed(), code.trimmed()});
}

} // namespace

bool isDrugRowKey(const QString &ymd, const QString &mediCode)
{
    return ymd.trimmed().size() == 8 && !mediCode.trimmed().isEmpty();
}

std::optional<QList<QStringList>> readSupplierDrugs(const QString &officeCode, AdoConnection &db)
{
    // An empty list, not nullopt, so the caller does not take a missing code for a failed read.
    if (officeCode.trimmed().isEmpty())
        return QList<QStringList>();
    return readDrugRows(Sql(kSupplierDrugs, {officeCode.trimmed()}), db);
}

std::optional<QList<QStringList>> readStockStatus(AdoConnection &db) { return readDrugRows(Sql(kStockStatus), db); }

std::optional<QList<QStringList>> readDrugRows(const Sql &query, AdoConnection &db)
{
    QList<QStringList> out;
    DirectQuery q(db);
    if (q.Open(query) == QueryResult::Error)
        return std::nullopt;
    for (; !q.Eof(); q.MoveNext()) {
        QStringList cells;
        for (const int c : kColumnOf)
            cells << drugCell(q, c);
        out << cells;
    }
    return out;
}

Verdict registerSupplierDrug(const QString &officeCode, const QString &ymd, const QString &mediCode,
                             AdoConnection &db)
{
    if (officeCode.trimmed().isEmpty() || !isDrugRowKey(ymd, mediCode))
        return Verdict::failed();
    {
        TransactionScope tx(db);
        // The delete comes first because the key would refuse the same version twice. A count of 0
        // is the normal first registration; only a negative count is a failure. Another version of
        // the drug is not matched by the delete, so the insert then fails and the chain stops
        // before commit().
        if (tx.ok() && db.ExecAffected(registrationSql("DELETE", officeCode, ymd, mediCode)) >= 0 &&
            db.Exec(Sql(kAddRegistration, {stored(text("Office_Code_T", 10), officeCode),
                                            stored(text("Medi_Code_T", 10), mediCode),
                                            stored(text("Medi_Ymd_T", 8), ymd)})) &&
            tx.commit())
            return Verdict::told(QStringLiteral("거래처별 약품을 등록하였습니다."));
    }
    return Verdict::dbError(db.Errors);
}

Verdict removeSupplierDrug(const QString &officeCode, const QString &ymd, const QString &mediCode,
                           AdoConnection &db)
{
    // Only a negative count fails: a registration that was already gone (count 0) gets the deleted
    // message too.
    if (officeCode.trimmed().isEmpty() || !isDrugRowKey(ymd, mediCode) ||
        db.ExecAffected(registrationSql("DELETE", officeCode, ymd, mediCode)) < 0)
        return Verdict::failed();
    return Verdict::told(QStringLiteral("거래처별 약품를 삭제하였습니다."));
}

} // namespace orv::treatment
