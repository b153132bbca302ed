// scripts/load-master.sh, the loading of a clinic's master lists from CSV
// files, run as a clinic runs it on a database the program made, then read
// back through the program's own record classes.
#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/db/adorecordset.h"
#include "app/rules/zxdim.h"
#include "app/settings/setup_rec.h"
#include "billing/billingschema.h"
#include "billing/billingsubsystem.h"
#include "chart/orders/visitkind.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/feeengine.h"
#include "chart/services/ipcalcrecord.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/johap/class_w_rec_johap.h"
#include "masterdata/masterdataschema.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "masterdata/post/class_w_rec_post.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace orv::app;
using orvtest::u;

namespace {

// ORV_SOURCE_ROOT is relative to the test program's folder.
QDir sourceRoot() { return QDir(orvtest::besideProgram(ORV_SOURCE_ROOT)); }
QString script() { return sourceRoot().filePath(QStringLiteral("scripts/load-master.sh")); }
QDir fixtures() { return QDir(sourceRoot().filePath(QStringLiteral("tests/startup/fixtures/masterload"))); }

struct ScriptRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The script with `args` in `workDir`, the data folder `home` as
// ORVSQL_HOME (none when empty), and `userHome` as HOME when given.
ScriptRun runScript(const QStringList &args, const QString &workDir, const QString &home, const QString &userHome = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORVSQL_HOME"));
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!home.isEmpty())
        env.insert(QStringLiteral("ORVSQL_HOME"), home);
    if (!userHome.isEmpty())
        env.insert(QStringLiteral("HOME"), userHome);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral("bash"), QStringList{script()} + args);
    ScriptRun r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("the script did not finish");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The program's connection files in the data folder `home`, naming `db`.
void writeConnectionFiles(const QString &home, const ConnectionSettings &db)
{
    const QDir dir(home);
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("OrvSql_Server.ini")),
                          db.server.toUtf8() + "\r\n" + db.dbName.toUtf8() + "\r\n"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("OrvSql.ini")), db.password.toUtf8() + "\r\n"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("orvsql.conf")),
                          "[database]\n; the role\nlogin_id=" + db.id.toUtf8() + "\n"));
}

} // namespace

// A database with every table the start-up makes for the master data and the
// fees, and the program's connection files in the data folder pointing at it.
class MasterLoad : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::billing::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        writeConnectionFiles(home->path(), db);
    }

    // Loads the fixture of `table` as a clinic would, from the fixtures'
    // folder by its file name.
    void load(const char *table)
    {
        const QString name = QString::fromLatin1(table);
        const ScriptRun r = runScript({name, name + QStringLiteral(".csv")}, fixtures().path(), home->path());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, name + QStringLiteral(": ") + name + QStringLiteral(".csv loaded\n"));
    }

    // The stored texts of `columns` of the rows `where` selects, '|' between.
    QString stored(const char *table, const QStringList &columns, const char *where, const QVariantList &values)
    {
        AdoRecordset rs;
        const Sql q(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(QStringLiteral(", ")),
                                                                      QString::fromLatin1(table),
                                                                      QString::fromLatin1(where)),
                    values);
        QStringList out;
        if (rs.Open(programDb(), q) == QueryResult::Rows)
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList fields;
                for (const QString &c : columns)
                    fields << rs.Text(c);
                out << fields.join(QLatin1Char('|'));
            }
        return out.join(QLatin1Char('\n'));
    }

    int count(const char *table)
    {
        AdoRecordset rs;
        if (rs.Open(programDb(), Sql(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QString::fromLatin1(table))))
            != QueryResult::Rows)
            return -1;
        return rs.Int(QStringLiteral("n"));
    }
};

