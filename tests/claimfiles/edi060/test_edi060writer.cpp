#include "claimfiles/claimfilesschema.h"
#include "claimfiles/edi060/askno.h"
#include "claimfiles/edi060/edi060writer.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/directquery.h"

#include <QBuffer>
#include <QMap>

using namespace orv::claimfiles::edi060;
using orvtest::u;

namespace edi060writer {

struct Desk : orv::claims::master::MasterRunContext {
    QList<int> percents;
    QStringList captions;
    QStringList notices;
    int yields = 0;
    int stopAtYield = -1; // the STOP tab pressed during this yield
    void setPercent(int p) override { percents << p; }
    void setCaption(const QString &c) override { captions << c; }
    void yield() override
    {
        if (++yields == stopAtYield)
            AskStop_B = true;
    }
    void message(const QString &t) override { notices << t; }
    void failure(const orv::app::Verdict &) override {}
    bool question(const QString &, const QString &) override { return false; }
    void notice(const QString &text, const QString &title) override { notices << title + QLatin1Char('|') + text; }
};

// Statements by number, each of a total of 1,000 won per statement number
// and a claim of 700 won.
struct Source : Edi060Source {
    QList<int> gone;
    Found statement(const ChosenRow &row, short, Edi060Statement *out) override
    {
        if (gone.contains(row.myuNo))
            return Found::Gone;
        out->head.Price_Tot_S = 1000.0 * row.myuNo;
        out->head.Price_Chong_S = 700;
        out->head.ChartNo_T = row.chartNo;
        out->head.Nm_T = row.name;
        out->head.AskSw_I = row.askSw;
        out->head.MyuNo_L = row.myuNo;
        out->head.AskStartYMD_T = QStringLiteral("20050801");
        out->head.AskEndYMD_T = QStringLiteral("20050831");
        return Found::Yes;
    }
};

// Files by name; a name in `refuse` cannot be created.
struct Sink : Edi060Sink {
    QMap<QString, QByteArray> files;
    QStringList committed;
    QStringList refuse;
    QString current;
    QBuffer buffer;
    QIODevice *open(const QString &name) override
    {
        if (refuse.contains(name))
            return nullptr;
        current = name;
        buffer.close();
        buffer.setData(QByteArray());
        buffer.open(QIODevice::WriteOnly);
        return &buffer;
    }
    void reset()
    {
        files.clear();
        committed.clear();
        published.clear();
        refuse.clear();
        current.clear();
    }
    bool commit() override
    {
        files[current] = buffer.data();
        committed << current;
        return true;
    }
    QStringList published; // put in place together, in order
    bool publish(const QStringList &names, QString *) override
    {
        published = names;
        return true;
    }
    // Each record's claim number, serial and record kind ("000500001A"),
    // the header's as "H" and its claim number.
    QStringList records(const QString &name) const
    {
        QStringList out;
        const QList<QByteArray> lines = files.value(name).split('\n');
        for (const QByteArray &l : lines) {
            if (l.isEmpty())
                continue;
            out << (l.size() == kHeaderBytes + 1 ? QStringLiteral("H") : QString::fromLatin1(l.mid(6, 10)));
        }
        return out;
    }
};

ChosenRow row(short askSw, int myuNo)
{
    ChosenRow r;
    r.chartNo = QStringLiteral("C%1").arg(myuNo);
    r.name = u("환자");
    r.askSw = askSw;
    r.startYmd = QStringLiteral("20050801");
    r.endYmd = QStringLiteral("20050831");
    r.myuNo = myuNo;
    return r;
}

class Edi060Writer : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("ediaskno")})};
    }
    void write(const QList<ChosenRow> &rows, short number)
    {
        Edi060Job job;
        job.run.ym = QStringLiteral("200508");
        job.run.week = QStringLiteral("0");
        job.run.today = QStringLiteral("20050910");
        job.run.settings.EDI_T = QStringLiteral("C:\\EDI");
        job.firstNumber = number;
        job.db = &orv::app::programDb();
        job.secondsNow = [this] { return clock += 1; };
        writeClaimFiles(rows, job, source, sink, desk);
    }
    QStringList askNumbers()
    {
        orv::app::DirectQuery q(orv::app::programDb());
        EXPECT_NE(q.Open("SELECT ym_t, no_i FROM ediaskno ORDER BY ym_t, no_i"), orv::app::QueryResult::Error);
        QStringList out;
        for (; !q.Eof(); q.MoveNext())
            out << q.Text(0) + QLatin1Char(' ') + QString::number(q.Int(1));
        return out;
    }
    int clock = 100;
    Source source;
    Sink sink;
    Desk desk;
};

