/*
 * Runs the analyzer's storage against a test database: the channel map that ties a channel to a
 * catalogue item, the list of visits of a date, and the saving of received samples into visits and
 * result lines. The fixture creates the tables and a small catalogue, the tests add visits and
 * order lines, and the outcome is read back with plain SQL instead of the code under test. One
 * group of tests goes the whole way from a raw record through the parser to the stored value. The
 * last test needs no database and covers the two ini files.
 */
#include "examdesks/examdesksfixture.h"
#include "examdesks/lab/analyzerrecord.h"
#include "support/verdict.h"

#include "app/base/orvpaths.h"
#include "app/db/directquery.h"
#include "examdesks/lab/analyzer/ifsettings.h"
#include "examdesks/lab/analyzer/ifstore.h"

#include <QFile>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// Splitting at CR LF also checks the line ends: a file written with bare LF would come back as one
// entry. Empty parts are dropped, so a final line end adds nothing, and a file that can't be
// opened gives an empty list.
QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// A fresh database with the desks' tables and a catalogue of three items.
template <typename Base>
class AnalyzerDb : public Base
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }
    void SetUp() override
    {
        // The base may skip the test, and a skip inside its SetUp doesn't end this one, so the
        // check has to come before the first statement that needs the database.
        Base::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        this->exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) VALUES "
                       "('A', '1', 'GLU', 'glucose', ' ', ' ', 1), ('A', '2', 'HB', 'Hb''s', ' ', ' ', 2), "
                       "('B', '1', 'K', 'potassium', ' ', ' ', 3)"));
    }
    // Adds one visit. The switch in swLab is what a save of results moves from 1 to 3, and the
    // patient's name is the chart number followed by 씨, which the list test compares.
    void visit(const char *chartNo, const char *ymd, int kwa, int ipwe, int swLab, const char *time = "0900",
               int degi = 1, int paid = 0)
    {
        this->exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejinrou_t, sw_degi_i, sw_lab_i, "
                       "sw_sunap_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {u(chartNo), u(ymd), kwa, ipwe, u(chartNo) + u("씨"), u(time), degi, swLab, paid}));
    }
    // Adds one ordered line; the default value of one space is a line that has no result yet.
    void order(const char *chartNo, const char *ymd, int row, const char *g, const char *n, const char *code,
               const char *value = " ")
    {
        this->exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t, value_t) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?)",
                       {u(chartNo), u(ymd), row, u(g), u(n), u(code), u(value)}));
    }
    // Returns the first column of the query as text. A failed query gives an empty list just as
    // one without rows does, so an expected empty list would not tell the two apart.
    QStringList column(const char *sql)
    {
        QStringList out;
        DirectQuery q(programDb());
        const QueryResult r = q.Open(Sql(sql));
        for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
            out << q.Text(0);
        return out;
    }
    // Copies the results into the sample's slots from 0 and sets the count to match; the list must
    // not be longer than the slots, as the copy doesn't check.
    static IfSample sample(const char *sno, const char *chartNo, const char *ymd, const QList<IfResult> &results)
    {
        IfSample s;
        s.sno = u(sno);
        s.chartNo = u(chartNo);
        s.ymd = u(ymd);
        s.count = int(results.size());
        for (int i = 0; i < results.size(); ++i)
            s.result[std::size_t(i)] = results.at(i);
        return s;
    }
};

using AnalyzerStore = AnalyzerDb<DbTest>;

} // namespace

