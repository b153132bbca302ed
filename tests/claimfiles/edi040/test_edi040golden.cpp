/*
 * Runs the claim writer on cases kept as directories and compares its results, record by record,
 * with the files stored beside each input. readInput turns a case's text into settings,
 * expectations and table rows; the test inserts the rows in the database, or puts the chosen ones
 * in a grid model, and calls askin040 with a scripted desk and scripted answers. It then checks
 * the output folder, the recorded claim numbers, the notice, the figure cell and the caption. The
 * case list is read from disk, so a new directory is a new case without a change here.
 */
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/edi040/edi040askin.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"
#include "chart/chartschema.h"
#include "claims/claimsschema.h"
#include "reception/receptionschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

using namespace orv::claimfiles;
using orvtest::u;

// Golden runs of the forms-040/050 writer: tests/claimfiles/golden040/<case>/
// holds input.txt (UTF-8) and the files the run must write. input.txt has
// sections: [run] (the desk's choices, the settings, the clerk's answers
// "answers = 0,x,3" with "-" for Cancel, "stopAfter = N" to press the stop
// tab after the N-th statement, the figures "figureDays" and "figureIndex",
// "own.<code> = <master code>"), [expect] ("ediaskno = 1,2", "row8",
// "notice" with "|" for a line break), then table rows: [ask_head],
// [ask_slip], [chart_dis], [list], [chart_head], [chart_slip], [ediaskno]
// as "column = value" lines, and [chosen] rows of the chosen list (chart,
// name, type, days, start, end, myuno). Each expected file's bytes are
// worked out from its ".fields" listing by fields.py, apart from the program.
namespace edi040golden {

QDir goldenDir()
{
    // The link is resolved to the running binary so that a relative ORV_GOLDEN040_DIR counts from
    // the binary's folder, not from the working directory. An absolute one is returned by filePath
    // unchanged.
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN040_DIR)));
}

struct GoldenCase {
    std::string name;
};

// A missing directory gives an empty list here, not an error. entryList sorts by name by default,
// so the order of the cases doesn't depend on the file system.
std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> out;
    for (const QString &dir : goldenDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        out.push_back({dir.toStdString()});
    return out;
}

// Values stay text until insert converts them by column suffix. For the table "chosen" the keys
// are grid column names instead and the row never reaches the database.
struct TableRow {
    QString table;
    std::map<QString, QString> values;
};

struct GoldenInput {
    std::map<QString, QString> run;
    std::map<QString, QString> expect;
    QList<TableRow> rows;
};

// On failure the error names the line, and the input may already be partly filled, so the caller
// must not go on with it.
bool readInput(const QString &path, GoldenInput &in, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open ") + path;
        return false;
    }
    static const QStringList tables{QStringLiteral("ask_head"),  QStringLiteral("ask_slip"),
                                    QStringLiteral("chart_dis"), QStringLiteral("list"),
                                    QStringLiteral("chart_head"), QStringLiteral("chart_slip"),
                                    QStringLiteral("ediaskno"),  QStringLiteral("chosen")};
    QString section;
    int lineNo = 0;
    // Trimming each line also drops the CR of a file saved with CR LF.
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            section = line.mid(1, line.size() - 2);
            // Each table header starts a new row, so two [ask_head] sections give two records.
            // This also guarantees that rows is not empty when a value line below writes to its
            // last element.
            if (tables.contains(section))
                in.rows << TableRow{section, {}};
            else if (section != QLatin1String("run") && section != QLatin1String("expect")) {
                error = QStringLiteral("line %1: unknown section [%2]").arg(lineNo).arg(section);
                return false;
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Zero or less covers both a missing "=" (-1) and an empty name (0). Only the first "="
        // splits, so "a = b=c" gives "b=c".
        if (eq <= 0 || section.isEmpty()) {
            error = QStringLiteral("line %1: no \"name = value\" in a section").arg(lineNo);
            return false;
        }
        const QString name = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // Quotes keep the outer blanks that trimming would remove. The size test stops a single
        // quote mark from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (section == QLatin1String("run"))
            in.run[name] = value;
        else if (section == QLatin1String("expect"))
            in.expect[name] = value;
        else
            in.rows.last().values[name] = value;
    }
    return true;
}

// The desk: scripted answers, the stop tab after a given statement.
struct Desk : orv::claims::master::MasterRunContext {
    // Messages, failures and notices share this list, and the test compares it whole, so one
    // unexpected message fails the case.
    QStringList notices;
    int yields = 0;
    // Zero never stops the run: yields is already 1 at the first comparison.
    int stopAfter = 0;
    QString caption;
    void setPercent(int) override {}
    void setCaption(const QString &c) override { caption = c; }
    void yield() override
    {
        if (++yields == stopAfter)
            AskStop_B = true;
    }
    void message(const QString &t) override { notices << t; }
    void failure(const orv::app::Verdict &v) override { notices << v.text; }
    bool question(const QString &, const QString &) override { return false; }
    void notice(const QString &text, const QString &title) override { notices << title + QLatin1Char('|') + text; }
};

