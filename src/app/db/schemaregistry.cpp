#include "app/db/schemaregistry.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/sqldialect.h"
#include "app/db/writebatch.h"

#include <QSet>

#include <algorithm>
#include <optional>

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

// Whether prepare() was Ready in this program run.
bool g_prepared = false;

const QString kVersions = QStringLiteral("db_update");
const QString kLevelRow = QStringLiteral("level");
constexpr auto kLevelRead = "SELECT value_t FROM db_update WHERE ymd_t = ?";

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

namespace {

// The level the database holds (0 without the row or its table); -1 when
// it could not be read (`work` then failed).
int storedLevel(Class_AdoEngine &engine, SchemaWork &work)
{
    AdoConnection &db = engine.connection();
    QueryResult read = QueryResult::NoRows;
    AdoRecordset rs;
    if (Schema::tableExists(db, kVersions))
        read = rs.Open(db, Sql(kLevelRead, {kLevelRow}));
    if (read == QueryResult::Error || !db.IsOpen() || db.IsLost()) {
        work.fail();
        return -1;
    }
    return read == QueryResult::Rows ? rs.Text(QStringLiteral("value_t")).trimmed().toInt() : 0;
}

bool writeLevel(AdoConnection &db)
{
    return writeRow(db, {kVersions, {QStringLiteral("ymd_t")}, QStringLiteral("ymd_t = ?"), {kLevelRow},
                         {QStringLiteral("ymd_t"), QStringLiteral("value_t")}, {kLevelRow, QString::number(kLevel)}});
}

} // namespace

orv::app::Verdict laterLevelText(int stored)
{
    return orv::app::Verdict::refused(
        QStringLiteral("이 데이터베이스는 이 프로그램보다 새 버전의 프로그램이 준비하였습니다 (데이터베이스의 단계 "
                       "%1, 이 프로그램의 단계 %2). 이 프로그램으로 쓰면 자료가 잘못될 수 있어 쓰지 않습니다.\n\n"
                       "이 워크스테이션의 프로그램을 데이터베이스를 준비한 버전으로 바꾼 뒤 시작하십시오. 프로그램을 "
                       "끝냅니다.")
            .arg(stored)
            .arg(kLevel),
        QStringLiteral("데이터베이스 준비"), Msg::Critical);
}

namespace {

// The places whose tables are not all as their statements leave them, read
// from the catalogue; nullopt when it could not be read (`work` then failed).
std::optional<QList<QList<Schema::Table>>> placesToDo(Class_AdoEngine &engine, SchemaWork &work)
{
    AdoConnection &db = engine.connection();
    const std::optional<SqlDialect::Catalogue> found = Schema::catalogue(db);
    if (!found) {
        work.fail();
        return std::nullopt;
    }
    QList<QList<Schema::Table>> out;
    for (const QList<Schema::Table> &own : ownTables())
        if (std::any_of(own.begin(), own.end(),
                        [&](const Schema::Table &t) { return !Schema::ready(db.backend(), *found, t); }))
            out << own;
    return out;
}

// Whether the work has something to do: a place not ready, or the level
// row to write. Refuses a database of a later level.
bool workToDo(Class_AdoEngine &engine, SchemaWork &work, int *stored, QList<QList<Schema::Table>> *places)
{
    *stored = work.ok() ? storedLevel(engine, work) : 0;
    if (work.ok() && *stored > kLevel)
        work.refuse(laterLevelText(*stored));
    const std::optional<QList<QList<Schema::Table>>> todo =
        work.ok() ? placesToDo(engine, work) : std::optional<QList<QList<Schema::Table>>>();
    *places = todo.value_or(QList<QList<Schema::Table>>());
    return work.ok() && (!places->isEmpty() || (*stored < kLevel && !table(kVersions).name.isEmpty()));
}

// The start's work on `engine`, the job's own.
Preparation prepareWith(Class_AdoEngine &engine)
{
    SchemaWork work(engine);
    int stored = 0;
    QList<QList<Schema::Table>> places;
    // Read again once the lock is held: another program may have done the
    // work while this one waited for it.
    if (workToDo(engine, work, &stored, &places) && work.lock() && workToDo(engine, work, &stored, &places)) {
        for (const QList<Schema::Table> &own : places)
            if (work.ok())
                work.transaction([&own](AdoConnection &db) { return Schema::create(db, own); });
        if (work.ok() && stored < kLevel && !table(kVersions).name.isEmpty())
            work.transaction(writeLevel);
    }
    if (!work.ok())
        return {work.readiness(), work.failure()};
    return {};
}

} // namespace

Preparation prepare(Class_AdoEngine &engine)
{
    Preparation out;
    SchemaWork::run(engine, [&out](Class_AdoEngine &own) { out = prepareWith(own); });
    return out;
}

Preparation prepareOnce(Class_AdoEngine &engine)
{
    if (g_prepared)
        return {};
    const Preparation p = prepare(engine);
    g_prepared = p.readiness == Readiness::Ready;
    return p;
}

orv::app::Verdict ensureAll(Class_AdoEngine &engine) { return prepare(engine).verdict; }

void clear()
{
    registered().clear();
    g_prepared = false;
}

} // namespace orv::app::SchemaRegistry