TEST_P(MasterLoad, DrugsAndFeesAreFoundByTheirCodesWithTheDefaultsForTheRest)
{
    load("medi");
    Class_W_Rec_Medi m;
    ASSERT_TRUE(m.Find_B(QStringLiteral("20240601"), QStringLiteral("amx500"), true, true));
    EXPECT_EQ(m.Ymd_t, QStringLiteral("20240101"));
    EXPECT_EQ(m.Code_T, QStringLiteral("AMX500"));
    EXPECT_EQ(m.CodeY_T, QStringLiteral("A12345678")) << "trimmed and upper-case";
    EXPECT_EQ(m.NmK_T, u("아목시실린캡슐 500mg"));
    EXPECT_EQ(m.NmE_T, QStringLiteral("Amoxicillin 500mg"));
    EXPECT_EQ(m.BunBoHum_I, 12);
    EXPECT_EQ(m.BunChongGu_I, 3);
    EXPECT_EQ(m.PriceJe_S, 102);
    EXPECT_EQ(m.PriceHeng_S, 0) << "a blank number is 0";
    EXPECT_EQ(m.DurSw_T, QStringLiteral("Y"));

    ASSERT_TRUE(m.Find_B(QStringLiteral("20240601"), QStringLiteral("INJ1"), true, true));
    EXPECT_EQ(m.Code_T, QStringLiteral("inj1")) << "item codes as typed";
    EXPECT_EQ(m.NmK_T, u("근육주사"));
    EXPECT_EQ(m.PriceJe_S, 55.5);
    EXPECT_EQ(stored("medi", {"nme_t", "nmoffice_t", "dursw_t", "bunilban_i", "pricesan_s", "agewtcount_i"},
                     "code_t = ?", {QStringLiteral("inj1")}),
              QStringLiteral(" | | |0|0|0"))
        << "blank and missing columns hold their defaults";

    EXPECT_FALSE(m.Find_B(QStringLiteral("20240229"), QStringLiteral("CBC"), true, true)) << "valid from 20240301";
    ASSERT_TRUE(m.Find_B(QStringLiteral("20240301"), QStringLiteral("CBC"), true, true));
    EXPECT_EQ(m.NmK_T, u("혈액검사, 일반"));
    EXPECT_EQ(m.CodeY_T, QStringLiteral("C3811"));
    EXPECT_EQ(m.JoGunChongGu_T, QStringLiteral(">1"));
    EXPECT_EQ(m.PriceHeng_S, 45.25);
    EXPECT_EQ(m.BunChongGu_I, 1);
}

TEST_P(MasterLoad, DiseasesTakeTheirPointAndUpperCase)
{
    load("dis");
    Class_W_Rec_Dis d;
    ASSERT_TRUE(d.Find_B(QStringLiteral("J209"), false));
    EXPECT_EQ(d.Code_T, QStringLiteral("J20.9"));
    EXPECT_EQ(d.NmK_T, u("급성 기관지염"));
    EXPECT_EQ(d.NmE_T, QStringLiteral("Acute bronchitis"));
    ASSERT_TRUE(d.Find_B(QStringLiteral("j00"), false));
    EXPECT_EQ(d.Code_T, QStringLiteral("J00"));
    EXPECT_EQ(d.Mansung_I, 0);
    ASSERT_TRUE(d.Find_B(QStringLiteral("I10.9"), false));
    EXPECT_EQ(d.Mansung_I, 1);
    EXPECT_EQ(stored("dis", {"code_t", "codemy_t", "kwa_i", "price_l"}, "1 = 1 ORDER BY code_t", {}),
              QStringLiteral("I10.9| |0|0\nJ00| |0|0\nJ20.9| |0|0"));
}

TEST_P(MasterLoad, InsurersAreStoredUpperCaseAndTrimmed)
{
    load("johap");
    Class_W_Rec_JoHap j;
    ASSERT_TRUE(j.Find_B(QStringLiteral("N123")));
    EXPECT_EQ(j.Code_T, QStringLiteral("N123"));
    EXPECT_EQ(j.Nm_T, u("국민건강보험공단 서울")) << "the record reads texts as stored";
    EXPECT_EQ(j.Bun_I, 1);
    EXPECT_EQ(j.JoHapName_T(QStringLiteral("m4567")), u("서울시 의료급여"));
    ASSERT_TRUE(j.Find_B(QStringLiteral("X0001")));
    EXPECT_EQ(j.Bun_I, 0);
}

TEST_P(MasterLoad, PostalCodesLoseTheirHyphen)
{
    load("post");
    Class_W_Rec_Post p;
    ASSERT_TRUE(p.Find_B(QStringLiteral("135080"), true));
    EXPECT_EQ(p.Nm_T, u("서울특별시 강남구 역삼1동")) << "of two addresses of one code, the first in order";
    EXPECT_EQ(p.MyNm_T, u("테헤란로"));
    ASSERT_TRUE(p.Find_B(QStringLiteral("06236"), true));
    EXPECT_EQ(p.Nm_T, u("서울특별시 강남구 테헤란로 152"));
    EXPECT_EQ(p.MyCode_T, QString());
    EXPECT_EQ(count("post"), 3);
}

