/*
 * Checks the lists beside the notes, which are the patient's family, the report templates and the
 * item picks, and the short texts built from a chosen row. The database tests fill tables over the
 * shared AdoEngine() connection and close it before the loads that must find the new rows; then
 * they read the filled grid back. Grid rows count from 1, with the titles in row 0. The last test
 * needs no database, because its rules take a grid or plain texts.
 */
#include "chartwin/notes/notesdb.h"
#include "chart/support/chartdb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/notes/familylist.h"
#include "chartwin/notes/reporttemplates.h"
#include "chartwin/notes/yejinpicks.h"
#include "reception/records/class_w_rec_person.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
namespace Notes = orv::chartwin::Notes;
using orvtest::u;

namespace {

using NoteLists = orvtest::NotesDb;

void addPerson(const char *chartNo, const char *name, int family, const char *piJuMin, const char *tel,
               const char *johapNo, const char *jungNo, int kwa = 1, int sil = 2)
{
    // A failed ASSERT leaves this helper but not the test that called it, so the message carries
    // the database's errors. memosend_t and memo_t get different texts, so that a mix-up of the
    // two shows in the grid.
    ASSERT_TRUE(AdoEngine().Db.Exec(
        Sql("INSERT INTO person (chartno_t, nm_t, family_i, pijumin_t, telhome_t, johapno_t, jungno_t, kwa_i, sil_i,"
            " memosend_t, memo_t) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'send', 'memo')",
            {QString::fromUtf8(chartNo), QString::fromUtf8(name), family, QString::fromUtf8(piJuMin),
             QString::fromUtf8(tel), QString::fromUtf8(johapNo), QString::fromUtf8(jungNo), kwa, sil})))
        << AdoEngine().Db.Errors.join(QLatin1Char(' ')).toStdString();
}

// The open patient "100" of a family by insured person, telephone and card.
Class_W_Rec_Person openPatient(ChartScreen &s, int option)
{
    // The chart number and the name on the screen mark the patient as open, while the keys to
    // search by come from the returned record. The option chooses among them: 0 insured person, 1
    // telephone, 2 card.
    s.Mask_W_In.at(0) = QStringLiteral("100");
    s.Panel_W_Inf.at(0) = u("홍길동");
    s.Option_W_In = option;
    Class_W_Rec_Person p;
    p.PiJuMin_T = QStringLiteral("5001011234567");
    p.TelHome_T = QStringLiteral("02-123");
    p.JohapNo_T = QStringLiteral("J1");
    p.JungNo_T = QStringLiteral("C1");
    return p;
}

QStringList chartNumbers(const SpreadModel &g)
{
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r)
        out << g.text(r, 2);
    return out;
}

} // namespace

TEST_P(NoteLists, FamilyByEachOption)
{
    exec(Sql("SELECT 1"));
    addPerson("100", "홍길동", 1, "5001011234567", "02-123", "J1", "C1", 55, 3);
    addPerson("101", "홍아들", 3, "5001011234567", "02-999", "J1", "C2");
    addPerson("102", "이웃", 0, "6001011234567", "02-123", "J2", "C1");
    addPerson("103", "카드", 2, "7001011234567", "02-555", "J1", "C1");
    AdoEngine().Close_Db();
    ChartScreen s(ChartVariant::Doctor);

    struct OptionCase {
        int option;
        QStringList chartNos;
    };
    // Option 2 needs both card numbers to match: 101 shares J1 and 102 shares C1, yet just 103 and
    // the patient are listed. The order expected follows family_i downwards: 3 before 1, 1 before
    // 0, 2 before 1.
    for (const OptionCase &c : {OptionCase{0, {QStringLiteral("101"), QStringLiteral("100")}},
                                OptionCase{1, {QStringLiteral("100"), QStringLiteral("102")}},
                                OptionCase{2, {QStringLiteral("103"), QStringLiteral("100")}}}) {
        const Class_W_Rec_Person p = openPatient(s, c.option);
        Notes::FamilyList_Load(s, p);
        EXPECT_EQ(chartNumbers(s.Sp_W_Family), c.chartNos) << "option " << c.option;
    }
    // The grid still holds the last round, option 2, so 103 stands in row 1 and the patient in row
    // 2.
    const int own = chartNumbers(s.Sp_W_Family).indexOf(QStringLiteral("100")) + 1;
    EXPECT_EQ(s.Sp_W_Family.text(own, 3), u("홍길동"));
    EXPECT_EQ(s.Sp_W_Family.text(own, 8), Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(55)))
        << "the department item of the stored code";
    EXPECT_EQ(s.Sp_W_Family.text(own, 9), Class_W_Const::Item_PersonJinRouSilBun_T(3, 0));
    EXPECT_EQ(s.Sp_W_Family.text(own, 11), QStringLiteral("memo"));
    EXPECT_EQ(s.Sp_W_Family.text(0, 2), u("챠트번호"));
    EXPECT_EQ(Notes::familyRowToOpen(s, own), QString()) << "his own line opens nothing";
    EXPECT_EQ(Notes::familyRowToOpen(s, own == 1 ? 2 : 1), QStringLiteral("103"));
}

