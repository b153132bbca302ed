/*
 * Drives the laboratory desk's Interface tab over a working serial link. SetUp seeds two patients,
 * two tests and their blank result rows, then has socat join two pseudo-terminals: the desk opens
 * one as COM1, and the test plays the analyzer on the other. Each test gets its page from open(),
 * works through its buttons and grids, and compares the grids, the message boxes and the database
 * with what it expects. Waiting is done by running the event loop, because the desk's widgets are
 * served by the same thread as the test. The clock stands at 2026-12-01, the date of the seeded
 * visits and of the last sample number looked up.
 */
#include "support/celltyping.h"
#include "support/dbtest.h"
#include "support/modalbox.h"
#include "examdesks/ui/deskshots.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "chart/chartschema.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/lab/analyzer/ifline.h"
#include "examdesks/lab/analyzer/ifsettings.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/examdeskswindows.h"
#include "examdesks/ui/labinterface.h"
#include "examdesks/ui/labpanel.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// Runs the event loop for at least ms milliseconds in place of a sleep, which would keep the desk
// from handling its port and timers. A pass with nothing pending returns at once, so this spins,
// and a slow handler can carry it past ms.
void runFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// An analyzer record: sample number, 38 unread characters, the count and
// the results (channel, value of 6, one unread character), then ETX.
QByteArray record(const char *sno, const QList<std::pair<const char *, const char *>> &results)
{
    // With a five-character sample number a record is 50 bytes plus 9 for each result, so the
    // two-result record of the first test is 68 bytes long.
    QByteArray r = "H708" + QByteArray(sno) + QByteArray(38, '.');
    // One result gives "01" and two give "02". Padding never shortens, so 100 results would take
    // three digits and shift what follows.
    r += QByteArray::number(results.size()).rightJustified(2, '0');
    // " 98.5" on channel 01 becomes "01", " 98.5 " and a space. A value longer than 6 characters
    // would not be cut and would move the later channels out of place.
    for (const auto &[ch, value] : results)
        r += QByteArray(ch) + QByteArray(value).leftJustified(6, ' ') + ' ';
    return r + '\x03';
}

