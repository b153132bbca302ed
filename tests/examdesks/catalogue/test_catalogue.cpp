/*
 * Checks the saves behind the examination desks' catalogues: replacing a whole catalogue from a
 * grid, renaming an item together with the rows that refer to it, and storing routines.
 * catalogueMode() picks the tables, with 1 for the laboratory, 2 for x-ray and 3 for
 * physiotherapy. Each test seeds tables or fills a SpreadModel, calls one save, and compares both
 * the returned Verdict and the rows left in the database. Routines share the line tables with the
 * patients' orders and are told apart by a chart number beginning with ^^.
 */
#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "examdesks/catalogue/catalogue.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

class Catalogues : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }

    // The rows of `sql`, each row's columns joined by "|".
    QStringList rows(const char *sql)
    {
        // The number of columns is the number of commas before " FROM " plus one: "SELECT g_t,
        // n_t, nm_t FROM" gives 3. The statement must therefore write FROM in capitals between
        // spaces, and no selected expression may contain a comma.
        const int columns = int(QString::fromUtf8(sql).section(QStringLiteral(" FROM "), 0, 0).count(QLatin1Char(','))) + 1;
        QStringList out;
        DirectQuery q(programDb());
        const QueryResult r = q.Open(Sql(sql));
        // On an error the loop below is not entered, and the caller gets an empty list besides
        // this failure.
        EXPECT_NE(r, QueryResult::Error) << sql;
        for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < columns; ++i)
                cols << q.Text(i);
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Grid columns count from 1 and the list from 0, so the first cell lands in column 1. Columns past
// the end of the list are left as they are.
void setRow(SpreadModel &g, int r, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        g.setText(r, c + 1, cells.at(c));
}

} // namespace

// Unsorted groups, a heading, a row without a group and one without a
// number: saved sorted by group, number and code, numbered 1..n, the rows
// without group or number skipped; texts trimmed, cut without splitting a
// Hangul character, blanks stored as " ".
TEST_P(Catalogues, SaveReplacesTheCatalogueSortedAndCut)
{
    // An item that is not in the grid; it must be gone after the save, which replaces the
    // catalogue instead of adding to it.
    exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i, unit_t) "
             "VALUES ('OLD', '1', 'X', 'old', ' ', ' ', 1, ' ')"));
    SpreadModel g(6, 7);
    const QString longName = QStringLiteral("a") + QString(35, QChar(0xAC00)); // 71 bytes
    setRow(g, 1, {"B", "1", "C2", u(" 혈당 "), "70", "110", "mg/dl"});
    setRow(g, 2, {"A", "*", "", u("일반"), "", "", ""});
    setRow(g, 3, {"", "1", "C3", u("그룹없음"), "", "", ""});
    setRow(g, 4, {"A", "2", "C1", longName, "", "", ""});
    setRow(g, 5, {"A", "", "C4", u("번호없음"), "", "", ""});
    setRow(g, 6, {"A", "10", "C5", "x", "", "", ""});
    const Verdict v = labSetupSave(catalogueMode(1), g);
    EXPECT_EQ(v, Verdict::told(u("저장완료")));
    EXPECT_TRUE(msgs->shown().isEmpty());
    // A Hangul syllable counts as two bytes: 1 + 29 × 2 = 59, and a 30th syllable would reach 61.
    const QString cut = QStringLiteral("a") + QString(29, QChar(0xAC00)); // 59 bytes
    // Numbers are sorted as text, so "*" comes before "10" and "10" before "2". Grid row 1 ends up
    // last because its group is B.
    EXPECT_EQ(rows("SELECT g_t, n_t, code_t, nm_t, min_t, max_t, unit_t, row_i FROM lab_setup ORDER BY row_i"),
              QStringList({u("A|*| |일반| | | |1"), u("A|10|C5|x| | | |2"), QStringLiteral("A|2|C1|") + cut + u("| | | |3"),
                           u("B|1|C2|혈당|70|110|mg/dl|4")}));
}

// Two grid rows with one group and number: the second insert fails on the
// key, and the old catalogue stays whole.
TEST_P(Catalogues, AFailedInsertKeepsTheOldCatalogue)
{
    // This catalogue is saved from six columns; the seventh, the unit, belongs to the laboratory
    // grid above.
    exec(Sql("INSERT INTO physic_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) "
             "VALUES ('OLD', '1', 'X', 'old', ' ', ' ', 1)"));
    SpreadModel g(2, 6);
    setRow(g, 1, {"A", "1", "C1", "one", "", ""});
    setRow(g, 2, {"A", "1", "C2", "two", "", ""});
    const Verdict v = labSetupSave(catalogueMode(3), g);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    // Finding only the old row shows that the first insert, which had succeeded, was undone as
    // well.
    EXPECT_EQ(rows("SELECT g_t, n_t, nm_t FROM physic_setup"), QStringList{QStringLiteral("OLD|1|old")});
}

ORV_DB_TEST_SUITE(Catalogues);

