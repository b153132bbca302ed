/*
 * Tests how stored prescriptions are saved, deleted, listed and edited in the database, and what
 * Enter does in the line grid. A prescription is one rt_head row plus numbered rt_slip lines. The
 * database tests seed those tables by SQL or through SaveRoutine, call the code under test on a
 * SpreadModel, and read the tables back as text through rtRows; Close_Db on the shared engine
 * comes before the first such call. The Enter cases run on a small grid with stub lookups and no
 * database.
 */
#include "chartwin/picklists/picksdb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "chartwin/picklists/rtinsert.h"
#include "masterdata/medi/class_w_rec_medi.h"

using namespace orv::app;
namespace Picks = orv::chartwin::Picks;
using orvtest::u;

namespace {

using RtInsert = orvtest::PicksDb;

// Fields are trimmed and joined with '|', so a code stored as a blank reads as an empty field, as
// in 'A|S1|rx1|3|0||only a name|0'. Any result other than Rows gives an empty list.
QStringList rtRows(const char *sql)
{
    QStringList out;
    Class_AdoEngine &e = AdoEngine();
    if (e.Open_Rs_I(Sql(sql)) == QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < e.Rs.FieldCount(); ++i)
                cols << e.Rs.Fields(i).toString().trimmed();
            out << cols.join(QLatin1Char('|'));
        }
    e.Close_Rs();
    return out;
}

QStringList heads() { return rtRows("SELECT ltitlecode_t, stitlecode_t, rtcode_t, titlenm_t FROM rt_head ORDER BY 1, 2, 3"); }
QStringList slips()
{
    return rtRows("SELECT ltitlecode_t, stitlecode_t, rtcode_t, row_i, Sw_I, Code_T, Nm_T, Ps_I FROM rt_slip"
                  " ORDER BY 1, 4");
}

// The heads stored, read into `head` as the dialog reads them; their count.
int headsRead(SpreadModel &head)
{
    AdoEngine().Close_Db();
    QStringList large;
    return Picks::RtHead_List_Load_I(head, large);
}

// The group fields hold combo texts with the code in front; the save stores just 'A' out of 'A
// Large'. The default code is lower case: the head is stored as RX1 while its lines keep rx1.
Picks::RtKey rxKey(const char *code = "rx1", const char *name = "Cold set")
{
    return {QStringLiteral("A     Large"), QStringLiteral("S1    Small"), u(code), u(name)};
}

// Grid cells count from 1, list indexes from 0, hence the + 1. An empty inner list leaves a blank
// row, and `spare` adds empty rows at the end.
void rxLines(SpreadModel &g, const QList<QStringList> &rows, int spare)
{
    g.setMaxRows(int(rows.size()) + spare);
    g.setMaxCols(7);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            g.setText(r + 1, c + 1, rows.at(r).at(c));
}

} // namespace

TEST_P(RtInsert, SaveReplacesLinesAndAnEmptyGridKeepsTheHead)
{
    // Both lines have the code RX1 but different large groups. Saving A/S1/rx1 must remove the
    // first, although the case differs, and leave the second; a delete by code alone would lose
    // it.
    exec(Sql("INSERT INTO rt_slip (ltitlecode_t, stitlecode_t, rtcode_t, row_i, Sw_I, Code_T, Nm_T)"
             " VALUES ('A', 'S1', 'RX1', 1, 3, 'OLD', 'old line'), ('B', 'S1', 'RX1', 1, 3, 'KEEP', 'other group')"));
    AdoEngine().Close_Db();
    SpreadModel lines;
    rxLines(lines, {{"J00", "Cold", "", "", "", "0", "1"},
                                       {},
                                       {"M1", "Drug", "3", "5", "TID", "2", "3"},
                                       {"", "only a name", "", "", "", "", ""}},
                                      50);
    EXPECT_EQ(Picks::SaveRoutine(orvtest::picksDb(), rxKey(), lines), Verdict::told(u("저장 완료")));
    EXPECT_EQ(heads(), QStringList({"A|S1|RX1|Cold set"}));
    // Line numbers count filled rows: M1 sits in grid row 3 but gets row_i 2, because row 2 is
    // empty. Column 7 gives Sw_I. Column 6 is stored as 0 or 1, so M1's '2' becomes 1.
    EXPECT_EQ(slips(), QStringList({"A|S1|rx1|1|1|J00|Cold|0", "A|S1|rx1|2|3|M1|Drug|1", "A|S1|rx1|3|0||only a name|0",
                                    "B|S1|RX1|1|3|KEEP|other group|0"}))
        << "lines numbered without the empty rows; a line without kind keeps kind 0";

    SpreadModel empty(50, 7);
    EXPECT_EQ(Picks::SaveRoutine(orvtest::picksDb(), rxKey("RX1", "Renamed"), empty), Verdict::told(u("저장 완료")));
    EXPECT_EQ(heads(), QStringList({"A|S1|RX1|Renamed"}));
    EXPECT_EQ(slips(), QStringList({"B|S1|RX1|1|3|KEEP|other group|0"}));
}