class Edi040Golden : public DbCaseTest<GoldenCase>
{
protected:
    // The same tables as readInput accepts, without "chosen". A table added to one list must be
    // added to the other, or its rows cannot be inserted.
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head"), QStringLiteral("ask_slip")}),
                orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_dis"), QStringLiteral("chart_slip"),
                                                            QStringLiteral("chart_head")}),
                orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("list")}),
                orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("ediaskno")})};
    }

    // A row bound value by value: whole numbers for "_i"/"_l" columns,
    // decimals for "_s", text otherwise.
    void insert(const TableRow &row)
    {
        QStringList columns;
        QVariantList values;
        for (const auto &[column, value] : row.values) {
            columns << column;
            // The suffix test is case-sensitive, so input.txt must spell column names in lower
            // case. Text that is no number becomes 0; a column left out of the section is not
            // named in the INSERT at all.
            if (column.endsWith(QLatin1String("_i")) || column.endsWith(QLatin1String("_l")))
                values << value.toInt();
            else if (column.endsWith(QLatin1String("_s")))
                values << value.toDouble();
            else
                values << value;
        }
        // Placeholders can stand for values only, so the table and column names are joined in as
        // text. Columns and values are filled in the same loop and therefore line up.
        exec(orv::app::Sql(QStringLiteral("INSERT INTO ") + row.table + QStringLiteral(" (") + columns.join(u',')
                               + QStringLiteral(") VALUES (") + orv::app::Sql::marks(values.size()) + u')',
                           values));
    }

    QStringList askNumbers(const QString &ym)
    {
        orv::app::DirectQuery q(orv::app::programDb());
        // A fatal assertion cannot be used in a function that returns a value; a failed query is
        // recorded and the test goes on.
        EXPECT_NE(q.Open(orv::app::Sql("SELECT no_i FROM ediaskno WHERE ym_t = ? ORDER BY no_i", {ym})),
                  orv::app::QueryResult::Error);
        QStringList out;
        for (; !q.Eof(); q.MoveNext())
            out << QString::number(q.Int(0));
        return out;
    }
};

// Where two files first differ: the record, the byte in it and both texts.
std::string firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> e = expected.split('\n');
    const QList<QByteArray> a = actual.split('\n');
    // Running to the longer list, with value() giving an empty record past the end, reports
    // missing and surplus records too: with three expected and two written, a non-empty third
    // shows as record 3, byte 1.
    for (qsizetype r = 0; r < std::max(e.size(), a.size()); ++r) {
        const QByteArray x = e.value(r), y = a.value(r);
        if (x == y)
            continue;
        // Stops at the first unequal byte or at the end of the shorter record. "ABC" against "ABD"
        // stops at 2 and is reported as byte 3, as is "AB" against "ABC".
        qsizetype at = 0;
        while (at < x.size() && at < y.size() && x.at(at) == y.at(at))
            ++at;
        return "record " + std::to_string(r + 1) + ", byte " + std::to_string(at + 1) + " (lengths "
               + std::to_string(x.size()) + " expected, " + std::to_string(y.size()) + " written)\n  expected: ["
               + orv::app::Cp949::decode(x.mid(at, 40)).toStdString() + "]\n  written:  ["
               + orv::app::Cp949::decode(y.mid(at, 40)).toStdString() + "]";
    }
    return {};
}

