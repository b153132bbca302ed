/*
 * Shared ground for tests of the pick lists: a fixture that seeds and reads `select_item`, access
 * to the program-wide connection, and a reader for filled grids. The texts it returns join their
 * columns with "|", so a test can compare a table or a grid with a plain list of strings.
 */
#pragma once
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "chartwin/chartwinschema.h"
#include "masterdata/masterdataschema.h"

#include <QStringList>

namespace orvtest {

// A fresh database with the chart windows' tables and the master tables.
class PicksDb : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orv::chartwin::tables() + orv::masterdata::tables()};
    }

    void pickRow(int listNo, const char *large, const char *small, const char *code, const char *title)
    {
        exec(orv::app::Sql("INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t)"
                           " VALUES (?, ?, ?, ?, ?)",
                           {listNo, QString::fromUtf8(large), QString::fromUtf8(small), QString::fromUtf8(code),
                            QString::fromUtf8(title)}));
    }

    // The rows of `select_item` of a list, "L|S|C|title" by key.
    QStringList pickRows(int listNo)
    {
        QStringList out;
        Class_AdoEngine &e = AdoEngine();
        // Rows are walked only after a result with rows; otherwise the list stays empty.
        // `Close_Rs` runs in both cases, because the engine and its record set are shared by the
        // program.
        if (e.Open_Rs_I(orv::app::Sql("SELECT ltitlecode_t, stitlecode_t, code_t, titlenm_t FROM select_item"
                                      " WHERE selectno_i = ? ORDER BY ltitlecode_t, stitlecode_t, code_t",
                                      {listNo})) == orv::app::QueryResult::Rows)
            for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
                QStringList cols;
                for (int i = 0; i < 4; ++i)
                    cols << e.Rs.Fields(i).toString().trimmed();
                out << cols.join(QLatin1Char('|'));
            }
        e.Close_Rs();
        return out;
    }
};

// The program-wide engine's connection, opened.
inline orv::app::AdoConnection &picksDb()
{
    Class_AdoEngine &e = AdoEngine();
    // Opened on first use and reused later; the reference returned belongs to the engine.
    if (!e.Opened_Db_B)
        e.Open_Db_B();
    return e.Db;
}

// The filled rows of a grid's columns, "c1|c2|..." (empty rows left out).
inline QStringList pickGridRows(const orv::app::SpreadModel &g, const QList<int> &cols)
{
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        QStringList cells;
        bool any = false;
        for (int c : cols) {
            cells << g.text(r, c);
            // Trimming decides only whether a row counts as filled. The text itself goes out as it
            // stands, so " " beside "x" gives " |x".
            any = any || !g.text(r, c).trimmed().isEmpty();
        }
        if (any)
            out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace orvtest