TEST_P(RtInsert, SaveAndDeleteChecksInOrder)
{
    AdoEngine().Close_Db();
    struct RtCheckCase {
        const char *name;
        Picks::RtKey key;
        const char *text;
    };
    // Some cases break several checks, which fixes the order: no_small_group also lacks code and
    // name but gets the group text, and no_code also lacks a name but gets the code text. '*', the
    // mark of group rows in rt_head, is refused as small group and as code.
    const RtCheckCase cases[] = {
        {"no_small_group", {u("A"), u(" "), u(""), u("")}, "Large Title 또는 Small Title의 선택을 하세요"},
        {"small_is_large_row", {u("A"), u("*     x"), u("RX"), u("n")}, "Large Title 또는 Small Title의 선택을 하세요"},
        {"no_code", {u("A"), u("S1"), u(" "), u("")}, "약속처방의 코드를 정확하게 입력하세요"},
        {"star_code", {u("A"), u("S1"), u("*"), u("n")}, "약속처방의 코드를 정확하게 입력하세요"},
        {"no_name", {u("A"), u("S1"), u("RX"), u(" ")}, "약속처방의 명칭을 정확하게 입력하세요"},
    };
    for (const RtCheckCase &c : cases) {
        SpreadModel none;
        EXPECT_EQ(Picks::SaveRoutine(orvtest::picksDb(), c.key, none), Verdict::refused(u(c.text))) << c.name;
        // The question is answered yes, so a refusal can only come from the checks, which are the
        // same as for a save.
        EXPECT_EQ(Picks::DeleteRoutine(orvtest::picksDb(), c.key, [] { return true; }), Verdict::refused(u(c.text)))
            << c.name;
    }
    EXPECT_TRUE(heads().isEmpty());
}

// A line's dose and days are read as the order grid reads them: what the
// rule of typed numbers reads is stored as seen, what it refuses is told,
// naming the column, with the cursor on it, and nothing is stored.
TEST_P(RtInsert, TypedDoseAndDaysAreStoredAsSeenOrRefused)
{
    AdoEngine().Close_Db();
    const struct {
        const char *dose, *days;
        const char *told; // "" when stored
    } kCases[] = {
        {"1e300", "3", "Dos - 1일 총투약량에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: 1e300"},
        {"2", "-5", "Day - 처방일수에는 0부터 9,999까지의 숫자를 입력하세요.\n입력한 값: -5"},
        {"2정", "3", "Dos - 1일 총투약량에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: 2정"},
        {"1,500", "１２", ""},
    };
    // The case that stores comes last: the tables are not emptied between cases, and each refusal
    // expects heads() to be empty.
    for (const auto &c : kCases) {
        SpreadModel lines;
        // The bad value is in the second line, so the cursor check on row 2 also shows that the
        // diagnosis above passes with blank dose and days.
        rxLines(lines, {{"J00", "Cold", "", "", "", "0", "1"}, {"M1", "Drug", u(c.dose), u(c.days), "TID", "2", "3"}}, 5);
        Picks::setRtNumberFields(lines);
        const Verdict v = Picks::SaveRoutine(orvtest::picksDb(), rxKey(), lines);
        if (*c.told) {
            EXPECT_FALSE(v.ok);
            EXPECT_EQ(v.text, u(c.told)) << c.dose << " " << c.days;
            EXPECT_EQ(lines.activeRow(), 2);
            EXPECT_EQ(lines.activeCol(), QString::fromUtf8(c.told).startsWith(u("Dos")) ? 3 : 4);
            EXPECT_TRUE(heads().isEmpty()) << "nothing stored";
        } else {
            EXPECT_EQ(v, Verdict::told(u("저장 완료")));
            // The thousands comma and the full-width digits count as numbers: '1,500' is stored as
            // 1500 and '１２' as 12. The diagnosis line has kind 1 and is filtered out.
            EXPECT_EQ(rtRows("SELECT Code_T, Dos_S, Day_S FROM rt_slip WHERE Sw_I = 3"), QStringList{"M1|1500|12"});
        }
    }
}

