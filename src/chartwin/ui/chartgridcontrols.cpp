/*
 * Connects the diagnosis and order grids of a chart window to the chart rules. A delegate edits
 * list cells and reports user changes, and a controller object turns keys, clicks, menus and drops
 * into calls on the screen's spread models. Model indexes count from 0 and the spread models from
 * 1, so 1 is added wherever an index crosses over. Several dialogs exchange values through the
 * shared Public_Dim record, which is filled before the dialog opens and read straight after it.
 * Order lines changed by a menu, dialog or drop mostly finish in slipEnter, which makes the cell
 * active and runs order entry on it.
 */
#include "chartwin/ui/chartgridcontrols.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "chart/grids/chartgridlayout.h"
#include "app/rules/zxdim.h"
#include "chart/grids/disgrid.h"
#include "chart/grids/slipgrid.h"
#include "chart/grids/slipprice.h"
#include "chart/grids/sliptips.h"
#include "chart/grids/statementmemo.h"
#include "chart/grids/xraypaperline.h"
#include "chart/save/pendingcodes.h"
#include "chart/screen/handover.h"
#include "chart/services/class_w_chartmodule.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "masterdata/ui/frm_ingredient.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

namespace orv::chartwin {

using orv::app::SpreadModel;
using orv::chart::ChartVariant;

ChartListDelegate::ChartListDelegate(Items items, int letterCol, QObject *parent)
    : QStyledItemDelegate(parent), m_items(std::move(items)), m_letterCol(letterCol)
{}

QStringList ChartListDelegate::itemsAt(const QModelIndex &index) const
{
    return m_items(index.row() + 1, index.column() + 1);
}

QWidget *ChartListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const QStringList items = itemsAt(index);
    if (items.isEmpty()) {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The mark is what eventFilter looks for at the first key. An unset m_appendCol is 0,
        // which no column matches because columns count from 1 here.
        if (editor && index.column() + 1 == m_appendCol && index.row() + 1 >= 2)
            editor->setProperty("orvAppendFirstKey", true);
        return editor;
    }
    // The box only gets its items here; setEditorData selects the current one.
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

void ChartListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box)
        return QStyledItemDelegate::setEditorData(editor, index);
    const QString text = index.data(Qt::EditRole).toString();
    // The letter column is matched by text, with an empty cell standing for the item that is a
    // single blank. The other list columns hold a position counted from 0, so "3" selects the
    // fourth item and a blank cell selects none.
    if (index.column() + 1 == m_letterCol)
        box->setCurrentIndex(box->findText(text.isEmpty() ? QStringLiteral(" ") : text));
    else
        box->setCurrentIndex(text.trimmed().isEmpty() ? -1 : int(orv::app::leadingNumber(text)));
}

// Reads the cell's text before the edit is stored and compares afterwards, so closing an editor
// without a change neither drops the row's name nor reports a commit.
void ChartListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString before = index.data(Qt::EditRole).toString();
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const QString stored =
            index.column() + 1 == m_letterCol ? box->currentText() : QString::number(box->currentIndex());
        // Index -1 means that nothing is chosen; it is stored as an empty text, not as "-1".
        model->setData(index, box->currentIndex() < 0 ? QString() : stored, Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    // Codes are compared trimmed, so adding blanks around a code keeps the name beside it. With
    // m_codeRow at 0 the name is never dropped.
    const bool codeChanged = m_codeRow > 0 && index.column() == 0 && index.row() + 1 >= m_codeRow &&
                             index.data(Qt::EditRole).toString().trimmed() != before.trimmed();
    if (codeChanged)
        model->setData(index.siblingAtColumn(1), QString(), Qt::EditRole);
    // The callback runs last, so it sees the row with its stale name already gone. This comparison
    // is not trimmed: a change of blanks alone is still reported.
    if (m_committed && index.data(Qt::EditRole).toString() != before)
        m_committed(index.row() + 1, index.column() + 1);
}

// A check box changes without an editor and so does not pass through setModelData. Comparing the
// check state before and after the base handler reports that change through the same callback;
// cells without a check state give an invalid value and are passed over.
bool ChartListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    const QVariant before = index.data(Qt::CheckStateRole);
    const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
    if (handled && m_committed && before.isValid() && index.data(Qt::CheckStateRole) != before)
        m_committed(index.row() + 1, index.column() + 1);
    return handled;
}

