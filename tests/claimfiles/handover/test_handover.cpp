/*
 * Checks the hand-over of a claim file to the EDI client: finding the client's root, emptying its
 * inbox, copying the claim under the inbox name, writing the send log and starting a client
 * program. The tests build a client root, an EDI folder and a folder outside both in temporary
 * directories, with a stub program that logs its working directory and arguments. The order
 * matters throughout, since the inbox is emptied before the selection is checked and names in the
 * way are checked before anything is copied. The DRG copy uses the same inbox and is tested beside
 * it for links, folders, odd names and FIFOs.
 */
#include "claimfiles/drg/drgfilecopy.h"
#include "claimfiles/handover/handover.h"
#include "support/cases.h"

#include "app/text/cp949.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

using namespace orv::claimfiles::handover;
using orvtest::u;

namespace handover {

TEST(ClientRoot, BeforeTheInboxOrTheDefault)
{
    // The root is the part of the inbox path before \tr\gen_in, found in any letter case and with
    // outer blanks trimmed. A path without that part, such as d:\client\gen_in, gives the default
    // root, just as an empty one does.
    const std::pair<const char *, const char *> cases[] = {
        {"", "C:\\KTEDI"},
        {"d:\\edi\\tr\\gen_in\\", "d:\\edi"},
        {"c:\\ktedi\\tr\\gen_in", "c:\\ktedi"},
        {"e:\\client\\TR\\GEN_IN\\", "e:\\client"},
        {"d:\\client\\gen_in", "C:\\KTEDI"},
        {"  D:\\Edi\\Tr\\Gen_In\\x  ", "D:\\Edi"},
    };
    for (const auto &[ask, root] : cases) {
        orv::app::SetupRecord rec;
        rec.Kwa(1).Ask.AskGroup_I = 1;
        // Group and slot numbers differ on purpose: taking slot 2, or the first slot with a path,
        // would not give the expected root.
        rec.Kwa(3).Ask.AskGroup_I = 2;
        rec.Kwa(3).Path.Ask_T = QLatin1String(ask);
        rec.Kwa(1).Path.Ask_T = QStringLiteral("z:\\other\\tr\\gen_in");
        EXPECT_EQ(Path_KtEdi_T(2, rec), QLatin1String(root)) << ask << " (group 2 sits in slot 3)";
    }
}

struct NameCase {
    const char *name;
    const char *file;
    bool form060;
    const char *inbox;
    const char *description;
};

// Older names end in 1 for inpatient and 2 for outpatient, and their inbox name always ends in 0;
// form 060 uses 0 and 1 and keeps its extension. The prefix RE makes the description a supplement
// and AD an additional claim, while DR reads like a general one. Letter case does not matter for
// reading the name, but b02 becomes b00 with its small letter.
const NameCase kNames[] = {
    {"older_outpatient", "05080001.B02", false, "12345678.B00", "200508 건강보험외래 일반청구명세서"},
    {"older_aid_inpatient_supplement", "RE05080002.C01", false, "12345678.C00", "200508 의료보호입원 보완청구명세서"},
    {"form060_outpatient", "050800001.B01", true, "12345678.B01", "200508 건강보험외래 일반청구명세서"},
    {"form060_additional_aid_inpatient", "AD050800003.C00", true, "12345678.C00", "200508 의료보호입원 추가청구명세서"},
    {"omitted_is_general", "DR050800004.B00", true, "12345678.B00", "200508 건강보험입원 일반청구명세서"},
    {"lower_case_name", "re05080005.b02", false, "12345678.b00", "200508 건강보험외래 보완청구명세서"},
};

class InboxNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(InboxNames, NameAndLogDescription)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(inboxName(QStringLiteral("12345678"), QLatin1String(c.file), c.form060), QLatin1String(c.inbox));
    EXPECT_EQ(logDescription(QStringLiteral("200508"), QLatin1String(c.file), c.form060), u(c.description));
}

INSTANTIATE_TEST_SUITE_P(Client, InboxNames, ::testing::ValuesIn(kNames), orvtest::caseName);

