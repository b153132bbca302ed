#include "support/cases.h"

#include "billing/rules/class_w_zxconst.h"
#include "claims/statement/claimstatement.h"
#include "claims/statement/statementtables.h"

#include <gtest/gtest.h>

using namespace orv::claims::statement;
using Z = Class_W_ZxConst;

namespace {

// Every statement type: in/out, aid class, 공상 flag, visit classes and
// the dialysis test; a type outside the table takes every visit as an
// outpatient statement.
TEST(StatementKinds, EveryTypeOfTheTable)
{
    struct Row {
        int type;
        StatementKind kind;
        bool period;
    };
    const Row rows[] = {
        {11, {2, 0, 1, {17, 28}, 0}, true},       {12, {2, 0, 0, {7, 21}, 0}, true},
        {21, {1, 0, 1, {16}, 2}, true},           {22, {1, 0, 0, {1}, 1}, false},
        {23, {1, 0, 0, {1}, 2}, false},           {31, {2, 1, 0, {8, 22}, 0}, true},
        {32, {2, 2, 0, {9, 23}, 0}, true},        {33, {2, 0, 0, {10, 11, 24, 25}, 0}, true},
        {41, {1, 1, 0, {2}, 1}, false},           {42, {1, 1, 0, {2}, 2}, false},
        {43, {1, 2, 0, {3}, 1}, false},           {44, {1, 2, 0, {3}, 2}, false},
        {45, {1, 0, 0, {4, 5}, 1}, false},        {46, {1, 0, 0, {4, 5}, 2}, false},
        {51, {2, 0, 0, {13, 26}, 0}, true},       {52, {1, 0, 0, {12}, 0}, true},
        {61, {2, 0, 0, {15, 27}, 0}, true},       {62, {1, 0, 0, {14}, 0}, true},
        {88, {1, 0, 0, {}, 0}, false},            {0, {1, 0, 0, {}, 0}, false},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(statementKind(r.type), r.kind) << r.type;
        EXPECT_EQ(takesClaimPeriod(r.type), r.period) << r.type;
    }
}

TEST(StatementKinds, SurchargeRowByTheFirstDigit)
{
    const std::optional<short> rows[] = {std::nullopt,   Z::G_BH_Heng_Y, Z::G_BH_Heng_Y, Z::G_Bo_Heng_Y, Z::G_Bo_Heng_Y,
                                         Z::G_Ja_Heng_Y, Z::G_San_Heng_Y, std::nullopt,  std::nullopt,  std::nullopt};
    for (int digit = 0; digit <= 9; ++digit)
        EXPECT_EQ(surchargeRow(digit), rows[digit]) << digit;
}

// Consultation classes 0 to 21: initial, return, initial night/holiday,
// return night/holiday. 19 adds a night initial visit to the return count.
TEST(Consultations, EveryClass)
{
    const Consultations rows[] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 1, 0}, {1, 0, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 0},
        {1, 1, 0, 1}, {0, 2, 0, 0}, {0, 2, 0, 1}, {1, 1, 1, 1}, {0, 2, 0, 2}, {1, 1, 1, 1}, {0, 2, 0, 2}, {1, 0, 1, 0},
        {0, 1, 0, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}};
    for (short code = 0; code <= 21; ++code)
        EXPECT_EQ(consultations(code), rows[code]) << code;
}

Class_W_Rec_Ask_Myu line(float dos, float day, short iii, short bunChongGu)
{
    Class_W_Rec_Ask_Myu m;
    m.DosAsk_S = dos;
    m.Day_S = day;
    m.I_II_I = iii;
    m.BunChongGu_I = bunChongGu;
    return m;
}

// The count of a subtotal row after two lines of 2.5 × 3 (class I, fee
// item) with 4 visit dates and 5 care days: days capped, whole doses
// uncapped, other rows only for fee items.
TEST(SubtotalCounts, WhatEachRowCountsAndItsCap)
{
    struct Row {
        int row;
        Class_W_Rec_Ask_Myu m;
        double count;
    };
    const Row rows[] = {
        {2, line(2.5f, 3, 1, 1), 4},      {16, line(2.5f, 3, 2, 0), 4},  {18, line(1, 1, 2, 0), 2},
        {19, line(1, 3, 1, 0), 5},        {20, line(1, 2, 1, 0), 4},     {22, line(1, 3, 1, 0), 4},
        {23, line(1, 1, 2, 1), 0},        {17, line(2.5f, 3, 1, 0), 14}, {24, line(2.5f, 3, 2, 0), 14},
        {41, line(2.5f, 3, 2, 0), 14},    {48, line(1, 30, 2, 0), 60},   {0, line(2.5f, 3, 2, 1), 14},
        {21, line(2.5f, 3, 1, 2), 0},     {30, line(2.5f, 3, 2, 1), 14}, {49, line(1, 2, 2, 8), 0},
        {61, line(0.5f, 3, 2, 1), 2},
    };
    for (const Row &r : rows) {
        Class_W_Rec_Ask_Head h;
        h.TotNeWon_I = 4;
        h.YouYang_I = 5;
        countLine(h, r.row, r.m);
        countLine(h, r.row, r.m);
        EXPECT_EQ(h.SoGe_He_S(r.row), r.count) << r.row;
    }
}

