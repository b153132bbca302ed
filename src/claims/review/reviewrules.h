#pragma once
#include <QList>
#include <QString>

#include <optional>

// The rules of the claim review, over one visit and what was looked up for
// it. Each rule that fires gives one finding: its error number and text.
namespace orv::claims {

// A visit row of the range with the columns joined in; a joined column is
// nullopt when its row is missing.
struct ReviewVisit {
    QString chartNo;
    QString ymd;
    short kwa = 0;
    short ipwe = 0;
    short visitKind = 0; // BunChoJeJin_I
    short bunBoHum = 0;
    short bunJinRou = 0;
    QString johapNo;
    QString jungNo;
    short johapBun = 0;
    double priceTotal = 0; // Price_B_Tot_S
    double priceClaim = 0; // Price_B_Cho_S
    std::optional<QString> firstDiagnosis;    // code_t of the month's diagnosis 1
    std::optional<QString> defDay;            // chart head's DefDay_T
    std::optional<short> treatingKwaDiagnosis; // a diagnosis of the chart head's JinRouKwa_I
};

// The insurance card in force at the visit date, with its patient's
// columns (nullopt without a `person` row).
struct ReviewCard {
    QString johapNo; // as stored
    QString jungNo;  // as stored
    QString piName;
    short johapBun = 0;
    std::optional<QString> jumin;
    std::optional<QString> name;
};

// An order line of the visit that is a claim line.
struct ReviewLine {
    QString code;
    QString hang;
    QString codeY;
    double dos = 0;
    double dosAsk = 0;
    double day = 0;
    double danGa = 0;
    short bunChongGu = 0;
    short wonNeSaYou = 0;
    short ps = 0;
    short sw = 0;
    short ipwe = 0;
};

struct ReviewFinding {
    int number = 0;
    QString text;
    bool operator==(const ReviewFinding &) const = default;
};

// An amount or quantity in a finding's text: a plain number without
// separators ("0", "-1500", "0.5").
QString plainNumber(double v);

// Rule 2001 (admission-rule classes without an admission record), then, for
// fully reviewed classes, the card rules 1001-1015 (1002 on skipped without
// a card), the chart rules 1201-1206, the amounts 1301-1302, the visit
// marks 1401-1403 and the diagnoses 1501-1502 (`disKwaCalc` is the user
// option Dis_KwaCalc_I), in that order.
QList<ReviewFinding> visitFindings(const ReviewVisit &visit, bool admissionFound,
                                   const std::optional<ReviewCard> &card, short disKwaCalc);

// Numbers the order-line findings: base + a counter that runs over all
// visits of one patient in the run and starts again for the next patient.
class LineNumbering
{
public:
    // Before a line of `chartNo` is tested.
    void line(const QString &chartNo);
    // The next number of the current patient above `base` (16000 ...).
    int next(int base) { return base + ++m_counter; }

private:
    QString m_chartNo;
    int m_counter = 0;
};

// The order-line rules 16000-22000 + n for one line, in that order.
QList<ReviewFinding> lineFindings(const ReviewLine &line, LineNumbering &numbering);

// Rule 1701: a fully reviewed visit with the chart number, date and
// department of the fully reviewed visit before it.
class DuplicateCheck
{
public:
    bool isDuplicate(const ReviewVisit &visit);

private:
    bool m_seen = false;
    QString m_chartNo;
    QString m_ymd;
    short m_kwa = 0;
};

} // namespace orv::claims
