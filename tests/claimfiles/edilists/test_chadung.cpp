/*
 * Checks the figures chaDung works out for a claim month on a sheet of eight rows, the first two
 * typed and the other six filled in. The plain tests pin the steps: the length of the period, the
 * average number of doctors and the index that lowers prices. The database cases then run the
 * whole chain over one fixed set of masters and slips, varying only the query, the setup and the
 * typed texts. Changing one of those shared rows can therefore move the expected figures of many
 * cases.
 */
#include "claimfiles/edilists/chadung.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/grid/spreadmodel.h"
#include "claims/claimsschema.h"
#include "claims/master/asktables.h"

using namespace orv::claimfiles::edilists;
using orv::app::SpreadModel;
using orvtest::u;

namespace chadung {

TEST(DifferentialIndex, Bands)
{
    // The values fit a rate for each slice: full up to 75, 0.9 to 100, 0.75 to 150 and 0.5 above,
    // averaged over the whole count. For 101 that is (75 + 22.5 + 0.75) / 101 = 0.9727723. The
    // floats are compared exactly.
    const std::pair<int, float> cases[] = {{0, 1.0f},       {75, 1.0f},    {76, 0.9986842f}, {100, 0.975f},
                                           {101, 0.9727723f}, {150, 0.9f}, {151, 0.8973510f}, {200, 0.8f}};
    for (const auto &[f, g] : cases) {
        EXPECT_EQ(differentialIndex(f), g) << f;
    }
    EXPECT_EQ(floatText(differentialIndex(76)), QStringLiteral("0.9986842"));
    EXPECT_EQ(floatText(1.0f), QStringLiteral("1"));
}

TEST(AverageDoctors, ConfiguredOrWorkingDaysOverOpenDays)
{
    EXPECT_EQ(averageDoctors(1, 40, 0, 31), 1.0f) << "one doctor";
    EXPECT_EQ(averageDoctors(0, 40, 0, 31), 1.0f) << "none configured";
    EXPECT_EQ(averageDoctors(3, 0, 0, 31), 3.0f) << "no working days typed";
    // 40 working days over the 31 of the period are 1.2903, kept to two decimals. Typed open days
    // replace the period as divisor, so 50 over 24 gives 2.08 in the next case.
    EXPECT_EQ(averageDoctors(2, 40, 0, 31), 1.29f);
    EXPECT_EQ(averageDoctors(2, 50, 24, 31), 2.08f);
    EXPECT_EQ(averageDoctors(2, 14, 0, 7), 2.0f);
}

TEST(PeriodDays, MonthOrWeekItem)
{
    EXPECT_EQ(periodDays({QStringLiteral("200508"), 0, 1, false, QString()}), 31);
    EXPECT_EQ(periodDays({QStringLiteral("200502"), 0, 1, false, QString()}), 28);
    // Items starting with 0 or 9 stand for the whole month, here a leap February; the week item
    // counts only its own span, 8 to 14.
    EXPECT_EQ(periodDays({QStringLiteral("200402"), 0, 1, true, u("0 : 월단위통합")}), 29);
    EXPECT_EQ(periodDays({QStringLiteral("200508"), 0, 1, true, u("9 : 주단위월통합")}), 31);
    EXPECT_EQ(periodDays({QStringLiteral("200508"), 0, 1, true, u("2주 : 08~14")}), 7);
}

struct Head {
    short week;
    short masterBun;
    short askSw;
    int myuNo;
    short ipWe;
    short choJin;
    short jeJin;
    double chong;
    // The list only refers to its numbers. Those behind kHeads last as long as that array, but a
    // copy of a Head does not carry them along.
    std::initializer_list<int> days;
};

// August 2005, group 1: insurance outpatients with 307 consultations on
// days 1 to 3, a medical-aid outpatient on day 4 (its consultations are
// not counted), an inpatient, an additional claim, and a week-2 master
// (the older forms count it with the month: 317 consultations on 6 days).
const Head kHeads[] = {
    {0, 10, 23, 1, 1, 1, 303, 20000, {1, 2}}, {0, 10, 23, 2, 1, 0, 3, 7000, {2, 3}},
    {0, 10, 42, 3, 1, 1, 5, 900, {4}},         {0, 10, 12, 4, 2, 9, 0, 50000, {5}},
    {0, 12, 23, 1, 1, 1, 0, 3000, {6}},        {2, 10, 23, 1, 1, 10, 0, 4000, {8, 9}},
};

struct Slip {
    short masterBun;
    int myuNo;
    const char *hang;
    const char *mok;
    double price;
};
const Slip kSlips[] = {
    {10, 1, "01", "01", 10000}, {10, 1, "01", "02", 2000}, {10, 1, "02", "01", 5000},
    {10, 2, "01", "01", 3500},  {12, 1, "01", "02", 1000},
};

struct FigureCase {
    const char *name;
    bool form060;
    const char *week;
    const char *ym;
    short kind;
    short doctors;
    short institutionClass;
    const char *workingDays;
    const char *openDays;
    // A row left at "x" was not touched, while an empty one was cleared.
    const char *rows; // rows 3 to 8, "|" between
    const char *refused = ""; // the typed row the rule of typed numbers refuses, told by name
};

// In form060_month, 307 consultations on 4 days make 76.75, cut to 76, whose index is 0.9986842.
// The masters of kind 0 total 27000, and only their "01" slips, 15500 in all, are lowered. The
// kind changes the last row alone: the others stay the same for kinds 0, 2 and 3.
const FigureCase kFigures[] = {
    {"one_doctor", false, "", "200508", 0, 1, 0, "40", "", "1|317|6|52|1|x"},
    {"two_doctors_31_days", false, "", "200508", 0, 2, 0, "40", "", "1.29|317|6|40|1|x"},
    {"two_doctors_typed_halves_to_even", false, "", "200508", 0, 2, 0, "40.5", "", "1.29|317|6|40|1|x"},
    {"two_doctors_open_days", false, "", "200508", 0, 2, 0, "50", "24", "2.08|317|6|25|1|x"},
    {"form060_month", true, "0 : 월단위통합", "200508", 0, 1, 0, "", "", "1|307|4|76|0.9986842|26979"},
    {"form060_another_kind", true, "0 : 월단위통합", "200508", 2, 1, 0, "", "", "1|307|4|76|0.9986842|2999"},
    {"form060_no_index_cut", true, "0 : 월단위통합", "200508", 0, 2, 0, "40", "", "1.29|307|4|59|1|27000"},
    {"form060_week_open_days", true, "2주 : 08~14", "200508", 0, 2, 0, "14", "", "2|10|2|2|1|4000"},
    {"form060_nothing_of_the_kind", true, "0 : 월단위통합", "200508", 3, 1, 0, "", "", "1|307|4|76|0.9986842|0"},
    {"institution_class_2", true, "0 : 월단위통합", "200508", 0, 1, 2, "", "", "|||||"},
    {"no_treatment_day", false, "", "200509", 0, 1, 0, "", "", "|||||"},
    {"typed_full_width_and_blanks", false, "", "200508", 0, 2, 0, "４０", " 24 ", "1.67|317|6|31|1|x"},
    {"typed_separator", false, "", "200508", 0, 2, 0, "1,040", "", "33.55|317|6|1|1|x"},
    {"typed_unit_word_refused", false, "", "200508", 0, 2, 0, "40일", "", "|||||", "근무일수"},
    {"typed_exponent_refused", false, "", "200508", 0, 2, 0, "40", "2e1", "|||||", "개원일수"},
    {"typed_negative_refused", true, "0 : 월단위통합", "200508", 0, 2, 0, "-40", "", "|||||", "근무일수"},
};

class Figures : public DbCaseTest<FigureCase>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head"), QStringLiteral("ask_slip")})};
    }
};

