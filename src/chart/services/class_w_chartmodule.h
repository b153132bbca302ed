#pragma once
#include "app/base/clockservice.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "chart/services/ipcalcrecord.h"

#include <QString>
#include <QStringList>

namespace orv::app {
class SpreadModel;
} // namespace orv::app
class ChartRecord;
class Class_W_Rec_Chart_Head;

// The chart services every chart window, the claims desk, the ward and the
// examination desks share. The class keeps no state but the marks of
// today's laboratory rows and the found flag of the last chart load; its one
// process-wide instance is ChartModule(). Reads and writes run on the
// connection a member is given, the program's by default; a failed read
// gives the member's empty result and is left for the windows' reporter
// (DbFailures). Every value is bound.
class Class_W_ChartModule
{
public:
    // Whether the last Find_B found a chart head for its key.
    bool Finded_B = false;

    // ---- Chart load

    // Loads the visit (chart number as given, date "YYYYMMDD", department
    // code, 1 outpatient / 2 inpatient) into `rec`, which is emptied first:
    //  - the patient as valid at the date (no patient: false, `rec` empty);
    //  - the year's visit marks (department, first four characters of Ymd);
    //  - the chart head and the visit row; a missing visit row takes the
    //    patient's classes, insurer, card number and name and the user's
    //    doctor; the visit row's insurer kind is always the patient's card's;
    //    with Cho_KwaSilYouJi_I set, a missing head or visit row gets the
    //    user's room; the visit row's age is the age at the date;
    //  - the head always shows the patient's address, family, resident and
    //    insured person's numbers, telephone and both memos;
    //  - unless `NotDis`, the diagnoses of the month into slots 1..12 by
    //    their row number (a row above 12 ends the read), with the chronic
    //    class of the disease master;
    //  - the day's order lines into slots 1..200 by row number (a row above
    //    200 ends the read), only kinds 2 and 3 with `CalcAgainFind`;
    //  - orders of kinds 3 and 5 refreshed from the master version valid at
    //    the date (see masterLookupCode for the code looked up; a code not
    //    found keeps what was stored), with the outsourced-laboratory rules
    //    of classes 30 and 31 and the user's claim-department slot.
    // Returns Finded_B: whether the chart head exists. A failed diagnosis or
    // order read loads nothing of that part.
    bool Find_B(const QString &ChtNo, const QString &Ymd, short Kwa, short IpWe, bool NotDis, bool CalcAgainFind,
                ChartRecord &rec, const orv::app::SetupRecord &setup = Setup_Rec(),
                orv::app::AdoConnection &db = orv::app::programDb());
    bool Find_B(const QString &ChtNo, const QString &Ymd, short Kwa, short IpWe, bool NotDis = false,
                bool CalcAgainFind = false);

    // Desk kinds (`LabSw_I`): which order table a paper belongs to.
    static constexpr short Desk_Lab_I = 1;
    static constexpr short Desk_Xray_I = 2;
    static constexpr short Desk_Physic_I = 3;

    // Today's rows of the laboratory catalogue grid `Sp_W_LabSetup`, first
    // and last (0 when none): marked by the laboratory paper when it lists
    // the day's results, read by the order grid's result tip.
    short Lab_ToDay_St_I = 0;
    short Lab_ToDay_Ed_I = 0;

    // ---- Orders for the examination desks

