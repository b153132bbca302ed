#pragma once
#include "masterdata/db/masterwrite.h"

#include <QString>

// One disease of the disease master (`dis`, key `code_t`): the
// classification code (written with a point after its third character),
// the clinic's own code, Korean and English names, department position,
// average treatment cost and chronic or visit kind.
//
// Codes compare without regard to letter case; classification codes are
// stored upper-case. Lookups and the save run on `db` (the program's
// connection when not given); a failed read ends the lookup as not found,
// its failure left for the windows' reporter.
class Class_W_Rec_Dis
{
public:
    // Bytes of the classification code's column (`code_t`): the code box
    // takes no more.
    static constexpr int kCodeBytes = 10;

    bool Finded_B = false;
    // True when the last Find_B could not read the master (the database
    // failed; the failure is left for the windows' reporter): the code was
    // not looked up, which is not "no such code".
    bool ReadFailed_B = false;
    QString Code_T;
    QString CodeMy_T;
    QString NmK_T;
    QString NmE_T;
    // Position in the department list.
    short Kwa_I = 0;
    // Average treatment cost, whole won.
    int Price_L = 0;
    // Position in the chronic-disease list (0 none .. 6).
    short Mansung_I = 0;

    // Every text empty, numbers 0, Finded_B false.
    void Clear();
    // Loads the disease of `FindItem` (trimmed): by own code when
    // `MyCodeFind`, else by classification code after the point rule; when
    // that finds nothing, by the other key. Texts are loaded trimmed.
    bool Find_B(const QString &FindItem, bool MyCodeFind, orv::app::AdoConnection &db = orv::app::programDb());
    // The Korean (`NmkSw`) or English name of the disease found as Find_B
    // finds it, each falling back on the other; empty when `FindItem` is
    // blank or nothing is found. Leaves the record alone.
    QString Find_DisName_T(const QString &FindItem, bool NmkSw, bool MyCodeFind,
                           orv::app::AdoConnection &db = orv::app::programDb()) const;
    // Writes the record as the row of its code (updating it or adding one):
    // refused without a message for a blank code; the point rule is applied
    // and kept in Code_T; the code is stored upper-case and cut to
    // kCodeBytes, the own code to 10 bytes and the names to 100, and the row
    // is looked up by the code as stored, so a longer code saved twice
    // updates the row it was cut to. A failed write is rolled back and its
    // first error returned for the caller to show.
    orv::app::Verdict Insert_B(orv::app::AdoConnection &db = orv::app::programDb());
};

// The program-wide record.
Class_W_Rec_Dis &DisRec();

namespace orv::masterdata {

// The point rule of classification codes: a code longer than 3 characters
// without a "." gets one after its third character (J209 -> J20.9); any
// other code is returned unchanged.
QString Dis_Point_T(const QString &code);

} // namespace orv::masterdata
