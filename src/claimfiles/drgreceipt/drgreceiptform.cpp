/*
 * Builds the five grids of the receipt form, gives stored cell numbers their places on them, and
 * carries a receipt between the form and the structures that are stored. The constructor sets
 * labels, cell types and locks once; Drgys_Clear then empties the data cells whenever a receipt is
 * shown. Edits pass through ReceiptGrid::setData, and a change in the item grid runs sumItems,
 * whose row 15 feeds Drgys_ReCalcPrice. The totals do not follow an edit by themselves:
 * Drgys_ReCalcPrice has to be called for them. gather and show both rely on cellPlace, so a stored
 * number must keep its place.
 */
#include "claimfiles/drgreceipt/drgreceiptform.h"

#include <cmath>

using namespace orv::app;

namespace orv::claimfiles::drgreceipt {

namespace {

const char *const kHeadLabels[6][2] = {
    {"영수증 번호", "사업자 등록번호"}, {"사업장 소재지", ""}, {"상  호", "성  명"},
    {"환자 등록번호", "환자 성명"},     {"병  실", "진료과목"}, {"진료기간", "DRG 분류번호"},
};
// Entry i labels item row i + 2, so the last one, index 10, belongs to row 12.
const char *const kItemLabels[] = {"진찰료",   "입원료", "식  대",    "마취료",       "정신요법료", "처치및수술료",
                                   "검사료",   "방사선료", "MRI진단료", "초음파진단료", "기 타"};
const char *const kTotalLabels[] = {"총진료비", "본인 부담액", "보험자 부담액", "환자부담총액", "이미납부한금액"};
// Row 1 of the item grid holds the headings, rows 2 to 14 the amounts and row 15 their sums.
constexpr int kItemRows = 15, kFirstItemRow = 2, kLastItemRow = 14, kSumRow = 15;

void label(SpreadModel &g, int row, int col, const char *utf8)
{
    g.setText(row, col, QString::fromUtf8(utf8));
    g.cellRef(row, col).locked = true;
}

NumberField amountOfReceipt() { return {QStringLiteral("금액"), -double(kAmountLimit), double(kAmountLimit), false, false}; }

void amountCell(SpreadModel &g, int row, int col, bool locked)
{
    SpreadModel::Cell &c = g.cellRef(row, col);
    c.type = SpreadModel::CellType::Number;
    c.locked = locked;
    g.setNumberField(row, col, amountOfReceipt());
}

// Returns nullopt when the text is no number the amount field accepts; the cast to qint64 drops
// the fraction of a value that has one.
std::optional<qint64> wholeAmount(const QString &text)
{
    const TypedNumber n = readTypedNumber(text, amountOfReceipt());
    return n.ok() ? std::optional<qint64>(qint64(n.value)) : std::nullopt;
}

} // namespace

// Checks an edit of an amount cell before the base class stores it. An accepted text is stored as
// plain digits of the parsed value, so the cell never keeps the user's own spelling of the number.
// Blank text skips the check and is stored as typed, which lets a cell be emptied.
bool ReceiptGrid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole && index.isValid()) {
        // Model indexes count from 0, the grid's cells from 1.
        const Cell &c = cell(index.row() + 1, index.column() + 1);
        const QString text = value.toString();
        if (c.type == CellType::Number && !text.trimmed().isEmpty()) {
            const std::optional<qint64> won = wholeAmount(text);
            if (!won)
                return false;
            return SpreadModel::setData(index, QString::number(*won), role);
        }
    }
    return SpreadModel::setData(index, value, role);
}

DrgReceiptForm::DrgReceiptForm(QObject *parent) : QObject(parent)
{
    const int sizes[5][2] = {{6, 4}, {kItemRows, 3}, {3, 4}, {5, 2}, {2, 1}};
    // The form is the parent of each grid and deletes them with itself.
    for (int g = 0; g < 5; ++g)
        SpM[std::size_t(g)] = new ReceiptGrid(sizes[g][0], sizes[g][1], this);
    buildHead();
    buildItems();
    buildFullPay();
    buildTotals();
    // The item grid alone is watched, since its row 15 is the one sum kept up to date on every
    // change.
    connect(SpM[Items], &QAbstractItemModel::dataChanged, this, [this] { sumItems(); });
    Drgys_Clear(*this);
}

void DrgReceiptForm::buildHead()
{
    SpreadModel &g = grid(Head);
    for (int r = 1; r <= 6; ++r) {
        label(g, r, 1, kHeadLabels[r - 1][0]);
        label(g, r, 3, kHeadLabels[r - 1][1]);
    }
    // Row 2 has no second label, so the cell beside the empty label is locked as well and only
    // column 2 takes text.
    g.cellRef(2, 4).locked = true;
}

