// The stored parts of Class_W_Yb: the prescription texts of `ps_yb` and the
// x-ray usage sets.
#include "masterdata/usage/class_w_yb.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "masterdata/db/masterwrite.h"
#include "masterdata/usage/usagedetail.h"

#include <algorithm>

using namespace orv::app;
using namespace orv::masterdata;

namespace {

// A load reads the same range of columns that a save deletes, so Insert_Ps_Yb replaces just what
// Find_Ps_Yb looks at. The two conditions have to change together.
constexpr auto kPsRead = "SELECT col_i, row_i, value_t FROM ps_yb WHERE col_i < 6";
constexpr auto kPsDelete = "DELETE FROM ps_yb WHERE col_i < 6";
constexpr auto kFilms = "SELECT buyee_i, dos_s, filmcode_t, filmname_t, filmdos_s, addcode_t, addname_t, adddos_s"
                        " FROM xray_yblistsetup WHERE CI_EQ(g_t, ?) AND CI_EQ(n_t, ?) AND CI_EQ(ybcode_t, ?)"
                        " ORDER BY buyee_i ASC";
constexpr auto kMethodName =
    "SELECT ybname_t FROM xray_ybsetup WHERE CI_EQ(g_t, ?) AND CI_EQ(n_t, ?) AND CI_EQ(ybcode_t, ?)";
constexpr int kPsTextBytes = 60;
// The tables a save writes, in the order of a row's texts.
constexpr int kPsStoredCols[] = {1, 2, 4, 5};

} // namespace

void Class_W_Yb::Find_Ps_Yb(AdoConnection &db)
{
    // Emptied before the read because a blank text has no row in ps_yb, and its place would
    // otherwise keep the text of an earlier load.
    for (auto &table : m_ps)
        table.fill(QString());
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kPsRead)) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext())
            setPs_Yb_T(rs.Int(QStringLiteral("row_i")), rs.Int(QStringLiteral("col_i")), rs.Text(QStringLiteral("value_t")));
    }
}

Verdict Class_W_Yb::Insert_Ps_Yb(AdoConnection &db) const
{
    // The delete leads the list: run after the inserts, it would remove the new rows as well.
    QList<Sql> statements{Sql(kPsDelete)};
    const QStringList columns{QStringLiteral("col_i"), QStringLiteral("row_i"), QStringLiteral("value_t")};
    for (int row = 0; row < kPsRows; ++row) {
        // Column 3 is left out since it shares a table with column 2; storing both would write
        // each usage text twice.
        for (int col : kPsStoredCols) {
            const QString text = trimSpaces(Ps_Yb_T(row, col));
            if (!text.isEmpty())
                statements << Sql::insert(QStringLiteral("ps_yb"), columns,
                                          {col, row, Class_W_SubFunction::StringOverCheck(text, kPsTextBytes)});
        }
    }
    return writeInOneTransaction(
        [&statements](AdoConnection &conn) {
            // all_of stops at the first statement that fails, so the ones after it do not run, and
            // the false result goes to writeInOneTransaction.
            return std::all_of(statements.begin(), statements.end(), [&conn](const Sql &q) { return conn.Exec(q); });
        },
        db);
}

void Class_W_Yb::Xray_Yb_Search(const QString &G, const QString &N, const QString &YbCode, AdoConnection &db)
{
    Xray_Yb_Clear();
    const QString g = trimSpaces(G), n = trimSpaces(N), code = trimSpaces(YbCode);
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kFilms, {g, n, code})) == QueryResult::Rows) {
        // The keys are set only when film rows were found; after a search without rows they stay
        // empty.
        Xray_G_T = g;
        Xray_N_T = n;
        Xray_YbCode_T = code;
        for (; !rs.Eof(); rs.MoveNext()) {
            // A stored number outside 0..11 has no slot and its row is passed over. If two rows
            // carry the same number, the later one overwrites the earlier.
            XraySlot *x = slot(rs.Int(QStringLiteral("buyee_i")));
            if (!x)
                continue;
            x->dos = rs.Num(QStringLiteral("dos_s"));
            x->filmCode = trimSpaces(rs.Text(QStringLiteral("filmcode_t")));
            x->filmName = trimSpaces(rs.Text(QStringLiteral("filmname_t")));
            x->filmDos = rs.Num(QStringLiteral("filmdos_s"));
            x->addCode = trimSpaces(rs.Text(QStringLiteral("addcode_t")));
            x->addName = trimSpaces(rs.Text(QStringLiteral("addname_t")));
            x->addDos = rs.Num(QStringLiteral("adddos_s"));
        }
    }
}

bool Class_W_Yb::Xray_Yb_To_DimIn(const QString &G, const QString &N, const QString &AllYbCode_T, AdoConnection &db)
{
    const QString code = trimSpaces(AllYbCode_T);
    const QString method = code.mid(2);
    // "57A1" gives site 57 and method "A1", hence slot 7 with Xray_New_I 50; "07A1" gives slot 7
    // with Xray_New_I 0.
    const int site = static_cast<int>(numericValue(code.left(2)));
    // Has to run before the fields below are set, because it clears the whole working set,
    // Xray_BuYee_I and Xray_New_I included. Xray_Age_S is zeroed too.
    Xray_Yb_Search(G, N, method, db);
    Xray_BuYee_I = static_cast<short>(site >= 50 ? site - 50 : site);
    Xray_New_I = site >= 50 ? 50 : 0;
    AdoRecordset rs;
    // The name is looked up apart from the films, so a method without film rows still returns
    // true, with its slots and keys empty.
    const Sql q(kMethodName, {trimSpaces(G), trimSpaces(N), trimSpaces(method)});
    const bool found = Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows;
    if (found)
        Xray_YbName_T = trimSpaces(rs.Text(QStringLiteral("ybname_t")));
    return found;
}
