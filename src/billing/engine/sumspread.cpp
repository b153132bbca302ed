// The calculation view: totals, subtotal rows and priced lines of the
// chart in memory, in the chart windows' calculation grid.
#include "billing/engine/class_w_sumprice.h"

#include "app/grid/spreadmodel.h"
#include "chart/records/chartrec.h"

#include <QVariant>

namespace {

constexpr int kFirstLineCol = 17;
// Columns 17 to 51 hold the 35 fields of a line. Both limits must move together with the list in
// setLine.
constexpr int kLastLineCol = 51;

// A number, or an empty cell for 0.
void setAmount(orv::app::SpreadModel &g, int row, int col, double v)
{
    if (v == 0)
        g.setText(row, col, QString());
    else
        g.setValue(row, col, v);
}

void setLine(orv::app::SpreadModel &g, int row, const Class_W_Rec_Chart_Slip &l)
{
    // The order of this list is the column order. Hang_T and Mok_T must stay first, because
    // SumSpread_In sorts by these two columns.
    const QVariant cells[] = {l.Hang_T, l.Mok_T, l.BunChongGu_I, l.I_II_I, l.CodeY_T, l.HakInCode_T, l.Nm_T,
                              l.JumSu_S, l.DanGa_S, l.DosAsk_S, l.Day_S, l.Price_S, l.SuTakHosNo_T,
                              l.WonNeSaYou_I, l.Ps_I, l.PS_TuYak_S, l.PS_HeSu_S, l.YB_T, l.Code_T, l.Sw_I,
                              l.ilBan_I, l.BunBoHum_I, l.BunHakJang_I, l.BunWonNeWe_I, l.BunILBan_I,
                              l.PriceJe_S, l.PriceHeng_S, l.PriceIL_S, l.PriceSan_S, l.PriceJa_S, l.PriceGan_S,
                              l.Dos_S, l.AskGiGan_S, l.AskWeek_S, l.AskMonth_S};
    static_assert(std::size(cells) == kLastLineCol - kFirstLineCol + 1);
    int col = kFirstLineCol;
    for (const QVariant &c : cells) {
        // Strings are written as text, so a code such as "01" keeps its leading zero; every other
        // type goes in as a number.
        if (c.typeId() == QMetaType::QString)
            g.setText(row, col, c.toString());
        else
            g.setValue(row, col, c.toDouble());
        ++col;
    }
}

} // namespace

// Calculates nothing and shows what the chart holds, so it belongs after Price.
void Class_W_SumPrice::SumSpread_In(const ChartRecord &chart, orv::app::SpreadModel &g)
{
    // clearText takes the column before the row, while setValue and setText take the row first; -1
    // reaches to the end. Clearing first removes amounts and lines of a chart shown earlier.
    g.clearText(15, 1, 16, 10);
    g.clearText(14, 12, 16, -1);
    g.clearText(kFirstLineCol, 2, -1, -1);

    const Class_W_Rec_List &v = chart.List;
    const Class_W_Rec_Chart_Head &h = chart.Head;
    const double totals[] = {v.Price_B_Tot_S, v.Price_B_Bu_S, v.Price_B_Cho_S, v.Price_B_Jang_S, v.Price_B_De_S};
    for (int r = 1; r <= 5; ++r)
        g.setValue(r, 16, totals[r - 1]);
    g.setValue(7, 16, v.Price_S_Bi_S);
    g.setValue(8, 15, h.Price_CT_1_S);
    g.setValue(8, 16, h.Price_CT_2_S);
    g.setValue(9, 15, h.Price_So_1_S);
    g.setValue(9, 16, h.Price_So_2_S);
    // The stored fraction is shown as a percentage: 0.15 appears as 15.
    g.setValue(10, 15, h.Price_GaSanYul_S * 100);
    g.setValue(10, 16, h.Price_GaSanKum_S);

    // Subtotal row r lands in grid row r + 10, so the block starts at grid row 12. Row 1 is not
    // shown here.
    for (short r = 2; r <= Class_W_Rec_Chart_Head::kSoGeRows; ++r) {
        setAmount(g, r + 10, 14, h.SoGe_He_S(r));
        setAmount(g, r + 10, 15, h.SoGe_Je_S(r));
        setAmount(g, r + 10, 16, h.SoGe_Su_S(r));
    }

    int lastRow = 1;
    for (int i = 1; i <= ChartRecord::kOrderLines; ++i) {
        const Class_W_Rec_Chart_Slip &l = chart.Slip(i);
        // A skipped line leaves its grid row blank, since line i is written to row i + 1 whatever
        // came before.
        if (l.Hang_T.isEmpty())
            continue;
        setLine(g, i + 1, l);
        lastRow = i + 1;
    }
    // Grouped by item, then sub-item: the sort is stable, so the minor key first.
    g.sortBlock(kFirstLineCol, 2, -1, lastRow, kFirstLineCol + 1, Qt::AscendingOrder);
    // The second sort sets the final order by item and keeps the sub-item order of the first
    // within equal items.
    g.sortBlock(kFirstLineCol, 2, -1, lastRow, kFirstLineCol, Qt::AscendingOrder);
}
