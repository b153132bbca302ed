// The stored parts of Class_W_Yb: the prescription texts of `ps_yb` and the
// x-ray usage sets.
#include "masterdata/usage/class_w_yb.h"

#include "app/db/class_adoengine.h"
#include "app/db/writebatch.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "masterdata/usage/usagedetail.h"

using namespace orv::app;
using namespace orv::masterdata;

namespace {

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

void Class_W_Yb::Find_Ps_Yb()
{
    for (auto &table : m_ps)
        table.fill(QString());
    Class_AdoEngine &e = AdoEngine();
    if (e.Open_Rs_I(Sql(kPsRead)) == QueryResult::Rows) {
        for (; !e.Rs.Eof(); e.Rs.MoveNext())
            setPs_Yb_T(e.Rs.Int(QStringLiteral("row_i")), e.Rs.Int(QStringLiteral("col_i")),
                       e.Rs.Text(QStringLiteral("value_t")));
    }
    e.Close_Rs();
}

Verdict Class_W_Yb::Insert_Ps_Yb() const
{
    QList<Sql> statements{Sql(kPsDelete)};
    const QStringList columns{QStringLiteral("col_i"), QStringLiteral("row_i"), QStringLiteral("value_t")};
    for (int row = 0; row < kPsRows; ++row) {
        for (int col : kPsStoredCols) {
            const QString text = trimSpaces(Ps_Yb_T(row, col));
            if (!text.isEmpty())
                statements << Sql::insert(QStringLiteral("ps_yb"), columns,
                                          {col, row, Class_W_SubFunction::StringOverCheck(text, kPsTextBytes)});
        }
    }
    return execInOneTransaction(statements);
}

void Class_W_Yb::Xray_Yb_Search(const QString &G, const QString &N, const QString &YbCode)
{
    Xray_Yb_Clear();
    const QString g = trimSpaces(G), n = trimSpaces(N), code = trimSpaces(YbCode);
    Class_AdoEngine &e = AdoEngine();
    if (e.Open_Rs_I(Sql(kFilms, {g, n, code})) == QueryResult::Rows) {
        Xray_G_T = g;
        Xray_N_T = n;
        Xray_YbCode_T = code;
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            XraySlot *x = slot(e.Rs.Int(QStringLiteral("buyee_i")));
            if (!x)
                continue;
            x->dos = e.Rs.Num(QStringLiteral("dos_s"));
            x->filmCode = trimSpaces(e.Rs.Text(QStringLiteral("filmcode_t")));
            x->filmName = trimSpaces(e.Rs.Text(QStringLiteral("filmname_t")));
            x->filmDos = e.Rs.Num(QStringLiteral("filmdos_s"));
            x->addCode = trimSpaces(e.Rs.Text(QStringLiteral("addcode_t")));
            x->addName = trimSpaces(e.Rs.Text(QStringLiteral("addname_t")));
            x->addDos = e.Rs.Num(QStringLiteral("adddos_s"));
        }
    }
    e.Close_Rs();
}

bool Class_W_Yb::Xray_Yb_To_DimIn(const QString &G, const QString &N, const QString &AllYbCode_T)
{
    const QString code = trimSpaces(AllYbCode_T);
    const QString method = code.mid(2);
    const int site = static_cast<int>(numericValue(code.left(2)));
    Xray_Yb_Search(G, N, method);
    Xray_BuYee_I = static_cast<short>(site >= 50 ? site - 50 : site);
    Xray_New_I = site >= 50 ? 50 : 0;
    Class_AdoEngine &e = AdoEngine();
    const bool found = e.Open_Rs_I(Sql(kMethodName, {trimSpaces(G), trimSpaces(N), trimSpaces(method)})) == QueryResult::Rows;
    if (found)
        Xray_YbName_T = trimSpaces(e.Rs.Text(QStringLiteral("ybname_t")));
    e.Close_Rs();
    return found;
}
