/*
 * Gives DeskRegistry a factory for each window name, so nothing is constructed until a factory is
 * called. The three desks are one class, ExamDeskShell, told apart by the Desk value they are
 * built with.
 */
#include "examdesks/ui/examdeskswindows.h"

#include "app/ui/deskregistry.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/frm_w_deflab.h"
#include "examdesks/ui/frm_w_eyelab.h"
#include "examdesks/ui/frm_w_labfull.h"
#include "examdesks/ui/frm_w_labrtinsert.h"
#include "examdesks/ui/frm_w_oblab.h"
#include "examdesks/ui/labpanel.h"
#include "examdesks/ui/frm_w_setting_lab.h"
#include "examdesks/ui/xraydesk.h"
#include "examdesks/ui/xraypaper.h"

using namespace orv::app;

namespace orv::examdesks {

void registerWindows()
{
    // Every call of a factory returns a new object without a parent. The desks are deleted when
    // they close, so a pointer to one must not be kept for the next opening.
    DeskRegistry::add(QStringLiteral("frm_W_Lab"), [] { return new ExamDeskShell(Desk::Lab); });
    DeskRegistry::add(QStringLiteral("frm_W_Xray"), [] { return new ExamDeskShell(Desk::Xray); });
    DeskRegistry::add(QStringLiteral("frm_W_Physic"), [] { return new ExamDeskShell(Desk::Physic); });
    DeskRegistry::add(QStringLiteral("frm_W_Setting_Lab"), [] { return new frm_W_Setting_Lab; });
    DeskRegistry::add(QStringLiteral("frm_W_LabRtInsert"), [] { return new frm_W_LabRtInsert; });
    installXrayDesk();
    DeskRegistry::add(QStringLiteral("frm_W_DefLab"), [] { return new frm_W_DefLab; });
    DeskRegistry::add(QStringLiteral("frm_W_EyeLab"), [] { return new frm_W_EyeLab; });
    DeskRegistry::add(QStringLiteral("frm_W_OBLab"), [] { return new frm_W_OBLab; });
    DeskRegistry::add(QStringLiteral("frm_W_LabFull"), [] { return new frm_W_LabFull; });
    installLabDesk();
    installXrayPaper();
}

} // namespace orv::examdesks
