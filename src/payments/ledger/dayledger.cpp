/*
 * Lists one day's ledger lines in two grids of the same layout, using a single query.
 * Load_Day_Ledger walks the result once, appending each line to the day's list and, when the chart
 * number matches, to the personal list too, so the second is a subset of the first in the same
 * order. setUpLedgerList gives each grid its columns beforehand; the load itself only replaces
 * rows. The caller's `busy` flag is both the guard against re-entry and the signal that the grids
 * are being filled.
 */
#include "payments/ledger/dayledger.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"

#include <QScopedValueRollback>

using namespace orv::app;

namespace orv::payments {

namespace {

// chartno_t has no column in the lists; it is fetched only to pick out the patient's own lines.
constexpr auto kDayLedgerLines =
    "SELECT delete_i, sw_list_i, ymd_t, row_i, timesunap_t, hangmok_t, price_ipkum_s, price_chulkum_s,"
    " price_s_sunapedii_s, price_s_sunapii_s, price_s_sunap_s, price_s_misuip_s, price_s_sunsu_s, price_s_dc_s,"
    " price_s_misu_s, price_s_sunsubojung_s, price_s_sunaped_s, price_s_hanbul_s, price_b_tot_s, price_b_cho_s,"
    " price_b_jang_s, price_b_de_s, kwa_i, sil_i, ipwe_i, chartno_t FROM jangbu"
    " WHERE ymd_t = ? AND timesunap_t > ? ORDER BY row_i, sw_list_i";

constexpr int kLedgerListColumns = 26;
constexpr int kCashColumn = 10;

// The fourth text is blank because setUpLedgerList puts the caller's `rowHead` there.
const char *const kLedgerListHeads[kLedgerListColumns] = {
    "취소",     "장부",     "일자",     "",         "시간",       "내  용",     "수입",       "지출",
    "수납금액", "현금수납", "카드수납", "실본인부담", "미수입금", "선납금",     "DC",         "미수금",
    "선납공제", "전수납금", "환불금",   "보험총진료비", "보험청구액", "장애인기금", "대불신청금", "진료과",
    "진료실",   "입/외"};

// The field of each column but the cash part; numbers are amounts except
// the kind, date, time, text and code columns.
struct ListField {
    int col;
    const char *field;
    bool text;
};
// Column 10 is missing on purpose, being calculated in appendLedgerLine. Columns marked as text
// are trimmed and keep their stored form; the rest are set as numbers.
const ListField kLedgerListFields[] = {
    {1, "delete_i", true},          {2, "sw_list_i", true},         {3, "ymd_t", true},
    {4, "row_i", true},             {5, "timesunap_t", true},       {6, "hangmok_t", true},
    {7, "price_ipkum_s", false},    {8, "price_chulkum_s", false},  {9, "price_s_sunapedii_s", false},
    {11, "price_s_sunapii_s", false}, {12, "price_s_sunap_s", false}, {13, "price_s_misuip_s", false},
    {14, "price_s_sunsu_s", false}, {15, "price_s_dc_s", false},    {16, "price_s_misu_s", false},
    {17, "price_s_sunsubojung_s", false}, {18, "price_s_sunaped_s", false}, {19, "price_s_hanbul_s", false},
    {20, "price_b_tot_s", false},   {21, "price_b_cho_s", false},   {22, "price_b_jang_s", false},
    {23, "price_b_de_s", false},    {24, "kwa_i", true},            {25, "sil_i", true},
    {26, "ipwe_i", true},
};

void appendLedgerLine(SpreadModel &list, const AdoRecordset &rs)
{
    const int r = list.MaxRows() + 1;
    list.setMaxRows(r);
    for (const ListField &f : kLedgerListFields) {
        const QString name = QString::fromLatin1(f.field);
        if (f.text)
            list.setText(r, f.col, rs.Text(name).trimmed());
        else
            list.setValue(r, f.col, rs.Num(name));
    }
    // An amount received of 10000 with a card part of 3000 shows 7000 here.
    list.setValue(r, kCashColumn,
                  rs.Num(QStringLiteral("price_s_sunapedii_s")) - rs.Num(QStringLiteral("price_s_sunapii_s")));
}

} // namespace

void setUpLedgerList(SpreadModel &list, const QString &rowHead)
{
    list.setMaxCols(kLedgerListColumns);
    list.setMaxRows(0);
    for (int c = 0; c < kLedgerListColumns; ++c)
        list.setText(0, c + 1, c + 1 == 4 ? rowHead : QString::fromUtf8(kLedgerListHeads[c]));
    // Column 1 carries delete_i, which the check cell shows as the cancel box.
    list.setCellType(1, SpreadModel::CellType::Check);
}

void Load_Day_Ledger(SpreadModel &day, SpreadModel &personal, const QString &chartNo, const QString &ymd,
                     bool &busy, AdoConnection &db)
{
    if (busy)
        return;
    // Raised before the lists are emptied, so that step counts as filling too, and put back to
    // false on every way out of the function.
    QScopedValueRollback<bool> filling(busy, true);
    day.setMaxRows(0);
    personal.setMaxRows(0);
    const QString patient = chartNo.trimmed();
    AdoRecordset rs;
    if (rs.Open(db, Sql(kDayLedgerLines, {ymd, QStringLiteral(" ")})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            appendLedgerLine(day, rs);
            // Both sides are trimmed, so padding in the stored number does not prevent a match.
            // Without the test for an empty patient, lines that have no chart number would all
            // land in the personal list.
            if (!patient.isEmpty() && rs.Text(QStringLiteral("chartno_t")).trimmed() == patient)
                appendLedgerLine(personal, rs);
        }
    }
    rs.Close();
}

} // namespace orv::payments
