#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

// One insurer of the insurer master (`johap`, key `code_t`): the insurer
// code ("조합기호"), its name and class (0 unclassified, 1 the national health
// insurance corporation, 2 medical aid).
//
// Codes compare without regard to letter case and are stored upper-case.
// Lookups and the save run on `db` (the program's connection when not
// given); a failed read ends the lookup as not found, its failure left for
// the windows' reporter.
//
// Reception and the administration chart register a card's insurer when
// they save a patient's cards: for each card with an insurer code and name
// they Clear() the record, look the code up with Find_B, and when no row
// has it or its stored class differs from the card's, set Code_T, Bun_I
// and Nm_T from the card and call Insert_B, showing its verdict
// (Msg::show) and going on whatever it says.
class Class_W_Rec_JoHap
{
public:
    bool Finded_B = false;
    QString Code_T;
    QString Nm_T;
    short Bun_I = 0;

    // Finded_B false, texts empty, Bun_I 0.
    void Clear();
    // Clears the record, then loads the row of the trimmed `FindItem`:
    // texts as stored (not trimmed). False, with the record cleared, when no
    // row has the code, the code is blank or the database failed.
    bool Find_B(const QString &FindItem, orv::app::AdoConnection &db = orv::app::programDb());
    // The name of the insurer as stored; empty for a blank code, an unknown
    // one or a database error. Leaves the record alone.
    QString JoHapName_T(const QString &FindCode, orv::app::AdoConnection &db = orv::app::programDb()) const;
    // Writes the record as the row of its code, updating it or adding one:
    // code_t the code upper-cased and cut to 15 bytes, nm_t the name cut to
    // 50 bytes, bun_i the class; one transaction. A blank code is refused
    // without a message (Verdict::failed()); a failed write is rolled back
    // and gives the database's first error. The record is left as it was.
    orv::app::Verdict Insert_B(orv::app::AdoConnection &db = orv::app::programDb()) const;
};

// The program-wide record.
Class_W_Rec_JoHap &JoHapRec();