namespace {

// One attempt to rename item A/1. When message is empty and renamed is false, the save is expected
// to fail without a text.
struct RenameCase {
    const char *name;
    int mode;
    // Whether the order and routine lines should follow the item to its new key.
    bool lines;
    const char *newG, *newN;
    const char *message;  // "" none
    bool renamed;         // the catalogue row moved
};

// A/2 exists in every case, which makes it the occupied target. The long group is six syllables,
// 12 bytes at two each, and the long number has 11 digits, one over the limit.
const RenameCase kRenames[] = {
    {"lab_with_lines", 1, true, "B", "5", "", true},
    {"lab_catalogue_only", 1, false, "B", "5", "", true},
    {"xray_with_usage_tables", 2, true, "B", "5", "", true},
    {"xray_without_lines", 2, false, "B", "5", "", true},
    {"physic_with_lines", 3, true, "B", "5", "", true},
    {"key_already_there", 1, true, "A", "2", "변경하려고 하는 Group, Number가 이미 있습니다.", false},
    {"xray_key_already_there", 2, true, "A", "2", "변경하려고 하는 Group, Number가 이미 있습니다.", false},
    {"group_over_10_bytes", 1, true, "가나다라마바", "5", "변경 후 Group, Number는 10 바이트까지 입력하세요.", false},
    {"number_over_10_bytes", 3, true, "B", "12345678901", "변경 후 Group, Number는 10 바이트까지 입력하세요.", false},
    {"empty_number_silent", 1, true, "B", "", "", false},
};

class Renames : public DbCaseTest<RenameCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }

    int count(const QString &sql)
    {
        DirectQuery q(programDb());
        // COUNT(*) gives a row even for an empty table, so any other result means that the
        // statement failed.
        EXPECT_EQ(q.Open(Sql(sql)), QueryResult::Rows) << sql.toStdString();
        return q.Int(0);
    }
};

} // namespace

TEST_P(Renames, MoveTheItemEverywhereOrNowhere)
{
    const RenameCase &c = row();
    const CatalogueMode &mode = catalogueMode(c.mode);
    const QString setup = QLatin1String(mode.setupTable);
    const QString lines = QLatin1String(mode.linesTable);
    // A/1 is the item to rename. A/2 serves as the occupied key and as the neighbour whose lines
    // must not move.
    for (const char *n : {"1", "2"})
        exec(Sql(QStringLiteral("INSERT INTO %1 (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) "
                                "VALUES ('A', ?, 'FEE', 'item', ' ', ' ', 7)")
                     .arg(setup),
                 {QString::fromUtf8(n)}));
    // A patient's line and a routine's line of the item, and another item's line.
    exec(Sql(QStringLiteral("INSERT INTO %1 (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t) VALUES "
                            "('P1', '20261201', 1, 'A', '1', 'FEE'), ('^^R1', '^^^^^^^^', 1, 'A', '1', 'FEE'), "
                            "('P1', '20261201', 2, 'A', '2', 'FEE')")
                 .arg(lines)));
    // The usage tables are filled in every mode, so the laboratory and physiotherapy cases also
    // show that they are left alone there.
    exec(Sql("INSERT INTO xray_ybsetup (g_t, n_t, ybcode_t) VALUES ('A', '1', 'Y1'), ('A', '2', 'Y1')"));
    exec(Sql("INSERT INTO xray_yblistsetup (g_t, n_t, ybcode_t) VALUES ('A', '1', 'Y1')"));

    const Verdict v = labModifySave(mode, {QStringLiteral("A"), QStringLiteral("1"), u(c.newG), u(c.newN), c.lines});
    // A refusal carries its text; the other cases return a plain success or failure.
    if (*c.message) {
        EXPECT_EQ(v, Verdict::refused(u(c.message)));
    } else {
        EXPECT_EQ(v, c.renamed ? Verdict::done() : Verdict::failed());
    }

    // Selects the rows under the new key. It is used only after a successful rename, because in
    // the occupied-key cases A/2 has rows of its own.
    const QString moved = QStringLiteral("g_t = '%1' AND n_t = '%2'").arg(u(c.newG), u(c.newN));
    // The fee code and the position go with the item.
    if (c.renamed) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND code_t = 'FEE' AND row_i = 7").arg(setup, moved)),
                  1);
        // Two lines move, the patient's and the routine's; without the lines option none may
        // appear under the new key.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(lines, moved)), c.lines ? 2 : 0);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE g_t = 'A' AND n_t = '1'").arg(setup)), c.renamed ? 0 : 1);
    const bool linesMoved = c.renamed && c.lines;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE g_t = 'A' AND n_t = '1'").arg(lines)), linesMoved ? 0 : 2);
    // The neighbour's line stays in every case, whether the rename succeeds or not.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE g_t = 'A' AND n_t = '2'").arg(lines)), 1);
    // The usage rows follow an x-ray item even when its lines do not, so c.lines plays no part
    // here.
    const bool usageMoved = c.renamed && c.mode == 2;
    EXPECT_EQ(count("SELECT COUNT(*) FROM xray_ybsetup WHERE g_t = 'A' AND n_t = '1'"), usageMoved ? 0 : 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM xray_yblistsetup WHERE g_t = 'A' AND n_t = '1'"), usageMoved ? 0 : 1);
}

