#pragma once
#include "support/cases.h"
#include "support/dbtest.h"

#include "masterdata/masterdataschema.h"

#include <QStringList>

#include <ostream>

// Texts print readably in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// A fresh database with the master data tables, and the rows a case needs;
// `Base` is DbTest (once per backend) or DbCaseTest<Row> (once per row and
// backend).
template <typename Base>
class MasterdataFixture : public Base
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {orv::masterdata::tables()}; }

    // One `medi` version; further columns as name/value pairs.
    void addMedi(const QString &code, const QString &ymd, const QString &codey = QStringLiteral(" "),
                 const QString &nmk = QStringLiteral(" "), const QString &nme = QStringLiteral(" "),
                 const QStringList &more = {}, const QVariantList &moreValues = {})
    {
        QStringList cols{"code_t", "ymd_t", "codey_t", "nmk_t", "nme_t"};
        QVariantList vals{code, ymd, codey, nmk, nme};
        cols += more;
        vals += moreValues;
        this->exec(orv::app::Sql::insert(QStringLiteral("medi"), cols, vals));
    }

    // The drugs of dur/durdrugs.h.
    template <typename Drugs>
    void addDrugs(const Drugs &drugs)
    {
        for (const auto &m : drugs)
            addMedi(u(m.code), u(m.ymd), u(m.codeY), u(m.nmk), QStringLiteral(" "),
                    {"bunsungbun_t", "dursw_t", "durage_i", "duragesw_i"},
                    {u(m.sungBun), u(m.durSw), m.durAge, m.durAgeUnit});
    }

    // One disease.
    void addDis(const char *code, const char *own, const char *nmk, const char *nme, int kwa = 0, int price = 0,
                int mansung = 0)
    {
        this->exec(orv::app::Sql::insert(QStringLiteral("dis"),
                                         {"code_t", "codemy_t", "nmk_t", "nme_t", "kwa_i", "price_l", "mansung_i"},
                                         {u(code), u(own), u(nmk), u(nme), kwa, price, mansung}));
    }

    // The texts of one column of every row a query returns, in its order.
    QStringList column(const orv::app::Sql &q, const QString &name)
    {
        QStringList out;
        if (AdoEngine().Open_Rs_I(q) == orv::app::QueryResult::Rows)
            for (; !AdoEngine().Rs.Eof(); AdoEngine().Rs.MoveNext())
                out << AdoEngine().Rs.Text(name);
        AdoEngine().Close_Rs();
        return out;
    }

    // Every row of a query, its `columns` joined by `separator`, in its order.
    QStringList rows(const orv::app::Sql &q, const QStringList &columns, QChar separator = QLatin1Char('|'))
    {
        QStringList out;
        if (AdoEngine().Open_Rs_I(q) == orv::app::QueryResult::Rows) {
            for (; !AdoEngine().Rs.Eof(); AdoEngine().Rs.MoveNext()) {
                QStringList fields;
                for (const QString &c : columns)
                    fields << AdoEngine().Rs.Text(c);
                out << fields.join(separator);
            }
        }
        AdoEngine().Close_Rs();
        return out;
    }

    static QString u(const char *s) { return QString::fromUtf8(s); }
};

using MasterdataDbTest = MasterdataFixture<DbTest>;
template <typename Row>
using MasterdataCaseTest = MasterdataFixture<DbCaseTest<Row>>;
