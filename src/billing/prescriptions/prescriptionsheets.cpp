/*
 * Lays out and fills the prescription sheet in two forms: blank paper, which carries its own
 * labels, and a pre-printed form, which gets values only. layOutPrescription sets up the grid, and
 * fillPrescription then writes header, diagnosis codes, drugs, injections and notes in that order.
 * The order matters because the sections share column 14: the drug rows report where their usage
 * texts end, and the notes continue from there. The small functions at the end rewrite single
 * cells of a filled sheet for a copy label, a new number or continuous paper.
 */
#include "billing/prescriptions/prescriptionsheets.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "billing/numbers/prescriptionnumbers.h"
#include "billing/prescriptions/orderlines.h"
#include "billing/receipts/receiptform.h"
#include "billing/receipts/receiptsheets.h"
#include "chart/records/chartrec.h"

#include <optional>

using namespace orv::app;

namespace orv::billing {

namespace {

// Each entry is row, column, text. The labels in row 27 are the reason fillPrescription leaves
// that row out when it clears the blank layout.
const FormLabel kBlankLabels[] = {
    {2, 8, "     처     방     전"},
    {4, 2, "교부연월일 및 번호"},
    {4, 10, "의"}, {5, 10, "료"}, {6, 10, "기"}, {7, 10, "관"},
    {4, 11, "  명    칭"}, {5, 11, "  전화번호"}, {6, 11, "  팩스번호"}, {7, 11, " e-mail주소"},
    {5, 3, " 성    명"}, {6, 2, "환 자"}, {6, 3, " 주민등록"}, {7, 3, " 번    호"},
    {8, 2, "질병분"}, {9, 2, "류기호"},
    {8, 8, "처방의료인"}, {9, 8, "의 성명"},
    {9, 10, "(서명 또는 날인)"},
    {8, 13, "면허종별"}, {8, 14, " 의사"}, {9, 13, "면허번호"},
    {10, 2, " ※ 환자의 요구가 있는때에는 질병분류기호를 기재하지 아니합니다."},
    {11, 3, "    처방의약품의 명칭"},
    {11, 10, "1회"}, {11, 11, "1일"}, {11, 12, "총 투약"}, {11, 13, "대체"}, {11, 14, "  용      법"},
    {12, 10, "투약량"}, {12, 11, "투여횟수"}, {12, 12, "일수"}, {12, 13, "가부"},
    {12, 14, " 매식 (전,간,후)    시  분  복용"},
    {27, 13, "구 분"}, {27, 14, "조제시 참고사항"},
    {33, 2, "사용기간"}, {33, 10, " 사용기간내에 약국에 제출하여야 합니다."},
    {34, 8, "     의 약 품  조 제 내 역"},
    {35, 3, " 조제기관의 명칭"}, {35, 13, "  처방의 변경.수정.확인.대체시 그 내용 등"},
    {36, 2, "조 제"}, {36, 3, " 조  제  약  사  "}, {36, 8, "  성  명"},
    {37, 2, "내 역"}, {37, 3, " 조제량(조제일수)"},
    {38, 3, " 조 제 년 월 일"},
};

constexpr int kPsLayoutRows = 38, kPsLayoutCols = 14;
// One width for each column, the first entry belonging to column 1.
constexpr int kPsLayoutWidths[kPsLayoutCols] = {1, 6, 5, 3, 3, 3, 3, 8, 8, 7, 7, 7, 6, 28};
// Row 27 has two uses: on the blank paper it is the heading over the injections, on the
// pre-printed form it is the last drug row.
constexpr int kFirstOrderRow = 13, kLastOrderRow = 32, kNoteHeadRow = 27;
constexpr int kFirstInjectionRow = 28, kLastInjectionRow = 32, kLastNoteRow = 33;
// Usage texts, usage additions, the dispensing note and the special text all go into this column,
// so a later write replaces an earlier one in the same row.
constexpr int kUsageCol = 14;
// When several rows carry the same own code, the sort and the limit of one pick the lowest code_t.
constexpr auto kOwnDiseaseCode = "SELECT code_t FROM dis WHERE CI_EQ(codemy_t, ?) ORDER BY code_t LIMIT ?";
constexpr int kOneDiseaseRow = 1;

QString psText(const char *utf8) { return QString::fromUtf8(utf8); }
QString blankRun(int n) { return QString(n, QLatin1Char(' ')); }

// The insurer kind of insurance class k: the blank paper's text, and the
// blanks before the pre-printed form's check mark.
struct InsurerKind {
    const char *text;
    int markIndent;
};

InsurerKind insurerKind(short k)
{
    // Classes from 21 up repeat the groups of the low ones: 21 goes with 1, 22 to 25 with 2 to 5,
    // 26 with 12 and 27 with 14. A class in none of the groups, 0 included, gets the last entry.
    if (k == 1 || k == 21)
        return {"(1)의료보험   ", 0};
    if ((k >= 2 && k <= 5) || (k >= 22 && k <= 25))
        return {"(2)의료보호   ", 12};
    if (k == 12 || k == 26)
        return {"(4)자동차보험 ", 35};
    if (k == 14 || k == 27)
        return {"(3)산재보험   ", 24};
    return {"(5)기타       ", 49};
}

void headerCells(SpreadModel &s, bool blank, const PrescriptionInputs &in)
{
    const Class_W_Rec_List &v = in.chart.List;
    const Class_W_Rec_Chart_Head &h = in.chart.Head;
    const QString n = psNumberText(in.number);
    const QString d = slashDate(v.Ymd_t);
    const QString j = h.JuMin_T;
    // With the setting off, cell (1, 2) is not touched.
    if (in.user.Print_PS_JoHap_B)
        s.setText(1, 2, psText(" 조합:") + v.JohapNo_T.trimmed() + psText(" 피보:") + h.PiName_T.trimmed()
                            + psText(" 증번:") + v.JungNo_T.trimmed());
    const InsurerKind kind = insurerKind(v.BunBoHum_I);
    // For class 12 the blank paper gets the text "(4)자동차보험 ", the form 35 blanks and then "VV",
    // which moves the mark to the right along the printed choices.
    s.setText(3, 2, blank ? psText(kind.text) : blankRun(kind.markIndent) + QStringLiteral("VV"));
    s.setText(3, 14, (blank ? psText("요양기관번호: ") : blankRun(12)) + in.hos.NumberYouYang_T);
    s.setText(4, 6, QLatin1Char(' ') + d + (blank ? QLatin1Char('-') + n : QString()));
    QString clinic = QLatin1Char(' ') + in.hos.NameHospital_T;
    // The first three characters of the department item are dropped before the room number is
    // added.
    if (in.user.Print_BoKwan_Kwa_B)
        clinic += QLatin1Char('-') + Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(in.user.User_Kwa_I)).mid(3)
                  + QLatin1Char(' ') + QString::number(in.user.User_JinRouSil_I);
    s.setText(4, 13, clinic);
    s.setText(5, 13, QLatin1Char(' ') + in.hos.NumberTel_T);
    s.setText(6, 13, QLatin1Char(' ') + in.hos.NumberFax_T);
    s.setText(7, 13, QLatin1Char(' ') + in.user.User_Email_T);
    // The two layouts place the patient differently. The blank paper has the name in row 5 and
    // splits JuMin_T over rows 6 and 7; the form needs (5, 7) for the number, so the name moves to
    // row 6 and both parts share row 7.
    if (blank) {
        s.setText(5, 7, QLatin1Char(' ') + v.Nm_T);
        s.setText(6, 7, QLatin1Char(' ') + j.left(6) + QStringLiteral(" -"));
        s.setText(7, 7, QLatin1Char(' ') + j.mid(6));
        s.setText(8, 9, blankRun(5) + h.DrName_T);
        s.setText(9, 14, psText(" 제 ") + h.DrMunHer_T + psText(" 호"));
    } else {
        s.setText(5, 7, QLatin1Char(' ') + n + psText(" 호"));
        s.setText(6, 7, QLatin1Char(' ') + v.Nm_T);
        s.setText(7, 7, QLatin1Char(' ') + j.left(6) + QStringLiteral(" -") + j.mid(6));
        s.setText(8, 10, QLatin1Char(' ') + h.DrName_T);
        // Only the form empties this cell; on the blank paper it holds a label.
        s.setText(8, 14, QString());
        s.setText(9, 14, blankRun(8) + h.DrMunHer_T);
    }
}

void diseaseCells(SpreadModel &s, const PrescriptionInputs &in)
{
    // The arguments are column, row, column, row: columns 3 to 7 of rows 8 and 9. Clearing comes
    // before the test, so turning the codes off also removes those of an earlier fill.
    s.clearText(3, 8, 7, 9);
    if (!in.diseaseCodes)
        return;
    for (int i = 1; i <= 2; ++i) {
        const QString c = prescriptionDiseaseCode(in.chart.Dis(i).Code_T, in.user.Dis_KwaRule_I == 3);
        // The first diagnosis goes to row 8, the second to row 9.
        const int row = 7 + i;
        s.setText(row, 3, c.mid(0, 1));
        s.setText(row, 4, c.mid(1, 1));
        s.setText(row, 5, c.mid(2, 1));
        // A point in fourth place is skipped, so "A12.3" and "A123" both fill the cells with A, 1,
        // 2 and 3. Further characters are not shown, and a shorter code leaves the remaining cells
        // empty.
        s.setText(row, 6, c.mid(3, 1) == QLatin1String(".") ? c.mid(4, 1) : c.mid(3, 1));
    }
}

// Writes one order line into row r; true when it got a usage text.
bool orderRow(SpreadModel &s, int r, const Class_W_Rec_Chart_Slip &line, bool injectionRow,
              const OrderLines::Names &names)
{
    s.setText(r, 2, QLatin1Char(' ') + OrderLines::marks(line) + OrderLines::codePart(line) + names.of(line));
    s.setText(r, 10, QLatin1Char(' ') + OrderLines::number(line.PS_TuYak_S));
    s.setText(r, 11, QLatin1Char(' ') + OrderLines::number(line.PS_HeSu_S));
    s.setText(r, 12, QLatin1Char(' ') + OrderLines::number(line.Day_S));
    // Drug rows leave column 13 alone; for an injection it tells whether the line is on the
    // outside prescription (Ps_I not 0).
    if (injectionRow)
        s.setText(r, 13, line.Ps_I != 0 ? psText(" 원외") : psText(" 원내"));
    const QString usage = OrderLines::usageText(line);
    // Column 14 keeps what it had, so the row must have been cleared before.
    if (usage.isEmpty())
        return false;
    s.setText(r, kUsageCol, QStringLiteral(" -> ") + usage);
    return true;
}

// The drug rows; the last row that got a usage text (12 when none).
int drugRows(SpreadModel &s, int lastRow, const PrescriptionInputs &in)
{
    // Starting at 12 lets the usage additions begin in row 13 when no drug has a usage text.
    int r = kFirstOrderRow, lastUsage = kFirstOrderRow - 1;
    for (const Class_W_Rec_Chart_Slip &line : in.lines) {
        if (!OrderLines::prescriptionDrug(line) || line.Ps_I == 0)
            continue;
        // Drugs beyond the last row are dropped: the blank paper has 14 rows (13 to 26), the form
        // 15 (13 to 27).
        if (r > lastRow)
            break;
        // Remembers the last row with a usage text, not the last drug. With usage in rows 13 and
        // 14 and none in 15 the result is 14, and the additions start beside the third drug.
        if (orderRow(s, r, line, false, *in.names))
            lastUsage = r;
        ++r;
    }
    return lastUsage;
}

void injectionRows(SpreadModel &s, bool blank, const PrescriptionInputs &in)
{
    bool any = false;
    // A pass of its own, because one priced injection anywhere among the lines decides whether the
    // section is written at all.
    for (const Class_W_Rec_Chart_Slip &line : in.lines)
        any = any || OrderLines::pricedInjection(line);
    if (!any)
        return;
    s.setText(kNoteHeadRow, 6, blank ? psText("주사제 처방내역  (원내조제□,원외조제□)") : QString());
    int r = kFirstInjectionRow;
    for (const Class_W_Rec_Chart_Slip &line : in.lines) {
        if (r > kLastInjectionRow)
            break;
        // The row advances only for a listed line, so the injections stand without gaps. Five fit,
        // in rows 28 to 32.
        if (OrderLines::listedInjection(line, in.user.Print_PS_WonNeJuSa_B))
            orderRow(s, r++, line, true, *in.names);
    }
}

// The pieces of a box text, one a row into column 14 from `first` to `last`.
void textRows(SpreadModel &s, const QString &text, int first, int last)
{
    int r = first;
    // Only "\r\n" separates pieces. Empty pieces are kept, so a blank line in the box takes up a
    // row and empties its cell; pieces past `last` are dropped.
    for (const QString &part : text.split(QStringLiteral("\r\n"))) {
        if (r > last)
            break;
        s.setText(r++, kUsageCol, part);
    }
}

void prescriptionNotes(SpreadModel &s, bool blank, int lastUsage, const PrescriptionInputs &in)
{
    if (blank)
        s.setText(33, 3, psText(" 교부일부터 (") + in.validDays + psText(")일간"));
    else
        s.setText(33, 8, in.validDays);
    const QString additions = in.usageAdditions.trimmed();
    // The additions may run down to row 27. If a drug on the form has its usage text in row 27,
    // the start is 28 and nothing is written.
    if (!additions.isEmpty())
        textRows(s, additions, lastUsage + 1, kNoteHeadRow);
    const QString note = in.dispensingNote.trimmed();
    // On the blank paper the label in row 27 already says these words, so a note consisting of
    // them alone is not repeated.
    if (!note.isEmpty() && !(blank && note == psText("조제시 참고사항")))
        textRows(s, note, kFirstInjectionRow, kLastNoteRow);
    const QString special = in.chart.Dis(1).TukJung_T.trimmed();
    if (!blank || special.isEmpty())
        return;
    // Has to come last, because it looks for the first cell that usage texts and the note left
    // empty. When rows 28 to 32 are all occupied, the text is left out.
    for (int r = kFirstInjectionRow; r <= kLastInjectionRow; ++r)
        if (s.text(r, kUsageCol).trimmed().isEmpty()) {
            s.setText(r, kUsageCol, special);
            return;
        }
}

} // namespace

