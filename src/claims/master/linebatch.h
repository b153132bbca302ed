#pragma once
#include "claims/master/statementlines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::app {
class AdoConnection;
class DirectQuery;
struct Sql;
}

// The order lines of a master build, read for many statements in one
// query. Used by the statement builder in claims/master/.
namespace orv::claims::master {

struct BuildRow;

// Adds " AND <column> IN (?, ...)" with the texts bound to `q`.
void addTextsIn(orv::app::Sql &q, const char *column, const QStringList &values);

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

    // An order line with the visit columns a statement picks it by.
    struct Line {
        OrderLine line;
        QString ymd; // as stored
        short group = 0;
        short bunBoHum = 0;
        short bunJinRou = 0;
        QString johapNo;
        QString jungNo;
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