TEST_P(MasterLoad, AutomaticFeesAreReadByTheirVersionDate)
{
    load("automedi");
    ZxTable zx;
    ASSERT_TRUE(Class_W_SubFunction::Zx_Read(programDb(), QStringLiteral("20241231"), 1, zx));
    EXPECT_EQ(zx[1].CodeY_T, QStringLiteral("AA154"));
    EXPECT_FLOAT_EQ(zx[1].PriceJe_S, 153.5f);
    EXPECT_FLOAT_EQ(zx[1].PriceHeng_S, 0);
    EXPECT_FLOAT_EQ(zx[kZxUnitValueRow].PriceJe_S, 89.4f);
    EXPECT_EQ(zx[kZxUnitValueRow].CodeY_T, QString());
    ASSERT_TRUE(Class_W_SubFunction::Zx_Read(programDb(), QStringLiteral("20250101"), 1, zx));
    EXPECT_EQ(zx[1].CodeY_T, QStringLiteral("AA154")) << "trimmed";
    EXPECT_FLOAT_EQ(zx[1].PriceJe_S, 160.1f);
    EXPECT_FLOAT_EQ(zx[kZxUnitValueRow].PriceJe_S, 89.4f) << "each row takes its own latest version";
    ASSERT_TRUE(Class_W_SubFunction::Zx_Read(programDb(), QStringLiteral("20241231"), 4, zx));
    EXPECT_FLOAT_EQ(zx[1].PriceJe_S, 0) << "another department group has no rows";
}

// The clinic loads its lists while the program runs: the program's
// connection has read and kept the fees (none yet), and a window's
// connection opened after it, so that the program's checks of the database
// ran while the first held it. What was loaded is read at once, without a
// restart, and every save after the load is stored: of those two
// connections and of a window opened after the load.
TEST_P(MasterLoad, ALoadWhileTheProgramRunsIsReadAtOnceAndEveryLaterSaveIsStored)
{
    ZxTable zx;
    ASSERT_TRUE(Class_W_SubFunction::Zx_Read(programDb(), QStringLiteral("20241231"), 1, zx));
    EXPECT_FLOAT_EQ(zx[1].PriceJe_S, 0) << "no fees yet";
    AdoConnection window;
    ASSERT_TRUE(window.Open(db)) << window.Errors.join(u'|').toStdString();
    auto save = [](const char *code, AdoConnection &on) {
        Class_W_Rec_JoHap j;
        j.Code_T = QString::fromLatin1(code);
        j.Nm_T = u("조합 ") + j.Code_T;
        const Verdict v = j.Insert_B(on);
        EXPECT_TRUE(v.ok) << code << ": " << v.text.toStdString();
    };
    save("W0", window);

    load("automedi");
    load("johap");

    ASSERT_TRUE(Class_W_SubFunction::Zx_Read(programDb(), QStringLiteral("20241231"), 1, zx));
    EXPECT_FLOAT_EQ(zx[1].PriceJe_S, 153.5f) << "the fees loaded, read without a restart";
    EXPECT_TRUE(Class_W_Rec_JoHap().Find_B(QStringLiteral("M4567"), window));
    AdoConnection later;
    ASSERT_TRUE(later.Open(db)) << later.Errors.join(u'|').toStdString();
    save("L1", later);
    save("P1", programDb());
    save("W1", window);
    later.Disconnect();
    window.Disconnect();
    AdoEngine().Db.Disconnect();
    EXPECT_EQ(stored("johap", {"code_t"}, "1 = 1 ORDER BY code_t", {}).toStdString(),
              "L1\nM4567\nN123\nP1\nW0\nW1\nX0001");
}

// An insured adult's visit to department 01 on a clinic open 09:00 to 18:00:
// the kind the chart works out at `time` (the clock and the reception time)
// and the amounts the fee engine prices for it.
struct FeeVisit {
    const char *name;
    const char *ymd; // 2026-01-05 is a Monday, 2026-01-04 a Sunday
    const char *time;
    bool chronic; // a chronic main diagnosis: a return visit
    int kind;
    double total; // insured total
    double share; // the patient's share of it
};

const FeeVisit kFeeVisits[] = {
    {"first_visit_by_day", "20260105", "10:00", false, 1, 13720, 1500},
    {"first_visit_at_night", "20260105", "20:00", false, 2, 17840, 5350},
    {"return_visit_by_day", "20260105", "10:00", true, 4, 9820, 1500},
    {"return_visit_at_night", "20260105", "20:00", true, 5, 12760, 1500},
    {"first_visit_on_a_sunday", "20260104", "10:00", false, 3, 17840, 5350},
};

