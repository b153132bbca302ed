/*
 * Checks what the cash desk model leaves in its grids, in the shared chart, settings and passbook
 * records and in the database when it opens, closes or prints. Each test first fills the global
 * records with pricedDeskVisit and, where needed, direct assignments, then builds the model with
 * openedDesk and calls activate(), unload() or printCommand() on it. The model is built on the
 * same global records the tests hold, so results are read both from its cells and from those
 * records. Three case tables cover the desk's switches, earlier payments and category discounts;
 * the single tests after them cover the opening grid, numbering, unloading and printing.
 */
#include "billing/support/deskdb.h"
#include "billing/support/desknotices.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/session/class_w_rec_user.h"
#include "billing/desk/cashdeskhooks.h"
#include "reception/registration/frontdeskservices.h"

#include <memory>

using namespace orv::app;
using namespace orv::billing;
using orvtest::u;
using End = CashDeskModel::OpeningEnd;

namespace {

// These two keys must agree with the visit that pricedDeskVisit prepares, since the balance lookup
// further down answers for them alone. The INSERT statements repeat both values as literals, so a
// change here has to be carried into the SQL as well.
const QString kDeskChartNo = QStringLiteral("100");
const QString kDeskYmd = QStringLiteral("20050610");

// Builds the model over the global records and runs load() but not activate(). Settings and visit
// data therefore have to be in place before this call, while grids and boxes can still be altered
// between it and the step under test.
std::unique_ptr<CashDeskModel> openedDesk()
{
    auto m = std::make_unique<CashDeskModel>(ChartRec(), orv::chart::Bank_Paid(), orv::chart::Bank_New(),
                                             orv::chart::Cash_Desk(), Setup_Rec());
    m->load();
    return m;
}

struct SwitchCase {
    const char *name;
    bool exit, insertOnly, printOnly, hold, closeOnHold;
    End end;
    const char *bill;        // bill row 5 after the opening
    bool presets;            // the printer presets were taken
    short receiptPrinter;    // Combo_W_Printer 2
    int bankRows;            // Sp_W_Bank's rows (3: not loaded)
    const char *total;       // collection total (5, 3)
    float receiptNo;         // YsNumber_S
    int sheetFills;
    bool skip;               // SuNap_Skip_B
};

// The bill tells how far each opening went: the visit is priced at 5,000 and the three-day setting
// is 3,000, so "5,000" means the desk closed before the setting replaced the amount. A hold closes
// the desk only together with SuNap_BoRou_B; that row still shows the 3,000 but has no receipt
// number and no sheet fill.
const SwitchCase kSwitches[] = {
    {"normal_use_stays_open", false, false, false, false, false, End::StayOpen, "3,000", true, 9, 4, "3,000", 1, 1,
     false},
    {"hold_without_the_setting_stays_open", false, false, false, true, false, End::StayOpen, "3,000", true, 0, 4,
     "3,000", 1, 1, false},
    {"hold_with_the_setting_closes_at_once", false, false, false, true, true, End::Close, "3,000", true, 0, 4,
     "3,000", 0, 0, true},
    {"exit_closes_with_the_bill_only", true, false, false, false, false, End::Close, "5,000", false, 0, 3, "", 0, 0,
     false},
    {"save_only_closes_with_the_bill_only", true, true, false, false, false, End::Close, "5,000", false, 0, 3, "", 0,
     0, false},
    {"save_and_print_prints_at_once", true, true, true, false, false, End::Print, "3,000", true, 9, 3, "", 0, 1,
     false},
};

class DeskSwitches : public orvtest::DeskDb<DbCaseTest<SwitchCase>> {};

TEST_P(DeskSwitches, Opening)
{
    const SwitchCase &c = row();
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, price_s_sunaphal_s) "
             "VALUES ('100', '20050610', 1, 1, 1, 2000)"));
    AdoEngine().Close_Db();
    Class_W_Setup_User &user = Setup_Rec().User;
    user.SuNap_Day3_S = 3000;
    user.Printer_Drug_I = 1;
    // 9 is a value no other printer setting here uses, so finding it in printerChoice[2] shows
    // where it came from. The two hold rows expect 0 there although the other presets were taken.
    user.Printer_YoungSu_I = 9;
    user.SuNap_BoRou_B = c.closeOnHold;
    PublicState::BoRou_Key_B = c.hold;
    // The switches are set before the model is built and activated, because the opening's outcome
    // depends on them. Insert-only and print-only appear in the table only together with exit:
    // exit alone closes, and print-only on top of it turns the result into Print.
    orv::chart::CashDesk &desk = orv::chart::Cash_Desk();
    desk.Exit_Sw_B = c.exit;
    desk.ChartInsert_Only_Sw = c.insertOnly;
    desk.Print_Only_Sw = c.printOnly;
    orvtest::pricedDeskVisit(5000);

    auto m = openedDesk();
    // The opening's sheets empty the order list first (the visit's one
    // line is in house: no row), so rows left over show no fill.
    m->Sp_W_Slip.setMaxRows(2);
    EXPECT_EQ(m->activate(), c.end);
    orvtest::showDeskNotices(*m);
    EXPECT_EQ(m->Sp_W_InPrice.text(5, 2), QString::fromLatin1(c.bill));
    EXPECT_EQ(m->printerChoice[0], c.presets ? 1 : 0);
    EXPECT_EQ(m->printerChoice[2], c.receiptPrinter);
    EXPECT_EQ(m->Sp_W_Bank.MaxRows(), c.bankRows);
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 3), QString::fromLatin1(c.total));
    EXPECT_EQ(m->YsNumber_S, c.receiptNo);
    // Turns the list's state into 0 or 1: the two rows set above are either gone, which counts as
    // one fill, or still there. It cannot tell one fill from several, so a row expecting 2 could
    // not pass.
    EXPECT_EQ(m->Sp_W_Slip.MaxRows() == 0 ? 1 : 0, c.sheetFills);
    EXPECT_EQ(PublicState::SuNap_Skip_B, c.skip);
    EXPECT_EQ(desk.NeBok_Count_I, 1);
    EXPECT_EQ(ChartRec().List.Number_Order_I, 1);
    EXPECT_TRUE(msgs->shown().isEmpty());

    // A second activation must do nothing. The amount is changed first so that a repeated opening
    // would have a different figure to work from, and the bill cell is then required to be the one
    // from the first call.
    ChartRec().List.Price_S_SuNap_S = 1;
    EXPECT_EQ(m->activate(), End::Nothing);
    EXPECT_EQ(m->Sp_W_InPrice.text(5, 2), QString::fromLatin1(c.bill));
}

