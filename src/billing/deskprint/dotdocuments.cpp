/*
 * Builds the text documents for dot printers and sends nothing itself. Each document is gathered
 * as a list of lines from the chart, the desk's inputs and the user's settings; the prescription,
 * the short receipt and the room slips then become bytes with the user's paper feed at the end.
 * The formal receipt differs: it takes its amounts from an already filled sheet and is returned as
 * a structure for another function to lay out. Order lines count from 1 to slipCount throughout.
 */
#include "billing/deskprint/dotdocuments.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "billing/deskprint/doclines.h"
#include "billing/prescriptions/prescriptionsheets.h"
#include "billing/print/printerlink.h"
#include "billing/receipts/receiptsheets.h"
#include "chart/records/chartrec.h"
#include "reception/frontdesk/receptionslip.h"

#include <QStringList>

namespace orv::billing {

namespace {

// Both are single characters placed in the line ahead of the text they mark. They are added after
// the fields have been fitted, so they do not count in the column widths.
const QChar kWideChar(0x0E);
const QChar kHighlightChar(0x13);

// The item lines of the prescription have the same width: 24 + 1 + 6 + 1 + 4 + 1 + 3 = 40.
const QString kDashes(40, u'-');
const QString kEquals(40, u'=');

QString classText(const ChartRecord &c) { return listText(Class_W_Const::Item_PersonBoHumBun_T(c.List.BunBoHum_I), 4); }

// The suffix is added before the fit, so the name column stays at 24 bytes. "(원내)" takes 6 of
// them, which leaves 18 for a name that is to appear with the whole suffix.
QString prescriptionLine(const Class_W_Rec_Chart_Slip &l, const QString &suffix)
{
    return fitBytes(l.Nm_T + suffix, 24) + u' ' + S_Module::Right_Align_T(shortNumber(l.PS_TuYak_S), 6) + u' ' +
           S_Module::Right_Align_T(shortNumber(l.PS_HeSu_S), 4) + u' ' + S_Module::Right_Align_T(shortNumber(l.Day_S), 3);
}

// Adds nothing when no usage function is set or the text is blank, so an item has either one line
// or two.
void addUsage(QStringList &lines, const DeskDocInputs &in, const Class_W_Rec_Chart_Slip &l)
{
    const QString usage = in.usageText ? in.usageText(l).trimmed() : QString();
    if (!usage.isEmpty())
        lines << QStringLiteral(" -> ") + usage;
}

// Turns the lines into printer bytes and adds the tail that feeds the paper by the user's line
// skip. A document needs it exactly once, at its end.
QByteArray documentEnd(const QStringList &lines, const DeskDocInputs &in)
{
    return dotPrinterLines(lines) + orv::reception::slipTail(in.user.Print_Pos_LineSkip_I);
}

void prescriptionHead(QStringList &p, const DeskDocInputs &in)
{
    const ChartRecord &c = in.chart;
    p << QString(kHighlightChar) + kWideChar + QStringLiteral("처방전 ") + ymdWith(c.List.Ymd_t, u'-') << kDashes;
    p << insurerKindText(c.List.BunBoHum_I) + QStringLiteral("요양기관번호:") + in.hos.NumberYouYang_T;
    p << QStringLiteral("교부연월일 및 번호: ") + ymdWith(c.List.Ymd_t, u'/') + u'-' + in.psNumber << kDashes;
    p << QStringLiteral("환자의   성    명: ") + c.List.Nm_T << QStringLiteral("         주민번호: ") + c.Head.JuMin_T
      << QStringLiteral("의료기관 명    칭: ") + in.hos.NameHospital_T;
    // The 19 blanks equal the width of the labels around it, so the department starts in the value
    // column. "의료기관 명    칭: " is 8 + 1 + 2 + 4 + 2 + 2 = 19 bytes.
    if (in.user.Print_BoKwan_Kwa_B)
        p << QString(19, u' ') + departmentItem(in.user.User_Kwa_I) + u' ' + QString::number(in.user.User_JinRouSil_I);
    p << QStringLiteral("         전화번호: ") + in.hos.NumberTel_T << QStringLiteral("         팩스번호: ") + in.hos.NumberFax_T
      << QStringLiteral("         E-Mail  : ") + in.user.User_Email_T << kDashes;
    // Only the first diagnosis is printed, and only when the desk's option asks for it.
    if (in.psDiseaseCode)
        p << QStringLiteral("질 병 분 류 기 호: ") + c.Dis(1).Code_T;
    p << QStringLiteral("처방의료인의 성명: ") + c.Head.DrName_T
      << QStringLiteral("면   허   종   별: 의사  면허번호: ") + c.Head.DrMunHer_T;
    p << kDashes << QStringLiteral("처방의약품의 명칭       투약량 횟수 일수") << kDashes;
}

// Works in two passes because drugs and injections form separate sections. The first prints the
// drugs and notes whether there is an injection line at all; without one the second section and
// its heading are left out.
void prescriptionLines(QStringList &p, const DeskDocInputs &in)
{
    const ChartRecord &c = in.chart;
    bool anyInjection = false;
    for (int i = 1; i <= in.slipCount; ++i) {
        const Class_W_Rec_Chart_Slip &l = c.Slip(i);
        anyInjection = anyInjection || (lineKinds(l) & InjectionLine);
        // A drug line with Ps_I 0 does not go on the prescription.
        if ((lineKinds(l) & DrugLine) && l.Ps_I != 0) {
            p << prescriptionLine(l, {});
            addUsage(p, in, l);
        }
    }
    if (!anyInjection)
        return;
    p << kDashes << QStringLiteral("     주사제 처방내역 (원내조제)") << kDashes;
    for (int i = 1; i <= in.slipCount; ++i) {
        const Class_W_Rec_Chart_Slip &l = c.Slip(i);
        // Injections with Ps_I 0 are listed only when the user's setting allows it, and then carry
        // the "(원내)" mark.
        if (!(lineKinds(l) & InjectionLine) || (l.Ps_I == 0 && !in.user.Print_PS_WonNeJuSa_B))
            continue;
        p << prescriptionLine(l, l.Ps_I == 0 ? QStringLiteral("(원내)") : QString());
        addUsage(p, in, l);
    }
}

void prescriptionTail(QStringList &p, const DeskDocInputs &in)
{
    const QString note = in.dispensingNote.trimmed();
    // The bare caption of the note counts as no note, so it is not printed after itself.
    if (!note.isEmpty() && note != QStringLiteral("조제시 참고사항"))
        p << QStringLiteral("    ---------------------------") << QStringLiteral("[조제시 참고사항] ") + note;
    p << kDashes << QStringLiteral("사용기간: 교부일부터 (") + in.validDays + QStringLiteral(")일간");
    p << QString(kHighlightChar) + kWideChar + QStringLiteral("사용기간내에 약국에")
      << QString(kHighlightChar) + kWideChar + QStringLiteral("제출하여야 합니다.") << kDashes;
    p << QString(kWideChar) + QStringLiteral("   의약품 조제내역") << kDashes << QStringLiteral("조제기관 명    칭:")
      << QStringLiteral("         약사성명:") << QStringLiteral(" 조제량(조제일수):      ")
      << QStringLiteral(" 조  제  년 월 일:") << kDashes << QStringLiteral(" 처방의 변경,수정,확인,대체시 그내용 등")
      << kDashes;
    // Leaves six empty lines under the heading for changes, as room for entries by hand.
    for (int i = 0; i < 6; ++i)
        p << QString();
    p << kDashes;
}

// The order of usage and days has to match the heading line in textRoomSlip(), which tests the
// same option. The usage is padded to 6 bytes only where the days follow it; as the last field it
// is merely cut.
QString slipLine(const DeskDocInputs &in, const Class_W_Rec_Chart_Slip &l)
{
    QString s = fitChars(l.Code_T, 10) + fitBytes(l.Nm_T, 14) + u' ' + fitChars(shortNumber(l.Dos_S), 5) + u' ';
    if (in.doseUsageDays)
        return s + fitBytes(l.YB_T, 6) + shortNumber(l.Day_S);
    return s + fitChars(shortNumber(l.Day_S), 3) + u' ' + cutBytes(l.YB_T, 6);
}

// Used for the archive copy only. A mark needs both the user's setting and the matching kind, and
// as a line has at most one kind, it gets at most one mark.
QString highlights(const DeskDocInputs &in, const Class_W_Rec_Chart_Slip &l)
{
    const int k = lineKinds(l);
    const Class_W_Setup_User &u = in.user;
    const bool marks[] = {u.Print_BoKwan_RedJusa_B && (k & InjectionLine), u.Print_BoKwan_RedLab_B && (k & LabLine),
                          u.Print_BoKwan_RedXray_B && (k & XrayLine), u.Print_BoKwan_RedPhysic_B && (k & PhysioLine),
                          u.Print_BoKwan_RedSuSul_B && (k & SurgeryLine)};
    QString h;
    for (bool m : marks)
        if (m)
            h += kHighlightChar;
    return h;
}

void slipHead(QStringList &s, const DeskDocInputs &in)
{
    const ChartRecord &c = in.chart;
    const Class_W_Setup_User &u = in.user;
    // The department here is the user's own, while receiptHeaderLine() takes it from the chart.
    if (u.Print_BoKwan_Kwa_B)
        s << QString(kWideChar) + departmentItem(u.User_Kwa_I) + u' ' + QString::number(u.User_JinRouSil_I) + u' ' +
                 u.User_DrName_T;
    s << QString(kHighlightChar) + kWideChar + QStringLiteral("진료기록부") + ymdWith(c.Head.Ymd_t, u'-');
    s << QString(kWideChar) + c.Head.ChartNo_T + u' ' + c.List.Nm_T;
    s << QStringLiteral("OrNo.") + QString::number(c.List.Number_Order_I) + QStringLiteral(" 주민:") +
             c.Head.JuMin_T.trimmed() + QStringLiteral(" 조합:") + c.List.JohapNo_T.trimmed();
    s << QStringLiteral("피보:") + c.Head.PiName_T.trimmed() + QStringLiteral(" 증번:") + c.List.JungNo_T.trimmed();
    s << QStringLiteral("나이:") + c.List.Age_T + QStringLiteral(" Tel:") + c.Head.TelHome_T;
    // The start position belongs to each list: the third text is taken from character 3, the
    // others from character 4.
    s << classText(c) + u' ' + listText(Class_W_Const::Item_ChoJeJinBun_T(c.List.BunChoJeJin_I), 4) + u' ' +
             listText(Class_W_Const::Item_PersonJinRouBun_T(c.List.BunJinRou_I), 3) + u' ' +
             listText(Class_W_Const::Item_PersonNeWonBun_T(c.List.BunNeWon_I), 4);
}

// Prints symptoms, if the user wants them, and then the diagnoses. Both put the first entry on the
// heading line, and a heading without entries is still printed.
void archiveBlock(QStringList &s, const DeskDocInputs &in)
{
    const ChartRecord &c = in.chart;
    if (in.user.Print_BoKwan_PI_B) {
        QString first = QString(kHighlightChar) + QStringLiteral("증상) ");
        QStringList more;
        bool any = false;
        for (int i = 1; i <= in.slipCount; ++i) {
            const Class_W_Rec_Chart_Slip &l = c.Slip(i);
            // A symptom is an order line with a name but no code. The first one joins the heading,
            // and later ones get lines of their own, indented by 5 blanks.
            if (!l.Code_T.trimmed().isEmpty() || l.Nm_T.trimmed().isEmpty())
                continue;
            if (any)
                more << QString(5, u' ') + l.Nm_T;
            else
                first += l.Nm_T;
            any = true;
        }
        s << first << more;
    }
    QString line = QString(kHighlightChar) + QStringLiteral("병명)");
    bool first = true;
    for (int n = 1; n <= ChartRecord::kDiagnoses; ++n) {
        const Class_W_Rec_Chart_Dis &d = c.Dis(n);
        // An empty slot is skipped and does not end the loop, so diagnoses after a gap are still
        // found.
        if (d.Code_T.isEmpty())
            continue;
        // Without names the codes run on in one line, as in "병명) J00 K29". With names each
        // diagnosis has its own line, the first beside the heading.
        if (!in.user.Print_BoKwan_DisName_B) {
            line += u' ' + d.Code_T;
            continue;
        }
        const QString entry = u' ' + d.Code_T + u' ' + d.NmE_T;
        if (first) {
            line += entry;
        } else {
            s << line;
            line = entry;
        }
        first = false;
    }
    // The loop writes a line only when the next entry starts, so the last one is still waiting
    // here.
    s << line;
}

void slipTailLines(QStringList &s, const DeskDocInputs &in)
{
    const ChartRecord &c = in.chart;
    const Class_W_Setup_User &u = in.user;
    s << QString(kHighlightChar) + kDashes;
    if (u.Print_BoKwan_Price_B)
        s << QStringLiteral("￦ ") + shortNumber(c.List.Price_S_SuNap_S);
    s << QStringLiteral("Dr. ") + c.Head.DrName_T + u' ' + departmentItem(c.Head.Kwa_I) +
             (u.Print_BoKwan_Time_B ? QStringLiteral(" Time : ") + in.now.toString(QStringLiteral("HH:mm"))
                                    : QStringLiteral(" "));
    s << QStringLiteral("    ---------------------------");
    // Printed only when a number above 0 has been given, padded to five digits: 42 becomes 00042.
    if (c.List.Number_PS_I > 0)
        s << QStringLiteral("원외처방전 교부번호 : ") + QStringLiteral("%1").arg(c.List.Number_PS_I, 5, 10, QLatin1Char('0'));
}

// The grouping commas go first, so "12,300" is read as 12300.
double sheetAmount(const orv::app::SpreadModel &sheet, int row, int col)
{
    QString t = sheet.text(row, col);
    return orv::app::leadingNumber(t.remove(u','));
}

} // namespace

// Builds all copies into one block of bytes, each with its own tail, so every copy ends with its
// own paper feed. A count below 1 gives an empty result.
QByteArray textPrescription(const DeskDocInputs &in)
{
    QByteArray out;
    for (int copy = 1; copy <= in.copies; ++copy) {
        QStringList p;
        prescriptionHead(p, in);
        prescriptionLines(p, in);
        prescriptionTail(p, in);
        out += documentEnd(p, in);
    }
    return out;
}

// Empty when the user's department setting is off, and the short receipt then leaves the line out.
// With 2 drugs and 1 laboratory line the words "약 검사 " stand between the room number and the
// patient class.
QString receiptHeaderLine(const DeskDocInputs &in)
{
    if (!in.user.Print_BoKwan_Kwa_B)
        return {};
    QString h = departmentItem(in.chart.Head.JinRouKwa_I) + u' ' + QString::number(in.user.User_JinRouSil_I);
    const struct {
        short count;
        const char *text;
    } marks[] = {{in.drugs, "약 "}, {in.injections, "주사 "}, {in.physio, "물리 "}, {in.lab, "검사 "}, {in.xray, "방사 "}};
    for (const auto &m : marks)
        if (m.count > 0)
            h += QString::fromUtf8(m.text);
    return h + classText(in.chart);
}

QByteArray shortTextReceipt(const DeskDocInputs &in)
{
    const ChartRecord &c = in.chart;
    QStringList r;
    const QString header = receiptHeaderLine(in);
    if (!header.isEmpty())
        r << header;
    r << QString(kHighlightChar) + kWideChar + QStringLiteral("   영 수 증 ") << kEquals;
    r << QStringLiteral("발  행  일  자: ") + in.today.toString(QStringLiteral("yyyy/MM/dd"))
      << QStringLiteral("상          호: ") + in.hos.NameHospital_T << QStringLiteral("사업자등록번호: ") + in.hos.NumberOffice_T
      << QStringLiteral("전  화  번  호: ") + in.hos.NumberTel_T << QStringLiteral("주소: ") + in.hos.Addr1_T
      << QStringLiteral("      ") + in.hos.Addr2_T << kDashes;
    // The visit date has the order number behind it, as in 2024/03/05-12. The issue date further
    // up is the day of printing and may differ from it.
    r << QStringLiteral("챠트번호: ") + c.Head.ChartNo_T << QStringLiteral("수 진 자: ") + c.List.Nm_T
      << QStringLiteral("진료일자: ") + ymdWith(c.Head.Ymd_t, u'/') + u'-' + QString::number(c.List.Number_Order_I)
      << kDashes;
    r << QString(kHighlightChar) + QStringLiteral("영 수 액 : ") + groupedAmount(c.List.Price_S_SuNap_S) +
             QStringLiteral("원")
      << kEquals;
    r << QStringLiteral(" 위 금액을 영수하였습니다.") << QString(kHighlightChar) + kWideChar + QStringLiteral("감사합니다.");
    return documentEnd(r, in);
}

// Needs the sheet filled beforehand, since the receipt number, the amounts and the free item names
// are read from its cells. The rest comes from the chart, the settings and the inputs.
FormalTextReceipt formalTextReceipt(const DeskDocInputs &in, const orv::app::SpreadModel &sheet)
{
    const ChartRecord &c = in.chart;
    FormalTextReceipt r;
    r.headerLine = receiptHeaderLine(in);
    r.chartNo = c.List.ChartNo_T;
    r.name = c.List.Nm_T;
    const QString ymd = c.Head.Ymd_t;
    r.visitDate = ymd.left(4) + QStringLiteral("년 ") + ymd.mid(4, 2) + QStringLiteral("월 ") + ymd.mid(6, 2) +
                  QStringLiteral("일");
    r.nightHoliday = textNightHoliday(nightHolidayBox(c.List.BunChoJeJin_I));
    r.department = listText(departmentItem(in.user.User_Kwa_I), 4).trimmed();
    r.patientKind = classText(c).trimmed();
    r.receiptNo = sheet.text(8, 7);
    // The arrays are indexed by the sheet's own row numbers, so they need at least 36 elements,
    // and this loop leaves those below 10 untouched. Columns 4, 5 and 7 hold the insured,
    // uninsured and total amounts.
    for (int row = 10; row <= 35; ++row) {
        r.insured[std::size_t(row)] = sheetAmount(sheet, row, 4);
        r.uninsured[std::size_t(row)] = sheetAmount(sheet, row, 5);
        r.totals[std::size_t(row)] = sheetAmount(sheet, row, 7);
    }
    r.freeItem30 = sheet.text(30, 3);
    r.freeItem31 = sheet.text(31, 3);
    r.officeNo = in.hos.NumberOffice_T;
    r.address = in.hos.Addr1_T + u' ' + in.hos.Addr2_T;
    r.hospitalName = in.hos.NameHospital_T;
    r.ceoName = in.hos.NameCEO_T + QStringLiteral("    (인)");
    r.issueDate = in.today.toString(QStringLiteral("yyyy년 MM월 dd일"));
    // Handed on as a value because this receipt does not pass through documentEnd().
    r.lineSkip = in.user.Print_Pos_LineSkip_I;
    return r;
}

// Serves the room slips and the archive copy with one layout. The archive copy adds the block of
// symptoms and diagnoses and the highlight marks.
QByteArray textRoomSlip(const DeskDocInputs &in, int doc)
{
    const ChartRecord &c = in.chart;
    const bool archive = doc == Archive;
    QStringList s;
    slipHead(s, in);
    if (archive)
        archiveBlock(s, in);
    s << QString(kHighlightChar) + (in.doseUsageDays ? QStringLiteral("처방 명칭               투여량 용법 일수")
                                                     : QStringLiteral("처방 명칭               투여량 일수 용법"));
    for (int i = 1; i <= in.slipCount; ++i) {
        const Class_W_Rec_Chart_Slip &l = c.Slip(i);
        // Lines of another Sw_I are left out before the document is considered. The caution
        // setting matters for the archive copy only; the room slips choose by kind.
        if (l.Sw_I != Class_W_Const::Slip_Medi_I || !lineOnDocument(doc, l, in.user.Print_BoKwan_JuYee_B))
            continue;
        s << (archive ? highlights(in, l) : QString()) + slipLine(in, l);
        if (in.user.Print_BoKwan_YbCalc_B)
            addUsage(s, in, l);
    }
    slipTailLines(s, in);
    return documentEnd(s, in);
}

} // namespace orv::billing
