/*
 * Puts one visit's bill, order lines and chart head onto two grids, with the three queries sharing
 * one four-part key. setUpLedgerSlip shrinks the slip grid to a single row, and row 1 is then
 * shared: fillSlipHead writes its columns 1 and 2, fillBillFromVisit its columns 3 and 5.
 * fillSlipLines adds its rows below whatever the grid already holds, so a second fill without a
 * new set-up would list the orders twice. Each fill opens its own recordset on the caller's
 * connection and returns before writing a cell unless the query yields rows.
 */
#include "payments/ledger/billview.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"

#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr auto kBillVisitRow =
    "SELECT price_s_hunchal_s, price_s_misuip_s, price_s_sunsu_s, price_b_tot_s, price_b_cho_s, price_s_dc_s,"
    " price_s_misu_s, price_s_sunsubojung_s, price_s_sunaped_s, price_s_hanbul_s, price_s_sunapii_s,"
    " price_s_sunsu_cd_s, ysprint_i, jangbu_i, bunchojejin_i, bunbohum_i, price_b_bu_s, price_b_jang_s,"
    " price_b_de_s, price_s_tot_s, price_s_bi_s FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ?"
    " AND ipwe_i = ?";
// The last two placeholders take the two order kinds; row_i keeps lines of the same item and
// sub-item in a fixed order.
constexpr auto kBillSlipLines =
    "SELECT code_t, nm_t, sw_i, ps_i, hang_t, mok_t, dos_s, day_s, yb_t FROM chart_slip WHERE chartno_t = ?"
    " AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND (sw_i = ? OR sw_i = ?) ORDER BY hang_t, mok_t, row_i";
constexpr auto kBillChartHead =
    "SELECT jinroukwa_i, defday_t FROM chart_head WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";

const char *const kSlipHeads[] = {"코드", "처방명칭", "투약량", "횟수", "일수", "용법", "원외"};

// Sheet cells filled straight from the visit row.
struct BillField {
    int row, col;
    const char *field;
};
// Given as sheet row, then column. Column 8 of row 3 has no entry, so the fill leaves that cell
// alone. A field added here must also be in kBillVisitRow's column list.
const BillField kBillFields[] = {
    {3, 3, "price_s_hunchal_s"}, {3, 4, "price_s_misuip_s"}, {3, 5, "price_s_sunsu_s"},
    {3, 6, "price_b_tot_s"},     {3, 7, "price_b_cho_s"},    {3, 9, "price_b_bu_s"},
    {3, 10, "price_b_jang_s"},   {3, 11, "price_b_de_s"},    {3, 12, "price_s_tot_s"},
    {3, 13, "price_s_bi_s"},     {5, 3, "price_s_dc_s"},     {5, 4, "price_s_misu_s"},
    {5, 5, "price_s_sunsubojung_s"}, {5, 6, "price_s_sunaped_s"}, {5, 7, "price_s_hanbul_s"},
};

// The order must match the chartno_t, ymd_t, kwa_i, ipwe_i placeholders with which all three
// statements begin their conditions.
QVariantList keyValues(const VisitBillKey &k) { return {k.chartNo, k.ymd, k.kwa, k.ipwe}; }

// Expects the item code trimmed and with its leading zero: "2" would miss the entry for "02" and
// come out black, like any unlisted code.
WinColor slipColour(const QString &hang)
{
    static const QHash<QString, WinColor> kByItem = {
        {QStringLiteral("02"), Class_W_Const::Color_Blue},
        {QStringLiteral("03"), Class_W_Const::Color_Black},
        {QStringLiteral("04"), Class_W_Const::Color_BlackYellow},
        {QStringLiteral("08"), Class_W_Const::Color_Green},
        {QStringLiteral("10"), Class_W_Const::Color_BlackWhiteBlack},
        {QStringLiteral("XX"), Class_W_Const::Color_Red},
    };
    return kByItem.value(hang, Class_W_Const::Color_Black);
}

QString shortNumber(double v) { return QString::number(v, 'g', 6); }

} // namespace

QString ledgerPanelName(const QString &name)
{
    // A name that starts with the bracket gives an empty caption, and a space before the bracket
    // is kept.
    const int open = name.indexOf(QLatin1Char('('));
    return open < 0 ? name : name.left(open);
}

QString ledgerPanelDate(const QString &ymd)
{
    // Cuts by position without checking the length: "20240305" gives "2024-03-05", while an empty
    // date gives "--".
    return ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2);
}

void setUpLedgerSlip(SpreadModel &slip)
{
    slip.setMaxCols(int(std::size(kSlipHeads)));
    slip.setMaxRows(1);
    for (int c = 0; c < int(std::size(kSlipHeads)); ++c)
        slip.setText(0, c + 1, QString::fromUtf8(kSlipHeads[c]));
}