void layOutPrescription(SpreadModel &sheet, PsLayout layout)
{
    // The form gets an empty label list, since its labels are already on the paper.
    layOutForm(sheet, kPsLayoutRows, kPsLayoutCols, layout == PsLayout::Blank ? std::span<const FormLabel>(kBlankLabels)
                                                              : std::span<const FormLabel>());
    for (int c = 1; c <= kPsLayoutCols; ++c)
        sheet.setColumnWidth(c, kPsLayoutWidths[c - 1]);
}

QString insurerKindText(short cls) { return psText(insurerKind(cls).text); }

QString prescriptionDiseaseCode(const QString &code, bool ownCodeRule, AdoConnection *db)
{
    QString c = code;
    // One operator is removed, so "A12+" becomes "A12". The empty test protects the access to the
    // last character.
    if (!c.isEmpty() && QStringLiteral("*+-").contains(c.back()))
        c.chop(1);
    if (!ownCodeRule || c.trimmed().isEmpty())
        return c;
    AdoConnection &conn = db ? *db : programDb();
    AdoRecordset rs;
    // When no row is found or the read fails, the code without its operator is returned.
    if (Class_W_SubFunction::Open_TempRs_I(conn, rs, Sql(kOwnDiseaseCode, {c, kOneDiseaseRow})) == QueryResult::Rows)
        c = rs.Text(QStringLiteral("code_t")).trimmed();
    return c;
}

