/*
 * Checks the admission grid, in which each column from 2 on is one stay of the patient. The tests
 * fill a screen's grid, save a column to ip_inf, load it into a fresh screen and compare texts or
 * stored values; others cover refused input, deleting, copying, and finding the stay that covers a
 * day. IpInf_Command acts on the active column, with 1 to save, 2 to copy, 3 to paste and 4 to
 * delete. The claim departments come from the shared setup record, which has to be filled before a
 * screen is used.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "app/settings/setup_rec.h"
#include "chart/panels/inpatientgrid.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/records/chartrec.h"
#include "chart/save/screentorecord.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/ipcalcrecord.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::kChartNo;
using orvtest::rows;
using orvtest::u;
namespace Grid = orv::chart::InpatientGrid;

namespace {

// Two claim departments: 01 내과 with its doctors, 13 with one doctor.
void twoClaimDepartments(SetupRecord &setup)
{
    // The count has to agree with the entries filled below, since departments and doctors are
    // looked up among them.
    setup.User.AskKwaSu_I = 2;
    setup.User.UserKwaTabIndex = 1;
    setup.Kwa(1).Hos.Kwa_I = 1;
    setup.Kwa(2).Hos.Kwa_I = 13;
    setup.Kwa(1).Hang.setDrName(1, u("김의사/내과"));
    setup.Kwa(1).Hang.setDrName(2, u("이의사"));
    setup.Kwa(2).Hang.setDrName(1, u("박의사"));
}

// A screen of the variant with its admission grid laid out and a patient open.
std::unique_ptr<ChartScreen> admissionScreen(ChartVariant v)
{
    auto s = std::make_unique<ChartScreen>(v);
    Grid::setUp(s->Sp_W_IpInf, v == ChartVariant::Doctor ? Grid::kDoctorRows : Grid::kAdminRows);
    // The blanks are deliberate: a save under this text is found again by a load with the plain
    // number.
    s->Mask_W_In.at(0) = QStringLiteral(" 100 ");
    // The save command takes a patient as open only when this name is not blank.
    s->Panel_W_Inf.at(0) = u("홍길동");
    return s;
}

// A value for every row of column 2, typed as the user would, and what the
// column shows after a save and a fresh load.
struct TypedStayCell {
    QString typed;
    QString shown;
};

// Picks a value by the row's kind, so a row added to the grid is covered without a change here.
// The row number is worked into dates, texts and numbers to make mixed-up columns show.
TypedStayCell typedStayCell(int r)
{
    switch (Grid::row(r)->kind) {
    case Grid::Kind::List: {
        const QStringList items = Grid::listItems(r);
        return {items.last(), items.last()};
    }
    case Grid::Kind::Date:
        // The remainder keeps the day between 1 and 28: row 30 gives 30 % 28 + 1 = 3, so
        // 2005-06-03.
        return {QStringLiteral("2005-06-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
                QStringLiteral("2005-06-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0'))};
    case Grid::Kind::Text:
    case Grid::Kind::Value:
    case Grid::Kind::Memo:
        // Texts come back without their outer blanks, except row 10, which keeps them.
        return {QStringLiteral(" t%1 ").arg(r), r == 10 ? QStringLiteral(" t10 ") : QStringLiteral("t%1").arg(r)};
    case Grid::Kind::Check:
        return {QStringLiteral("1"), QStringLiteral("1")};
    case Grid::Kind::Number:
        return {QStringLiteral("%1.5").arg(r), QStringLiteral("%1.5").arg(r)};
    case Grid::Kind::Department:
        return {u("13.이비인후과"), u("13.이비인후과")};
    case Grid::Kind::Doctor:
        // The doctor has to belong to the department chosen just above, because the loaded column
        // offers only that department's doctors.
        return {u("박의사"), u("박의사")};
    }
    return {};
}

} // namespace

class InpatientPanel : public orvtest::ChartDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::ChartDb<DbTest>::SetUp();
        // IpInf_Save and IpInf_Load take no setup argument, so the departments go into the shared
        // record.
        twoClaimDepartments(Setup_Rec());
    }
    static QStringList stays() { return rows(Sql("SELECT col_i, kwa_i, drname_t FROM ip_inf ORDER BY col_i")); }
};

TEST_P(InpatientPanel, EveryRowOfBothWindowsComesBackAfterSaveAndLoad)
{
    // Both variants save the same column of the same patient, so the second save has to update the
    // row of the first. The doctor variant must come first for the last check to mean anything.
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        SCOPED_TRACE(v == ChartVariant::Doctor ? "doctor" : "administration");
        const int last = v == ChartVariant::Doctor ? Grid::kDoctorRows : Grid::kAdminRows;
        auto typed = admissionScreen(v);
        for (int r = 1; r <= last; ++r)
            typed->Sp_W_IpInf.setText(r, 2, typedStayCell(r).typed);
        EXPECT_EQ(orv::chart::IpInf_Save(*typed, typed->Mask_W_In.at(0), 2), Verdict::told(u("저장 완료")));
        auto loaded = admissionScreen(v);
        orv::chart::IpInf_Load(*loaded, kChartNo);
        for (int r = 1; r <= last; ++r)
            EXPECT_EQ(loaded->Sp_W_IpInf.text(r, 2), typedStayCell(r).shown) << "row " << r;
        // The list has a blank item, the one doctor of department 13 and 19 empty places: 21 in
        // all.
        EXPECT_EQ(loaded->Sp_W_IpInf.cell(18, 2).items, (QStringList{QString(), u("박의사")} + QStringList(19, QString())));
    }
    // The administration chart's save leaves the doctor's rows 67 and 68 as they were.
    EXPECT_EQ(rows(Sql("SELECT prev_illness_i, sepa_ask_i, officenm_t FROM ip_inf")), QStringList{QStringLiteral("1|1|t9")});
}

TEST_P(InpatientPanel, StoredFormsOfDatesTextsAndMissingDepartments)
{
    auto s = admissionScreen(ChartVariant::Doctor);
    orv::app::SpreadModel &g = s->Sp_W_IpInf;
    // A blank date is stored as one blank, not as an empty text, and comes back empty.
    g.setText(2, 2, QStringLiteral("  "));
    g.setText(3, 2, QStringLiteral("20050610"));
    // Of these 17 syllables 15 are stored, as the text is cut to the length of its column.
    g.setText(9, 2, QStringLiteral("가나다라마바사아자차카타파하거너") + QStringLiteral("더"));
    // The 19 letters fit but the syllable after them does not, and it is dropped whole instead of
    // being cut in the middle of its bytes.
    g.setText(25, 2, QStringLiteral("abcdefghijklmnopqrs") + u("김"));
    g.setText(65, 2, QStringLiteral("   "));
    ASSERT_TRUE(orv::chart::IpInf_Save(*s, kChartNo, 2).ok);
    // The untouched department is stored as 0 and the unchosen admission kind as -1. On loading, 0
    // shows as the item for all departments and -1 as no choice.
    EXPECT_EQ(rows(Sql("SELECT startymd_t, endymd_t, officenm_t, bohoja_t, asking_t, kwa_i, ipwongb_i FROM ip_inf")),
              QStringList{QStringLiteral(" |20050610|") + u("가나다라마바사아자차카타파하거") + QStringLiteral("|abcdefghijklmnopqrs| |0|-1")});
    auto loaded = admissionScreen(ChartVariant::Doctor);
    orv::chart::IpInf_Load(*loaded, kChartNo);
    EXPECT_EQ(loaded->Sp_W_IpInf.text(2, 2), QString());
    EXPECT_EQ(loaded->Sp_W_IpInf.text(3, 2), QStringLiteral("2005-06-10"));
    EXPECT_EQ(loaded->Sp_W_IpInf.text(20, 2), u("00.모든과"));
    EXPECT_EQ(loaded->Sp_W_IpInf.text(1, 2), QString());
}

// Weight, height and the counts per day as the rule of typed numbers reads
// them: a unit after the number and full-width digits read; inf, an
// exponent or a negative weight refuses the save, naming the row.
TEST_P(InpatientPanel, NumberRowsAreStoredAsSeenOrRefused)
{
    const struct {
        const char *weight; // UTF-8, row 48 "체중"
        const char *stored; // wt_s, or nullptr: refused
    } cases[] = {{"60kg", "60"}, {"６２.５", "62.5"}, {"1e999", nullptr}, {"-5", nullptr}, {"inf", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.weight);
        // A refused case expects an empty table, so the row of the case before has to go first.
        exec(Sql("DELETE FROM ip_inf"));
        auto s = admissionScreen(ChartVariant::Doctor);
        s->Sp_W_IpInf.setText(48, 2, QString::fromUtf8(c.weight));
        const Verdict v = orv::chart::IpInf_Save(*s, kChartNo, 2);
        if (c.stored) {
            EXPECT_TRUE(v.ok) << v.text.toStdString();
            ASSERT_EQ(rows(Sql("SELECT wt_s FROM ip_inf")).size(), 1);
            // Compared as numbers, because the text form of a stored real may differ between
            // databases.
            EXPECT_EQ(rows(Sql("SELECT wt_s FROM ip_inf")).at(0).toDouble(), QString::fromLatin1(c.stored).toDouble());
            continue;
        }
        EXPECT_FALSE(v.ok);
        EXPECT_TRUE(v.text.startsWith(u("체중에는"))) << v.text.toStdString();
        EXPECT_TRUE(stays().isEmpty());
    }
}

// The date rows take a day of the calendar, typed with or without its
// separators; one that is no day refuses the save, naming the row, where it
// was stored as a blank date before.
TEST_P(InpatientPanel, DateRowsAreStoredAsDaysOrRefused)
{
    // The cases cover single-digit parts, which are padded, and two values that have the form of a
    // date but name no day: month 13 and February 30.
    const struct {
        const char *start; // row 2 "입원(통원)최초일자"
        const char *stored; // startymd_t, or nullptr: refused
    } cases[] = {{"2005-06-01", "20050601"}, {"20050601", "20050601"}, {"2005.6.1", "20050601"},
                 {"2005-13-01", nullptr},    {"2005-02-30", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        exec(Sql("DELETE FROM ip_inf"));
        auto s = admissionScreen(ChartVariant::Doctor);
        s->Sp_W_IpInf.setText(2, 2, QString::fromLatin1(c.start));
        const Verdict v = orv::chart::IpInf_Save(*s, kChartNo, 2);
        if (c.stored) {
            EXPECT_TRUE(v.ok) << v.text.toStdString();
            EXPECT_EQ(rows(Sql("SELECT startymd_t FROM ip_inf")), QStringList{QString::fromLatin1(c.stored)});
            continue;
        }
        EXPECT_FALSE(v.ok);
        EXPECT_TRUE(v.text.startsWith(u("입원(통원)최초일자에는 날짜를 "))) << v.text.toStdString();
        EXPECT_TRUE(stays().isEmpty());
    }
}

TEST_P(InpatientPanel, NothingIsSavedOrDeletedOutsideTheStayColumns)
{
    auto s = admissionScreen(ChartVariant::Doctor);
    // Column 1 holds the row titles, so a date there belongs to no stay.
    s->Sp_W_IpInf.setText(2, 1, QStringLiteral("2005-06-01"));
    // The plain done() differs from a told verdict: nothing was saved and there is nothing to
    // show.
    EXPECT_EQ(orv::chart::IpInf_Save(*s, kChartNo, 1), Verdict::done());
    EXPECT_EQ(orv::chart::IpInf_Save(*s, QStringLiteral("  "), 2), Verdict::done());
    EXPECT_TRUE(stays().isEmpty());
    // Returns false before asking, which is why no message has been shown.
    EXPECT_FALSE(orv::chart::IpInf_Delete_B(*s, kChartNo, 1));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(InpatientPanel, DeleteAsksThenEmptiesTheColumn)
{
    auto s = admissionScreen(ChartVariant::Doctor);
    s->Sp_W_IpInf.setText(22, 3, u("폐렴"));
    ASSERT_TRUE(orv::chart::IpInf_Save(*s, kChartNo, 3).ok);
    // The arguments are column, then row: the command below works on column 3.
    s->Sp_W_IpInf.setActiveCell(3, 5);
    msgs->answer(Msg::No);
    EXPECT_EQ(orv::chart::IpInf_Command(*s, 4), Verdict::done());
    EXPECT_EQ(stays().size(), 1);
    EXPECT_EQ(s->Sp_W_IpInf.text(22, 3), u("폐렴"));
    msgs->answer(Msg::Yes);
    EXPECT_EQ(orv::chart::IpInf_Command(*s, 4), Verdict::done());
    EXPECT_TRUE(stays().isEmpty());
    EXPECT_EQ(s->Sp_W_IpInf.text(22, 3), QString());
    // Deleting empties the stay's own column and leaves the titles in column 1.
    EXPECT_EQ(s->Sp_W_IpInf.text(22, 1), u("주상병명"));
    // One question for each of the two commands, the refused one included.
    ASSERT_EQ(msgs->shown().size(), 2);
    EXPECT_EQ(msgs->shown().at(0).text, u("입원정보를 삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("입원정보 삭제"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question);
}

// A delete that fails is what the command gives the window to show; the
// column keeps its texts.
TEST_P(InpatientPanel, AFailedDeleteIsTheCommandsVerdict)
{
    auto s = admissionScreen(ChartVariant::Doctor);
    s->Sp_W_IpInf.setText(22, 3, u("폐렴"));
    s->Sp_W_IpInf.setActiveCell(3, 5);
    // Without its table the delete fails in the database after the user has agreed to it.
    exec(Sql("DROP TABLE ip_inf"));
    AdoEngine().Close_Db();
    msgs->answer(Msg::Yes);

    const Verdict v = orv::chart::IpInf_Command(*s, 4);

    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error";
    EXPECT_EQ(s->Sp_W_IpInf.text(22, 3), u("폐렴"));
    EXPECT_EQ(msgs->shown().size(), 1) << "only the question";
}

TEST_P(InpatientPanel, SaveCommandNeedsAnOpenPatientAndSavesTheActiveColumn)
{
    auto s = admissionScreen(ChartVariant::Administration);
    s->Sp_W_IpInf.setActiveCell(4, 11);
    s->Sp_W_IpInf.setText(11, 4, QStringLiteral("301"));
    // With a blank name the command ends quietly, without saving and without a message.
    s->Panel_W_Inf.at(0) = QStringLiteral("  ");
    EXPECT_EQ(orv::chart::IpInf_Command(*s, 1), Verdict::done());
    EXPECT_TRUE(stays().isEmpty());
    s->Panel_W_Inf.at(0) = u("홍길동");
    EXPECT_EQ(orv::chart::IpInf_Command(*s, 1), Verdict::told(u("저장 완료")));
    EXPECT_EQ(rows(Sql("SELECT chartno_t, col_i, room_t FROM ip_inf")), QStringList{QStringLiteral("100|4|301")});
}

TEST_P(InpatientPanel, LoadRunsOncePerOpeningAndGrowsTheGridForLateStays)
{
    // Column 9 lies far to the right and names an unknown department. The row in column 0 is no
    // stay, and the one of patient 200 must stay out.
    exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, kwa_i, drname_t, nursename_t) VALUES ('100', 9, 99, ?, 'n9'),"
             " ('100', 0, 1, 'x', 'n0'), ('200', 2, 1, 'y', 'other')",
             {u("최의사")}));
    AdoEngine().Close_Db();
    auto s = admissionScreen(ChartVariant::Doctor);
    orv::chart::IpInf_Load(*s, kChartNo);
    EXPECT_EQ(s->Sp_W_IpInf.MaxCols(), 10);
    // The heading numbers the stays from 1, so it is the column less one.
    EXPECT_EQ(s->Sp_W_IpInf.text(0, 9), QStringLiteral("8"));
    EXPECT_EQ(s->Sp_W_IpInf.text(17, 9), QStringLiteral("n9"));
    // A department no item holds: nothing chosen, no doctor list, the doctor still shown.
    EXPECT_EQ(s->Sp_W_IpInf.text(20, 9), QString());
    EXPECT_TRUE(s->Sp_W_IpInf.cell(18, 9).items.isEmpty());
    EXPECT_EQ(s->Sp_W_IpInf.text(18, 9), u("최의사"));
    EXPECT_EQ(s->Sp_W_IpInf.cell(1, 9).items, Grid::listItems(1));
    // The second load must keep this text: IpInf_Loaded_B is set by the first one. Only after the
    // flag is cleared are the stored values read again.
    s->Sp_W_IpInf.setText(17, 9, QStringLiteral("typed"));
    orv::chart::IpInf_Load(*s, kChartNo);
    EXPECT_EQ(s->Sp_W_IpInf.text(17, 9), QStringLiteral("typed"));
    s->IpInf_Loaded_B = false;
    orv::chart::IpInf_Load(*s, kChartNo);
    EXPECT_EQ(s->Sp_W_IpInf.text(17, 9), QStringLiteral("n9"));
}

// The stay look-ups of both windows over the stays as the panel loads them:
// column 2 (01) 06-01..06-05 discharged, column 3 (13) from 06-03 open,
// column 4 (01) 06-04..06-06 not discharged; column 6 (01) from 06-20,
// behind the empty column 5.
TEST_P(InpatientPanel, StayLookUpsReadTheLoadedPanel)
{
    exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, kwa_i, startymd_t, endymd_t, tewon_yn_i, prev_illness_i) VALUES"
             " ('100', 2, 1, '20050601', '20050605', 1, 1), ('100', 3, 13, '20050603', ' ', 0, 2),"
             " ('100', 4, 1, '20050604', '20050606', 0, 3), ('100', 6, 1, '20050620', ' ', 0, 6)"));
    AdoEngine().Close_Db();
    struct Look {
        const char *name;
        ChartVariant variant;
        short departments;
        const char *kwa;
        const char *ymd;
        const char *start;
        short count;
        short illness;
    };
    // For 06-04 the administration variant takes the first match, column 2, and counts 3 days from
    // 06-01; the doctor variant takes the last, column 4, and counts 0. For 06-25 column 6 would
    // fit but lies behind the empty column 5, so column 4 gives 21 days from 06-04. Its end of
    // 06-06 does not close it, as it is not discharged. The illness is filled only for the doctor
    // variant.
    const Look looks[] = {
        {"first_covering_column", ChartVariant::Administration, 1, "01.내과", "20050604", "20050601", 3, 0},
        {"last_covering_column", ChartVariant::Doctor, 1, "01.내과", "20050604", "20050604", 0, 3},
        {"open_end", ChartVariant::Administration, 1, "13.이비인후과", "20050701", "20050603", 28, 0},
        {"empty_column_ends_the_search", ChartVariant::Doctor, 1, "01.내과", "20050625", "20050604", 21, 3},
        {"other_departments_passed_over", ChartVariant::Administration, 2, "01.내과", "20050605", "20050601", 4, 0},
        {"own_department_only", ChartVariant::Doctor, 2, "13.이비인후과", "20050605", "20050603", 2, 2},
    };
    for (const Look &l : looks) {
        SCOPED_TRACE(l.name);
        auto s = admissionScreen(l.variant);
        orv::chart::IpInf_Load(*s, kChartNo);
        // The day goes into both date fields, so a case does not depend on which of them its
        // variant reads.
        s->DateCombo_W_Slip = QString::fromLatin1(l.ymd);
        s->Mask_W_In.at(1) = QString::fromLatin1(l.ymd);
        s->Panel_W_Kwa = u(l.kwa);
        // A copy, so the changed department count does not reach the shared record.
        SetupRecord setup = Setup_Rec();
        setup.User.AskKwaSu_I = l.departments;
        ChartRecord rec;
        rec.Head.IpWe_I = 2;
        IpCalcRecord stay;
        orv::chart::stayFromPanel(*s, rec, setup, l.variant == ChartVariant::Doctor, stay);
        EXPECT_EQ(stay.StartYmd_T, QString::fromLatin1(l.start));
        EXPECT_EQ(rec.Head.IpWon_Count_I, l.count);
        EXPECT_EQ(stay.Prev_Illness_I, l.illness);
    }
}

ORV_DB_TEST_SUITE(InpatientPanel);

TEST(InpatientPanelCells, CopyPasteAndDropDownReactions)
{
    SetupRecord &setup = Setup_Rec();
    twoClaimDepartments(setup);
    auto s = admissionScreen(ChartVariant::Doctor);
    orv::app::SpreadModel &g = s->Sp_W_IpInf;
    g.setText(11, 2, QStringLiteral("301"));
    g.setActiveCell(2, 5);
    // Pasting before anything was copied changes nothing.
    orv::chart::IpInf_Command(*s, 3);
    EXPECT_EQ(g.text(11, 3), QString());
    orv::chart::IpInf_Command(*s, 2);
    // The active column is still the copied one; pasting onto itself must not lose its texts.
    orv::chart::IpInf_Command(*s, 3);
    EXPECT_EQ(g.text(11, 2), QStringLiteral("301"));
    g.setActiveCell(3, 5);
    orv::chart::IpInf_Command(*s, 3);
    EXPECT_EQ(g.text(11, 3), QStringLiteral("301"));
    EXPECT_EQ(g.text(11, 1), u("입원실 구분1"));
    // Copying from the title column is ignored, and the remembered column stays 2.
    g.setActiveCell(1, 1);
    orv::chart::IpInf_Command(*s, 2);
    EXPECT_EQ(s->IpInf_CopyCol_I, 2);

    s->Sp_W_Dis.setText(1, 12, u("급성 기관지염"));
    g.setText(1, 3, u("1.보험입원"));
    // Choosing an admission kind in row 1 brings the diagnosis name from the first row of Sp_W_Dis
    // into row 22. The administration variant, tested below, leaves that row empty.
    orv::chart::IpInf_ComboChanged(*s, 3, 1);
    EXPECT_EQ(g.text(22, 3), u("급성 기관지염"));
    g.setText(18, 3, u("이의사"));
    g.setText(20, 3, u("13.이비인후과"));
    // 이의사 belongs to department 1, so the change to 13 clears the name and builds a new list,
    // whose first item is blank.
    orv::chart::IpInf_ComboChanged(*s, 3, 20);
    EXPECT_EQ(g.text(18, 3), QString());
    EXPECT_EQ(g.cell(18, 3).items.value(1), u("박의사"));

    auto admin = admissionScreen(ChartVariant::Administration);
    admin->Sp_W_IpInf.setText(1, 2, u("1.보험입원"));
    admin->Sp_W_Dis.setText(1, 12, u("급성 기관지염"));
    orv::chart::IpInf_ComboChanged(*admin, 2, 1);
    EXPECT_EQ(admin->Sp_W_IpInf.text(22, 2), QString());
    admin->Panel_W_Kwa = u("13.이비인후과");
    // Takes over the department the chart is open in.
    orv::chart::IpInf_DepartmentButton(*admin, 2);
    EXPECT_EQ(admin->Sp_W_IpInf.text(20, 2), u("13.이비인후과"));
    EXPECT_EQ(orv::chart::stayCaption(7), u(" 입원횟차 : 6"));
}