TEST_P(Edi040Golden, WritesTheExpectedFilesAndNumbers)
{
    const QDir dir(goldenDir().filePath(QString::fromStdString(row().name)));
    GoldenInput in;
    QString error;
    ASSERT_TRUE(readInput(dir.filePath(QStringLiteral("input.txt")), in, error)) << error.toStdString();

    orv::app::SpreadModel chosen;
    chosen.setMaxCols(15);
    for (const TableRow &r : in.rows) {
        if (r.table != QLatin1String("chosen")) {
            insert(r);
            continue;
        }
        // Grid rows count from 1, so the new row's number equals the new row count.
        const int at = chosen.MaxRows() + 1;
        chosen.setMaxRows(at);
        // These numbers must match the columns that edi060::chosenRows reads. A key missing from
        // the case leaves its cell untouched.
        const std::pair<const char *, int> columns[] = {{"chart", 1}, {"name", 2},  {"type", 4},  {"days", 10},
                                                        {"start", 13}, {"end", 14}, {"myuno", 15}};
        for (const auto &[key, column] : columns) {
            const auto it = r.values.find(QLatin1String(key));
            if (it != r.values.end())
                chosen.setText(at, column, it->second);
        }
    }

    // A setting the case leaves out reads as empty text, which toShort turns into 0. That is why
    // group, whose default is 1, is tested for emptiness first.
    const auto run = [&in](const char *name) {
        const auto it = in.run.find(QLatin1String(name));
        return it == in.run.end() ? QString() : it->second;
    };
    edi040::Edi040Request request;
    request.ym = run("ym");
    request.kind = run("kind").toShort();
    request.group = run("group").isEmpty() ? short(1) : run("group").toShort();
    request.today = run("today");
    edi040::Edi040Settings &s = request.settings;
    s.EdiVer_I = run("EdiVer_I").toShort();
    s.EDI_T = run("EDI_T");
    s.NumberYouYang_T = run("NumberYouYang_T");
    s.HospitalGuBun_I = run("HospitalGuBun_I").toShort();
    s.DeHengID_T = run("DeHengID_T");
    s.DiskAskName_T = run("DiskAskName_T");
    s.DiskMakerName_T = run("DiskMakerName_T");
    s.DiskMakerJumin_T = run("DiskMakerJumin_T");
    s.DisBonKwaJukyoung_B = run("DisBonKwaJukyoung_B") == QLatin1String("1");
    s.Dis_KwaRule_I = run("Dis_KwaRule_I").toShort();
    std::map<QString, QString> own;
    // "own.A1 = B2" is stored as A1 giving B2; the four characters cut off are "own.".
    for (const auto &[name, value] : in.run)
        if (name.startsWith(QLatin1String("own.")))
            own[name.mid(4)] = value;
    // The map is captured by value, so the function stays valid wherever the settings are copied.
    // A code without an entry gives empty text.
    s.ownDiseaseCode = [own](const QString &code) {
        const auto it = own.find(code);
        return it == own.end() ? QString() : it->second;
    };

    // Rows 5 and 7 go in as figures; row 8 is left for the run to fill and is compared at the end.
    orv::app::SpreadModel cha(8, 1);
    cha.setText(5, 1, run("figureDays"));
    cha.setText(7, 1, run("figureIndex"));
    Desk desk;
    desk.stopAfter = run("stopAfter").toInt();
    // Splitting empty text gives one empty answer, not none. A case without answers therefore
    // replies "" first, which makes the question repeat, and then "1". Answers are not trimmed, so
    // "-" must have no blank beside it to count as Cancel.
    QStringList answers = run("answers").split(u',');
    const edi060::AskText ask = [&answers](const QString &, const QString &, const QString &)
        -> std::optional<QString> {
        // The question repeats until it gets a valid number, Cancel included, so a used-up list
        // must end in a valid answer or the run would never return.
        const QString a = answers.isEmpty() ? QStringLiteral("1") : answers.takeFirst();
        if (a == QLatin1String("-"))
            return std::nullopt;
        return a;
    };
    QTemporaryDir out;
    edi060::FolderSink sink(out.path());
    edi040::askin040(edi060::chosenRows(chosen), request, desk, ask, sink, &cha, [] { return 0; });

    // The files: every expected file and no other.
    QStringList expectedFiles;
    for (const QString &name : dir.entryList(QDir::Files))
        if (!name.endsWith(QLatin1String(".fields")) && name != QLatin1String("input.txt"))
            expectedFiles << name;
    // Both listings use the same default sorting, so the order in which files were written doesn't
    // matter. The check is not fatal, so the contents are still compared after a mismatch.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), expectedFiles);
    for (const QString &name : expectedFiles) {
        QFile e(dir.filePath(name)), a(QDir(out.path()).filePath(name));
        ASSERT_TRUE(e.open(QIODevice::ReadOnly));
        // A file that was not written has already failed the listing check above.
        if (!a.open(QIODevice::ReadOnly))
            continue;
        const std::string diff = firstDifference(e.readAll(), a.readAll());
        EXPECT_TRUE(diff.empty()) << name.toStdString() << ": " << diff;
    }
    const auto expect = [&in](const char *name) {
        const auto it = in.expect.find(QLatin1String(name));
        return it == in.expect.end() ? QString() : it->second;
    };
    EXPECT_EQ(askNumbers(request.ym).join(u','), expect("ediaskno"));
    // Exactly one notice is expected, and "A||B" in input.txt stands for A, an empty line and B.
    // Without a "notice" entry the text after the title must be empty.
    EXPECT_EQ(desk.notices, QStringList{u("확인|") + expect("notice").replace(u'|', u'\n')});
    EXPECT_EQ(cha.text(8, 1), expect("row8"));
    // The flag must be set at the end of each case, whether the run was stopped or completed.
    EXPECT_TRUE(desk.AskStop_B);
    EXPECT_EQ(desk.caption, u("OrvSql 청구관리"));
}

ORV_DB_CASE_TEST_SUITE(Edi040Golden, goldenCases());

} // namespace edi040golden