void fillPrescription(SpreadModel &sheet, PsLayout layout, const PrescriptionInputs &given)
{
    // Declared outside the `if` because `in.names` points into it until the last section is
    // written.
    std::optional<OrderLines::Names> read;
    PrescriptionInputs in = given;
    // Names supplied by the caller are used as they are, which saves the look-up here. The pointer
    // is set in the local copy, so the caller's inputs stay unchanged.
    if (!in.names)
        in.names = &read.emplace(in.lines, in.user.Cho_KorMedi_B);
    const bool blank = layout == PsLayout::Blank;
    headerCells(sheet, blank, in);
    diseaseCells(sheet, in);
    // The pre-printed form prints drugs in row 27 too, so its row 27 is
    // emptied with the others: a shorter refill must not keep a line.
    sheet.clearText(2, kFirstOrderRow, kPsLayoutCols, kNoteHeadRow - 1);
    if (!blank)
        sheet.clearText(2, kNoteHeadRow, kPsLayoutCols, kNoteHeadRow);
    sheet.clearText(2, kNoteHeadRow + 1, kPsLayoutCols, kLastOrderRow);
    // Runs after the clearing, which would otherwise wipe the new rows. Its result is passed on to
    // the notes.
    const int lastUsage = drugRows(sheet, blank ? kNoteHeadRow - 1 : kNoteHeadRow, in);
    injectionRows(sheet, blank, in);
    prescriptionNotes(sheet, blank, lastUsage, in);
}

