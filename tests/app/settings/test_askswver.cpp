#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/appschema.h"
#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/settings/askswver.h"
#include "app/text/inifile.h"

#include <QFile>

using namespace orv::app;

namespace {

const QString kFile = QStringLiteral("\\ini\\AskSwVer.ini");

struct SetupRow {
    const char *key;
    int row;
    const char *value;
};
using SetupRows = QList<SetupRow>;

// Three claim departments with roundings 1, 0, 3; a fourth department
// section beyond the count; the general section and a user whose id ends
// in digits, each with rows 23 and 53 that are no department's.
const SetupRows kModeOff{
    {"^^orv00", 23, "7"}, {"^^orv00", 53, "7"}, {"^^orv01", 23, "0"}, {"^^orv01", 53, "1"},
    {"^^orv02", 23, "0"}, {"^^orv02", 53, "0"}, {"^^orv03", 23, "0"}, {"^^orv03", 53, "3"},
    {"^^orv04", 23, "0"}, {"^^orv04", 53, "4"}, {"kim01", 23, "5"},   {"kim01", 53, "5"},
};
// The same after a switch-on.
const SetupRows kModeOn{
    {"^^orv00", 23, "7"},  {"^^orv00", 53, "7"}, {"^^orv01", 23, "-1"}, {"^^orv01", 53, "2"},
    {"^^orv02", 23, "-1"}, {"^^orv02", 53, "2"}, {"^^orv03", 23, "-1"}, {"^^orv03", 53, "2"},
    {"^^orv04", 23, "-1"}, {"^^orv04", 53, "4"}, {"kim01", 23, "5"},    {"kim01", 53, "5"},
};

struct ClickCase {
    const char *name;
    SetupRows before;
    bool fileBefore;  // kept roundings 1, 0, 3 from an earlier switch-on
    bool modeOn;      // as the settings in memory say
    int color;
    bool fileAfter;
    SetupRows after;
};

const ClickCase kClicks[] = {
    {"switch_on", kModeOff, false, false, AskSwVer::kOnColor, true, kModeOn},
    {"switch_on_again_within_the_login", kModeOn, true, false, AskSwVer::kOnColor, true, kModeOn},
    {"switch_off_restores_the_kept_roundings", kModeOn, true, true, AskSwVer::kOffColor, false, kModeOff},
    {"switch_off_without_file_only_recolours", kModeOn, false, true, AskSwVer::kOffColor, false, kModeOn},
};

} // namespace

// The settings rows and the file of a case, on the test's database.
template <typename Base>
class CertificationFixture : public Base
{
protected:
    void arrange(const SetupRows &rows, bool fileBefore)
    {
        this->exec(Sql(orv::app::tables().first().createSql));
        for (const SetupRow &r : rows)
            this->exec(Sql::insert(QStringLiteral("setup"), {QStringLiteral("userid_t"), QStringLiteral("row_i"),
                                                             QStringLiteral("setup_t")},
                                   {QString::fromUtf8(r.key), r.row, QString::fromUtf8(r.value)}));
        if (fileBefore) {
            const char *kept[] = {"1", "0", "3"};
            S_Module::Ini_Write(QStringLiteral("AskSwVer"), QStringLiteral("Color"), QStringLiteral("Color"),
                                QStringLiteral("255"));
            for (int i = 0; i < 3; ++i)
                S_Module::Ini_Write(QStringLiteral("AskSwVer"), QStringLiteral("Julsa"),
                                    QStringLiteral("Kwa%1").arg(i + 1), QLatin1String(kept[i]));
        }
    }

    QString setupValue(const char *key, int row)
    {
        AdoEngine().Open_Rs_I(Sql("SELECT setup_t FROM setup WHERE userid_t = ? AND row_i = ?",
                                  {QString::fromUtf8(key), row}));
        const QString v = AdoEngine().Rs.Text(QStringLiteral("setup_t"));
        AdoEngine().Close_Rs();
        return v;
    }
};

class CertificationMode : public CertificationFixture<DbTest>
{
};

class CertificationClick : public CertificationFixture<DbCaseTest<ClickCase>>
{
};