TEST_P(RtInsert, DeleteAsksThenRemovesHeadAndLines)
{
    AdoEngine().Close_Db();
    SpreadModel lines;
    rxLines(lines, {{"M1", "Drug", "1", "1", "", "0", "3"}}, 0);
    Picks::SaveRoutine(orvtest::picksDb(), rxKey(), lines);
    EXPECT_EQ(Picks::DeleteRoutine(orvtest::picksDb(), rxKey(), [] { return false; }), Verdict::done());
    EXPECT_EQ(heads().size(), 1) << "No keeps the prescription";
    EXPECT_EQ(Picks::DeleteRoutine(orvtest::picksDb(), rxKey(), [] { return true; }), Verdict::told(u("삭제 완료")));
    EXPECT_TRUE(heads().isEmpty());
    EXPECT_TRUE(slips().isEmpty());
}

TEST_P(RtInsert, HeadListCombosAndHeadEdits)
{
    exec(Sql("INSERT INTO rt_head (ltitlecode_t, stitlecode_t, rtcode_t, titlenm_t) VALUES ('A', '*', '*', 'Large'),"
             " ('A', 'S1', '*', 'Small'), ('A', 'S1', 'RX1', 'Cold set'), ('A', 'S2', '*', 'Second')"));
    exec(Sql("INSERT INTO rt_slip (ltitlecode_t, stitlecode_t, rtcode_t, row_i, Sw_I, Code_T, Nm_T)"
             " VALUES ('A', 'S1', 'RX1', 1, 3, 'M1', 'Drug')"));
    AdoEngine().Close_Db();
    SpreadModel head;
    QStringList large;
    EXPECT_EQ(Picks::RtHead_List_Load_I(head, large), 4);
    EXPECT_EQ(large, QStringList({" ", "A     Large"}));
    // Both combo lists open with a blank item, so S2 has index 2. RX1 is a prescription and not a
    // group, so it is not offered.
    EXPECT_EQ(Picks::smallGroupItems(head, large.at(1)), QStringList({" ", "S1    Small", "S2    Second"}));
    EXPECT_EQ(Picks::comboIndexOf(Picks::smallGroupItems(head, large.at(1)), QStringLiteral("s2")), 2);

    Picks::RtHead_EnterEdit(head, 4);
    EXPECT_EQ(head.MaxRows(), 4 + Picks::kRtHeadEditRows);
    head.setText(3, 3, QStringLiteral("rx9"));
    EXPECT_EQ(Picks::RtHead_Cell_Save(orvtest::picksDb(), head, 3, 3), Verdict::done());
    EXPECT_EQ(heads(), QStringList({"A|*|*|Large", "A|S1|*|Small", "A|S1|RX9|Cold set", "A|S2|*|Second"}));
    // Column 7 holds the code as stored. It has to follow the save, or the next edit of this row
    // would look for RX1, which is no longer there.
    EXPECT_EQ(head.text(3, 7), QStringLiteral("RX9"));
    head.setText(3, 3, QString());
    head.setText(3, 4, QString());
    EXPECT_EQ(Picks::RtHead_Cell_Save(orvtest::picksDb(), head, 4, 3), Verdict::done());
    EXPECT_EQ(heads().size(), 3);
    EXPECT_EQ(slips().size(), 1) << "deleting a head keeps its lines";
}