bool ChartListDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The first key typed into an appending cell lands after its text, not over it.
    if (event->type() == QEvent::KeyPress && watched->property("orvAppendFirstKey").toBool()) {
        // Cleared at the first key press of whatever kind, so later keys leave the cursor where
        // the user put it.
        watched->setProperty("orvAppendFirstKey", false);
        // Moving to the end without marking drops any selection, so the character that follows is
        // added instead of replacing the text. Keys that carry no text, such as the arrows, do not
        // move the cursor here.
        if (auto *line = qobject_cast<QLineEdit *>(watched); line && !static_cast<QKeyEvent *>(event)->text().isEmpty())
            line->end(false);
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void ChartListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QStringList items = itemsAt(index);
    // Cells without items and letter cells already hold the text to show, so the default display
    // stands.
    if (items.isEmpty() || index.column() + 1 == m_letterCol)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    const int pos = orv::chart::disDepartmentPosition(int(orv::app::leadingNumber(text)));
    // The department list shows a stored 55 at its position 26; other lists show their position.
    const int shown = items == orv::chart::disDepartmentItems() ? pos : int(orv::app::leadingNumber(text));
    // value() gives an empty string for a position outside the list, so a number without an item
    // shows as a blank cell.
    option->text = text.trimmed().isEmpty() ? QString() : items.value(shown);
}

ChartGridControls::ChartGridControls(ChartWindow &window) : QObject(&window), m_window(window)
{
    // controlsOf finds this object by its name, so the two strings must stay equal.
    setObjectName(QStringLiteral("ChartGridControls"));
    orv::app::markControls(this);
    m_dis = window.grids.value(QStringLiteral("Sp_W_Dis"));
    m_slip = window.grids.value(QStringLiteral("Sp_W_Slip"));
    const ChartVariant v = window.variant;
    // Column 8 is the letter column in the doctor's chart only; 0 matches no column, which leaves
    // the administration chart without one.
    auto *disDelegate = new ChartListDelegate(
        [v](int, int col) { return orv::chart::disCellItems(v, col); }, v == ChartVariant::Doctor ? 8 : 0, m_dis);
    disDelegate->setCodeRows(orv::chart::firstCodeRow(orv::chart::PendingGrid::Diagnoses));
    m_dis->setItemDelegate(disDelegate);
    auto *slipDelegate = new ChartListDelegate(
        [](int row, int col) { return orv::chart::slipCellItems(row, col); }, 0, m_slip);
    slipDelegate->setCodeRows(orv::chart::firstCodeRow(orv::chart::PendingGrid::Orders));
    // Only the order grid reports its commits; edits in the diagnosis grid are stored without a
    // follow-up here.
    slipDelegate->setCommitted([this](int row, int col) { slipCommitted(row, col); });
    if (v == ChartVariant::Doctor)
        slipDelegate->setAppendColumn(2);
    m_slip->setItemDelegate(slipDelegate);
    orv::app::watchEvents(m_dis, this);
    connect(m_dis, &QAbstractItemView::clicked, this, &ChartGridControls::disClicked);
    connect(m_slip, &QAbstractItemView::clicked, this, &ChartGridControls::slipClicked);
    if (v == ChartVariant::Doctor) {
        // Tool tips, mouse presses and drops arrive at the viewport, not at the grid, so it is
        // watched in addition to the grid, whose watch serves the keys. The administration chart
        // gets none of this.
        orv::app::watchEvents(m_dis->viewport(), this);
        orv::app::watchEvents(m_slip->viewport(), this);
        m_slip->setAcceptDrops(true);
        m_slip->viewport()->setAcceptDrops(true);
    } else if (window.Tab_W_Slip) {
        connect(window.Tab_W_Slip, &QTabWidget::currentChanged, this, &ChartGridControls::slipTabChosen);
    }
    if (QComboBox *insurance = window.Combo_W_Slip[2])
        connect(insurance, &QComboBox::activated, this, [this](int index) {
            orv::chart::SlipHead_Color_Set(m_window.screen().Sp_W_Slip, index);
        });
    m_dis->setContextMenuPolicy(Qt::CustomContextMenu);
    m_slip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_dis, &QWidget::customContextMenuRequested, this, &ChartGridControls::disContextMenu);
    connect(m_slip, &QWidget::customContextMenuRequested, this, &ChartGridControls::slipContextMenu);
    buildDisMenu();
    buildSlipMenus();
}

