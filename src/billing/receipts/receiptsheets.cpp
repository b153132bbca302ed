/*
 * Writes the amounts of a priced visit into the receipt sheets and recomputes the totals after a
 * hand edit. For a formal sheet, three tables group the chart head's subtotal rows into item rows;
 * these are written as cells and then summed by reading the cells back, so the sums follow what
 * the sheet shows. The shares come from the visit's stored amounts, chosen by insurance class.
 * receiptSheetRetotal uses the same summing and writing helpers, but starts from the cells as
 * edited. The form's labels must already be laid out.
 */
#include "billing/receipts/receiptsheets.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/text/numbertext.h"
#include "billing/desk/cashdeskrules.h"
#include "billing/receipts/receiptform.h"
#include "billing/receipts/receiptfreetext.h"
#include "chart/records/class_w_rec_chart_head.h"
#include "reception/records/class_w_rec_list.h"

#include <QLocale>

#include <algorithm>
#include <initializer_list>

using namespace orv::app;

namespace orv::billing {

namespace {

// Which amounts of a subtotal row an item takes.
enum class Take { Both, Material };

// An item row of the formal sheet and the subtotal rows it adds up.
struct ItemRows {
    int item;
    Take take;
    std::initializer_list<short> rows;
};

// An item may appear more than once, and its amounts add up. Item 13 takes both amounts of rows 19
// and 20 but only SoGe_Je_S of row 21: with 100 in SoGe_Je_S and 50 in SoGe_Su_S of each row, it
// gets 150 + 150 + 100 = 400.
const ItemRows kInsuredItems[] = {
    {10, Take::Material, {2, 3, 4, 5, 6, 7}},
    {13, Take::Both, {19, 20}},
    {13, Take::Material, {21}},
    {14, Take::Both, {22, 23, 24, 25, 26}},
    {15, Take::Both, {27}},
    {21, Take::Both, {28}},
    {22, Take::Both, {29}},
    {16, Take::Both, {30, 31, 33}},
    {27, Take::Both, {32}},
    {17, Take::Both, {34, 35, 36, 37, 38}},
    {18, Take::Both, {39, 40}},
    {23, Take::Both, {41}},
};

const ItemRows kSpecialItems[] = {
    {24, Take::Both, {42}},
    {25, Take::Both, {49}},
    {26, Take::Both, {45}},
    {29, Take::Both, {43, 46, 47, 48, 50}},
};

const ItemRows kUninsuredItems[] = {
    {10, Take::Both, {44, 72, 51}},
    {13, Take::Both, {53, 54}},
    {14, Take::Both, {55}},
    {15, Take::Both, {56}},
    {21, Take::Both, {57}},
    {22, Take::Both, {58}},
    {16, Take::Both, {59, 60, 62}},
    {27, Take::Both, {61}},
    {17, Take::Both, {63, 64}},
    {18, Take::Both, {65}},
    {23, Take::Both, {66}},
    {24, Take::Both, {67}},
    {25, Take::Both, {77}},
    {19, Take::Both, {78}},
    {26, Take::Both, {73}},
};

constexpr int kFirstItem = 10, kLastItem = 32, kTotalRow = 33, kShareRow = 34, kInsurerRow = 35;
constexpr int kOtherItem = 29, kSurchargeItem = 32;
constexpr int kSummaryTotal = 10, kSummaryPatient = 12, kSummaryPaid = 14, kSummaryCollected = 15;

bool insuredClass(short k) { return k >= 1 && k <= 5; }
// Classes whose insured part costs the patient nothing: row 34 gets 0 and row 35 the whole amount.
// For classes outside both this set and 1 to 5, the patient's share is the whole amount and the
// insurer's is 0.
bool insurerPaysAll(short k) { return k == 12 || k == 14 || k == 16 || k == 18; }
bool specialItemsInsured(short k)
{
    for (short c : {12, 13, 14, 15, 18, 19, 26, 27, 29})
        if (k == c)
            return true;
    return false;
}

QString sheetText(const char *utf8) { return QString::fromUtf8(utf8); }

double subtotalAmount(const Class_W_Rec_Chart_Head &head, short row, Take take)
{
    return head.SoGe_Je_S(row) + (take == Take::Both ? head.SoGe_Su_S(row) : 0.0);
}

template <std::size_t N>
void addItems(double (&column)[kLastItem + 1], const ItemRows (&items)[N], const Class_W_Rec_Chart_Head &head)
{
    for (const ItemRows &i : items)
        for (short r : i.rows)
            column[i.item] += subtotalAmount(head, r, i.take);
}

void setSheetAmount(SpreadModel &sheet, int row, int col, double won) { sheet.setText(row, col, amountCell(won)); }

// An amount cell read by the rule of typed numbers, as the clerk may type
// it ("５,０００"); 0 when blank or refused.
double sheetAmount(const SpreadModel &sheet, int row, int col)
{
    return readTypedNumber(sheet.text(row, col), receiptAmountField()).value;
}

// Sums the item rows of a column into row 33, blanking the zero cells;
// the sum as a whole number.
double totalColumn(SpreadModel &sheet, int col)
{
    double sum = 0;
    for (int r = kFirstItem; r <= kLastItem; ++r) {
        // A text that the reader refuses counts as 0, so its cell is blanked like a zero.
        const double v = sheetAmount(sheet, r, col);
        if (v == 0)
            sheet.setText(r, col, QString());
        sum += v;
    }
    sum = double(qRound64(sum));
    setSheetAmount(sheet, kTotalRow, col, sum);
    return sum;
}

// Rows 34 and 35 of column offset + 4 and the summary of column offset + 7,
// from the insured and uninsured sums and ⑤ as the class gives them.
struct Shares {
    // Callers fill these fields by position, so their order must stay as it is.
    double patient, insurer, total, patientTotal;
};

void writeShares(SpreadModel &sheet, int offset, const Shares &s)
{
    setSheetAmount(sheet, kShareRow, offset + 4, s.patient);
    setSheetAmount(sheet, kInsurerRow, offset + 4, s.insurer);
    // ⑥ is read from the sheet and not from the visit, so that an amount typed there counts. With
    // ⑤ at 30,000 and 5,000 in row 14, ⑦ becomes 25,000. In a fresh fill the cell has just been
    // cleared and counts as 0.
    const double paid = sheetAmount(sheet, kSummaryPaid, offset + 7);
    setSheetAmount(sheet, kSummaryTotal, offset + 7, s.total);
    setSheetAmount(sheet, kSummaryPatient, offset + 7, s.patientTotal);
    setSheetAmount(sheet, kSummaryCollected, offset + 7, s.patientTotal - paid);
}

// clearText is given column before row, the reverse of setText. The blocks include the cells of
// the free text and of the clinic rows, so this has to run before either is written. With `a` at 7
// only columns 9 to 14 are touched, and the first copy stays.
void clearFormalValues(SpreadModel &sheet, int a)
{
    sheet.clearText(a + 2, 6, a + 7, 6);
    sheet.clearText(a + 2, 8, a + 7, 8);
    sheet.clearText(a + 4, 10, a + 5, 33);
    sheet.clearText(a + 4, 34, a + 4, 38);
    sheet.clearText(a + 3, 30, a + 3, 31);
    sheet.clearText(a + 7, 10, a + 7, 16);
    sheet.clearText(a + 6, 18, a + 7, 38);
}

void formalPatientRows(SpreadModel &sheet, int a, const ReceiptInputs &in)
{
    const QString date = slashDate(in.head.Ymd_t);
    sheet.setText(6, a + 2, QLatin1Char(' ') + in.visit.ChartNo_T);
    sheet.setText(6, a + 4, in.visit.Nm_T);
    sheet.setText(6, a + 5, date + sheetText(" 부터"));
    sheet.setText(6, a + 6, date + sheetText(" 까지"));
    sheet.setText(6, a + 7, nightHolidayBox(in.visit.BunChoJeJin_I));
    const QString kwa = Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(in.userKwa)).trimmed();
    sheet.setText(8, a + 2, QLatin1Char(' ') + kwa);
    sheet.setText(8, a + 6, Class_W_Const::Item_PersonBoHumBun_T(in.visit.BunBoHum_I).trimmed().mid(3));
    // Padded to five digits, then cut to the last five below: 12 gives "00012" and 123456 gives
    // "23456".
    const QString number = QStringLiteral("%1").arg(qlonglong(in.receiptNo), 5, 10, QLatin1Char('0'));
    sheet.setText(8, a + 7, in.head.Ymd_t.left(8) + QLatin1Char('-') + number.right(5));
}

void formalAmounts(SpreadModel &sheet, int a, const ReceiptInputs &in)
{
    // Indexed by sheet row, so 0 to 9 stay unused. Rows that nothing adds to remain 0 and end up
    // as blank cells.
    double insured[kLastItem + 1] = {};
    double uninsured[kLastItem + 1] = {};
    const short k = in.visit.BunBoHum_I;
    addItems(insured, kInsuredItems, in.head);
    // The special items go into one column or the other, so they are not counted twice.
    addItems(specialItemsInsured(k) ? insured : uninsured, kSpecialItems, in.head);
    addItems(uninsured, kUninsuredItems, in.head);
    insured[kSurchargeItem] = in.head.Price_GaSanKum_S;
    double others = 0;
    // Item 29 is left out because the balance below replaces it, including whatever kSpecialItems
    // added to it in this column.
    for (int r = kFirstItem; r <= kLastItem; ++r)
        if (r != kOtherItem)
            others += uninsured[r];
    const Class_W_Rec_List &v = in.visit;
    const double billed = insuredClass(k) ? v.Price_B_Bu_S : insurerPaysAll(k) ? 0.0 : v.Price_B_Tot_S;
    // The balance makes the uninsured column add up to the collected amount less the patient's
    // insured share. For class 1 with 20,000 collected, 8,000 in Price_B_Bu_S and 9,000 in the
    // other rows, item 29 gets 3,000 and the column sums to 12,000. It falls below 0 when the
    // other rows exceed what is left.
    uninsured[kOtherItem] = v.Price_S_SuNap_S - billed - others;
    for (int r = kFirstItem; r <= kLastItem; ++r) {
        setSheetAmount(sheet, r, a + 4, insured[r]);
        setSheetAmount(sheet, r, a + 5, uninsured[r]);
    }
    // The returned sum is not needed: the shares below use the visit's own amounts, while this
    // call fills row 33 and blanks the zeros.
    totalColumn(sheet, a + 4);
    const double u = totalColumn(sheet, a + 5);
    // Starts as the case where the patient bears the whole insured amount; the branches below
    // change only the split. The total and ⑤ are formed alike for every class.
    Shares s{v.Price_B_Tot_S, 0, v.Price_B_Tot_S + u, v.Price_S_SuNap_S};
    if (insuredClass(k))
        s.patient = v.Price_B_Bu_S, s.insurer = v.Price_B_Cho_S;
    else if (insurerPaysAll(k))
        s.patient = 0, s.insurer = v.Price_B_Tot_S;
    writeShares(sheet, a, s);
}

void formalClinicRows(SpreadModel &sheet, int a, const ReceiptInputs &in)
{
    sheet.setText(36, a + 4, in.hos.NumberOffice_T);
    sheet.setText(36, a + 6, QLatin1Char(' ') + in.hos.NameHospital_T);
    sheet.setText(37, a + 4, QLatin1Char(' ') + in.hos.Addr1_T + QLatin1Char(' ') + in.hos.Addr2_T);
    sheet.setText(38, a + 4, in.hos.NameCEO_T);
    sheet.setText(38, a + 6, QLatin1Char(' ') + slashDate(in.today));
}

// "##,###,###,##0" + " 원".
QString wonText(double won)
{
    // The C locale omits group separators by default. Clearing its number options turns them on,
    // so 1234567 gives "1,234,567 원".
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions({});
    return grouped.toString(qlonglong(qRound64(won))) + sheetText(" 원");
}

} // namespace

