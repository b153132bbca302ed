/*
 * Exercises the ward's admission grid, where column 1 holds the labels and a later column holds
 * one stay. The tests select a column and call wardAdmissionCommand with 1 to save, 2 to copy, 3
 * to paste or 4 to delete, so the active column decides which stay a command works on. Saved stays
 * go to the ip_inf table, and a second screen loads one again and feeds the stay list. Copy and
 * paste, list changes and the window caption are checked without stored rows.
 */
#include "ward/support/warddb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/base/msgservice.h"
#include "chart/panels/inpatientgrid.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/screen/chartscreen.h"
#include "ward/window/wardadmission.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::u;
namespace Grid = orv::chart::InpatientGrid;

namespace {

// Builds a fresh screen owned by the caller, so a second one shows what the database returns
// without cells left from the first.
std::unique_ptr<ChartScreen> wardScreen()
{
    auto s = std::make_unique<ChartScreen>(ChartVariant::Administration);
    orv::ward::setUpAdmissionGrid(s->Sp_W_IpInf);
    return s;
}

PublicDimRecord patient(const char *name)
{
    PublicDimRecord d;
    // The blanks must be trimmed on saving: the row is expected under 100 and loaded with 100.
    d.ChartNo_T = QStringLiteral(" 100 ");
    d.Nm_T = u(name);
    // Holds the main diagnosis here, whatever its name says: wardAdmissionListChanged copies it
    // into row 22.
    d.Tel_T = u("폐렴");
    return d;
}

// A typed value for every row of the ward's grid, as the load shows it again.
QString typedCell(const SpreadModel &g, int r)
{
    // Several kinds carry the row number in their value, so text that lands in a wrong row is
    // noticed. Grid::row must know the row, as its result is dereferenced; the caller passes 1 to
    // 66.
    switch (Grid::row(r)->kind) {
    case Grid::Kind::List:
        // Row 1 takes entry 10 counted from 0, the text 10.DRG, which is saved as ipwongb_i 10;
        // other lists take their second entry.
        return g.cell(r, 8).items.value(r == 1 ? 10 : 1);
    case Grid::Kind::Date:
        // The remainder keeps the day within 1 to 28, padded to two digits: row 2 gives 2 % 28 + 1
        // = 3, so 2024-03-03.
        return QStringLiteral("2024-03-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0'));
    case Grid::Kind::Check:
        return QStringLiteral("1");
    case Grid::Kind::Number:
        // The half would be lost if the number were stored as a whole one.
        return QString::number(r + 0.5);
    case Grid::Kind::Department:
        return g.cell(r, 8).items.value(0);
    case Grid::Kind::Doctor:
        return QStringLiteral("d%1").arg(r);
    case Grid::Kind::Value:
        return QStringLiteral("3");
    case Grid::Kind::Text:
    case Grid::Kind::Memo:
        return QStringLiteral("t%1").arg(r);
    }
    return {};
}

using WardAdmission = orvtest::WardDb<DbTest>;

} // namespace

// Rows 1 to 66 of a stay in column 8 go to the database and come back; the
// ward's stay kinds show in row 1 and store their position; the column's
// header is its stay number.
TEST_P(WardAdmission, StayRoundTripsThroughSaveAndLoad)
{
    auto s = wardScreen();
    SpreadModel &g = s->Sp_W_IpInf;
    // The column has to exist first, since typedCell reads the choices of its list cells.
    Grid::ensureColumn(g, 8);
    EXPECT_EQ(g.cell(1, 8).items, orv::ward::wardStayKinds());
    EXPECT_EQ(g.MaxRows(), 66);
    for (int r = 1; r <= 66; ++r)
        g.setText(r, 8, typedCell(g, r));
    // Column first, then row, the reverse of setText: this selects column 8 for the save.
    g.setActiveCell(8, 3);
    const PublicDimRecord dim = patient("홍길동");
    EXPECT_EQ(orv::ward::wardAdmissionCommand(*s, 1, {}, dim), Verdict::told(u("저장 완료")));
    // The date is that of row 2, stored without its hyphens.
    EXPECT_EQ(rowsOf(Sql("SELECT chartno_t, col_i, ipwongb_i, startymd_t FROM ip_inf")),
              QStringList{QStringLiteral("100|8|10|20240303")});

    auto loaded = wardScreen();
    orv::chart::IpInf_Load(*loaded, QStringLiteral("100"));
    for (int r = 1; r <= 66; ++r)
        EXPECT_EQ(loaded->Sp_W_IpInf.text(r, 8), g.text(r, 8)) << "row " << r;
    EXPECT_EQ(loaded->Sp_W_IpInf.text(1, 8), u("10.DRG"));
    // Column 1 holds labels, so a stay's number is its column less one: 8 - 1 = 7.
    EXPECT_EQ(loaded->Sp_W_IpInf.text(0, 8), QStringLiteral("7"));

    SpreadModel stays;
    orv::ward::rebuildStayList(loaded->Sp_W_IpInf, stays);
    // Columns without a stay add no row to the list.
    ASSERT_EQ(stays.MaxRows(), 1);
    EXPECT_EQ(stays.text(1, 1), QStringLiteral("7")) << "the stay number of column 8";
    EXPECT_EQ(stays.text(1, 2), u("10.DRG"));
    EXPECT_EQ(stays.text(1, 3), QStringLiteral("2024-03-03"));
    EXPECT_EQ(stays.text(1, 5), QStringLiteral("t11"));
    EXPECT_EQ(stays.text(1, 11), QStringLiteral("d18"));
}

// Nothing without a patient; delete asks and acts only on Yes.
TEST_P(WardAdmission, SaveAndDeleteNeedAPatientAndDeleteAsks)
{
    auto s = wardScreen();
    SpreadModel &g = s->Sp_W_IpInf;
    g.setText(2, 2, QStringLiteral("2024-03-01"));
    g.setActiveCell(2, 2);
    // A blank name counts as no patient although the chart number is filled; the save then ends
    // without a message and without a row.
    EXPECT_EQ(orv::ward::wardAdmissionCommand(*s, 1, {}, patient(" ")), Verdict::done());
    EXPECT_TRUE(rowsOf(Sql("SELECT col_i FROM ip_inf")).isEmpty());
    EXPECT_EQ(orv::ward::wardAdmissionCommand(*s, 1, {}, patient("홍길동")), Verdict::told(u("저장 완료")));

    int asked = 0;
    bool agree = false;
    // Captures by reference, so setting agree later changes the answer of this same callable.
    const auto confirm = [&] {
        ++asked;
        return agree;
    };
    orv::ward::wardAdmissionCommand(*s, 4, confirm, patient(""));
    EXPECT_EQ(asked, 0) << "no question without a patient";

    orv::ward::wardAdmissionCommand(*s, 4, confirm, patient("홍길동"));
    EXPECT_EQ(asked, 1);
    // A refused delete must leave both the stored row and the grid's cell.
    EXPECT_EQ(rowsOf(Sql("SELECT col_i FROM ip_inf")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(g.text(2, 2), QStringLiteral("2024-03-01"));

    agree = true;
    orv::ward::wardAdmissionCommand(*s, 4, confirm, patient("홍길동"));
    EXPECT_TRUE(rowsOf(Sql("SELECT col_i FROM ip_inf")).isEmpty());
    EXPECT_EQ(g.text(2, 2), QString());
}

ORV_DB_TEST_SUITE(WardAdmission);

namespace {

struct PasteCase {
    const char *name;
    int copyFrom; // active column at "복  사" (0: no copy)
    int pasteTo;
    bool pasted;
};

const PasteCase kPasteCases[] = {
    {"copy_then_paste", 3, 4, true},
    {"paste_before_any_copy", 0, 4, false},
    {"paste_onto_the_source", 3, 3, false},
    {"paste_onto_the_label_column", 3, 1, false},
    {"copy_from_the_label_column_takes_column_2", 1, 4, true},
};

class WardPaste : public ::testing::TestWithParam<PasteCase> {};

} // namespace

TEST_P(WardPaste, CopyAndPasteRules)
{
    const PasteCase &c = GetParam();
    // Copy and paste never reach a database: a connection never opened.
    AdoConnection none;
    const PublicDimRecord dim = patient("홍길동");
    auto s = wardScreen();
    SpreadModel &g = s->Sp_W_IpInf;
    // For 0 and 1 the text goes into column 2. With 0 it is there but never copied; with 1 the
    // copy takes column 2 in place of the labels.
    const int source = std::max(c.copyFrom, 2);
    g.setText(25, source, u("보호자"));
    g.setText(66, source, u("메모"));
    if (c.copyFrom > 0) {
        g.setActiveCell(c.copyFrom, 1);
        orv::ward::wardAdmissionCommand(*s, 2, {}, dim, none);
    }
    g.setActiveCell(c.pasteTo, 1);
    orv::ward::wardAdmissionCommand(*s, 3, {}, dim, none);
    // Column 4 is read in each case: a paste aimed at column 3 or 1 has to leave it without the
    // texts.
    EXPECT_EQ(g.text(25, 4) == u("보호자") && g.text(66, 4) == u("메모"), c.pasted);
}

INSTANTIATE_TEST_SUITE_P(Admission, WardPaste, ::testing::ValuesIn(kPasteCases), orvtest::caseName);

// A stay kind chosen in a column fills an empty main diagnosis with the one
// of the bed last picked, never over one already there; row 20 empties the
// column's doctor.
TEST(WardAdmissionLists, MainDiagnosisOnlyIntoAnEmptyRow22)
{
    auto s = wardScreen();
    SpreadModel &g = s->Sp_W_IpInf;
    const PublicDimRecord dim = patient("홍길동");
    g.setText(1, 2, u("1.보험입원"));
    // Arguments are column, then row, and the cell already holds the new kind when the change is
    // reported.
    orv::ward::wardAdmissionListChanged(*s, 2, 1, dim);
    EXPECT_EQ(g.text(22, 2), u("폐렴"));
    g.setText(22, 3, u("골절"));
    orv::ward::wardAdmissionListChanged(*s, 3, 1, dim);
    EXPECT_EQ(g.text(22, 3), u("골절"));
    g.setText(18, 2, u("김의사"));
    // The change is reported for row 20, but the effect lands in row 18, the doctor.
    orv::ward::wardAdmissionListChanged(*s, 2, 20, dim);
    EXPECT_EQ(g.text(18, 2), QString());
    // Column 1 is no stay, so its caption in row 22 must survive a change reported there.
    orv::ward::wardAdmissionListChanged(*s, 1, 1, dim);
    EXPECT_EQ(g.text(22, 1), u("주상병명")) << "the label column";
}

TEST(WardWindowCaption, HoldsChartNumberAndName)
{
    EXPECT_EQ(orv::ward::wardCaption(QStringLiteral("100"), u("홍길동")), u("입원관리 [ 챠트번호: 100 환자성명: 홍길동 ]"));
    // Empty values leave the fixed text and its blanks in place.
    EXPECT_EQ(orv::ward::wardCaption({}, {}), u("입원관리 [ 챠트번호:  환자성명:  ]"));
}
