#pragma once
#include "claims/master/askrec.h"

#include <QList>
#include <QString>

#include <functional>

// The lines of a statement from its order lines. Order lines come sorted by
// item, sub-item, insurance code, outsourcing number, dispensing reason,
// unit price, dose, date and row; those of one date form a run. Within a
// run two order lines of equal key are one line when they agree in days
// (the doses add) or else in dose (the days add); at the end of a run its
// lines merge into the statement's, two lines of equal key and dose being
// one (the days add). The key: item, sub-item, insurance code, outsourcing
// number, dispensing reason and unit price. Amounts are 32-bit floats:
// dose × days × unit price, half up to whole won.
namespace orv::claims::master {

// One order line of the statement (a `chart_slip` row with its visit's
// values that the lines and memos use).
struct OrderLine {
    QString ymd;
    short kwa = 0;
    short ipwe = 0;
    short row = 0;
    short sw = 0;
    QString code;
    QString nm;
    QString yb;
    float dosAsk = 0;
    float day = 0;
    QString hang;
    QString mok;
    short bunChongGu = 0;
    short i_ii = 0;
    QString codeY;
    float danGa = 0;
    float jumSu = 0;
    QString suTakHosNo;
    QString hakInCode;
    short wonNeSaYou = 0;
    short bunChoJeJin = 0;
    QString defDay;
};

float linePrice(float dosAsk, float day, float danGa);

// What the assembler asks of the build for an order line: the change date
// of its code (empty when none), the confirmation code of its usage code.
struct LineLookups {
    std::function<QString(const OrderLine &)> changeYmd;
    std::function<QString(const QString &yb)> confirmCode;
    // Whether merged lines join their confirmation codes (the weekly
    // build keeps the first order line's codes alone).
    bool joinCodes = true;
};

class StatementLines
{
public:
    static constexpr int kRunLines = 200;

    // Fills `rec`'s lines from 1 and the head values that items "ME"
    // carry; the record's lines must be cleared.
    StatementLines(AskRecord &rec, LineLookups lookups) : m_rec(rec), m_lookups(std::move(lookups)) {}

    // Takes one order line in (the caller has checked its sum column).
    void take(const OrderLine &line);
    // Merges the last run; call once after the last order line.
    void finish();

    int count() const { return m_count; }
    // The statement needs more lines than the record holds, or a run more
    // than 200: its lines are incomplete and it must not be written.
    bool overflowed() const { return m_overflow; }

private:
    void open(const OrderLine &line);
    void merge();
    void addConfirmCode(Class_W_Rec_Ask_Myu &m, const QString &yb) const;

    AskRecord &m_rec;
    LineLookups m_lookups;
    QList<Class_W_Rec_Ask_Myu> m_run;
    QString m_runYmd;
    bool m_started = false;
    int m_count = 0;
    bool m_overflow = false;
};

// Whether two lines have one key (texts compared trimmed).
bool sameLineKey(const Class_W_Rec_Ask_Myu &a, const Class_W_Rec_Ask_Myu &b);

} // namespace orv::claims::master