// A client root with its inbox (named in upper case, as installs have it)
// and programs made of the stand-in, an EDI folder with claim files.
class HandOverTo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sub-folder keep must outlive the emptying, so it turns up in the expected inbox
        // lists below.
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("TR/GEN_IN/keep")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("UI/BIN")));
        inbox = root.filePath(QStringLiteral("TR/GEN_IN"));
        bin = root.filePath(QStringLiteral("UI/BIN"));
        write(inbox + QStringLiteral("/old.B00"), "old");
        write(inbox + QStringLiteral("/medlog.enc"), "old log\r\n");
        write(outside.filePath(QStringLiteral("target")), "kept");
        // The link leads out of the client root. Its target must still read "kept" after a run,
        // which shows that nothing deleted it or wrote through it.
        ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("target")), inbox + QStringLiteral("/link")));
        write(edi.filePath(QStringLiteral("05080001.B02")), "claim older");
        write(edi.filePath(QStringLiteral("050800001.B01")), "claim 060");
        h.clientRoot = root.path();
        h.ediFolder = edi.path();
        h.institution = QStringLiteral("12345678");
        h.ediId = QStringLiteral("EDIUSER");
        h.yyyymm = QStringLiteral("200508");
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // A failed ASSERT leaves only this helper; the test that called it goes on, already marked
        // as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // The marker text tells a file that cannot be opened from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void install(const char *program)
    {
        // The stub is looked up beside the running test binary, so the working directory of the
        // test run does not matter. It is copied under the client's program name because its log
        // is named after the program.
        const QString stub = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        const QString path = QFileInfo(stub).dir().filePath(QStringLiteral("claimfiles_stub_client"));
        ASSERT_TRUE(QFile::copy(path, QDir(bin).filePath(QLatin1String(program))));
    }
    // What the stand-in `program` recorded, once it has (it writes its few
    // lines in one piece as it ends).
    QString started(const char *program) const
    {
        const QString log = QDir(bin).filePath(QLatin1String(program)) + QStringLiteral(".log");
        QDeadlineTimer deadline(20000);
        while (QFileInfo(log).size() == 0 && !deadline.hasExpired())
            QThread::msleep(20);
        return QString::fromUtf8(read(log));
    }
    QStringList inboxEntries() const
    {
        // System and Hidden bring FIFOs, broken links and dot files into the list, so leftovers of
        // those kinds cannot go unnoticed.
        return QDir(inbox).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                     QDir::Name);
    }

    QTemporaryDir root, edi, outside;
    QString inbox, bin;
    HandOver h;
};

TEST_F(HandOverTo, NothingSelectedEmptiesTheInboxOnly)
{
    // The send program is present, so a missing log means it was not started and not that it could
    // not be.
    install("sndmap.exe");
    EXPECT_TRUE(handOver(h).ok);
    EXPECT_EQ(inboxEntries(), QStringList({QStringLiteral("keep")})) << "the link goes, its target stays";
    EXPECT_EQ(read(outside.filePath(QStringLiteral("target"))), QByteArray("kept"));
    // Gives a program started by mistake time to write its log before its absence is checked.
    QThread::msleep(200);
    EXPECT_FALSE(QFileInfo::exists(QDir(bin).filePath(QStringLiteral("sndmap.exe.log"))));
}

TEST_F(HandOverTo, OlderFormsCopyLogAndStartTheSendProgram)
{
    install("sndmap.exe");
    h.fileName = QStringLiteral("05080001.B02");
    EXPECT_TRUE(handOver(h).ok);
    EXPECT_EQ(inboxEntries(), QStringList({QStringLiteral("12345678.B00"), QStringLiteral("keep"),
                                           QStringLiteral("medlog.enc")}));
    EXPECT_EQ(read(inbox + QStringLiteral("/12345678.B00")), QByteArray("claim older"));
    // The old log text is gone: the log has three CRLF lines, namely the EDI user, the word NULL
    // and the description in CP949 bytes.
    EXPECT_EQ(read(inbox + QStringLiteral("/medlog.enc")),
              QByteArray("EDIUSER\r\nNULL\r\n") + orv::app::Cp949::encode(u("200508 건강보험외래 일반청구명세서"))
                  + QByteArray("\r\n"));
    // The process reports the resolved path of its working directory, so the expected path is made
    // canonical too.
    EXPECT_EQ(started("sndmap.exe"), QStringLiteral("cwd=%1\n").arg(QFileInfo(bin).canonicalFilePath()));
}

