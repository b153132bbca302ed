/*
 * Feeds the form-060 record writers with runs described in text files and compares their output
 * byte for byte with a stored file. Each case folder becomes one test. Its input is read line by
 * line into a GoldenInput, where section headings create the objects and tables of named setters
 * fill their fields; the header, if asked for, and the statements are then written into one buffer
 * in input order. The comparison reports the first differing byte and its record, so a failure can
 * be traced to a field.
 */
#include "app/text/cp949.h"
#include "claimfiles/edi060/edi060records.h"
#include "goldenfiles.h"
#include "support/cases.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace orv::claimfiles::edi060;

// The golden cases of the form-060 records: tests/claimfiles/golden/<case>/
// holds input.txt, the run and its statements in sections of "name = value"
// lines (UTF-8; a value in double quotes keeps its blanks), and
// expected.bin, the bytes of the file worked out field by field. Sections:
// [run] (with "own.<code> = <master code>" for the own diagnosis codes),
// [totals] (the header is written when present), then per statement
// [statement] (ask_head columns, "newon = 1,5,31" for the visit days),
// [first], [diagnosis], [memoline], [memoM], [prescription], [line] (the
// ask_slip line) and [memoJ] (a claim memo of the line before).
namespace {

QDir goldenDir() { return edi060golden::caseRoot(QStringLiteral("golden")); }

struct GoldenCase {
    std::string name;
};

// Every subfolder counts as a case, so a new case needs only a folder with its two files and no
// change here. If the golden folder is not found, the list is empty.
std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> out;
    for (const QString &dir : goldenDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        out.push_back({dir.toStdString()});
    return out;
}

// The overload is picked by the type of the member being set, so a member of another type needs
// one of its own before it can be listed below. The number conversions give 0 for text that is no
// number, without an error: a mistyped value surfaces only as a difference in the bytes.
void assign(QString &m, const QString &v) { m = v; }
void assign(short &m, const QString &v) { m = v.toShort(); }
void assign(int &m, const QString &v) { m = v.toInt(); }
void assign(float &m, const QString &v) { m = v.toFloat(); }
void assign(double &m, const QString &v) { m = v.toDouble(); }
// Only "1" sets a flag; "true" or "yes" would clear it.
void assign(bool &m, const QString &v) { m = v == QLatin1String("1"); }

// Maps a field name as it stands in input.txt to the function that converts the text and stores it
// in a T.
template <typename T>
using Setters = std::map<QString, std::function<void(T &, const QString &)>>;

// The argument serves both as the key and as the member path, so ORV_FIELD(settings.EDI_T) is
// found under "settings.EDI_T" and assigns o.settings.EDI_T. Renaming a member therefore renames
// its key, and the input files that use it must follow.
#define ORV_FIELD(name) {QStringLiteral(#name), [](auto &o, const QString &v) { assign(o.name, v); }}

// Like the tables after it, this one is built on the first call and then shared by all cases. The
// own diagnosis codes are not in it, since readInput collects those separately.
const Setters<Edi060Run> &runSetters()
{
    static const Setters<Edi060Run> s{
        ORV_FIELD(ym), ORV_FIELD(number), ORV_FIELD(week), ORV_FIELD(kind), ORV_FIELD(fileType), ORV_FIELD(today),
        ORV_FIELD(figureDays), ORV_FIELD(figureIndex), ORV_FIELD(figureAmount),
        ORV_FIELD(settings.EDI_T), ORV_FIELD(settings.NumberYouYang_T), ORV_FIELD(settings.HospitalGuBun_I),
        ORV_FIELD(settings.NameCEO_T), ORV_FIELD(settings.DiskMakerName_T), ORV_FIELD(settings.DiskMakerJumin_T),
        ORV_FIELD(settings.DeHengID_T), ORV_FIELD(settings.Ask_SW_Approval_No),
        ORV_FIELD(settings.DisBonKwaJukyoung_B), ORV_FIELD(settings.Dis_KwaRule_I),
        ORV_FIELD(settings.DisJungyekUse_B),
    };
    return s;
}

const Setters<Edi060Totals> &totalSetters()
{
    static const Setters<Edi060Totals> s{
        ORV_FIELD(count),         ORV_FIELD(Price_Tot_S),   ORV_FIELD(Price_BuDam_S),
        ORV_FIELD(Price_Excess_S), ORV_FIELD(Price_Chong_S), ORV_FIELD(Price_Jang_S),
    };
    return s;
}

const Setters<Edi060Statement> &statementSetters()
{
    // Fields of the claim head keep their prefix, so an input line reads "head.ChartNo_T = ..."
    // and not "ChartNo_T = ...".
    static const Setters<Edi060Statement> s{
        ORV_FIELD(serial),
        ORV_FIELD(head.AskSw_I), ORV_FIELD(head.MyuNo_L), ORV_FIELD(head.ChartNo_T), ORV_FIELD(head.IpWe_I),
        ORV_FIELD(head.JohapNo_T), ORV_FIELD(head.JungNo_T), ORV_FIELD(head.PiName_T), ORV_FIELD(head.Nm_T),
        ORV_FIELD(head.JuMin_T), ORV_FIELD(head.Jong_I), ORV_FIELD(head.KongSang_I),
        ORV_FIELD(head.XrayDrName_T), ORV_FIELD(head.XrayDrMunHer_T), ORV_FIELD(head.XRayDrJunMoonYe_T),
        ORV_FIELD(head.XRayDrJuMinNo_T), ORV_FIELD(head.MaChiDrName_T), ORV_FIELD(head.MaChiDrMunHer_T),
        ORV_FIELD(head.MaChiDrJunMoonYe_T), ORV_FIELD(head.MaChiDrJuMinNo_T), ORV_FIELD(head.TotNeWon_I),
        ORV_FIELD(head.YouYang_I), ORV_FIELD(head.YulYek1_I), ORV_FIELD(head.YulYek2_I),
        ORV_FIELD(head.Price_Tot_S), ORV_FIELD(head.Price_BuDam_S), ORV_FIELD(head.Price_Excess_S),
        ORV_FIELD(head.Price_Chong_S), ORV_FIELD(head.Price_Jang_S), ORV_FIELD(head.Price_Dae_S),
        ORV_FIELD(head.SaYouCode_T), ORV_FIELD(head.OldMyuNo_L), ORV_FIELD(head.OldjubSuNo_T),
        ORV_FIELD(head.StartYMD_T), ORV_FIELD(head.AskStartYMD_T), ORV_FIELD(head.AskEndYMD_T),
        ORV_FIELD(head.TooYakNebok_I), ORV_FIELD(head.TooYakJoosa_I), ORV_FIELD(head.Sepa_Ask_I),
        {QStringLiteral("newon"),
         [](Edi060Statement &st, const QString &v) {
             // Marks one visit day for each number: "1,5,31" makes three calls, each setting its
             // day to 1, and leaves the other days as they were. Blanks around a number and a
             // trailing comma do no harm.
             for (const QString &day : v.split(u',', Qt::SkipEmptyParts))
                 st.head.setNeWon_I(day.trimmed().toInt(), 1);
         }},
    };
    return s;
}

// The found flag has no entry, because the section heading alone sets it; a [first] section
// without fields still counts as found.
const Setters<Edi060FirstDiagnosis> &firstSetters()
{
    static const Setters<Edi060FirstDiagnosis> s{ORV_FIELD(in_i), ORV_FIELD(ipin_i), ORV_FIELD(kulga_i)};
    return s;
}

const Setters<Edi060Diagnosis> &diagnosisSetters()
{
    static const Setters<Edi060Diagnosis> s{
        ORV_FIELD(kwa_i),    ORV_FIELD(code_t),   ORV_FIELD(nmk_t),    ORV_FIELD(tukjung_t),
        ORV_FIELD(sanghe_t), ORV_FIELD(diskwa_i), ORV_FIELD(disymd_t), ORV_FIELD(yulyek_i),
    };
    return s;
}

// Serves both memo lists, [memoM] of the statement and [memoJ] of a line, which hold the same
// type.
const Setters<Edi060Memo> &memoSetters()
{
    static const Setters<Edi060Memo> s{ORV_FIELD(memocode_t), ORV_FIELD(memo1_t), ORV_FIELD(memo2_t),
                                       ORV_FIELD(memo3_t)};
    return s;
}

const Setters<Edi060PrescriptionRow> &prescriptionSetters()
{
    static const Setters<Edi060PrescriptionRow> s{
        ORV_FIELD(visitYmd), ORV_FIELD(Number_PS_I),  ORV_FIELD(Hang_T),     ORV_FIELD(Code_T),
        ORV_FIELD(CodeY_T),  ORV_FIELD(Ps_I),         ORV_FIELD(BunChongGu_I), ORV_FIELD(DosAsk_S),
        ORV_FIELD(PS_TuYak_S), ORV_FIELD(PS_HeSu_S), ORV_FIELD(Day_S),
    };
    return s;
}

// Fills the ask_slip record inside an Edi060Line, not the Edi060Line itself, so the keys carry no
// prefix and the line's memos are out of reach here.
const Setters<Class_W_Rec_Ask_Myu> &lineSetters()
{
    static const Setters<Class_W_Rec_Ask_Myu> s{
        ORV_FIELD(Hang_T),       ORV_FIELD(Mok_T),       ORV_FIELD(BunChongGu_I), ORV_FIELD(CodeY_T),
        ORV_FIELD(DanGa_S),      ORV_FIELD(DosAsk_S),    ORV_FIELD(Day_S),        ORV_FIELD(Price_S),
        ORV_FIELD(ChangeYmd_T),  ORV_FIELD(SuTakHosNo_T), ORV_FIELD(SuTakYmd_T),  ORV_FIELD(HakInCode_T),
        ORV_FIELD(WonNeSaYou_I),
    };
    return s;
}

#undef ORV_FIELD

struct GoldenInput {
    Edi060Run run;
    // Set by the [totals] heading even when no field follows; without that heading the output
    // begins directly with the first statement.
    bool header = false;
    Edi060Totals totals;
    QList<Edi060Statement> statements;
    // Kept only while reading; readInput turns it into the lookup function in the run's settings
    // at the end.
    std::map<QString, QString> ownCodes;
};

// Returns false only for a name missing from the table. Whether the value suits the field is not
// checked.
template <typename T>
bool setField(const Setters<T> &setters, T &target, const QString &name, const QString &value)
{
    const auto it = setters.find(name);
    if (it == setters.end())
        return false;
    it->second(target, value);
    return true;
}

// Reads input.txt; an unknown section or name fails the case.
bool readInput(const QString &path, GoldenInput &in, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open ") + path;
        return false;
    }
    // The current section carries over from line to line and decides which object the following
    // fields belong to.
    QString section;
    int lineNo = 0;
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Counted before blank lines and those starting with # are skipped, so an error names the
        // line as an editor shows it.
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Drops the first and last character, turning "[line]" into "line".
            section = line.mid(1, line.size() - 2);
            // A heading that starts a list entry appends it at once, and later fields go to the
            // last entry. In the order [statement], [line], [memoJ], [line], the memo stays with
            // the first line and the fields after it fill the second.
            if (section == QLatin1String("totals"))
                in.header = true;
            else if (section == QLatin1String("statement"))
                in.statements << Edi060Statement{};
            else if (section == QLatin1String("first") && !in.statements.isEmpty())
                in.statements.last().first.found = true;
            else if (section == QLatin1String("diagnosis") && !in.statements.isEmpty())
                in.statements.last().diagnoses << Edi060Diagnosis{};
            else if (section == QLatin1String("memoM") && !in.statements.isEmpty())
                in.statements.last().memosM << Edi060Memo{};
            else if (section == QLatin1String("prescription") && !in.statements.isEmpty())
                in.statements.last().prescriptions << Edi060PrescriptionRow{};
            else if (section == QLatin1String("line") && !in.statements.isEmpty())
                in.statements.last().lines << Edi060Line{};
            else if (section == QLatin1String("memoJ") && !in.statements.isEmpty() &&
                     !in.statements.last().lines.isEmpty())
                in.statements.last().lines.last().memosJ << Edi060Memo{};
            else if (section != QLatin1String("run") && section != QLatin1String("memoline")) {
                // Reached by unknown headings and also by known ones that come too early, such as
                // [memoJ] before the statement has a [line], because their branches above require
                // the parent to exist.
                error = QStringLiteral("line %1: section [%2] out of place").arg(lineNo).arg(section);
                return false;
            }
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them.
        const qsizetype eq = line.indexOf(u'=');
        const QString name = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // The blanks outside the quotes are already gone, so removing the quotes leaves those
        // inside: " A " in quotes stays three characters long. The size check keeps a single quote
        // character from counting as a pair.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        // False when there is no equals sign or nothing before it; such a line skips the branches
        // below and ends as an unknown field.
        bool known = eq > 0;
        if (known && section == QLatin1String("run")) {
            // The part after "own." is the clinic's code and the value its master code, so "own.X1
            // = Y2" stores Y2 under X1. These names are free and are not checked against a table.
            if (name.startsWith(QLatin1String("own.")))
                in.ownCodes[name.mid(4)] = value;
            else
                known = setField(runSetters(), in.run, name, value);
        } else if (known && section == QLatin1String("totals")) {
            known = setField(totalSetters(), in.totals, name, value);
        } else if (known) {
            // Fields go to the statement opened last. A [memoline] entry differs from the rest:
            // its name is ignored and each line adds its value to the list, so the order in the
            // input is the order of the memo lines.
            Edi060Statement &st = in.statements.last();
            if (section == QLatin1String("statement"))
                known = setField(statementSetters(), st, name, value);
            else if (section == QLatin1String("first"))
                known = setField(firstSetters(), st.first, name, value);
            else if (section == QLatin1String("diagnosis"))
                known = setField(diagnosisSetters(), st.diagnoses.last(), name, value);
            else if (section == QLatin1String("memoline"))
                st.memoLines << value;
            else if (section == QLatin1String("memoM"))
                known = setField(memoSetters(), st.memosM.last(), name, value);
            else if (section == QLatin1String("prescription"))
                known = setField(prescriptionSetters(), st.prescriptions.last(), name, value);
            else if (section == QLatin1String("line"))
                known = setField(lineSetters(), st.lines.last().line, name, value);
            else if (section == QLatin1String("memoJ"))
                known = setField(memoSetters(), st.lines.last().memosJ.last(), name, value);
        }
        // Stopping here keeps a misspelt field name from being passed over, which would leave the
        // field at its default and show only as a puzzling byte difference.
        if (!known) {
            error = QStringLiteral("line %1: unknown field \"%2\" in [%3]").arg(lineNo).arg(name, section);
            return false;
        }
    }
    const std::map<QString, QString> own = in.ownCodes;
    // The lookup holds its own copy of the map, so it stays valid when the run is copied or
    // outlives the input. A code that is not listed gives a null string.
    in.run.settings.ownDiseaseCode = [own](const QString &code) {
        const auto it = own.find(code);
        return it == own.end() ? QString() : it->second;
    };
    return true;
}