    // Stores the order paper `SpOrder` as the patient's orders of `Ymd_T` in
    // the table of `LabSw_I` (`lab_list`, `xray_list`, `physic_list`), in
    // one transaction, numbered 1..n in paper order. Laboratory and
    // physiotherapy papers store every row; an x-ray row only when its
    // doctor (column 0) is not blank, and after the save column 20 of each
    // stored x-ray row holds its number. Texts are trimmed and cut to their
    // columns' widths; a new line's `kwa_i` is `Kwa_I` and `sil_i` `Sil_I`.
    // Each stored line has its own number (paperlines.h), and a paper that
    // read the date knows which stored line each of its lines stands for
    // and which stored lines it read:
    //  - a paper line that stands for a stored line and is still what it was
    //    keeps that line: its number, its department and room, its identity
    //    and what its desk stored (the result, the times, the taken mark,
    //    who entered them) as stored now; the paper gives only what the
    //    doctor orders on it (the x-ray counts, films and additions, the
    //    physiotherapy text);
    //  - a paper line changed in place since, or from a read of another
    //    patient or date, is a new line with none of its desk's columns;
    //    a line made on the paper since is a new line as the paper gives it;
    //  - a paper line whose stored line went elsewhere since (deleted by
    //    another workstation) is not stored again, and leaves the paper;
    //  - a stored line the paper read and no longer holds goes;
    //  - a stored line the paper did not read (stored since elsewhere, or
    //    not known after a failed read) stays as it is, numbered after the
    //    paper's lines, and is added to the paper.
    // A paper that never read a date (made and sent whole by a caller)
    // replaces the date's lines as a whole, each as the paper gives it.
    // Afterwards the paper knows every line of the date and each of its
    // lines its stored line. Routine-set rows (date "^^^^^^^^") are never
    // touched. The transaction is the table's only writer from its start
    // (a paper sent at the same moment elsewhere waits) and joins one `db`
    // holds.
    // Verdicts: done (also when the chart number or `Nm_T` is blank, which
    // does nothing, and for another `LabSw_I`); the database's first error
    // (or the connection's failure) when the old rows could not be removed
    // or a row written. Any failure leaves the stored orders and the paper
    // as they were.
    // The x-ray paper's counts are read by the rule of typed numbers: one it
    // refuses (xrayPaperCheck) is returned before anything is written.
    orv::app::Verdict Lab_Order_Insert(orv::app::SpreadModel &SpOrder, const QString &ChtNo_T, const QString &Ymd_T,
                                       const QString &Nm_T, short LabSw_I, short Kwa_I,
                                       short Sil_I = Setup_Rec().User.User_JinRouSil_I,
                                       orv::app::AdoConnection &db = orv::app::programDb()) const;
    // Removes the rows of one date, department and ordering doctor from the
    // table of `LabSw_I`. The chart number is trimmed; the doctor name is
    // compared without its trailing blanks (as stored names are). Done, or
    // the database's error (nothing removed).
    orv::app::Verdict Lab_Order_Delete(const QString &ChtNo_T, const QString &Ymd_T, short LabSw_I, short Kwa_I,
                                       const QString &DrName_T,
                                       orv::app::AdoConnection &db = orv::app::programDb()) const;

    // ---- Catalogues and routine sets of the order papers
    // (chartmodule_catalogues.cpp). Readers leave the grid as a failed
    // query found it.

