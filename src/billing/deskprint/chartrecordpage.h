#pragma once
#include "app/base/verdict.h"

#include <QByteArray>

// The chart record (the archive copy) as one page of the receipt printer's
// command language: the set-up with a page length of 40 dots per order
// line + 480, the ruled patient frame, the symptoms, the diagnoses, the
// order table, the closing rows and "P1". Every text row r sits at
// y = 40 r + 20; texts are font "b", scale 1,1, emphasis "N" unless noted.
namespace orv::billing {

struct DeskDocInputs;

// The page's bytes (commands end with CR; texts CP949 between apostrophes).
QByteArray chartRecordPage(const DeskDocInputs &in);

// frm_W_Price.RecordLabelPrint: sends the page to the printer named
// "SAMSUNG SRP-770". Refused with "SRP-770 Driver not installed." when
// there is none, with the link's "API ERROR" text when the hand-over fails.
orv::app::Verdict RecordLabelPrint(const DeskDocInputs &in);

} // namespace orv::billing