// The map lists the whole catalogue with each item's channel; names and
// channels with apostrophes are stored as typed; a second save replaces the
// first; another equipment's map is its own.
TEST_P(AnalyzerStore, ChannelMapSavedAndLoadedAsTyped)
{
    IfChannelMap map = ifChannelMapLoad(0);
    ASSERT_EQ(map.verdict, Verdict::done());
    ASSERT_EQ(map.rows.size(), 3);
    EXPECT_EQ(map.rows.at(1).name, u("Hb's"));
    EXPECT_EQ(map.rows.at(1).ch, QString());
    map.rows[0].ch = QStringLiteral("01");
    map.rows[1].ch = QStringLiteral("0'");
    EXPECT_EQ(ifChannelMapSave(0, map.rows), Verdict::done());
    EXPECT_EQ(ifChannelMapSave(1, {IfChannel{"77", "B", "1", "K", "potassium"}}), Verdict::done());
    map = ifChannelMapLoad(0);
    QStringList got;
    for (const IfChannel &c : map.rows)
        got << c.g + c.n + u'=' + c.ch;
    // B1 stays blank although "77" was saved for the same item, because that row belongs to
    // equipment 1.
    EXPECT_EQ(got, QStringList({"A1=01", "A2=0'", "B1="}));
    EXPECT_EQ(column("SELECT name_t FROM ifsetup WHERE eno_i = 0 ORDER BY g_t, n_t"), QStringList({"glucose", "Hb's"}));

    // A channel of spaces counts as none: after this save A1 has no row in the table at all, which
    // leaves "0'" for equipment 0 and "77" for equipment 1.
    map.rows[0].ch = QStringLiteral("  ");
    EXPECT_EQ(ifChannelMapSave(0, map.rows), Verdict::done());
    EXPECT_EQ(column("SELECT ch_t FROM ifsetup ORDER BY eno_i, g_t"), QStringList({"0'", "77"}));
}

// A missing map table is made by the first read or save.
TEST_P(AnalyzerStore, AMissingMapTableIsCreated)
{
    exec(Sql("DROP TABLE ifsetup"));
    EXPECT_EQ(ifChannelMapLoad(0).rows.size(), 3);
    // Dropped a second time because the load has just made the table again; without this the save
    // would not have to create it.
    exec(Sql("DROP TABLE ifsetup"));
    EXPECT_EQ(ifChannelMapSave(0, {IfChannel{"05", "A", "1", "GLU", "glucose"}}), Verdict::done());
    EXPECT_EQ(column("SELECT ch_t FROM ifsetup"), QStringList({"05"}));
}

TEST_P(AnalyzerStore, ListReadsTheVisitsOfTheDateByTimeThroughTheStateFilter)
{
    // Inserted out of time order, so P1, P2, P3 (0900, 0930, 1000) can only come from sorting. P4
    // has the earliest time but lies on the next day, so it would show up first if the date were
    // ignored.
    visit("P3", "20261201", 2, 2, 1, "1000", 1, 1);
    visit("P1", "20261201", 1, 1, 3, "0900", 2);
    visit("P2", "20261201", 1, 1, 1, "0930", 9);
    visit("P4", "20261202", 1, 1, 1, "0800");
    const struct {
        int state;
        QStringList charts;
    } cases[] = {
        {0, {"P1", "P2", "P3"}}, {1, {"P3"}}, {2, {"P1"}}, {3, {"P2", "P3"}},
        {4, {"P1"}},             {5, {}},     {6, {"P2"}}, {7, {"P3"}},
    };
    for (const auto &c : cases) {
        const IfVisits v = ifListRead(QStringLiteral("20261201"), c.state);
        ASSERT_EQ(v.verdict, Verdict::done());
        QStringList charts;
        for (const IfVisit &x : v.rows)
            charts << x.chartNo;
        EXPECT_EQ(charts, c.charts) << c.state;
    }
    EXPECT_EQ(ifListRead(QStringLiteral("20261201"), 0).rows.value(0), (IfVisit{"P1", u("P1씨")}));
    exec(Sql("DROP TABLE list"));
    EXPECT_FALSE(ifListRead(QStringLiteral("20261201"), 0).verdict.ok);
}

