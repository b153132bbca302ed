#pragma once
#include "app/db/class_adoengine.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>
#include <variant>

// A visit row of `list` in memory. Key: chart number, date "YYYYMMDD",
// department code, in/outpatient (1 outpatient, 2 inpatient, 3 inpatient
// receipt). Amounts are whole won held as doubles; they read back exactly.
class Class_W_Rec_List
{
public:
    bool Finded_B = false;
    QString ChartNo_T;
    QString Ymd_t;
    short Kwa_I = 0;
    short IpWe_I = 0;
    short BunBoHum_I = 0;
    short BunJubSu_I = 0;
    short BunJinRou_I = 0;
    short BunNeWon_I = 0;
    short Sil_I = 0;
    short BunChoJeJin_I = 0;
    short TooYakilSu_I = 0;
    short YulYek_I = 0;
    short Number_Order_I = 0;
    short Number_PS_I = 0;
    short Count_PS_I = 0;
    QString Nm_Nurse_T;
    QString Nm_Dr_T;
    QString Nm_T;
    QString Age_T;
    QString JohapNo_T;
    QString JohapNm_T;
    QString JungNo_T;
    short JohapBun_I = 0;
    QString TimeJubSu_T;
    QString TimeJinRou_T;
    short New_I = 0;
    short SW_Degi_I = 0;
    short SW_Lab_I = 0;
    short SW_Xray_I = 0;
    short SW_Physic_I = 0;
    short SW_Etc1_I = 0;
    short SW_Etc2_I = 0;
    short SW_Etc3_I = 0;
    short SW_Etc4_I = 0;
    short SW_Etc5_I = 0;
    short Sw_SuNap_I = 0;
    short Sw_LabTel_I = 0;
    short Sw_ilBan_I = 0;
    double Price_S_Tot_S = 0;
    double Price_S_SuNap_S = 0;
    double Price_S_SuNaped_S = 0;
    double Price_S_SuNapII_S = 0;
    double Price_S_SuNapedII_S = 0;
    double Price_S_MiSu_S = 0;
    double Price_S_MiSuIp_S = 0;
    double Price_S_HanBul_S = 0;
    double Price_S_BoJung_S = 0;
    double Price_S_DC_S = 0;
    double Price_S_Bi_S = 0;
    double Price_S_HunMiSu_S = 0;
    double Price_B_Tot_S = 0;
    double Price_B_Cho_S = 0;
    double Price_B_Bu_S = 0;
    double Price_B_Jang_S = 0;
    double Price_B_De_S = 0;
    double Price_S_SunSu_S = 0;
    double Price_S_SunSuBojung_S = 0;
    double Price_S_HunChal_S = 0;
    QString TimeSuNap_T;
    QString Nm_SuNap_T;
    short Jangbu_I = 0;
    short YsPrint_I = 0;
    short YouYangilSu_I = 0;
    double Price_S_MiSuIpCD_S = 0;
    QString CardName_T;
    // Age in days at the visit; set by the pricing, not a column.
    int Age_ilSu_L = 0;
    short TooYakNebok_I = 0;
    short TooYakJoosa_I = 0;

    // Finded_B false, every text empty, every number 0 (Age_ilSu_L included).
    void Clear();
    // Clears, then reads the row of the key on `db` (the program's
    // connection when not given; a failed read is left for the windows'
    // reporter). Found: Finded_B true, the key from the arguments, every
    // other column copied; the names, insurer texts, age and times trimmed,
    // the other texts as stored. Not found or failed: the record stays
    // cleared and the result is false.
    bool Find_B(const QString &ChartNo, const QString &Ymd, short Kwa, short IpWe,
                orv::app::AdoConnection &db = orv::app::programDb());
};

namespace orv::reception {

// One column of the visit row and the record's field that holds it.
struct ListField {
    const char *column; // as the table names it
    std::variant<short Class_W_Rec_List::*, double Class_W_Rec_List::*, QString Class_W_Rec_List::*> field;
    bool trimmed = false; // a text Find_B reads trimmed (the others as stored)
};
// The record's columns, the four key columns first: every column of `list`
// but `price_s_sunsu_cd_s`.
std::span<const ListField> listFields();
// The column of the record's field `field`.
QString listColumnOf(short Class_W_Rec_List::*field);
// The value of `f` in `v` (a 16-bit field as an int).
QVariant listValue(const Class_W_Rec_List &v, const ListField &f);
// The columns (named as listFields names them) whose fields hold different
// values in `a` and `b`.
QStringList differingColumns(const Class_W_Rec_List &a, const Class_W_Rec_List &b);

} // namespace orv::reception
