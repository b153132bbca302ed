/*
 * Runs askin060 against a test database and compares what it leaves behind with stored results.
 * readRun() turns a case's run.txt into a RunInput, the fixture inserts its table rows, and a Desk
 * stands in for the clerk and records what it is told. Afterwards the written files, the rows of
 * ediaskno and the recorded texts are compared, in that order. The rows have to be in the tables
 * before askin060 is called, and the repeated runs of one case share the output folder and the
 * Desk.
 */
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/edi060/edi060askin.h"
#include "goldenfiles.h"
#include "support/dbtest.h"

#include "app/db/directquery.h"
#include "chart/chartschema.h"
#include "claims/claimsschema.h"
#include "reception/receptionschema.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

using namespace orv::claimfiles::edi060;

// Whole "EDI청구" runs from the database: tests/claimfiles/goldenrun/<case>/
// holds run.txt and expected/. run.txt (UTF-8, sections of "name = value"
// lines, a value in double quotes keeps its blanks): [request] the desk's
// choices and the claim group's settings, [answer] the clerk's claim number
// ("value = 5") and how often the run is made with it ("runs = 2", 1
// unless given), [clock] the seconds since midnight, [stop] the statement
// after which the STOP tab is pressed, [chosen] one row of the chosen list
// each, and [<table>] one row of a table each, by column name. expected/
// holds the files the run writes, byte for byte, ediaskno.txt (one "month
// number" line per row) and notices.txt (each message as "title|text",
// messages separated by a line "--").
namespace edi060goldenrun {

struct RunCase {
    std::string name;
};

// The cases are the subdirectories found when the suite is set up, so a new directory becomes a
// new case without a change here.
std::vector<RunCase> runCases()
{
    std::vector<RunCase> out;
    for (const QString &dir : edi060golden::caseRoot(QStringLiteral("goldenrun")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        out.push_back({dir.toStdString()});
    return out;
}

// Answers for the clerk and keeps the texts in one list, in the order they arrive. The form tells
// the channels apart: message() adds the bare text, question() adds "title?text" and notice() adds
// "title|text", and notices.txt has to use the same forms.
struct Desk : orv::claims::master::MasterRunContext {
    QStringList notices;
    // A negative value means the run is not stopped, and yields are then not counted either.
    int statementsBeforeStop = -1;
    int yields = 0;
    void setPercent(int) override {}
    void setCaption(const QString &) override {}
    // The first yield comes before the first statement.
    void yield() override
    {
        // With statementsBeforeStop 2, the calls that find yields at 0 and 1 pass and the third
        // one sets AskStop_B. Since the first call precedes the first statement, two statements
        // are done by then.
        if (statementsBeforeStop >= 0 && yields++ == statementsBeforeStop)
            AskStop_B = true;
    }
    void message(const QString &t) override { notices << t; }
    // Verdicts are not recorded, so nothing in notices.txt can stand for them; a failure shows
    // through the files, numbers and other texts.
    void failure(const orv::app::Verdict &) override {}
    // The clerk agrees to replace the files a run names.
    bool question(const QString &text, const QString &title) override
    {
        notices << title + QLatin1Char('?') + text;
        return true;
    }
    void notice(const QString &text, const QString &title) override { notices << title + QLatin1Char('|') + text; }
};

struct TableRow {
    QString table;
    std::map<QString, QString> values;
};

// The defaults hold for sections that run.txt leaves out: one run, midnight, no stop.
struct RunInput {
    Edi060Request request;
    // Stays without a value when there is no "value" line. A line "value =" gives an empty string
    // instead, which is a different answer to the run.
    std::optional<QString> answer;
    int runs = 1;
    int seconds = 0;
    int stopAfter = -1;
    QList<ChosenRow> chosen;
    QList<TableRow> rows;
};

// Maps a field name as written in run.txt to the function that converts the text and stores it in
// the object.
template <typename T>
using Setters = std::map<QString, std::function<void(T &, const QString &)>>;

// The type of the field picks the overload, so a field of another type needs its own assign()
// before it can be listed below.
void assign(QString &m, const QString &v) { m = v; }
// Text that is not a number, or does not fit into a short, is stored as 0 without an error.
void assign(short &m, const QString &v) { m = v.toShort(); }
void assign(int &m, const QString &v) { m = v.toInt(); }
// "1" is true; other texts, "true" included, are false.
void assign(bool &m, const QString &v) { m = v == QLatin1String("1"); }

// The text of the argument becomes the key, so a nested member is named in run.txt with its path,
// as in "settings.EDI_T". The generic lambda lets one macro serve both setter maps.
#define ORV_FIELD(name) {QStringLiteral(#name), [](auto &o, const QString &v) { assign(o.name, v); }}

const Setters<Edi060Request> &requestSetters()
{
    // A field missing from this map keeps its default in the request, and naming it in run.txt
    // fails the case.
    static const Setters<Edi060Request> s{
        ORV_FIELD(ym), ORV_FIELD(weekItem), ORV_FIELD(kind), ORV_FIELD(group), ORV_FIELD(claimKwa), ORV_FIELD(today),
        ORV_FIELD(figureDays), ORV_FIELD(figureIndex), ORV_FIELD(figureAmount),
        ORV_FIELD(settings.EDI_T), ORV_FIELD(settings.NumberYouYang_T), ORV_FIELD(settings.HospitalGuBun_I),
        ORV_FIELD(settings.NameCEO_T), ORV_FIELD(settings.DiskMakerName_T), ORV_FIELD(settings.DiskMakerJumin_T),
        ORV_FIELD(settings.DeHengID_T), ORV_FIELD(settings.Ask_SW_Approval_No),
        ORV_FIELD(settings.DisBonKwaJukyoung_B), ORV_FIELD(settings.DisJungyekUse_B),
    };
    return s;
}

const Setters<ChosenRow> &chosenSetters()
{
    static const Setters<ChosenRow> s{
        ORV_FIELD(chartNo), ORV_FIELD(name),    ORV_FIELD(askSw),  ORV_FIELD(yulYek1), ORV_FIELD(yulYek2),
        ORV_FIELD(days),    ORV_FIELD(startYmd), ORV_FIELD(endYmd), ORV_FIELD(myuNo),
    };
    return s;
}

#undef ORV_FIELD

// The tables a run reads and writes.
QList<orv::app::Schema::Table> runTables()
{
    // This one list decides which tables are created, which section names readRun() accepts and
    // where insert() looks up columns, so a table added here is known to all three.
    return orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head"), QStringLiteral("ask_slip"),
                                                        QStringLiteral("ask_memo")}) +
           orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_dis"), QStringLiteral("chart_slip")}) +
           orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("list")}) +
           orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("ediaskno")});
}