void ChartGridControls::ingredient()
{
    Frm_Ingredient picker;
    picker.exec();
    orv::chart::ChartScreen &s = m_window.screen();
    // This picker returns its choice in its own members, not in Public_Dim. If either the code or
    // the name is empty, no line is added.
    if (!picker.Ing_Code.isEmpty() && !picker.Ing_Name.isEmpty())
        orv::chart::slipIngredientLine(s.Sp_W_Slip, s.variant, picker.Ing_Code, picker.Ing_Name);
}

ChartGridControls *ChartGridControls::controlsOf(const orv::chart::ChartScreen &screen)
{
    // The screen is compared by address, so a copy of a ChartScreen finds nothing. Only top-level
    // windows are searched, and a matching window without installed controls also gives nullptr.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *w = qobject_cast<ChartWindow *>(top); w && &w->screen() == &screen)
            return w->findChild<ChartGridControls *>(QStringLiteral("ChartGridControls"));
    return nullptr;
}

void ChartGridControls::vaccination()
{
    orv::chart::ChartScreen &s = m_window.screen();
    orv::chart::Public_Dim_Set_B(s);
    orv::chart::Desk_Hand_Over(s);
    // Emptied just before the window opens, so that a code left from earlier work is not taken for
    // one the window returned.
    Public_Dim().Code_T.clear();
    // The timer's state is remembered so that a timer that was already stopped stays stopped
    // afterwards.
    const bool running = m_window.Timer1->isActive();
    m_window.Timer1->stop();
    orv::app::DeskRegistry::open(QStringLiteral("frm_W_Vaccine"), true);
    orv::chart::SlipSpread_Color_Set(s.Sp_W_Slip);
    if (running)
        m_window.Timer1->start();
    orv::chart::slipClearReturnedCode(s.Sp_W_Slip, Public_Dim().Code_T,
                                      [this, &s](int row, const QString &, double, double, const QString &, short,
                                                 const QString &, short) {
                                          // The line is cleared by emptying its code and running
                                          // order entry on the empty cell, not by removing the row
                                          // directly.
                                          s.Sp_W_Slip.setText(row, 1, QString());
                                          slipEnter(row, 1);
                                      });
}

void ChartGridControls::buildDisMenu()
{
    QMenu *menu = m_window.Menu_W_Dis_Tools;
    // New entries go in front of the first site entry, so the order of the calls below is the
    // order on screen. Without site entries this is null, and inserting before null appends to the
    // menu.
    QAction *first = m_window.Menu_W_Dis_Tools_L.value(0);
    auto add = [&](const char *name, const char *caption) {
        auto *a = new QAction(QString::fromUtf8(caption), menu);
        a->setObjectName(QString::fromLatin1(name));
        menu->insertAction(first, a);
        // The object name doubles as the command key that disTool compares, so a name changed here
        // must be changed there too.
        connect(a, &QAction::triggered, this, [this, n = a->objectName()] { disTool(n); });
        return a;
    };
    add("Menu_W_Dis_Main", "주상병명 만들기");
    if (QAction *yek = m_window.Menu_W_Dis_Yek) {
        // Taken out and inserted again, which moves the existing action to just behind the main
        // diagnosis entry.
        menu->removeAction(yek);
        menu->insertAction(first, yek);
        yek->setCheckable(true);
        connect(yek, &QAction::triggered, this, [this] { disTool(QStringLiteral("Menu_W_Dis_Yek")); });
    }
    menu->insertSeparator(first);
    add("Menu_W_Dis_LineDel", "한라인 삭제");
    add("Menu_W_Dis_LineDown", "한라인 내리기");
    add("Menu_W_Dis_LineUp", "한라인 위로 올리기");
    menu->insertSeparator(first);
    // The entry's position in the list is passed on as the site's index, so the order of the
    // entries matters. The caption is read when the entry is chosen, not now.
    for (int i = 0; i < m_window.Menu_W_Dis_Tools_L.size(); ++i)
        connect(m_window.Menu_W_Dis_Tools_L.at(i), &QAction::triggered, this, [this, i] {
            SpreadModel &dis = m_window.screen().Sp_W_Dis;
            orv::chart::disApplySite(dis, dis.activeRow(), i, m_window.Menu_W_Dis_Tools_L.at(i)->text());
        });
}

