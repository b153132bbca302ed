/*
 * Checks the chart records in memory, with no database: which fields a clearing call resets and
 * which it leaves, which row numbers the indexed accessors take, and how a visit day is marked in
 * a month's text. Each test builds its own records, so nothing carries over from one to the next.
 * The day cases form a table that runs through one parameterized test, which calls a static
 * function and needs no record. Rows, months and days count from 1. A row outside its range
 * throws, while a month outside its range reads as empty text.
 */
#include "support/cases.h"

#include "chart/records/chartrec.h"

#include <gtest/gtest.h>

using namespace orv::app;

TEST(ChartHead, ClearKeepsTheLastWeightAndTheFoundFlag)
{
    Class_W_Rec_Chart_Head h;
    h.Finded_B = true;
    h.LastWt_S = 61.5;
    h.ChartNo_T = QStringLiteral("100");
    h.Kwa_I = 1;
    h.IpWon_Count_I = 3;
    h.MyMemo_T = QStringLiteral("memo");
    h.setSoGe_Su_S(90, 1000);
    h.Dim_EtcJuSa_Cnt = 2;

    h.Clear();

    // Clear leaves these two as they were, so a head reused for another chart still shows the
    // earlier weight and found flag until something sets them again.
    EXPECT_TRUE(h.Finded_B);
    EXPECT_EQ(h.LastWt_S, 61.5);
    EXPECT_EQ(h.ChartNo_T, QString());
    EXPECT_EQ(h.Kwa_I, 0);
    EXPECT_EQ(h.IpWon_Count_I, 0);
    EXPECT_EQ(h.MyMemo_T, QString());
    EXPECT_EQ(h.SoGe_Su_S(90), 0);
    EXPECT_EQ(h.Dim_EtcJuSa_Cnt, 0);
}

