#include "claimfiles/claimfilesschema.h"
#include "claimfiles/edi040/edi040askin.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/directquery.h"
#include "chart/chartschema.h"
#include "claims/claimsschema.h"
#include "claims/master/asktables.h"
#include "reception/receptionschema.h"

#include <QBuffer>
#include <QMap>
#include <QDir>
#include <QTemporaryDir>

using namespace orv::claimfiles;
using orvtest::u;

namespace edi040askin {

struct Desk : orv::claims::master::MasterRunContext {
    QStringList notices;
    void setPercent(int) override {}
    void setCaption(const QString &) override {}
    void yield() override {}
    void message(const QString &t) override { notices << t; }
    void failure(const orv::app::Verdict &v) override { notices << v.text; }
    QStringList questions; // each answered No
    bool question(const QString &text, const QString &title) override
    {
        questions << title + QLatin1Char('|') + text;
        return false;
    }
    void notice(const QString &text, const QString &title) override { notices << title + QLatin1Char('|') + text; }
};

// Files kept in memory; the n-th file opened (from 1) cannot be created.
struct MemorySink : edi060::Edi060Sink {
    int failing = 0;
    QStringList names;
    QMap<QString, QByteArray> files; // the committed ones
    QBuffer buffer;
    QIODevice *open(const QString &name) override
    {
        names << name;
        if (int(names.size()) == failing)
            return nullptr;
        buffer.close();
        buffer.setData({});
        buffer.open(QIODevice::WriteOnly);
        return &buffer;
    }
    bool commit() override
    {
        files[names.last()] = buffer.data();
        return true;
    }
    bool exists(const QString &name) const override { return files.contains(name); }
    QStringList published; // the names put in place together, in order
    bool publish(const QStringList &inOrder, QString *) override
    {
        published = inOrder;
        return true;
    }
};

class Edi040Askin : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head"), QStringLiteral("ask_slip")}),
                orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_dis"), QStringLiteral("chart_slip"),
                                                            QStringLiteral("chart_head")}),
                orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("list")}),
                orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("ediaskno")})};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // An insurance outpatient, then a medical-aid outpatient.
        const std::pair<short, int> statements[] = {{21, 1}, {42, 2}};
        for (const auto &[askSw, myuNo] : statements) {
            Class_W_Rec_Ask_Head r;
            r.YM_T = QStringLiteral("200508");
            r.MasterBun_I = 10;
            r.AskSw_I = askSw;
            r.MyuNo_L = myuNo;
            r.IpWe_I = 1;
            r.ChartNo_T = QStringLiteral("C%1").arg(myuNo);
            exec(orv::claims::askHeadTable().insert(r));
            edi060::ChosenRow c;
            c.chartNo = r.ChartNo_T;
            c.askSw = askSw;
            c.myuNo = myuNo;
            rows << c;
        }
        exec(orv::app::Sql("INSERT INTO ediaskno (ym_t, no_i) VALUES ('200508', 6)"));
        request.ym = QStringLiteral("200508");
        request.today = QStringLiteral("20050910");
        request.settings.EDI_T = QStringLiteral("C:\\EDI");
        request.settings.NumberYouYang_T = QStringLiteral("12345678");
    }
    void run(QList<std::optional<QString>> answers)
    {
        edi040::askin040(rows, request, desk,
                         [&](const QString &prompt, const QString &title, const QString &def) {
                             asked << prompt + QLatin1Char('|') + title + QLatin1Char('|') + def;
                             return answers.isEmpty() ? std::optional<QString>() : answers.takeFirst();
                         },
                         sink, nullptr, [] { return 0; });
    }
    QStringList askNumbers()
    {
        orv::app::DirectQuery q(orv::app::programDb());
        EXPECT_NE(q.Open("SELECT no_i FROM ediaskno WHERE ym_t = '200508' ORDER BY no_i"),
                  orv::app::QueryResult::Error);
        QStringList out;
        for (; !q.Eof(); q.MoveNext())
            out << QString::number(q.Int(0));
        return out;
    }
    QList<edi060::ChosenRow> rows;
    edi040::Edi040Request request;
    Desk desk;
    MemorySink sink;
    QStringList asked;
};

// The question repeats until the answer is a number from 1 to 9999.
TEST_P(Edi040Askin, TheClaimNumberIsAskedUntilItIsOneToNineThousandNineHundredNinetyNine)
{
    run({QStringLiteral("0"), std::nullopt, QStringLiteral("10000"), QStringLiteral("abc"), QString(),
         QStringLiteral(" 12 ")});
    EXPECT_EQ(asked, QStringList(6, u("청구번호를 입력하세요|청구번호|7")));
    EXPECT_EQ(sink.names, QStringList({QStringLiteral("05080012.B02"), QStringLiteral("05080013.C02")}));
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("6"), QStringLiteral("12"), QStringLiteral("13")}));
    EXPECT_EQ(desk.notices, QStringList({u("확인|EDI청구완료")}));
}

TEST_P(Edi040Askin, AnEmptyListAsksNothingAndShowsNothing)
{
    rows.clear();
    run({QStringLiteral("1")});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(desk.notices.isEmpty());
    EXPECT_TRUE(desk.AskStop_B);
}

