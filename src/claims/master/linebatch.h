#pragma once
#include "claims/master/statementlines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace orv::app {
class AdoConnection;
class DirectQuery;
struct Sql;
}

// The order lines of a master build, read for many statements in one
// query. Used by the statement builder in claims/master/.
namespace orv::claims::master {

struct BuildRow;
struct StatementType;

// The columns of a visit (`list`) that a statement picks its visits and
// their order lines by.
struct VisitColumns {
    QString ymd; // as stored
    short group = 0;
    short bunBoHum = 0;
    short bunJinRou = 0;
    short ipwe = 0;
    QString johapNo;
    QString jungNo;
};

// Whether statement `row` can take any visit: a null text among the
// values it picks by (chart and card numbers, claim period) matches
// nothing, as a NULL bound in a query would.
bool readsVisits(const BuildRow &row);
// Whether statement `row` of type `t` takes the visit: its visit group and
// card numbers; a date among its listed days, or within its claim period
// for a type that has one; and, for a type with classes, one of them, the
// type's dialysis test and in/out kind. The one test of the statement's
// visits and of the order lines of a batch.
bool takesVisit(const VisitColumns &v, const BuildRow &row, const StatementType &t);
// The first and last date ("YYYYMMDD") a visit of statement `row` can
// have: its claim period, or its first and last listed day.
std::pair<QString, QString> visitSpan(const BuildRow &row);

class LineBatch
{
public:
    // Statements whose lines one query reads.
    static constexpr qsizetype kStatements = 250;

    // `hospitalClass` decides the visits of type 46; `codes` are the
    // picked codes of an additional claim (none: every line).
    LineBatch(orv::app::AdoConnection &db, short hospitalClass, const QStringList &codes)
        : m_db(db), m_hospitalClass(hospitalClass), m_codes(codes)
    {
    }

    // The order lines of statement `rows[i]`, in the order they are
    // merged in (item, subitem, claim code, outsourcing, reason, price,
    // dose, date, row; then department and in/out): those of its chart
    // and visit group on its listed days or in its claim period, of its
    // type's visits and of its card numbers, without cancelled,
    // separately paid or unpriced lines; with picked codes, only theirs
    // and the items "MA", "ME" and "MO". A row outside the last read
    // reads the lines of rows `i` to `i` + kStatements - 1 at once.
    // False when that read failed: error() holds the database's error,
    // for every statement of the read.
    bool linesOf(const QList<BuildRow> &rows, qsizetype i, QList<OrderLine> *lines);
    const QString &error() const { return m_error; }

    // An order line with the columns of its visit.
    struct Line {
        OrderLine line;
        VisitColumns visit;
    };

private:
    void read(const QList<BuildRow> &rows, qsizetype from);
    // Runs a read; a failure is kept for the statements of the read.
    bool open(orv::app::DirectQuery &rs, const orv::app::Sql &q);

    orv::app::AdoConnection &m_db;
    short m_hospitalClass = 0;
    QStringList m_codes;
    qsizetype m_from = 0;
    qsizetype m_to = 0; // rows m_from to m_to - 1 are read
    QHash<QString, QList<Line>> m_byChart;
    bool m_failed = false;
    QString m_error;
};

} // namespace orv::claims::master