// The laboratory desk with its Interface tab over a pseudo-terminal pair:
// the desk's "COM1" is one end, the test's analyzer the other.
class AnalyzerLine : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::reception::tables(), orv::chart::tables(), orv::examdesks::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it touches the database.
        if (IsSkipped())
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) {
            // ./test.sh installs socat: there the line is always tested.
            if (qEnvironmentVariableIsSet("ORVSQL_TEST_PG_REQUIRED"))
                FAIL() << "socat is missing";
            GTEST_SKIP() << "socat is missing";
        }
        registerWindows();
        // Must agree with the '20261201' of the rows below and with the "2026-12-01" the tests
        // look for.
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        Class_W_SubFunction::Public_Dim_Clear();
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        // Both visits start with sw_lab_i at 1; the save in the first test is expected to move
        // them to 3.
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, timejinrou_t, sw_degi_i, "
                 "SW_Lab_I) VALUES ('P1', '20261201', 1, 1, 1, '홍길동', '0900', '0910', 1, 1), "
                 "('P2', '20261201', 1, 1, 1, '김영희', '0900', '0920', 1, 1)"));
        exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) VALUES "
                 "('A', '1', 'GLU', 'glucose', ' ', ' ', 1), ('A', '2', 'HB', 'Hb', ' ', ' ', 2)"));
        // Ties the analyzer's channels to the tests: a result on 01 belongs to GLU, one on 02 to
        // HB.
        exec(Sql("INSERT INTO ifsetup (eno_i, g_t, n_t, code_t, name_t, ch_t) VALUES "
                 "(0, 'A', '1', 'GLU', 'glucose', '01'), (0, 'A', '2', 'HB', 'Hb', '02')"));
        // Blank results waiting for their values: P1 has both tests and P2 just glucose, which is
        // why the second record carries a single channel.
        exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t, value_t) VALUES "
                 "('P1', '20261201', 1, 'A', '1', 'GLU', ' '), ('P1', '20261201', 2, 'A', '2', 'HB', ' '), "
                 "('P2', '20261201', 1, 'A', '1', 'GLU', ' ')"));

        // raw passes control bytes such as STX and ETX through unchanged, and echo=0 keeps a side
        // from reading back what it wrote. The links give fixed names in the temporary folder to
        // terminals whose own names the system picks.
        socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=%1").arg(dir.filePath("lab")),
                                             QStringLiteral("pty,raw,echo=0,link=%1").arg(dir.filePath("ana"))});
        ASSERT_TRUE(socat.waitForStarted(5000));
        QElapsedTimer t;
        t.start();
        // A started process has not necessarily made its links yet, so both are waited for, up to
        // 20 s.
        while (!(QFileInfo::exists(dir.filePath("lab")) && QFileInfo::exists(dir.filePath("ana"))) && t.elapsed() < 20000)
            runFor(20);
        ASSERT_TRUE(QFileInfo::exists(dir.filePath("ana")));
        // COM1 is resolved through this setting, so pointing it at the socat link is what brings
        // the desk onto the test's line.
        ProgramSettings::setValue(QStringLiteral("analyzer/com1"), dir.filePath("lab"));
        ASSERT_TRUE(ifCommWrite(IfComm{"HITACHI 7080", "COM1", "9600", "None", "8", "1"}));
    }
    void TearDown() override
    {
        // The desk goes first, while its line and the database are still there. TearDown also runs
        // after a skipped or failed SetUp, when the pointer is null and the delete does nothing.
        delete desk.data();
        if (socat.state() != QProcess::NotRunning) {
            socat.terminate();
            socat.waitForFinished(3000);
        }
        DbTest::TearDown();
    }
    // Shows a new laboratory desk and turns it to the Interface tab. The page belongs to the desk,
    // so the reference is good only while the desk lives. The exposure check is an EXPECT because
    // an ASSERT cannot return from a function that has a result.
    LabInterfacePage &open()
    {
        desk = new ExamDeskShell(Desk::Lab);
        desk->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(desk));
        runFor(50);
        LabPanel *lab = LabPanel::of(*desk);
        lab->Tab_Lab->setCurrentWidget(lab->Interface);
        return *lab->Interface;
    }
    // Gives the first column of the rows in query order. A failed query and one without rows both
    // give an empty list, so compare the result with a list that is not empty.
    QStringList column(const char *sql)
    {
        QStringList out;
        DirectQuery q(programDb());
        const QueryResult r = q.Open(Sql(sql));
        for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
            out << q.Text(0);
        return out;
    }

    // Declared before socat, so it is destroyed after it: the process ends before the folder with
    // its links is removed.
    QTemporaryDir dir;
    QProcess socat;
    // Becomes null if the desk is deleted on closing, which keeps the delete in TearDown harmless.
    QPointer<ExamDeskShell> desk;
};

} // namespace