// Only ordered visits become done, in every department and kind of the
// date; a value goes to every line of its item by group, number and code;
// an unmapped channel and a value with an apostrophe.
TEST_P(AnalyzerStore, ResultSaveMarksTheVisitsAndWritesTheValues)
{
    // Two visits of P1 on the date are at 1 and become 3; the one at 9 and the one of the day
    // before must keep their values.
    visit("P1", "20261201", 1, 1, 1);
    visit("P1", "20261201", 2, 2, 1);
    visit("P1", "20261201", 3, 1, 9);
    visit("P1", "20261130", 1, 1, 1);
    visit("P2", "20261201", 1, 1, 3);
    order("P1", "20261201", 1, "A", "1", "GLU");
    order("P1", "20261201", 2, "A", "1", "GLU");
    order("P1", "20261201", 3, "A", "2", "HB");
    order("P1", "20261201", 4, "A", "2", "OTHER");
    order("P1", "20261130", 1, "A", "1", "GLU");
    order("P2", "20261201", 1, "A", "1", "GLU");
    // The blank sample and number 30, which has no chart number and no results, don't count
    // towards the highest number, so it is 12 and not 30. The sample after 12 has the lower number
    // 4, so the highest is not simply the last one saved.
    const QList<IfSample> samples{
        IfSample{},
        sample("00012", "P1", "20261201",
               {IfResult{"01", "A", "1", "GLU", "glucose", "  98.5"}, IfResult{"02", "A", "2", "HB", "Hb", "1'4   "},
                IfResult{"09", "", "", "", "", "  77.0"}}),
        sample("00004", "P2", "20261201", {IfResult{"01", "A", "1", "GLU", "glucose", " 101.0"}}),
        sample("00030", "", "20261201", {}),
    };
    const IfSaveOutcome saved = ifResultSave(samples);
    ASSERT_EQ(saved.verdict, Verdict::done());
    EXPECT_EQ(saved.highest, 12);
    EXPECT_EQ(column("SELECT sw_lab_i FROM list ORDER BY chartno_t, ymd_t, kwa_i"),
              QStringList({"1", "3", "3", "9", "3"}));
    // In order: the line of the day before keeps its space, both GLU lines get 98.5, HB gets 1'4
    // with its padding trimmed, the line with code OTHER is left alone because group and number
    // match but the code doesn't, and P2 gets 101.0.
    EXPECT_EQ(column("SELECT value_t FROM lab_list ORDER BY chartno_t, ymd_t, listrow_i"),
              QStringList({" ", "98.5", "98.5", "1'4", " ", "101.0"}));
}

TEST_P(AnalyzerStore, AFailedStatementRollsTheWholeSaveBack)
{
    visit("P1", "20261201", 1, 1, 1);
    order("P1", "20261201", 1, "A", "1", "GLU");
    // With this table gone the values can't be written, while the visit table still exists; the
    // mark must still be 1 at the end, and no highest number is reported.
    exec(Sql("DROP TABLE lab_list"));
    const QList<IfSample> samples{sample("00001", "P1", "20261201", {IfResult{"01", "A", "1", "GLU", "glucose", "1"}})};
    const IfSaveOutcome saved = ifResultSave(samples);
    EXPECT_FALSE(saved.verdict.ok);
    EXPECT_FALSE(saved.verdict.text.isEmpty());
    EXPECT_EQ(saved.highest, 0);
    EXPECT_EQ(column("SELECT sw_lab_i FROM list"), QStringList({"1"}));
}

TEST_P(AnalyzerStore, NothingReceivedSavesNothingAndTheLastNumberIsZero)
{
    visit("P1", "20261201", 1, 1, 1);
    const IfSaveOutcome saved = ifResultSave({});
    EXPECT_EQ(saved.verdict, Verdict::done());
    EXPECT_EQ(saved.highest, 0);
    EXPECT_EQ(column("SELECT sw_lab_i FROM list"), QStringList({"1"}));
}

ORV_DB_TEST_SUITE(AnalyzerStore);