// The visit kind VisitType_Surcharge_Set gives `v`.
int visitKind(const FeeVisit &v)
{
    SetupRecord &setup = Setup_Rec();
    setup.User.UserKwaTabIndex = 1;
    setup.Kwa(1).Jin.TimeJinrouStart_T = QStringLiteral("09:00");
    setup.Kwa(1).Jin.TimeJinrouEnd_T = QStringLiteral("18:00");
    orv::chart::ChartScreen s(orv::chart::ChartVariant::Doctor);
    s.Panel_W_Kwa = u("01.내과");
    s.Panel_W_IpWe = orv::chart::ipWeState(orv::chart::ChartVariant::Doctor, 1).caption;
    s.Combo_W_Slip.at(2) = 1;
    s.Sp_W_Dis.setValue(1, 14, v.chronic ? 1 : 0);
    Class_W_Rec_List visit;
    visit.Ymd_t = QString::fromLatin1(v.ymd);
    visit.TimeJubSu_T = QString::fromLatin1(v.time) + QStringLiteral(":00");
    visit.BunBoHum_I = 1;
    orv::chart::VisitType_Surcharge_Set(s, visit, [](const QString &) { return false; }, setup);
    return s.Combo_W_Slip.at(1);
}

// The README's smallest fee table, loaded by the command the README gives
// into a database without fees: the consultation of every hour and day, the unit value and
// the patient's share, so that each visit bills and the desk collects. So
// in a department of group 1 and in "00.모든과" (group 3), the only
// department of a database the program made, where a first clinic's
// visits go when nothing else is set up.
TEST_P(MasterLoad, TheReadmesFeeTableBillsEveryHourWithAShare)
{
    QFile readme(sourceRoot().filePath(QStringLiteral("README.md")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    static const QRegularExpression command(QStringLiteral("`scripts/load-master\\.sh (automedi) (docs/\\S+\\.csv)`"));
    const QRegularExpressionMatch told = command.match(QString::fromUtf8(readme.readAll()));
    ASSERT_TRUE(told.hasMatch()) << "the README tells the command";
    const ScriptRun r = runScript({told.captured(1), told.captured(2)}, sourceRoot().path(), home->path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    orv::billing::registerRules();
    for (const short department : {short(1), short(0)}) {
        for (const FeeVisit &v : kFeeVisits) {
            SCOPED_TRACE(v.name);
            SCOPED_TRACE(department == 0 ? "00.모든과" : "01.내과");
            const QDate day = QDate::fromString(QString::fromLatin1(v.ymd), QStringLiteral("yyyyMMdd"));
            Clock::setFixed(QDateTime(day, QTime::fromString(QString::fromLatin1(v.time), QStringLiteral("HH:mm"))));
            const int kind = visitKind(v);
            Clock::reset();
            EXPECT_EQ(kind, v.kind);

            auto chart = std::make_unique<ChartRecord>();
            chart->Head.ChartNo_T = QStringLiteral("00000001");
            chart->Head.Ymd_t = chart->List.Ymd_t = QString::fromLatin1(v.ymd);
            chart->Head.Kwa_I = chart->List.Kwa_I = department;
            chart->Head.IpWe_I = chart->List.IpWe_I = 1;
            chart->List.BunBoHum_I = 1;
            chart->List.Age_T = QStringLiteral("40.00");
            chart->List.BunChoJeJin_I = short(kind);
            ChartRec() = std::move(*chart);
            IpCalc_Record() = IpCalcRecord();
            orv::chart::Fee_Engine().SumPrice();
            EXPECT_DOUBLE_EQ(ChartRec().List.Price_B_Tot_S, v.total);
            EXPECT_DOUBLE_EQ(ChartRec().List.Price_B_Bu_S, v.share);
            EXPECT_GT(ChartRec().List.Price_S_SuNap_S, 0) << "the desk collects";
        }
    }
}

ORV_DB_TEST_SUITE(MasterLoad);

// A file the load refuses: nothing of it is stored, and the script says why.
struct Refusal {
    const char *name;
    const char *table;
    QByteArray csv;
    const char *why; // a pattern of what the script prints on its error output
};

const Refusal kRefusals[] = {
    {"blank_key", "johap", "code_t,nm_t\nA1,one\n  ,two\n", "code_t"},
    {"number_with_a_thousands_comma", "medi",
     "ymd_t,code_t,codey_t,nmk_t,bunbohum_i,bunchonggu_i,priceje_s\n20240101,X1,X1,x,12,3,\"12,000\"\n", "priceje_s"},
    {"date_not_eight_digits", "automedi",
     "ymd_t,ganada_i,row_i,codey_t,priceje_s\n20240101,1,1,AA154,100\n2024-01-01,1,2,AA254,100\n", "ymd_t"},
    {"row_number_past_164", "automedi", "ymd_t,ganada_i,row_i,codey_t,priceje_s\n20240101,1,165,AA154,100\n", "row_i"},
    {"group_4", "automedi", "ymd_t,ganada_i,row_i,codey_t,priceje_s\n20240101,4,1,AA154,100\n", "ganada_i"},
    {"text_longer_than_its_column", "johap", "code_t,nm_t\nA1," + QByteArray(51, 'x') + "\n", "nm_t"},
    {"row_short_of_fields", "post", "code_t,addr_t,uaddr_t\n06236,Seoul,Gangnam\n06237,Seoul\n", "uaddr_t"},
    {"key_twice_in_the_file", "dis", "code_t,nmk_t\nJ00,one\nj00,two\n", "UNIQUE constraint failed|duplicate key"},
    {"header_lacks_a_needed_column", "dis", "code_t,nme_t\nJ00,cold\n", "lacks nmk_t"},
    {"unknown_column", "johap", "code_t,name\nA1,one\n", "has no column \"name\""},
    {"column_the_program_keeps", "medi",
     "ymd_t,code_t,codey_t,nmk_t,bunbohum_i,bunchonggu_i,priceje_s,agewtcount_i\n20240101,X1,X1,x,12,3,1,2\n",
     "kept by the program"},
    {"not_utf8", "johap", "code_t,nm_t\nA1,\xb1\xb9\xb9\xce\n", "is not UTF-8"},
};

class MasterLoadRefusal : public DbCaseTest<Refusal>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::billing::tables()};
    }
};

