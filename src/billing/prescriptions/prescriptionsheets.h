#pragma once
#include <QString>

#include <span>

class ChartRecord;
class Class_W_Rec_Chart_Slip;
class Class_W_Setup_Public_Hos;
class Class_W_Setup_User;
namespace orv::app {
class AdoConnection;
class SpreadModel;
}
namespace orv::billing::OrderLines {
class Names;
}

// The outside prescription on the two page layouts of the cash desk: the
// pre-printed form (Sp_Ps 0), which carries only values and is printed onto
// forms that bear the labels, and the blank paper (Sp_Ps 1), which carries
// the whole form. Cells are (row, column), rows 1 to 38, columns 2 to 14.
namespace orv::billing {

enum class PsLayout { Form = 0, Blank = 1 };

// The design layouts: 38 rows, 14 columns; the blank one with the form's
// printed labels, the pre-printed one empty. A layout file loaded over them
// replaces them whole.
void layOutPrescription(orv::app::SpreadModel &sheet, PsLayout layout);

// What a prescription fill reads besides the chart: the desk's boxes and
// option, the clinic data and the user's settings.
struct PrescriptionInputs {
    const ChartRecord &chart;
    std::span<const Class_W_Rec_Chart_Slip> lines; // order lines 1 to Slip_Count_I
    const Class_W_Setup_Public_Hos &hos;
    const Class_W_Setup_User &user;
    QString number;         // the prescription box (Mask_W_Ps)
    QString validDays;      // Panel_W_KiKan
    QString usageAdditions; // Text_W_YbAdd, lines split at CR LF
    QString dispensingNote; // Text_W_ChamJo, likewise
    bool diseaseCodes = false; // Check_W_PsDis
    // The lines' names, read once for several papers; null: read for the fill.
    const OrderLines::Names *names = nullptr;
};

// Fills a layout: the header cells (insurer numbers with Print_PS_JoHap_B,
// insurer kind, institution, number and date, patient, resident number,
// doctor and licence), the diagnosis cells of rows 8 and 9 (with the
// option), the drug rows (13 to 26 blank, 13 to 27 pre-printed) and the
// injection rows 28 to 32, the days of validity, the usage additions after
// the last drug row with a usage (up to row 27), the dispensing note in
// column 14 of rows 28 to 33 and, on blank paper, the special code. Cells
// the fill does not name keep the layout's texts. A failed master look-up
// leaves its value as the chart has it.
void fillPrescription(orv::app::SpreadModel &sheet, PsLayout layout, const PrescriptionInputs &in);

// The insurer kind of insurance class `cls` as the blank paper prints it,
// padded to 14 bytes: "(1)의료보험   " for 1 and 21, "(2)의료보호   " for
// 2-5 and 22-25, "(4)자동차보험 " for 12 and 26, "(3)산재보험   " for 14 and
// 27, "(5)기타       " for any other.
QString insurerKindText(short cls);

// The diagnosis code as the prescription prints it: one trailing "*", "+"
// or "-" removed; with `ownCodeRule` (Dis_KwaRule_I 3) a code found as an
// own code in `dis` becomes that disease's classification code (read on
// `db`, null the program's connection; a failed read keeps the code and
// is recorded for the windows' reporter).
QString prescriptionDiseaseCode(const QString &code, bool ownCodeRule, orv::app::AdoConnection *db = nullptr);

// Print-time overrides. The copy label (2, 14): "약국보관용", "환자보관용",
// "병원보관용" for copies 1 to 3, empty for later copies and on continuous
// paper.
void prescriptionCopyLabel(orv::app::SpreadModel &sheet, int copy, bool continuous);
// Blank paper: (4, 6) " YYYY/MM/DD-N".
void blankPaperNumber(orv::app::SpreadModel &sheet, const QString &ymd, const QString &number);
// Pre-printed forms on "A4폼지" and "롤용지": (5, 7) " N 호".
void formPaperNumber(orv::app::SpreadModel &sheet, const QString &number);
// Pre-printed forms on continuous paper: (4, 6) empty; (4, 3) " YYYY   MM
// DD" + 11 blanks + N; (5, 7) " " + the patient's name; (6, 7) " ".
void continuousPaper(orv::app::SpreadModel &sheet, const QString &ymd, const QString &number, const QString &name);

} // namespace orv::billing