TEST_P(Edi060Writer, OneFileANumberPerChangeOfFileTypeInListOrder)
{
    if (IsSkipped())
        return;
    write({row(21, 1), row(23, 2), row(11, 3), row(21, 4)}, 5);

    EXPECT_EQ(sink.committed, QStringList({QStringLiteral("050800005.B01"), QStringLiteral("050800006.B00"),
                                           QStringLiteral("050800007.B01")}));
    EXPECT_EQ(sink.records(QStringLiteral("050800005.B01")),
              QStringList({QStringLiteral("H"), QStringLiteral("000500001A"), QStringLiteral("000500002A")}));
    EXPECT_EQ(sink.records(QStringLiteral("050800006.B00")), QStringList({QStringLiteral("H"), QStringLiteral("000600001A")}));
    EXPECT_EQ(sink.records(QStringLiteral("050800007.B01")), QStringList({QStringLiteral("H"), QStringLiteral("000700001A")}));
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("200508 5"), QStringLiteral("200508 6"), QStringLiteral("200508 7")}));
    EXPECT_EQ(nextAskNo(QStringLiteral("200508")), 8);
    EXPECT_EQ(desk.notices, QStringList({u("확인|EDI청구완료")}));
    EXPECT_TRUE(desk.AskStop_B);
    EXPECT_EQ(desk.percents, QList<int>({25, 50, 75, 100}));
    EXPECT_EQ(desk.captions.last(), u("OrvSql 청구관리"));

    // The same month and number again: the files and rows are replaced.
    sink.committed.clear();
    write({row(21, 1)}, 5);
    EXPECT_EQ(sink.committed, QStringList({QStringLiteral("050800005.B01")}));
    EXPECT_EQ(sink.records(QStringLiteral("050800005.B01")), QStringList({QStringLiteral("H"), QStringLiteral("000500001A")}));
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("200508 5"), QStringLiteral("200508 6"), QStringLiteral("200508 7")}));
}

TEST_P(Edi060Writer, AccidentTypeEndsTheRunAndStopKeepsTheStatementsWritten)
{
    if (IsSkipped())
        return;
    write({row(21, 1), row(51, 2), row(21, 3)}, 1);
    EXPECT_EQ(sink.records(QStringLiteral("050800001.B01")), QStringList({QStringLiteral("H"), QStringLiteral("000100001A")}));
    EXPECT_EQ(desk.percents, QList<int>({33}));

    sink.reset();
    desk = {};
    desk.stopAtYield = 3; // the start's, then after the second statement
    write({row(31, 1), row(31, 2), row(31, 3)}, 2);
    EXPECT_EQ(sink.committed, QStringList({QStringLiteral("050800002.C00")}));
    EXPECT_EQ(sink.records(QStringLiteral("050800002.C00")),
              QStringList({QStringLiteral("H"), QStringLiteral("000200001A"), QStringLiteral("000200002A")}));
    EXPECT_EQ(desk.notices, QStringList({u("확인|EDI청구완료")}));
    EXPECT_TRUE(desk.AskStop_B);
}

TEST_P(Edi060Writer, FaultsEndTheRunWithAMessageAndNothingHalfWritten)
{
    if (IsSkipped())
        return;
    // A statement gone from the master: no serial, named at the end.
    source.gone = {2};
    write({row(21, 1), row(21, 2), row(21, 3)}, 1);
    EXPECT_EQ(sink.records(QStringLiteral("050800001.B01")),
              QStringList({QStringLiteral("H"), QStringLiteral("000100001A"), QStringLiteral("000100002A")}));
    ASSERT_EQ(desk.notices.size(), 1);
    EXPECT_TRUE(desk.notices.first().startsWith(u("확인|EDI청구완료"))) << desk.notices.first().toStdString();
    EXPECT_TRUE(desk.notices.first().contains(QStringLiteral("C2"))) << desk.notices.first().toStdString();

    // The month changed after "O P E N": the second file's statements are
    // gone; neither it nor its number is written, and the first, written,
    // is not put in place.
    sink.reset();
    desk = {};
    source.gone = {2};
    write({row(21, 1), row(11, 2)}, 3);
    EXPECT_EQ(sink.committed, QStringList({QStringLiteral("050800003.B01")}));
    EXPECT_TRUE(sink.published.isEmpty());
    EXPECT_FALSE(askNumbers().contains(QStringLiteral("200508 4")));
    ASSERT_EQ(desk.notices.size(), 1);
    EXPECT_FALSE(desk.notices.first().contains(u("EDI청구완료")));
    EXPECT_TRUE(desk.notices.first().contains(QStringLiteral("050800004.B00")));
    EXPECT_TRUE(desk.AskStop_B);

    // A file that cannot be created: the message names it.
    sink.reset();
    desk = {};
    sink.refuse = {QStringLiteral("050800009.B01")};
    write({row(21, 1)}, 9);
    EXPECT_TRUE(sink.committed.isEmpty());
    ASSERT_EQ(desk.notices.size(), 1);
    EXPECT_TRUE(desk.notices.first().contains(QStringLiteral("C:\\EDI\\050800009.B01")));
    EXPECT_TRUE(desk.AskStop_B);
}

