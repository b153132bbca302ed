/*
 * Reads a patient's film history once and shows it twice, as the whole history tree and as the
 * order grid of one x-ray date. m_lines holds the read lines behind the grid; it is emptied and
 * refilled with it, and goes along with each exposure save as the state the user saw. A save then
 * updates m_lines or, if the lines have moved, leads to a fresh read. m_filling is raised while
 * the code itself changes grid rows or cells.
 */
#include "examdesks/ui/xraydesk.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadhelpers.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_rec_user.h"
#include "app/ui/deferredbox.h"
#include "app/ui/spreadview.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/worklist/examdeskhooks.h"
#include "examdesks/worklist/waitinglist.h"
#include "examdesks/xray/xrayfilms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

// The x-ray desk's patient: clearing it, its films read into the order
// grid and the history tree, the exposure and result typed on a line, and
// the shell's hooks that reach the desk.
namespace orv::examdesks {

using namespace orv::app;

namespace {
// The shell's side tab that shows the history tree.
constexpr int kFilmsTreeTab = 1;
} // namespace

void XrayDesk::Patient_Clear()
{
    for (QLabel *p : m_shell.Panel_W_Inf)
        p->clear();
    Tree_W_List->clear();
    m_filling = true;
    Sp_W_XraySetup.setMaxRows(0);
    m_filling = false;
    m_lines.clear();
    m_shell.Sp_W_SlipOld.setMaxRows(0);
    resetReportPanel(true);
}

// Without a chart number or a loaded patient the load stops after emptying the grid and m_lines,
// so no line of an earlier patient can be saved.
void XrayDesk::XrayHistory_Load()
{
    m_filling = true;
    Sp_W_XraySetup.setMaxRows(0);
    m_filling = false;
    m_lines.clear();
    if (m_shell.Mask_W_In->text().trimmed().isEmpty() || !m_shell.patientLoaded())
        return;
    Tree_W_List->clear();
    const XrayHistory h = xrayHistoryRead(m_shell.Mask_W_In->text());
    Msg::show(h.verdict);
    QHash<QString, QTreeWidgetItem *> dates;
    // A date node must come before its films: a parent key not yet in the hash gives a null
    // parent, and the item would never appear in the tree.
    for (const XrayNode &n : xrayTree(h.lines)) {
        QTreeWidgetItem *item =
            n.parent.isEmpty() ? new QTreeWidgetItem(Tree_W_List) : new QTreeWidgetItem(dates.value(n.parent));
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        if (n.parent.isEmpty())
            dates.insert(n.key, item);
    }
    m_filling = true;
    fillXrayOrders(h.lines, xrayYmd(), Sp_W_XraySetup);
    m_filling = false;
    m_lines = xrayDeskLines(h.lines, xrayYmd());
    Sp_W_XraySetup.setActiveCell(1, 1);
    Sp_W_XraySetup_View->setFocus();
    m_shell.SSTab_W_Chart->setCurrentIndex(kFilmsTreeTab);
}

void XrayDesk::Sp_W_XraySetup_Change(int col, int row)
{
    if ((col != kXrayMarkCol && col != kXrayResultCol) || row < 1 || row > Sp_W_XraySetup.MaxRows())
        return;
    if (!m_shell.patientLoaded() || m_shell.Mask_W_In->text().trimmed().isEmpty())
        return;
    XrayExposure e;
    e.chartNo = m_shell.Mask_W_In->text();
    e.ymd = xrayYmd();
    e.read = m_lines;
    // Column 0 carries the line's own number, which identifies it in m_lines; a row without a
    // positive number is not saved.
    e.listRow = int(leadingNumber(Sp_W_XraySetup.text(row, 0)));
    e.taken = leadingNumber(Sp_W_XraySetup.text(row, kXrayMarkCol)) != 0;
    e.result = Sp_W_XraySetup.text(row, kXrayResultCol).trimmed();
    e.storedTime = Sp_W_XraySetup.text(row, kXrayTimeCol).trimmed();
    if (e.listRow <= 0)
        return;
    const XrayExposureSave saved = xrayExposureSave(e, UserRec().UserName_T);
    if (saved.moved) {
        // The reload empties the grid whose change is being handled, so it is passed on with the
        // box instead of being run here.
        showWhenReturned(&m_shell, saved.verdict,
                         [this] { readAgainKeepingCell(Sp_W_XraySetup, [this] { XrayHistory_Load(); }); });
        return;
    }
    if (!saved.verdict.ok && col == kXrayMarkCol) {
        // Refused or failed, the mark shows what the line holds, so that the
        // next click does what it says; a typed result stays to be typed again.
        m_filling = true;
        // If the line has no stored mark, the click is reversed: a refused tick (taken true) goes
        // back to unticked.
        Sp_W_XraySetup.setChecked(row, kXrayMarkCol, xrayMarkStored(m_lines, e.listRow).value_or(!e.taken));
        m_filling = false;
    }
    Msg::show(saved.verdict);
    // Without this the next change on the line would be sent with values older than the ones just
    // written.
    if (saved.written)
        keepWritten(m_lines, *saved.written);
    if (!saved.time.isEmpty()) {
        // The time written is the line's time from now on, as a reload would show.
        m_filling = true;
        Sp_W_XraySetup.setText(row, kXrayTimeCol, saved.time);
        m_filling = false;
    }
}

void XrayDesk::afterWorklistOpen(int row)
{
    if (row < 1 || row > m_shell.Sp_W_Degi.MaxRows() || !m_shell.patientLoaded())
        return;
    const VisitKey k = worklistKey(m_shell.variant(), m_shell.Sp_W_Degi, row);
    // Index 0 counts as not chosen, so a selection already made is kept.
    if (Combo_W_Slip[2]->currentIndex() == 0)
        Combo_W_Slip[2]->setCurrentIndex(Class_W_Const::Kwa_Position_I(k.kwa));
    // The value serves directly as an index: with 5 entries only 0 to 4 pass, as an index out of
    // range would leave the box without a selection.
    if (Combo_W_Slip[3]->currentIndex() == 0 && k.sil >= 0 && k.sil < Combo_W_Slip[3]->count())
        Combo_W_Slip[3]->setCurrentIndex(k.sil);
}

void installXrayDesk()
{
    ExamDeskHooks &h = examDeskHooks();
    // The pointer is not kept, since the shell owns the desk and the other hooks find it through
    // XrayDesk::of, doing nothing when it returns null.
    h.xrayPanel = [](ExamDeskShell &shell) { new XrayDesk(shell); };
    h.Patient_Clear = [](ExamDeskShell &shell) {
        if (XrayDesk *d = XrayDesk::of(&shell))
            d->Patient_Clear();
    };
    h.XrayHistory_Load = [](ExamDeskShell &shell) {
        if (XrayDesk *d = XrayDesk::of(&shell))
            d->XrayHistory_Load();
    };
    h.XrayReport_Load = [](ExamDeskShell &shell, int no) {
        if (XrayDesk *d = XrayDesk::of(&shell)) {
            d->XrayReport_Load(no);
            d->ReportAllList_Load();
        }
    };
}

} // namespace orv::examdesks