ORV_DB_CASE_TEST_SUITE(DeskSwitches, kSwitches);

// Earlier payments of the visit: passbook rows, or the visit row's earlier
// collection.
struct EarlierCase {
    const char *name;
    bool passbook;
    double amount;      // to collect as priced
    double paid, dc;    // Bank_Paid sums of the earlier rows
    bool visitFound, paidFound;
    bool difference;    // SuNap_TwoNeWonChaYek_B
    short confirmedBefore;
    double collectedBefore; // Price_S_SuNapedII_S
    int answer;             // to the question, 0: none queued
    const char *message;    // title of the box shown, "" none
    double toCollect;       // the bill's amount after the opening
    double newRow;          // Bank_New.Price_S_SuNapHal_S
    bool skip;
    short confirmed;        // Sw_SuNap_I
    bool chaYek;
    double collectedEarlier, collectedNow; // Price_S_SuNaped_S, Price_S_SuNapedII_S
    // Price_S_SuNap_S after the opening's sheets wrote the desk back: with
    // passbook rows the bill plus what they paid, else the collection total
    // (the discount taken off).
    double written;
};

// Passbook rows subtract what was paid and discounted: 10,000 - 6,000 - 1,000 leaves 3,000, and
// the amount written back is 3,000 + 6,000 = 9,000. Answering No keeps 10,000 on the bill and
// writes 16,000. Second visits subtract the earlier collection and the 500 discount: 10,000 -
// 6,000 - 500 = 3,500. On No the bill stays 10,000 and the total is 9,500. With the difference
// taken, the total stays 3,500 and does not lose the 500 again.
const EarlierCase kEarlier[] = {
    {"passbook_difference_yes", true, 10000, 6000, 1000, true, true, false, 1, 0, Msg::Yes, "수납확인", 3000, 3000,
     false, 0, false, 0, 0, 9000},
    {"passbook_difference_no_reuses_the_row", true, 10000, 6000, 1000, true, true, false, 1, 0, Msg::No, "수납확인",
     10000, 10000, true, 1, false, 0, 0, 16000},
    {"passbook_exactly_covered_adds_no_row", true, 10000, 10000, 0, true, true, false, 0, 0, 0, "", 0, 0, true, 0,
     false, 0, 0, 10000},
    {"passbook_less_than_paid_shows_the_notice", true, 5000, 6000, 0, true, true, false, 0, 0, 0, "수납리스트 확인",
     5000, 5000, false, 0, false, 0, 0, 11000},
    {"passbook_new_visit_without_rows", true, 5000, 0, 0, false, false, false, 0, 0, 0, "", 5000, 5000, false, 0,
     false, 0, 0, 5000},
    {"second_visit_difference_yes", false, 10000, 0, 0, true, false, true, 1, 6000, Msg::Yes, "수납확인", 3500, 0,
     false, 0, true, 6000, 3500, 3500},
    {"second_visit_difference_no", false, 10000, 0, 0, true, false, true, 1, 6000, Msg::No, "수납확인", 10000, 0,
     false, 1, false, 0, 9500, 9500},
    {"second_visit_not_more_than_collected", false, 6000, 0, 0, true, false, true, 1, 6000, 0, "", 6000, 0, false, 1,
     false, 0, 5500, 5500},
    {"second_visit_setting_off_collects_all", false, 10000, 0, 0, true, false, false, 1, 6000, 0, "", 10000, 0,
     false, 1, false, 0, 9500, 9500},
};

