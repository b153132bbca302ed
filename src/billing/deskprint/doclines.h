#pragma once
#include <QDate>
#include <QString>
#include <QTime>

#include <functional>

class ChartRecord;
class Class_W_Rec_Chart_Slip;
class Class_W_Setup_Public_Hos;
class Class_W_Setup_User;

// What the cash desk's printed documents share: the kinds of order lines,
// fixed-width fields in CP949 bytes, numbers and dates as printed, and the
// desk's values a document reads.
namespace orv::billing {

// Kinds of an order line, judged by its insurance fee class b unless b is
// 0 or 1, then by its general fee category g: drug b 12-15 / g 3, 4;
// injection b 16-22 / g 5; laboratory b 30, 31 / g 13, 14; x-ray b 32-39 /
// g 15-17; physiotherapy b 24 / g 7; surgery b 27, 28 / g 10, 11.
enum LineKind { DrugLine = 1, InjectionLine = 2, LabLine = 4, XrayLine = 8, PhysioLine = 16, SurgeryLine = 32 };
int lineKinds(const Class_W_Rec_Chart_Slip &line);

// The desk's documents by their printer index 0..7.
enum DeskDocument { Pharmacy, InjectionRoom, Receipt, Laboratory, XrayRoom, Physiotherapy, Prescription, Archive };
// Whether order line `line` belongs on room slip or archive copy `doc`
// (the archive copy takes every line but the caution lines of class 56,
// which it takes only with `cautionLines`).
bool lineOnDocument(int doc, const Class_W_Rec_Chart_Slip &line, bool cautionLines);

// The text filled up with blanks and cut to exactly `bytes` CP949 bytes; a
// cut that would split a Korean character stops before it and fills the
// byte with a blank.
QString fitBytes(const QString &text, int bytes);
// The text cut to at most `bytes` bytes without a blank added, except where
// a cut inside a Korean character leaves one byte: that byte is a blank.
QString cutBytes(const QString &text, int bytes);
// The first `chars` characters, filled up with blanks to `chars`.
QString fitChars(const QString &text, int chars);
// A number in its shortest decimal form: 2, 0.5, 12.25.
QString shortNumber(double v);
// "YYYYMMDD" laid out with `sep` between year, month and day.
QString ymdWith(const QString &ymd, QChar sep);
// A coded-list text from character `from` (1-based): "01.내과" from 4 is "내과".
QString listText(const QString &item, int from);
// The department item of a department code, as "01.내과".
QString departmentItem(short kwa);

// The desk's values that the documents print besides the chart.
struct DeskDocInputs {
    DeskDocInputs(const ChartRecord &c, short lines, const Class_W_Setup_User &u, const Class_W_Setup_Public_Hos &h)
        : chart(c), slipCount(lines), user(u), hos(h)
    {
    }
    const ChartRecord &chart;
    short slipCount = 0; // order lines 1..slipCount
    const Class_W_Setup_User &user;
    const Class_W_Setup_Public_Hos &hos;
    bool doseUsageDays = false; // Check_W_Option 0
    bool psDiseaseCode = false; // Check_W_PsDis
    QString psNumber;           // Mask_W_Ps
    QString validDays;          // Panel_W_KiKan
    int copies = 1;             // Panel_W_MeSu
    QString dispensingNote;     // Text_W_ChamJo
    // NeBok, JuSa, PhySic, Lab and XRay counters of the desk.
    short drugs = 0, injections = 0, physio = 0, lab = 0, xray = 0;
    QDate today;
    QTime now;
    // The usage text of a line (Yb_To_Text_T of its usage code and classes).
    std::function<QString(const Class_W_Rec_Chart_Slip &)> usageText;
};

// The usage text the program's usage tables give a line.
QString usageTextOf(const Class_W_Rec_Chart_Slip &line);

} // namespace orv::billing
