/*
 * Edits the item catalogue of one mode in a grid. The constructor builds the grid and its pop-up
 * menu, and the first show fills the grid. Edits then live in Sp_W_LabSetup until LabSetup_Save
 * sorts the rows and hands the whole grid to labSetupSave. Keys and clicks come in through
 * eventFilter, which turns Enter into cell movement and a right press into the renaming menu.
 * Renaming bypasses the grid: it runs in its own dialog and the catalogue is then loaded again.
 */
#include "examdesks/ui/frm_w_setting_lab.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/catalogue/catalogue.h"
#include "examdesks/ui/saveexitribbon.h"
#include "examdesks/ui/frm_m_labmodify.h"
#include "masterdata/medi/class_w_rec_medi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace orv::app;

namespace orv::examdesks {

// The mode is bound once as a reference, so a later change of Program_I does not alter an open
// window. The window deletes itself on closing, so it must be created with new and not be used
// after it closes.
frm_W_Setting_Lab::frm_W_Setting_Lab(QWidget *parent)
    : QDialog(parent), m_mode(catalogueMode(Public_Dim().Program_I))
{
    setObjectName(QStringLiteral("frm_W_Setting_Lab"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    addSaveExitRibbon(this, bar, Ribbon_W_Command, [this] { LabSetup_Save(); });
    outer->addLayout(bar);
    Sp_W_LabSetup.setMaxCols(m_mode.hasUnit ? 7 : 6);
    const QStringList headers{QStringLiteral("Group"), QStringLiteral("Number"), QStringLiteral("Code"),
                              QStringLiteral("Laboratory"), QStringLiteral("Min"), QStringLiteral("Max"),
                              QStringLiteral("Unit")};
    // There are seven headings; with six columns the loop stops before Unit.
    for (int c = 1; c <= Sp_W_LabSetup.MaxCols(); ++c)
        Sp_W_LabSetup.setText(0, c, headers.at(c - 1));
    if (m_mode.hasUnit) {
        Sp_W_LabSetup.setColumnWidth(4, 22);
        Sp_W_LabSetup.setColumnWidth(7, 8);
    }
    Sp_W_LabSetup_View = new SpreadView(&Sp_W_LabSetup, this);
    Sp_W_LabSetup_View->setObjectName(QStringLiteral("Sp_W_LabSetup"));
    // Mouse presses arrive at the viewport and keys at the view itself, so both are watched. The
    // view must exist by now, because eventFilter compares against it.
    orv::app::watchEvents(Sp_W_LabSetup_View->viewport(), this);
    orv::app::watchEvents(Sp_W_LabSetup_View, this);
    outer->addWidget(Sp_W_LabSetup_View, 1);
    MenuLabModify = new QMenu(this);
    MenuLabModify->setObjectName(QStringLiteral("MenuLabModify"));
    ItemModify = MenuLabModify->addAction(m_mode.modifyCaption);
    ItemModify->setObjectName(QStringLiteral("ItemModify"));
    connect(ItemModify, &QAction::triggered, this, &frm_W_Setting_Lab::ItemModify_Click);
    Class_W_SubFunction::LoadAllPictures(this);
    resize(900, 650);
}

void frm_W_Setting_Lab::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads. Loading on a later show would overwrite edits not yet saved.
    if (m_firstActivationPending) {
        m_firstActivationPending = false;
        loadCatalogue();
        setWindowTitle(m_mode.caption);
    }
}

void frm_W_Setting_Lab::loadCatalogue()
{
    ChartModule().Lab_Setup_Read(Sp_W_LabSetup, short(m_mode.mode), true);
    // Set again after the read, so that the column count follows the mode whatever the read left
    // behind.
    Sp_W_LabSetup.setMaxCols(m_mode.hasUnit ? 7 : 6);
    Sp_W_LabSetup_View->applyLayout();
}

// Enter walks along the row and then starts the next one. With a unit column, row 2 goes from
// column 1 through 7 and on to column 1 of row 3; without one, column 6 is the last.
void frm_W_Setting_Lab::gridEnter(bool ctrl)
{
    SpreadModel &g = Sp_W_LabSetup;
    const int b = g.activeRow();
    const int c = g.activeCol();
    const auto go = [&](int col, int row) { g.setActiveCell(col, row); };
    if (ctrl) {
        g.insertRowAt(b);
        return;
    }
    if (c == 1 || c == 2) {
        // A row with neither group nor number is no item: the rest of it is wiped and the cursor
        // stays.
        if (g.text(b, 1).trimmed().isEmpty() && g.text(b, 2).trimmed().isEmpty())
            g.clear(1, b, g.MaxCols(), b);
        else
            go(c + 1, b);
        return;
    }
    if (c == 3) {
        if (g.text(b, 3).trimmed() == QStringLiteral("?")) {
            // Cleared first, so that a search that picks nothing leaves the cell empty instead of
            // taking a code from earlier use.
            Public_Dim().Code_T.clear();
            DeskRegistry::open(QStringLiteral("frm_W_Search_Medi"), true);
            g.setText(b, 3, Public_Dim().Code_T);
        }
        // The name always follows the code: an empty code empties it, and any other is looked up
        // as of today, replacing a name typed by hand.
        const QString code = g.text(b, 3).trimmed();
        g.setText(b, 4, code.isEmpty() ? QString()
                                       : Class_W_Rec_Medi().Find_MediName_T(Clock::todayYmd(), code, true, false, false));
        go(4, b);
        return;
    }
    if (c == 4 || c == 5 || (c == 6 && m_mode.hasUnit)) {
        go(c + 1, b);
        return;
    }
    // The new row is added at the bottom, so row b + 1 exists even when b was the last one.
    g.setMaxRows(g.MaxRows() + 1);
    go(1, b + 1);
}

void frm_W_Setting_Lab::sortGrid()
{
    SpreadModel &g = Sp_W_LabSetup;
    QList<QStringList> rows;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= g.MaxCols(); ++c)
            cells << g.text(r, c);
        rows << cells;
    }
    // Orders by group, number and code as text, so "10" comes before "2". Rows equal in all three
    // keep their order. The comparison needs at least three columns.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        return std::lexicographical_compare(a.begin(), a.begin() + 3, b.begin(), b.begin() + 3);
    });
    for (int r = 1; r <= g.MaxRows(); ++r)
        for (int c = 1; c <= g.MaxCols(); ++c)
            g.setText(r, c, rows.at(r - 1).at(c - 1));
}