class DeskEarlierPayments : public orvtest::DeskDb<DbCaseTest<EarlierCase>> {};

TEST_P(DeskEarlierPayments, Opening)
{
    const EarlierCase &c = row();
    // Chooses between the two sources of earlier payments. With the passbook on, the Bank_Paid
    // sums below count; with it off, the visit's own Price_S_SuNapedII_S does, and then only if
    // SuNap_TwoNeWonChaYek_B is set too.
    Setup_Rec().Kwa(1).Jin.Bank_List_Use_B = c.passbook;
    Setup_Rec().User.SuNap_TwoNeWonChaYek_B = c.difference;
    orvtest::pricedDeskVisit(c.amount);
    Class_W_Rec_List &v = ChartRec().List;
    v.Finded_B = c.visitFound;
    v.Sw_SuNap_I = c.confirmedBefore;
    v.Price_S_SuNapedII_S = c.collectedBefore;
    // The discount of 500 exists only in rows with an earlier collection, which are the
    // second-visit rows. It explains why their totals lie 500 under the bill when the difference
    // is not taken.
    v.Price_S_DC_S = c.collectedBefore > 0 ? 500 : 0;
    Class_W_Bank &paid = orv::chart::Bank_Paid();
    paid.Finded_B = c.paidFound;
    paid.AP_Price_S_SuNapHal_S = c.paid;
    paid.AP_Price_S_DC_S = c.dc;
    // The number of the earlier row. After a No in passbook mode Bank_New must carry this same 2,
    // which shows that the row is reused and not added anew.
    paid.No_I = 2;
    // An answer is queued only for rows that expect the question, with 0 standing for none. The
    // title comparison below then also catches a question asked in a row that should have none.
    if (c.answer)
        msgs->answer(c.answer);

    auto m = openedDesk();
    EXPECT_EQ(m->activate(), End::StayOpen);
    EXPECT_FALSE(msgs->titles().contains(u("수납리스트 확인"))) << "the desk's window shows the notice";
    // The question is asked inside activate(), but the notice is only left on the model and
    // reaches the message list through this call. Titles are compared after it so that both kinds
    // are covered by one expectation.
    orvtest::showDeskNotices(*m);
    const QString title = u(c.message);
    EXPECT_EQ(msgs->titles(), title.isEmpty() ? QStringList{} : QStringList{title});
    if (title == u("수납확인")) {
        EXPECT_EQ(msgs->texts(), QStringList{u("전에 수납한 자료가 있습니다.\r\n차액만큼 수납을 할까요?")});
        EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question);
    }
    if (title == u("수납리스트 확인")) {
        EXPECT_EQ(msgs->texts(), QStringList{u("전에 수납지시한 항목이 있습니다.\r\n\r\n"
                                               "수납리스트에서 해당 수납리스트를 확인하시고 삭제하십시요")});
        EXPECT_EQ(msgs->shown().at(0).style, Msg::Information);
    }
    EXPECT_EQ(v.Price_S_SuNap_S, c.written);
    EXPECT_EQ(m->Sp_W_InPrice.text(5, 2), amountCell(c.toCollect));
    EXPECT_EQ(orv::chart::Bank_New().Price_S_SuNapHal_S, c.newRow);
    EXPECT_EQ(PublicState::SuNap_Skip_B, c.skip);
    EXPECT_EQ(v.Sw_SuNap_I, c.confirmed);
    EXPECT_EQ(m->ChaYek_Sw_B, c.chaYek);
    // These two amounts belong to the second-visit path. The zeros that passbook rows hold for
    // them in the table are not compared.
    if (!c.passbook) {
        EXPECT_EQ(v.Price_S_SuNaped_S, c.collectedEarlier);
        EXPECT_EQ(v.Price_S_SuNapedII_S, c.collectedNow);
    }
    if (c.answer == Msg::No && c.passbook) {
        EXPECT_EQ(orv::chart::Bank_New().No_I, 2);
    }
}