TEST_P(NoteLists, FamilyEmptyForBlankKeysOrNoPatientAndGrowsPastFifty)
{
    exec(Sql("SELECT 1"));
    // All 53 people share the insured person's number and have blanks for telephone and card. A
    // search by a blank key could therefore list them all, which the checks for 0 rows below rule
    // out.
    for (int i = 0; i < 53; ++i)
        addPerson(QByteArray::number(200 + i).constData(), "x", 0, "5001011234567", " ", " ", " ");
    AdoEngine().Close_Db();
    ChartScreen s(ChartVariant::Doctor);
    Class_W_Rec_Person p = openPatient(s, 0);
    Notes::FamilyList_Load(s, p);
    EXPECT_EQ(s.Sp_W_Family.MaxRows(), 53);

    p.JohapNo_T = QStringLiteral(" ");
    p.JungNo_T.clear();
    s.Option_W_In = 2;
    Notes::FamilyList_Load(s, p);
    EXPECT_EQ(s.Sp_W_Family.MaxRows(), 0) << "both card numbers blank";
    p.TelHome_T = QStringLiteral(" ");
    s.Option_W_In = 1;
    Notes::FamilyList_Load(s, p);
    EXPECT_EQ(s.Sp_W_Family.MaxRows(), 0);
    s.Option_W_In = -1;
    Notes::FamilyList_Load(s, openPatient(s, -1));
    EXPECT_EQ(s.Sp_W_Family.MaxRows(), 0) << "no option";
    // The keys are filled and option 0 would find 53 people, so the empty list comes from the
    // cleared name alone.
    Class_W_Rec_Person open = openPatient(s, 0);
    s.Panel_W_Inf.at(0).clear();
    Notes::FamilyList_Load(s, open);
    EXPECT_EQ(s.Sp_W_Family.MaxRows(), 0) << "no open patient";
}

