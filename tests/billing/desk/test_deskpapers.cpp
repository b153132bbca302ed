/*
 * Checks the texts and sheets the cash desk prepares for paper: the order list made from a chart's
 * lines, the usage text boxes and their files, and the receipts and prescriptions. The order list
 * and the usage texts are tested on plain objects and a temporary home. The sheets are tested on a
 * database with a priced visit, where the desk is loaded, then activated, and its tabs are opened
 * after that, because the later steps read what the earlier ones filled.
 */
#include "support/cases.h"
#include "billing/support/deskdb.h"

#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/cp949.h"
#include "billing/desk/cashdeskhooks.h"
#include "billing/desk/deskpapers.h"
#include "chart/records/chartrec.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv::app;
using namespace orv::billing;
using orvtest::u;

namespace {

// An order line of the order-list cases.
struct ListLine {
    const char *code;
    short cls, ilban, wonbon, sw;
    double price;
    bool outside;
};

// A case lists its input lines and the rows expected from them; an empty rows list means that
// every line is left out.
struct OrderListCase {
    const char *name;
    bool inHouseInjections;
    std::vector<ListLine> lines;
    std::vector<const char *> rows; // column 2 then column 6 of each row, in order
};

// The code is padded to ten columns before the name, so YA1 gets seven blanks and YA1# gets six.
// Injection rows start with a blank, come after the drugs even when ordered first, and say whether
// they are given outside (원외) or in the house (원내). A zero price drops a plain drug but not one
// marked with # or +, and the zero-priced J1- shows only beside a priced injection.
const OrderListCase kOrderLists[] = {
    {"drug_on_the_prescription", false, {{"A1", 12, 0, 0, 3, 100, true}}, {"YA1       name A1", ""}},
    {"in_house_drug_left_out", false, {{"A1", 12, 0, 0, 3, 100, false}}, {}},
    {"zero_price_left_out", false, {{"A1", 12, 0, 0, 3, 0, true}}, {}},
    {"zero_price_hash_kept", false, {{"A1#", 12, 0, 0, 3, 0, true}}, {"YA1#      name A1#", ""}},
    {"zero_price_plus_of_a_drug", false, {{"A1+", 0, 0, 14, 3, 0, true}}, {"비급여YA1+      name A1+", ""}},
    {"star_on_a_general_line", false, {{"A1*", 1, 3, 0, 3, 100, true}}, {"부담100%비급여YA1*      name A1*", ""}},
    {"outside_injection_after_drugs", false,
     {{"J1", 16, 0, 0, 3, 100, true}, {"A1", 12, 0, 0, 3, 100, true}},
     {"YA1       name A1", "", " YJ1       name J1", " 원외"}},
    {"in_house_injection_needs_the_option", false, {{"J1", 16, 0, 0, 3, 100, false}}, {}},
    {"in_house_injection_with_the_option", true, {{"J1", 16, 0, 0, 3, 100, false}}, {" YJ1       name J1", " 원내"}},
    {"no_priced_injection_lists_none", true, {{"J1-", 0, 0, 17, 3, 0, true}}, {}},
    {"operator_injection_with_a_priced_one", true,
     {{"J1-", 0, 0, 17, 1, 0, true}, {"J2", 0, 5, 0, 3, 100, true}},
     {" 비급여YJ1-      name J1-", " 원외", " 비급여YJ2       name J2", " 원외"}},
    {"injection_not_ordered_is_left_out", true, {{"J1", 16, 0, 0, 1, 100, true}}, {}},
};

class OrderList : public ::testing::TestWithParam<OrderListCase> {};

} // namespace

TEST_P(OrderList, RowsOfTheCase)
{
    const OrderListCase &c = GetParam();
    auto chart = std::make_unique<ChartRecord>();
    int n = 0;
    for (const ListLine &l : c.lines) {
        // Slip numbers start at 1. After the loop n is the number of lines filled, and only that
        // many are handed to fillOrderList.
        Class_W_Rec_Chart_Slip &s = chart->Slip(++n);
        s.Code_T = QString::fromLatin1(l.code);
        s.CodeY_T = QStringLiteral("Y") + s.Code_T;
        s.Nm_T = QStringLiteral("name ") + s.Code_T;
        s.BunBoHum_I = l.cls;
        s.BunILBan_I = l.ilban;
        s.WonBon_BunBoHum_I = l.wonbon;
        s.Sw_I = l.sw;
        s.PriceJe_S = l.price;
        s.Ps_I = l.outside ? 1 : 0;
        s.PS_TuYak_S = 0.5;
        s.PS_HeSu_S = 3;
        s.Day_S = 7;
    }
    Class_W_Setup_User user;
    user.Cho_KorMedi_B = true;
    user.Print_PS_WonNeJuSa_B = c.inHouseInjections;
    SpreadModel grid;
    layOutOrderList(grid);
    // Three old rows with a text in the first show that the fill replaces the grid's content; a
    // case that expects no rows must bring the count down to 0.
    grid.setMaxRows(3);
    grid.setText(1, 2, QStringLiteral("old"));
    fillOrderList(grid, chart->Slips().first(std::size_t(n)), user);
    // The loop below indexes the expected rows by the grid's row count, so a wrong count has to
    // stop the test here.
    ASSERT_EQ(grid.MaxRows(), int(c.rows.size() / 2));
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        // Two entries describe one row: row 1 uses entries 0 and 1, row 2 uses entries 2 and 3.
        EXPECT_EQ(grid.text(r, 2), u(c.rows[std::size_t(2 * r - 2)])) << r;
        const QString usage = u(c.rows[std::size_t(2 * r - 1)]);
        // Only the start of the usage column is compared, so an empty expectation accepts whatever
        // usage text the row has.
        EXPECT_EQ(grid.text(r, 6).left(int(usage.size())), usage) << r;
        EXPECT_EQ(grid.text(r, 3), QStringLiteral(" 0.5"));
        EXPECT_EQ(grid.text(r, 4), QStringLiteral(" 3"));
        EXPECT_EQ(grid.text(r, 5), QStringLiteral(" 7"));
        EXPECT_EQ(grid.text(r, 1), QString());
    }
    EXPECT_EQ(grid.text(0, 6), u("용법"));
}

