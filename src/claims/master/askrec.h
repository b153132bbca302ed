#pragma once
#include "chart/records/class_w_rec_chart_dis.h"

#include <QString>

#include <array>

// The statement being built: its head, 30 diagnoses and 400 lines. One
// record per process, AskRec(); each builder clears it before a statement
// and leaves the last statement in it.

// The head of a claim statement: one `ask_head` row. Amounts are doubles;
// the master builds cut and round them where the totals say.
class Class_W_Rec_Ask_Head
{
public:
    static constexpr int kDays = 31;
    static constexpr int kSumColumns = 90;

    short MasterBun_I = 0;
    QString ChartNo_T;
    QString YM_T;
    short AskSw_I = 0;
    short AskWeek_I = 0;
    short IpWe_I = 0;
    int MyuNo_L = 0;
    QString JohapNo_T;
    QString JungNo_T;
    QString PiName_T;
    QString Nm_T;
    QString JuMin_T;
    short Jong_I = 0;
    QString XrayDrName_T;
    QString XrayDrMunHer_T;
    QString XRayDrJunMoonYe_T;
    QString XRayDrJuMinNo_T;
    QString MaChiDrName_T;
    QString MaChiDrMunHer_T;
    QString MaChiDrJunMoonYe_T;
    QString MaChiDrJuMinNo_T;
    short TotNeWon_I = 0;
    short YouYang_I = 0;
    short YulYek1_I = 0;
    short YulYek2_I = 0;
    short YulYek3_I = 0;
    double Price_So_1_S = 0;
    double Price_So_2_S = 0;
    double Price_CT_1_S = 0;
    double Price_CT_2_S = 0;
    double Price_MRI_1_S = 0;
    double Price_MRI_2_S = 0;
    double Price_GaSanYul_S = 0;
    double Price_GaSanKum_S = 0;
    double Price_Tot_S = 0;
    double Price_BuDam_S = 0;
    double Price_Chong_S = 0;
    double Price_Jang_S = 0;
    double Price_Dae_S = 0;
    short KongSang_I = 0;
    short ChoJin_I = 0;
    short JeJin_I = 0;
    short ChoJin_SimKong_I = 0;
    short JeJin_SimKong_I = 0;
    short Ps_Count_I = 0;
    QString SaYouCode_T;
    int OldMyuNo_L = 0;
    QString OldjubSuNo_T;
    QString AskStartYMD_T;
    QString AskEndYMD_T;
    QString StartYMD_T;
    QString EndYMD_T;
    short TooYakNebok_I = 0;
    short TooYakJoosa_I = 0;
    double Price_Excess_S = 0;
    short Sepa_Ask_I = 0;

    // Texts empty and numbers 0, the day marks and sum columns 1-90 too;
    // AskWeek_I, StartYMD_T and EndYMD_T keep their values, and so does
    // row 0 of the sum columns.
    void Clear();

    // Day marks 1-31 (9 a day with a visit); another day reads 0 and
    // ignores a write.
    short NeWon_I(int day) const;
    void setNeWon_I(int day, short value);
    // Sum columns 0-90; another column reads 0 and ignores a write.
    double SoGe_He_S(int col) const { return at(m_he, col); }
    void setSoGe_He_S(int col, double v) { put(m_he, col, v); }
    double SoGe_Je_S(int col) const { return at(m_je, col); }
    void setSoGe_Je_S(int col, double v) { put(m_je, col, v); }
    double SoGe_Su_S(int col) const { return at(m_su, col); }
    void setSoGe_Su_S(int col, double v) { put(m_su, col, v); }

private:
    using Sums = std::array<double, kSumColumns + 1>;
    static double at(const Sums &s, int col) { return col >= 0 && col <= kSumColumns ? s[std::size_t(col)] : 0; }
    static void put(Sums &s, int col, double v)
    {
        if (col >= 0 && col <= kSumColumns)
            s[std::size_t(col)] = v;
    }
    std::array<short, kDays + 1> m_neWon{};
    Sums m_he{};
    Sums m_je{};
    Sums m_su{};
};

// One statement line: one `ask_slip` row. Dose, days, unit price and
// amount are 32-bit floats, as the statement and the claim files compute
// them.
class Class_W_Rec_Ask_Myu
{
public:
    QString Hang_T;
    QString Mok_T;
    short BunChongGu_I = 0;
    QString CodeY_T;
    short I_II_I = 0;
    QString Nm_T;
    QString YB_T;
    QString Code_T;
    short Sw_I = 0;
    float DanGa_S = 0;
    float JumSu_S = 0;
    float Dos_S = 0;
    float DosAsk_S = 0;
    float Day_S = 0;
    float Price_S = 0;
    QString ChangeYmd_T;
    QString SuTakHosNo_T;
    QString SuTakYmd_T;
    QString SuTakGB_T;
    QString HakInCode_T;
    short WonNeSaYou_I = 0;
    QString Ymd_St_T;
    QString Ymd_Ed_T;
    QString Ymd_Cur_T;
    QString SlipRows_T;
    QString SlipDays_T;

    // Texts empty and numbers 0, except SlipRows_T and SlipDays_T, which a
    // builder sets whenever it opens a line.
    void Clear();
};

struct AskRecord {
    static constexpr int kDiagnoses = 30;
    static constexpr int kLines = 400;

    Class_W_Rec_Ask_Head Head;
    std::array<Class_W_Rec_Chart_Dis, kDiagnoses + 1> Dis; // [1..30]
    std::array<Class_W_Rec_Ask_Myu, kLines + 1> Myu;       // [1..400]

    // The head, diagnoses 1-30 and lines 1-400 cleared, each as its Clear().
    void Clear();
};

AskRecord &AskRec();
