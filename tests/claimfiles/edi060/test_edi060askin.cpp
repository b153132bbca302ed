/*
 * Runs askin060 from chosen rows to finished files, with a database of four schemas' tables below
 * it and a recording desk above it. The fixture enters three statements and builds the matching
 * rows and request; run() then hands these over with a scripted answer to the number question and
 * a sink on a temporary folder. Afterwards the tests compare the file names, the start of each
 * record, the ediaskno rows and the texts shown. The question log and the desk keep growing from
 * one run() to the next, so a test that runs more than once must clear whatever it compares
 * afresh. The last test needs no database and checks how list cells become a chosen row.
 */
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/edi060/edi060askin.h"
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/files.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "chart/chartschema.h"
#include "claims/claimsschema.h"
#include "claims/master/asktables.h"
#include "reception/receptionschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace orv::claimfiles::edi060;
using orvtest::u;

namespace edi060askin {

// Plays the clerk's screen. The texts of message(), failure() and notice() all land in notices in
// the order they arrive, so one comparison covers what was shown and that nothing else was. Only
// notice() puts the title and a bar in front, which is why some expected texts begin with "확인|"
// and others do not.
struct Desk : orv::claims::master::MasterRunContext {
    QStringList notices;
    QList<int> percents;
    void setPercent(int p) override { percents << p; }
    void setCaption(const QString &) override {}
    void yield() override {}
    void message(const QString &t) override { notices << t; }
    void failure(const orv::app::Verdict &v) override { notices << v.text; }
    bool replace = false; // the answer to the question before files are written over
    bool question(const QString &, const QString &) override { return replace; }
    void notice(const QString &text, const QString &title) override { notices << title + QLatin1Char('|') + text; }
};

class Edi060Askin : public DbTest
{
protected:
    // ask_head is the only one of these tables that SetUp fills; the others start without rows
    // from this fixture, so the first number proposed is 1.
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head"), QStringLiteral("ask_slip"),
                                                                QStringLiteral("ask_memo")}),
                orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_dis"), QStringLiteral("chart_slip")}),
                orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("list")}),
                orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("ediaskno")})};
    }
    void SetUp() override
    {
        // The base class must go first because exec() below needs its database. A skip raised
        // there only leaves the base SetUp, hence the check before the first insert.
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // Insurance outpatients 1 and 2, a medical-aid outpatient 3.
        const std::pair<short, int> statements[] = {{21, 1}, {21, 2}, {42, 3}};
        // Each statement exists twice, as an ask_head row and as the chosen row pointing at it,
        // with the same chart number, askSw and myuNo. The charts are C1, C2 and C3; an expected
        // text that names a chart relies on this order.
        for (const auto &[askSw, myuNo] : statements) {
            Class_W_Rec_Ask_Head r;
            r.YM_T = QStringLiteral("200508");
            r.MasterBun_I = 10;
            r.AskSw_I = askSw;
            r.MyuNo_L = myuNo;
            r.IpWe_I = 1;
            r.ChartNo_T = QStringLiteral("C%1").arg(myuNo);
            r.AskStartYMD_T = QStringLiteral("20050801");
            r.AskEndYMD_T = QStringLiteral("20050831");
            exec(orv::claims::askHeadTable().insert(r));
            ChosenRow c;
            c.chartNo = r.ChartNo_T;
            c.askSw = askSw;
            c.myuNo = myuNo;
            rows << c;
        }
        request.ym = QStringLiteral("200508");
        request.weekItem = u("0 : 월단위통합");
        request.today = QStringLiteral("20050910");
        // Nothing is written to this path, since the sink gets its own folder. It has to be
        // non-blank for the run to start, and it is the path shown to the clerk in the message
        // about a file that cannot be put in place.
        request.settings.EDI_T = QStringLiteral("C:\\EDI");
        request.settings.NumberYouYang_T = QStringLiteral("12345678");
    }
    // An answer of nullopt stands for a cancelled question, while an empty QString is an answer
    // left blank. Each call builds a new sink, so only the rows, request, desk and question log
    // carry over.
    void run(const std::optional<QString> &answer, const QString &folder)
    {
        FolderSink sink(folder);
        // The question callback logs prompt, title and proposed number as one string before it
        // answers, so a test can check the proposal even when the answer is a cancel. The last
        // callback returns 0 each time, which keeps real time out of the run.
        askin060(rows, request, desk,
                 [&](const QString &prompt, const QString &title, const QString &def) {
                     asked << prompt + QLatin1Char('|') + title + QLatin1Char('|') + def;
                     return answer;
                 },
                 sink, [] { return 0; });
    }
    // Gives the recorded claim numbers of 200508 in ascending order. An empty table gives an empty
    // list; a failed query is reported as a test failure instead of passing for an empty table.
    QStringList askNumbers()
    {
        orv::app::DirectQuery q(orv::app::programDb());
        EXPECT_NE(q.Open("SELECT no_i FROM ediaskno WHERE ym_t = '200508' ORDER BY no_i"), orv::app::QueryResult::Error);
        QStringList out;
        for (; !q.Eof(); q.MoveNext())
            out << QString::number(q.Int(0));
        return out;
    }
    // Shortens a file to one entry per record: "H" for one of header length, otherwise the ten
    // characters after the first six. For number 5 and the second statement that is "000500002A":
    // 0005, then 00002, then A.
    static QStringList records(const QString &path)
    {
        QFile f(path);
        // A file that does not open gives an entry no record can match, so the comparison fails
        // with a readable reason.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("missing")};
        QStringList out;
        // Splitting at the line feed leaves the carriage return on each piece, which is the one
        // byte added to kHeaderBytes. It also leaves an empty piece after the last record, which
        // is skipped.
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.isEmpty())
                out << (l.size() == kHeaderBytes + 1 ? QStringLiteral("H") : QString::fromLatin1(l.mid(6, 10)));
        return out;
    }
    QList<ChosenRow> rows;
    Edi060Request request;
    Desk desk;
    QStringList asked;
    QTemporaryDir dir;
};

