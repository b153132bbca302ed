#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

#include <array>

// The usage codes (용법) of order lines: their display texts, their claim
// confirmation codes, the prescription usage texts every workstation loads
// at login (`ps_yb`), and one working x-ray usage set (`xray_ybsetup`,
// `xray_yblistsetup`). One program-wide object, Yb().
//
// Layout of a usage code, read character by character from its trimmed
// text (positions beyond its length read as empty):
//  - drug (prescription) line: character 1 the row of text table 1
//    (administrations per day), characters 2 and 3 rows of table 2 (usage),
//    4 a row of table 4 (relation to meals), 5 a row of table 5 (time);
//  - procedure, surgery, treatment, cast line: character 1 "1" night or
//    "2" holiday surcharge (anything else none), then two two-character
//    parts: an area mark ("#5" 35 %), a detail key (41..99, "A0".."I1";
//    usagedetail.h), a surgery class "18" second surgery, "19" re-operation,
//    "20" both, or the filler "00";
//  - x-ray line: a two-digit site number (0 Non, 1 Left, 2 Right, 3 Both,
//    4 Front, 5 Back; plus 6 under 8 years; plus 50 for a "New" x-ray) and
//    the method code of a row of `xray_ybsetup`.
//
// Database reads run on a connection given them (the program's when not
// given); a failed read acts as if no row had been found, its failure left
// for the windows' reporter. Group, item number and method code compare
// without regard to letter case.
class Class_W_Yb
{
public:
    static constexpr int kPsRows = 36;
    static constexpr int kXraySlots = 12;

    // Characters 1 to 5, 2-3 and 4-5 of the code last given to Yb_To_Text_T.
    QString Yb_1_T, Yb_2_T, Yb_3_T, Yb_4_T, Yb_5_T, Yb_23_T, Yb_45_T;
    // Treatment-area percentage of that code (the later part wins), 0 none.
    short Pro_ChoChi_I = 0;
    // 1 night, 2 holiday, 0 none (procedure codes only).
    short Sim_Kong_I = 0;
    // The number the table-1 text of a prescription code starts with, to the
    // nearest whole number (a half to the even neighbour): the
    // administrations per day.
    short Ps_1_I = 0;
    // The texts chosen by characters 2 to 5 of a prescription code.
    QString Ps_2_T, Ps_3_T, Ps_4_T, Ps_5_T;

    // The working x-ray usage set: item group and number, method code and
    // name. A chart that opens the usage dialog on an x-ray line calls
    // Xray_Yb_Clear, then sets the group, number, its whole usage code in
    // Xray_YbCode_T and the patient's age in years in Xray_Age_S.
    QString Xray_G_T, Xray_N_T, Xray_YbCode_T, Xray_YbName_T;
    // Site slot 0..11 decoded by Xray_Yb_To_DimIn.
    short Xray_BuYee_I = 0;
    double Xray_Age_S = 0;
    // 50 when the decoded site number carried the "New" mark, else 0.
    short Xray_New_I = 0;

    // Display text of a usage code, by the item's insurance class `BunMedi`
    // (`BunBoHum_I`) and general class `BuniLBanMedi` (`BunILBan_I`):
    //  - prescription text for BunMedi 12..22, or 0..1 with BuniLBanMedi
    //    3..5: " 투여횟수: " and the table-1 text (left out with
    //    `LeftHiddenSw`), then for characters 2..5 a space and the text of
    //    tables 2, 2, 4, 5 (an empty text still adds its space);
    //  - procedure text for BunMedi 0..1 with BuniLBanMedi 9..12 (detail
    //    keys up to 94) and BunMedi 26..29 (up to 97): " 심야" or " 공휴",
    //    " 처치면적: N%" for each part with an area above 0, then " " and
    //    the detail entry of each part whose number is 41..the upper key;
    //  - the empty text for any other class.
    // Always clears and sets the character fields, Ps_ and Sim_Kong_I and
    // Pro_ChoChi_I; reads only the tables.
    QString Yb_To_Text_T(const QString &YbText, short BunMedi, short BuniLBanMedi, bool LeftHiddenSw);

    // Claim confirmation code of an order line's usage code: from part 2-3
    // "A" and the two-digit area percentage ("~5" A05) or the claim code of
    // its detail key ("46" LF1), then "/" and the claim code of part 4-5's
    // detail key when it has one ("01846" gives "/LF1"). An area mark in
    // part 4-5, a DRG key 95..97 (no claim code) and anything else add
    // nothing; a blank code gives the empty text.
    QString GetConfirmCode(const QString &ConfirmCode) const;