TEST_P(Figures, RowsThreeToEight)
{
    // Taken before the local counter named row hides the method.
    const FigureCase &c = row();
    for (const Head &h : kHeads) {
        Class_W_Rec_Ask_Head r;
        r.YM_T = QStringLiteral("200508");
        r.AskWeek_I = h.week;
        r.MasterBun_I = h.masterBun;
        r.AskSw_I = h.askSw;
        r.MyuNo_L = h.myuNo;
        r.IpWe_I = h.ipWe;
        r.ChoJin_I = h.choJin;
        r.JeJin_I = h.jeJin;
        r.Price_Chong_S = h.chong;
        for (int d : h.days)
            r.setNeWon_I(d, 9);
        exec(orv::claims::askHeadTable().insert(r));
    }
    // Runs on across all slips, so no two share a row number.
    short row = 0;
    for (const Slip &s : kSlips) {
        orv::claims::AskSlipRow r;
        r.YM_T = QStringLiteral("200508");
        r.MasterBun_I = s.masterBun;
        r.AskSw_I = s.masterBun == 10 && s.myuNo == 3 ? 42 : 23;
        r.MyuNo_L = s.myuNo;
        r.Row_I = ++row;
        r.Myu.Hang_T = QLatin1String(s.hang);
        r.Myu.Mok_T = QLatin1String(s.mok);
        r.Myu.Price_S = float(s.price);
        exec(orv::claims::askSlipTable().insert(r));
    }
    orv::app::SetupRecord rec;
    rec.User.UserKwaTabIndex = 1;
    // The tab index and the Kwa entries filled below must agree, as must the group and the 1
    // passed in the query.
    rec.Kwa(1).Ask.AskGroup_I = 1;
    rec.Kwa(1).Ask.AskGroupDrCount_I = c.doctors;
    rec.Kwa(1).Hos.HospitalGuBun_I = c.institutionClass;
    SpreadModel cha(8, 1);
    cha.setText(1, 1, u(c.workingDays));
    cha.setText(2, 1, u(c.openDays));
    // Marks the result rows, so that the older forms can be seen to leave row 8 alone and a
    // refusal to clear all six.
    for (int r = 3; r <= 8; ++r)
        cha.setText(r, 1, QStringLiteral("x"));
    const orv::app::Verdict v = chaDung(cha, {QLatin1String(c.ym), c.kind, 1, c.form060, u(c.week)}, orv::app::programDb(), rec);
    if (*c.refused) {
        EXPECT_FALSE(v.ok);
        // The message repeats the text as typed, so the refused row's label also picks which input
        // to expect.
        EXPECT_EQ(v.text, u(c.refused) + u("에는 0부터 9,999까지의 숫자를 입력하세요.\n입력한 값: ")
                              + (u(c.refused) == u("근무일수") ? u(c.workingDays) : u(c.openDays)));
    } else {
        EXPECT_TRUE(v.ok) << v.text.toStdString();
    }
    QStringList rows;
    for (int r = 3; r <= 8; ++r)
        rows << cha.text(r, 1);
    EXPECT_EQ(rows.join(QLatin1Char('|')), QLatin1String(c.rows));
    EXPECT_EQ(cha.text(1, 1), u(c.workingDays)) << "the typed rows stay";
}

ORV_DB_CASE_TEST_SUITE(Figures, kFigures);

} // namespace chadung
