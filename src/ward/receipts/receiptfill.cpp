/*
 * Lays out the calculation record on two receipt forms: the older sheet with two copies six
 * columns apart, and the current form at a column offset chosen by the caller. Each fill clears
 * its block, writes the header texts and then the amounts, and that order matters because the
 * amounts steps skip empty lines or add to what a cell holds. Both forms take their fee lines from
 * the same two arrays of fee rows, and the stay kind decides whether certain rows count as insured
 * or uninsured. Totals, the patient's share and the balance are derived while the amounts are
 * written.
 */
#include "ward/receipts/receiptfill.h"

#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "billing/receipts/receiptfreetext.h"

#include <cmath>
#include <vector>

using namespace orv::app;

namespace orv::ward {

namespace {

// Reads the two fee arrays of the record side by side; s is the sum of both parts of a row. Rows
// up to 79 are asked for below, so the arrays need at least 80 entries. It holds a reference, so
// the record must outlive it.
struct FeeRows {
    const IpCalcRecord &calc;
    double su(int r) const { return calc.SoGe_Su_S.at(std::size_t(r)); }
    double je(int r) const { return calc.SoGe_Je_S.at(std::size_t(r)); }
    double s(int r) const { return su(r) + je(r); }
};

// The part of an amount in whole units of `unit` (towards zero).
double wholeUnits(double amount, double unit)
{
    // 12,345 in units of 100 gives 12,300, and -1,250 gives -1,200, not -1,300.
    return unit * std::trunc(amount / unit);
}

struct UninsuredEntry {
    QString name;
    double amount = 0;
};

// The list occupies sheet rows 14 to 28, the last of the 15 being kept for "기타".
constexpr int kUninsuredEntries = 15;

// "YYYYMMDD" shown with `separator` between its parts ("" stays "").
QString ymdShown(const QString &ymd, QLatin1String separator)
{
    // A text shorter than eight characters is no full date and is shown as it is, trimmed;
    // "20240301" with "-" becomes "2024-03-01".
    if (ymd.size() < 8)
        return ymd.trimmed();
    return ymd.left(4) + separator + ymd.mid(4, 2) + separator + ymd.mid(6, 2);
}

// Pads with zeros on the left, so 42 becomes "00042".
QString fiveDigits(short number)
{
    return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

// The department code is first turned into its position, since the text is looked up by position.
QString departmentText(short kwa)
{
    return Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(kwa));
}

} // namespace

// Both halves of the older sheet ask this one rule, so a change here moves a row out of the
// insured lines and into the uninsured ones together. Row 17, for example, is insured for kinds 2
// to 5, 8 and 9 and uninsured for kind 0; row 45 is insured for kinds 2 to 5 alone.
bool olderSheetUninsured(int kind, int row)
{
    switch (kind) {
    case 2:
    case 3:
    case 4:
    case 5:
        return row >= 49;
    case 8:
    case 9:
        return row == 8 || row >= 42;
    default:
        return row == 8 || row == 16 || row == 17 || row >= 42;
    }
}

// Works out the lines once, then writes them into both copies. It expects a cleared sheet, because
// lines without an amount are not written and an old value would stay visible.
void IpYs_Spread_Amounts(SpreadModel &sheet, const IpCalcRecord &calc, OlderSheetHost host)
{
    const FeeRows f{calc};
    const int kind = calc.BoHumBun_I;
    const auto insured = [&](int r) { return !olderSheetUninsured(kind, r); };
    enum Part { Su, Je, S };
    // Adds the chosen part over inclusive row ranges and leaves out the rows that are uninsured
    // for this kind. For kind 0 the range 9 to 18 therefore skips 16 and 17, while for kind 8 it
    // includes them.
    const auto line = [&](Part part, std::initializer_list<std::pair<int, int>> ranges) {
        double sum = 0;
        for (const auto &[from, to] : ranges)
            for (int r = from; r <= to; ++r)
                if (insured(r))
                    sum += part == Su ? f.su(r) : part == Je ? f.je(r) : f.s(r);
        return sum;
    };
    // The position in this array decides the sheet row: entry i goes to row 14 + i, so inserting a
    // line shifts all those after it. A fee row may be split over two lines: for row 20 the Su
    // part goes to row 18 and the Je part to row 24.
    const double insuredLines[] = {
        line(Je, {{2, 8}}),                       // 14 진찰료
        line(S, {{9, 18}}),                       // 15 입원료
        line(S, {{34, 38}}),                      // 16 검사료
        line(Su, {{39, 40}}),                     // 17 방사선료
        line(Su, {{19, 21}}),                     // 18 투약료
        line(Su, {{22, 26}}),                     // 19 주사료
        line(Su, {{27, 27}}),                     // 20 마취료
        line(Su, {{28, 28}}),                     // 21 이학요법료
        line(Su, {{29, 29}}),                     // 22 정신요법료
        line(Su, {{30, 31}, {33, 33}}),           // 23 처치 및 수술료
        line(Je, {{19, 33}, {39, 40}}),           // 24 재료대
        line(S, {{32, 32}}),                      // 25 수혈료
        calc.Price_CT_1_S + calc.Price_CT_2_S,    // 26 CT 진단료
        line(S, {{42, 48}}),                      // 27 기타
    };

    // The uninsured list: the named fee rows, then the general-fee classes
    // (merged into a named entry of the same name), the last entry "기타".
    std::vector<UninsuredEntry> entries;
    const std::pair<int, const char *> named[] = {{8, "진찰료"}, {16, "안치료"}, {17, "식대"},
                                                  {42, "MRI"}, {43, "보조기장착료"}, {45, "보철,교정료"},
                                                  {46, "확인수수료"}, {47, "이송료"}};
    // For kinds 2 to 5 these rows are all insured, so no named entry is made and the list starts
    // with the general-fee classes.
    for (const auto &[r, name] : named)
        if (olderSheetUninsured(kind, r) && f.s(r) > 0)
            entries.push_back({QString::fromUtf8(name), f.s(r)});
    // Taken before the classes are added, so that a class can merge with a named entry but not
    // with another class.
    const std::size_t namedCount = entries.size();
    UninsuredEntry other{QStringLiteral("기타"), 0};
    for (int r = 51; r <= 78; ++r) {
        // Row 72 is left out here because it is counted in the designated amount below.
        if (r == 72 || !(f.s(r) > 0))
            continue;
        const QString name = Class_W_Const::Item_MediILBanBun_T(short(r - 50)).mid(3);
        // One line stays free for "기타": once 14 entries stand, the remaining classes are added to
        // it. A longer list would run into row 29, where the cut amount is written.
        if (entries.size() >= kUninsuredEntries - 1) {
            other.amount += f.s(r);
            continue;
        }
        auto same = std::find_if(entries.begin(), entries.begin() + std::ptrdiff_t(namedCount),
                                 [&](const UninsuredEntry &e) { return e.name == name; });
        if (same != entries.begin() + std::ptrdiff_t(namedCount))
            same->amount += f.s(r);
        else
            entries.push_back({name, f.s(r)});
    }
    if (olderSheetUninsured(kind, 48))
        other.amount += f.s(48);
    other.amount += f.s(79);
    // Rows 44 and 72 are kept out of the list and shown as a sum of their own; row 44 joins it
    // only when it is uninsured for the kind.
    const double designated = (olderSheetUninsured(kind, 44) ? f.s(44) : 0) + f.s(72); // ④

    double patientShare = calc.Price_B_Bu_S; // ①
    if (host == OlderSheetHost::AdministrationChart) {
        if (kind == 0)
            patientShare = calc.Price_B_Tot_S;
        double listed = other.amount;
        for (const UninsuredEntry &e : entries)
            listed += e.amount;
        // Puts the difference to SuNap_S into "기타" so that the printed total meets it: with a
        // share of 30,000, a list of 12,000, a designated amount of 5,000 and SuNap_S of 50,000,
        // "기타" grows by 3,000. This holds as long as "기타" does not fall below zero, since a
        // negative line is not written or summed.
        other.amount += calc.SuNap_S - (patientShare + listed + designated);
    }

    for (const int o : {0, 6}) {
        for (int i = 0; i < int(std::size(insuredLines)); ++i)
            if (insuredLines[i] > 0)
                sheet.setValue(14 + i, o + 3, insuredLines[i]);
        sheet.setValue(28, o + 3, calc.Price_GaSanKum_S);
        sheet.setValue(29, o + 3, calc.Price_B_Tot_S);
        sheet.setValue(30, o + 3, patientShare);
        sheet.setValue(31, o + 3, calc.Price_B_Cho_S);

        int row = 14;
        double listed = 0; // ③
        // The row advances and the sum grows only for entries that are written, so the list has no
        // gaps and its total matches the lines shown.
        const auto write = [&](const UninsuredEntry &e) {
            if (!(e.amount > 0))
                return;
            sheet.setText(row, o + 4, e.name);
            sheet.setValue(row, o + 5, e.amount);
            listed += e.amount;
            ++row;
        };
        for (const UninsuredEntry &e : entries)
            write(e);
        write(other);
        if (listed > 0)
            sheet.setValue(30, o + 5, listed);
        if (designated > 0)
            sheet.setValue(31, o + 5, designated);

        // A total of 123,456 with 100,000 paid gives a cut of 56, 23,400 left to pay and a net
        // total of 123,400. The list total comes from the lines just written, so this must follow
        // them.
        const double total = patientShare + listed + designated; // T
        const double cut = total - wholeUnits(total, 100);        // ⑥
        const double paid = calc.Jangbu_SuNap_S;                  // ⑤
        sheet.setValue(33, o + 2, total);
        sheet.setValue(33, o + 3, calc.Price_B_Cho_S);
        sheet.setValue(33, o + 4, paid);
        sheet.setValue(33, o + 5, total - cut - paid);
        sheet.setValue(29, o + 5, cut);
        sheet.setValue(35, o + 3, total - cut);
    }
}

// Adds the fee rows into the insured column q + 4 and the uninsured column q + 5, then reads the
// cells back for the totals. The block must be cleared first.
void YoungSu_Spread_Amounts(SpreadModel &sheet, int q, const IpCalcRecord &calc)
{
    const FeeRows f{calc};
    const int kind = calc.BoHumBun_I;
    const int insuredCol = q + 4, uninsuredCol = q + 5;
    // Adds to the cell's present value, so running the amounts twice without clearing would double
    // them.
    const auto add = [&](int row, int col, double amount) { sheet.setValue(row, col, sheet.value(row, col) + amount); };
    const auto sumS = [&](std::initializer_list<int> rows) {
        double sum = 0;
        for (const int r : rows)
            sum += f.s(r);
        return sum;
    };
    // Sums the Je part over an inclusive range without the listed rows. Sheet row 11 leaves out 16
    // and 17 this way, since 17 has its own line and 16 is added further down.
    const auto jeRange = [&](int from, int to, std::initializer_list<int> except = {}) {
        double sum = 0;
        for (int r = from; r <= to; ++r)
            if (std::find(except.begin(), except.end(), r) == except.end())
                sum += f.je(r);
        return sum;
    };

    struct Line {
        int row;
        double insured;
        double uninsured;
    };
    // The first number is the sheet row, followed by the insured and the uninsured amount. Sheet
    // rows 19, 25, 26 and 29 get further amounts after this table, which is why the lines are
    // added and not set.
    const Line lines[] = {
        {10, jeRange(2, 8), sumS({44, 72, 51})},
        {11, jeRange(9, 18, {16, 17}), sumS({52, 71})},
        {12, f.s(17), f.s(68)},
        {13, f.s(19) + f.s(20) + f.je(21), sumS({53, 54})},
        {14, sumS({22, 23, 24, 25, 26}), f.s(55)},
        {15, f.s(27), f.s(56)},
        {16, sumS({30, 31, 33}), sumS({59, 60, 62})},
        {17, sumS({34, 35, 36, 37, 38}), sumS({63, 64})},
        {18, sumS({39, 40}), f.s(65)},
        {19, 0, f.s(78)},
        {21, f.s(28), f.s(57)},
        {22, f.s(29), f.s(58)},
        {23, f.s(41), f.s(66)},
        {24, f.s(42), f.s(67)},
        {25, 0, f.s(77)},
        {26, 0, f.s(73)},
        {27, f.s(32), f.s(61)},
        {29, 0, sumS({69, 70, 74, 75, 76, 79})},
    };
    for (const Line &l : lines) {
        add(l.row, insuredCol, l.insured);
        add(l.row, uninsuredCol, l.uninsured);
    }
    // Rows that change column with the kind.
    const int kCol = kind == 1 || kind == 8 || kind == 9 ? insuredCol : uninsuredCol;
    add(25, kCol, f.s(49));
    add(19, kCol, sumS({43, 44, 45, 46, 47, 48, 49, 50}));
    add(26, kCol, f.s(45));
    add(29, kCol, sumS({43, 46, 47, 48, 50}));
    // Fee row 16 follows a narrower choice than the rows above: for kind 1 those go to the insured
    // column, but this one goes to the uninsured column.
    add(29, kind == 8 || kind == 9 ? insuredCol : uninsuredCol, f.s(16));
    sheet.setValue(32, insuredCol, calc.Price_GaSanKum_S);

    // Totals rows 10 to 32, which includes the amount just set in row 32, and blanks cells that
    // come to zero. The sums are rounded to whole won before the shares are taken from them.
    double sums[2] = {0, 0}; // A4, A5
    for (int c = 0; c < 2; ++c) {
        const int col = q + 4 + c;
        for (int row = 10; row <= 32; ++row) {
            const double v = sheet.value(row, col);
            sums[c] += v;
            if (v == 0)
                sheet.setText(row, col, QString());
        }
        sums[c] = std::round(sums[c]);
        sheet.setValue(33, col, sums[c]);
    }
    const double a4 = sums[0], a5 = sums[1];
    if (calc.Jangbu_DC_S != 0) {
        sheet.setText(19, q + 6, QStringLiteral(" *DC된 금액 - "));
        sheet.setValue(19, q + 7, calc.Jangbu_DC_S);
    }
    sheet.setValue(14, q + 7, calc.Jangbu_SuNap_S);
    // Splits the insured total so that both shares add up to it. With a total of 100,000 and
    // Price_B_Bu_S of 20,000, kind 1 gives 20,000 and 80,000, kind 3 gives 0 and 100,000, and kind
    // 0 gives 100,000 and 0.
    double patient = a4, insurer = 0; // ①, ②
    if (kind == 1 || kind == 8 || kind == 9) {
        patient = calc.Price_B_Bu_S;
        insurer = a4 - calc.Price_B_Bu_S;
    } else if (kind >= 2 && kind <= 7) {
        patient = 0;
        insurer = a4;
    }
    sheet.setValue(34, insuredCol, patient);
    sheet.setValue(35, insuredCol, insurer);
    sheet.setValue(10, q + 7, a4 + a5);
    sheet.setValue(12, q + 7, calc.SuNap_S);
    const double paid = sheet.value(14, q + 7); // ⑥
    // The balance after deposits and discounts, cut to tens: 123,456 less 100,000 and 5,000 leaves
    // 18,456, shown as 18,450. An overpayment is cut towards zero as well, so -3,456 becomes
    // -3,450.
    sheet.setValue(15, q + 7, wholeUnits(calc.SuNap_S - paid - calc.Jangbu_DC_S, 10));
}

// The ranges are given as column, row, column, row, the reverse of the row, column order of
// setText and setValue. A cell that a fill writes conditionally has to be covered here, or its old
// value survives.
void IpYs_Spread_Clear(SpreadModel &sheet)
{
    for (const int o : {0, 6}) {
        sheet.clearText(o + 3, 5, o + 3, 10);
        sheet.clearText(o + 5, 6, o + 5, 10);
        sheet.clearText(o + 3, 14, o + 3, 31);
        sheet.clearText(o + 4, 14, o + 5, 28);
        sheet.clearText(o + 5, 29, o + 5, 31);
        sheet.clearText(o + 2, 33, o + 5, 33);
        sheet.clearText(o + 3, 35, o + 3, 35);
    }
}

// Empties the copy at offset q and leaves the other copy's columns alone; the amounts step relies
// on the emptied cells 10 to 33 because it adds to them.
void YoungSu_Spread_Clear(SpreadModel &sheet, int q)
{
    for (const int row : {1, 6, 8})
        sheet.clearText(q + 2, row, q + 7, row);
    sheet.clearText(q + 4, 10, q + 5, 33);
    sheet.clearText(q + 4, 34, q + 4, 38);
    sheet.clearText(q + 3, 30, q + 3, 31);
    sheet.clearText(q + 7, 10, q + 7, 16);
    sheet.clearText(q + 6, 18, q + 7, 38);
    sheet.setText(20, q + 5, QStringLiteral("-"));
    Class_W_SubFunction::YS_TempText_In(sheet, short(q));
}

QString patientKindText(int kind)
{
    // Indexed by the kind number, so the order must stay that of the kinds; a number outside 0 to
    // 10 gives an empty text.
    static const char *const kTexts[] = {"일반입원", "보험입원", "자보통원", "자보입원", "산재통원", "산재입원",
                                         "공상통원", "공상입원", "보호1입원", "보호2입원", "입원(DRG)"};
    return kind >= 0 && kind < int(std::size(kTexts)) ? QString::fromUtf8(kTexts[kind]) : QString();
}

void IpYs_Spread_Fill(SpreadModel &sheet, const IpCalcRecord &calc, const ReceiptIssue &issue, OlderSheetHost host)
{
    IpYs_Spread_Clear(sheet);
    const QString today = issue.today.toString(QStringLiteral("yyyyMMdd"));
    for (const int o : {0, 6}) {
        // The receipt number combines the issue date and the padded number, such as
        // "2024-03-01-00042".
        sheet.setText(5, o + 3, ymdShown(today, QLatin1String("-")) + u'-' + fiveDigits(issue.number));
        sheet.setText(6, o + 3, issue.clinic.NumberOffice_T);
        sheet.setText(6, o + 5, issue.clinic.NameHospital_T);
        sheet.setText(7, o + 3, issue.clinic.Addr1_T + u' ' + issue.clinic.Addr2_T);
        sheet.setText(7, o + 5, issue.clinic.NameCEO_T);
        sheet.setText(8, o + 3, calc.ChartNo_T);
        sheet.setText(8, o + 5, departmentText(calc.Kwa_I));
        sheet.setText(9, o + 3, calc.Nm_T);
        sheet.setText(9, o + 5,
                      ymdShown(calc.StartYmd_T, QLatin1String("-")) + u'~' + ymdShown(calc.EndYmd_T, QLatin1String("-")));
        sheet.setText(10, o + 3, calc.Room1_T + u'-' + calc.Room2_T);
        sheet.setText(10, o + 5, issue.today.toString(QStringLiteral("yyyy년 MM월 dd일")));
        sheet.setValue(35, o + 5, calc.Col_I);
    }
    IpYs_Spread_Amounts(sheet, calc, host);
}

// Fills one copy at column offset q, clearing it first because the amounts accumulate.
void YoungSu_Spread_Fill(SpreadModel &sheet, int q, const IpCalcRecord &calc, const ReceiptIssue &issue)
{
    YoungSu_Spread_Clear(sheet, q);
    const QString today = issue.today.toString(QStringLiteral("yyyyMMdd"));
    // This cell lies outside the offset block, so two copies on one sheet share it and write the
    // same stay number.
    sheet.setValue(0, 0, calc.Col_I);
    sheet.setText(6, q + 2, u' ' + calc.ChartNo_T);
    sheet.setText(6, q + 4, calc.Nm_T);
    sheet.setText(6, q + 5, ymdShown(calc.StartYmd_T, QLatin1String("/")) + QStringLiteral(" 부터"));
    sheet.setText(6, q + 6, ymdShown(calc.EndYmd_T, QLatin1String("/")) + QStringLiteral(" 까지"));
    sheet.setText(6, q + 7, QStringLiteral("□야간 □공휴일"));
    sheet.setText(8, q + 2, u' ' + trimSpaces(departmentText(calc.Kwa_I)));
    sheet.setText(8, q + 5, calc.Room1_T + u'-' + calc.Room2_T);
    sheet.setText(8, q + 6, patientKindText(calc.BoHumBun_I));
    // Here the date part has no separators, unlike on the older sheet: "20240301-00042".
    sheet.setText(8, q + 7, today + u'-' + fiveDigits(issue.number));
    YoungSu_Spread_Amounts(sheet, q, calc);
    sheet.setText(36, q + 4, issue.clinic.NumberOffice_T);
    sheet.setText(37, q + 4, u' ' + issue.clinic.Addr1_T + u' ' + issue.clinic.Addr2_T);
    sheet.setText(38, q + 4, issue.clinic.NameCEO_T);
    sheet.setText(36, q + 6, u' ' + issue.clinic.NameHospital_T);
    sheet.setText(38, q + 6, u' ' + issue.today.toString(QStringLiteral("yyyy/MM/dd")));
}

} // namespace orv::ward