// The two statements with askSw 21 share the first file under the number answered, 5; the one with
// 42 goes to a second file under the next number, 6, where the serial starts again at 00001.
TEST_P(Edi060Askin, AnswerFiveWritesNumbersFiveAndSixAndTheNextRunProposesSeven)
{
    run(QStringLiteral("5"), dir.path());
    EXPECT_EQ(asked, QStringList({u("청구번호를 입력하세요|청구번호|1")}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("050800005.B01"), QStringLiteral("050800006.C01")}));
    EXPECT_EQ(records(dir.filePath(QStringLiteral("050800005.B01"))),
              QStringList({QStringLiteral("H"), QStringLiteral("000500001A"), QStringLiteral("000500002A")}));
    EXPECT_EQ(records(dir.filePath(QStringLiteral("050800006.C01"))),
              QStringList({QStringLiteral("H"), QStringLiteral("000600001A")}));
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(desk.notices, QStringList({u("확인|EDI청구완료")}));
    EXPECT_TRUE(desk.AskStop_B);

    // The second run is cancelled at the question, because only its proposal matters: the highest
    // number recorded is 6, so it must offer 7.
    asked.clear();
    run(std::nullopt, dir.path());
    EXPECT_EQ(asked, QStringList({u("청구번호를 입력하세요|청구번호|7")}));
}

TEST_P(Edi060Askin, AnswersThatAreNoClaimNumberWriteNothingAndShowNothing)
{
    // Zero and 10000 lie just outside the range 1 to 9999, 5.5 is not whole, and the last two are
    // a blank answer and a cancel.
    const std::optional<QString> answers[] = {QStringLiteral("0"), QStringLiteral("10000"), QStringLiteral("5.5"),
                                              QString(), std::nullopt};
    for (const std::optional<QString> &a : answers) {
        run(a, dir.path());
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << a.value_or(QStringLiteral("cancel")).toStdString();
        EXPECT_TRUE(desk.notices.isEmpty());
        EXPECT_TRUE(desk.AskStop_B);
    }
    EXPECT_TRUE(askNumbers().isEmpty());

    // No chosen statement: not even the question.
    rows.clear();
    // The five rounds above filled the log, so it is emptied first. The answer 5 would be valid,
    // which leaves the missing rows as the only reason for silence.
    asked.clear();
    run(QStringLiteral("5"), dir.path());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(desk.AskStop_B);
}

TEST_P(Edi060Askin, AFolderThatCannotBeWrittenEndsTheRunNamingTheFile)
{
    // This subfolder is never created, so the sink has nowhere to write the first file, which for
    // answer 3 is 050800003.B01.
    run(QStringLiteral("3"), dir.filePath(QStringLiteral("missing")));
    ASSERT_EQ(desk.notices.size(), 1);
    EXPECT_TRUE(desk.notices.first().contains(QStringLiteral("050800003.B01"))) << desk.notices.first().toStdString();
    EXPECT_FALSE(desk.notices.first().contains(u("EDI청구완료")));
    EXPECT_TRUE(desk.AskStop_B);
}

