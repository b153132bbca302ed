// The drug search on 100,000 `medi` versions (50,000 items, two versions
// each) of the embedded database, made through the master data schema
// place: item code exact, item code prefix (similar search) and Korean name
// prefix (similar search off, a typed trailing "%"), each with and without
// "newest version only". Each search runs through BuildDrugSearchQuery and
// the engine into the result grid model, against a plain indexed SELECT of
// the same rows and columns on one QSqlQuery.
#include "benchdb.h"
#include "benchmain.h"

#include "app/db/class_adoengine.h"
#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "masterdata/masterdataschema.h"
#include "masterdata/search/drugsearchquery.h"
#include "masterdata/search/medilist.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;

namespace {

using orv::masterdata::DrugSearchBoxes;
using orv::masterdata::DrugSearchFrom;

// Times one set of drug searches two ways over one shared table. Fixture fills the table on the
// first call of fixture(), before a timing loop starts, and both benchmarks then only read it. The
// Search value and the newest flag come in as benchmark arguments from searches(); boxes() turns
// them into search input for the engine side, while the plain side picks its own predicate and
// bound value from the same arguments. Both report a row count, so the two sides can be checked
// against each other.
constexpr int kItems = 50000;
constexpr auto kInsert = "INSERT INTO medi (code_t, ymd_t, codey_t, nmk_t, nme_t, bunbohum_i, priceje_s)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?)";
const char *const kSyllables[] = {"가", "나", "다", "라", "마", "바", "사", "아", "자", "차", "카", "타", "파", "하",
                                  "세", "로", "미", "스", "린", "펜", "톤", "졸", "신", "염", "정", "캡", "시", "액",
                                  "주", "겔", "크", "림", "포", "도", "비", "레", "놀", "트", "틴", "티"};
constexpr int kSyllableCount = sizeof(kSyllables) / sizeof(kSyllables[0]);

QString code(int item) { return QStringLiteral("M%1").arg(item, 6, 10, QLatin1Char('0')); }

// Names spread over 1,600 two-syllable beginnings.
QString name(int item)
{
    // The first two syllables repeat every 40 * 40 items. Item 1411 takes index 1411 % 40 = 11 (타)
    // and 1411 / 40 = 35 (레), so the beginning 타레 belongs to items 1411, 3011 and so on up to
    // 49411: 31 items, 62 rows with both versions.
    return QString::fromUtf8(kSyllables[item % kSyllableCount]) + QString::fromUtf8(kSyllables[(item / kSyllableCount) % kSyllableCount])
           + QString::fromUtf8(kSyllables[(item / 7) % kSyllableCount]) + QStringLiteral("정 %1mg").arg(item % 500);
}

struct Fixture {
    QTemporaryDir dir;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchmedi"));
        if (!Schema::ensure(AdoEngine(), orv::masterdata::tables()))
            std::abort();
        AdoEngine().Open_Db_B();
        // One transaction holds all 100,000 inserts; without it SQLite would commit each row by
        // itself.
        TransactionScope tx(AdoEngine().Db);
        for (int item = 0; item < kItems; ++item)
            for (const char *ymd : {"20040101", "20050101"})
                AdoEngine().Db.Exec(Sql(kInsert, {code(item), QLatin1String(ymd), QStringLiteral("Y%1").arg(item), name(item),
                                                  QStringLiteral("Drug %1").arg(item), item % 75, double(item % 9000)}));
        tx.commit();
        // Runs after the commit, so the planner's statistics count the rows just written.
        AdoEngine().Db.Exec(Sql("ANALYZE"));
        AdoEngine().Close_Db();
    }
};

// The local static is built once, on the first call, and shared by both benchmarks. Each calls it
// ahead of its loop, which keeps the fill out of the measured time.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The values double as benchmark arguments and as the index into `where` in BM_PlainIndexedSelect,
// so a new or moved entry needs the same change there.
enum Search { CodeExact, CodePrefix, NamePrefix };

