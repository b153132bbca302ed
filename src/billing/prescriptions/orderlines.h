#pragma once
#include <QHash>
#include <QString>

#include <span>

class Class_W_Rec_Chart_Slip;
namespace orv::app {
class AdoConnection;
}

// How the cash desk's papers (the order list and the prescriptions) see an
// order line: which lines are drugs of the outside prescription and which
// are injections, and the marks, code, name and usage each line shows.
namespace orv::billing::OrderLines {

// The trimmed order code ends with one of `ops` ("*", "#", "-+").
bool codeEndsWith(const Class_W_Rec_Chart_Slip &line, const char *ops);

// An oral or external drug by class (12 to 15, or 0/1 with category 3 or 4)
// with a price; also a "-"/"+" line whose class before the operator was 12
// to 15, and any "#" line.
bool prescriptionDrug(const Class_W_Rec_Chart_Slip &line);
// An injection by class: 16 to 22, or 0/1 with category 5.
bool injection(const Class_W_Rec_Chart_Slip &line);
// An ordered injection (Sw_I 3) with a price above 0: one makes the papers
// list injections at all.
bool pricedInjection(const Class_W_Rec_Chart_Slip &line);
// An injection the papers list: ordered (Sw_I 3), priced (not 0), and on
// the outside prescription or `inHouseToo`; with `inHouseToo` also a
// "-"/"+" line whose class before the operator was 16 to 22.
bool listedInjection(const Class_W_Rec_Chart_Slip &line, bool inHouseToo);

// "부담100%" when the code ends with "*", then "비급여" when it ends with
// "-" or "+" or the class is below 2.
QString marks(const Class_W_Rec_Chart_Slip &line);
// The insurance code padded with blanks or cut to 10 characters.
QString codePart(const Class_W_Rec_Chart_Slip &line);
// The names papers show for order lines, read for all of them at once.
class Names
{
public:
    // The names of `lines`: with `ownNames` each line's own, else the Korean
    // name of the newest version of its code in `medi` (trimmed), its own
    // when there is no such row or the look-up fails (the failure recorded
    // for the windows' reporter). The codes are bound as they stand, so a
    // code ending in an operator finds nothing. Read on `db` (null, the
    // program's connection) by one statement for every hundred codes.
    Names(std::span<const Class_W_Rec_Chart_Slip> lines, bool ownNames, orv::app::AdoConnection *db = nullptr);
    // The name of `line`, one of the lines given.
    QString of(const Class_W_Rec_Chart_Slip &line) const;

private:
    bool m_own = false;
    QHash<QString, QString> m_byCode;
};
// The usage text of the line's usage code (the hidden part left out).
QString usageText(const Class_W_Rec_Chart_Slip &line);
// A dose, times or days in its shortest decimal form.
QString number(double v);

} // namespace orv::billing::OrderLines