// Amounts: the 32-bit float product half up; totals and shares cut to tens.
TEST(StatementAmounts, RoundingAndCuts)
{
    EXPECT_EQ(roundedPrice(0.7f, 5, 1235), 4323.0f) << "the float product 4322.5 rounds up";
    EXPECT_EQ(roundedPrice(1, 1, 1234.4f), 1234.0f);
    EXPECT_EQ(roundedPrice(3, 2, 0.25f), 2.0f) << "1.5 rounds up";
    EXPECT_EQ(truncatedToTens(12345), 12340);
    EXPECT_EQ(truncatedToTens(3702), 3700);
    EXPECT_EQ(truncatedToTens(9.99), 0);
}

// Doses and days in memo lines and SpPs: plain decimal text of the stored
// float, no exponent, no padding.
TEST(StatementAmounts, PlainNumbers)
{
    const std::pair<float, const char *> rows[] = {{1, "1"},           {0.5f, "0.5"},   {0.1f, "0.1"},
                                                   {0.9986842f, "0.9986842"}, {12345678, "12345678"}, {0, "0"},
                                                   {-0.0f, "0"}};
    for (const auto &[value, text] : rows)
        EXPECT_EQ(plainNumber(value), QString::fromLatin1(text)) << text;
}

orv::app::ZxTable fees()
{
    orv::app::ZxTable zx{};
    auto set = [&](short row, float je, float heng = 0) {
        zx[std::size_t(row)].PriceJe_S = je;
        zx[std::size_t(row)].PriceHeng_S = heng;
    };
    set(Z::B_BH_We_Yek_P, 1500);
    set(Z::B_BH_We_Yek_65Age_P, 1200);
    set(Z::B_BH_We_Yul_Y, 30);
    set(Z::B_Bo_We1_P, 1000);
    set(Z::B_Bo_We2_P, 1100, 500);
    set(Z::B_Bo_We2Jang_P, 700, 300);
    set(Z::B_Bo_We2JangK_P, 400);
    set(Z::B_Bo_We2_Y, 15);
    set(Z::B_BH_Ip_Y, 20);
    set(Z::B_Bo_Ip1_Y, 0);
    set(Z::B_Bo_Ip2_Y, 10);
    set(Z::G_BH_Heng_Y, 15);
    return zx;
}

// The patient's and the fund's share of every type: a total of 12,340
// won, row 17's class I amount 2,340, 4 visit dates of which 1 with a
// prescription.
TEST(StatementShares, EveryTypeByInstitutionClassAndShareFlags)
{
    struct Row {
        const char *name;
        short type;
        short h;
        short yul1, yul2, yul3;
        Shares shares;
    };
    const Row rows[] = {
        {"11", 11, 0, 0, 0, 0, {0, 0}},
        {"12", 12, 0, 0, 0, 0, {2468, 0}},
        {"21", 21, 0, 1, 0, 0, {0, 0}},
        {"22", 22, 0, 1, 0, 0, {0, 0}},
        {"23 clinic amount", 23, 0, 0, 0, 0, {6000, 0}},
        {"23 clinic elderly", 23, 0, 0, 0, 1, {4800, 0}},
        {"23 clinic rate 1", 23, 0, 1, 0, 1, {3702, 0}},
        {"23 clinic rate 2", 23, 0, 0, 1, 0, {3702, 0}},
        {"23 hospital", 23, 2, 0, 0, 1, {3702, 0}},
        {"23 county hospital amount", 23, 3, 0, 0, 1, {6000, 0}},
        {"23 county hospital rate", 23, 3, 0, 1, 0, {3702, 0}},
        {"23 general hospital elderly", 23, 4, 0, 0, 1, {4800, 0}},
        {"31", 31, 0, 0, 0, 0, {0, 0}},
        {"32 meals carry none", 32, 0, 0, 0, 0, {1000, 0}},
        {"33", 33, 2, 0, 0, 0, {1000, 0}},
        {"41", 41, 0, 0, 0, 0, {0, 0}},
        {"42", 42, 3, 0, 0, 0, {4000, 0}},
        {"43", 43, 0, 0, 0, 0, {0, 0}},
        {"44 clinic", 44, 0, 0, 0, 0, {3 * 1100 + 500, 0}},
        {"44 hospital", 44, 2, 0, 0, 0, {1851, 0}},
        {"45", 45, 0, 0, 0, 0, {0, 0}},
        {"46 clinic", 46, 0, 0, 0, 0, {3 * 700 + 300, 1600}},
        {"46 hospital", 46, 3, 0, 0, 0, {0, 1600}},
        {"51", 51, 0, 0, 0, 0, {0, 0}},
        {"52", 52, 0, 0, 0, 0, {0, 0}},
        {"61", 61, 0, 0, 0, 0, {0, 0}},
        {"62", 62, 0, 0, 0, 0, {0, 0}},
        {"unknown", 77, 0, 1, 1, 1, {0, 0}},
    };
    const orv::app::ZxTable zx = fees();
    for (const Row &r : rows) {
        Class_W_Rec_Ask_Head h;
        h.AskSw_I = r.type;
        h.Price_Tot_S = 12340;
        h.setSoGe_Je_S(17, 2340);
        h.TotNeWon_I = 4;
        h.Ps_Count_I = 1;
        h.YulYek1_I = r.yul1;
        h.YulYek2_I = r.yul2;
        h.YulYek3_I = r.yul3;
        const Shares s = statementShares(h, r.h, zx);
        EXPECT_NEAR(s.buDam, r.shares.buDam, 1e-6) << r.name;
        EXPECT_NEAR(s.jang, r.shares.jang, 1e-6) << r.name;
    }
}