class Edi060Golden : public ::testing::TestWithParam<GoldenCase>
{
};

// Asserts are used up to the comparison because each step depends on the one before: bytes from a
// half-read input or a failed write would only give a misleading difference.
TEST_P(Edi060Golden, WritesTheExpectedBytes)
{
    const QDir dir(goldenDir().filePath(QString::fromStdString(GetParam().name)));
    GoldenInput in;
    QString error;
    ASSERT_TRUE(readInput(dir.filePath(QStringLiteral("input.txt")), in, error)) << error.toStdString();
    QFile expectedFile(dir.filePath(QStringLiteral("expected.bin")));
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << dir.path().toStdString();
    const QByteArray expected = expectedFile.readAll();

    // Header and statements go into the same buffer, since expected.bin holds the whole file and
    // offsets count from its first byte.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (in.header) {
        ASSERT_TRUE(writeHeader(out, in.run, in.totals));
    }
    for (const Edi060Statement &st : in.statements)
        ASSERT_TRUE(writeStatement(out, in.run, st));
    // An empty text means equal, sizes included; otherwise it is printed as the failure message.
    const std::string diff = edi060golden::firstDifference(expected, out.data());
    EXPECT_TRUE(diff.empty()) << diff;
}

// goldenCases() is evaluated when the tests are registered, so the folders must be in place before
// the program starts.
INSTANTIATE_TEST_SUITE_P(Edi060, Edi060Golden, ::testing::ValuesIn(goldenCases()), orvtest::caseName);

} // namespace
