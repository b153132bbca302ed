// Opening a screenee on the screening desk, on the embedded database:
//  - BM_ScreeningLoad: a catalogue of 30 additional and 150 detailed tests
//    (15 groups of a heading and 9 tests) with a package; a screening of
//    every test with five earlier screenings of the same patient (and 50
//    other patients' screenings); the record load (head, both result grids,
//    slots and extras, the package marks) and the earlier results beside
//    today's.
#include "benchdb.h"
#include "benchmain.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "reception/receptionschema.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/screeningschema.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;
using namespace orv::screening;

namespace {

// Times opening one patient's screening on a desk whose catalogue is already loaded. The fixture
// stores catalogue, package and screenings in one transaction, then loads the catalogue into the
// TotLabScreen it owns. Each iteration sets patient and date on that same screen, loads the record
// and then the history. The constants tie the parts together: they size the inserts and also give
// the grid sizes that the checks expect.
constexpr int kAdditional = 30;
constexpr int kGroups = 15;
constexpr int kTestsPerGroup = 9;
// The heading counts as a row of its group: 15 * (9 + 1) = 150.
constexpr int kDetailed = kGroups * (kTestsPerGroup + 1);
constexpr int kEarlier = 5;
constexpr int kOtherPatients = 50;
const QString kPatient = QStringLiteral("77");
const QDate kToday(2005, 6, 10);

// dateOf(0) is 20050610, today's screening; dateOf(5) is 20000610, the oldest.
QString dateOf(int yearsBack) { return kToday.addYears(-yearsBack).toString(QStringLiteral("yyyyMMdd")); }

void fail(const char *what)
{
    std::fprintf(stderr, "bench_screeningload: %s\n", what);
    std::abort();
}

// Writes 185 rows: one head, 30 additional, 150 detailed and 4 in totlab_pic. It opens no
// transaction and relies on the caller's. The g_t and n_t values must equal those the fixture
// gives the catalogue rows, since they identify the test.
void insertScreening(AdoConnection &db, const QString &chartNo, const QString &ymd)
{
    db.Exec(Sql("INSERT INTO totlab_head (chartno_t, ymd_t, jumin_t, name_t, price_s, totlabno_i, ht_t, wt_t) "
                "VALUES (?, ?, '8001011234567', 'Hong', 150000, 1, '170', '70')",
                {chartNo, ymd}));
    for (int r = 1; r <= kAdditional; ++r)
        db.Exec(Sql("INSERT INTO totlab_add (chartno_t, ymd_t, row_i, nm_t, text_t, g_t, n_t) VALUES (?, ?, ?, ?, 'normal', ?, '001')",
                    {chartNo, ymd, r, QStringLiteral("add %1").arg(r), QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'))}));
    for (int r = 1; r <= kDetailed; ++r)
        db.Exec(Sql("INSERT INTO totlab_list (chartno_t, ymd_t, row_i, g_t, n_t, nm_t, min_t, max_t, kulka_t, panjung_t) "
                    "VALUES (?, ?, ?, 'G', ?, ?, '4', '9', ?, ?)",
                    {chartNo, ymd, r, QString::number(r), QStringLiteral("test %1").arg(r), QString::number(3 + r % 8),
                     r % 8 == 0 ? QStringLiteral("높음") : QStringLiteral("정상")}));
    for (int r : {0, 1, 1003, 1010})
        db.Exec(Sql("INSERT INTO totlab_pic (chartno_t, ymd_t, row_i, pic_title_t, pic_file_t, pic_chk_i) VALUES (?, ?, ?, 'x', ' ', 1)",
                    {chartNo, ymd, r}));
}

struct Fixture {
    QTemporaryDir dir;
    // Kept with the fixture so that the catalogue is loaded once and stays out of the timing.
    TotLabScreen screen;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchscreeningload"));
        if (!Schema::ensure(AdoEngine(), orv::reception::tables() + orv::screening::tables()))
            fail("schema");
        AdoConnection &db = AdoEngine().Db;
        TransactionScope tx(db);
        db.Exec(Sql("INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, row_i) VALUES (0, '01', '00', '0', 'basic', 1)"));
        for (int r = 1; r <= kAdditional; ++r)
            db.Exec(Sql("INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, row_i) VALUES (1, ?, '001', 'X', ?, ?)",
                        {QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0')), QStringLiteral("add %1").arg(r), r}));
        // Rows 1, 11, ... 141 become the 15 headings; the other 135 are tests.
        for (int r = 1; r <= kDetailed; ++r)
            db.Exec(Sql("INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, min1_t, max1_t, row_i) VALUES (2, 'G', ?, 'C', ?, '4', '9', ?)",
                        {QString::number(r), r % 10 == 1 ? QStringLiteral("[ group ]") : QStringLiteral("test %1").arg(r), r}));
        for (int r = 1; r <= 6; ++r)
            db.Exec(Sql("INSERT INTO totlab_setup_list (totlabno_i, sw_i, row_i, price_s) VALUES (1, 0, ?, 150000)", {r}));
        // Puts every third detailed row in package 1: rows 1, 4, ... 148, 50 in all.
        for (int r = 1; r <= kDetailed; r += 3)
            db.Exec(Sql("INSERT INTO totlab_setup_list (totlabno_i, sw_i, row_i, price_s) VALUES (1, 2, ?, 150000)", {r}));
        db.Exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES (?, 'Hong', '8001011234567')", {kPatient}));
        // Runs from 0 to kEarlier inclusive, so the patient gets six screenings: today's and the
        // five earlier ones.
        for (int y = 0; y <= kEarlier; ++y)
            insertScreening(db, kPatient, dateOf(y));
        // p % 3 puts these on the patient's three newest dates, so a date alone does not pick out
        // one patient's rows.
        for (int p = 1; p <= kOtherPatients; ++p)
            insertScreening(db, QString::number(1000 + p), dateOf(p % 3));
        if (!tx.commit())
            fail("fixture");
        db.Exec(Sql("ANALYZE"));
        // Runs after the commit because it reads the rows stored above. A short catalogue stops
        // the program here, before anything is timed.
        if (!screen.TotLab_LoadSetup().ok || screen.Sp_W_LabSetup_List.MaxRows() != kDetailed)
            fail("catalogue");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ScreeningLoad(benchmark::State &state)
{
    Fixture &f = fixture();
    TotLabScreen &s = f.screen;
    for (auto _ : state) {
        s.Mask_W_In = kPatient;
        s.DateCombo_W_YMD = kToday;
        if (!s.TotLab_LoadRecord(kToday).ok)
            fail("load");
        // Comes after the record load, since it sets the earlier results beside the ones just
        // loaded.
        s.TotLab_LoadHistory();
    }
    state.SetLabel(benchBackend());
    // The screen is reused, so the exact column count also shows that repeated loads do not pile
    // up history columns: it must be the desk's own plus five, however many iterations ran.
    if (s.Sp_W_LabSetup_List.MaxCols() != kDeskListCols + kEarlier || s.Sp_W_LabSetup_Add.MaxCols() != kDeskAddCols + kEarlier ||
        s.Text_W_Person[2] != QStringLiteral("150000") || s.Sp_W_LabSetup_List.text(kDetailed, kDeskListResult).isEmpty())
        fail("loaded screening");
}

} // namespace

BENCHMARK(BM_ScreeningLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