ORV_DB_CASE_TEST_SUITE(Renames, kRenames);

namespace {
using Routines = Catalogues;

// Shapes a grid as a routine's paper, with four columns: group, number, fee code and text.
void paperOf(SpreadModel &g, const QList<QStringList> &rows)
{
    g.setMaxRows(int(rows.size()));
    g.setMaxCols(4);
    for (int r = 0; r < rows.size(); ++r)
        setRow(g, r + 1, rows.at(r));
}
} // namespace

TEST_P(Routines, ASecondSaveLeavesExactlyTheNewLines)
{
    const CatalogueMode &lab = catalogueMode(1);
    SpreadModel three;
    paperOf(three, {{"A", "*", "", u("일반")}, {"A", "1", "F1", u(" 혈당")}, {"", "", "", "gap"}, {"A", "2", "F2", "Hb"}});
    EXPECT_EQ(labRtSave(lab, QStringLiteral(" 01 "), u("기본"), three), Verdict::told(u("저장 완료")));
    EXPECT_EQ(rows("SELECT chartno_t, ymd_t, listrow_i, value_t, g_t, n_t, code_t, kwa_i, labper_t FROM lab_list "
                   "ORDER BY listrow_i"),
              QStringList({u("^^01|^^^^^^^^|0|기본| | | |0| "), u("^^01|^^^^^^^^|1|일반|A|*| |0| "),
                           u("^^01|^^^^^^^^|2|혈당|A|1|F1|0| "), u("^^01|^^^^^^^^|3|Hb|A|2|F2|0| ")}));
    SpreadModel one;
    paperOf(one, {{"B", "1", "F3", "x"}});
    EXPECT_EQ(labRtSave(lab, QStringLiteral("01"), u("바뀜"), one), Verdict::told(u("저장 완료")));
    EXPECT_EQ(rows("SELECT listrow_i, value_t, g_t FROM lab_list ORDER BY listrow_i"),
              QStringList({u("0|바뀜| "), u("1|x|B")}));
    const QList<RoutineHead> heads = routineHeads(lab);
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads.at(0).code, QStringLiteral("01"));
    EXPECT_EQ(heads.at(0).name, u("바뀜"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// A code over 13 bytes is cut once: the second save deletes the first's
// lines instead of colliding with them.
TEST_P(Routines, ALongCodeSavedTwiceLeavesOneSet)
{
    const CatalogueMode &physic = catalogueMode(3);
    SpreadModel paper;
    paperOf(paper, {{"A", "1", "F1", "x"}, {"A", "2", "F2", "y"}});
    // Sixteen letters, of which the first 13 are kept, up to M.
    const QString code = QStringLiteral("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(labRtSave(physic, code, QStringLiteral("n"), paper), Verdict::told(u("저장 완료")));
    EXPECT_EQ(labRtSave(physic, code, QStringLiteral("n"), paper), Verdict::told(u("저장 완료")));
    EXPECT_EQ(rows("SELECT chartno_t, listrow_i, sttime_t FROM physic_list ORDER BY listrow_i"),
              QStringList({"^^ABCDEFGHIJKLM|0| ", "^^ABCDEFGHIJKLM|1| ", "^^ABCDEFGHIJKLM|2| "}));
    // value(0) gives an empty head when the list is empty, so a missing routine fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(routineHeads(physic).value(0).code, QStringLiteral("ABCDEFGHIJKLM"));
}

TEST_P(Routines, EachModeListsOnlyItsOwnAndNothingIsSavedWithoutCodeNameOrPaper)
{
    SpreadModel paper;
    paperOf(paper, {{"A", "1", "F1", "x"}});
    EXPECT_EQ(labRtSave(catalogueMode(1), QStringLiteral("L1"), QStringLiteral("lab"), paper).ok, true);
    EXPECT_EQ(labRtSave(catalogueMode(3), QStringLiteral("P1"), QStringLiteral("phy"), paper).ok, true);
    // Each of these three calls lacks one thing: the code, the name, or the rows of the paper. A
    // blank counts as empty.
    EXPECT_EQ(labRtSave(catalogueMode(3), QStringLiteral(" "), QStringLiteral("phy"), paper), Verdict::failed());
    EXPECT_EQ(labRtSave(catalogueMode(3), QStringLiteral("P2"), QStringLiteral(" "), paper), Verdict::failed());
    EXPECT_EQ(labRtSave(catalogueMode(3), QStringLiteral("P3"), QStringLiteral("n"), SpreadModel(0, 4)), Verdict::failed());
    // The heads are counted after the failed saves, so this also shows that none of those left a
    // routine behind.
    ASSERT_EQ(routineHeads(catalogueMode(1)).size(), 1);
    EXPECT_EQ(routineHeads(catalogueMode(1)).at(0).code, QStringLiteral("L1"));
    ASSERT_EQ(routineHeads(catalogueMode(3)).size(), 1);
    EXPECT_EQ(routineHeads(catalogueMode(3)).at(0).code, QStringLiteral("P1"));
}

ORV_DB_TEST_SUITE(Routines);