QString slashDate(const QString &ymd)
{
    // An empty date gives "//".
    return ymd.left(4) + QLatin1Char('/') + ymd.mid(4, 2) + QLatin1Char('/') + ymd.mid(6, 2);
}

QString nightHolidayBox(short visitKind)
{
    for (short k : {2, 5, 8, 10, 11, 12, 15, 16})
        if (visitKind == k)
            return sheetText("■야간 □공휴일");
    for (short k : {3, 6, 13, 14})
        if (visitKind == k)
            return sheetText("□야간 ■공휴일");
    return sheetText("□야간 □공휴일");
}

void fillFormalSheet(SpreadModel &sheet, int offset, const QString &title, const ReceiptInputs &in)
{
    clearFormalValues(sheet, offset);
    Class_W_SubFunction::YS_TempText_In(sheet, short(offset));
    // An empty title keeps what the cell already holds, since the clearing above does not reach
    // row 3.
    if (!title.isEmpty())
        sheet.setText(3, offset + 4, title);
    formalPatientRows(sheet, offset, in);
    formalAmounts(sheet, offset, in);
    formalClinicRows(sheet, offset, in);
}

void fillSimpleSheet(SpreadModel &sheet, const ReceiptInputs &in)
{
    const Class_W_Rec_List &v = in.visit;
    sheet.setText(6, 2, v.Nm_T);
    sheet.setText(6, 3, slashDate(in.head.Ymd_t));
    sheet.setText(6, 4, nightHolidayBox(v.BunChoJeJin_I));
    const bool insured = insuredClass(v.BunBoHum_I);
    // Row 8 shows this share and row 9 what remains of the collected amount: 12,000 collected with
    // a share of 5,000 leaves 7,000.
    const double share = insured ? v.Price_B_Bu_S : v.Price_B_Tot_S;
    sheet.setText(8, 5, wonText(share));
    sheet.setText(9, 5, wonText(v.Price_S_SuNap_S - share));
    sheet.setText(10, 5, insured ? wonText(v.Price_B_Cho_S) : sheetText("0 원"));
    sheet.setText(11, 5, wonText(v.Price_S_SuNap_S));
    sheet.setText(12, 3, in.hos.NumberOffice_T);
    sheet.setText(12, 5, in.hos.NameHospital_T);
    sheet.setText(13, 3, in.hos.Addr1_T);
    sheet.setText(13, 5, in.hos.NameCEO_T);
    sheet.setText(14, 3, in.hos.Addr2_T);
    sheet.setText(19, 2, in.today.left(4) + sheetText("년 ") + in.today.mid(4, 2) + sheetText("월 ")
                             + in.today.mid(6, 2) + sheetText("일"));
    sheet.setText(20, 2, sheetText("요양기관대표자 ") + in.hos.NameCEO_T + sheetText("(인)"));
}