void ChartGridControls::buildSlipMenus()
{
    Menu_W_Slip_Tools_H = new QMenu(QStringLiteral("슬립Tools"), &m_window);
    Menu_W_Slip_Tools_H->setObjectName(QStringLiteral("Menu_W_Slip_Tools_H"));
    const QStringList &tools = orv::chart::slipToolCaptions();
    for (int i = 0; i < tools.size(); ++i) {
        QAction *a = Menu_W_Slip_Tools_H->addAction(tools.at(i));
        a->setObjectName(QStringLiteral("Menu_W_Slip_Tools_L_%1").arg(i));
        // The position of a caption is the command number that slipTool tests, so reordering the
        // captions changes what the entries do.
        connect(a, &QAction::triggered, this, [this, i] { slipTool(i); });
    }
    Menu_W_Slip_Days_H = new QMenu(QStringLiteral("슬립Days"), &m_window);
    Menu_W_Slip_Days_H->setObjectName(QStringLiteral("Menu_W_Slip_Days_H"));
    const QStringList &days = orv::chart::slipDaysCaptions();
    for (int i = 0; i < days.size(); ++i) {
        QAction *a = Menu_W_Slip_Days_H->addAction(days.at(i));
        a->setObjectName(QStringLiteral("Menu_W_Slip_Days_L_%1").arg(i));
        // The caption is copied into the handler, while the target is the cell that is active when
        // the entry is chosen. The value must be in the cell before slipEnter runs order entry on
        // it.
        connect(a, &QAction::triggered, this, [this, caption = days.at(i)] {
            SpreadModel &slip = m_window.screen().Sp_W_Slip;
            slip.setText(slip.activeRow(), slip.activeCol(), orv::chart::slipDaysValue(caption));
            slipEnter(slip.activeRow(), slip.activeCol());
        });
    }
}

void ChartGridControls::Sp_W_Dis_KeyEnter()
{
    orv::chart::ChartScreen &s = m_window.screen();
    // Passed to the Enter routine as a callback, so the dialog opens only if that routine asks for
    // it.
    const auto pick = [] {
        // Clearing has to come first: it keeps values of an earlier dialog away from this one, and
        // done later it would wipe the request number.
        Class_W_SubFunction::Public_Dim_Clear();
        Public_Dim().Program_I = 99;
        // The call has to last until the dialog has closed, because its choice is read from
        // Public_Dim on the next line.
        orv::app::DeskRegistry::open(QStringLiteral("frm_W_Data_Dis"), true);
        return Public_Dim().Code_T.trimmed();
    };
    const int row = s.Sp_W_Dis.activeRow();
    const auto end = orv::chart::Sp_W_Dis_Enter(s.Sp_W_Dis, s.variant, row, s.chartYmd(),
                                                orv::chart::programDisSettings(),
                                                orv::chart::programDisServices(pick));
    if (end == orv::chart::DisEnterEnd::OrderGrid)
        m_slip->setFocus();
}

bool ChartGridControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slip->viewport())
        return slipViewportEvent(event);
    if (watched == m_dis->viewport() && event->type() == QEvent::ToolTip) {
        // The doctor's diagnosis grid tips every cell with its column's header.
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex at = m_dis->indexAt(help->pos());
        // Row 0 of the spread model holds the column headers. Away from the cells the tip becomes
        // empty, and showing an empty text hides a tip still on view.
        m_dis->setToolTip(at.isValid() ? m_window.screen().Sp_W_Dis.text(0, at.column() + 1) : QString());
        QToolTip::showText(help->globalPos(), m_dis->toolTip(), m_dis->viewport());
        return true;
    }
    if (watched != m_dis || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Returning false hands the key on to the grid itself.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    SpreadModel &dis = m_window.screen().Sp_W_Dis;
    // Tested before the column, so Ctrl+Enter inserts a line from whichever column is active and
    // does not start the code look-up.
    if (key->modifiers() & Qt::ControlModifier) {
        orv::chart::disLineInsert(dis, dis.activeRow());
        return true;
    }
    if (dis.activeCol() != 1)
        return false;
    Sp_W_Dis_KeyEnter();
    return true;
}

