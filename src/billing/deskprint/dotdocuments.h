#pragma once
#include "billing/print/formaltextreceipt.h"

#include <QByteArray>

namespace orv::app {
class SpreadModel;
}

// The cash desk's documents for dot printers: 40-column text in CP949,
// lines ended by CR LF, the control bytes 0x0E (wide) and 0x13 (highlight)
// at the start of some lines, and every document ended by six empty lines,
// ESC "P" NUL and the user's feed lines (Print_Pos_LineSkip_I, 4 when 0).
namespace orv::billing {

struct DeskDocInputs;

// The prescription, one copy after the other (`in.copies`), each copy
// closed by six empty lines, 40 "-" and the document's end.
QByteArray textPrescription(const DeskDocInputs &in);
// The short receipt of the amount to collect.
QByteArray shortTextReceipt(const DeskDocInputs &in);
// The formal receipt of receipt sheet `sheet` (the one-copy formal sheet):
// the amounts of rows 10 to 35, the receipt number of (8, 7), the item
// names of rows 30 and 31 from column 3.
FormalTextReceipt formalTextReceipt(const DeskDocInputs &in, const orv::app::SpreadModel &sheet);
// The room slip of document 0, 1, 3, 4 or 5, or the archive copy
// (document 7), titled "진료기록부".
QByteArray textRoomSlip(const DeskDocInputs &in, int doc);

// The header line of both receipts ("01.내과 3약 주사 보험"), empty unless
// Print_BoKwan_Kwa_B.
QString receiptHeaderLine(const DeskDocInputs &in);

} // namespace orv::billing