TEST_P(CertificationClick, LabelClick)
{
    const ClickCase &c = row();
    // In certification mode the roundings in memory read 2; a second click
    // within the login still has the values of the login.
    const QList<int> julsa = c.modeOn ? QList<int>{2, 2, 2} : QList<int>{1, 0, 3};
    arrange(c.before, c.fileBefore);

    const AskSwVer::ClickOutcome out = AskSwVer::Label_Click(c.modeOn, julsa);
    EXPECT_EQ(out.color, c.color);
    EXPECT_EQ(out.verdict, Verdict::done());

    EXPECT_EQ(QFile::exists(OrvPaths::map(kFile)), c.fileAfter);
    for (const SetupRow &r : c.after)
        EXPECT_EQ(setupValue(r.key, r.row), QString::fromUtf8(r.value)) << r.key << " row " << r.row;
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(CertificationClick, kClicks);

TEST_P(CertificationMode, SwitchOnKeepsRoundingsInTheFile)
{
    arrange(kModeOff, false);
    AskSwVer::Label_Click(false, {1, 0, 3});

    const auto read = [](const char *section, const QString &entry) {
        return S_Module::Ini_Read_T(QStringLiteral("AskSwVer"), QLatin1String(section), entry);
    };
    EXPECT_EQ(read("Color", QStringLiteral("Color")), QStringLiteral("255"));
    EXPECT_EQ(read("AskKwaSu", QStringLiteral("Cnt")), QStringLiteral("3"));
    EXPECT_EQ(read("Julsa", QStringLiteral("Kwa1")), QStringLiteral("1"));
    EXPECT_EQ(read("Julsa", QStringLiteral("Kwa2")), QStringLiteral("0"));
    EXPECT_EQ(read("Julsa", QStringLiteral("Kwa3")), QStringLiteral("3"));
    EXPECT_EQ(read("Ask", QStringLiteral("Ver3")), QStringLiteral("-1"));
    EXPECT_EQ(AskSwVer::Login_Color(), AskSwVer::kOnColor);
}

TEST_P(CertificationMode, FailedWriteGivesTheErrorAndRollsBack)
{
    arrange(kModeOff, false);
    exec(Sql("DROP TABLE setup"));

    const Verdict v = AskSwVer::Setup_Rows_Write(1, QStringLiteral("2"), QStringLiteral("-1"));
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error";
    EXPECT_FALSE(programDb().InTransaction()) << "nothing of the write is left open";

    const AskSwVer::ClickOutcome out = AskSwVer::Label_Click(false, {1, 0, 3});
    EXPECT_EQ(out.color, AskSwVer::kOnColor);
    EXPECT_FALSE(out.verdict.ok);
    EXPECT_FALSE(out.verdict.text.isEmpty()) << "the first department's error, once";
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the label shows the verdict";
}

TEST_P(CertificationMode, FailedSwitchOffKeepsTheFileWithTheRoundingsToRestore)
{
    arrange(kModeOff, false);
    ASSERT_EQ(AskSwVer::Label_Click(false, {1, 0, 3}).verdict, Verdict::done());
    exec(Sql("DROP TABLE setup"));

    const AskSwVer::ClickOutcome off = AskSwVer::Label_Click(true, {2, 2, 2});

    EXPECT_FALSE(off.verdict.ok);
    EXPECT_TRUE(QFile::exists(OrvPaths::map(kFile))) << "the only record of the roundings before the switch-on";
    EXPECT_EQ(S_Module::Ini_Read_T(QStringLiteral("AskSwVer"), QStringLiteral("Julsa"), QStringLiteral("Kwa3")),
              QStringLiteral("3"));
}

ORV_DB_TEST_SUITE(CertificationMode);

struct ColorCase {
    const char *name;
    const char *fileColor;  // nullptr: no file
    std::optional<int> color;
};

const ColorCase kColors[] = {
    {"no_file", nullptr, std::nullopt},
    {"kept_colour", "255", 255},
    {"not_a_number_changes_nothing", "red", std::nullopt},
};

TEST(CertificationLabel, LoginColor)
{
    for (const ColorCase &c : kColors) {
        SCOPED_TRACE(c.name);
        orvtest::TempHome home;
        if (c.fileColor)
            S_Module::Ini_Write(QStringLiteral("AskSwVer"), QStringLiteral("Color"), QStringLiteral("Color"),
                                QLatin1String(c.fileColor));
        EXPECT_EQ(AskSwVer::Login_Color(), c.color);
    }
    EXPECT_EQ(AskSwVer::toColor(AskSwVer::kOffColor), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(AskSwVer::toColor(AskSwVer::kOnColor), QColor(Qt::red));
}