TEST_P(NoteLists, TemplatesByCodeOnceTheEditorsTableExists)
{
    SpreadModel templates;
    EXPECT_EQ(Notes::ReportTemplates_Load(templates), Verdict::done());
    EXPECT_EQ(templates.MaxRows(), 0);
    EXPECT_FALSE(Notes::templatePreview(templates, 1).has_value());
    // The load above ran before the table existed, so the result of its check is reset before the
    // table is made and loaded again.
    Notes::resetTemplateTableCheck();
    ASSERT_TRUE(Schema::ensure(AdoEngine(), {orvtest::reportMemoTable()}));
    EXPECT_EQ(Notes::ReportTemplates_Load(templates), Verdict::done());
    EXPECT_FALSE(Notes::templatePreview(templates, 1).has_value()) << "an empty table leaves the preview as it was";
    // B goes in before A, so finding A's text in row 1 shows that the load sorts by code.
    exec(Sql("INSERT INTO xray_reportmemo (code_t, nm_t, finding_t) VALUES ('B', 'chest', 'clear lungs')"));
    exec(Sql("INSERT INTO xray_reportmemo (code_t, nm_t, finding_t) VALUES ('A', 'knee', 'no fracture')"));
    AdoEngine().Close_Db();
    EXPECT_EQ(Notes::ReportTemplates_Load(templates), Verdict::done());
    EXPECT_EQ(Notes::templatePreview(templates, 1), QStringLiteral("no fracture"));
    ASSERT_EQ(templates.MaxRows(), 2);
    EXPECT_EQ(templates.text(2, 2), QStringLiteral("chest"));
    EXPECT_EQ(templates.activeRow(), 1);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(NoteLists, LetterTabsAndGroupFilterOfListOne)
{
    exec(Sql("SELECT 1"));
    // Rows with * as their code are titles, and E7 belongs to list 0. Neither turns up under the
    // tabs, not even E7 under tab 2, although it begins with the same syllable as the item found
    // there.
    const char *rows[][5] = {
        {"1", "G1", "*", "*", "Group"},      {"1", "G1", "S1", "*", "Small"},    {"1", "G1", "S1", "E1", "가려움"},
        {"1", "G1", "S1", "E2", "나른함"},   {"1", "G1", "S2", "E3", "하품"},     {"1", "G2", "S9", "E4", "힣힣"},
        {"1", "G2", "S9", "E5", "ache"},     {"1", "G2", "S9", "E6", "Back pain"}, {"0", "G1", "S1", "E7", "가나"},
    };
    for (const auto &r : rows)
        exec(Sql("INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t) VALUES (?, ?, ?, ?, ?)",
                 {QString::fromUtf8(r[0]).toInt(), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                  QString::fromUtf8(r[3]), QString::fromUtf8(r[4])}));
    AdoEngine().Close_Db();
    const auto texts = [](const SpreadModel &g) {
        QStringList out;
        for (int r = 1; r <= g.MaxRows(); ++r)
            out << g.text(r, 4);
        return out;
    };
    SpreadModel grid;
    struct TabCase {
        int tab;
        QStringList texts;
    };
    // Tab 1 takes all letters, and Back pain precedes ache there because a capital B has a lower
    // character code than a small a. 힣 is the last Hangul syllable, so it tests the upper end of
    // tab 15.
    for (const TabCase &c : {TabCase{1, {QStringLiteral("Back pain"), QStringLiteral("ache"), u("가려움"), u("나른함"), u("하품"), u("힣힣")}},
                             TabCase{2, {u("가려움")}}, TabCase{3, {u("나른함")}}, TabCase{15, {u("하품"), u("힣힣")}},
                             TabCase{16, {QStringLiteral("ache")}}, TabCase{17, {QStringLiteral("Back pain")}}}) {
        Notes::letterSearch(grid, c.tab);
        EXPECT_EQ(texts(grid), c.texts) << "tab " << c.tab;
    }
    EXPECT_EQ(grid.text(1, 7), QStringLiteral("E6"));

    SpreadModel head(2, 5), list;
    head.setText(1, 1, QStringLiteral("G1"));
    head.setText(1, 2, QStringLiteral("*"));
    head.setText(2, 1, QStringLiteral("G1"));
    head.setText(2, 2, QStringLiteral("S1"));
    // Row 2 of head names G1 and S1 and gives that small group with its title. Row 1, with * as
    // small group, gives all five rows of G1 in list 1. The title rows of large and small groups
    // have different back colours.
    Notes::Select_Title_Group(head, list, 2);
    EXPECT_EQ(texts(list), (QStringList{QStringLiteral("Small"), u("가려움"), u("나른함")}));
    EXPECT_EQ(list.cell(1, 2).back, WinColor_To_QColor(12632256));
    Notes::Select_Title_Group(head, list, 1);
    EXPECT_EQ(list.MaxRows(), 5);
    EXPECT_EQ(list.cell(1, 4).back, WinColor_To_QColor(8421504));

    // The top left cell decides, not the chosen row: row 2 still names G1 and S1, which would
    // filter down to three rows, but the five stay and row 2 becomes active.
    head.setText(1, 1, QStringLiteral("7"));
    Notes::Select_Title_Group(head, list, 2);
    EXPECT_EQ(list.MaxRows(), 5) << "a number in the first cell scrolls instead of filtering";
    EXPECT_EQ(list.activeRow(), 2);
}

ORV_DB_TEST_SUITE(NoteLists);

TEST(NoteTexts, PreviewsAndMemo)
{
    SpreadModel reports(1, 3);
    reports.setText(1, 1, QStringLiteral("20050610"));
    reports.setText(1, 2, QStringLiteral("2"));
    reports.setText(1, 3, QStringLiteral("finding"));
    // The first two columns are joined without a separator, so 20050610 and 2 give 200506102. Row
    // 0 holds the titles and has no preview.
    EXPECT_EQ(Notes::reportPreview(reports, 1), QStringLiteral("[200506102]\r\nfinding"));
    EXPECT_FALSE(Notes::reportPreview(reports, 0).has_value());
    EXPECT_FALSE(Notes::templatePreview(reports, 2).has_value());
    EXPECT_EQ(Notes::templatePreview(reports, 1), QStringLiteral("finding"));
    EXPECT_EQ(Notes::memoWithText(QStringLiteral("  "), QStringLiteral("t")), QStringLiteral("t"));
    EXPECT_EQ(Notes::memoWithText(QStringLiteral("m"), QStringLiteral("t")), QStringLiteral("m\r\nt"));
}