    // Row of one usage-code character: "0".."9" 0..9, "A".."Z" 10..35;
    // anything else (lower case, symbols, the empty text, two characters) 0.
    static short Text_To_Row_I(const QString &Text);
    // Detail entry text of number 41..181 ("46 LF1/ 왼.손가락엄지"); the
    // empty text otherwise.
    static QString Susul_Yb_T(short Number);

    // One text of the prescription tables: row 0..35, table 1, 2, 3, 4 or 5
    // (2 and 3 are one table). Other rows and tables read as the empty text
    // and ignore writes.
    QString Ps_Yb_T(int row, int col) const;
    void setPs_Yb_T(int row, int col, const QString &text);

    // Empties the character fields and Ps_2_T..Ps_5_T, zeroes Pro_ChoChi_I,
    // Sim_Kong_I and Ps_1_I.
    void Clear();

    // Loads the prescription tables from `ps_yb` (Col_I 1, 2 or 3, 4, 5;
    // rows 0..35; everything else skipped) on `db`. Run by every login. A
    // failed read leaves them empty, its failure left for the windows'
    // reporter.
    void Find_Ps_Yb(orv::app::AdoConnection &db = orv::app::programDb());
    // Replaces every prescription row of `ps_yb` (Col_I below 6) with the
    // tables' non-blank texts, trimmed and cut to 60 bytes of the Korean
    // code page, in one transaction: a failure keeps the previous rows for
    // every workstation and gives the database's first error. Blank tables
    // leave no rows. A connection that could not be opened gives its
    // failure, taken.
    orv::app::Verdict Insert_Ps_Yb(orv::app::AdoConnection &db = orv::app::programDb()) const;

    // The working x-ray set at a site slot 0..11 (other slots read 0 or ""
    // and ignore writes): shots, film code, name and count, additional item
    // code, name and quantity.
    double Xray_Dos_S(int slot) const;
    void setXray_Dos_S(int slot, double v);
    QString Xray_FilmCode_T(int slot) const;
    void setXray_FilmCode_T(int slot, const QString &v);
    QString Xray_FilmName_T(int slot) const;
    void setXray_FilmName_T(int slot, const QString &v);
    double Xray_FilmDos_S(int slot) const;
    void setXray_FilmDos_S(int slot, double v);
    QString Xray_AddCode_T(int slot) const;
    void setXray_AddCode_T(int slot, const QString &v);
    QString Xray_AddName_T(int slot) const;
    void setXray_AddName_T(int slot, const QString &v);
    double Xray_AddDos_S(int slot) const;
    void setXray_AddDos_S(int slot, double v);

    // Empties the working set: its texts, slots, Xray_BuYee_I, Xray_Age_S
    // and Xray_New_I.
    void Xray_Yb_Clear();
    // Xray_Yb_Clear, then loads the film table of the method (group, item
    // number, method code; trimmed): when it has rows, the three keys are
    // set and each row of slot 0..11 fills that slot (texts trimmed). Read
    // on `db`; a failed read is left for the windows' reporter.
    void Xray_Yb_Search(const QString &G, const QString &N, const QString &YbCode,
                        orv::app::AdoConnection &db = orv::app::programDb());
    // Decodes a whole x-ray usage code: the method is the code from its
    // third character on, the site number the numeric value of its first
    // two; loads the method's film table (Xray_Yb_Search), sets
    // Xray_BuYee_I to the site number (less 50 and Xray_New_I 50 when it is
    // 50 or more) and Xray_YbName_T to the method's name. True when the
    // method exists in `xray_ybsetup`.
    bool Xray_Yb_To_DimIn(const QString &G, const QString &N, const QString &AllYbCode_T,
                          orv::app::AdoConnection &db = orv::app::programDb());

private:
    struct XraySlot {
        double dos = 0;
        QString filmCode, filmName;
        double filmDos = 0;
        QString addCode, addName;
        double addDos = 0;
    };
    // Index into m_ps of a table column at a row; -1 when there is none.
    static int psTable(int row, int col);
    XraySlot *slot(int s) { return s >= 0 && s < kXraySlots ? &m_xray[s] : nullptr; }
    const XraySlot *slot(int s) const { return s >= 0 && s < kXraySlots ? &m_xray[s] : nullptr; }
    QString prescriptionText(bool LeftHiddenSw);
    QString procedureText(int lastDetail);

    // Tables 1, 2, 4 and 5.
    std::array<std::array<QString, kPsRows>, 4> m_ps{};
    std::array<XraySlot, kXraySlots> m_xray{};
};

// The program-wide object.
Class_W_Yb &Yb();
