#pragma once
#include "reception/frontdesk/coversheet.h"
#include "reception/frontdesk/patientcard.h"

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// The pages the front desk prints in character units: the cover sheet, its
// position ruler and the patient card. The draw functions paint one page;
// the print functions send it to `printer`.
namespace orv::reception {

void drawCoverSheet(QPainter &p, const QList<CoverText> &texts);
// The 70 digits "1234567890..." on line 1, then the numbers 2 to 60 at
// column 1 of their own line, at 12 points.
void drawPositionRuler(QPainter &p);
// The three texts at 12 points and the barcode twice.
void drawPatientCard(QPainter &p, const CardLayout &card);

// The printer pages go to: the default printer; tests set a PDF printer.
std::function<std::unique_ptr<QPrinter>()> &pagePrinter();

bool printCoverSheet(QPrinter &printer, const QList<CoverText> &texts);
bool printPositionRuler(QPrinter &printer);
bool printPatientCard(QPrinter &printer, const CardLayout &card);

} // namespace orv::reception
