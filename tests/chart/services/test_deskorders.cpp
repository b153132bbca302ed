#include "chart/support/anotherchart.h"
#include "chart/support/chartdb.h"
#include "support/cases.h"
#include "support/verdict.h"
#include "support/wireproxy.h"

#include "app/grid/spreadmodel.h"
#include "chart/services/class_w_chartmodule.h"

#include <memory>

using namespace orv::app;
using orvtest::rows;
using orvtest::u;
using orvtest::kChartNo;

namespace {

const QString kOrderDate = QStringLiteral("20260131");
constexpr short kLab = Class_W_ChartModule::Desk_Lab_I;
constexpr short kXray = Class_W_ChartModule::Desk_Xray_I;
constexpr short kPhysic = Class_W_ChartModule::Desk_Physic_I;

// A paper of `lines` rows; each entry fills one row, columns from 0.
std::unique_ptr<SpreadModel> paper(const QList<QStringList> &lines)
{
    auto p = std::make_unique<SpreadModel>(int(lines.size()), 20);
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines.at(r).size(); ++c)
            p->setText(r + 1, c, lines.at(r).at(c));
    return p;
}

QStringList labRows(const char *table = "lab_list")
{
    return rows(Sql(QStringLiteral("SELECT ymd_t, listrow_i, kwa_i, sil_i, drname_t, labper_t, g_t, n_t, code_t,"
                                   " min_t, max_t, value_t FROM %1 WHERE chartno_t = ? ORDER BY ymd_t, listrow_i")
                        .arg(QLatin1String(table)),
                    {kChartNo}));
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

Verdict save(SpreadModel &p, short kind, const QString &date = kOrderDate)
{
    return ChartModule().Lab_Order_Insert(p, kChartNo, date, u("홍길동"), kind, 1, 3);
}

} // namespace

using DeskOrders = orvtest::ChartDb<DbTest>;

