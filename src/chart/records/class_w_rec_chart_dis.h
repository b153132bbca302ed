#pragma once
#include <QString>

// One diagnosis of a chart's month (`chart_dis`); diagnosis n is row n of
// the diagnosis grid. It counts as present when its code or name is not
// blank; the writer stores it only with a code, a name and a Korean name.
class Class_W_Rec_Chart_Dis
{
public:
    short YulYek_I = 0;
    QString Code_T;
    QString CodeMy_T;
    QString NmE_T;
    QString NmK_T;
    QString DisYmd_T;
    short DisKwa_I = 0;
    short SuSul_I = 0;
    short KulGa_I = 0;
    QString TukJung_T;
    QString SangHe_T;
    short HakJung_I = 0;
    short In_I = 0;
    short IpIn_I = 0;
    // 1: a chronic disease; from the disease master on load, never stored.
    short Mansung_I = 0;

    // Every text empty, every number 0.
    void Clear() { *this = Class_W_Rec_Chart_Dis(); }
};