// Two records in two bursts within 2 s: one answer, both rows received,
// the save writes them and the last number; "Stopped" closes the port.
TEST_P(AnalyzerLine, ReceivesTwoBurstsAnswersOnceAndSaves)
{
    LabInterfacePage &page = open();
    EXPECT_EQ(page.SP_IF_List.text(1, 3), QStringLiteral("HITACHI 7080"));
    EXPECT_EQ(page.SP_IF_List.text(2, 3), QStringLiteral("2026-12-01"));
    EXPECT_EQ(page.SP_IF_Set.text(5, 6), QStringLiteral("01"));
    desk->ComBo_W_Degi[2]->setCurrentIndex(3);
    page.Cmd_IF_List[3]->click();
    // The two patients stand in rows 5 and 6, below four rows that hold other things.
    ASSERT_EQ(page.SP_IF_List.MaxRows(), 6);
    EXPECT_EQ(page.SP_IF_List.text(5, 4), u("수신대기"));
    // Numbers the waiting rows: P1 gets 1 and P2 gets 2, the numbers that records "00001" and
    // "00002" must find.
    page.Cmd_IF_List[0]->click();
    EXPECT_EQ(page.SP_IF_List.text(5, 6), QStringLiteral("1"));
    EXPECT_EQ(page.SP_IF_List.text(6, 6), QStringLiteral("2"));

    QSerialPort analyzer;
    analyzer.setPortName(dir.filePath("ana"));
    ASSERT_TRUE(analyzer.open(QIODevice::ReadWrite)) << analyzer.errorString().toStdString();

    page.Rib_IF_List->click();
    ASSERT_TRUE(page.Rib_IF_List->isChecked());
    EXPECT_EQ(page.Rib_IF_List->text(), QStringLiteral("Connected"));
    // Save, numbering and loading are expected to be off while connected, so the rows that records
    // are matched against stay as they are.
    EXPECT_FALSE(page.Cmd_IF_List[1]->isEnabled());
    EXPECT_FALSE(page.Cmd_IF_List[0]->isEnabled());
    EXPECT_FALSE(page.Cmd_IF_List[3]->isEnabled());

    analyzer.write(record("00001", {{"01", " 98.5"}, {"02", "13'2"}}));
    analyzer.flush();
    // Events have to run here for the desk to read the first record before the second is sent.
    runFor(400);
    analyzer.write(record("00002", {{"01", "101.0"}}));
    analyzer.flush();
    // The answer and both rows, however long the line takes; then the rest
    // of 3.5 s, in which a second answer would come.
    QByteArray answer;
    const auto received = [&] {
        return !answer.isEmpty() && page.SP_IF_List.text(5, 4) == u("수신완료") && page.SP_IF_List.text(6, 4) == u("수신완료");
    };
    QElapsedTimer t;
    t.start();
    // Both rows received after 1 s still means waiting until 3.5 s; received after 8 s ends the
    // loop then; never received ends it at 20 s, and the checks below fail.
    while (t.elapsed() < 3500 || (!received() && t.elapsed() < 20000)) {
        runFor(20);
        answer += analyzer.readAll();
    }
    // A second answer would make this six bytes instead of three.
    EXPECT_EQ(answer, QByteArray("\x02>\x03", 3));
    EXPECT_EQ(page.SP_IF_List.text(5, 4), u("수신완료"));
    EXPECT_EQ(page.SP_IF_List.text(6, 4), u("수신완료"));
    page.showResults(5);
    EXPECT_EQ(page.SP_IF_Result.text(3, 2), QStringLiteral("glucose"));
    // The result grid keeps the padding to 6 characters, while the value read back after the save
    // is the bare "13'2".
    EXPECT_EQ(page.SP_IF_Result.text(4, 3), QStringLiteral("13'2  "));
    orvtest::deskShot(desk, "lab-interface.png");

    page.Rib_IF_List->click();
    EXPECT_EQ(page.Rib_IF_List->text(), QStringLiteral("Stopped"));
    EXPECT_FALSE(page.line().isOpen());
    EXPECT_TRUE(page.Cmd_IF_List[1]->isEnabled());
    page.Cmd_IF_List[1]->click();
    EXPECT_EQ(msgs->texts(), QStringList({u("저장완료")}));
    // Ordered by chart and line: P1's glucose and Hb, then P2's glucose.
    EXPECT_EQ(column("SELECT value_t FROM lab_list ORDER BY chartno_t, listrow_i"),
              QStringList({"98.5", "13'2", "101.0"}));
    EXPECT_EQ(column("SELECT sw_lab_i FROM list ORDER BY chartno_t"), QStringList({"3", "3"}));
    EXPECT_EQ(page.SP_IF_List.text(2, 6), QStringLiteral("2"));
    EXPECT_EQ(ifLastSampleFor(QStringLiteral("2026-12-01")), QStringLiteral("2"));

    // A last sample number typed that the rule of typed numbers refuses is
    // told and neither kept nor written.
    msgs->clear();
    // Set through the model, with no editor open. 1e999 is beyond the range of a double, and the 2
    // kept by the save must survive it.
    page.SP_IF_List.setText(2, 6, QStringLiteral("1e999"));
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("검체번호에는"))) << msgs->texts().at(0).toStdString();
    EXPECT_EQ(ifLastSampleFor(QStringLiteral("2026-12-01")), QStringLiteral("2"));
}