// The header counts and totals the statements its file holds: those of its
// own rows read, not a gone one, nor those of another file type.
TEST_P(Edi060Writer, HeaderCountsAndTotalsTheStatementsItsFileHolds)
{
    if (IsSkipped())
        return;
    source.gone = {3};
    write({row(21, 2), row(21, 3), row(21, 5), row(11, 7)}, 1);
    const auto header = [this](const char *name) {
        const QByteArray h = sink.files.value(QLatin1String(name)).left(kHeaderBytes);
        return QString::fromLatin1(h.mid(41, 6) + ' ' + h.mid(47, 12) + ' ' + h.mid(83, 12));
    };
    EXPECT_EQ(header("050800001.B01"), QStringLiteral("000002 000000007000 000000001400"));
    EXPECT_EQ(header("050800002.B00"), QStringLiteral("000001 000000007000 000000000700"));
}

// A row chosen twice (the list keeps rows of earlier runs) is written once,
// also when a statement of another type came between, and named at the end.
TEST_P(Edi060Writer, ARowChosenTwiceIsWrittenOnceAndNamed)
{
    if (IsSkipped())
        return;
    write({row(21, 1), row(21, 1), row(11, 2), row(21, 1)}, 1);
    EXPECT_EQ(sink.committed, QStringList({QStringLiteral("050800001.B01"), QStringLiteral("050800002.B00")}));
    EXPECT_EQ(sink.published, sink.committed) << "put in place together once the last is written";
    EXPECT_EQ(sink.records(QStringLiteral("050800001.B01")), QStringList({QStringLiteral("H"), QStringLiteral("000100001A")}));
    EXPECT_EQ(sink.records(QStringLiteral("050800002.B00")), QStringList({QStringLiteral("H"), QStringLiteral("000200001A")}));
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("200508 1"), QStringLiteral("200508 2")}));
    EXPECT_EQ(desk.notices, QStringList({u("확인|EDI청구완료\n\n중복된 명세서: C1 환자 (1)\n중복된 명세서: C1 환자 (1)")}));
}

// The number's delete and insert are one transaction: an insert the
// database refuses keeps the row it would have replaced, and the run ends
// before the number's file is opened.
TEST_P(Edi060Writer, AClaimNumberThatCannotBeRecordedEndsTheRunBeforeItsFile)
{
    if (IsSkipped())
        return;
    exec(orv::app::Sql("DROP TABLE ediaskno"));
    exec(orv::app::Sql(
        "CREATE TABLE ediaskno (ym_t VARCHAR(6) NOT NULL, no_i SMALLINT NOT NULL, mark_i INTEGER NOT NULL)"));
    exec(orv::app::Sql("INSERT INTO ediaskno (ym_t, no_i, mark_i) VALUES ('200508', 5, 1)"));
    write({row(21, 1)}, 5);
    EXPECT_TRUE(sink.current.isEmpty()) << "no file opened";
    EXPECT_TRUE(sink.committed.isEmpty());
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("200508 5")}));
    ASSERT_EQ(desk.notices.size(), 1);
    EXPECT_TRUE(desk.notices.first().startsWith(u("확인|청구번호를 기록하지 못하였습니다: 050800005.B01")))
        << desk.notices.first().toStdString();
    EXPECT_TRUE(desk.AskStop_B);
}

// A name stored with CR LF and a character the code page lacks: the file
// keeps one line a record, and the closing message names the patient and the
// field written with '?'.
TEST_P(Edi060Writer, ATextTheCodePageLacksIsToldAtTheEndOfTheRun)
{
    if (IsSkipped())
        return;
    ChosenRow pasted = row(21, 1);
    pasted.name = u("가\r\n나𝄞");
    write({pasted, row(21, 2)}, 1);
    EXPECT_EQ(sink.records(QStringLiteral("050800001.B01")),
              QStringList({QStringLiteral("H"), QStringLiteral("000100001A"), QStringLiteral("000100002A")}));
    EXPECT_EQ(desk.notices.join(u'|').toStdString(),
              u("확인|EDI청구완료\n\n파일에 쓸 수 없는 문자(?로 씀): C1 가나𝄞 (1) 수진자성명").toStdString());
}

ORV_DB_TEST_SUITE(Edi060Writer);

} // namespace edi060writer
