/*
 * Builds the laboratory desk's result grid from the catalogue, fills it with one patient's lines
 * and saves each result cell as it changes. A read goes from the shell's hooks through
 * LabHistory_Read, which fills the grid, the tree and the line records kept for the desk date. An
 * edit goes from the grid model's change signal through Sp_W_LabSetup_Change to labResultSave, and
 * a successful save updates those same records. Writes by the program run inside filling(), which
 * keeps the change signal from saving them. The records belong to the patient and date last read,
 * so they are reset before another read.
 */
#include "examdesks/ui/labpanel.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadhelpers.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_rec_user.h"
#include "app/ui/deferredbox.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"
#include "app/rules/class_w_subfunction.h"
#include "examdesks/lab/labprint.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/labinterface.h"
#include "examdesks/worklist/examdeskhooks.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::examdesks {

namespace {

// Columns count from 1. This is the one column the user edits: those to its left hold the
// catalogue, those to its right are locked after each read.
constexpr int kResultCol = 7;

const char *const kHeaders[] = {"Group", "Number", "Code", "Laboratory", "Min", "Max", "Result"};
// Indexed by menu item. Entry 0 is a blank that Menu_Kulga_Item_Click trims to an empty text, so
// choosing it empties the result.
const char *const kMenuWords[] = {" ", "Negative", "Positive", "Weakly_Positive", "Non_Reactive", "Reactive"};

QString deskYmd(const ExamDeskShell &shell) { return shell.DateCombo_W_Slip->date().toString(QStringLiteral("yyyyMMdd")); }

} // namespace

