#include "support/dbtest.h"
#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "examdesks/xray/xrayphrases.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

class XrayPhrases : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        exec(Sql(orvtest::kCreateSelectItem));
    }
    void addItem(int list, const char *l, const char *s, const char *c, const char *title)
    {
        exec(Sql("INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t) VALUES (?, ?, ?, ?, ?)",
                 {list, u(l), u(s), u(c), u(title)}));
    }
    // Two large groups of list 2, one with a small group of two entries (one
    // code of the full 10 characters), an entry whose small group has no
    // heading row, and a row of list 3.
    void addPhrases()
    {
        addItem(2, "A", "*", "*", "흉부");
        addItem(2, "A", "1", "*", "폐");
        addItem(2, "A", "1", "J18.9", "폐렴");
        addItem(2, "A", "1", "J20.9-LONG", "기관지염");
        addItem(2, "A", "2", "M54.5", "요통");
        addItem(2, "B", "*", "*", "복부");
        addItem(3, "A", "*", "*", "other list");
    }
    static QStringList column(const SpreadModel &g, int col)
    {
        QStringList out;
        for (int r = 1; r <= g.MaxRows(); ++r)
            out << g.text(r, col);
        return out;
    }
};

} // namespace

// The heading grid holds the group rows, the entry grid every row of list 2,
// each by key with hidden codes, grey headings and 38 spare rows; the tree
// nests entries under their small group and small groups under their large
// group, an orphan entry at the top level.
TEST_P(XrayPhrases, GridsAndTreeOfList2)
{
    addPhrases();
    SpreadModel head, entries;
    ASSERT_EQ(xrayPhrasesLoad(head, entries, 2, QString()), Verdict::done());
    ASSERT_EQ(head.MaxRows(), 3 + kPhraseSpareRows);
    EXPECT_EQ(column(head, 3).mid(0, 4), QStringList({u("흉부"), u("폐"), u("복부"), QString()}));
    ASSERT_EQ(entries.MaxRows(), 6 + kPhraseSpareRows);
    EXPECT_EQ(column(entries, 3).mid(0, 6),
              QStringList({"*", "*", "J18.9", "J20.9-LONG", "M54.5", "*"}));
    const QColor white = WinColor_To_QColor(Class_W_Const::Color_White);
    const QColor grey = WinColor_To_QColor(Class_W_Const::Color_BlackWhite);
    const QColor dark = WinColor_To_QColor(Class_W_Const::Color_BlackWhiteBlack);
    EXPECT_EQ(head.cell(1, 1).fore, white);
    EXPECT_EQ(head.cell(2, 2).fore, white);
    EXPECT_EQ(head.cell(1, 3).back, grey) << "a large group's heading";
    EXPECT_FALSE(head.cell(2, 3).back.isValid()) << "a small group's heading";
    EXPECT_EQ(entries.cell(1, 3).back, dark);
    EXPECT_EQ(entries.cell(1, 4).fore, WinColor_To_QColor(Class_W_Const::Color_Black));
    EXPECT_EQ(entries.cell(2, 4).back, grey);
    EXPECT_FALSE(entries.cell(3, 4).back.isValid());
    EXPECT_EQ(entries.cell(3, 1).fore, white);

    const QList<PhraseNode> expected{
        {"", "A", u("흉부"), false},
        {"A", "A^1", u("폐"), false},
        {"A^1", "A^1^J18.9", u("J18.9     폐렴"), true},
        {"A^1", "A^1^J20.9-LONG", u("J20.9-LONG기관지염"), true},
        {"", "A^2^M54.5", u("M54.5     요통"), true},
        {"", "B", u("복부"), false},
    };
    EXPECT_EQ(phraseTree(entries), expected);

    EXPECT_EQ(phraseGroupRow(head, 2, entries), 2);
    EXPECT_EQ(phraseGroupRow(head, 3, entries), 6);
}

// With a large group chosen (a bound value, quotes and all) only its rows
// come; a failed read leaves the spare rows and says why.
TEST_P(XrayPhrases, LargeGroupFilterAndFailure)
{
    addPhrases();
    addItem(2, "C'1", "*", "*", "quoted");
    SpreadModel head, entries;
    ASSERT_EQ(xrayPhrasesLoad(head, entries, 2, QStringLiteral(" B ")), Verdict::done());
    EXPECT_EQ(column(head, 3).mid(0, 1), QStringList({u("복부")}));
    EXPECT_EQ(entries.MaxRows(), 1 + kPhraseSpareRows);
    ASSERT_EQ(xrayPhrasesLoad(head, entries, 2, QStringLiteral("C'1")), Verdict::done());
    EXPECT_EQ(head.text(1, 3), QStringLiteral("quoted"));
    EXPECT_EQ(entries.MaxRows(), 1 + kPhraseSpareRows);

    exec(Sql("DROP TABLE select_item"));
    const Verdict failed = xrayPhrasesLoad(head, entries, 2, QString());
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(head.MaxRows(), kPhraseSpareRows);
    EXPECT_EQ(entries.MaxRows(), kPhraseSpareRows);
    EXPECT_TRUE(phraseTree(entries).isEmpty());
}

// Templates by code once their table exists; until then none, silently.
TEST_P(XrayPhrases, TemplatesOnceTheirTableExists)
{
    SpreadModel templates;
    templates.setMaxRows(3);
    EXPECT_EQ(xrayTemplatesLoad(templates), Verdict::done());
    EXPECT_EQ(templates.MaxRows(), 0);
    EXPECT_TRUE(msgs->shown().isEmpty());

    exec(Sql("CREATE TABLE xray_reportmemo (code_t varchar(10) NOT NULL DEFAULT ' ' PRIMARY KEY, "
             "nm_t varchar(60) NOT NULL DEFAULT ' ', finding_T text NOT NULL DEFAULT ' ')"));
    exec(Sql("INSERT INTO xray_reportmemo (code_t, nm_t, finding_T) VALUES ('B2', ?, ?), ('A1', 'normal', 'No active lesion.')",
             {u("골절"), QStringLiteral("Fracture.\r\nFollow-up.")}));
    resetXrayTemplateCheck();
    ASSERT_EQ(xrayTemplatesLoad(templates), Verdict::done());
    ASSERT_EQ(templates.MaxRows(), 2);
    EXPECT_EQ(column(templates, 1), QStringList({"A1", "B2"}));
    EXPECT_EQ(templates.text(2, 2), u("골절"));
    EXPECT_EQ(templates.text(2, 3), QStringLiteral("Fracture.\r\nFollow-up."));
    EXPECT_EQ(templates.activeRow(), 1);
}

ORV_DB_TEST_SUITE(XrayPhrases);

// Previews and the copy into the finding.
TEST(XrayFinding, PreviewAndCopy)
{
    EXPECT_EQ(xrayReportPreview(QStringLiteral("20261201"), QStringLiteral("2"), QStringLiteral("text")),
              QStringLiteral("[2026-12-012]\r\ntext"));
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"", "new", "new"},
        {"  ", "new", "new"},
        {" \r\n ", "new", " \r\n \r\nnew"},
        {"old", "new", "old\r\nnew"},
        {"old\r\n", "new", "old\r\n\r\nnew"},
    };
    for (const auto &[finding, text, out] : cases)
        EXPECT_EQ(xrayFindingWith(QString::fromLatin1(finding), QString::fromLatin1(text)), QString::fromLatin1(out));
}