void ChartGridControls::disContextMenu(const QPoint &pos)
{
    const QModelIndex at = m_dis->indexAt(pos);
    if (!at.isValid())
        return;
    SpreadModel &dis = m_window.screen().Sp_W_Dis;
    const int row = at.row() + 1;
    const int col = at.column() + 1;
    // A right click on the name acts at once, without a menu; only column 1 goes on to the tools
    // menu.
    if (col == 2) {
        orv::chart::disNameRightClick(dis, m_window.variant, row);
        m_dis->setCurrentIndex(at);
        return;
    }
    if (col != 1)
        return;
    orv::chart::disMarkRow(dis, row, Class_W_Const::Color_Green);
    // The menu's commands work on the active row, so the clicked cell has to become current before
    // the menu opens.
    m_dis->setCurrentIndex(at);
    // One action serves all rows, so its tick is set anew at each opening from column 15, where
    // "1" means ticked.
    if (QAction *yek = m_window.Menu_W_Dis_Yek)
        yek->setChecked(dis.text(row, 15) == QLatin1String("1"));
    // exec returns only when the menu has closed, so the row stays green while the user chooses.
    m_window.Menu_W_Dis_Tools->exec(m_dis->viewport()->mapToGlobal(pos));
    // The active row is read again here instead of reusing the clicked one, as a command may have
    // changed which row is active.
    orv::chart::disMarkRow(dis, dis.activeRow(), Class_W_Const::Color_White);
}

void ChartGridControls::disTool(const QString &control)
{
    SpreadModel &dis = m_window.screen().Sp_W_Dis;
    const int row = dis.activeRow();
    if (control == QLatin1String("Menu_W_Dis_Main"))
        orv::chart::disMakeMain(dis, m_window.variant, row);
    else if (control == QLatin1String("Menu_W_Dis_Yek"))
        orv::chart::disToggleFlatRate(dis, row);
    else if (control == QLatin1String("Menu_W_Dis_LineDel")) {
        orv::chart::disLineDelete(dis, row);
        m_dis->setFocus();
    } else if (control == QLatin1String("Menu_W_Dis_LineDown"))
        orv::chart::disLineDown(dis, row);
    else if (control == QLatin1String("Menu_W_Dis_LineUp"))
        orv::chart::disLineUp(dis, row);
}

void ChartGridControls::slipEnter(int row, int col)
{
    orv::chart::ChartScreen &s = m_window.screen();
    // setActiveCell takes the column before the row, the reverse of this method's parameters.
    // Order entry receives no cell of its own and works on the active one, so this call must come
    // first.
    s.Sp_W_Slip.setActiveCell(col, row);
    Sp_W_Slip_Enter(m_window);
}

void ChartGridControls::slipContextMenu(const QPoint &pos)
{
    const QModelIndex at = m_slip->indexAt(pos);
    // Row 1 has no popup; its cells have uses of their own, seen in slipClicked and slipCommitted.
    if (!at.isValid() || at.row() + 1 < 2)
        return;
    SpreadModel &slip = m_window.screen().Sp_W_Slip;
    const int row = at.row() + 1;
    const int col = at.column() + 1;
    orv::chart::slipMarkRow(slip, row, Class_W_Const::Color_Green);
    m_slip->setCurrentIndex(at);
    const QPoint global = m_slip->viewport()->mapToGlobal(pos);
    switch (orv::chart::slipRightClickPopup(m_window.variant, col)) {
    case orv::chart::SlipPopup::Tools:
        Menu_W_Slip_Tools_H->exec(global);
        break;
    case orv::chart::SlipPopup::Days:
        Menu_W_Slip_Days_H->exec(global);
        break;
    case orv::chart::SlipPopup::Usage:
        slipUsage(row, col);
        break;
    case orv::chart::SlipPopup::None:
        break;
    }
    // The command may have shortened the grid, so the row is checked before its mark is lifted:
    // after a cut to 7 rows, a mark set on row 8 is left alone.
    if (row <= slip.MaxRows())
        orv::chart::slipMarkRow(slip, row, Class_W_Const::Color_White);
}