TEST_P(DeskOrders, LaboratoryPaperStoresEveryRowNumberedInPaperOrder)
{
    const auto p = paper({{u("김의사"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("C1"), u("혈액"),
                            QStringLiteral("x"), {}, u("정상")},
                           {},
                           {u(" 이의사 "), QStringLiteral("02")}});

    EXPECT_EQ(save(*p, kLab), Verdict::done());

    EXPECT_EQ(labRows(), QStringList({u("20260131|1|1|3|김의사| |01|1|C1|x| |정상"),
                                      u("20260131|2|1|3| | | | | | | | "),
                                      u("20260131|3|1|3|이의사| |02| | | | | ")}))
        << "every row, the empty one too; texts trimmed, blanks stored as one space";
    EXPECT_TRUE(p->text(1, 20).isEmpty()) << "only the x-ray paper gets its numbers back";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// A paper's lines are written together: on the shared server a paper of
// twenty-one lines, sent anew or sent again with its stored lines kept,
// costs the round trips of a paper of one.
TEST_P(DeskOrders, APapersRoundTripsDoNotGrowWithItsLines)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no network";
    orvtest::WireProxy proxy(db.server);
    ConnectionSettings viaProxy = db;
    viaProxy.server = proxy.server();
    AdoConnection c;
    ASSERT_TRUE(c.Open(viaProxy, 5));
    const auto sendCosts = [&](SpreadModel &p, const QString &date) {
        const long before = proxy.roundTrips();
        EXPECT_EQ(ChartModule().Lab_Order_Insert(p, kChartNo, date, u("홍길동"), kLab, 1, 3, c), Verdict::done());
        return proxy.roundTrips() - before;
    };
    QList<QStringList> lines;
    for (int n = 1; n <= 21; ++n)
        lines << QStringList{u("김의사"), QStringLiteral("A"), QString::number(n), QStringLiteral("C%1").arg(n)};
    // Each kind of statement prepared once on the link.
    const auto warm = paper(lines);
    sendCosts(*warm, QStringLiteral("20260101"));
    sendCosts(*warm, QStringLiteral("20260101"));
    const auto one = paper({lines.first()});
    const auto many = paper(lines);
    const long oneLine = sendCosts(*one, kOrderDate);
    EXPECT_EQ(sendCosts(*many, QStringLiteral("20260201")), oneLine) << "a new paper";
    EXPECT_EQ(sendCosts(*many, QStringLiteral("20260201")), oneLine) << "the paper sent again, its lines kept";
}

TEST_P(DeskOrders, PhysiotherapyPaperStoresItsOwnColumns)
{
    const auto p = paper({{u("김의사"), QStringLiteral("P"), QStringLiteral("3"), QStringLiteral("MM010"),
                            u("온열치료"), QStringLiteral("09:10"), QStringLiteral("09:30"), u("시행")},
                           {u("김의사"), {}, {}, QStringLiteral("^"), u("목 스트레칭")}});

    EXPECT_EQ(save(*p, kPhysic), Verdict::done());

    EXPECT_EQ(rows(Sql("SELECT listrow_i, code_t, pre_t, sttime_t, edtime_t, min_t, max_t, value_t"
                       " FROM physic_list ORDER BY listrow_i")),
              QStringList({u("1|MM010|온열치료|09:10|09:30|09:10| |시행"), u("2|^|목 스트레칭| | | | | ")}));
}

TEST_P(DeskOrders, XrayPaperStoresRowsWithADoctorNumberedWithoutGaps)
{
    QStringList first(19);
    first[0] = u("김의사");
    first[1] = QStringLiteral("1");
    first[2] = QStringLiteral("X");
    first[3] = QStringLiteral("7");
    first[4] = QStringLiteral("G2101");
    first[5] = u("흉부");
    first[6] = QStringLiteral("2");
    first[7] = QStringLiteral("PA");
    first[9] = u("14x17 필름");
    first[10] = QStringLiteral("2");
    first[11] = u("조영제");
    first[12] = QStringLiteral("1.5");
    first[13] = QStringLiteral("01A");
    first[14] = QStringLiteral("F1");
    first[15] = QStringLiteral("AD1");
    first[16] = u("판독");
    first[18] = QStringLiteral("0930");
    QStringList third(5);
    third[0] = u("이의사");
    third[4] = QStringLiteral("G2102");
    const auto p = paper({first, {QString(), QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("8")}, third});
    p->setText(2, 20, QStringLiteral("9"));

    EXPECT_EQ(save(*p, kXray), Verdict::done());

    EXPECT_EQ(rows(Sql("SELECT listrow_i, drname_t, yesno_i, g_t, n_t, code_t, dos_s, ybname_t, filmname_t, filmdos_s,"
                       " addname_t, adddos_s, yb_t, filmcode_t, addcode_t, value_t, max_t, min_t"
                       " FROM xray_list ORDER BY listrow_i")),
              QStringList({u("1|김의사|1|X|7|G2101|2.0000|PA|14x17 필름|2.0000|조영제|1.5000|01A|F1|AD1|판독|0930| "),
                           u("2|이의사|0| | |G2102|0.0000| | |0.0000| |0.0000| | | | | | ")}));
    EXPECT_EQ(p->text(1, 20), QStringLiteral("1"));
    EXPECT_EQ(p->text(2, 20), QStringLiteral("9")) << "a row without a doctor is not stored and keeps its cell";
    EXPECT_EQ(p->text(3, 20), QStringLiteral("2"));
}

// The x-ray paper's counts are read by the rule of typed numbers: what it
// reads is stored as seen; one it refuses is returned, naming the column,
// with the cursor on it, and nothing is written. A row without a doctor is
// not stored and not read.
TEST_P(DeskOrders, XrayCountsAreStoredAsSeenOrRefused)
{
    const struct {
        int col;
        const char *typed;
        const char *told; // "" when stored
    } kCases[] = {
        {6, "1e300", "촬영 매수에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: 1e300"},
        {10, "-1", "필름 매수에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: -1"},
        {12, "2매", "추가 매수에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: 2매"},
        {12, "nan", "추가 매수에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: nan"},
    };
    for (const auto &c : kCases) {
        auto p = paper({{u("김의사"), QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("7"), QStringLiteral("G2101")},
                        {QString(), {}, {}, {}, QStringLiteral("G2102"), {}, QStringLiteral("abc")}});
        p->setText(1, c.col, u(c.typed));
        const Verdict v = save(*p, kXray);
        EXPECT_FALSE(v.ok) << c.typed;
        EXPECT_EQ(v.text, u(c.told));
        EXPECT_EQ(p->activeRow(), 1);
        EXPECT_EQ(p->activeCol(), c.col);
        EXPECT_TRUE(rows(Sql("SELECT listrow_i FROM xray_list")).isEmpty()) << c.typed;
    }
    auto p = paper({{u("김의사"), QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("7"), QStringLiteral("G2101"),
                     u("흉부"), u("１,２００"), {}, {}, {}, QStringLiteral(" 2 "), {}, QStringLiteral("1.5")},
                    {QString(), {}, {}, {}, QStringLiteral("G2102"), {}, QStringLiteral("abc")}});
    EXPECT_EQ(save(*p, kXray), Verdict::done());
    EXPECT_EQ(rows(Sql("SELECT dos_s, filmdos_s, adddos_s FROM xray_list")), QStringList{QStringLiteral("1200.0000|2.0000|1.5000")});
}

TEST_P(DeskOrders, ADoctorNameIsCutToTenBytesWithoutSplittingACharacter)
{
    const auto p = paper({{u("A김의사김의사")}});

    ASSERT_EQ(save(*p, kLab), Verdict::done());

    EXPECT_EQ(rows(Sql("SELECT drname_t FROM lab_list")), QStringList({u("A김의사김")})) << "13 bytes: 9 kept";
}

TEST_P(DeskOrders, ASaveReplacesTheDateOnlyAndAnEmptyPaperEmptiesIt)
{
    exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, kwa_i, drname_t, value_t) VALUES"
             " ('100', '20260131', 1, 2, 'other dept', 'old'), ('100', '20260130', 1, 1, 'dr', 'day before'),"
             " ('101', '20260131', 1, 1, 'dr', 'other patient'),"
             " ('^^R1', '^^^^^^^^', 0, 0, ' ', 'routine'), ('^^R1', '^^^^^^^^', 1, 0, ' ', 'item')"));
    AdoEngine().Close_Db();
    const auto one = paper({{u("김의사")}});

    ASSERT_EQ(save(*one, kLab), Verdict::done());
    EXPECT_EQ(sorted(rows(Sql("SELECT chartno_t, ymd_t, listrow_i, drname_t FROM lab_list"))),
              QStringList({u("100|20260130|1|dr"), u("100|20260131|1|김의사"), u("101|20260131|1|dr"),
                           u("^^R1|^^^^^^^^|0| "), u("^^R1|^^^^^^^^|1| ")}))
        << "every row of the patient's date goes, another department's too";

    const auto empty = paper({});
    ASSERT_EQ(save(*empty, kLab), Verdict::done());
    EXPECT_EQ(sorted(rows(Sql("SELECT chartno_t, ymd_t, listrow_i FROM lab_list"))),
              QStringList({u("100|20260130|1"), u("101|20260131|1"), u("^^R1|^^^^^^^^|0"), u("^^R1|^^^^^^^^|1")}));
}