TEST_F(HandOverTo, Form060KeepsTheExtensionAndNeedsNoSendProgram)
{
    // No program was installed in this test, yet the hand-over succeeds. The expected .B01 is the
    // file's own extension, where an older name would end in 0.
    h.fileName = QStringLiteral("050800001.B01");
    h.form060 = true;
    EXPECT_TRUE(handOver(h).ok);
    EXPECT_EQ(read(inbox + QStringLiteral("/12345678.B01")), QByteArray("claim 060"));
    EXPECT_TRUE(read(inbox + QStringLiteral("/medlog.enc")).endsWith(
        orv::app::Cp949::encode(u("200508 건강보험외래 일반청구명세서\r\n"))));
}

TEST_F(HandOverTo, RefusalsChangeNothingAfterTheInboxAndStartNothing)
{
    install("sndmap.exe");
    struct Refusal {
        const char *institution;
        const char *file;
        const char *text;
    };
    // The first five rows are refused for their form: an institution code that is empty, holds a
    // slash or backslash or is "..", and a file name that leads out of the EDI folder. The last
    // name is well formed, but there is no such file.
    const Refusal refusals[] = {
        {"", "05080001.B02", "요양기관기호"},   {"12/34", "05080001.B02", "요양기관기호"},
        {"12\\34", "05080001.B02", "요양기관기호"}, {"..", "05080001.B02", "요양기관기호"},
        {"12345678", "../05080001.B02", "청구파일"}, {"12345678", "05080009.B02", "청구파일이 없습니다"},
    };
    for (const Refusal &r : refusals) {
        // The round before has emptied the inbox, so an old log is put back to show that this
        // refusal removes it as well.
        write(inbox + QStringLiteral("/medlog.enc"), "old log\r\n");
        h.institution = QLatin1String(r.institution);
        h.fileName = QLatin1String(r.file);
        const orv::app::Verdict v = handOver(h);
        EXPECT_FALSE(v.ok) << r.institution << " " << r.file;
        EXPECT_TRUE(v.text.contains(u(r.text))) << v.text.toStdString();
        // The message shown to the user must not give away the EDI user name.
        EXPECT_FALSE(v.text.contains(QStringLiteral("EDIUSER")));
        EXPECT_EQ(inboxEntries(), QStringList({QStringLiteral("keep")}))
            << "the inbox is emptied, the log with it, and nothing is copied";
    }
    QThread::msleep(200);
    EXPECT_FALSE(QFileInfo::exists(QDir(bin).filePath(QStringLiteral("sndmap.exe.log"))));
}

TEST_F(HandOverTo, AnInboxOutsideTheRootIsRefused)
{
    ASSERT_TRUE(QDir(inbox).removeRecursively());
    // The inbox is now a link to the outside folder. Emptying it through the link would delete
    // target, so the refusal has to come before the emptying.
    ASSERT_TRUE(QFile::link(outside.path(), inbox));
    h.fileName = QStringLiteral("05080001.B02");
    const orv::app::Verdict v = handOver(h);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_EQ(read(outside.filePath(QStringLiteral("target"))), QByteArray("kept"));
}

// A link in the inbox, named as the send log, as a file the run puts there
// or otherwise, goes like a file: the hand-over and the DRG copy never
// write through it.
struct LinkCase {
    const char *name;
    const char *link;
    bool drg;
};

const LinkCase kLinks[] = {
    {"handover_send_log", "medlog.enc", false},
    {"handover_inbox_file", "12345678.B00", false},
    {"handover_send_log_upper_case", "MEDLOG.ENC", false},
    {"drg_send_log", "medlog.enc", true},
    {"drg_record", "H010", true},
};

