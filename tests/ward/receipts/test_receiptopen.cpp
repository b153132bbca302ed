#include "ward/support/warddb.h"
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/services/ipcalcrecord.h"
#include "payments/paymentsschema.h"
#include "ward/receipts/receiptopen.h"
#include "ward/receipts/receiptsheets.h"
#include "ward/window/wardadmission.h"

using namespace orv::app;
using orvtest::u;

namespace {

struct SexCase {
    const char *name;
    const char *jumin;
    const char *sex;
};

const SexCase kSexCases[] = {
    {"born_1900s_man", "8001011234567", "남"},   {"born_1900s_woman", "8001012234567", "여"},
    {"born_2000s_man", "0501013234567", "남"},   {"born_2000s_woman", "0501014234567", "여"},
    {"foreign_man", "0501017234567", "남"},      {"foreign_woman", "0501018234567", "여"},
    {"older_foreign_man", "8001015234567", "남"}, {"older_foreign_woman", "8001016234567", "여"},
    {"born_1800s_man", "9001010234567", "남"},   {"born_1800s_woman", "9001019234567", "여"},
    {"hyphen_in_seventh_place", "800101-1234567", ""}, {"too_short", "800101", ""},
    {"letter", "800101A234567", ""},
};

class SexOfResident : public ::testing::TestWithParam<SexCase>
{
};

} // namespace

// The seventh character of the resident number gives the sex; anything but
// a digit gives none.
TEST_P(SexOfResident, BySeventhCharacter)
{
    EXPECT_EQ(orv::ward::sexOfResidentNumber(QString::fromUtf8(GetParam().jumin)), u(GetParam().sex));
}

INSTANTIATE_TEST_SUITE_P(Numbers, SexOfResident, ::testing::ValuesIn(kSexCases), orvtest::caseName);

namespace {

class LedgerOpen : public orvtest::WardDb<DbTest>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables() + orv::ward::tables() +
                orvtest::tablesNamed(orv::payments::tables(), {QStringLiteral("ys_head"), QStringLiteral("ys_list")})};
    }
    void SetUp() override
    {
        orvtest::WardDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        insertEach("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES (?, ?, ?)", "100/홍길동/8001011234567");
        // Receipt 2024-03-10 number 4 of chart 100, department 1: a name,
        // an amount stored with the blank text, a text with spaces; a cell
        // of the same number under department 3 belongs to none of it.
        insertEach("INSERT INTO ys_list (ymd_t, ysno_s, chartno_t, kwa_i, ipwe_i, row_i, col_i, price_s, text_t)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   "20240310/#4/100/#1/#2/#6/#4/#0/홍길동;"
                   "20240310/#4/100/#1/#2/#20/#4/#3000/ ;"
                   "20240310/#4/100/#1/#2/#8/#2/#0/ 01.내과 ;"
                   "20240310/#4/100/#3/#2/#21/#4/#9/x");
        AdoEngine().Close_Db();
    }
};

} // namespace

// The stored cells go onto both copies of the landscape sheet and the
// portrait one, amounts as amounts and texts trimmed, with the stay number
// and the printed mark; an incomplete key or a receipt without cells leaves
// both sheets cleared.
TEST_P(LedgerOpen, StoredCellsFillBothSheets)
{
    SpreadModel landscape, portrait;
    orv::ward::setUpCurrentSheet(landscape, 0);
    orv::ward::setUpCurrentSheet(portrait, 1);
    orv::payments::LedgerReceiptKey key{QStringLiteral("20240310"), 4, QStringLiteral("100"), 1, 2, true};
    bool found = false;
    ASSERT_TRUE(orv::ward::loadLedgerReceiptSheets(landscape, portrait, key, &found).ok);
    EXPECT_TRUE(found);
    for (const int o : {0, 7}) {
        SCOPED_TRACE(o);
        EXPECT_EQ(landscape.text(6, o + 4), u("홍길동"));
        EXPECT_EQ(landscape.value(20, o + 4), 3000);
        EXPECT_EQ(landscape.text(8, o + 2), u("01.내과"));
        EXPECT_EQ(landscape.text(21, o + 4), QString()) << "another department's cell";
    }
    EXPECT_EQ(portrait.text(6, 4), u("홍길동"));
    EXPECT_EQ(portrait.value(20, 4), 3000);
    EXPECT_EQ(portrait.text(6, 11), QString()) << "the portrait sheet has one copy";
    for (const SpreadModel *s : {&landscape, &portrait})
        EXPECT_EQ(s->text(0, 0) + u'|' + s->text(0, 1), u("2|출력완료"));

    for (const auto &[ymd, no] : {std::pair{"20240310", 5}, std::pair{"2024031", 4}}) {
        SCOPED_TRACE(ymd);
        key.ymd = QLatin1String(ymd);
        key.ysNo = short(no);
        ASSERT_TRUE(orv::ward::loadLedgerReceiptSheets(landscape, portrait, key, &found).ok);
        EXPECT_FALSE(found);
        EXPECT_EQ(landscape.value(20, 4), 0);
        EXPECT_EQ(landscape.value(20, 11), 0);
        EXPECT_EQ(portrait.text(6, 4), QString());
        EXPECT_EQ(portrait.text(0, 1), u("출력완료")) << "left as it was, nothing opened";
    }
}

