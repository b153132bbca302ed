#pragma once
#include "claimfiles/edi040/edi040values.h"
#include "claimfiles/edi060/edi060askin.h"

#include <functional>

namespace orv::app {
class SpreadModel;
}

// "EDI청구" in forms 040 and 050: the clerk's claim number, then the chosen
// statements written as one claim file per run of statements of one kind.
namespace orv::claimfiles::edi040 {

// What the desk chose.
struct Edi040Request {
    QString ym;      // claim month YYYYMM
    short kind = 0;  // claim kind 0 to 3
    short group = 1; // claim group
    QString today;   // YYYYMMDD
    Edi040Settings settings;
};

// Writes the chosen rows. Clears the desk's stop flag; with no rows sets it
// again and ends with nothing asked or shown; with an empty EDI folder or
// institution number setting sets it again and shows
// edi060::claimRunRefusal (through the run's failure) with nothing asked,
// written or recorded. Asks "청구번호를 입력하세요"
// (proposing the month's next number) until the answer is a number from 1
// to 9999. Walks the rows in order: a claim is opened by the first
// statement and closed by a statement of another kind (the next claim takes
// the next number), by the list's end or by a statement whose kind is not 1
// to 4. Once the rows are read, the closed claims are written: when the
// sink holds files of their names already, edi060::confirmReplacing asks
// first and a No ends the run with nothing written or recorded; then each
// claim's cover and records go to the sink and its number is recorded in
// `ediaskno`, and the sink publishes the files together. A stop after a
// statement leaves the open claim unwritten. `cha` is the differential-fee
// figures grid: its row 7 (차등지수) is read at the start, its row 8
// written when an insurance-outpatient claim with a 차등지수 closes. Ends
// with "EDI청구완료" (title "확인") naming the rows whose statement is gone
// or was already written in the run (neither counted in a claim), the lines
// outside the category table and the texts written with '?' for a
// character the code page lacks (the patient and the field's caption); a
// read, a file or a number that fails ends the run with a message naming
// it instead, and no file of the run put in place.
void askin040(const QList<edi060::ChosenRow> &rows, const Edi040Request &request,
              orv::claims::master::MasterRunContext &run, const edi060::AskText &ask, edi060::Edi060Sink &sink,
              orv::app::SpreadModel *cha, const std::function<int()> &secondsNow,
              orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claimfiles::edi040
