// The form-060 claim file of one month: 10,000 chosen insured outpatient
// statements (type 23) of one claim master, each with 3 diagnoses, 6 lines,
// one visit whose outside prescription holds 3 drugs, and 2 claim memos (one
// of kind M, one of kind J on the first line). BM_WriteClaimFile is one whole
// "EDI청구" run after the clerk's claim number: the header's totals, every
// statement's reads and records, written to a file in a temporary folder.
#include "benchdb.h"
#include "benchmain.h"

#include "app/db/schema.h"
#include "chart/chartschema.h"
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/edi060/edi060askin.h"
#include "claims/claimsschema.h"
#include "claims/master/asktables.h"
#include "reception/receptionschema.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

using namespace orv::app;
using namespace orv::claimfiles::edi060;

namespace {

// Fills a database with claim statements and times the writing of the claim file from them.
// addStatement() stores each statement's rows and also appends the matching ChosenRow, so the list
// handed to the run and the stored data describe the same statements. Fixture holds that list, the
// request and the temporary folders; its run() calls askin060 with a QuietDesk in place of a user
// and a FolderSink for the output, then returns the file's size. The benchmark creates the fixture
// on first use, and main() destroys it once the runs are over.
constexpr int kStatements = 10000;

// Lets a run go through with nobody at the screen: every question is answered yes, and progress
// and messages are dropped. Only the text of the last notice is kept, and Fixture::run() judges
// success by it, because failure() leaves no trace here.
struct QuietDesk : orv::claims::master::MasterRunContext {
    void setPercent(int) override {}
    void setCaption(const QString &) override {}
    void yield() override {}
    void message(const QString &) override {}
    void failure(const orv::app::Verdict &) override {}
    bool question(const QString &, const QString &) override { return true; }
    void notice(const QString &text, const QString &) override { closing = text; }
    QString closing;
};

// Stops the program at the first failed statement, since a fixture with missing rows would give a
// time for less work.
void exec(const Sql &q)
{
    if (!AdoEngine().Db.Exec(q))
        std::abort();
}

void insert(const char *table, const QStringList &cols, const QVariantList &vals)
{
    exec(Sql::insert(QString::fromLatin1(table), cols, vals));
}

// Item, sub-item and code of the statement's six lines.
struct LineItem {
    const char *hang;
    const char *mok;
    const char *codeY;
};
// The order matters: addStatement() numbers the rows 1 to 6 in this order.
constexpr LineItem kLines[] = {{"01", "01", "AA154"},    {"03", "01", "641900010"}, {"03", "02", "643500280"},
                               {"04", "01", "KK010"},    {"05", "01", "L1211"},     {"09", "03", "C3811"}};

void addStatement(int p, QList<ChosenRow> &rows)
{
    const QString chartNo = QString::number(100000 + p);
    // Stays within 1 to 28, valid in every month: p = 1 gives day 2, p = 27 gives day 28 and p =
    // 28 gives day 1 again.
    const int day = 1 + p % 28;
    const QString ymd = QStringLiteral("202601%1").arg(day, 2, 10, QLatin1Char('0'));

    Class_W_Rec_Ask_Head h;
    h.YM_T = QStringLiteral("202601");
    h.MasterBun_I = 10;
    h.AskSw_I = 23;
    h.MyuNo_L = p;
    h.ChartNo_T = chartNo;
    h.IpWe_I = 1;
    h.Nm_T = QStringLiteral("환자");
    h.PiName_T = QStringLiteral("환자");
    h.JuMin_T = QStringLiteral("8001011234567");
    h.JohapNo_T = QStringLiteral("12345678");
    h.JungNo_T = QStringLiteral("12345678901");
    h.AskStartYMD_T = ymd;
    h.AskEndYMD_T = ymd;
    h.StartYMD_T = ymd;
    // One visit in total, and the day marked through setNeWon_I below is the day of the start and
    // end dates.
    h.TotNeWon_I = 1;
    h.YouYang_I = 1;
    h.setNeWon_I(day, 1);
    // The amounts add up: 7,500 + 17,500 = 25,000.
    h.Price_Tot_S = 25000;
    h.Price_BuDam_S = 7500;
    h.Price_Chong_S = 17500;
    exec(orv::claims::askHeadTable().insert(h));

    short row = 0;
    for (const LineItem &l : kLines) {
        orv::claims::AskSlipRow s;
        s.YM_T = h.YM_T;
        s.MasterBun_I = h.MasterBun_I;
        s.AskSw_I = h.AskSw_I;
        s.MyuNo_L = p;
        // Incremented before use, so the rows start at 1. That leaves 0 free for the memo below
        // that belongs to no line.
        s.Row_I = ++row;
        s.Myu.Hang_T = QLatin1String(l.hang);
        s.Myu.Mok_T = QLatin1String(l.mok);
        s.Myu.CodeY_T = QLatin1String(l.codeY);
        s.Myu.Code_T = QLatin1String(l.codeY);
        s.Myu.Nm_T = QStringLiteral("항목");
        s.Myu.BunChongGu_I = 1;
        s.Myu.DanGa_S = 1230.5f;
        s.Myu.DosAsk_S = 1;
        s.Myu.Day_S = 1;
        s.Myu.Price_S = 1231;
        s.Myu.SlipDays_T = ymd;
        s.Myu.SlipRows_T = QString::number(row);
        exec(orv::claims::askSlipTable().insert(s));
    }

    // The visit, diagnoses, prescription and memos repeat the head's chart number with kwa_i 1 and
    // ipwe_i 1, and its date, or for chart_dis its month. Change these keys together, or the rows
    // no longer describe one visit.
    insert("list", {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "sw_etc4_i", "number_ps_i"}, {chartNo, ymd, 1, 1, 1, 1});
    const char *const codes[] = {"J00", "K21.0", "M54.5"};
    short dis = 0;
    for (const char *code : codes)
        insert("chart_dis", {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "code_t", "nmk_t", "diskwa_i", "disymd_t"},
               {chartNo, h.YM_T, 1, 1, ++dis, QLatin1String(code), QStringLiteral("상병"), 1, ymd});
    for (short d = 1; d <= 3; ++d)
        insert("chart_slip",
               {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "hang_t", "mok_t", "ps_i", "code_t", "codey_t",
                "bunchonggu_i", "ps_tuyak_s", "ps_hesu_s", "day_s"},
               {chartNo, ymd, 1, 1, d, QStringLiteral("03"), QStringLiteral("03"), 1, QStringLiteral("DRUG%1").arg(d),
                QStringLiteral("64190001%1").arg(d), 1, 1, 3, 3});
    // sliprow_i 0 matches none of the statement's lines, while the second memo's sliprow_i 1 is
    // the Row_I of the first line.
    insert("ask_memo", {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sliprow_i", "memocode_t", "memo1_t"},
           {chartNo, ymd, 1, 1, 1, 0, QStringLiteral("MX999"), QStringLiteral("상세 내역")});
    insert("ask_memo",
           {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sliprow_i", "memocode_t", "memo1_t", "memo2_t"},
           {chartNo, ymd, 1, 1, 2, 1, QStringLiteral("JS010"), QStringLiteral("0101"), QStringLiteral("20260101")});

    ChosenRow c;
    c.chartNo = chartNo;
    c.name = h.Nm_T;
    c.askSw = h.AskSw_I;
    // Padded with a space to two characters, unlike the zero in ymd: day 5 gives " 5" here and
    // "05" there.
    c.days = QStringLiteral("%1").arg(day, 2);
    c.startYmd = ymd;
    c.endYmd = ymd;
    c.myuNo = p;
    rows << c;
}

struct Fixture {
    QTemporaryDir dir;
    QTemporaryDir out;
    QList<ChosenRow> rows;
    Edi060Request request;

    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchedi060"));
        for (const auto &tables : {orv::reception::tables(), orv::chart::tables(), orv::claims::tables(),
                                   orv::claimfiles::tables()})
            if (!Schema::ensure(AdoEngine(), tables))
                std::abort();
        AdoEngine().Open_Db_B();
        {
            // One transaction covers the whole fill. Each statement writes 16 rows (1 head, 6
            // lines, 1 visit, 3 diagnoses, 3 drugs, 2 memos), 160,000 in all. The block closes the
            // transaction before ANALYZE runs.
            TransactionScope tx(AdoEngine().Db);
            for (int p = 1; p <= kStatements; ++p)
                addStatement(p, rows);
            if (!tx.commit())
                std::abort();
        }
        exec(Sql("ANALYZE"));
        request.ym = QStringLiteral("202601");
        request.weekItem = QStringLiteral("0 : 월단위통합");
        request.group = 1;
        request.claimKwa = 1;
        request.today = QStringLiteral("20260210");
        request.settings.EDI_T = QStringLiteral("C:\\EDI");
        request.settings.NumberYouYang_T = QStringLiteral("12345678");
    }

    // The body runs before the members are destroyed, so the connection is closed by the time
    // QTemporaryDir removes the database folder.
    ~Fixture() { AdoEngine().Db.Disconnect(); }

    // One run; the size of the file it wrote.
    qint64 run()
    {
        QuietDesk desk;
        FolderSink sink(out.path());
        askin060(rows, request, desk, [](const QString &, const QString &, const QString &) { return QStringLiteral("1"); },
                 sink, [] { return 0; });
        // Any other closing text, or none, means the run did not finish, and its time would be
        // worthless. The text must equal the notice that askin060 gives at its end.
        if (desk.closing != QStringLiteral("EDI청구완료"))
            std::abort();
        // QFileInfo gives size 0 for a file that does not exist, so a "bytes" counter of 0 points
        // to a different file name.
        return QFileInfo(QDir(out.path()).filePath(QStringLiteral("260100001.B01"))).size();
    }
};

// A global pointer and not a local static, so that main() can decide when the fixture goes.
std::unique_ptr<Fixture> g_fixture;

void BM_WriteClaimFile(benchmark::State &state)
{
    // The library may call this function several times while it settles the iteration count; the
    // check keeps the costly fill to one.
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = g_fixture->run();
    state.counters["statements"] = kStatements;
    state.counters["bytes"] = double(bytes);
    state.SetLabel(benchBackend());
}

} // namespace

// Wall-clock time is used because waits for the disk or a database server do not show in this
// process's CPU time.
BENCHMARK(BM_WriteClaimFile)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    const int rc = runBenchmarks(argc, argv);
    // Disconnects and removes the folders while the program's static objects still exist, not
    // during their destruction at exit.
    g_fixture.reset();
    return rc;
}