ORV_DB_CASE_TEST_SUITE(DeskEarlierPayments, kEarlier);

// A category's number is the share to collect, or the share to take off when negative. Of 10,000,
// "/30" collects 3,000 and discounts 7,000, while ",-10" collects 9,000. With uninsuredOnly the
// rate touches just the 4,000: half of it plus the insured 6,000 gives 8,000.
struct CategoryOpenCase {
    const char *name;
    const char *category; // reception category 1 of the settings
    bool uninsuredOnly;   // SuNap_Only_Bi_DC_B
    const char *caption;
    const char *bill, *discount;
};

// 10,000 to collect: 6,000 insured share, 4,000 uninsured.
const CategoryOpenCase kCategoryOpenings[] = {
    {"percentage_to_collect", "친척/30", false, "DC=30% (접수분류가 '.친척/30')", "3,000", "7,000"},
    {"minus_takes_off", "직원,-10", false, "DC=-10% (접수분류가 '.직원,-10')", "9,000", "1,000"},
    {"uninsured_part_only", "지인^50", true, "DC=50% (접수분류가 '.지인^50')", "8,000", "2,000"},
    {"no_number_keeps_the_caption", "친척/", false, "진료비", "10,000", "0"},
    {"no_mark_keeps_the_caption", "친척", false, "진료비", "10,000", "0"},
};

class DeskCategoryDiscounts : public orvtest::DeskDb<DbCaseTest<CategoryOpenCase>> {};

TEST_P(DeskCategoryDiscounts, Opening)
{
    const CategoryOpenCase &c = row();
    Setup_Rec().Kwa(1).Hang.setJubsu(1, u(c.category));
    Setup_Rec().User.SuNap_Only_Bi_DC_B = c.uninsuredOnly;
    orvtest::pricedDeskVisit(10000);
    Class_W_Rec_List &v = ChartRec().List;
    // Selects the category text stored under index 1 above; the two indexes have to match for the
    // discount to be found.
    v.BunJubSu_I = 1;
    v.Price_B_Bu_S = 6000;
    v.Price_S_Bi_S = 4000;
    auto m = openedDesk();
    EXPECT_EQ(m->activate(), End::StayOpen);
    EXPECT_EQ(m->caption, u(c.caption));
    EXPECT_EQ(m->Sp_W_InPrice.text(5, 2), QString::fromLatin1(c.bill));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 2), QString::fromLatin1(c.discount));
    // The total must equal the bill, because the discount is already taken out of the bill cell.
    // Subtracting column 2 here once more would make 3,000 negative in the first row.
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 3), QString::fromLatin1(c.bill));
}

ORV_DB_CASE_TEST_SUITE(DeskCategoryDiscounts, kCategoryOpenings);

using CashDeskDb = orvtest::DeskDb<DbTest>;