    // Fills `Sp` with the catalogue of `LabSw_I` (1 `lab_setup`, 2
    // `xray_setup` as a plain list, 3 `physic_setup`) by group and number:
    // row i gets 1 group, 2 number ("*" a group's heading: columns 1-4 blue
    // and bold), 3 code, 4 the name (an item's after one blank), 5 Min,
    // 6 Max; the laboratory's unit goes to column 7 with `SetupSw_B`, else
    // to the row header. The grid is made 1000 rows long first (a longer
    // catalogue is read whole) and ends one empty row after the last line.
    // Returns 0 after a failed query (the 1000 empty rows stay), 1 for an
    // empty catalogue (one empty row), 2 otherwise.
    short Lab_Setup_Read(orv::app::SpreadModel &Sp, short LabSw_I, bool SetupSw_B,
                         orv::app::AdoConnection &db = orv::app::programDb()) const;
    // The x-ray catalogue with its usage lines (`xray_ybsetup`): per item a
    // head row (row header the group title " [ name ]" when it differs from
    // the last shown, 2 group, 3 number, 4 code, 5 " [ name ]" in blue,
    // 6-12 static) and one usage row per usage line, at least one (2, 3, 4
    // as above, 5 "     ~ " + usage name in the window-text colour, 1
    // static, 13 usage code, 15 usage name, 25 the item name). No empty row
    // after the last; an empty catalogue leaves one empty row.
    void Xray_Setup_Read(orv::app::SpreadModel &Sp, orv::app::AdoConnection &db = orv::app::programDb()) const;
    // The group index of catalogue `Sp`: row 1 keeps its text and points
    // (column 6) at `LabMaxRow_I`, the results below the catalogue; then
    // one row per heading row r of `Sp` (column 2 "*"): 4 its name, 6 r.
    void LabHead_Spread_In(const orv::app::SpreadModel &Sp, orv::app::SpreadModel &Sp_Head, short LabMaxRow_I) const;
    // The captions of tabs 1.. of a tab strip over catalogue `Sp` (tab 0
    // keeps its own). X-ray (`LabSw_I` 2): one tab per row whose title
    // begins with " [": the title is the row header with
    // `Cho_XrayHeadUse_B` (one tab per group), else column 5 (per item),
    // trimmed. Other kinds: one tab per group heading (column 4, trimmed).
    QStringList LabHead_Tab_In(const orv::app::SpreadModel &Sp, short LabSw_I,
                               bool Cho_XrayHeadUse_B = Setup_Rec().User.Cho_XrayHeadUse_B) const;
    // The routine sets of the laboratory (1) or physiotherapy (3): one row
    // each, 1 the routine code, 2 "code-title" (laboratory) or the title;
    // then `SpList` shows the items of row 1 (emptied when there is none).
    void LabRtHead_Read(orv::app::SpreadModel &Sp, short LabSw_I, orv::app::SpreadModel &SpList,
                        orv::app::AdoConnection &db = orv::app::programDb()) const;
    // The items of the routine in row `Row` of `Sp`, by group and number:
    // 1 group, 2 number, 3 code, 4 name, 5 the catalogue row (`row_i`); a
    // group entry navy, bold and italic. Items whose catalogue line is gone
    // are left out. Empty for a blank code.
    void LabRtList_Read(const orv::app::SpreadModel &Sp, orv::app::SpreadModel &SpList, short LabSw_I, int Row,
                        orv::app::AdoConnection &db = orv::app::programDb()) const;
    // Cuts a catalogue grid back to `MaxRow_I` rows. Laboratory layout
    // (any kind but 2): columns 7 to the last and the row headers emptied
    // with their formats, columns 1-6 back to the plain background (the
    // order marks go), header 7 "Result". X-ray layout: the values of
    // columns 6-12 emptied.
    void Lab_Setup_Spread_Clear(orv::app::SpreadModel &Sp, short MaxRow_I, short LabSw_I) const;

    // ---- Examination order history (chartmodule_labhistory.cpp)

    // The patient's orders of kind `LabSw_I` (1 laboratory, 2 x-ray, 3
    // physiotherapy), all dates, newest first, appended below catalogue
    // `SpList` from row `MaxRow_I` + 2 (a date row per date with the date
    // "YYYY-MM-DD", a blank and the first doctor, then a row per order);
    // results go into the catalogue rows (by `row_i`): the chart date's in
    // column 7, each earlier date's in a column of its own from 8 (at most
    // 500 columns; the grid ends at the last date column); laboratory
    // results are coloured against the catalogue row's bounds. The chart
    // date's orders fill the order paper `SpOrder` (emptied first) and, for
    // the laboratory, Lab_ToDay_St_I/Lab_ToDay_Ed_I (0 first); each paper
    // row keeps its stored line and the paper the lines it read
    // (paperlines.h; after a failed read, that it knows none). Orders of one
    // doctor and item of a date come in their line order. False, and
    // nothing changed, for a blank chart number or name; true otherwise,
    // also when the query fails (left for the windows' reporter).
    bool Lab_List_Search_B(orv::app::SpreadModel &SpList, orv::app::SpreadModel &SpOrder, const QString &ChtNo_T,
                           const QString &Nm_T, const QString &Ymd_T, short MaxRow_I, short LabSw_I,
                           orv::app::AdoConnection &db = orv::app::programDb());
    // Appends to the order paper `SpOrder` the stored lines of `Ymd_T`
    // whose own numbers are among `Keys`, in their line order, as
    // Lab_List_Search_B lays the chart date's orders (each keeping its
    // stored line). False, and nothing added, when a read failed.
    bool Lab_Paper_Append(orv::app::SpreadModel &SpOrder, const QString &ChtNo_T, const QString &Ymd_T,
                          short LabSw_I, const QList<int> &Keys,
                          orv::app::AdoConnection &db = orv::app::programDb()) const;

