#include "app/db/schemaregistry.h"

#include "app/db/class_adoengine.h"

#include <QSet>

namespace orv::app::SchemaRegistry {

namespace {
struct Place {
    QString name;
    QList<Schema::Table> tables;
};

QList<Place> &registered()
{
    static QList<Place> places;
    return places;
}

// Each place's tables, in registration order, without those an earlier
// place lists (names compared without regard to case).
QList<QList<Schema::Table>> ownTables()
{
    QList<QList<Schema::Table>> out;
    QSet<QString> seen;
    for (const Place &p : registered()) {
        QList<Schema::Table> own;
        for (const Schema::Table &t : p.tables) {
            if (!seen.contains(t.name.toLower())) {
                seen.insert(t.name.toLower());
                own << t;
            }
        }
        out << own;
    }
    return out;
}
} // namespace

void add(const QString &place, const QList<Schema::Table> &tables)
{
    for (Place &p : registered()) {
        if (p.name == place) {
            p.tables = tables;
            return;
        }
    }
    registered().append({place, tables});
}

QStringList places()
{
    QStringList out;
    for (const Place &p : registered())
        out << p.name;
    return out;
}

QList<Schema::Table> tables()
{
    QList<Schema::Table> out;
    for (const QList<Schema::Table> &own : ownTables())
        out += own;
    return out;
}

Schema::Table table(const QString &name)
{
    for (const Place &p : registered())
        for (const Schema::Table &t : p.tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return t;
    return {};
}

orv::app::Verdict ensureAll(Class_AdoEngine &engine)
{
    for (const QList<Schema::Table> &own : ownTables()) {
        QString error;
        if (!Schema::ensure(engine, own, &error)) {
            if (!engine.Opened_Db_B)
                return orv::app::DbFailures::takeVerdict();
            return orv::app::Verdict::refused(error);
        }
    }
    return orv::app::Verdict::done();
}

void clear() { registered().clear(); }

} // namespace orv::app::SchemaRegistry