TEST_P(CashDeskDb, CollectionGridOpensWithTheVisitsAmounts)
{
    // Answers -1 for any other chart number or day, so a lookup with wrong keys shows up as a
    // wrong cell instead of passing. The 7,000 is expected in cell 3,2.
    orv::reception::balances().Misu_Gein_S = [](const QString &chartNo, const QString &ymd) {
        return chartNo == kDeskChartNo && ymd == kDeskYmd ? 7000.0 : -1.0;
    };
    orvtest::pricedDeskVisit(10000);
    ChartRecord &r = ChartRec();
    r.Head.Finded_B = true;
    Class_W_Rec_List &v = r.List;
    v.Price_S_MiSu_S = 1000;
    v.Price_S_MiSuIp_S = 300;
    v.Price_S_MiSuIpCD_S = 200;
    v.Price_S_DC_S = 500;
    v.Price_S_SuNapedII_S = 9500;
    v.Price_S_SuNapII_S = 4000;
    v.Sw_SuNap_I = 1;
    Setup_Rec().User.SuNap_Chart_B = true;
    auto m = openedDesk();
    EXPECT_EQ(m->activate(), End::StayOpen);
    // Each entry is row, column and text. The cash in 5,4 is derived, not stored: total 9,500 less
    // outstanding 1,000 less card 4,000 gives 4,500, the same sum recomputeSplit makes.
    const char *expected[][3] = {{"3", "2", "7,000"}, {"3", "3", "1,000"}, {"3", "4", "300"},  {"3", "5", "200"},
                                 {"5", "2", "500"},   {"5", "3", "9,500"}, {"5", "4", "4,500"}, {"5", "5", "4,000"},
                                 {"5", "6", "1"}};
    for (const auto &e : expected)
        EXPECT_EQ(m->Sp_W_SuNap.text(QString::fromLatin1(e[0]).toInt(), QString::fromLatin1(e[1]).toInt()),
                  QString::fromLatin1(e[2]))
            << e[0] << "," << e[1];
    EXPECT_EQ(v.Price_S_HunChal_S, 10000);
    EXPECT_EQ(m->Sp_W_SuNap.activeRow(), 5);
    EXPECT_EQ(m->Sp_W_SuNap.activeCol(), 3);
    EXPECT_EQ(m->focus, CashDeskModel::Focus::CollectionGrid);
}

// Without a found chart head and with no stored split, the entire 8,000 goes into the cash cell
// and the confirmation cell starts at 0.
TEST_P(CashDeskDb, NewChartPutsTheWholeAmountInCash)
{
    orvtest::pricedDeskVisit(8000);
    auto m = openedDesk();
    EXPECT_EQ(m->activate(), End::StayOpen);
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 4), QStringLiteral("8,000"));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 6), QStringLiteral("0"));
}