std::optional<LoadedBill> fillBillFromVisit(SpreadModel &bill, SpreadModel &slip, const VisitBillKey &key,
                                            AdoConnection &db)
{
    AdoRecordset rs;
    if (rs.Open(db, Sql(kBillVisitRow, keyValues(key))) != QueryResult::Rows)
        return std::nullopt;
    // Reads from the recordset's current row, so every use has to come before rs.Close().
    const auto n = [&rs](const char *f) { return rs.Num(QString::fromLatin1(f)); };
    for (const BillField &f : kBillFields)
        bill.setValue(f.row, f.col, n(f.field));
    // Whole won: the fraction is dropped, before and after the deductions.
    const double added = std::trunc(n("price_s_hunchal_s") + n("price_s_misuip_s") + n("price_s_sunsu_s"));
    // For example, parts adding up to 1501.2 become 1501; deductions of 100.5 leave 1400.5, which
    // is stored as 1400. The cut goes toward zero, so -100.5 becomes -100.
    const double received = std::trunc(added - n("price_s_dc_s") - n("price_s_misu_s") - n("price_s_sunsubojung_s")
                                       - n("price_s_sunaped_s") - n("price_s_hanbul_s"));
    const double card = n("price_s_sunapii_s") + n("price_s_sunsu_cd_s");
    bill.setValue(7, 3, received);
    bill.setValue(7, 5, card);
    // Cash is derived, not read, so (7,4) and (7,5) add up to (7,3): 10000 received with 3000 and
    // 2000 by card leaves 5000. It turns negative when the card part is the larger.
    bill.setValue(7, 4, received - card);
    bill.setChecked(6, 6, rs.Int(QStringLiteral("ysprint_i")) == 1);
    bill.setChecked(7, 6, rs.Int(QStringLiteral("jangbu_i")) == 1);
    slip.setText(1, 3, Class_W_Const::Item_ChoJeJinBun_T(short(rs.Int(QStringLiteral("bunchojejin_i")))));
    slip.setText(1, 5, Class_W_Const::Item_PersonBoHumBun_T(short(rs.Int(QStringLiteral("bunbohum_i")))));
    const LoadedBill loaded{n("price_s_hunchal_s"), n("price_b_tot_s"), n("price_b_cho_s")};
    rs.Close();
    return loaded;
}

// A dose of 6 with a usage starting with "3" gives 2 per time and a divisor of 3. Only one
// character counts, so "12" divides by 1. `times` may be null.
float slipDosePerTime(float dose, const QString &usage, int *times)
{
    const QString code = usage.trimmed();
    int n = code.isEmpty() || !code.at(0).isDigit() ? 0 : code.at(0).digitValue();
    // Covers both the missing digit and a leading 0, which would otherwise divide by zero.
    if (n <= 0)
        n = 1;
    if (times)
        *times = n;
    return Class_W_SubFunction::SaSa_O_Ip_Sosu2(dose / float(n));
}

void fillSlipLines(SpreadModel &slip, const VisitBillKey &key, AdoConnection &db)
{
    AdoRecordset rs;
    QVariantList args = keyValues(key);
    args << Class_W_Const::Slip_PI_I << Class_W_Const::Slip_Medi_I;
    if (rs.Open(db, Sql(kBillSlipLines, args)) != QueryResult::Rows)
        return;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The row has to exist before its cells are set; starting after MaxRows() keeps the head
        // in row 1 intact.
        const int r = slip.MaxRows() + 1;
        slip.setMaxRows(r);
        const QString code = rs.Text(QStringLiteral("code_t")).trimmed();
        const QString name = rs.Text(QStringLiteral("nm_t")).trimmed();
        const QString hang = rs.Text(QStringLiteral("hang_t")).trimmed();
        const QString usage = rs.Text(QStringLiteral("yb_t")).trimmed();
        const short ps = short(rs.Int(QStringLiteral("ps_i")));
        const float dose = float(rs.Num(QStringLiteral("dos_s")));
        const double days = rs.Num(QStringLiteral("day_s"));
        slip.setText(r, 1, code);
        slip.setText(r, 2, name);
        // Columns 3 to 5 are filled for medication lines only; the other kind shows code, name,
        // usage and mark.
        if (rs.Int(QStringLiteral("sw_i")) == Class_W_Const::Slip_Medi_I) {
            // Lines with a non-zero ps_i or of item "03" have their dose split into dose per time
            // and times. The others put the undivided dose into column 4 and leave column 3 blank.
            if (ps != 0 || hang == QLatin1String("03")) {
                int times = 1;
                slip.setText(r, 3, shortNumber(slipDosePerTime(dose, usage, &times)));
                slip.setValue(r, 4, times);
            } else {
                slip.setText(r, 4, shortNumber(dose));
            }
            slip.setText(r, 5, shortNumber(days));
        }
        slip.setText(r, 6, usage);
        slip.setValue(r, 7, ps);
        if (!code.isEmpty() && !name.isEmpty()) {
            const QColor colour = WinColor_To_QColor(slipColour(hang));
            for (int c = 1; c <= slip.MaxCols(); ++c)
                slip.setForeColor(r, c, colour);
        }
    }
    rs.Close();
}

void fillSlipHead(SpreadModel &slip, const VisitBillKey &key, AdoConnection &db)
{
    AdoRecordset rs;
    if (rs.Open(db, Sql(kBillChartHead, keyValues(key))) != QueryResult::Rows)
        return;
    // The stored department code is first turned into a position, and that position selects the
    // item text.
    slip.setText(1, 1, Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(short(rs.Int(QStringLiteral("jinroukwa_i"))))));
    slip.setText(1, 2, rs.Text(QStringLiteral("defday_t")).trimmed());
    rs.Close();
}

} // namespace orv::payments