TEST_P(DeskOrders, AFailedInsertKeepsTheEarlierOrders)
{
    const auto before = paper({{u("김의사"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("C1")},
                                {u("김의사"), QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("C2")}});
    ASSERT_EQ(save(*before, kLab), Verdict::done());
    const QStringList stored = labRows();
    exec(Sql("CREATE UNIQUE INDEX refuse ON lab_list (chartno_t, code_t)"));
    AdoEngine().Close_Db();
    const auto twice = paper({{u("김의사"), QStringLiteral("01"), QStringLiteral("3"), QStringLiteral("C3")},
                               {u("김의사"), QStringLiteral("01"), QStringLiteral("3"), QStringLiteral("C3")}});

    const Verdict v = save(*twice, kLab);

    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's first error, for the window to show";
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(labRows(), stored);
    EXPECT_EQ(twice->text(1, 3), QStringLiteral("C3")) << "the paper keeps the desk's work";
}

TEST_P(DeskOrders, NothingWithoutAChartNumberOrAPatientName)
{
    exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i) VALUES ('100', '20260131', 1)"));
    AdoEngine().Close_Db();
    const auto p = paper({{u("김의사")}, {u("김의사")}});

    EXPECT_EQ(ChartModule().Lab_Order_Insert(*p, QStringLiteral("  "), kOrderDate, u("홍길동"), kLab, 1), Verdict::done());
    EXPECT_EQ(ChartModule().Lab_Order_Insert(*p, kChartNo, kOrderDate, QStringLiteral(" "), kLab, 1), Verdict::done());

    EXPECT_EQ(rows(Sql("SELECT listrow_i, drname_t FROM lab_list")), QStringList({QStringLiteral("1| ")}));
}