TEST_P(MasterLoadRefusal, StoresNothing)
{
    writeConnectionFiles(home->path(), db);
    const QDir dir(home->path());
    const QString table = QString::fromLatin1(row().table);
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("in.csv")), row().csv));

    const ScriptRun r = runScript({table, QStringLiteral("in.csv")}, home->path(), home->path());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QRegularExpression(QString::fromUtf8(row().why)))) << r.err.toStdString();
    AdoRecordset rs;
    ASSERT_EQ(rs.Open(programDb(), Sql(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)), QueryResult::Rows);
    EXPECT_EQ(rs.Int(QStringLiteral("n")), 0) << "every row or none";
}

ORV_DB_CASE_TEST_SUITE(MasterLoadRefusal, kRefusals);

// The columns the script knows are the columns the program makes.
TEST(MasterLoadColumns, AreTheSchemasColumns)
{
    static const QRegularExpression column(
        QStringLiteral("(\\w+) (varchar\\(\\d+\\)|smallint|integer|double precision) NOT NULL"));
    const QList<Schema::Table> all = orv::masterdata::tables() + orv::billing::tables();
    for (const char *name : {"medi", "dis", "johap", "post", "automedi"}) {
        const auto table = std::find_if(all.begin(), all.end(),
                                        [&](const Schema::Table &t) { return t.name == QLatin1String(name); });
        ASSERT_NE(table, all.end()) << name;
        QStringList made;
        for (auto m = column.globalMatch(table->createSql); m.hasNext();) {
            const auto hit = m.next();
            made << hit.captured(1).toLower() + QLatin1Char(' ') + hit.captured(2);
        }
        const ScriptRun r = runScript({QStringLiteral("--columns"), QString::fromLatin1(name)}, QDir::tempPath(), {});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), made) << name;
    }
}

// The README's worked commands are what the script runs for the same file
// and settings: the embedded database in the default data folder, and a
// PostgreSQL server of the clinic's network.
TEST(MasterLoadReadme, WorkedCommandsAreTheScripts)
{
    QFile readme(sourceRoot().filePath(QStringLiteral("README.md")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("\n## Master data from outside\n"));
    ASSERT_GE(from, 0);
    const qsizetype to = text.indexOf(QStringLiteral("\n## "), from + 1);
    const QString section = text.mid(from, to - from);
    static const QRegularExpression fence(QStringLiteral("```\\n((?:sqlite3|psql) [^`]*)```"));
    QStringList blocks;
    for (auto m = fence.globalMatch(section); m.hasNext();)
        blocks << m.next().captured(1);
    ASSERT_EQ(blocks.size(), 2) << "one worked command per database";

    QTemporaryDir userHome;
    const QString data = userHome.filePath(QStringLiteral(".local/share/orvsql"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QStringList args{QStringLiteral("--print"), QStringLiteral("automedi"), QStringLiteral("automedi.csv")};
    ScriptRun r = runScript(args, fixtures().path(), {}, userHome.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, blocks.at(0));

    ASSERT_TRUE(writeFile(QDir(data).filePath(QStringLiteral("OrvSql_Server.ini")), "192.168.0.10:5432\r\norvsql\r\n"));
    r = runScript(args, fixtures().path(), {}, userHome.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, blocks.at(1));
}