void prescriptionCopyLabel(SpreadModel &sheet, int copy, bool continuous)
{
    const char *const labels[] = {"약국보관용", "환자보관용", "병원보관용"};
    // Copies outside 1 to 3 and continuous paper get an empty text, which also removes the label
    // of an earlier copy.
    sheet.setText(2, 14, !continuous && copy >= 1 && copy <= 3 ? psText(labels[copy - 1]) : QString());
}

void blankPaperNumber(SpreadModel &sheet, const QString &ymd, const QString &number)
{
    // The same form as the cell headerCells writes on the blank layout, so the number can change
    // without a refill.
    sheet.setText(4, 6, QLatin1Char(' ') + slashDate(ymd) + QLatin1Char('-') + psNumberText(number));
}

void formPaperNumber(SpreadModel &sheet, const QString &number)
{
    sheet.setText(5, 7, QLatin1Char(' ') + psNumberText(number) + psText(" 호"));
}

void continuousPaper(SpreadModel &sheet, const QString &ymd, const QString &number, const QString &name)
{
    // These changes belong after fillPrescription, which writes (4, 6), (5, 7) and (6, 7) itself
    // and would undo them. Date and number move together into (4, 3), spaced by blanks instead of
    // slashes.
    sheet.setText(4, 6, QString());
    sheet.setText(4, 3, QLatin1Char(' ') + ymd.left(4) + blankRun(3) + ymd.mid(4, 2) + blankRun(3) + ymd.mid(6, 2)
                            + blankRun(11) + psNumberText(number));
    // The name takes the cell where the form's fill puts the number, and the name's former cell
    // below is blanked so that it does not print twice.
    sheet.setText(5, 7, QLatin1Char(' ') + name);
    sheet.setText(6, 7, QStringLiteral(" "));
}

} // namespace orv::billing
