#pragma once
#include <QString>

// Row numbers of the automatic-fee table (`automedi`, Zx_Dim): every fee,
// rate and amount the engine applies without an order code is addressed by
// one of these names, never by its text. A `_P` row holds an amount or a
// point value, a `_Y` row a percentage (20 means 20 %). One program-wide
// instance, ZxConst(); the constants never change.
class Class_W_ZxConst
{
public:
    static constexpr short J_Cho_P = 1;
    static constexpr short J_Cho_Sim_P = 2;
    static constexpr short J_Cho_Kong_P = 3;
    static constexpr short J_Cho_6Age_P = 4;
    static constexpr short J_Je_P = 5;
    static constexpr short J_Je_Sim_P = 6;
    static constexpr short J_Je_Kong_P = 7;
    static constexpr short J_Je_6Age_P = 8;
    static constexpr short J_Je_Physic_P = 9;
    static constexpr short J_Je_TaIn_P = 10;
    static constexpr short G_Xray_PanDok_Y = 11;
    static constexpr short S_Pi_P = 12;
    static constexpr short S_Jung_P = 13;
    static constexpr short S_Su100_P = 14;
    static constexpr short S_Su500_P = 15;
    static constexpr short S_Su1000_P = 16;
    static constexpr short G_Su_8Age_Y = 17;
    static constexpr short G_EtcJu_8Age_Y = 18;
    static constexpr short JJ_IpWon_P = 19;
    static constexpr short G_JoJe_6Age_Y = 20;
    static constexpr short JJ_We_Only_P = 39;
    static constexpr short JJ_We_NeBok_P = 40;
    static constexpr short JJ_YakPum_We_P = 41;
    static constexpr short JJ_YakPum_Ip_P = 42;
    static constexpr short U_JumSu_DanGa_P = 43;
    static constexpr short B_BH_We_Yek_P = 44;
    static constexpr short B_BH_We_Yek_65Age_P = 45;
    static constexpr short B_BH_We_Yul_Y = 46;
    static constexpr short B_Bo_We1_P = 47;
    static constexpr short B_Bo_We2_P = 48;
    static constexpr short B_Bo_We2Jang_P = 49;
    static constexpr short B_Bo_We2JangK_P = 50;
    static constexpr short B_Bo_We2_Y = 51;
    static constexpr short B_KJ_We_P = 52;
    static constexpr short U_Yek_P = 53;
    static constexpr short G_BH_Heng_Y = 54;
    static constexpr short G_Bo_Heng_Y = 55;
    static constexpr short G_Ja_Heng_Y = 56;
    static constexpr short G_San_Heng_Y = 57;
    static constexpr short G_Ja_Bosu_Y = 58;
    static constexpr short G_Ja_Yakga_Y = 59;
    static constexpr short G_Machi_1Age_Y = 60;
    static constexpr short G_Machi_8Age_Y = 61;
    static constexpr short G_Machi_70Age_Y = 62;
    static constexpr short G_MaSu_Sim_Y = 63;
    static constexpr short G_MaSu_Kong_Y = 64;
    static constexpr short G_Cast_8Age_Y = 65;
    static constexpr short G_Xray_8Age_Y = 66;
    static constexpr short G_Xray_Hesu_Y = 67;
    static constexpr short G_XrayTuk_8Age_Y = 68;
    static constexpr short G_BH_Ip16_30_Y = 69;
    static constexpr short G_BH_Ip30_Over_Y = 70;
    static constexpr short G_Ja_Ip180_Over_Y = 71;
    static constexpr short G_San_Ip51_150_Y = 72;
    static constexpr short G_San_Ip150_Over_Y = 73;
    static constexpr short B_BH_TuSerk_Y = 74;
    static constexpr short B_BH_Ip_Y = 75;
    static constexpr short B_Bo_Ip1_Y = 76;
    static constexpr short B_Bo_Ip2_Y = 77;
    static constexpr short B_Bo_Ip2Jang_Y = 78;
    static constexpr short G_2SuSul_Y = 79;
    static constexpr short G_Lab_8Age_Y = 80;
    static constexpr short CJ_We_Only_P = 99;
    static constexpr short CJ_We_NeBok_P = 100;
    static constexpr short CJ_Jusa_Only_P = 101;
    static constexpr short CJ_Jusa_NeBok_P = 102;
    static constexpr short J_Cho_1Age_P = 158;
    static constexpr short J_Cho_3Age_P = 159;
    static constexpr short J_Je_1Age_P = 160;
    static constexpr short J_Je_3Age_P = 161;
    static constexpr short B_Bo_Food_Y = 162;
    static constexpr short J_SocialWelfare_P = 163;
    static constexpr short J_SocialWelfareBo_P = 164;

    // Day bands: the row of a number of days. 0 days gives the band's
    // first row (the same as one day); a negative or larger count falls
    // into the last band.
    // Oral-drug dispensing fee, rows 21-38.
    static short JJ_Day_P(short JoJeilsu);
    // Oral-drug prescription fee, rows 81-98.
    static short CJ_Day_P(short ChoBangilsu);
    // Outpatient drug management, rows 103-121.
    static short YK_Day_We_P(short JoJeilsu);
    // Inpatient drug management, rows 122-140.
    static short YK_Day_Ip_P(short JoJeilsu);
    // Exception patient's outpatient dispensing fee, rows 141-157.
    static short JJ_Day_YeWe_P(short JoJeilsu);

    // The editor grid's design name of a row (1..157; continuation rows are
    // indented with blanks); empty for rows without one (158-164 and any
    // other number).
    static QString DesignName(short row);
    // Rows that carry a design name.
    static constexpr short kDesignRows = 157;
};

// The program-wide instance.
const Class_W_ZxConst &ZxConst();
