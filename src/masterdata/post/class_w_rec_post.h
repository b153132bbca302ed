#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

// One address of the postal-code master (`post`, key postal code and first
// address): the six-digit postal code, the first and second address texts
// and the clinic's own short code for the address. Several addresses may
// share one postal code.
//
// Codes compare without regard to letter case. Lookups run on `db` (the
// program's connection when not given); a failed read ends the lookup as
// not found, its failure left for the windows' reporter.
//
// Reception's and the stock desk's postal-code boxes look a typed code up
// with Find_B(code, true) and take Code_T, Nm_T, MyNm_T and MyCode_T.
class Class_W_Rec_Post
{
public:
    bool Finded_B = false;
    QString Code_T;   // code_t
    QString MyCode_T; // ucode_t
    QString Nm_T;     // addr_t
    QString MyNm_T;   // uaddr_t

    // Finded_B false, every text empty.
    void Clear();
    // Clears the record, then loads the row of the trimmed `F_Item_T`:
    // with `CodeFindSw` first by postal code, then, when none has it, by own
    // code; without it by own code only. Texts are loaded trimmed; of
    // several rows the one of the first address in order is taken. False,
    // with the record cleared, when nothing is found, the text is blank or
    // the database failed.
    bool Find_B(const QString &F_Item_T, bool CodeFindSw, orv::app::AdoConnection &db = orv::app::programDb());
};

// The program-wide record.
Class_W_Rec_Post &PostRec();