namespace {

// A record with a slot that carries no channel, received while haemoglobin
// (the first catalogue item without a channel) holds a value a technician
// typed and glucose is mapped to channel "01".
struct NoChannelCase {
    const char *name;
    QList<std::pair<const char *, const char *>> results;
    // The second case announces 2 results but supplies one, so the slot at index 1 has no channel
    // behind it.
    int announced;
    int slot; // the slot (from 0) without a channel
};

const NoChannelCase kNoChannels[] = {
    {"blank_channel_before_a_mapped_one", {{"  ", "      "}, {"01", "  98.5"}}, -1, 0},
    {"missing_channel_after_a_mapped_one", {{"01", "  98.5"}}, 2, 1},
};

class AnalyzerNoChannel : public AnalyzerDb<DbCaseTest<NoChannelCase>>
{
};

} // namespace

// The slot maps to no item and the save leaves the typed value; the mapped
// channel beside it still lands.
TEST_P(AnalyzerNoChannel, LeavesTheTypedResultAndTheMappedOneLands)
{
    visit("P1", "20261201", 1, 1, 1);
    order("P1", "20261201", 1, "A", "1", "GLU");
    order("P1", "20261201", 2, "A", "2", "HB", "13.5");
    ASSERT_EQ(ifChannelMapSave(0, {IfChannel{"01", "A", "1", "GLU", "glucose"}}), Verdict::done());
    const IfChannelMap map = ifChannelMapLoad(0);
    const QString block = orvtest::analyzerRecord("00012", row().results, row().announced);
    QList<IfSample> samples;
    // The list row "12" ties sample "00012" to chart P1, so the numbers have to match despite the
    // zero padding.
    IF_Data_Parse(block, {IfListRow{"12", "P1"}}, map.rows, QStringLiteral("20261201"), samples);
    ASSERT_EQ(samples.size(), 1);
    // An empty code shows that the blank channel was not paired with HB, whose own channel is
    // blank too; such a pairing would let the save overwrite the typed 13.5.
    EXPECT_EQ(samples.at(0).result.at(std::size_t(row().slot)).code, QString());
    EXPECT_EQ(ifResultSave(samples).verdict, Verdict::done());
    EXPECT_EQ(column("SELECT value_t FROM lab_list ORDER BY listrow_i"), QStringList({"98.5", "13.5"}));
}

ORV_DB_CASE_TEST_SUITE(AnalyzerNoChannel, kNoChannels);

// Both files under the program folder's ini; the counter starts again on
// another day.
TEST(AnalyzerFiles, SettingsAndCounterFiles)
{
    orvtest::TempHome home;
    EXPECT_EQ(ifCommFile(), OrvPaths::programPath(QStringLiteral("ini/ifcomm.ini")));
    // Without a file the read gives no value, which a caller can tell apart from settings that are
    // blank.
    EXPECT_FALSE(ifCommRead().has_value());
    const IfComm comm{"HITACHI 7080", "COM2", "9600", "None", "8", "1"};
    ASSERT_TRUE(ifCommWrite(comm));
    EXPECT_EQ(fileLines(ifCommFile()), QStringList({"HITACHI 7080", "COM2", "9600", "None", "8", "1"}));
    EXPECT_EQ(ifCommRead(), comm);

    // Only the date stored with the counter gets 17 back; another date or an empty one gives "0".
    struct {
        const char *date;
        const char *want;
    } const cases[] = {{"2026-12-01", "17"}, {"2026-12-02", "0"}, {"", "0"}};
    EXPECT_EQ(ifLastSampleFor(QStringLiteral("2026-12-01")), QStringLiteral("0")); // no file yet
    ASSERT_TRUE(ifSnoWrite(QStringLiteral("2026-12-01"), QStringLiteral("17")));
    EXPECT_EQ(fileLines(ifSnoFile()), QStringList({"2026-12-01", "17"}));
    for (const auto &c : cases)
        EXPECT_EQ(ifLastSampleFor(QString::fromLatin1(c.date)), QString::fromLatin1(c.want)) << c.date;
}