template <typename T>
bool setField(const Setters<T> &setters, T &target, const QString &name, const QString &value)
{
    // The lookup is case sensitive, unlike the column names of table rows, which readRun() lowers.
    const auto it = setters.find(name);
    if (it == setters.end())
        return false;
    it->second(target, value);
    return true;
}

// Reads run.txt; an unknown section, field or table fails the case.
bool readRun(const QString &path, RunInput &run, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open ") + path;
        return false;
    }
    QStringList tables;
    for (const orv::app::Schema::Table &t : runTables())
        tables << t.name;
    QString section;
    // Blank and comment lines are counted too, so the number in an error is the one an editor
    // shows.
    int lineNo = 0;
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        ++lineNo;
        // Trimming also removes the carriage return of a file saved with Windows line ends.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            section = line.mid(1, line.size() - 2);
            // A repeated [chosen] or table header starts a new row, and the fields after it go to
            // the last row of its list. A repeated [request] header goes on filling the same
            // request.
            if (section == QLatin1String("chosen"))
                run.chosen << ChosenRow{};
            else if (tables.contains(section))
                run.rows << TableRow{section, {}};
            else if (!QStringList{"request", "answer", "clock", "stop"}.contains(section)) {
                error = QStringLiteral("line %1: unknown section [%2]").arg(lineNo).arg(section);
                return false;
            }
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them.
        const qsizetype eq = line.indexOf(u'=');
        const QString name = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // The size check keeps a value that is one lone quote as it stands, since that quote is
        // both its start and its end.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        // A line without "=" gives -1 and a line that starts with it gives 0; both are reported as
        // unknown fields.
        bool known = eq > 0;
        if (!known) {
        } else if (section == QLatin1String("request")) {
            known = setField(requestSetters(), run.request, name, value);
        } else if (section == QLatin1String("answer") && name == QLatin1String("runs")) {
            run.runs = value.toInt();
        } else if (section == QLatin1String("answer")) {
            known = name == QLatin1String("value");
            run.answer = value;
        } else if (section == QLatin1String("clock")) {
            known = name == QLatin1String("seconds");
            run.seconds = value.toInt();
        } else if (section == QLatin1String("stop")) {
            known = name == QLatin1String("afterStatement");
            run.stopAfter = value.toInt();
        } else if (section == QLatin1String("chosen")) {
            known = setField(chosenSetters(), run.chosen.last(), name, value);
        } else {
            // The column is not checked here but in insert(), which knows the schema. A name given
            // twice in one row keeps the later value.
            run.rows.last().values[name.toLower()] = value;
        }
        if (!known) {
            error = QStringLiteral("line %1: unknown field \"%2\" in [%3]").arg(lineNo).arg(name, section);
            return false;
        }
    }
    return true;
}