// Out-of-range settings are brought to usable values: paper -1 becomes 0, and 0 days of use or 0
// receipt copies become 1. A setting already in range, such as 2 prescription copies, is kept. The
// one prescription line draws the number after the start setting, 100 + 1, shown padded to five
// digits.
TEST_P(CashDeskDb, PrescriptionAndReceiptSettings)
{
    Class_W_Setup_User &user = Setup_Rec().User;
    user.Print_PS_Paper_I = -1;
    user.Print_PS_DisName_B = true;
    user.Print_PS_UseDay_I = 0;
    user.Print_PS_MeSu_I = 2;
    user.Print_YoungSu_Paper_I = 4;
    user.Print_YoungSu_MeSu_I = 0;
    user.Printer_RF_I = 1;
    user.Print_PS_StartNumber_T = QStringLiteral("100");
    orvtest::pricedDeskVisit(5000);
    ChartRec().Slip(1).Ps_I = 1;
    auto m = openedDesk();
    EXPECT_EQ(m->activate(), End::StayOpen);
    EXPECT_EQ(m->psPaper, 0);
    EXPECT_TRUE(m->psDiseaseCode);
    EXPECT_EQ(m->Panel_W_KiKan, QStringLiteral("1"));
    EXPECT_EQ(m->Panel_W_MeSu, QStringLiteral("2"));
    EXPECT_EQ(m->ysPaper, 4);
    EXPECT_EQ(m->Mask_W_YoungSuMesu, QStringLiteral("1"));
    EXPECT_EQ(m->options, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(orv::chart::Cash_Desk().Ps_Count_I, 1);
    EXPECT_EQ(m->Mask_W_Ps, QStringLiteral("00101"));
    EXPECT_EQ(ChartRec().List.Number_PS_I, 101) << "the opening's sheets write the box back";
    EXPECT_EQ(ChartRec().List.Number_Order_I, 101);
}

TEST_P(CashDeskDb, NoPrescriptionLineClearsTheNumber)
{
    orvtest::pricedDeskVisit(5000);
    ChartRec().List.Number_PS_I = 55;
    ChartRec().List.Number_Order_I = 7;
    // Closing at once: no sheet writes the box back.
    orv::chart::Cash_Desk().Exit_Sw_B = true;
    auto m = openedDesk();
    EXPECT_EQ(m->activate(), End::Close);
    // The box still shows the old number while the record's own is cleared to 0. The order number
    // stays 7, since it is not tied to the missing prescription line here.
    EXPECT_EQ(m->Mask_W_Ps, QStringLiteral("00055"));
    EXPECT_EQ(ChartRec().List.Number_PS_I, 0);
    EXPECT_EQ(ChartRec().List.Number_Order_I, 7);
}

TEST_P(CashDeskDb, ReceiptNumberAskedOncePerSession)
{
    orvtest::pricedDeskVisit(5000);
    auto m = openedDesk();
    m->activate();
    EXPECT_EQ(m->YsNumber_S, 1);
    // The opening has already fetched the number. Asking again must return the same 1, and the
    // single ys_head row proves that no second number was drawn.
    EXPECT_EQ(m->receiptNumber(), 1);
    EXPECT_EQ(orvtest::rows(Sql("SELECT COUNT(*) FROM ys_head")), QStringList{QStringLiteral("1")});
}

// Only the reservation with the visit's chart number and day is marked done. Its kwa_i is 2 while
// the visit's number is stored under 1, so that column plays no part in the match; the other day
// and the other chart keep 0.
TEST_P(CashDeskDb, UnloadRecordsTheNumberAndEndsTheDaysReservations)
{
    exec(Sql("INSERT INTO reserve (chartno_t, ymd_t, kwa_i, sw_i) VALUES ('100', '20050610', 2, 0)"));
    exec(Sql("INSERT INTO reserve (chartno_t, ymd_t, kwa_i, sw_i) VALUES ('100', '20050611', 1, 0)"));
    exec(Sql("INSERT INTO reserve (chartno_t, ymd_t, kwa_i, sw_i) VALUES ('200', '20050610', 1, 0)"));
    AdoEngine().Close_Db();
    orvtest::pricedDeskVisit(5000);
    auto m = openedDesk();
    m->Mask_W_Ps = QStringLiteral("00321");
    int yields = 0;
    // Works without a prior activate(): the number is read from the text in the box, "00321"
    // becoming 321, and is put both into the visit and into ps_number. The callback passed in must
    // run exactly once.
    m->unload([&yields] { ++yields; });
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(ChartRec().List.Number_PS_I, 321);
    EXPECT_EQ(orvtest::rows(Sql("SELECT chartno_t, ymd_t, sw_i FROM reserve ORDER BY chartno_t, ymd_t")),
              (QStringList{QStringLiteral("100|20050610|1"), QStringLiteral("100|20050611|0"),
                           QStringLiteral("200|20050610|0")}));
    EXPECT_EQ(orvtest::rows(Sql("SELECT ymd_t, kwa_i, number_ps_i FROM ps_number")),
              QStringList{QStringLiteral("20050610|1|321")});
}

TEST_P(CashDeskDb, PrintCommandWithoutItsDocuments)
{
    PublicState::Order_Sent_B = false;
    orvtest::pricedDeskVisit(5000);
    ChartRec().List.SW_Etc1_I = 1;
    int printed = 0;
    // Takes the place of the printer port and checks the order of steps from inside: by the time
    // bytes arrive, the visit must already hold the 4,000 typed into the cells, not the 5,000 it
    // was priced at.
    cashDeskHooks().port = [&printed](const QString &port, const QByteArray &) {
        ++printed;
        EXPECT_EQ(port, QStringLiteral("LPT1"));
        EXPECT_EQ(ChartRec().List.Price_S_SuNap_S, 4000) << "written back before the documents";
        return Verdict::done();
    };
    auto m = openedDesk();
    // activate() is not called here, so the printer choice, the amounts and the number box have to
    // be filled by hand before the command reads them.
    m->printerChoice[0] = 1;
    m->Sp_W_InPrice.setText(5, 2, QStringLiteral("4,000"));
    m->Sp_W_SuNap.setText(5, 3, QStringLiteral("4,000"));
    m->Mask_W_Ps = QStringLiteral("00009");
    m->printCommand();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(ChartRec().List.SW_Etc1_I, 3);
    EXPECT_EQ(orv::chart::Cash_Desk().NeBok_Count_I, 1);
    EXPECT_EQ(orvtest::rows(Sql("SELECT number_ps_i FROM ps_number")), QStringList{QStringLiteral("9")});
}

ORV_DB_TEST_SUITE(CashDeskDb);

} // namespace