class InboxLinks : public HandOverTo, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(InboxLinks, AreRemovedAndNeverWrittenThrough)
{
    const LinkCase &c = GetParam();
    // SetUp may already have made a file of this name, and QFile::link does not replace one.
    QFile::remove(QDir(inbox).filePath(QLatin1String(c.link)));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("target")), QDir(inbox).filePath(QLatin1String(c.link))));
    // The name is the month 200508, the claim number 002, the digits 1 and 0 of the two choices,
    // and then the record. Only the record part, H010, becomes the name in the inbox.
    write(edi.filePath(QStringLiteral("20050800210H010")), "drg claim");
    orv::app::Verdict v;
    if (c.drg)
        v = orv::claimfiles::drg::copyDrgClaim(
            {root.path(), edi.path(), {QStringLiteral("20050800210H010")}, h.ediId, QStringLiteral("DRG")});
    else {
        h.fileName = QStringLiteral("05080001.B02");
        v = handOver(h);
    }
    EXPECT_TRUE(v.ok) << v.text.toStdString();
    EXPECT_EQ(read(outside.filePath(QStringLiteral("target"))), QByteArray("kept"));
    const QString copied = c.drg ? QStringLiteral("H010") : QStringLiteral("12345678.B00");
    // Just the lower-case log name is left, so a link named MEDLOG.ENC was removed and not taken
    // for the log.
    EXPECT_EQ(inboxEntries(), QStringList({copied, QStringLiteral("keep"), QStringLiteral("medlog.enc")}));
    EXPECT_FALSE(QFileInfo(QDir(inbox).filePath(QStringLiteral("medlog.enc"))).isSymLink());
    EXPECT_TRUE(read(QDir(inbox).filePath(QStringLiteral("medlog.enc"))).startsWith("EDIUSER\r\nNULL\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Client, InboxLinks, ::testing::ValuesIn(kLinks), orvtest::caseName);

// A folder in the inbox under a name the hand-over or the DRG copy writes
// (found without regard to case) is an entry neither can remove or replace:
// either stops before it copies anything, naming it, and writes no send log.
struct InTheWayCase {
    const char *name;
    const char *folder;
    bool drg;
};
// Two rows differ in letter case from the name that is written (MEDLOG.ENC and d020.1), as an
// exact comparison would miss those folders.
const InTheWayCase kInTheWay[] = {
    {"handover_inbox_file", "12345678.B00", false},
    {"handover_send_log", "MEDLOG.ENC", false},
    {"drg_record", "d020.1", true},
    {"drg_send_log", "medlog.enc", true},
};
class InboxFolders : public HandOverTo, public ::testing::WithParamInterface<InTheWayCase>
{
};
TEST_P(InboxFolders, InTheWayStopTheCopyNamingThem)
{
    const InTheWayCase &c = GetParam();
    QFile::remove(QDir(inbox).filePath(QLatin1String(c.folder)));
    ASSERT_TRUE(QDir(inbox).mkdir(QLatin1String(c.folder)));
    // The record H010 has nothing in its way and comes first in the request. Its absence
    // afterwards shows that the names are checked for the whole request before the first copy.
    write(edi.filePath(QStringLiteral("20050800210H010")), "drg claim");
    write(edi.filePath(QStringLiteral("20050800210D020.1")), "drg general");
    orv::app::Verdict v;
    if (c.drg)
        v = orv::claimfiles::drg::copyDrgClaim({root.path(), edi.path(),
                                                {QStringLiteral("20050800210H010"), QStringLiteral("20050800210D020.1")},
                                                h.ediId, QStringLiteral("DRG")});
    else {
        h.fileName = QStringLiteral("05080001.B02");
        v = handOver(h);
    }
    EXPECT_FALSE(v.ok);
    // The message gives the folder's name as it stands in the inbox, not the name that was to be
    // written.
    EXPECT_EQ(v.text, u("전송 폴더의 파일을 지우지 못했습니다: ") + QLatin1String(c.folder));
    // Sorted because the folder may come before or after keep, depending on the row.
    QStringList left{QLatin1String(c.folder), QStringLiteral("keep")};
    left.sort();
    EXPECT_EQ(inboxEntries(), left) << "emptied, and nothing copied or logged";
}
INSTANTIATE_TEST_SUITE_P(Client, InboxFolders, ::testing::ValuesIn(kInTheWay), orvtest::caseName);

// A link planted after the inbox was emptied is refused when the log is
// opened, in either mode, and its target is left as it was.
TEST_F(HandOverTo, TheSendLogIsNeverOpenedThroughALink)
{
    // The inbox is not emptied here, so the link made by SetUp is still in place and openSendLog
    // itself has to refuse it.
    for (const bool append : {true, false}) {
        QFile log;
        EXPECT_FALSE(openSendLog(log, QDir(inbox).filePath(QStringLiteral("link")), append)) << append;
        EXPECT_FALSE(log.isOpen());
    }
    EXPECT_EQ(read(outside.filePath(QStringLiteral("target"))), QByteArray("kept"));
    QFile log;
    // Append mode on a regular file keeps the old text, which shows that the refusals above were
    // due to the link.
    ASSERT_TRUE(openSendLog(log, QDir(inbox).filePath(QStringLiteral("medlog.enc")), true));
    log.write("more\r\n");
    log.close();
    EXPECT_EQ(read(QDir(inbox).filePath(QStringLiteral("medlog.enc"))), QByteArray("old log\r\nmore\r\n"));
}

// A name in CP949 bytes, as a Windows program writes it, is no UTF-8 and Qt
// does not list it: the inbox is emptied by the names' bytes, so neither the
// hand-over nor the DRG copy leaves such a file (nor a FIFO) beside the claim.
TEST_F(HandOverTo, InboxEntriesGoWhateverTheirNames)
{
    const QByteArray cp949Name = QFile::encodeName(inbox) + '/' + orv::app::Cp949::encode(u("청구서.B00"));
    // Guards the premise of the test: if these bytes decoded to the Korean name, Qt could list the
    // file and the case would prove nothing.
    ASSERT_FALSE(QFile::decodeName(orv::app::Cp949::encode(u("청구서.B00"))).contains(u("청구서")));
    const QByteArray fifoName = QFile::encodeName(inbox) + "/pipe";
    write(edi.filePath(QStringLiteral("20050800210H010")), "drg claim");
    for (const bool drg : {false, true}) {
        const int fd = ::open(cp949Name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        // mkfifo fails on an existing name, so the second round also depends on the first having
        // removed the FIFO.
        ASSERT_EQ(::mkfifo(fifoName.constData(), 0600), 0);
        // The comma expression sets the file name before it hands over; the DRG branch does not
        // use that field.
        const orv::app::Verdict v =
            drg ? orv::claimfiles::drg::copyDrgClaim(
                      {root.path(), edi.path(), {QStringLiteral("20050800210H010")}, h.ediId, QStringLiteral("DRG")})
                : (h.fileName = QStringLiteral("05080001.B02"), handOver(h));
        EXPECT_TRUE(v.ok) << drg << " " << v.text.toStdString();
        struct stat st;
        // Checked with lstat on the raw bytes, since a Qt listing would leave this name out even
        // if the file were still there. It also does not follow links.
        EXPECT_NE(::lstat(cp949Name.constData(), &st), 0) << drg << ": the CP949-named file is gone";
        EXPECT_NE(::lstat(fifoName.constData(), &st), 0) << drg << ": the FIFO is gone";
        EXPECT_TRUE(QFileInfo(QDir(inbox).filePath(QStringLiteral("keep"))).isDir()) << "sub-folders stay";
    }
}

// `work` run on a thread of its own, failed when it has not returned within
// ten seconds; `unblock` then frees it (opening a FIFO's other end), so a
// hang fails the test instead of stopping it.
template <typename Work>
auto bounded(Work work, const std::function<void()> &unblock)
{
    // The async policy is needed: a deferred task would start only inside get(), and the time
    // limit would not apply to it.
    auto result = std::async(std::launch::async, work);
    if (result.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "still blocked after ten seconds";
        // The thread cannot be stopped from outside, and get() below waits for it. Freeing the
        // blocked open is what lets the test end.
        unblock();
    }
    return result.get();
}

// Claim files, records and the send log are regular files only: a FIFO
// named as a DRG claim record is not listed, not copied (the copy fails
// without waiting on it and leaves no empty record in the inbox), and a FIFO
// named as the send log is refused with or without a reader at its end.
TEST_F(HandOverTo, AFifoIsNoClaimFileAndNeverBlocks)
{
    const QString fifo = edi.filePath(QStringLiteral("20050800210H010"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    write(edi.filePath(QStringLiteral("20050800210D020.1")), "general");
    const orv::claimfiles::drg::DrgFileChoice choice{u("2005 년"), u("08 월"), u("1.국민공단"), u("0.일반청구")};
    // The regular D020.1 record of the same claim is there, but it does not make a claim number
    // appear without a regular H010.
    EXPECT_EQ(orv::claimfiles::drg::drgClaimNumbers(edi.path(), choice), QStringList());
    EXPECT_EQ(orv::claimfiles::drg::drgClaimFiles(edi.path(), choice, QStringLiteral("002")),
              QStringList{QStringLiteral("20050800210D020.1")});

    // Path and flags are captured by value because the returned function runs later, after the
    // arguments of this call are gone.
    const auto openOtherEnd = [](const QString &path, int flags) {
        return [path, flags] {
            const int fd = ::open(QFile::encodeName(path).constData(), flags);
            if (fd >= 0)
                ::close(fd);
        };
    };
    // Reading a FIFO would wait for a writer, so the function that frees it opens the write end.
    const orv::app::Verdict v = bounded(
        [&] {
            return orv::claimfiles::drg::copyDrgClaim({root.path(), edi.path(),
                                                       {QStringLiteral("20050800210D020.1"),
                                                        QStringLiteral("20050800210H010")},
                                                       h.ediId, QStringLiteral("DRG")});
        },
        openOtherEnd(fifo, O_WRONLY));
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.text, u("파일을 복사하지 못했습니다."));
    // D020.1 was copied before the record that failed, and it stays, as does a send log. What must
    // not be there is an empty H010.
    EXPECT_EQ(inboxEntries(), (QStringList{QStringLiteral("D020.1"), QStringLiteral("keep"), QStringLiteral("medlog.enc")}));

    const QString log = QDir(inbox).filePath(QStringLiteral("medlog.enc"));
    ASSERT_TRUE(QFile::remove(log));
    ASSERT_EQ(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);
    for (const bool reader : {false, true}) {
        // Without a reader, a plain open for writing blocks and a non-blocking one fails by
        // itself. With a reader at the other end either would succeed, so the refusal must come
        // from the file type; both situations are tried. O_NONBLOCK lets this read end open while
        // there is no writer.
        const int readEnd = reader ? ::open(QFile::encodeName(log).constData(), O_RDONLY | O_NONBLOCK) : -1;
        for (const bool append : {true, false}) {
            QFile file;
            // Here the wait would be for a reader, so the read end is opened to free it.
            EXPECT_FALSE(bounded([&] { return openSendLog(file, log, append); }, openOtherEnd(log, O_RDONLY)))
                << reader << " " << append;
            EXPECT_FALSE(file.isOpen());
        }
        if (readEnd >= 0)
            ::close(readEnd);
    }
}

TEST_F(HandOverTo, ClientProgramsWhenPresent)
{
    // Nothing is installed yet, and a missing program is reported by the return value.
    EXPECT_FALSE(startClientProgram(root.path(), 1)) << "missing";
    for (const char *p : {"sendui.exe", "trui.exe", "config.exe"})
        install(p);
    for (int b = 1; b <= 3; ++b)
        EXPECT_TRUE(startClientProgram(root.path(), b)) << b;
    const QString cwd = QStringLiteral("cwd=%1\n").arg(QFileInfo(bin).canonicalFilePath());
    // Button 1 starts sendui.exe with the argument 1; buttons 2 and 3 start trui.exe and
    // config.exe without arguments.
    EXPECT_EQ(started("sendui.exe"), cwd + QStringLiteral("arg=1\n"));
    EXPECT_EQ(started("trui.exe"), cwd);
    EXPECT_EQ(started("config.exe"), cwd);
}

// A launcher set in the settings (a compatibility layer) is started in the
// client program's place, with the program's path and arguments after its own.
TEST_F(HandOverTo, ALauncherGoesInFrontOfTheClientProgram)
{
    install("sendui.exe");
    install("launcher");
    const QString launcher = QDir(bin).filePath(QStringLiteral("launcher"));
    const QString program = QDir(bin).filePath(QStringLiteral("sendui.exe"));
    EXPECT_TRUE(startClientProgram(root.path(), 1, {launcher, QStringLiteral("--quiet")}));
    // The working directory is still the program folder. The launcher gets its own --quiet first,
    // then the program's path and last the argument 1 that belongs to the program.
    EXPECT_EQ(started("launcher"), QStringLiteral("cwd=%1\narg=--quiet\narg=%2\narg=1\n")
                                       .arg(QFileInfo(bin).canonicalFilePath(), program));
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral(".log"))) << "the program itself is left to the launcher";
}

} // namespace handover