// With no EDI folder set the files would land in the program's working
// folder, where no viewer finds them: refused before the question.
TEST_P(Edi060Askin, AnEmptyEdiFolderSettingIsRefusedBeforeAnythingIsWritten)
{
    for (const char *folder : {"", "   "}) {
        request.settings.EDI_T = QLatin1String(folder);
        // The notices are cleared so that each round shows exactly its own refusal. The question
        // log is not, as it has to stay empty through both rounds. The sink's folder is writable,
        // so the blank setting alone stops the run.
        desk.notices.clear();
        run(QStringLiteral("5"), dir.path());
        EXPECT_TRUE(asked.isEmpty()) << '"' << folder << '"';
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(askNumbers().isEmpty());
        EXPECT_EQ(desk.notices, QStringList({u("EDI 청구위치가 설정되어 있지 않습니다.")}));
        EXPECT_TRUE(desk.AskStop_B);
    }
}

// A statement that cannot be read ends the run: the file being written is
// not committed (the one of an earlier run stays) and no completion shows.
TEST_P(Edi060Askin, AStatementThatCannotBeReadEndsTheRunAndKeepsTheOldFile)
{
    // ask_head and ediaskno stay intact, so the run gets past the number question and fails only
    // on reading the first statement, C1.
    exec(orv::app::Sql("DROP TABLE chart_dis"));
    // This is the name that answer 1 gives the first file, so the run is aimed at exactly this
    // one.
    QFile old(dir.filePath(QStringLiteral("050800001.B01")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier run");
    old.close();
    run(QStringLiteral("1"), dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("050800001.B01")}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("earlier run"));
    ASSERT_EQ(desk.notices.size(), 1);
    EXPECT_TRUE(desk.notices.first().startsWith(u("확인|명세서를 읽지 못하였습니다: C1")))
        << desk.notices.first().toStdString();
    EXPECT_FALSE(desk.notices.first().contains(u("EDI청구완료")));
    EXPECT_TRUE(desk.AskStop_B);
}

// The run's second file cannot be put in place (a folder under its name):
// the run names it, and the earlier file of the first number, which the
// clerk agreed to write over, is left byte for byte.
TEST_P(Edi060Askin, AFileThatCannotBePutInPlaceLeavesTheEarlierFilesAsTheyWere)
{
    const QString earlier = dir.filePath(QStringLiteral("050800005.B01"));
    orvtest::writeFile(earlier, "earlier claim\r\n");
    // A folder cannot be replaced by a file, so the run's second file fails after its first has
    // already been prepared.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("050800006.C01")));
    // With the overwriting agreed to, a refusal by the clerk cannot be what saves the earlier
    // file.
    desk.replace = true;
    run(QStringLiteral("5"), dir.path());
    EXPECT_EQ(desk.notices, QStringList({u("확인|청구파일을 쓸 수 없습니다: C:\\EDI\\050800006.C01")}));
    EXPECT_EQ(orvtest::readFile(earlier), QByteArray("earlier claim\r\n"));
    // Hidden entries are listed too, so a temporary file left behind would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("050800005.B01"), QStringLiteral("050800006.C01")}));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("050800006.C01"))).isDir());
}

// Columns are read by position: 1 chart, 2 name, 4 askSw, 5 and 6 the two yulYek values, 10 the
// days, 13 and 14 the dates, 15 the statement number. Moving a column of the list breaks this
// mapping.
TEST(ChosenRows, ReadTheColumnsOfTheChosenList)
{
    orv::app::SpreadModel list;
    list.setMaxCols(15);
    list.setMaxRows(1);
    const char *cells[] = {"C7", "홍길동", "", "23 보험외래", "1", "2", "", "", "", " 3, 5,17", "", "", "20050803",
                           "20050817", "42"};
    for (int c = 1; c <= 15; ++c)
        list.setText(1, c, u(cells[c - 1]));
    const QList<ChosenRow> rows = chosenRows(list);
    ASSERT_EQ(rows.size(), 1);
    const ChosenRow &r = rows.first();
    EXPECT_EQ(r.chartNo, QStringLiteral("C7"));
    EXPECT_EQ(r.name, u("홍길동"));
    // The cell holds "23 보험외래"; only the number in front of the text is taken.
    EXPECT_EQ(r.askSw, 23);
    EXPECT_EQ(r.yulYek1, 1);
    EXPECT_EQ(r.yulYek2, 2);
    // The blank before the 3 goes, but the one inside the list stays, so whoever splits the days
    // must allow for blanks.
    EXPECT_EQ(r.days, QStringLiteral("3, 5,17"));
    EXPECT_EQ(r.startYmd, QStringLiteral("20050803"));
    EXPECT_EQ(r.endYmd, QStringLiteral("20050817"));
    EXPECT_EQ(r.myuNo, 42);
}

ORV_DB_TEST_SUITE(Edi060Askin);

} // namespace edi060askin