TEST_P(DeskOrders, DeleteRemovesOnlyTheDoctorsRowsOfTheDepartment)
{
    exec(Sql("INSERT INTO physic_list (chartno_t, ymd_t, listrow_i, kwa_i, drname_t) VALUES"
             " ('100', '20260131', 1, 1, 'Kim'), ('100', '20260131', 2, 1, 'Lee'),"
             " ('100', '20260131', 3, 2, 'Kim'), ('100', '20260130', 1, 1, 'Kim')"));
    AdoEngine().Close_Db();
    const QString all = QStringLiteral("SELECT ymd_t, listrow_i FROM physic_list ORDER BY ymd_t, listrow_i");

    ChartModule().Lab_Order_Delete(kChartNo, kOrderDate, kPhysic, 1, QStringLiteral("Park"));
    EXPECT_EQ(rows(Sql(all)).size(), 4) << "a name that matches no row removes nothing";

    ChartModule().Lab_Order_Delete(QStringLiteral(" 100 "), kOrderDate, kPhysic, 1, QStringLiteral("Kim  "));
    EXPECT_EQ(rows(Sql(all)), QStringList({QStringLiteral("20260130|1"), QStringLiteral("20260131|2"),
                                           QStringLiteral("20260131|3")}));
    EXPECT_EQ(ChartModule().Lab_Order_Delete(kChartNo, kOrderDate, kPhysic, 1, QStringLiteral("Lee")), Verdict::done());
    EXPECT_TRUE(msgs->shown().isEmpty()) << "reports nothing";
}