void ChartGridControls::slipUsage(int row, int col)
{
    SpreadModel &slip = m_window.screen().Sp_W_Slip;
    Class_W_SubFunction::Public_Dim_Clear();
    // Code_T carries the cell's text in and the result out, so if the dialog leaves it alone the
    // cell gets its own text back. It is set after the clearing above, which would otherwise empty
    // it.
    Public_Dim().Code_T = slip.text(row, col);
    Public_Dim().Program_I = short(slip.value(row, 20));
    Public_Dim().Kind_I = short(slip.value(row, 23));
    if (m_window.variant == ChartVariant::Doctor) {
        Public_Dim().Nm_T = slip.text(row, 2).trimmed();
        if (col == 2)
            Public_Dim().Sil_I = 999;
    }
    orv::app::DeskRegistry::open(QStringLiteral("frm_W_YbSelect"), true);
    slip.setText(row, col, Public_Dim().Code_T);
    slipEnter(row, col);
}

// Entries 0 to 4 apply an operator and 5 to 8 are one command each; an index above 8 does nothing.
void ChartGridControls::slipTool(int index)
{
    SpreadModel &slip = m_window.screen().Sp_W_Slip;
    const int row = slip.activeRow();
    if (index <= 4)
        orv::chart::slipApplyOperator(slip, row, orv::chart::slipToolOperator(index));
    else if (index == 5)
        orv::chart::slipDeleteLine(slip, row);
    else if (index == 6)
        orv::chart::slipClearSameClass(slip, row, [this](int r, int c) { slipEnter(r, c); });
    else if (index == 7)
        orv::chart::slipMoveLineDown(slip, row);
    else if (index == 8)
        orv::chart::slipRemoveOperator(slip, row);
}

void ChartGridControls::disClicked(const QModelIndex &index)
{
    // The doctor's special-code cell opens its picker for the dialysis/rare
    // disease and delivery/premature treatment classes.
    orv::chart::ChartScreen &s = m_window.screen();
    const int treatment = s.Combo_W_Slip.at(3);
    if (m_window.variant != ChartVariant::Doctor || index.column() + 1 != 7 || (treatment != 5 && treatment != 9))
        return;
    const int row = index.row() + 1;
    Public_Dim().Code_T = s.Sp_W_Dis.text(row, 7).trimmed().toUpper();
    orv::app::DeskRegistry::open(QStringLiteral("frm_W_Tusuk"), true);
    // Written back whatever the dialog did, so even an untouched code is stored in its trimmed,
    // upper-cased form: "a1 " becomes "A1".
    s.Sp_W_Dis.setText(row, 7, Public_Dim().Code_T);
}

void ChartGridControls::slipClicked(const QModelIndex &index)
{
    if (index.row() + 1 == 1 && index.column() + 1 == 2)
        m_window.showNightPanel();
}

void ChartGridControls::slipCommitted(int row, int col)
{
    orv::chart::ChartScreen &s = m_window.screen();
    // Stands before the variant test, so a change of this cell is handled in both charts; an empty
    // cell is read as 0.
    if (row == 1 && col == 1) {
        const QString kwa = s.Sp_W_Slip.text(1, 1).trimmed();
        Class_W_SubFunction::Zx_Read(s.chartYmd(), kwa.isEmpty() ? short(0) : short(orv::app::leadingNumber(kwa)));
    }
    // Only the administration chart refreshes its prices on a commit, and only for these four
    // columns; other edits end here.
    if (m_window.variant != ChartVariant::Administration || (col != 1 && col != 3 && col != 4 && col != 6))
        return;
    // The labels are filled after this call because they copy the screen's texts 4 to 6. A label
    // the window does not have is skipped.
    orv::chart::SlipPrice_Show(s, [this](orv::chart::ChartScreen &) { m_window.Chart_Screen_To_Record(); });
    for (int i = 4; i <= 6; ++i)
        if (QLabel *panel = m_window.Panel_W_Inf[i])
            panel->setText(s.Panel_W_Inf.at(std::size_t(i)));
}