INSTANTIATE_TEST_SUITE_P(Desk, OrderList, ::testing::ValuesIn(kOrderLists), orvtest::caseName);

struct UsageCase {
    const char *name;
    const char *chart, *standard, *shown;
};

// The line break appears only between two texts. A chart text of nothing but blanks counts as
// empty, so the standard stands without a leading break.
const UsageCase kUsages[] = {
    {"chart_and_standard", "차트", "표준", "차트\r\n표준"},
    {"chart_alone", "차트", "", "차트"},
    {"blank_chart_gives_standard", "  ", "표준", "표준"},
    {"both_empty", "", "", ""},
};

class UsageBoxes : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageBoxes, ChartTextBeforeTheStandard)
{
    EXPECT_EQ(combinedUsageText(u(GetParam().chart), u(GetParam().standard)), u(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Desk, UsageBoxes, ::testing::ValuesIn(kUsages), orvtest::caseName);

class UsageSave : public ::testing::Test
{
protected:
    orvtest::TempHome home;
};

TEST_F(UsageSave, WritesTheWholeBoxInCp949WithCrLf)
{
    // The standard text is passed by reference and replaced by the save, so it starts with another
    // value to make the change visible.
    QString standard = QStringLiteral("old");
    EXPECT_EQ(saveUsageText(usageAdditionsFile(), u("차트\r\n식후"), standard), Verdict::told(u("저장완료")));
    EXPECT_EQ(standard, u("차트\r\n식후"));
    QFile f(usageAdditionsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The box has no break at its end and the file gets one. A Korean syllable takes two bytes in
    // CP949, so the file holds 4 + 2 + 4 + 2 = 12 bytes.
    EXPECT_EQ(f.readAll(), Cp949::encode(u("차트\r\n식후\r\n")));
    EXPECT_TRUE(usageAdditionsFile().endsWith(u("ini/용법추가사항.txt")));
    EXPECT_TRUE(dispensingNotesFile().endsWith(u("ini/조제시참고.txt")));
}

TEST_F(UsageSave, AnEmptyBoxLeavesCrLfAloneAndEmptiesTheStandard)
{
    QString standard = QStringLiteral("old");
    EXPECT_TRUE(saveUsageText(dispensingNotesFile(), QString(), standard).ok);
    EXPECT_TRUE(standard.isEmpty());
    QFile f(dispensingNotesFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n"));
}

TEST_F(UsageSave, AFailedWriteNamesTheFileAndStillChangesTheText)
{
    // A plain file takes the name of the folder, so the folder can't be made and the text file
    // can't be opened in it.
    QFile blocker(OrvPaths::programPath(QStringLiteral("ini")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the folder should be";
    blocker.close();
    QString standard = QStringLiteral("old");
    const Verdict v = saveUsageText(usageAdditionsFile(), u("식후"), standard);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(u("용법추가사항.txt"))) << qPrintable(v.text);
    EXPECT_FALSE(v.text.contains(u("저장완료")));
    // The text in memory follows the box even when the file could not be written, so the session
    // goes on with what the clerk typed.
    EXPECT_EQ(standard, u("식후"));
}

// The desk's paper on a real database: the session's receipt number, the
// hooks at opening and the tab fills.
class DeskPapers : public orvtest::DeskDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::DeskDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        // The clock stands two days after the visit of 20050610, so a sheet that mixes up the day
        // of issue and the day of the visit is noticed.
        Clock::setFixed(QDateTime(QDate(2005, 6, 12), QTime(9, 0)));
        orvtest::pricedDeskVisit(13600);
        ChartRec().List.Nm_T = u("홍길동");
        // The insured total is the sum of its two shares, 1500 + 3590 = 5090. The tests below find
        // it on the receipts as 5,090.
        ChartRec().List.Price_B_Tot_S = 5090;
        ChartRec().List.Price_B_Bu_S = 1500;
        ChartRec().List.Price_B_Cho_S = 3590;
        ChartRec().Head.setSoGe_Je_S(2, 5090);
        ChartRec().Slip(1).Ps_I = 1;
        ChartRec().Slip(1).CodeY_T = QStringLiteral("Y100");
        ChartRec().Slip(1).PriceJe_S = 100;
        ChartRec().Slip(1).Sw_I = 3;
        ChartRec().Head.Ps_AddYb_T = u("차트 용법");
        PublicState::YbAdd_Text_T = u("표준 용법");
        Setup_Rec().User.Cho_KorMedi_B = true;
        // Built last, so the records it is given are already complete.
        desk = std::make_unique<CashDeskModel>(ChartRec(), orv::chart::Bank_Paid(), orv::chart::Bank_New(),
                                               orv::chart::Cash_Desk(), Setup_Rec());
    }
    std::unique_ptr<CashDeskModel> desk;
};

TEST_P(DeskPapers, OpeningFillsTheUsageBoxesPrescriptionsAndOrderList)
{
    desk->load();
    ASSERT_EQ(desk->activate(), CashDeskModel::OpeningEnd::StayOpen);
    EXPECT_EQ(desk->Text_W_YbAdd, u("차트 용법\r\n표준 용법"));
    EXPECT_EQ(desk->Sp_W_Slip.MaxRows(), 1);
    EXPECT_EQ(desk->Sp_W_Slip.text(1, 2), u("Y100      drug"));
    EXPECT_EQ(desk->Sp_Ps[1].text(13, 2), u(" Y100      drug"));
    EXPECT_EQ(desk->Sp_Ps[0].text(6, 7), u(" 홍길동"));
    EXPECT_EQ(desk->Sp_Ps[1].text(4, 6), QStringLiteral(" 2005/06/10-") + desk->Mask_W_Ps);
    // The only drug stands in row 13, so the chart's usage text is expected in row 14.
    EXPECT_EQ(desk->Sp_Ps[1].text(13 + 1, 14), u("차트 용법")) << "additions follow the last drug with a usage";
}

TEST_P(DeskPapers, EverySheetOfTheSessionCarriesOneReceiptNumber)
{
    // Number 4 is already used on the visit's date, so the session is expected to take 5, printed
    // with five digits after the date.
    exec(Sql("INSERT INTO ys_head (ymd_t, ysno_s) VALUES ('20050610', 4)"));
    desk->load();
    ASSERT_EQ(desk->activate(), CashDeskModel::OpeningEnd::StayOpen);
    // Tab 3 is opened twice with tab 6 between, to show that coming back to a sheet takes no new
    // number.
    TabSheets(*desk, 3);
    TabSheets(*desk, 6);
    TabSheets(*desk, 3);
    EXPECT_EQ(desk->Sp_W_YoungSu[4].text(8, 7), QStringLiteral("20050610-00005"));
    EXPECT_EQ(desk->Sp_W_YoungSu[4].text(8, 14), QStringLiteral("20050610-00005"));
    EXPECT_EQ(desk->Sp_W_YoungSu[5].text(8, 7), QStringLiteral("20050610-00005"));
    EXPECT_EQ(desk->Sp_W_YoungSu[4].text(10, 4), QStringLiteral("5,090"));
    EXPECT_EQ(desk->Sp_W_YoungSu[4].text(38, 13), QStringLiteral(" 2005/06/12"));
    TabSheets(*desk, 2);
    EXPECT_EQ(desk->Sp_W_YoungSu[0].text(11, 5), u("13,600 원"));
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT COUNT(*) AS n FROM ys_head WHERE ymd_t = '20050610'")), orv::app::QueryResult::Rows);
    // The row inserted above and the one the session reserved make 2; a number for each opened tab
    // would leave more.
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("n")), 2) << "one number reserved for the session";
    AdoEngine().Close_Rs();
}

TEST_P(DeskPapers, EditsOfTheTwoCopySheetRetotalBothCopies)
{
    desk->load();
    ASSERT_EQ(desk->activate(), CashDeskModel::OpeningEnd::StayOpen);
    TabSheets(*desk, 3);
    // Writing the cell alone does not stand for an edit; ReceiptSheetEdited is called after it
    // with the sheet, row and column that changed.
    desk->Sp_W_YoungSu[4].setText(13, 4, QStringLiteral("1000"));
    ReceiptSheetEdited(*desk, 4, 13, 4);
    // The edit was made in the left copy and the totals are read from the right one: 5,090 + 1,000
    // = 6,090, and with the uninsured 12,100 that makes 18,190.
    EXPECT_EQ(desk->Sp_W_YoungSu[4].text(33, 11), QStringLiteral("6,090"));
    EXPECT_EQ(desk->Sp_W_YoungSu[4].text(10, 14), QStringLiteral("18,190")) << "6,090 insured and 12,100 uninsured";
}

ORV_DB_TEST_SUITE(DeskPapers);