// The old orders that cannot be removed (the table gone) are the
// database's error for the window, for the paper's save as for the delete:
// not a silent failure.
TEST_P(DeskOrders, AFailedRemovalIsTheDatabasesError)
{
    exec(Sql("DROP TABLE physic_list"));
    AdoEngine().Close_Db();
    const auto p = paper({{u("김의사"), QStringLiteral("A"), QStringLiteral("01")}});

    const Verdict saved = save(*p, kPhysic);
    const Verdict deleted = ChartModule().Lab_Order_Delete(kChartNo, kOrderDate, kPhysic, 1, u("김의사"));

    for (const Verdict &v : {saved, deleted}) {
        EXPECT_FALSE(v.ok);
        EXPECT_FALSE(v.text.isEmpty());
    }
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(DeskOrders);

namespace {

// A desk's work on line 1 of a paper sent before, as the desk writes it.
struct DeskResultCase {
    const char *name;
    short kind;
    const char *table;
    const char *deskWrite; // on line 1 of patient 100 of the order date
    const char *deskColumns;
    const char *kept; // line 1's desk columns after the paper went again
    const char *fresh; // the new line's
};

const DeskResultCase kDeskResults[] = {
    {"laboratory_result", kLab, "lab_list", "UPDATE lab_list SET labper_t = 'park', value_t = '7.5', min_t = 'R'",
     "labper_t, min_t, value_t", "park|R|7.5", " | | "},
    {"physiotherapy_times", kPhysic, "physic_list",
     "UPDATE physic_list SET labper_t = 'park', value_t = 'done', sttime_t = '10:00', edtime_t = '10:20'",
     "labper_t, sttime_t, edtime_t, value_t", "park|10:00|10:20|done", " | | | "},
    {"xray_taken", kXray, "xray_list", "UPDATE xray_list SET labper_t = 'park', value_t = 'seen', yesno_i = 1, max_t = '10:05'",
     "labper_t, yesno_i, max_t, value_t", "park|1|10:05|seen", " |0| | "},
};

// A paper line of `kind` ordered by doctor Kim: item `g`/`n`, code `code`.
QStringList orderLine(short kind, const QString &g, const QString &n, const QString &code)
{
    QStringList line(kind == kXray ? 19 : 8);
    line[0] = QStringLiteral("Kim");
    const int first = kind == kXray ? 2 : 1;
    line[first] = g;
    line[first + 1] = n;
    line[first + 2] = code;
    return line;
}

class DeskResults : public orvtest::ChartDb<DbCaseTest<DeskResultCase>>
{
};

} // namespace

// The chart sends a paper, its desk then stores its work on a line, and the
// chart sends the same paper again with a new line (an order given later,
// the physiotherapy forwarding of a save): the line keeps what the desk
// stored, the new one comes as the paper holds it.
TEST_P(DeskResults, APaperSentAgainKeepsWhatItsDeskStoredOnALine)
{
    const DeskResultCase &c = row();
    auto p = paper({orderLine(c.kind, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1")),
                    orderLine(c.kind, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("C2"))});
    ASSERT_EQ(save(*p, c.kind), Verdict::done());
    orvtest::execElsewhere(db, {Sql(QLatin1String(c.deskWrite) +
                                        QStringLiteral(" WHERE chartno_t = ? AND ymd_t = ? AND listrow_i = 1"),
                                    {kChartNo, kOrderDate})});
    p->setMaxRows(3);
    const QStringList added = orderLine(c.kind, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("C3"));
    for (int col = 0; col < added.size(); ++col)
        p->setText(3, col, added.at(col));

    ASSERT_EQ(save(*p, c.kind), Verdict::done());

    EXPECT_EQ(rows(Sql(QStringLiteral("SELECT code_t, %1 FROM %2 ORDER BY listrow_i")
                           .arg(QLatin1String(c.deskColumns), QLatin1String(c.table)))),
              QStringList({QStringLiteral("C1|") + QLatin1String(c.kept), QStringLiteral("C2|") + QLatin1String(c.fresh),
                           QStringLiteral("C3|") + QLatin1String(c.fresh)}));
}

ORV_DB_CASE_TEST_SUITE(DeskResults, kDeskResults);

namespace {

// A desk's work on one line: who entered it, the result and the desk's
// mark (the laboratory's order word, the physiotherapy start time, the
// x-ray time taken with its taken mark), as the desk writes it, by line.
struct DeskWork {
    short kind;
    const char *table;
    const char *write;   // who, result, mark; then chart number, date, line
    const char *columns; // the desk's columns read back
    const char *mark;    // the mark of line n ("%1" the line)
    const char *blank;   // the columns of a line without work
};

const DeskWork kDeskWork[] = {
    {kLab, "lab_list", "UPDATE lab_list SET labper_t = ?, value_t = ?, min_t = ?", "labper_t, value_t, min_t", "M%1",
     " | | "},
    {kPhysic, "physic_list", "UPDATE physic_list SET labper_t = ?, value_t = ?, sttime_t = ?",
     "labper_t, value_t, sttime_t", "10:0%1", " | | "},
    {kXray, "xray_list", "UPDATE xray_list SET labper_t = ?, value_t = ?, max_t = ?, yesno_i = 1",
     "labper_t, value_t, max_t, yesno_i", "100%1", " | | |0"},
};

// The desk's columns of a line that shows the work done on line `n`.
QString workOf(const DeskWork &d, int n)
{
    const QString mark = QString::fromLatin1(d.mark).arg(n);
    return QStringLiteral("tech%1|R%1|").arg(n) + mark + (d.kind == kXray ? QStringLiteral("|1") : QString());
}

// The desk's work on each of `lines`, stored from another workstation.
QList<Sql> workOnLines(const DeskWork &d, const QList<int> &lines)
{
    QList<Sql> work;
    for (const int n : lines)
        work << Sql(QLatin1String(d.write) + QStringLiteral(" WHERE chartno_t = ? AND ymd_t = ? AND listrow_i = ?"),
                    {QStringLiteral("tech%1").arg(n), QStringLiteral("R%1").arg(n), QString::fromLatin1(d.mark).arg(n),
                     kChartNo, kOrderDate, n});
    return work;
}

// Each stored line of the date as "code|desk columns", in line order.
Sql storedWork(const DeskWork &d)
{
    return Sql(QStringLiteral("SELECT code_t, %1 FROM %2 WHERE chartno_t = ? AND ymd_t = ? ORDER BY listrow_i")
                   .arg(QLatin1String(d.columns), QLatin1String(d.table)),
               {kChartNo, kOrderDate});
}

// The same for the lines a case expects: each one's code and the line whose
// work it shows (0: none).
QStringList wantedWork(const DeskWork &d, const QList<std::pair<const char *, int>> &stored)
{
    QStringList want;
    for (const auto &[code, n] : stored)
        want << QLatin1String(code) + QLatin1Char('|') + (n ? workOf(d, n) : QLatin1String(d.blank));
    return want;
}

// What the doctor does to the paper after its desk stored the work.
enum class PaperEdit {
    None,
    DeleteFirst,
    DeleteSecond,
    FirstCodeToC9,
    SwapFirstTwo,
    FirstCodeToC3,
    DeleteFirstAddC3,
    AddC4,
    C1PutFirst,
};

struct TwinCase {
    const char *name;
    QList<const char *> codes;     // the lines sent first, items A/<code>
    // the paper's lines as another workstation's chart, having read them,
    // sends them then (orvtest::layOutPaper); none: not sent elsewhere
    QList<const char *> elsewhere;
    QList<int> done;               // the stored lines the desk stored work on
    PaperEdit edit;
    // each stored line after the paper went again: its code and the line
    // whose work it shows (0: none)
    QList<std::pair<const char *, int>> stored;
};

const TwinCase kTwins[] = {
    {"twins_both_done_first_deleted", {"C1", "C1"}, {}, {1, 2}, PaperEdit::DeleteFirst, {{"C1", 2}}},
    {"twins_second_done_first_deleted", {"C1", "C1"}, {}, {2}, PaperEdit::DeleteFirst, {{"C1", 2}}},
    {"twins_first_done_then_changed", {"C1", "C1"}, {}, {1}, PaperEdit::FirstCodeToC9, {{"C9", 0}, {"C1", 0}}},
    {"twins_first_done_second_deleted", {"C1", "C1"}, {}, {1}, PaperEdit::DeleteSecond, {{"C1", 1}}},
    {"twins_first_done_swapped", {"C1", "C1"}, {}, {1}, PaperEdit::SwapFirstTwo, {{"C1", 0}, {"C1", 1}}},
    {"twins_both_done_swapped", {"C1", "C1"}, {}, {1, 2}, PaperEdit::SwapFirstTwo, {{"C1", 2}, {"C1", 1}}},
    {"twins_second_done_a_third_put_first", {"C1", "C1"}, {}, {2}, PaperEdit::C1PutFirst,
     {{"C1", 0}, {"C1", 0}, {"C1", 2}}},
    {"reordered", {"C1", "C2"}, {}, {1, 2}, PaperEdit::SwapFirstTwo, {{"C2", 2}, {"C1", 1}}},
    {"changed_without_twin", {"C1", "C2"}, {}, {1, 2}, PaperEdit::FirstCodeToC3, {{"C3", 0}, {"C2", 2}}},
    {"deleted_with_another_added", {"C1", "C2"}, {}, {1, 2}, PaperEdit::DeleteFirstAddC3, {{"C2", 2}, {"C3", 0}}},
    // Numbered anew elsewhere (a line put first there): each line, a twin
    // too, is found by its own number; the line put first elsewhere stays.
    {"renumbered_elsewhere", {"C1", "C2"}, {"X0", "1", "2"}, {2, 3}, PaperEdit::None, {{"C1", 2}, {"C2", 3}, {"CX0", 0}}},
    {"renumbered_elsewhere_twins", {"C1", "C1"}, {"X0", "1", "2"}, {2, 3}, PaperEdit::None, {{"C1", 2}, {"C1", 3}, {"CX0", 0}}},
};

class TwinLines : public orvtest::ChartDb<DbCaseTest<TwinCase>>
{
};

void setLine(SpreadModel &p, int row, short kind, const QString &code)
{
    const QStringList line = orderLine(kind, QStringLiteral("A"), code, code);
    for (int col = 0; col < line.size(); ++col)
        p.setText(row, col, line.at(col));
}

void edit(SpreadModel &p, short kind, PaperEdit e)
{
    const int codeCol = kind == kXray ? 4 : 3;
    switch (e) {
    case PaperEdit::None: break;
    case PaperEdit::DeleteFirst:
    case PaperEdit::DeleteFirstAddC3:
        p.deleteRowAt(1);
        p.setMaxRows(p.MaxRows() - 1);
        if (e == PaperEdit::DeleteFirstAddC3) {
            p.setMaxRows(p.MaxRows() + 1);
            setLine(p, p.MaxRows(), kind, QStringLiteral("C3"));
        }
        break;
    case PaperEdit::DeleteSecond:
        p.deleteRowAt(2);
        p.setMaxRows(p.MaxRows() - 1);
        break;
    case PaperEdit::AddC4:
        p.setMaxRows(p.MaxRows() + 1);
        setLine(p, p.MaxRows(), kind, QStringLiteral("C4"));
        break;
    case PaperEdit::C1PutFirst:
        p.insertRowAt(1);
        setLine(p, 1, kind, QStringLiteral("C1"));
        break;
    case PaperEdit::FirstCodeToC9: p.setText(1, codeCol, QStringLiteral("C9")); break;
    case PaperEdit::FirstCodeToC3: p.setText(1, codeCol, QStringLiteral("C3")); break;
    case PaperEdit::SwapFirstTwo: p.reorderRows(1, {1, 0}); break;
    }
}

} // namespace

// A paper with the same item twice on a date, or two items, sent; the desk
// stores its work on lines of it from another workstation; the doctor
// deletes, changes or reorders lines and the paper goes again: each line
// keeps the work stored on its own stored line, a deleted line takes its
// work away, a line changed in place and a new line start blank. After
// the date's lines were sent anew from another workstation, each line still
// takes the work of its own stored line, a twin too.
TEST_P(TwinLines, EachLineKeepsTheWorkOfItsOwnStoredLine)
{
    const TwinCase &c = row();
    for (const DeskWork &d : kDeskWork) {
        SCOPED_TRACE(d.table);
        exec(Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(d.table))));
        auto p = paper({});
        p->setMaxRows(int(c.codes.size()));
        for (int r = 1; r <= c.codes.size(); ++r)
            setLine(*p, r, d.kind, QLatin1String(c.codes.at(r - 1)));
        ASSERT_EQ(save(*p, d.kind), Verdict::done());
        if (!c.elsewhere.isEmpty())
            orvtest::sendFromAnotherChart(db, d.kind, kChartNo, kOrderDate,
                                          [&](SpreadModel &other) { orvtest::layOutPaper(other, d.kind, c.elsewhere); });
        orvtest::execElsewhere(db, workOnLines(d, c.done));
        edit(*p, d.kind, c.edit);

        ASSERT_EQ(save(*p, d.kind), Verdict::done());

        EXPECT_EQ(rows(storedWork(d)), wantedWork(d, c.stored));
    }
}