// The shell's slip date, chart tabs and combos must exist before this runs, as the panel connects
// to them and puts its own tree and ribbon button into them. The grid's change signal is connected
// after the catalogue is in, so filling the catalogue saves nothing.
LabPanel::LabPanel(ExamDeskShell &shell) : QWidget(&shell), m_shell(shell)
{
    setObjectName(QStringLiteral("labPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Tab_Lab = new QTabWidget(this);
    Tab_Lab->setObjectName(QStringLiteral("Tab_Lab"));
    layout->addWidget(Tab_Lab);

    auto *page = new QWidget(Tab_Lab);
    auto *pageLayout = new QVBoxLayout(page);
    Check_W_Hidden = new QCheckBox(QStringLiteral("오더만"), page);
    Check_W_Hidden->setObjectName(QStringLiteral("Check_W_Hidden"));
    pageLayout->addWidget(Check_W_Hidden);
    Sp_W_LabSetup_View = new SpreadView(&Sp_W_LabSetup, page);
    Sp_W_LabSetup_View->setObjectName(QStringLiteral("Sp_W_LabSetup"));
    Sp_W_LabSetup_View->setEnterMovesDown({kResultCol});
    pageLayout->addWidget(Sp_W_LabSetup_View, 1);
    Tab_Lab->addTab(page, QStringLiteral("Laboratory"));
    Interface = new LabInterfacePage(shell, Tab_Lab);
    Tab_Lab->addTab(Interface, QStringLiteral("Interface"));

    // The catalogue, with an empty row after its last item.
    ChartModule().Lab_Setup_Read(Sp_W_LabSetup, Class_W_ChartModule::Desk_Lab_I, false);
    // The count includes the empty last row. m_rowLines gets one entry more, so a row number from
    // 1 is its own index: 40 rows give 41 entries, and entry 0 is unused.
    m_catalogueRows = Sp_W_LabSetup.MaxRows();
    m_rowLines.fill(0, m_catalogueRows + 1);
    // The grid is widened first if the catalogue left fewer than seven columns, so every heading
    // has a place, and is then cut to exactly seven below.
    Sp_W_LabSetup.setMaxCols(std::max(Sp_W_LabSetup.MaxCols(), kResultCol));
    for (int c = 1; c <= kResultCol; ++c)
        Sp_W_LabSetup.setText(0, c, QString::fromUtf8(kHeaders[c - 1]));
    Sp_W_LabSetup.setColumnWidth(4, 20);
    Sp_W_LabSetup.setColumnWidth(kResultCol, 14);
    Sp_W_LabSetup.setMaxCols(kResultCol);
    for (int c = 1; c < kResultCol; ++c)
        Sp_W_LabSetup.setLocked(c, true);
    Sp_W_LabSetup_View->applyLayout();
    orv::app::watchEvents(Sp_W_LabSetup_View->viewport(), this);
    // Model indexes count from 0 and the grid's own calls from 1: a change at index row 4, column
    // 6 becomes Sp_W_LabSetup_Change(7, 5). A change over a range is passed on cell by cell.
    connect(&Sp_W_LabSetup, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (m_filling)
            return;
        for (int r = from.row(); r <= to.row(); ++r)
            for (int c = from.column(); c <= to.column(); ++c)
                Sp_W_LabSetup_Change(c + 1, r + 1);
    });

    Menu_Kulga = new QMenu(QStringLiteral("검사결과"), this);
    Menu_Kulga->setObjectName(QStringLiteral("Menu_Kulga"));
    for (int i = 0; i < 6; ++i) {
        Menu_Kulga_Item[i] = Menu_Kulga->addAction(QString::fromLatin1(kMenuWords[i]));
        Menu_Kulga_Item[i]->setObjectName(QStringLiteral("Menu_Kulga_Item_%1").arg(i));
        connect(Menu_Kulga_Item[i], &QAction::triggered, this, [this, i] { Menu_Kulga_Item_Click(i); });
    }

    // "검사출력..." goes after the complete command of the ribbon.
    Menu_Print = new QMenu(QStringLiteral("검사출력"), this);
    Menu_Print->setObjectName(QStringLiteral("Menu_Print"));
    Menu_Print_Report = Menu_Print->addAction(QStringLiteral("검사 보고서"));
    Menu_Print_Report->setObjectName(QStringLiteral("Menu_Print_Report"));
    Menu_Print_Order = Menu_Print->addAction(QStringLiteral("검사 오더"));
    Menu_Print_Order->setObjectName(QStringLiteral("Menu_Print_Order"));
    connect(Menu_Print_Report, &QAction::triggered, this, &LabPanel::LabReport_Print);
    connect(Menu_Print_Order, &QAction::triggered, this, &LabPanel::LabOrderList_Print);
    // Without a third ribbon command there is no bar to join, and Ribbon_Print stays null.
    if (QWidget *bar = shell.Ribbon_W_Command[2] ? shell.Ribbon_W_Command[2]->parentWidget() : nullptr) {
        Ribbon_Print = commandButton(QStringLiteral("Ribbon_W_Command_3"), QStringLiteral("검사출력..."), bar);
        shell.Ribbon_W_Command[3] = Ribbon_Print;
        if (auto *row = qobject_cast<QHBoxLayout *>(bar->layout()))
            row->insertWidget(row->indexOf(shell.Ribbon_W_Command[2]) + 1, Ribbon_Print);
        // The cell edits of the window are ended before the menu opens, so a report is not started
        // over a result still being typed. If endCellEdits returns false, the menu stays shut.
        connect(Ribbon_Print, &QAbstractButton::clicked, this, [this] {
            if (Ribbon_Print->isEnabled() && Class_W_SubFunction::Ribbon_Click_B(Ribbon_Print)
                && orv::app::endCellEdits(Ribbon_Print->window()))
                Menu_Print->popup(Ribbon_Print->mapToGlobal(QPoint(0, Ribbon_Print->height())));
        });
    }

    QWidget *treeTab = shell.SSTab_W_Chart->widget(1);
    shell.Tree_W_List = new QTreeWidget(treeTab);
    shell.Tree_W_List->setObjectName(QStringLiteral("Tree_W_List"));
    shell.Tree_W_List->setHeaderHidden(true);
    treeTab->layout()->addWidget(shell.Tree_W_List);

    shell.Check_W_Hidden = Check_W_Hidden;
    // clicked comes from the user only, so code that sets the box must apply the filter itself, as
    // reloadLines does.
    connect(Check_W_Hidden, &QCheckBox::clicked, this, [this] { LabResult_OrderOnly(Check_W_Hidden->isChecked()); });
    if (shell.Chk_M_Chamgo) {
        // Applies the box's present state once, since toggled reports only later changes.
        Chk_M_Chamgo_Click();
        connect(shell.Chk_M_Chamgo, &QCheckBox::toggled, this, [this] { Chk_M_Chamgo_Click(); });
    }
    connect(shell.DateCombo_W_Slip, &QDateEdit::dateChanged, this, [this] { deskDateChosen(); });
}

LabPanel *LabPanel::of(const ExamDeskShell &shell)
{
    // Only direct children are searched, so the panel is found by its object name and only while
    // the shell is its parent.
    return shell.findChild<LabPanel *>(QStringLiteral("labPanel"), Qt::FindDirectChildrenOnly);
}

template <typename F>
void LabPanel::filling(F &&write)
{
    // The earlier value is put back rather than false, so an inner call does not turn saving on
    // again while an outer one is still writing.
    const bool was = m_filling;
    m_filling = true;
    write();
    m_filling = was;
}

// Empties the patient's part of the grid and keeps the catalogue. Cutting the grid back to seven
// columns drops those a read added to the right.
void LabPanel::LabPatient_Clear()
{
    filling([this] {
        ChartModule().Lab_Setup_Spread_Clear(Sp_W_LabSetup, short(m_catalogueRows), 0);
        Sp_W_LabSetup.setMaxCols(kResultCol);
    });
    if (m_shell.Tree_W_List)
        m_shell.Tree_W_List->clear();
    Sp_W_LabSetup.setActiveCell(kResultCol, 1);
    // These three describe one patient's lines and go together. Left over, they would be sent
    // along with the next patient's first save.
    m_highestLine = 0;
    m_rowLines.fill(0, m_catalogueRows + 1);
    m_lines.clear();
    m_shell.Sp_W_SlipOld.setMaxRows(0);
    Sp_W_LabSetup_View->applyLayout();
}

// Needs a chart number and a shown patient name; without either it leaves the grid, tree and
// records as they are.
void LabPanel::LabHistory_Read()
{
    const QString chartNo = m_shell.Mask_W_In->text().trimmed();
    if (chartNo.isEmpty() || m_shell.Panel_W_Inf[0]->text().trimmed().isEmpty())
        return;
    m_shell.Tree_W_List->clear();
    // Reset ahead of the read, so that a failed read does not leave an earlier patient's lines for
    // the next save.
    m_highestLine = 0;
    m_rowLines.fill(0, m_catalogueRows + 1);
    m_lines.clear();
    const LabHistory h = labHistoryRead(chartNo);
    if (!h.verdict.ok) {
        Msg::show(h.verdict);
        return;
    }
    LabGridState st;
    filling([&] { st = fillLabHistory(h.lines, deskYmd(m_shell), m_catalogueRows, Sp_W_LabSetup); });
    m_highestLine = st.highestLine;
    m_rowLines = st.rowLines;
    m_lines = st.deskLines;
    // A node without a parent is a top entry, and the others look theirs up by key. A parent must
    // therefore come before its children in st.tree.
    QHash<QString, QTreeWidgetItem *> dates;
    for (const LabNode &n : st.tree) {
        QTreeWidgetItem *item =
            n.parent.isEmpty() ? new QTreeWidgetItem(m_shell.Tree_W_List) : new QTreeWidgetItem(dates.value(n.parent));
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        if (n.parent.isEmpty())
            dates.insert(n.key, item);
    }
    for (int c = kResultCol + 1; c <= Sp_W_LabSetup.MaxCols(); ++c)
        Sp_W_LabSetup.setLocked(c, true);
    Sp_W_LabSetup_View->applyLayout();
    Sp_W_LabSetup_View->scrollTo(Sp_W_LabSetup.index(Sp_W_LabSetup.MaxRows() - 1, kResultCol - 1));
    Sp_W_LabSetup.setActiveCell(kResultCol, st.focusRow);
    Sp_W_LabSetup_View->setFocus();
}

void LabPanel::LabResult_OrderOnly(bool orderOnly)
{
    // Drawn once, at the end; the grid keeps the focus (hidden, it would pass it on).
    Sp_W_LabSetup_View->setUpdatesEnabled(false);
    labOrderOnly(Sp_W_LabSetup, m_catalogueRows, orderOnly);
    Sp_W_LabSetup_View->setUpdatesEnabled(true);
}

void LabPanel::orderOnlyAfterRead(bool orderOnly)
{
    // The filter may move the cursor, so the cell is noted and set again. setActiveCell takes the
    // column first, while text and setText take the row first.
    const int row = Sp_W_LabSetup.activeRow(), col = Sp_W_LabSetup.activeCol();
    LabResult_OrderOnly(orderOnly);
    Sp_W_LabSetup.setActiveCell(col, row);
}

// The last catalogue row is the empty one and takes no result: with 40 rows, rows 1 to 39 count.
bool LabPanel::isResultCell(int col, int row) const { return col == kResultCol && row >= 1 && row < m_catalogueRows; }

// Gathers the row, the patient and the desk's known lines into one entry and saves it. There are
// three ways out: the lines have moved and are read again, the save failed and is reported, or the
// written line is taken into the records.
void LabPanel::Sp_W_LabSetup_Change(int col, int row)
{
    if (!isResultCell(col, row))
        return;
    const QString chartNo = m_shell.Mask_W_In->text().trimmed();
    if (chartNo.isEmpty() || m_shell.Panel_W_Inf[0]->text().trimmed().isEmpty())
        return;
    LabResultEntry e;
    e.chartNo = chartNo;
    const QString header = Sp_W_LabSetup.text(0, kResultCol).trimmed();
    // The heading of the result column decides the date. The plain "Result" means the desk date;
    // otherwise the heading is itself a date, and "2024-03-05" is saved under 20240305.
    e.ymd = header.toUpper() == QStringLiteral("RESULT") ? deskYmd(m_shell) : QString(header).remove(u'-');
    e.read = m_lines;
    // 0 when this row has no line on the desk date yet.
    e.listRow = lineOf(row);
    e.highestLine = m_highestLine;
    e.g = Sp_W_LabSetup.text(row, 1).trimmed();
    e.n = Sp_W_LabSetup.text(row, 2).trimmed();
    e.code = Sp_W_LabSetup.text(row, 3).trimmed();
    e.value = Sp_W_LabSetup.text(row, kResultCol);
    // The colour of the Laboratory cell is data here: it tells whether the test was ordered.
    // Recolouring that column would change what is saved.
    e.ordered = Sp_W_LabSetup.cell(row, 4).back == WinColor_To_QColor(Class_W_Const::Color_Pinc);
    // The codes are the leading characters of the combo texts: two for the first, one for the
    // second. A text starting with "03" gives 3, one without a number gives 0.
    e.kwa = short(m_shell.Combo_W_Slip[0]->currentText().left(2).toInt());
    e.sil = short(m_shell.Combo_W_Slip[1]->currentText().left(1).toInt());
    e.userName = UserRec().UserName_T;
    const LabSaveOutcome saved = labResultSave(e);
    // Tested before ok because it needs more than a message: the desk's lines are out of date, so
    // they are read again after the verdict has been shown.
    if (saved.moved) {
        showWhenReturned(this, saved.verdict, [this] { reloadLines(); });
        return;
    }
    if (!saved.verdict.ok) {
        Msg::show(saved.verdict);
        return;
    }
    keepWritten(m_lines, *saved.written);
    m_rowLines[row] = saved.listRow;
    m_highestLine = std::max(m_highestLine, saved.listRow);
    filling([&] { Sp_W_LabSetup.setText(row, 0, QString::number(saved.listRow)); });
}

void LabPanel::reloadLines()
{
    // The grid is emptied first so that results no longer among the lines do not stay on show.
    // LabPatient_Clear is not used because it would also empty Sp_W_SlipOld.
    readAgainKeepingCell(Sp_W_LabSetup, [this] {
        filling([this] {
            ChartModule().Lab_Setup_Spread_Clear(Sp_W_LabSetup, short(m_catalogueRows), 0);
            Sp_W_LabSetup.setMaxCols(kResultCol);
        });
        LabHistory_Read();
        if (Check_W_Hidden->isChecked())
            LabResult_OrderOnly(true);
    });
}

bool LabPanel::Sp_W_LabSetup_RightClick(int col, int row)
{
    if (!isResultCell(col, row))
        return false;
    // The menu's handler works on the active cell, so the clicked cell has to become active before
    // the menu opens.
    Sp_W_LabSetup.setActiveCell(col, row);
    return true;
}

void LabPanel::Menu_Kulga_Item_Click(int item)
{
    const int row = Sp_W_LabSetup.activeRow();
    if (item < 0 || item > 5 || !isResultCell(Sp_W_LabSetup.activeCol(), row))
        return;
    // Written without the change signal and then saved by a direct call. Otherwise the signal and
    // the call would each save the same word.
    filling([&] { Sp_W_LabSetup.setText(row, kResultCol, QString::fromLatin1(kMenuWords[item]).trimmed()); });
    Sp_W_LabSetup_Change(kResultCol, row);
    // Moves on to the next test. From the last real row the cursor lands on the empty row, where
    // another choice from the menu does nothing.
    Sp_W_LabSetup.setActiveCell(kResultCol, row + 1);
}

void LabPanel::Chk_M_Chamgo_Click()
{
    const bool shown = m_shell.Chk_M_Chamgo->isChecked();
    // Columns 5 and 6 are the Min and Max limits, shown only while the box is ticked.
    Sp_W_LabSetup.setColumnHidden(5, !shown);
    Sp_W_LabSetup.setColumnHidden(6, !shown);
    Sp_W_LabSetup_View->applyLayout();
    if (shown)
        Sp_W_LabSetup.setActiveCell(5, Sp_W_LabSetup.activeRow());
}

void LabPanel::deskDateChosen()
{
    // Only a date the user picks reloads: the desk's own setting of the
    // date (a worklist row, the hand-over) loads the patient itself.
    QDateEdit *date = m_shell.DateCombo_W_Slip;
    if (!date->hasFocus() && !date->calendarWidget()->isVisible())
        return;
    if (m_shell.Mask_W_In->text().trimmed().isEmpty())
        return;
    // Taking the focus off the date means that dates set by code while the patient loads fail the
    // test above and start no second load. The pending events are handled first so that the change
    // of focus is complete.
    m_shell.Mask_W_In->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    m_shell.Mask_W_In_Enter();
}

bool LabPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Sp_W_LabSetup_View->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::RightButton) {
            const QModelIndex at = Sp_W_LabSetup_View->indexAt(e->position().toPoint());
            if (at.isValid() && Sp_W_LabSetup_RightClick(at.column() + 1, at.row() + 1))
                Menu_Kulga->popup(e->globalPosition().toPoint());
            // A right press is used up even where no menu opens, so it does not reach the grid's
            // own mouse handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LabPanel::LabReport_Print()
{
    const QList<LabReportLine> lines = labReportLines(Sp_W_LabSetup, m_catalogueRows);
    if (lines.isEmpty())
        return;
    // Rounds up to whole pages: at 25 lines a page, 26 lines give (26 + 24) / 25 = 2.
    const int pages = int((lines.size() + kLabReportLinesPerPage - 1) / kLabReportLinesPerPage);
    LabReportHeader h;
    h.chartNo = m_shell.Mask_W_In->text();
    h.name = m_shell.Panel_W_Inf[0]->text();
    h.sex = m_shell.Panel_W_Inf[2]->text();
    h.age = m_shell.Panel_W_Inf[3]->text();
    h.ymd = deskYmd(m_shell);
    h.department = m_shell.Combo_W_Slip[0]->currentText();
    h.room = m_shell.Combo_W_Slip[1]->currentText();
    SpreadModel sheet;
    labReportDesign(sheet);
    QPrinter printer(QPrinter::HighResolution);
    if (printerSetup)
        printerSetup(printer);
    QPainter p;
    if (!p.begin(&printer))
        return;
    // The painter's origin is already the corner of the printable area, so only the size of that
    // area is taken, not its offset.
    const QRect area(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // One sheet is refilled for each page and painted as its own page 1. A new page is started
    // before every page but the first, which the painter has already opened.
    for (int page = 1; page <= pages; ++page) {
        labReportPage(sheet, h, lines, page, pages);
        if (page > 1)
            printer.newPage();
        GridPrinter(sheet).paintPage(p, area, 1);
    }
    p.end();
    MsgBox(QStringLiteral("검사결과 출력완료"));
}

// Prints the orders between the two period dates, whichever patient is shown. An empty period, or
// a filled grid of fewer than two rows, prints nothing and gives no message.
void LabPanel::LabOrderList_Print()
{
    const QString from = m_shell.DateCombo_W_Degi[0]->date().toString(QStringLiteral("yyyyMMdd"));
    const QString to = m_shell.DateCombo_W_Degi[1]->date().toString(QStringLiteral("yyyyMMdd"));
    const LabOrderLines read = labOrderLinesRead(from, to);
    if (!read.verdict.ok) {
        Msg::show(read.verdict);
        return;
    }
    if (read.lines.isEmpty())
        return;
    SpreadModel grid;
    labOrderListFill(grid, from, to, read.lines);
    if (grid.MaxRows() < 2)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (printerSetup)
        printerSetup(printer);
    GridPrinter(grid).print(printer);
}

void installLabDesk()
{
    ExamDeskHooks &h = examDeskHooks();
    h.labPanel = [](ExamDeskShell &shell) { shell.deskArea->addWidget(new LabPanel(shell), 1); };
    // The panel is looked up on each call, so these hooks do nothing on a shell that has no
    // laboratory panel.
    const auto panel = [](ExamDeskShell &shell) { return LabPanel::of(shell); };
    h.LabPatient_Clear = [panel](ExamDeskShell &shell) {
        if (LabPanel *p = panel(shell))
            p->LabPatient_Clear();
    };
    h.LabHistory_Read = [panel](ExamDeskShell &shell) {
        if (LabPanel *p = panel(shell))
            p->LabHistory_Read();
    };
    // Goes through orderOnlyAfterRead to keep the cursor in place; a click on the box calls
    // LabResult_OrderOnly directly.
    h.LabResult_OrderOnly = [panel](ExamDeskShell &shell, bool orderOnly) {
        if (LabPanel *p = panel(shell))
            p->orderOnlyAfterRead(orderOnly);
    };
}

} // namespace orv::examdesks