// True ends the event here, while false lets the grid handle it as well.
bool ChartGridControls::slipViewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        slipToolTip(help->pos());
        if (!m_slip->toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), m_slip->toolTip(), m_slip->viewport());
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::MouseButtonPress:
        if (orv::app::SpreadView *tip = m_window.grids.value(QStringLiteral("Sp_W_ToolTip")))
            tip->hide();
        // Not consumed, so the press that hides the result grid still reaches the order grid as a
        // normal click.
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Drag enter and drag move events derive from QDropEvent, so one cast serves all three
        // cases.
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasFormat(QLatin1String(kCatalogueItemMime)))
            return false;
        // Enter and move must be accepted too, since Qt delivers a drop only where the drag was
        // accepted before.
        drop->acceptProposedAction();
        // The item is entered once the drop has returned: the drag that
        // brought it ends first, and a box its entry shows opens outside it.
        if (event->type() == QEvent::Drop)
            QMetaObject::invokeMethod(
                this,
                [this, label = QString::fromUtf8(drop->mimeData()->data(QLatin1String(kCatalogueItemMime)))] {
                    // The label was copied during the event, because the mime data belongs to the
                    // drag and may be gone when this runs.
                    slipDrop(label);
                },
                Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}

void ChartGridControls::slipToolTip(const QPoint &pos)
{
    orv::chart::ChartScreen &s = m_window.screen();
    const QModelIndex at = m_slip->indexAt(pos);
    const int row = at.row() + 1;
    QString text = at.isValid() ? orv::chart::slipCellTip(s.Sp_W_Slip, row, at.column() + 1,
                                                          orv::chart::programUsageLookup())
                                : QString();
    orv::app::SpreadView *tip = m_window.grids.value(QStringLiteral("Sp_W_ToolTip"));
    // A result grid already on view is only hidden, so the next tip request closes it and the one
    // after that can show it again.
    if (tip && tip->isVisible()) {
        tip->hide();
    } else if (tip && at.isValid() && Setup_Rec().User.Cho_AutoResult_B && orv::chart::slipWantsLabTip(s.Sp_W_Slip, row)) {
        const Class_W_ChartModule &module = ChartModule();
        const orv::chart::LabResultTip lab = orv::chart::slipLabResultTip(
            s.Sp_W_LabSetup, module.Lab_ToDay_St_I, module.Lab_ToDay_Ed_I, s.Sp_W_Slip.text(row, 1), s.Sp_W_ToolTip);
        if (lab.show) {
            // Rows count from 1 here: 12 brings model row 11 to the top and replaces the tip's
            // text. With 0 the grid is shown without scrolling and the text stays.
            if (lab.row > 0) {
                text = lab.cellTip;
                tip->scrollToBottom();
                tip->scrollTo(tip->model()->index(lab.row - 1, 0), QAbstractItemView::PositionAtTop);
            }
            // Places the result grid in its parent's coordinates with its right edge on the order
            // grid's: widths of 900 and 300 give an offset of 600.
            tip->move(m_slip->mapTo(tip->parentWidget(), QPoint(m_slip->width() - tip->width(), 0)));
            tip->raise();
            tip->show();
        }
    }
    // slipViewportEvent reads this property right after the call to decide between showing and
    // hiding the tip, so it is set on every path, even to an empty text.
    m_slip->setToolTip(text);
}

void ChartGridControls::slipDrop(const QString &label)
{
    orv::chart::ChartScreen &s = m_window.screen();
    SpreadModel &slip = s.Sp_W_Slip;
    const QString memo = orv::chart::statementMemoCode(s.DateCombo_W_Cal);
    orv::chart::slipDropCatalogueItem(
        slip, s.variant, memo, label,
        [this, &slip](int row, const QString &code, double, double, const QString &, short, const QString &name, short) {
            // The memo code has no name of its own: the line takes the item's.
            slip.setText(row, 1, code);
            slipEnter(row, 1);
            // Written last, so that the item's name stands whatever order entry has put into the
            // cell.
            slip.setText(row, 2, name);
        });
    m_slip->setFocus();
}

void ChartGridControls::slipTabChosen(int tab)
{
    // widget() returns null when no tab is current, hence the test below. The page is recognised
    // by its object name, so moving the tab does no harm.
    const QWidget *page = m_window.Tab_W_Slip->widget(tab);
    orv::chart::ChartScreen &s = m_window.screen();
    // Loading waits until the page is first opened, and the flag on the screen keeps a loaded list
    // from being read again.
    if (page && page->objectName() == QStringLiteral("Page_Xray") && !s.XrayList_Loaded_B)
        XrayList_Load(m_window);
}

// The pointer is not kept because the window, as QObject parent, deletes the controls with itself.
// Each call adds another set, with its handlers and menu entries, so it belongs once to each
// window.
void installChartGridControls(ChartWindow &window) { new ChartGridControls(window); }

} // namespace orv::chartwin