ORV_DB_CASE_TEST_SUITE(TwinLines, kTwins);

namespace {

// The lines C1, C2, C3 of a date, each with its desk's work, read by two
// workstations' charts; the second changes its paper and sends it, then
// the first.
struct TwoChartsCase {
    const char *name;
    QList<const char *> second; // the second's paper as it sends it (orvtest::layOutPaper)
    PaperEdit first;            // what the first does to its paper
    // each stored line afterwards: its code and the line whose work it
    // shows (0: none)
    QList<std::pair<const char *, int>> stored;
    QList<const char *> firstPaper; // the items (numbers) the first's paper shows afterwards
};

const TwoChartsCase kTwoCharts[] = {
    {"first_deletes_second_adds", {"1", "2", "3", "X"}, PaperEdit::DeleteFirst,
     {{"C2", 2}, {"C3", 3}, {"CX", 0}}, {"C2", "C3", "X"}},
    {"both_add", {"1", "2", "3", "X"}, PaperEdit::AddC4,
     {{"C1", 1}, {"C2", 2}, {"C3", 3}, {"C4", 0}, {"CX", 0}}, {"C1", "C2", "C3", "C4", "X"}},
    {"each_deletes_another", {"1", "3"}, PaperEdit::DeleteFirst, {{"C3", 3}}, {"C3"}},
    {"first_reorders_second_deletes", {"1", "2"}, PaperEdit::SwapFirstTwo, {{"C2", 2}, {"C1", 1}}, {"C2", "C1"}},
    {"second_changes_in_place", {"1", "2=X", "3"}, PaperEdit::None, {{"C1", 1}, {"C3", 3}, {"CX", 0}},
     {"C1", "C3", "X"}},
};

class TwoCharts : public orvtest::ChartDb<DbCaseTest<TwoChartsCase>>
{
};

} // namespace