void DrgReceiptForm::buildItems()
{
    SpreadModel &g = grid(Items);
    label(g, 1, 1, "항         목");
    label(g, 1, 2, "비급여");
    label(g, 1, 3, "선택진료");
    for (int r = kFirstItemRow; r <= 11; ++r)
        label(g, r, 1, kItemLabels[r - kFirstItemRow]);
    // Written without label() because that would lock the cell: the names of rows 12 to 14 can be
    // changed and are stored with their amounts.
    g.setText(12, 1, QString::fromUtf8(kItemLabels[12 - kFirstItemRow]));
    for (int r = kFirstItemRow; r <= kLastItemRow; ++r)
        for (int c = 2; c <= 3; ++c)
            amountCell(g, r, c, false);
    label(g, kSumRow, 1, "계");
    for (int c = 2; c <= 3; ++c)
        amountCell(g, kSumRow, c, true);
}

void DrgReceiptForm::buildFullPay()
{
    SpreadModel &g = grid(FullPay);
    label(g, 1, 1, "");
    label(g, 1, 2, "                     전  액  본  인  부  담");
    label(g, 1, 3, "");
    label(g, 1, 4, "");
    label(g, 2, 1, "항  목");
    label(g, 3, 1, "금  액");
    for (int c = 2; c <= 4; ++c)
        amountCell(g, 3, c, false);
}

void DrgReceiptForm::buildTotals()
{
    SpreadModel &t = grid(Totals);
    for (int r = 1; r <= 5; ++r) {
        label(t, r, 1, kTotalLabels[r - 1]);
        // Of the totals only row 5, the amount already paid, is left open for typing.
        amountCell(t, r, 2, r != 5);
    }
    SpreadModel &rec = grid(Received);
    label(rec, 1, 1, "영수액");
    amountCell(rec, 2, 1, true);
}

qint64 DrgReceiptForm::amount(Grid g, int row, int col) const
{
    return qint64(std::llround(grid(g).value(row, col)));
}

void DrgReceiptForm::setAmount(Grid g, int row, int col, qint64 won)
{
    grid(g).setText(row, col, QString::number(won));
}

void DrgReceiptForm::sumItems()
{
    // Writing row 15 changes the grid this method listens to; the flag keeps that change from
    // starting another summing run inside this one.
    if (m_summing)
        return;
    m_summing = true;
    for (int c = 2; c <= 3; ++c) {
        qint64 sum = 0;
        for (int r = kFirstItemRow; r <= kLastItemRow; ++r)
            sum += amount(Items, r, c);
        const QString text = QString::number(sum);
        // Row 15 is written only when its text differs, so an edit that leaves a column's sum
        // alone causes no further change there.
        if (grid(Items).text(kSumRow, c) != text)
            setAmount(Items, kSumRow, c, sum);
    }
    m_summing = false;
}

QList<int> cellNumbers()
{
    QList<int> out;
    for (const auto &[from, to] : {std::pair{1, 13}, std::pair{21, 33}, std::pair{41, 43}, std::pair{61, 65}})
        for (int n = from; n <= to; ++n)
            out << n;
    return out;
}

// Turns a stored number into a grid cell: 1 to 13 are column 2 and 21 to 33 column 3 of item rows
// 2 to 14, 41 to 43 the full-pay amounts, 61 to 65 the totals. For example 12 gives row 13, column
// 2 with its name in column 1, and 25 gives row 6, column 3. Numbers 1 to 10 and 21 to 33 carry no
// name. The item sums and the received amount have no number and so are not stored.
std::optional<CellPlace> cellPlace(int colys)
{
    using G = DrgReceiptForm;
    if (colys >= 1 && colys <= 13)
        return colys >= 11 ? CellPlace{G::Items, colys + 1, 2, colys + 1, 1} : CellPlace{G::Items, colys + 1, 2};
    if (colys >= 21 && colys <= 33)
        return CellPlace{G::Items, colys - 19, 3};
    if (colys >= 41 && colys <= 43)
        return CellPlace{G::FullPay, 3, colys - 39, 2, colys - 39};
    if (colys >= 61 && colys <= 65)
        return CellPlace{G::Totals, colys - 60, 2, colys - 60, 1};
    return std::nullopt;
}