DrugSearchBoxes boxes(Search s, bool newest)
{
    DrugSearchBoxes b;
    b.newestOnly = newest;
    switch (s) {
    // Typed in lower case against codes stored with a capital M, so the search has to match
    // without regard to case. It finds item 12345: two versions, or one with newest only.
    case CodeExact: b.text[0] = QStringLiteral("m012345"); break;
    // The beginning M0123 covers items 12300 to 12399, which is 200 rows, or 100 with newest only.
    case CodePrefix:
        b.text[0] = QStringLiteral("m0123");
        b.similar = true;
        break;
    case NamePrefix: b.text[2] = QStringLiteral("타레%"); break;
    }
    return b;
}

void BM_DrugSearchThroughEngineIntoGrid(benchmark::State &state)
{
    fixture();
    const auto s = static_cast<Search>(state.range(0));
    const int box = s == NamePrefix ? 2 : 0;
    // The query is built once, ahead of the loop, so the measured time is that of fillList alone.
    const Sql q = *orv::masterdata::BuildDrugSearchQuery(DrugSearchFrom::TextBox, box, boxes(s, state.range(1) != 0));
    SpreadModel grid;
    orv::masterdata::setupList(grid, orv::masterdata::mediListColumns());
    for (auto _ : state) {
        orv::masterdata::fillList(grid, q);
        benchmark::DoNotOptimize(grid.text(grid.MaxRows(), orv::masterdata::kMediListCodeCol));
    }
    state.counters["rows"] = grid.MaxRows();
}

// The same rows and columns through one prepared query, the predicates as
// the embedded database's indexes serve them.
void BM_PlainIndexedSelect(benchmark::State &state)
{
    fixture();
    if (benchOnPostgres()) {
        state.SkipWithError("the plain query is written for the embedded database");
        return;
    }
    const auto s = static_cast<Search>(state.range(0));
    const bool newest = state.range(1) != 0;
    QStringList fields;
    for (const orv::masterdata::ListColumn &c : orv::masterdata::mediListColumns())
        fields << QString::fromLatin1(c.field);
    // Indexed by the Search value, so the order must follow the enum.
    static const char *const where[] = {"code_t = ? COLLATE NOCASE", "code_t LIKE ?", "nmk_t LIKE ?"};
    QString sql = QStringLiteral("SELECT %1 FROM medi medi1 WHERE %2")
                      .arg(fields.join(QStringLiteral(", ")), QLatin1String(where[s]));
    // Of each code's two versions this keeps 20050101: dates written as yyyyMMdd sort as text in
    // date order.
    if (newest)
        sql += QStringLiteral(" AND ymd_t = (SELECT MAX(medi2.ymd_t) FROM medi medi2"
                              " WHERE medi2.code_t = medi1.code_t COLLATE NOCASE)");
    // None of the three searches reaches the limit; the largest returns 200 rows.
    sql += QStringLiteral(" LIMIT 500");
    const QString value = s == CodeExact ? QStringLiteral("m012345") : s == CodePrefix ? QStringLiteral("m0123%") : QStringLiteral("타레%");
    int rows = 0;
    {
        // The inner block ends the life of the connection and query objects before removeDatabase,
        // which Qt requires to be called with no open query or connection object left on that
        // name.
        QSqlDatabase db = benchPlainDatabase(QStringLiteral("plain"));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (auto _ : state) {
            q.bindValue(0, value);
            q.exec();
            QList<QStringList> read;
            while (q.next()) {
                QStringList row;
                row.reserve(fields.size());
                for (int c = 0; c < fields.size(); ++c)
                    row << q.value(c).toString();
                read << row;
            }
            // Releases the result set, so the prepared statement can be bound and run again in the
            // next iteration.
            q.finish();
            rows = static_cast<int>(read.size());
            benchmark::DoNotOptimize(read);
        }
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    state.counters["rows"] = rows;
}

void searches(benchmark::internal::Benchmark *b)
{
    // The names follow the order of the arguments: range(0) is the search, range(1) the newest
    // flag. The loops below register 3 * 2 = 6 runs for each benchmark.
    b->ArgNames({"search", "newest"});
    for (int s : {CodeExact, CodePrefix, NamePrefix})
        for (int newest : {0, 1})
            b->Args({s, newest});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_DrugSearchThroughEngineIntoGrid)->Apply(searches);
BENCHMARK(BM_PlainIndexedSelect)->Apply(searches);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