// Both changes stand: no stored line either chart did not delete goes, no
// work is lost but with its line, and the first's paper shows the lines as
// they are stored.
TEST_P(TwoCharts, BothSendsStand)
{
    const TwoChartsCase &c = row();
    for (const DeskWork &d : kDeskWork) {
        SCOPED_TRACE(d.table);
        exec(Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(d.table))));
        auto p = paper({});
        p->setMaxRows(3);
        for (int r = 1; r <= 3; ++r)
            setLine(*p, r, d.kind, QStringLiteral("C%1").arg(r));
        ASSERT_EQ(save(*p, d.kind), Verdict::done());
        orvtest::execElsewhere(db, workOnLines(d, {1, 2, 3}));
        orvtest::sendFromAnotherChart(db, d.kind, kChartNo, kOrderDate,
                                      [&](SpreadModel &other) { orvtest::layOutPaper(other, d.kind, c.second); });
        edit(*p, d.kind, c.first);

        ASSERT_EQ(save(*p, d.kind), Verdict::done());

        EXPECT_EQ(rows(storedWork(d)), wantedWork(d, c.stored));
        QStringList shown, expected;
        for (int r = 1; r <= p->MaxRows(); ++r)
            shown << p->text(r, d.kind == kXray ? 3 : 2);
        for (const char *item : c.firstPaper)
            expected << QLatin1String(item);
        EXPECT_EQ(shown, expected);
    }
}

ORV_DB_CASE_TEST_SUITE(TwoCharts, kTwoCharts);