    // ---- Inpatient interim totals (see ipcalcrecord.h)

    // Rows 1 to 90 of the three subtotal arrays and the 17 amounts to 0.
    void IpCalc_Record_Clear(IpCalcRecord &rec = IpCalc_Record()) const;
    // Clears the amounts, then sums the subtotal rows of the patient's
    // charts from `StYmd` to `EdYmd` (both included) of that department and
    // in/outpatient code whose visit row has an insurance class in
    // `StBunBoHum`..`EdBunBoHum`, or in `StBunBoHum2`..`EdBunBoHum2` when
    // `StBunBoHum2` is not 0; a chart without such a visit row does not
    // count. Per chart (date) the head's and visit row's amounts are added
    // once and the surcharge rate taken (the last date's stays); each
    // subtotal row adds to its row 1..90. Then Price_B_Tot_S = So_1 + So_2 +
    // GaSanKum, and SuNap_S and Price_B_Bu_S, are cut toward zero to 10 won,
    // and Price_B_Cho_S = Price_B_Tot_S - Price_B_Bu_S. Sums are doubles,
    // exact in whole won. A chart without a head adds nothing of the head.
    void Ip_Mid_Calc(const QString &ChartNo, short IpWe, short Kwa, short StBunBoHum, short EdBunBoHum,
                     const QString &StYmd, const QString &EdYmd, short StBunBoHum2, short EdBunBoHum2,
                     IpCalcRecord &rec = IpCalc_Record(), orv::app::AdoConnection &db = orv::app::programDb()) const;
    // The newest stay (`ip_inf`, highest `col_i`) covering `Ymd_8`: started
    // on or before it (a start of exactly 8 characters), and ended on or
    // after it, not ended (a blank end), or not yet confirmed discharged
    // (`TeWon_YN_I` 0). Sets StartYmd_T, EndYmd_T, Prev_Illness_I and
    // Sepa_Ask_I from it (empty and 0 first) and `head.IpWon_Count_I` to the
    // days from its start to `Ymd_8` (0 when negative); without a stay
    // IpWon_Count_I keeps its value. The department is not used.
    void IpWon_St_EdYmd_Find(const QString &ChartNo, const QString &Ymd_8, short Kwa,
                             IpCalcRecord &rec = IpCalc_Record()) const;
    void IpWon_St_EdYmd_Find(const QString &ChartNo, const QString &Ymd_8, short Kwa, IpCalcRecord &rec,
                             Class_W_Rec_Chart_Head &head, orv::app::AdoConnection &db = orv::app::programDb()) const;

    // ---- Look-ups and grid services