// The patient of a listed receipt is read as stored; an unknown chart
// number reads none.
TEST_P(LedgerOpen, PatientRead)
{
    const std::optional<orv::ward::ListedPatient> p = orv::ward::readListedPatient(QStringLiteral("100"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->name + u'|' + p->jumin + u'|' + p->chartNo, u("홍길동|8001011234567|100"));
    EXPECT_FALSE(orv::ward::readListedPatient(QStringLiteral("999")).has_value());
}

ORV_DB_TEST_SUITE(LedgerOpen);

namespace {

struct StayCase {
    const char *name;
    const char *start; // the sheet's (6, 5) and (6, 6)
    const char *end;
    int row;           // the stay-list row found
    bool restored;
};

// Stay list: row 1 2024-02-01..2024-02-20 with a doctor, row 2
// 2024-03-01..2024-03-10 with a doctor, row 3 2024-03-15.. running, row 4
// 2024-04-01..2024-04-05 without a doctor.
const StayCase kStayCases[] = {
    {"dates_match_the_second_stay", "2024/03/01 (월)", "2024/03/10", 2, true},
    {"start_matches_end_does_not", "2024/03/01", "2024/03/11", 0, false},
    {"running_stay_has_no_end", "2024/03/15", "2024/03/20", 0, false},
    {"stay_without_a_doctor", "2024/04/01", "2024/04/05", 4, false},
};

class StayOfReceipt : public ::testing::TestWithParam<StayCase>
{
};

} // namespace

// The stay of an opened receipt is the stay-list row whose dates are the
// sheet's; only a found row with a doctor sets the interim bill's stay.
TEST_P(StayOfReceipt, DatesMatchOrNothingChanges)
{
    const StayCase &c = GetParam();
    SpreadModel stays;
    orv::ward::setUpStayList(stays);
    stays.setMaxRows(4);
    const char *rows[4][3] = {{"20240201", "20240220", "이의사"},
                              {"20240301", "20240310", "김의사"},
                              {"20240315", "", "박의사"},
                              {"20240401", "20240405", ""}};
    for (int r = 0; r < 4; ++r) {
        stays.setText(r + 1, 3, QLatin1String(rows[r][0]));
        stays.setText(r + 1, 4, QLatin1String(rows[r][1]));
        stays.setText(r + 1, 11, u(rows[r][2]));
    }
    SpreadModel landscape;
    orv::ward::setUpCurrentSheet(landscape, 0);
    landscape.setText(6, 5, u(c.start));
    landscape.setText(6, 6, u(c.end));
    const int row = orv::ward::stayRowOfReceipt(stays, landscape);
    EXPECT_EQ(row, c.row);

    IpCalcRecord calc;
    calc.ChartNo_T = QStringLiteral("old");
    calc.StartYmd_T = QStringLiteral("20000101");
    calc.Kwa_I = 9;
    SetupRecord setup;
    EXPECT_EQ(orv::ward::restoreStayOfReceipt(calc, stays, row, landscape, QStringLiteral(" 100 "), 1, setup), c.restored);
    if (c.restored) {
        EXPECT_EQ(calc.ChartNo_T + u'|' + calc.StartYmd_T + u'|' + calc.EndYmd_T + u'|' + calc.DrName_T,
                  u("100|20240301|20240310|김의사"));
        EXPECT_EQ(calc.Kwa_I, 1);
    } else {
        EXPECT_EQ(calc.ChartNo_T + u'|' + calc.StartYmd_T, QStringLiteral("old|20000101"));
        EXPECT_EQ(calc.Kwa_I, 9);
    }
}

INSTANTIATE_TEST_SUITE_P(Stays, StayOfReceipt, ::testing::ValuesIn(kStayCases), orvtest::caseName);
