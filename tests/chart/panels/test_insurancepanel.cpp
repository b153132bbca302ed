/*
 * Runs the insurance panel of the administration chart against a test database: cards are loaded
 * into the grid of a ChartScreen, changed there, saved, and compared with the tables, the grid and
 * the patient record in memory. The save tests start from loaded(), since a save works on what the
 * grid holds, and read the result back through cards() and patient(). Message answers have to be
 * queued before the save that asks for them. The parameterised tests at the end use no database
 * fixture and check how the card kind in column 8 is derived.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "chart/panels/insurancepanel.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartscreen.h"
#include "masterdata/masterdataschema.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orv::reception::JoHapCardRow;
using orvtest::rows;
using orvtest::u;

namespace {

constexpr auto kCardSaveDay = "20050615";

// The administration chart's screen on patient 100 at 2005-06-10.
std::unique_ptr<ChartScreen> insuranceScreen()
{
    auto s = std::make_unique<ChartScreen>(ChartVariant::Administration);
    s->Mask_W_In.at(0) = QStringLiteral("100 ");
    s->Mask_W_In.at(1) = QStringLiteral("20050610");
    return s;
}

// The fields must stay in the order of the list below: the date lands in column 1, the code in 2,
// the card number in 4 and the kind in 8, where the checks look for them.
void putCardRow(SpreadModel &g, int row, const JoHapCardRow &c)
{
    int col = 1;
    for (const QString *t : {&c.ymd, &c.code, &c.name, &c.jungNo, &c.piName, &c.piJuMin, &c.family, &c.bun})
        g.setText(row, col++, *t);
}

// Each card built here has the card number J-1, so an empty code still gives kind 1 on saving,
// whatever is passed as bun.
JoHapCardRow cardRow(const char *ymd, const char *code, const char *name, const char *piName, const char *bun = "0")
{
    return {QString::fromLatin1(ymd), QString::fromLatin1(code), u(name), QStringLiteral("J-1"), u(piName),
            QStringLiteral("8001011234567"), QStringLiteral("1"), QString::fromLatin1(bun)};
}

} // namespace

// Patient 100 (last visit 2005-06-01) with cards of 2004-01-01, 2005-03-01
// and 2005-07-01 (after the chart date).
class InsurancePanel : public orvtest::ChartDb<DbTest>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        // Joins both sources into a single table set; of the base's sets only the first is used.
        return {orvtest::ChartDb<DbTest>::initialTables().first() + orv::masterdata::tables()};
    }
    void SetUp() override
    {
        orvtest::ChartDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        // The card fields of person are left out, so patient() reads "0| | | | |0|0|20050601"
        // until a save fills them.
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, telhome_t, teloffice_t, telhp_t, bunbohum_i, bunjinrou_i,"
                 " bunnewon_i, ymdlast_t) VALUES ('100', ?, '8001011234567', '02-1', '02-2', '010-3', 1, 2, 3, '20050601')",
                 {u("홍길동")}));
        // johapbun_i is left out and reads as 0, which tells an untouched card from the saved
        // ones, whose kind is 1 or 2 in these tests.
        exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t, johapnm_t, piname_t) VALUES"
                 " ('100', '20040101', 'OLD', 'a', 'p'), ('100', '20050301', 'MID', 'b', 'p'),"
                 " ('100', '20050701', 'LATE', 'c', 'p')"));
        AdoEngine().Close_Db();
    }
    static QStringList cards()
    {
        return rows(Sql("SELECT ymdjohap_t, johapno_t, johapbun_i FROM personjohap ORDER BY ymdjohap_t"));
    }
    static QStringList patient()
    {
        return rows(Sql("SELECT johapcount_i, ymdjohap_t, johapno_t, johapnm_t, piname_t, johapbun_i, family_i, ymdlast_t"
                        " FROM person"));
    }
    // The screen after the patient's insurance was loaded.
    static std::unique_ptr<ChartScreen> loaded()
    {
        auto s = insuranceScreen();
        orv::chart::LoadPatientInsurance(*s);
        return s;
    }
};

TEST_P(InsurancePanel, LoadShowsThePatientAndTheCardsUpToTheChartDate)
{
    auto s = insuranceScreen();
    // The trailing blank in "100 " does not keep the patient from being found. The phone numbers
    // are returned to the caller in the order home, office, mobile.
    EXPECT_EQ(orv::chart::LoadPatientInsurance(*s), (QStringList{"02-1", "02-2", "010-3"}));
    EXPECT_EQ(s->Panel_W_Inf.at(0), u("홍길동"));
    // The resident number begins with 800101, so on 2005-06-10 the patient is 25 years and 5
    // months old. Its seventh digit, 1, stands for a man.
    EXPECT_EQ(s->Panel_W_Inf.at(3), QStringLiteral("25.05"));
    EXPECT_EQ(s->Panel_W_Inf.at(2), u("남"));
    EXPECT_EQ((std::array<int, 3>{s->Combo_W_Slip.at(2), s->Combo_W_Slip.at(3), s->Combo_W_Slip.at(4)}),
              (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(s->Sp_W_JoHap.MaxRows(), ChartScreen::kJoHapRows);
    // Newest first: 20050301 takes row 1 and OLD row 2. The card of 20050701 lies after 20050610,
    // so row 3 stays empty.
    EXPECT_EQ(s->Sp_W_JoHap.text(1, 1), QStringLiteral("20050301"));
    EXPECT_EQ(s->Sp_W_JoHap.text(2, 2), QStringLiteral("OLD"));
    EXPECT_EQ(s->Sp_W_JoHap.text(3, 1), QString());

    // An unknown chart number gives an empty list instead of three entries, and the name box stays
    // empty.
    auto nobody = insuranceScreen();
    nobody->Mask_W_In.at(0) = QStringLiteral("999");
    EXPECT_TRUE(orv::chart::LoadPatientInsurance(*nobody).isEmpty());
    EXPECT_EQ(nobody->Panel_W_Inf.at(0), QString());
}

TEST_P(InsurancePanel, SaveReplacesTheShownCardsKeepsLaterOnesAndUpdatesThePatient)
{
    auto s = loaded();
    SpreadModel &g = s->Sp_W_JoHap;
    // Rows 1 and 2 held MID and OLD after the load and are overwritten. This date has only seven
    // digits, so the save drops the row without a message.
    putCardRow(g, 1, cardRow("2005061", "X", "x", "x"));
    // Eight characters in the code give kind 1, the seven of the next row give kind 2; the typed 0
    // is replaced in both.
    putCardRow(g, 2, cardRow("20050301", "12345678", "", "p"));
    putCardRow(g, 3, cardRow("20050601", "1234567", "서울", "홍길동"));
    const orv::chart::InsuranceSave saved = orv::chart::Person_JoHap_Save(*s, QString::fromLatin1(kCardSaveDay));
    EXPECT_EQ(saved.verdict, Verdict::told(u("신상저장 완료")));
    EXPECT_TRUE(msgs->shown().isEmpty());
    // OLD is gone because the grid rows replace the stored cards up to the chart date. LATE was
    // not shown and keeps its kind 0.
    EXPECT_EQ(cards(), (QStringList{"20050301|12345678|1", "20050601|1234567|2", "20050701|LATE|0"}));
    // The count 2 leaves LATE out. The card fields come from 20050601, the newest card not after
    // the chart date, and the last visit moves on to the save day.
    EXPECT_EQ(patient(), QStringList{u("2|20050601|1234567|서울|홍길동|2|1|20050615")});
    // The card with code 12345678 has no insurer name and adds no row here.
    EXPECT_EQ(rows(Sql("SELECT code_t, bun_i, nm_t FROM johap")), QStringList{u("1234567|2|서울")});
    // The save shows the cards again newest first, so the card typed in row 3 is now in row 1.
    EXPECT_EQ(g.text(1, 1), QStringLiteral("20050601"));
    EXPECT_EQ(g.text(1, 8), QStringLiteral("2"));
    EXPECT_EQ(g.text(2, 8), QStringLiteral("1"));
    EXPECT_EQ(g.text(g.MaxRows(), 1), QStringLiteral(" "));
    EXPECT_EQ(g.activeRow(), g.MaxRows());
    EXPECT_EQ(g.activeCol(), 8);
    EXPECT_EQ(ChartRec().Person.JohapNo_T, QStringLiteral("1234567"));
}

TEST_P(InsurancePanel, CardsOnlyAfterTheChartDateLeaveNoCardInForceAndALaterVisitStays)
{
    // This visit is later than the save day 20050615, so the save must not move it back.
    exec(Sql("UPDATE person SET ymdlast_t = '20050620'"));
    AdoEngine().Close_Db();
    auto s = loaded();
    // Without this the loaded MID and OLD would be saved again.
    s->Sp_W_JoHap.clearText(1, 1, -1, -1);
    putCardRow(s->Sp_W_JoHap, 1, cardRow("20050801", "", "", "p", "3"));
    EXPECT_TRUE(orv::chart::Person_JoHap_Save(*s, QString::fromLatin1(kCardSaveDay)).verdict.ok);
    // The empty code is stored as one blank, and the typed kind 3 becomes 1 because of the card
    // number.
    EXPECT_EQ(cards(), (QStringList{"20050701|LATE|0", "20050801| |1"}));
    // The saved card is counted, but 20050801 is after 20050610, so it supplies none of the card
    // fields.
    EXPECT_EQ(patient(), QStringList{QStringLiteral("1| | | | |0|0|20050620")});
}

TEST_P(InsurancePanel, NamelessCardsAskEachTimeAndNoStopsTheSave)
{
    auto s = loaded();
    putCardRow(s->Sp_W_JoHap, 1, cardRow("20050601", "", "", ""));
    putCardRow(s->Sp_W_JoHap, 2, cardRow("20050501", "", "", ""));
    // The answers are used in order: Yes for row 1, No for row 2.
    msgs->answer(Msg::Yes);
    msgs->answer(Msg::No);
    const orv::chart::InsuranceSave saved = orv::chart::Person_JoHap_Save(*s, QString::fromLatin1(kCardSaveDay));
    EXPECT_EQ(saved.verdict, Verdict::done());
    ASSERT_EQ(msgs->shown().size(), 2);
    EXPECT_EQ(msgs->shown().at(1).text, u("피보험자 성명이 정확하지 않습니다.\r\n\r\n그래도 저장 할까요?"));
    EXPECT_EQ(msgs->shown().at(1).title, u("주민번호 확인"));
    // Row 1 was accepted, yet it is not stored either: one No leaves the stored cards as they
    // were.
    EXPECT_EQ(cards(), (QStringList{"20040101|OLD|0", "20050301|MID|0", "20050701|LATE|0"}));
}

TEST_P(InsurancePanel, AFailedCardKeepsTheStoredCardsAndThePatient)
{
    // Two cards of one insurer make the second insert fail.
    exec(Sql("CREATE UNIQUE INDEX test_one_card_per_insurer ON personjohap (chartno_t, johapno_t)"));
    AdoEngine().Close_Db();
    auto s = loaded();
    // Rows 1 and 2 still hold MID and OLD from the load, so the new cards go below them.
    putCardRow(s->Sp_W_JoHap, 3, cardRow("20050601", "DUP", "", "p"));
    putCardRow(s->Sp_W_JoHap, 4, cardRow("20050501", "DUP", "", "p"));
    const orv::chart::InsuranceSave saved = orv::chart::Person_JoHap_Save(*s, QString::fromLatin1(kCardSaveDay));
    EXPECT_EQ(saved.verdict, Verdict::refused(u("저장하지 못하였습니다."), u("저장 에러"), Msg::Information));
    EXPECT_FALSE(saved.dbError.isEmpty());
    // The save replaces cards, so their survival shows that its deletes and inserts take effect
    // together or not at all.
    EXPECT_EQ(cards(), (QStringList{"20040101|OLD|0", "20050301|MID|0", "20050701|LATE|0"}));
    EXPECT_EQ(patient(), QStringList{QStringLiteral("0| | | | |0|0|20050601")});
    exec(Sql("DROP INDEX test_one_card_per_insurer"));
}

TEST_P(InsurancePanel, NothingWithoutNameOrResidentNumber)
{
    auto s = loaded();
    // A single blank counts as missing. The card below is complete, so only this box can stop the
    // save.
    s->Panel_W_Inf.at(1) = QStringLiteral(" ");
    putCardRow(s->Sp_W_JoHap, 1, cardRow("20050601", "", "", "p"));
    EXPECT_EQ(orv::chart::Person_JoHap_Save(*s, QString::fromLatin1(kCardSaveDay)).verdict, Verdict::done());
    EXPECT_EQ(cards().size(), 3);
}

ORV_DB_TEST_SUITE(InsurancePanel);

namespace {

// typed is what column 8 holds before the check, kind what it must hold afterwards.
struct CardKindCase {
    const char *name;
    const char *code;
    const char *cardNo;
    const char *typed;
    const char *kind;
};

// A code of five or seven characters gives kind 2, one of eight gives 1. Without a code, a card
// number gives 1; with neither, the typed kind stands.
const CardKindCase kCardKinds[] = {
    {"code_of_seven", "1234567", "", "0", "2"},  {"code_of_five", "12345", "", "0", "2"},
    {"code_of_eight", "12345678", "", "2", "1"}, {"card_number_only", "", "J-1", "2", "1"},
    {"both_empty_keep_the_typed_kind", " ", " ", "3", "3"},
};

class InsuranceKind : public ::testing::TestWithParam<CardKindCase>
{
};

} // namespace

TEST_P(InsuranceKind, DerivedOnCheck)
{
    const CardKindCase &c = GetParam();
    SpreadModel g(2, 8);
    putCardRow(g, 1, {QStringLiteral("20050101"), QString::fromLatin1(c.code), QString(), QString::fromLatin1(c.cardNo),
                   QStringLiteral("p"), QString(), QString(), QString::fromLatin1(c.typed)});
    // The check also changes the grid: it writes the derived kind into column 8.
    EXPECT_TRUE(orv::chart::InsuranceRows_Check_B(g));
    EXPECT_EQ(g.text(1, 8), QString::fromLatin1(c.kind));
}

INSTANTIATE_TEST_SUITE_P(Cards, InsuranceKind, ::testing::ValuesIn(kCardKinds), orvtest::caseName);