// A file that cannot be opened reads as empty, so a case without ediaskno.txt expects no numbers
// and one without notices.txt expects no texts.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Edi060GoldenRun : public DbCaseTest<RunCase>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {runTables()}; }

    // Inserts a row by column names, each value converted to its column's
    // kind as a writer stores it.
    bool insert(const TableRow &row, QString &error)
    {
        for (const orv::app::Schema::Table &t : runTables()) {
            if (t.name != row.table)
                continue;
            QStringList columns;
            QVariantList values;
            // Columns that run.txt does not name are left out of the INSERT and get what the
            // database gives them.
            for (const auto &[name, text] : row.values) {
                const orv::app::Schema::Column *c = orv::app::Schema::find(t.columns, name);
                if (!c) {
                    error = QStringLiteral("no column %1 in %2").arg(name, row.table);
                    return false;
                }
                // Numeric kinds are parsed first; columns of other kinds hand their text to
                // stored() as it is.
                QVariant v = text;
                if (c->kind == orv::app::Schema::Kind::Small || c->kind == orv::app::Schema::Kind::Long)
                    v = text.toLongLong();
                else if (c->kind == orv::app::Schema::Kind::Real || c->kind == orv::app::Schema::Kind::Fixed)
                    v = text.toDouble();
                columns << name;
                values << orv::app::Schema::stored(*c, v);
            }
            exec(orv::app::Sql::insert(row.table, columns, values));
            return true;
        }
        error = QStringLiteral("no table ") + row.table;
        return false;
    }

    // Gives lines such as "200508 5", sorted by month and number so that the order in which the
    // rows were written does not matter.
    QStringList askNumbers()
    {
        orv::app::DirectQuery q(orv::app::programDb());
        EXPECT_NE(q.Open(orv::app::Sql("SELECT ym_t, no_i FROM ediaskno ORDER BY ym_t, no_i")),
                  orv::app::QueryResult::Error);
        QStringList out;
        for (; !q.Eof(); q.MoveNext())
            out << q.Text(0) + QLatin1Char(' ') + QString::number(q.Int(1));
        return out;
    }
};

TEST_P(Edi060GoldenRun, WritesTheExpectedFilesAndNumbers)
{
    const QDir dir(edi060golden::caseRoot(QStringLiteral("goldenrun")).filePath(QString::fromStdString(row().name)));
    RunInput run;
    QString error;
    ASSERT_TRUE(readRun(dir.filePath(QStringLiteral("run.txt")), run, error)) << error.toStdString();
    for (const TableRow &r : run.rows)
        ASSERT_TRUE(insert(r, error)) << error.toStdString();

    // The folder outlives the loop, so a second run meets the files of the first, as it would at
    // the desk.
    QTemporaryDir out;
    Desk desk;
    for (int r = 0; r < run.runs; ++r) {
        FolderSink sink(out.path());
        desk.statementsBeforeStop = run.stopAfter;
        // Counting starts again for each run, so the [stop] setting applies to every one of them.
        desk.yields = 0;
        // The clerk's answer ignores what it is asked, and the clock stands still at the given
        // second.
        askin060(run.chosen, run.request, desk,
                 [&](const QString &, const QString &, const QString &) { return run.answer; }, sink,
                 [&] { return run.seconds; });
    }

    const QDir expected(dir.filePath(QStringLiteral("expected")));
    // The two text files describe the table and the messages and are not output of the run, so
    // they leave the list before it is compared.
    QStringList files = expected.entryList(QDir::Files, QDir::Name);
    files.removeAll(QStringLiteral("ediaskno.txt"));
    files.removeAll(QStringLiteral("notices.txt"));
    // Both lists are sorted by name, so a file too many fails as well as a missing one.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name), files);
    for (const QString &name : files) {
        const std::string diff =
            edi060golden::firstDifference(readAll(expected.filePath(name)), readAll(QDir(out.path()).filePath(name)));
        EXPECT_TRUE(diff.empty()) << name.toStdString() << ": " << diff;
    }
    const QString numbers = QString::fromUtf8(readAll(expected.filePath(QStringLiteral("ediaskno.txt"))));
    // Skipping empty parts drops the one after the final line end.
    EXPECT_EQ(askNumbers(), numbers.split(u'\n', Qt::SkipEmptyParts));
    const QString notices = QString::fromUtf8(readAll(expected.filePath(QStringLiteral("notices.txt"))));
    // The expected text is trimmed for the line end that closes the file; the recorded one is
    // compared as it is.
    EXPECT_EQ(desk.notices.join(QStringLiteral("\n--\n")), notices.trimmed());
}

ORV_DB_CASE_TEST_SUITE(Edi060GoldenRun, runCases());

} // namespace edi060goldenrun
