/*
 * Builds the physiotherapy desk's own controls and moves its treatment lines between the stored
 * record and the entry grid. PhysicHistory_Load reads a chart once and fills the date tree, the
 * history grid and the entry grid from that read, keeping the visit's lines in physicLines. A
 * typed cell comes back through dataChanged to Sp_W_PhysicSetup_Change, which saves the line
 * against physicLines and then brings them up to date. The dynamic property fillingEntry keeps the
 * two directions apart: while it is true, changes in the entry grid are not saved.
 */
#include "examdesks/ui/examdeskshell.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadhelpers.h"
#include "app/session/class_w_rec_user.h"
#include "app/ui/deferredbox.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"
#include "examdesks/worklist/deskoptions.h"
#include "examdesks/worklist/physicdesk.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::examdesks {

namespace {

const QStringList kPhysicHeaders{QStringLiteral("Group"),  QStringLiteral("Number"), QStringLiteral("Code"),
                                 QStringLiteral("Physic"), QStringLiteral("S_Time"), QStringLiteral("E_Time"),
                                 QStringLiteral("Result")};

// Both grids get the same seven columns, so 5, 6 and 7 are S_Time, E_Time and Result in either.
// Grid columns count from 1 and the two lists from 0, hence c - 1; row 0 holds the headers.
void physicColumns(SpreadModel &grid)
{
    static const int kWidths[] = {5, 5, 7, 16, 6, 6, 16};
    grid.setMaxCols(7);
    for (int c = 1; c <= 7; ++c) {
        grid.setText(0, c, kPhysicHeaders.at(c - 1));
        grid.setColumnWidth(c, kWidths[c - 1]);
    }
}

// The count panel answers a click by counting today again.
class CountPanel : public QLabel
{
public:
    using QLabel::QLabel;
    // May stay empty; the press handler tests it because calling an empty std::function throws.
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        QLabel::mousePressEvent(e);
        if (clicked)
            clicked();
    }
};

} // namespace

void ExamDeskShell::buildPhysic(QWidget *waitTab)
{
    Check1 = new QCheckBox(QStringLiteral("역순"), waitTab);
    Check1->setObjectName(QStringLiteral("Check1"));
    // The cast is unchecked, so the tab must already have a QGridLayout when this runs.
    static_cast<QGridLayout *>(waitTab->layout())->addWidget(Check1, 1, 2);

    auto *count = new CountPanel(QStringLiteral("당일 : 0명"), this);
    // Panel_W_Chart is read at the click, not here, so it can be set on the next line. The date is
    // asked for again each time, so a desk left open overnight counts the new day.
    count->clicked = [this] { Panel_W_Chart->setText(todayCountText(Clock::todayYmd())); };
    Panel_W_Chart = count;
    Panel_W_Chart->setObjectName(QStringLiteral("Panel_W_Chart_0"));
    SSCheck1 = new QCheckBox(QStringLiteral("챠트확인"), this);
    SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
    deskArea->addWidget(Panel_W_Chart);
    deskArea->addWidget(SSCheck1);

    physicColumns(Sp_W_PhysicSetup);
    physicColumns(Sp_W_PhyList);
    Sp_W_PhysicSetup_View = new SpreadView(&Sp_W_PhysicSetup, this);
    Sp_W_PhysicSetup_View->setObjectName(QStringLiteral("Sp_W_PhysicSetup"));
    // The room types its times and results down their columns, line by
    // line; a time cell takes only a time.
    Sp_W_PhysicSetup_View->setEnterMovesDown({5, 6, 7});
    Sp_W_PhysicSetup_View->setCellCheck([this](int, int col, const QString &text) {
        return physicTypedCellCheck(Sp_W_PhysicSetup, col, text);
    });
    deskArea->addWidget(Sp_W_PhysicSetup_View, 1);
    // Model indexes count from 0 and grid cells from 1: a change of model rows 2 to 3 in column 4
    // calls the handler for column 5 on rows 3 and 4, one save for each cell.
    connect(&Sp_W_PhysicSetup, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                if (property("fillingEntry").toBool())
                    return;
                for (int r = from.row(); r <= to.row(); ++r)
                    for (int c = from.column(); c <= to.column(); ++c)
                        Sp_W_PhysicSetup_Change(c + 1, r + 1);
            });

    // The second tab and its layout must exist by now.
    QWidget *treeTab = SSTab_W_Chart->widget(1);
    Tree_W_List = new QTreeWidget(treeTab);
    Tree_W_List->setObjectName(QStringLiteral("Tree_W_List"));
    Tree_W_List->setHeaderHidden(true);
    treeTab->layout()->addWidget(Tree_W_List);
    auto *history = new SpreadView(&Sp_W_PhyList, treeTab);
    history->setObjectName(QStringLiteral("Sp_W_PhyList"));
    history->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeTab->layout()->addWidget(history);

    connect(SSTab_W_Chart, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == SSTab_W_Chart->count() - 1)
            Command_W_OldSlip_Click();
    });

    Panel_W_Chart->setText(todayCountText(Clock::todayYmd()));
    // Without a stored value the box stays unticked; any number but 0 ticks it.
    if (const std::optional<int> v = DeskOptions::read(DeskOptions::physicChartFile()))
        SSCheck1->setChecked(*v != 0);
}

