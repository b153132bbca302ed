/*
 * Empties the process-wide statement record between statements: AskRecord::Clear() passes the
 * reset to the head, diagnoses and lines, whose own Clear() decides which fields survive.
 */
#include "claims/master/askrec.h"

void Class_W_Rec_Ask_Head::Clear()
{
    // Copied out first, because assigning a fresh head below overwrites every member, row 0 of the
    // sums included.
    const short week = AskWeek_I;
    const QString start = StartYMD_T;
    const QString end = EndYMD_T;
    const double he0 = m_he[0];
    const double je0 = m_je[0];
    const double su0 = m_su[0];
    *this = Class_W_Rec_Ask_Head();
    AskWeek_I = week;
    StartYMD_T = start;
    EndYMD_T = end;
    m_he[0] = he0;
    m_je[0] = je0;
    m_su[0] = su0;
}

short Class_W_Rec_Ask_Head::NeWon_I(int day) const
{
    // The array has 32 slots so that a day is its own index; days 0 and 32 both read 0.
    return day >= 1 && day <= kDays ? m_neWon[std::size_t(day)] : short(0);
}

void Class_W_Rec_Ask_Head::setNeWon_I(int day, short value)
{
    if (day >= 1 && day <= kDays)
        m_neWon[std::size_t(day)] = value;
}

// Field by field: a build clears 400 lines per statement, most of them
// already empty, and QString::clear() of an empty text costs nothing.
void Class_W_Rec_Ask_Myu::Clear()
{
    for (QString *t : {&Hang_T, &Mok_T, &CodeY_T, &Nm_T, &YB_T, &Code_T, &ChangeYmd_T, &SuTakHosNo_T, &SuTakYmd_T,
                       &SuTakGB_T, &HakInCode_T, &Ymd_St_T, &Ymd_Ed_T, &Ymd_Cur_T})
        t->clear();
    BunChongGu_I = I_II_I = Sw_I = WonNeSaYou_I = 0;
    DanGa_S = JumSu_S = Dos_S = DosAsk_S = Day_S = Price_S = 0;
}

AskRecord &AskRec()
{
    // Built on the first call and kept until the program ends.
    static AskRecord record;
    return record;
}

void AskRecord::Clear()
{
    Head.Clear();
    // Both loops start at 1, so element 0 stays untouched.
    for (int i = 1; i <= kDiagnoses; ++i)
        Dis[std::size_t(i)].Clear();
    for (int i = 1; i <= kLines; ++i)
        Myu[std::size_t(i)].Clear();
}