// Surcharge on class II only, half up from the float quotient; total and
// shares cut to tens; treatment class 9 pays no share; the claim is what
// remains.
TEST(StatementTotals, SurchargeCutsAndTreatmentClassNine)
{
    struct Row {
        const char *name;
        double so1, so2;
        short type;
        short careKind;
        double gaSan, tot, buDam, jang, chong;
    };
    const Row rows[] = {
        {"185.1 rounds down", 1000, 1234, 23, 0, 185, 2410, 720, 0, 1690},
        {"184.5 rounds up", 0, 1230, 23, 0, 185, 1410, 420, 0, 990},
        {"total 12,345 cut", 12345, 0, 23, 0, 0, 12340, 3700, 0, 8640},
        {"care class 9", 12345, 0, 23, 9, 0, 12340, 0, 0, 12340},
        {"care class 9 keeps the fund", 12345, 0, 46, 9, 0, 12340, 0, 1600, 10740},
        {"46 shares cut", 12345, 0, 46, 0, 0, 12340, 2410, 1600, 8330},
    };
    orv::app::ZxTable zx = fees();
    zx[std::size_t(Z::B_Bo_We2Jang_P)].PriceJe_S = 703.5f;
    for (const Row &r : rows) {
        Class_W_Rec_Ask_Head h;
        h.AskSw_I = r.type;
        h.YulYek1_I = 1;
        h.TotNeWon_I = 4;
        h.Ps_Count_I = 1;
        h.Price_So_1_S = r.so1;
        h.Price_So_2_S = r.so2;
        h.Price_GaSanYul_S = 15;
        applyTotals(h, 0, r.careKind, zx);
        EXPECT_EQ(h.Price_GaSanKum_S, r.gaSan) << r.name;
        EXPECT_EQ(h.Price_Tot_S, r.tot) << r.name;
        EXPECT_EQ(h.Price_BuDam_S, r.buDam) << r.name;
        EXPECT_EQ(h.Price_Jang_S, r.jang) << r.name;
        EXPECT_EQ(h.Price_Chong_S, r.chong) << r.name;
        EXPECT_EQ(h.Price_Dae_S, 0) << r.name;
    }
}

} // namespace

namespace {

// The institution class comes from the user's own slot, the diagnosis
// department option from the claim group's slot (slot 1 when no slot
// holds the group).
TEST(StatementSettingsOf, UserSlotAndGroupSlot)
{
    orv::app::SetupRecord rec;
    rec.User.UserKwaTabIndex = 2;
    rec.User.Dis_KwaRule_I = 3;
    rec.Kwa(2).Hos.HospitalGuBun_I = 3;
    rec.Kwa(1).Ask.AskGroup_I = 1;
    rec.Kwa(3).Ask.AskGroup_I = 5;
    rec.Kwa(3).Ask.DisBonKwaJukyoung_B = true;
    const StatementSettings five = StatementSettings::of(5, rec);
    EXPECT_EQ(five.hospitalClass, 3);
    EXPECT_EQ(five.disKwaRule, 3);
    EXPECT_TRUE(five.disBonKwa);
    EXPECT_FALSE(StatementSettings::of(4, rec).disBonKwa);
}

} // namespace
