#include "examdesks/ui/examdeskswindows.h"

#include "app/ui/deskregistry.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/frm_w_labrtinsert.h"
#include "examdesks/ui/frm_w_setting_lab.h"
#include "examdesks/ui/xraydesk.h"
#include "examdesks/ui/xraypaper.h"

using namespace orv::app;

namespace orv::examdesks {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("frm_W_Lab"), [] { return new ExamDeskShell(Desk::Lab); });
    DeskRegistry::add(QStringLiteral("frm_W_Xray"), [] { return new ExamDeskShell(Desk::Xray); });
    DeskRegistry::add(QStringLiteral("frm_W_Physic"), [] { return new ExamDeskShell(Desk::Physic); });
    DeskRegistry::add(QStringLiteral("frm_W_Setting_Lab"), [] { return new frm_W_Setting_Lab; });
    DeskRegistry::add(QStringLiteral("frm_W_LabRtInsert"), [] { return new frm_W_LabRtInsert; });
    installXrayDesk();
    installXrayPaper();
}

} // namespace orv::examdesks
