/*
 * Keeps the program's single set of desk hooks and reports which of them are filled. A member
 * filled through `examDeskHooks()` shows up in `hookSlots` when that object is passed to it.
 */
#include "examdesks/worklist/examdeskhooks.h"

using orv::app::HookSlots;

namespace orv::examdesks {

ExamDeskHooks &examDeskHooks()
{
    // Built on the first call, so hooks can be filled during static initialisation whatever the
    // order of the translation units.
    static ExamDeskHooks hooks;
    return hooks;
}

HookSlots hookSlots(const ExamDeskHooks &h)
{
    // A new hook needs both an entry in the list below and a new count here.
    static_assert(orv::app::holdsHooks<ExamDeskHooks>(8));
    const QString lab = QStringLiteral("the laboratory desk shows the worklist without a result panel");
    const QString xray = QStringLiteral("the x-ray desk shows the worklist without films or reports");
    return {
        {QStringLiteral("ExamDeskHooks::labPanel"), bool(h.labPanel), lab},
        {QStringLiteral("ExamDeskHooks::LabPatient_Clear"), bool(h.LabPatient_Clear), lab},
        {QStringLiteral("ExamDeskHooks::LabHistory_Read"), bool(h.LabHistory_Read), lab},
        {QStringLiteral("ExamDeskHooks::LabResult_OrderOnly"), bool(h.LabResult_OrderOnly), lab},
        {QStringLiteral("ExamDeskHooks::xrayPanel"), bool(h.xrayPanel), xray},
        {QStringLiteral("ExamDeskHooks::Patient_Clear"), bool(h.Patient_Clear), xray},
        {QStringLiteral("ExamDeskHooks::XrayHistory_Load"), bool(h.XrayHistory_Load), xray},
        {QStringLiteral("ExamDeskHooks::XrayReport_Load"), bool(h.XrayReport_Load), xray},
    };
}

} // namespace orv::examdesks
