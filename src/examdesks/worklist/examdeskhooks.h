#pragma once
#include "app/base/hookslot.h"

#include <functional>

namespace orv::examdesks {

class ExamDeskShell;

// What the laboratory and x-ray desks add to the shared worklist shell:
// their own panels and the patient operations the shell calls. The shell
// calls each member when it is filled and does nothing in its place while
// it is empty.
struct ExamDeskHooks {
    // Builds the laboratory's result panel (and its further tabs) into the shell.
    std::function<void(ExamDeskShell &)> labPanel;
    // Empties the laboratory's patient: header, result grid, history.
    std::function<void(ExamDeskShell &)> LabPatient_Clear;
    // Loads the patient's laboratory history into the result grid.
    std::function<void(ExamDeskShell &)> LabHistory_Read;
    // Shows only the ordered lines (true) or the whole catalogue (false) of
    // the patient just read or cleared, the cursor left where the read put it.
    std::function<void(ExamDeskShell &, bool)> LabResult_OrderOnly;
    // Builds the x-ray desk's film, report and disease panels into the shell.
    std::function<void(ExamDeskShell &)> xrayPanel;
    // Empties the x-ray desk's patient.
    std::function<void(ExamDeskShell &)> Patient_Clear;
    // Loads the patient's films.
    std::function<void(ExamDeskShell &)> XrayHistory_Load;
    // Loads the patient's reading report `n` (0: the latest) and report list.
    std::function<void(ExamDeskShell &, int)> XrayReport_Load;
};

ExamDeskHooks &examDeskHooks();
orv::app::HookSlots hookSlots(const ExamDeskHooks &hooks);

} // namespace orv::examdesks