TEST(ChartHead, ClearCalcKeepsKeyDoctorsAndMemo)
{
    Class_W_Rec_Chart_Head h;
    h.ChartNo_T = QStringLiteral("100");
    h.Ymd_t = QStringLiteral("20260105");
    h.Kwa_I = 1;
    h.IpWe_I = 1;
    h.DrName_T = QStringLiteral("김의사");
    h.XrayDrMunHer_T = QStringLiteral("12345");
    h.MyMemo_T = QStringLiteral("memo");
    h.JuMin_T = QStringLiteral("8001011234567");
    h.Price_So_1_S = 1;
    h.Price_GaSanKum_S = 2;
    h.setSoGe_Su_S(1, 10);
    h.setSoGe_Je_S(31, 20);
    h.setSoGe_He_S(90, 30);
    h.Dim_AllWonNe = 1;
    h.Dim_WonYeSuYek1000_Cnt = 4;
    h.Dim_YouYangilSu = 5;
    h.Dim_EtcTotPrice_S = 6;

    // The three subtotal columns were filled at rows 1, 31 and 90, one each, so a reset that skips
    // a column or stops before the last row shows up below.
    h.Clear_Calc();

    EXPECT_EQ(h.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(h.Ymd_t, QStringLiteral("20260105"));
    EXPECT_EQ(h.Kwa_I, 1);
    EXPECT_EQ(h.IpWe_I, 1);
    EXPECT_EQ(h.DrName_T, QStringLiteral("김의사"));
    EXPECT_EQ(h.XrayDrMunHer_T, QStringLiteral("12345"));
    EXPECT_EQ(h.MyMemo_T, QStringLiteral("memo"));
    EXPECT_EQ(h.JuMin_T, QStringLiteral("8001011234567"));
    EXPECT_EQ(h.Price_So_1_S, 0);
    EXPECT_EQ(h.Price_GaSanKum_S, 0);
    EXPECT_EQ(h.SoGe_Su_S(1), 0);
    EXPECT_EQ(h.SoGe_Je_S(31), 0);
    EXPECT_EQ(h.SoGe_He_S(90), 0);
    EXPECT_EQ(h.Dim_AllWonNe, 0);
    EXPECT_EQ(h.Dim_WonYeSuYek1000_Cnt, 0);
    EXPECT_EQ(h.Dim_YouYangilSu, 0);
    EXPECT_EQ(h.Dim_EtcTotPrice_S, 0);
}

TEST(ChartHead, SubtotalRowsAreOneToNinety)
{
    Class_W_Rec_Chart_Head h;
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold; it would read back
    // as 16777216, so the amounts have to be kept as doubles.
    h.setSoGe_Je_S(1, 16777217);
    EXPECT_EQ(h.SoGe_Je_S(1), 16777217) << "whole won beyond single precision";
    EXPECT_EQ(h.SoGe_Su_S(1), 0) << "three separate rows";
    EXPECT_THROW(h.SoGe_Su_S(0), std::out_of_range);
    EXPECT_THROW(h.setSoGe_He_S(91, 1), std::out_of_range);
}

TEST(ChartMonth, ClearedMonthsReadThirtyOneZeros)
{
    Class_W_Rec_Chart_Month m;
    m.setMonth_T(3, QStringLiteral("1"));
    m.Clear();
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(m.Month_T(month), QString(31, QLatin1Char('0'))) << month;
    EXPECT_EQ(m.YYYY_T(), QString());
    // Month 13 gives empty text instead of throwing, unlike the subtotal rows above.
    EXPECT_EQ(m.Month_T(13), QString());
    EXPECT_EQ(Class_W_Rec_Chart_Month().Month_T(12), QString(31, QLatin1Char('0'))) << "a new record is cleared";
}

namespace {

struct DayCase {
    const char *name;
    const char *loaded;
    int day;
    const char *expected;
};

// Day n is character n of a 31-character text. A shorter text is filled up with zeros first: "01"
// with day 5 becomes 01001 followed by 26 zeros. A single blank, as an unwritten column holds,
// counts as no visits, and marking a marked day changes nothing.
const DayCase kDays[] = {
    {"blank_month_first_day", " ", 1, "1000000000000000000000000000000"},
    {"earlier_visits_kept", "1000000000000000000000000000000", 15, "1000000000000010000000000000000"},
    {"thirty_first", "0000000000000000000000000000000", 31, "0000000000000000000000000000001"},
    {"short_text_filled_with_zeros", "01", 5, "0100100000000000000000000000000"},
    {"day_already_marked", "0000100000000000000000000000000", 5, "0000100000000000000000000000000"},
};

} // namespace

class DayMarked : public ::testing::TestWithParam<DayCase>
{
};

TEST_P(DayMarked, InTheMonthText)
{
    const DayCase &c = GetParam();
    EXPECT_EQ(Class_W_Rec_Chart_Month::withDay(QString::fromLatin1(c.loaded), c.day), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Days, DayMarked, ::testing::ValuesIn(kDays), orvtest::caseName);

TEST(ChartLines, ClearEmptiesEveryField)
{
    Class_W_Rec_Chart_Dis d;
    d.Code_T = QStringLiteral("J00");
    d.YulYek_I = 30;
    d.Mansung_I = 1;
    d.Clear();
    EXPECT_EQ(d.Code_T, QString());
    EXPECT_EQ(d.YulYek_I, 0);
    EXPECT_EQ(d.Mansung_I, 0);

    Class_W_Rec_Chart_Slip s;
    s.Code_T = QStringLiteral("AA100");
    s.Price_S = 1000;
    s.SoGeRow_I = 3;
    s.Clear();
    EXPECT_EQ(s.Code_T, QString());
    EXPECT_EQ(s.Price_S, 0);
    EXPECT_EQ(s.SoGeRow_I, 0);

    Class_W_Rec_List v;
    v.Finded_B = true;
    v.Age_ilSu_L = 12000;
    v.CardName_T = QStringLiteral("card");
    v.Clear();
    // Here the found flag is reset as well, which the chart head's Clear does not do.
    EXPECT_FALSE(v.Finded_B);
    EXPECT_EQ(v.Age_ilSu_L, 0);
    EXPECT_EQ(v.CardName_T, QString());
}

TEST(ChartRecord, TwelveDiagnosesAndTwoHundredLines)
{
    ChartRecord rec;
    rec.Dis(12).Code_T = QStringLiteral("J00");
    rec.Slip(200).Code_T = QStringLiteral("AA100");
    // Dis(12) and Slip(200) being the last elements fixes the sizes at exactly 12 and 200.
    EXPECT_EQ(rec.Diagnoses().back().Code_T, QStringLiteral("J00"));
    EXPECT_EQ(rec.Slips().back().Code_T, QStringLiteral("AA100"));
    EXPECT_THROW(rec.Dis(13), std::out_of_range);
    EXPECT_THROW(rec.Slip(0), std::out_of_range);
    EXPECT_THROW(rec.Slip(201), std::out_of_range);
}
