#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QString>

#include <array>

class ChartRecord;
ChartRecord &ChartRec();

// The chart head (`chart_head`), the patient data a chart shows, the fee
// subtotals (`chart_soge`) and the fee engine's working counters. Chart key:
// ChartNo_T, Ymd_t ("YYYYMMDD"), Kwa_I (department code), IpWe_I
// (1 outpatient, 2 inpatient). Amounts are whole won held as doubles.
//
// Reads and writers work on the connection they are given, the program's
// by default. Writers run each in one transaction (delete and insert
// together: a failed insert leaves the previous rows; those that replace a
// set of rows first take the chart save's lock, orv::chart::lockChartSave,
// so that two at once run one after the other); a writer called while
// the connection already holds a transaction joins it and leaves commit and
// rollback to the caller. They show nothing: on a database error they
// return false and the connection keeps the errors (db.Errors) for the
// caller.
class Class_W_Rec_Chart_Head
{
public:
    static constexpr short kSoGeRows = 90;

    bool Finded_B = false;
    QString ChartNo_T;
    QString Ymd_t;
    short Kwa_I = 0;
    short IpWe_I = 0;
    short Sil_I = 0;
    QString DrName_T;
    QString DrMunHer_T;
    QString DrJunMoonYe_T;
    QString XrayDrName_T;
    QString XrayDrMunHer_T;
    QString XRayDrJunMoonYe_T;
    QString XRayDrJuMinNo_T;
    QString MaChiDrName_T;
    QString MaChiDrMunHer_T;
    QString MaChiDrJunMoonYe_T;
    QString MaChiDrJuMinNo_T;
    double Price_So_1_S = 0;
    double Price_So_2_S = 0;
    double Price_CT_1_S = 0;
    double Price_CT_2_S = 0;
    double Price_GaSanYul_S = 0;
    double Price_GaSanKum_S = 0;
    QString DefDay_T;
    QString Ps_AddYb_T;
    QString Ps_ChamJo_T;
    short JinRouKwa_I = 0;
    QString MyMemo_T;
    // Working values of the fee engine; never stored.
    int Dim_AllWonNe = 0;
    int Dim_TooYakilSu = 0;
    int Dim_WonNePiHaJuCnt = 0;
    int Dim_WonYePiHaJuCnt = 0;
    int Dim_WonYeNeBokCnt = 0;
    int Dim_WonNeNeBokCnt = 0;
    int Dim_WonNeWeYongCnt = 0;
    int Dim_WonYeWeYongCnt = 0;
    int Dim_WonNeJungMekCnt = 0;
    int Dim_WonYeJungMekCnt = 0;
    int Dim_WonNeSuYek100_Cnt = 0;
    int Dim_WonNeSuYek500_Cnt = 0;
    int Dim_WonNeSuYek1000_Cnt = 0;
    int Dim_WonYeSuYek100_Cnt = 0;
    int Dim_WonYeSuYek500_Cnt = 0;
    int Dim_WonYeSuYek1000_Cnt = 0;
    int Dim_EtcJuSa_Cnt = 0;
    double Dim_EtcTotPrice_S = 0;
    int Dim_YouYangilSu = 0;
    // Copied from the patient by the chart loader.
    QString JuMin_T;
    QString TelHome_T;
    QString Addr1_T;
    QString Addr2_T;
    QString PiName_T;
    QString PiJuMin_T;
    short Family_I = 0;
    QString MemoSend_T;
    QString Memo_T;
    // The patient's last weight, set when a chart window opens the patient.
    double LastWt_S = 0;
    // Days from admission to the chart date for inpatient charts, else 0.
    short IpWon_Count_I = 0;

    // Subtotal row 1 to 90: the Su, Je and He amounts. A row outside 1 to
    // 90 is a programming error (std::out_of_range).
    double SoGe_Su_S(short row) const { return m_su.at(slot(row)); }
    double SoGe_Je_S(short row) const { return m_je.at(slot(row)); }
    double SoGe_He_S(short row) const { return m_he.at(slot(row)); }
    void setSoGe_Su_S(short row, double v) { m_su.at(slot(row)) = v; }
    void setSoGe_Je_S(short row, double v) { m_je.at(slot(row)) = v; }
    void setSoGe_He_S(short row, double v) { m_he.at(slot(row)) = v; }

    // Texts empty; Kwa_I, IpWe_I, Sil_I, JinRouKwa_I, Family_I and
    // IpWon_Count_I 0; then Clear_Calc. Finded_B and LastWt_S are kept.
    void Clear();
    // The pricing part only: the six price amounts, subtotal rows 1 to 90,
    // the fee engine's counters and Dim_EtcTotPrice_S become 0.
    void Clear_Calc();

    // Reads the `chart_head` row of the key. Found: Finded_B true, the key
    // from the arguments, every other column copied (DefDay_T, the two
    // prescription texts and the memo trimmed). Otherwise Finded_B false and
    // the other fields untouched; a failed read is left for the windows'
    // reporter (DbFailures).
    bool Find_B(const QString &ChartNo, const QString &Ymd, short Kwa, short IpWe,
                orv::app::AdoConnection &db = orv::app::programDb());
    // Writes this head to `chart_head`, adding the row when missing; texts
    // cut to their widths, a blank memo stored as " ". Of the writers only
    // this one's failure is reported with the database's first error: the
    // caller shows it before its own message.
    bool Insert_B(orv::app::AdoConnection &db = orv::app::programDb());
    // Replaces this chart's `chart_soge` rows by the subtotal rows that have
    // an amount above 0. Shows nothing.
    bool Insert_SoGe_B(orv::app::AdoConnection &db = orv::app::programDb());
    // Replaces the `chart_slip` rows of `rec`'s head key by `rec`'s order
    // lines 1 to 200 that have a code or a name, numbered 1..n without
    // gaps; doses rounded to four decimals. Shows nothing.
    bool Insert_Slip_B(const ChartRecord &rec = ChartRec(), orv::app::AdoConnection &db = orv::app::programDb());
    // Writes `rec`'s visit row to `list`, whatever head it is called on (see
    // orv::chart::writeVisitRow; the claim group from `setup`). Shows
    // nothing.
    bool List_Insert_B(ChartRecord &rec = ChartRec(), const orv::app::SetupRecord &setup = Setup_Rec(),
                       orv::app::AdoConnection &db = orv::app::programDb());

private:
    static std::size_t slot(short row) { return row >= 1 ? std::size_t(row - 1) : std::size_t(kSoGeRows); }
    std::array<double, kSoGeRows> m_su{};
    std::array<double, kSoGeRows> m_je{};
    std::array<double, kSoGeRows> m_he{};
};