void frm_W_Setting_Lab::LabSetup_Save()
{
    sortGrid();
    Msg::show(labSetupSave(m_mode, Sp_W_LabSetup));
}

bool frm_W_Setting_Lab::gridRightClick(int row, int col)
{
    // Rows count from 1 here, and row 0 is the heading.
    if (row < 1 || row > Sp_W_LabSetup.MaxRows())
        return false;
    Sp_W_LabSetup.setActiveCell(std::max(1, col), row);
    ItemModify->setText(m_mode.modifyCaption + u'(' + Sp_W_LabSetup.text(row, 4) + u')');
    return true;
}

void frm_W_Setting_Lab::ItemModify_Click()
{
    const int r = Sp_W_LabSetup.activeRow();
    const QString g = Sp_W_LabSetup.text(r, 1).trimmed();
    const QString n = Sp_W_LabSetup.text(r, 2).trimmed();
    // Group and number identify the item to the dialog, so a row lacking either cannot be renamed.
    if (g.isEmpty() || n.isEmpty())
        return;
    Frm_M_LabModify dialog(m_mode, this);
    dialog.setItem(Sp_W_LabSetup.text(r, 3).trimmed(), Sp_W_LabSetup.text(r, 4).trimmed(), g, n);
    dialog.exec();
    // Runs however the dialog was closed, and replaces unsaved edits in the grid.
    loadCatalogue();
}

bool frm_W_Setting_Lab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Sp_W_LabSetup_View->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::RightButton) {
            const QModelIndex at = Sp_W_LabSetup_View->indexAt(e->position().toPoint());
            if (at.isValid() && gridRightClick(at.row() + 1, at.column() + 1))
                MenuLabModify->popup(e->globalPosition().toPoint());
            // The press is consumed even where no menu opens, so the view never handles a right
            // press itself.
            return true;
        }
    }
    if ((watched == Sp_W_LabSetup_View || watched == Sp_W_LabSetup_View->viewport())
        && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Consumed here, so that Enter does not reach the dialog, where it could press a default
        // button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            gridEnter(k->modifiers() & Qt::ControlModifier);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orv::examdesks