// A head row read before another workstation deleted its head, or gave it
// another code: its edit writes nothing (the old head is not made again,
// the other's not deleted) and says so; the list is then read again.
TEST_P(RtInsert, AHeadRowWhoseHeadWentElsewhereWritesNothing)
{
    const struct {
        const char *name;
        const char *elsewhere;
        const char *code, *title; // typed into row 2
        QStringList headsAfter;
    } cases[] = {
        {"given_another_code_then_renamed_here", "UPDATE rt_head SET rtcode_t = 'RX2' WHERE rtcode_t = 'RX1'", "rx1",
         "mine", {"A|S1|*|Small", "A|S1|RX2|Cold set"}},
        {"deleted_then_given_a_code_here", "DELETE FROM rt_head WHERE rtcode_t = 'RX1'", "rx3", "Cold set",
         {"A|S1|*|Small"}},
        {"deleted_then_deleted_here", "DELETE FROM rt_head WHERE rtcode_t = 'RX1'", "", "", {"A|S1|*|Small"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM rt_head"));
        exec(Sql("INSERT INTO rt_head (ltitlecode_t, stitlecode_t, rtcode_t, titlenm_t) VALUES ('A', 'S1', '*', 'Small'),"
                 " ('A', 'S1', 'RX1', 'Cold set')"));
        SpreadModel head;
        ASSERT_EQ(headsRead(head), 2);
        Picks::RtHead_EnterEdit(head, 2);
        // The change comes after the list was read, so row 2 still stands for RX1. In the first
        // case a save without a check would put RX1 back beside RX2.
        orvtest::execElsewhere(db, {Sql(QString::fromLatin1(c.elsewhere))});
        head.setText(2, 3, u(c.code));
        head.setText(2, 4, u(c.title));
        EXPECT_EQ(Picks::RtHead_Cell_Save(orvtest::picksDb(), head, 4, 2), Picks::rtHeadsChangedElsewhere());
        EXPECT_EQ(heads(), c.headsAfter);
    }
}

ORV_DB_TEST_SUITE(RtInsert);

namespace {

struct RtEnterCase {
    const char *name;
    int col;
    QStringList rowBefore;  // row 2, columns 1 to 7
    QStringList rowAfter;
    int nextRow, nextCol;
    bool warned;
};

// Code and names are fixed, so the cases differ in classification and price alone. The expected
// text 'Drug' shows that the line takes NmE_T, not NmK_T.
Class_W_Rec_Medi rxItem(short boHum, short ilBan, double priceJe, short hakJang)
{
    Class_W_Rec_Medi m;
    m.Code_T = QStringLiteral("M1");
    m.NmK_T = u("약");
    m.NmE_T = QStringLiteral("Drug");
    m.BunBoHum_I = boHum;
    m.BunILBan_I = ilBan;
    m.PriceJe_S = priceJe;
    m.BunHakJang_I = hakJang;
    m.BunChongGu_I = 0;
    m.BunWonNeWe_I = 1;
    return m;
}

// The row above holds 2, 3 and TID: a medicine or injection copies them, a fee item gets 1, 1 and
// no usage. An empty code clears the row and moves on to row 3; an unknown one clears it and
// stays. From column 3 on the texts are left alone, and in column 7 the cursor stays too.
const RtEnterCase kRtEnters[] = {
    {"empty_code_clears", 1, {"", "x", "1"}, {"", "", "", "", "", "", ""}, 3, 1, false},
    {"medicine_takes_usage_above", 1, {"m1"}, {"M1", "Drug", "2", "3", "TID", "0", "3"}, 2, 3, false},
    {"injection_flag", 1, {"inj"}, {"M1", "Drug", "2", "3", "TID", "1", "3"}, 2, 3, true},
    {"fee_item_ones", 1, {"fee"}, {"M1", "Drug", "1", "1", "", "0", "3"}, 2, 3, false},
    {"disease", 1, {"j00"}, {"J00", "Cold", "", "", "", "", "1"}, 3, 1, false},
    {"unknown_cleared", 1, {"zz", "x"}, {"", "", "", "", "", "", ""}, 2, 1, false},
    {"name_only_kind_2", 2, {"", "note"}, {"", "note", "", "", "", "", "2"}, 3, 1, false},
    {"dose_moves_right", 3, {"M1"}, {"M1", "", "", "", "", "", ""}, 2, 4, false},
    {"flag_to_next_row", 6, {"M1"}, {"M1", "", "", "", "", "", ""}, 3, 1, false},
    {"kind_nothing", 7, {"M1"}, {"M1", "", "", "", "", "", ""}, 2, 7, false},
};

class RtEnter : public ::testing::TestWithParam<RtEnterCase>
{
};

} // namespace

TEST_P(RtEnter, ByColumn)
{
    const RtEnterCase &c = GetParam();
    SpreadModel lines;
    rxLines(lines, {{"M0", "above", "2", "3", "TID", "0", "3"}, c.rowBefore}, 2);
    Picks::RtLineLookups l;
    // The stubs match lower-case text, so the code must arrive as typed; the M1 or J00 seen
    // afterwards comes from the looked-up record. Both stubs refuse 'zz'.
    l.medi = [](const QString &code, Class_W_Rec_Medi &m) {
        if (code == QStringLiteral("m1"))
            m = rxItem(12, 0, 10, 0);
        else if (code == QStringLiteral("inj"))
            m = rxItem(17, 0, 0, 17);
        else if (code == QStringLiteral("fee"))
            m = rxItem(2, 0, 0, 0);
        else
            return false;
        return true;
    };
    l.dis = [](const QString &code, QString &disCode, QString &disName) {
        if (code != QStringLiteral("j00"))
            return false;
        disCode = QStringLiteral("J00");
        disName = QStringLiteral("Cold");
        return true;
    };
    Verdict warning;
    const Picks::RtEnterMove move = Picks::RtList_Enter(lines, 2, c.col, l, &warning);
    QStringList row;
    for (int col = 1; col <= 7; ++col)
        row << lines.text(2, col);
    EXPECT_EQ(row, c.rowAfter);
    EXPECT_EQ(move.row, c.nextRow);
    EXPECT_EQ(move.col, c.nextCol);
    EXPECT_EQ(!warning.text.isEmpty(), c.warned);
}

INSTANTIATE_TEST_SUITE_P(Rx, RtEnter, ::testing::ValuesIn(kRtEnters), orvtest::caseName);