    // Empties the chart record: head, visit row, patient, diagnoses,
    // order lines and month, each by its own Clear.
    void Clear(ChartRecord &rec) const;
    void Clear() const;
    // Visit calendar (10 rows, one per year, row 1 the newest; column 1 the
    // year, columns 2 to 13 the months): years `Y` .. `Y` - 9 in column 1,
    // white on light grey; month texts black; the active cell row 1,
    // column 1. Month texts are kept.
    void MonthSpread_Clear(orv::app::SpreadModel &MonthSp, const QString &Y) const;
    // Resets the calendar for the year of `Ymd`, then colours red every
    // month of the years up to that year with a visit (a month text neither
    // blank nor 31 "0") of the chart number, in department `Kwa` (0: all).
    // Returns the latest such month "YYYYMM" (also after `Ymd` in its year),
    // "" when none. Years more than nine before have no row in the grid.
    QString Chart_Month_Search(orv::app::SpreadModel &MonthSp, const QString &Ymd, short Kwa, const QString &ChartNo,
                               orv::app::AdoConnection &db = orv::app::programDb()) const;
    // Previous-charts grid `Sp` and month grid `MonthSp` of a patient
    // (orv::chart::oldSlipSearch, chart/previous/oldslipsearch.h, with these
    // arguments; `Cap_I` is not used).
    void OldSlip_Search(orv::app::SpreadModel &Sp, orv::app::SpreadModel &MonthSp, const QString &ChtNo,
                        const QString &Ymd, short Kwa_I, short JoGun_I, bool PI_I, bool Dis_I, bool Slip_I,
                        bool PACS_I, bool Cap_I, bool IpWon_Only, bool MonthSpClick,
                        const orv::app::SetupRecord &setup = Setup_Rec(),
                        orv::app::AdoConnection &db = orv::app::programDb()) const;
    // "최근검사(YYYY-MM-DD)" and, for each basic-exam value of the latest
    // date (at most 20 rows, sets in order, items in order), a blank, the
    // item's name in settings slot 1, ":" and the value. "" when the
    // patient has none.
    QString LastDefLab_Find_T(const QString &ChartNo, const orv::app::SetupRecord &setup = Setup_Rec(),
                              orv::app::AdoConnection &db = orv::app::programDb()) const;
    // The leading number of the latest basic-exam value of the weight item:
    // the first item (1..20) of the user's settings slot named "체중",
    // "몸무게", "WT", "W.T", "W.T." or "WT." (trimmed, in capitals). 0 when
    // no item is so named, no value is stored or it starts with no number.
    double LastWt_Find_S(const QString &ChartNo, const orv::app::SetupRecord &setup = Setup_Rec(),
                         orv::app::AdoConnection &db = orv::app::programDb()) const;
    // Chronic-disease management visits (`SW_Etc5_I` summed over insured
    // outpatient visits, classes 1 to 5) of the patient from 1 January of
    // the year of `Ymd_T` to the day before it; `Month_Count_I` the same
    // from the first of its month. 0 (and 0) when settings slot
    // `Setup_Index_I` has no chronic-disease codes or nothing was found.
    short ManSung_Count_I(const QString &ChtNo_T, const QString &Ymd_T, short Setup_Index_I, short &Month_Count_I,
                          const orv::app::SetupRecord &setup = Setup_Rec(),
                          orv::app::AdoConnection &db = orv::app::programDb()) const;
    // Distinct patients with a physiotherapy line (receipt item "06") on
    // `Ymd` in a visit of an insurance class other than 0 and 6; 0 when the
    // query fails.
    short GetPTCount(const QString &Ymd = orv::app::Clock::todayYmd(),
                     orv::app::AdoConnection &db = orv::app::programDb()) const;
    // Subtotal row of an order line: a blank code gives Hang "00", Mok the
    // line number as two digits and 1; a fee class above 1 gives 0 and
    // leaves Hang and Mok; otherwise Hang "X0" and, for a general class
    // other than 0 and 29, Mok that class as two digits and 50 + class,
    // else Mok "99" and 79.
    short MediBun_To_HangMok_SumRow(const QString &Code, short MediBun, short ILBanBun, short SlipRow, QString &Hang,
                                    QString &Mok) const;
    // Empties the texts of a fee summary grid: rows 1-10 of columns 4-5,
    // rows 12 to the last of columns 3-5, rows 2 to the last of columns 6
    // to the last.
    void Sp_SumPrice_Clear(orv::app::SpreadModel &Sp_Sum) const;
};

// The process-wide chart services.
Class_W_ChartModule &ChartModule();

namespace orv::chart {
// The master code of an order line: the trimmed code without its trailing
// operator ("+", "-", "/", "*", "~") and its leading one ("**", "++", "//",
// "--", "-L", "-P", "-X", else "+", "-", "*", "/"); a "-P" physiotherapy
// line is looked up by its trimmed consignment number `suTakHosNo` instead.
QString masterLookupCode(const QString &code, const QString &suTakHosNo);

// Whether a basic-exam item's name names the body weight: trimmed and in
// capitals "체중", "몸무게", "WT", "W.T", "W.T." or "WT.".
bool isWeightItemName(const QString &name);
} // namespace orv::chart