void Drgys_Clear(DrgReceiptForm &form)
{
    for (int r = 1; r <= 6; ++r)
        for (const int c : {2, 4})
            form.setHead(c, r, QString());
    SpreadModel &items = form.grid(DrgReceiptForm::Items);
    for (int r = kFirstItemRow; r <= kLastItemRow; ++r)
        for (int c = 2; c <= 3; ++c)
            items.setText(r, c, QString());
    // Row 2 holds the names of the full-pay items, row 3 their amounts; both are data.
    for (int r = 2; r <= 3; ++r)
        for (int c = 2; c <= 4; ++c)
            form.grid(DrgReceiptForm::FullPay).setText(r, c, QString());
    for (int r = 1; r <= 5; ++r)
        form.grid(DrgReceiptForm::Totals).setText(r, 2, QString());
    form.grid(DrgReceiptForm::Received).setText(2, 1, QString());
    items.setText(12, 1, QStringLiteral("기타"));
    items.setText(13, 1, QString());
    items.setText(14, 1, QString());
}

// With non-covered 10,000, patient's share 20,000, selected care 3,000, full pay 5,000 and 8,000
// already paid, totals row 4 becomes 38,000 and the received amount 30,000. The item sums are read
// from row 15, so they must be current.
void Drgys_ReCalcPrice(DrgReceiptForm &form)
{
    using G = DrgReceiptForm;
    const qint64 a = form.amount(G::Items, kSumRow, 2);
    const qint64 b = form.amount(G::Items, kSumRow, 3);
    qint64 c = 0;
    for (int col = 2; col <= 4; ++col)
        c += form.amount(G::FullPay, 3, col);
    const qint64 p = form.amount(G::Totals, 2, 2);
    form.setAmount(G::Totals, 4, 2, a + p + b + c);
    form.setAmount(G::Received, 2, 1, a + p + b + c - form.amount(G::Totals, 5, 2));
}

Receipt gather(const DrgReceiptForm &form, const QString &ymd, int no, const QString &hday)
{
    Receipt out;
    ReceiptHead &h = out.head;
    h.ymd = ymd;
    h.no = no;
    h.hno = form.head(2, 1);
    h.hbno = form.head(4, 1);
    h.hbaddr = form.head(2, 2);
    h.hbnm = form.head(2, 3);
    h.hdnm = form.head(4, 3);
    h.chartno = form.head(2, 4);
    h.nm = form.head(4, 4);
    h.hprm = form.head(2, 5);
    h.hpart = form.head(4, 5);
    h.hseday = form.head(2, 6);
    h.hday = hday;
    h.drgno = form.head(4, 6);
    for (const int n : cellNumbers()) {
        // Dereferenced unchecked: cellPlace has a place for each number cellNumbers lists, and a
        // range added to one has to be added to the other.
        const CellPlace at = *cellPlace(n);
        const qint64 won = form.amount(at.grid, at.row, at.col);
        // A name whose amount is 0 is left out together with the amount.
        if (won == 0)
            continue;
        const QString name = at.nameRow ? form.grid(at.grid).text(at.nameRow, at.nameCol) : QString();
        out.cells << ReceiptCell{ymd, no, n, name, won};
    }
    return out;
}

void show(DrgReceiptForm &form, const Receipt &receipt)
{
    // Cells with amount 0 are not stored, so without this clearing the amounts of the receipt
    // shown before would remain in them.
    Drgys_Clear(form);
    const ReceiptHead &h = receipt.head;
    const std::pair<std::pair<int, int>, const QString *> cells[] = {
        {{2, 1}, &h.hno},     {{4, 1}, &h.hbno}, {{2, 2}, &h.hbaddr}, {{2, 3}, &h.hbnm},  {{4, 3}, &h.hdnm},
        {{2, 4}, &h.chartno}, {{4, 4}, &h.nm},   {{2, 5}, &h.hprm},   {{4, 5}, &h.hpart}, {{2, 6}, &h.hseday},
        {{4, 6}, &h.drgno},
    };
    for (const auto &[at, text] : cells)
        form.setHead(at.first, at.second, *text);
    for (const ReceiptCell &c : receipt.cells) {
        const std::optional<CellPlace> at = cellPlace(c.colys);
        if (!at)
            continue;
        form.setAmount(at->grid, at->row, at->col, c.price);
        // gather also stores the labels of the totals as names, but those cells are fixed labels
        // and are not written back.
        const bool named = (c.colys >= 11 && c.colys <= 13) || (c.colys >= 41 && c.colys <= 43);
        if (named)
            form.grid(at->grid).setText(at->nameRow, at->nameCol, c.nameys);
    }
}

} // namespace orv::claimfiles::drgreceipt