// A device that is not there, or stop bits the line refuses: the port's
// error is shown and the link stays stopped.
TEST_P(AnalyzerLine, APortThatCannotOpenLeavesTheLinkStopped)
{
    LabInterfacePage &page = open();
    // The first pair has good stop bits and no device; the second has the working device and stop
    // bits it cannot take.
    for (const auto &[device, stopBits] : {std::pair{"missing", "1"}, std::pair{"lab", "1.5"}}) {
        msgs->clear();
        // Changed after the page was opened, so the click has to read the device path and the stop
        // bits afresh.
        ProgramSettings::setValue(QStringLiteral("analyzer/com1"), dir.filePath(QString::fromLatin1(device)));
        page.SP_IF_ComSet.setText(6, 3, QString::fromLatin1(stopBits));
        page.Rib_IF_List->click();
        EXPECT_FALSE(page.Rib_IF_List->isChecked()) << device;
        EXPECT_EQ(page.Rib_IF_List->text(), QStringLiteral("Stopped"));
        EXPECT_FALSE(page.line().isOpen());
        ASSERT_EQ(msgs->texts().size(), 1) << device;
        EXPECT_TRUE(msgs->texts().at(0).contains(dir.filePath(QString::fromLatin1(device)))) << msgs->texts().at(0).toStdString();
        EXPECT_TRUE(page.Cmd_IF_List[1]->isEnabled());
    }
}

// A last sample number typed into its cell that the rule of typed numbers
// refuses stays in the open editor as typed, however the edit is ended:
// one box names the field, the cell keeps its number and nothing is
// written. The number typed over it then goes in.
TEST_P(AnalyzerLine, ARefusedLastSampleNumberStaysInItsEditor)
{
    // Covers text that is no number, a word that number parsers may accept as not-a-number, and a
    // number too large for a double, ended by Enter or by Tab.
    const struct {
        const char *name;
        const char *typed;
        Qt::Key key;
    } cases[] = {
        {"letters_enter", "abc", Qt::Key_Return},
        {"nan_tab", "nan", Qt::Key_Tab},
        {"too_large_enter", "1e999", Qt::Key_Return},
    };
    LabInterfacePage &page = open();
    desk->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    SpreadView *view = page.SP_IF_List_View;
    // Index (1, 5) counts from zero and is the same cell as text(2, 6), which counts from one.
    const QModelIndex last = page.SP_IF_List.index(1, 5);
    const QString before = page.SP_IF_List.text(2, 6);
    const QString written = ifLastSampleFor(QStringLiteral("2026-12-01"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        view->setFocus();
        view->setCurrentIndex(last);
        QTest::keyClick(view, Qt::Key_F2);
        // Guarded, because a view deletes its editor when the edit closes; the checks after the
        // box need this same editor still open.
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(view->indexWidget(last));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, c.key);
        ASSERT_TRUE(orvtest::boxesShown(*msgs));
        ASSERT_TRUE(orvtest::focusComesTo(editor));
        EXPECT_EQ(msgs->shown().size(), 1);
        EXPECT_TRUE(msgs->texts().at(0).startsWith(u("검체번호에는"))) << msgs->texts().at(0).toStdString();
        EXPECT_EQ(editor->text(), QLatin1String(c.typed));
        EXPECT_EQ(page.SP_IF_List.text(2, 6), before);
        EXPECT_EQ(ifLastSampleFor(QStringLiteral("2026-12-01")), written);
        // Drops the refused text, so the next case starts again from the cell's old number.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    // An accepted number is written as soon as it is entered, without the save button.
    orvtest::typeIntoCell(view, 2, 6, QStringLiteral("7"));
    EXPECT_EQ(page.SP_IF_List.text(2, 6), QStringLiteral("7"));
    EXPECT_EQ(ifLastSampleFor(QStringLiteral("2026-12-01")), QStringLiteral("7"));
}

// Closing the desk while connected closes the port.
TEST_P(AnalyzerLine, ClosingTheDeskClosesThePort)
{
    LabInterfacePage &page = open();
    page.Rib_IF_List->click();
    ASSERT_TRUE(page.line().isOpen());
    // Watches the line object itself; it turns null when the line is destroyed with the desk.
    QPointer<IfLine> line = &page.line();
    desk->close();
    EXPECT_TRUE(QTest::qWaitFor([&line] { return line.isNull(); }, 20000));
    // On Unix QSerialPort opens a device exclusively, so this open succeeds only if the desk has
    // let go of it.
    QSerialPort again;
    again.setPortName(dir.filePath("lab"));
    EXPECT_TRUE(again.open(QIODevice::ReadWrite)) << again.errorString().toStdString();
}

ORV_DB_TEST_SUITE(AnalyzerLine);
