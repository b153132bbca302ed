// The front desk's eligibility inquiry: the request to the insurer's
// companion and the polling of its answer file.
#include "reception/ui/frontdesk/frm_w_person_main.h"

#include "app/ui/deferredbox.h"
#include "reception/eligibility/eligibility.h"
#include "reception/eligibility/nhiccompanion.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/registrationpanelwidget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

using namespace orv::reception;

void frm_W_Person_Main::Command_S_nhic_Click()
{
    RegistrationPanelWidget *panel = registration->panel();
    const QString juMin = panel->Mask_W_In[1]->text();
    if (!Eligibility::requestable(juMin))
        return;
    const QString name = panel->Text_W_In[0]->text();
    Eligibility::resetAnswerFile(Eligibility::answerFilePath());
    panel->Text_W_In[1]->setFocus();
    const bool running = nhicCompanion->isRunning();
    Timer2->start();
    if (running) {
        nhicCompanion->send(Eligibility::datagram(juMin, name));
        return;
    }
    // The companion reads its first request from the clipboard, so the
    // resident number goes there only when it is started.
    m_nhicClipboard = Eligibility::clipboardText(juMin, name);
    QGuiApplication::clipboard()->setText(m_nhicClipboard);
    nhic_act = qint32(nhicCompanion->start());
}

void frm_W_Person_Main::Timer2_Timer()
{
    // The answer's questions wait while the user answers a box or types in
    // a cell: the panel is read once they are done, then written back.
    if (orv::app::boxWouldInterrupt())
        return;
    Timer2->stop();
    const Eligibility::PollResult r = Eligibility::poll(Eligibility::answerFilePath());
    if (r.state == Eligibility::Poll::Waiting) {
        Timer2->start();
        return;
    }
    clearNhicClipboard();
    if (r.state != Eligibility::Poll::Answered)
        return;
    RegistrationPanelWidget *panel = registration->panel();
    RegistrationPanel p = panel->panel();
    if (orv::app::Msg::show(Eligibility::apply(p, r.lines)))
        panel->showPanel(p);
}

void frm_W_Person_Main::clearNhicClipboard()
{
    if (m_nhicClipboard.isEmpty())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->text() == m_nhicClipboard)
        clipboard->clear();
    m_nhicClipboard.clear();
}
