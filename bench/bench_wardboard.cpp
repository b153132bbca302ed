// The ward board on the embedded database (or PostgreSQL with the test
// server's variables): 60 beds in 4 room classes, 10,000 stays of 5,000
// patients, of which 55 are still in their beds; one board load reads the
// classes, the beds and the current stays and places them.
#include "benchdb.h"
#include "benchmain.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "reception/receptionschema.h"
#include "ward/board/wardboard.h"
#include "ward/wardschema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;

namespace {

constexpr int kBoardBeds = 60;
constexpr int kBoardClasses = 4;
// Keep this even: patients get two stays apiece, and with an odd count the last stay would name a
// chart number that has no person row.
constexpr int kBoardStays = 10000;
// Must not exceed kBoardBeds, because the last stays take consecutive beds modulo 60. Stays 9945
// to 9999 fill beds 45 to 59 and then 0 to 39, no bed twice, which leaves beds 40 to 44 empty.
constexpr int kBoardCurrent = 55;

// Beds count from 0, four to a room: bed 59 is bed 4 of room 115.
QString roomOf(int bed) { return QString::number(101 + bed / 4); }
QString bedOf(int bed) { return QString::number(bed % 4 + 1); }

struct BoardFixture {
    QTemporaryDir dir;
    BoardFixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchwardboard"));
        if (!Schema::ensure(AdoEngine(), orv::reception::tables() + orv::ward::tables()))
            std::abort();
        AdoConnection &db = AdoEngine().Db;
        TransactionScope tx(db);
        for (int c = 1; c <= kBoardClasses; ++c)
            db.Exec(Sql("INSERT INTO room_gbsetup (gb_t, row_i) VALUES (?, ?)", {QStringLiteral("%1인실").arg(c), c}));
        // The class text has to be spelled as in room_gbsetup. It changes from bed to bed, so beds
        // 1 to 4 of room 101 have classes 1 to 4.
        for (int b = 0; b < kBoardBeds; ++b)
            db.Exec(Sql("INSERT INTO room_setup (room_t, bed_t, gb_t, row_i) VALUES (?, ?, ?, ?)",
                        {roomOf(b), bedOf(b), QStringLiteral("%1인실").arg(b % kBoardClasses + 1), b + 1}));
        for (int p = 1; p <= kBoardStays / 2; ++p)
            db.Exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, age_t) VALUES (?, ?, '8001011234567', '44')",
                        {QString::number(p), QStringLiteral("환자%1").arg(p)}));
        // Stays 0 and 1 both go to patient 1, with col_i 2 and 3; tewon_yn_i is 0 for the last
        // kBoardCurrent stays alone.
        for (int s = 0; s < kBoardStays; ++s)
            db.Exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, room_t, bed_t, tewon_yn_i, kwa_i, startymd_t, endymd_t)"
                        " VALUES (?, ?, ?, ?, ?, 1, '20240301', '20240315')",
                        {QString::number(s / 2 + 1), s % 2 + 2, roomOf(s % kBoardBeds), bedOf(s % kBoardBeds),
                         s >= kBoardStays - kBoardCurrent ? 0 : 1}));
        tx.commit();
        db.Exec(Sql("ANALYZE"));
    }
};

BoardFixture &boardFixture()
{
    static BoardFixture f;
    return f;
}

void BM_LoadWardBoard(benchmark::State &state)
{
    // Built before the timed loop, so the inserts stay out of the figure.
    boardFixture();
    SpreadModel grid;
    QStringList tabs;
    for (auto _ : state)
        tabs = orv::ward::Load_Ward_Board(grid, orv::ward::BoardHost::WardWindow);
    state.counters["rows"] = grid.MaxRows();
    state.SetLabel(std::string(benchBackend()) + " " + tabs.value(1).toStdString());
}

BENCHMARK(BM_LoadWardBoard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