// With a blank chart number or no patient it returns before clearing anything, so tree and grids
// keep what they show. The verdict of the read is shown but does not stop the fill, which uses
// whatever lines came back.
void ExamDeskShell::PhysicHistory_Load()
{
    if (Mask_W_In->text().trimmed().isEmpty() || !patientLoaded())
        return;
    Tree_W_List->clear();
    const PhysicHistory h = physicHistoryRead(Mask_W_In->text());
    Msg::show(h.verdict);
    // Finds the date item under which a line hangs. It relies on physicTree giving a parent before
    // its children, because value() returns null for a key not yet inserted.
    QHash<QString, QTreeWidgetItem *> dates;
    for (const PhysicNode &n : physicTree(h.lines)) {
        QTreeWidgetItem *item = n.parent.isEmpty() ? new QTreeWidgetItem(Tree_W_List)
                                                   : new QTreeWidgetItem(dates.value(n.parent));
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        if (n.parent.isEmpty())
            dates.insert(n.key, item);
    }
    fillPhysicHistory(h.lines, Sp_W_PhyList);
    const QString visitYmd = DateCombo_W_Slip->date().toString(QStringLiteral("yyyyMMdd"));
    // Without the flag, cells changed by the fill would be saved as if typed, and against the
    // lines of the previous load, since physicLines is replaced only afterwards.
    setProperty("fillingEntry", true);
    fillPhysicEntry(h.lines, visitYmd, Sp_W_PhysicSetup);
    setProperty("fillingEntry", false);
    physicLines = physicDeskLines(h.lines, visitYmd);
    // Column first, then row: typing starts at the result of the first line.
    Sp_W_PhysicSetup.setActiveCell(7, 1);
    Sp_W_PhysicSetup_View->setFocus();
}

// Whichever of the three cells changed, the whole line is sent: both times, the result and the
// lines last known to the desk. Changes in columns 1 to 4 are ignored.
void ExamDeskShell::Sp_W_PhysicSetup_Change(int col, int row)
{
    if (col < 5 || col > 7 || row < 1 || row > Sp_W_PhysicSetup.MaxRows())
        return;
    if (Mask_W_In->text().trimmed().isEmpty() || !patientLoaded())
        return;
    PhysicLineEntry e;
    e.chartNo = Mask_W_In->text();
    e.ymd = DateCombo_W_Slip->date().toString(QStringLiteral("yyyyMMdd"));
    e.read = physicLines;
    // The line number stands in the row header; toInt gives 0 if that is blank or no number.
    e.listRow = Sp_W_PhysicSetup.text(row, 0).trimmed().toInt();
    e.stTime = Sp_W_PhysicSetup.text(row, 5);
    e.edTime = Sp_W_PhysicSetup.text(row, 6);
    e.result = Sp_W_PhysicSetup.text(row, 7);
    const DeskLineWrite saved = physicLineSave(e, UserRec().UserName_T);
    // Kept at once, so the next edit is sent with the line as it stands after this write.
    if (saved.written)
        keepWritten(physicLines, *saved.written);
    // The reading anew is handed to showWhenReturned instead of being run here, because it refills
    // the very grid whose change signal is still being handled.
    if (saved.moved)
        showWhenReturned(this, saved.verdict,
                         [this] { readAgainKeepingCell(Sp_W_PhysicSetup, [this] { PhysicHistory_Load(); }); });
    else
        Msg::show(saved.verdict);
}

// Hands the patient over through the shared Public_Dim record. Clearing comes first, or it would
// wipe the new values, and filling comes before the window opens, so the values are there from its
// start. The date passed is today, not the visit date in the header.
void ExamDeskShell::treatmentAppointment()
{
    Class_W_SubFunction::Public_Dim_Clear();
    PublicDimRecord &dim = Public_Dim();
    dim.ChartNo_T = Mask_W_In->text().trimmed();
    dim.Nm_T = Panel_W_Inf[0]->text().trimmed();
    dim.JuMin_T = Panel_W_Inf[1]->text().trimmed();
    dim.Ymd_T = Clock::todayYmd();
    DeskRegistry::open(QStringLiteral("frm_W_Reserve_II"), true);
}

} // namespace orv::examdesks