void receiptSheetRetotal(SpreadModel &sheet, int index, int row, int col, const Class_W_Rec_List &visit)
{
    constexpr int kCopyOffset = 7;
    if (index != 4 && index != 5)
        return;
    // Copied before the summing, so that the second copy is re-totalled with the new value. An
    // edit in column 9 or beyond is not copied back, and the two copies may then differ.
    if (index == 4 && col < 9)
        sheet.setText(row, col + kCopyOffset, sheet.text(row, col));
    const short k = visit.BunBoHum_I;
    const int copies = index == 4 ? 2 : 1;
    for (int v = 0; v < copies * kCopyOffset; v += kCopyOffset) {
        const double s1 = totalColumn(sheet, v + 4);
        const double s2 = totalColumn(sheet, v + 5);
        // By default the patient bears the whole insured sum. For classes 1 to 5 the split stays
        // as priced, so an edited insured item changes row 33 and the total but neither share:
        // with Price_B_Bu_S 5,000, s1 20,000 and s2 3,000, the total is 23,000 and ⑤ is 8,000.
        Shares s{s1, 0, s1 + s2, s1 + s2};
        if (insuredClass(k))
            s = {visit.Price_B_Bu_S, visit.Price_B_Cho_S, s1 + s2, visit.Price_B_Bu_S + s2};
        else if (insurerPaysAll(k))
            s = {0, s1, s1 + s2, s2};
        writeShares(sheet, v, s);
    }
}

} // namespace orv::billing