// A run whose claim number names files written before asks first, naming
// them; No writes and records nothing. Without the institution number the
// run is refused before the number is asked.
TEST_P(Edi040Askin, EarlierFilesOfTheNumberAreAskedAboutAndNoInstitutionNumberIsRefused)
{
    run({QStringLiteral("1")});
    ASSERT_EQ(sink.names.size(), 2);
    const QByteArray first = sink.files.value(QStringLiteral("05080001.B02"));
    desk.notices.clear();

    run({QStringLiteral("1")});
    EXPECT_EQ(desk.questions, QStringList{u("청구파일 확인|같은 청구번호의 청구파일이 있습니다.\n\n"
                                            "C:\\EDI\\05080001.B02\nC:\\EDI\\05080002.C02\n\n"
                                            "이 청구파일을 새로 써서 바꿀까요?")});
    EXPECT_EQ(sink.names.size(), 2) << "nothing opened";
    EXPECT_EQ(sink.files.value(QStringLiteral("05080001.B02")), first);
    EXPECT_TRUE(desk.notices.isEmpty());
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6")}));

    asked.clear();
    request.settings.NumberYouYang_T = QStringLiteral(" ");
    run({QStringLiteral("3")});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(sink.names.size(), 2);
    ASSERT_EQ(desk.notices.size(), 1);
    EXPECT_TRUE(desk.notices.first().startsWith(u("요양기관기호가 설정되어 있지 않아"))) << desk.notices.first().toStdString();
    EXPECT_TRUE(desk.AskStop_B);
}

// A file that cannot be written ends the run naming it: the claim closed
// before stays numbered, no file of the run is put in place (the earlier
// ones stay as they were), no completion message follows.
TEST_P(Edi040Askin, AFileThatCannotBeWrittenEndsTheRunNamingIt)
{
    sink.failing = 2;
    run({QStringLiteral("1")});
    EXPECT_TRUE(sink.published.isEmpty());
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("1"), QStringLiteral("6")}));
    EXPECT_EQ(desk.notices, QStringList({u("확인|청구파일을 쓸 수 없습니다: C:\\EDI\\05080002.C02")}));
    EXPECT_TRUE(desk.AskStop_B);
}

// A read that fails ends the run before a claim with missing parts is
// written.
TEST_P(Edi040Askin, AReadThatFailsWritesNothingMore)
{
    exec(orv::app::Sql("DROP TABLE chart_dis"));
    run({QStringLiteral("1")});
    EXPECT_TRUE(sink.names.isEmpty());
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("6")}));
    ASSERT_EQ(desk.notices.size(), 1);
    EXPECT_TRUE(desk.notices.first().startsWith(u("확인|명세서를 읽지 못하였습니다: C1 (1)")))
        << desk.notices.first().toStdString();
    EXPECT_FALSE(desk.notices.first().contains(u("EDI청구완료")));
    EXPECT_TRUE(desk.AskStop_B);
}

// A row chosen twice (the list keeps rows of earlier runs) is written and
// counted once, also after a claim of another kind, and named at the end.
TEST_P(Edi040Askin, ARowChosenTwiceIsWrittenOnceAndNamed)
{
    rows = {rows.at(0), rows.at(0), rows.at(1), rows.at(0)};
    run({QStringLiteral("1")});
    EXPECT_EQ(sink.names, QStringList({QStringLiteral("05080001.B02"), QStringLiteral("05080002.C02")}));
    EXPECT_EQ(sink.published, sink.names) << "put in place together once the last is written";
    EXPECT_EQ(sink.files.value(QStringLiteral("05080001.B02")).mid(36, 6), QByteArray("000001")) << "건수";
    EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6")}));
    EXPECT_EQ(desk.notices, QStringList({u("확인|EDI청구완료\n\n중복된 명세서: C1  (1)\n중복된 명세서: C1  (1)")}));
}

// With no EDI folder set the files would land in the program's working
// folder: refused before the question, nothing written or recorded.
TEST_P(Edi040Askin, AnEmptyEdiFolderSettingIsRefusedBeforeAnythingIsWritten)
{
    for (const char *folder : {"", "   "}) {
        request.settings.EDI_T = QLatin1String(folder);
        desk.notices.clear();
        run({QStringLiteral("1")});
        EXPECT_TRUE(asked.isEmpty()) << '"' << folder << '"';
        EXPECT_TRUE(sink.names.isEmpty());
        EXPECT_EQ(askNumbers(), QStringList({QStringLiteral("6")}));
        EXPECT_EQ(desk.notices, QStringList({u("EDI 청구위치가 설정되어 있지 않습니다.")}));
        EXPECT_TRUE(desk.AskStop_B);
    }
}

// A name stored with CR LF and a character the code page lacks: the claim
// keeps one line a record, and the closing message names the patient and the
// field written with '?'.
TEST_P(Edi040Askin, ATextTheCodePageLacksIsToldAtTheEndOfTheRun)
{
    const QString stored = u("가\r\n나𝄞");
    exec(orv::app::Sql("UPDATE ask_head SET nm_t = ? WHERE chartno_t = 'C1'", {stored}));
    rows[0].name = stored;
    run({QStringLiteral("1")});
    const QList<QByteArray> lines = sink.files.value(QStringLiteral("05080001.B02")).split('\n');
    EXPECT_EQ(lines.size(), 3) << "the cover, the general record and the end";
    EXPECT_EQ(desk.notices.join(u'|').toStdString(),
              u("확인|EDI청구완료\n\n파일에 쓸 수 없는 문자(?로 씀): C1 가나𝄞 (1) 수진자성명").toStdString());
}

ORV_DB_TEST_SUITE(Edi040Askin);

} // namespace edi040askin
