/*
 * Runs the dialog that stores, replaces and deletes standing prescriptions and edits their heads.
 * Picking a head row fills the code, name and group boxes, and a double click also reads its
 * lines; saving and deleting take the key from those same boxes and reload the heads on success. A
 * click on the head grid's header switches that grid in and out of edit mode, where a changed cell
 * is written at once. The flag m_saving is shared by these paths and keeps the code's own grid
 * writes from being taken for the user's edits. The database work itself is done by the Picks
 * functions.
 */
#include "chartwin/ui/picklists/frm_w_rtinsert.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "chartwin/picklists/rtinsert.h"
#include "chartwin/picklists/standingrx.h"
#include "chartwin/ui/chartwidgets.h"
#include "reception/ui/frontdesk/programdb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::chartwin::ChartWidgets;
namespace Picks = orv::chartwin::Picks;

namespace {

// Titles go into row 0, where column c takes list entry c - 1. A grid that is too narrow is
// widened first; a wider one keeps its columns.
void rtInsertHeaders(SpreadModel &grid, const QStringList &headers)
{
    grid.setMaxCols(std::max(grid.MaxCols(), int(headers.size())));
    for (int c = 1; c <= headers.size(); ++c)
        grid.setText(0, c, headers.at(c - 1));
}

} // namespace

frm_W_RtInsert::frm_W_RtInsert(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_RtInsert"));
    setWindowTitle(QStringLiteral("Routine Insert (Rt Code는 유일하여야 하며 오른쪽 클릭시 해당 코드)"));
    rtInsertHeaders(head, {QStringLiteral("L_G"), QStringLiteral("S_G"), QStringLiteral("Code"),
                           QStringLiteral("List [ HeadClick -> Edit ]"), {}, {}, {}});
    // These columns are out of sight but stay in the model that the Picks functions receive.
    for (int c : {5, 6, 7})
        head.setColumnHidden(c, true);
    rtInsertHeaders(lines, {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Dos"), QStringLiteral("Day"),
                            QStringLiteral("YB"), QStringLiteral("Ps"), QStringLiteral("Sw")});
    head.setColumnWidth(4, 30);
    lines.setColumnWidth(2, 30);
    Picks::setRtNumberFields(lines);

    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Sp_W_RtHead = named(new SpreadView(&head, this), QStringLiteral("Sp_W_RtHead"));
    Sp_W_RtHead->setSelectionBehavior(QAbstractItemView::SelectRows);
    Sp_W_RtHead->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_RtHead->setContextMenuPolicy(Qt::CustomContextMenu);
    top->addWidget(Sp_W_RtHead, 2);
    auto *right = new QVBoxLayout;
    Combo_W_Large = named(new QComboBox(this), QStringLiteral("Combo_W_Large"));
    Combo_W_Small = named(new QComboBox(this), QStringLiteral("Combo_W_Small"));
    Text_W_In[0] = named(new QLineEdit(this), QStringLiteral("Text_W_In_0"));
    Text_W_In[1] = named(new QLineEdit(this), QStringLiteral("Text_W_In_1"));
    limitToColumn(Text_W_In[0], 10); // rt_head's code and title
    limitToColumn(Text_W_In[1], 100);
    right->addWidget(new QLabel(QStringLiteral("Large Title"), this));
    right->addWidget(Combo_W_Large);
    right->addWidget(new QLabel(QStringLiteral("Small Title"), this));
    right->addWidget(Combo_W_Small);
    right->addWidget(new QLabel(QStringLiteral("Rt Code"), this));
    right->addWidget(Text_W_In[0]);
    right->addWidget(new QLabel(QStringLiteral("Rt Name"), this));
    right->addWidget(Text_W_In[1]);
    right->addStretch(1);
    // The order fixes the button indexes used by the connections below: 0 saves, 1 deletes, 2
    // closes.
    const char *captions[3] = {"저  장", "삭  제", "종  료"};
    for (int i = 0; i < 3; ++i) {
        Ribbon_W_Command[i] = named(new QPushButton(QString::fromUtf8(captions[i]), this), indexed("Ribbon_W_Command", i));
        right->addWidget(Ribbon_W_Command[i]);
    }
    top->addLayout(right, 1);
    v->addLayout(top, 1);
    Sp_W_RtList = named(new SpreadView(&lines, this), QStringLiteral("Sp_W_RtList"));
    // The grid's key presses have to reach eventFilter, which turns Enter into linesEnter.
    orv::app::watchEvents(Sp_W_RtList, this);
    v->addWidget(Sp_W_RtList, 1);
    resize(900, 640);

    // QComboBox::activated reports a choice by the user, not a setCurrentIndex from code, so
    // headPicked has to call the handler itself.
    connect(Combo_W_Large, qOverload<int>(&QComboBox::activated), this, [this] { Combo_W_Large_Click(); });
    connect(Sp_W_RtHead->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { headHeaderClicked(); });
    // View rows count from 0 and spread rows from 1, hence the + 1 here and below.
    connect(Sp_W_RtHead, &SpreadView::doubleClicked, this, [this](const QModelIndex &i) { headPicked(i.row() + 1, true); });
    connect(Sp_W_RtHead, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = Sp_W_RtHead->indexAt(p);
        if (i.isValid())
            headPicked(i.row() + 1, false);
    });
    // A change that spans several cells is not a typed edit and is ignored.
    connect(&head, &SpreadModel::dataChanged, this, [this](const QModelIndex &tl, const QModelIndex &br) {
        if (tl == br)
            headCellChanged(tl.column() + 1, tl.row() + 1);
    });
    connect(Ribbon_W_Command[0], &QPushButton::clicked, this, &frm_W_RtInsert::SaveRoutine);
    connect(Ribbon_W_Command[1], &QPushButton::clicked, this, &frm_W_RtInsert::DeleteRoutine);
    connect(Ribbon_W_Command[2], &QPushButton::clicked, this, &QDialog::reject);
    // "종  료" leaves an open cell edit to the window's going, which cancels it.
    Ribbon_W_Command[2]->setFocusPolicy(Qt::NoFocus);
    // Comes last because the load fills the combo boxes and sets the view's edit triggers, which
    // must exist by then.
    RtHead_Count = RtHead_List_Load_I();
}

// Reloads the heads and returns their count. A negative count is a database error: its message is
// shown and 0 is returned. In either case the group boxes are refilled and the grid drops back to
// read-only, so this is also the way out of edit mode.
int frm_W_RtInsert::RtHead_List_Load_I()
{
    // Edit mode may still be on here, and without the flag each cell filled by the load could be
    // saved back as an edit.
    m_saving = true;
    QStringList large;
    AdoConnection &db = programDb();
    const int n = Picks::RtHead_List_Load_I(head, large, db);
    m_saving = false;
    if (n < 0)
        Msg::show(Verdict::dbError(db.Errors));
    Combo_W_Large->clear();
    Combo_W_Large->addItems(large);
    Combo_W_Small->clear();
    Combo_W_Small->addItem(QStringLiteral(" "));
    headEditMode = false;
    Sp_W_RtHead->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return std::max(n, 0);
}

// The small groups are derived from the head grid as it stands, so the heads must be loaded first.
void frm_W_RtInsert::Combo_W_Large_Click()
{
    Combo_W_Small->clear();
    Combo_W_Small->addItems(Picks::smallGroupItems(head, Combo_W_Large->currentText()));
}

void frm_W_RtInsert::headHeaderClicked()
{
    if (headEditMode) {
        RtHead_Count = RtHead_List_Load_I();
        return;
    }
    m_saving = true;
    // Relies on RtHead_Count matching the rows now in the grid, which is why each load stores its
    // result there.
    Picks::RtHead_EnterEdit(head, RtHead_Count);
    m_saving = false;
    headEditMode = true;
    Sp_W_RtHead->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

// Writes one edited cell at once. Changes made by the code itself, or outside edit mode, stop at
// the first test.
void frm_W_RtInsert::headCellChanged(int col, int row)
{
    if (m_saving || !headEditMode)
        return;
    if (AdoConnection *db = orv::reception::openProgramDb()) {
        m_saving = true;
        const Verdict v = Picks::RtHead_Cell_Save(*db, head, col, row);
        m_saving = false;
        Msg::show(v);
        // Queued, so that the grid is reloaded after its dataChanged signal has finished and not
        // from within it.
        if (v == Picks::rtHeadsChangedElsewhere())
            QMetaObject::invokeMethod(this, &frm_W_RtInsert::readHeadsAgain, Qt::QueuedConnection);
    }
}

// The load turns headEditMode off, so the header click that follows takes the branch that enters
// edit mode; without the load it would leave it.
void frm_W_RtInsert::readHeadsAgain()
{
    RtHead_Count = RtHead_List_Load_I();
    headHeaderClicked();
}

// Rows are refused in edit mode, outside the grid, or when their code is blank or "*".
void frm_W_RtInsert::headPicked(int row, bool doubleClick)
{
    if (headEditMode || row < 1 || row > head.MaxRows())
        return;
    const QString code = head.text(row, 3).trimmed().toUpper();
    if (code.isEmpty() || code == QLatin1String("*"))
        return;
    Text_W_In[0]->setText(code);
    Text_W_In[1]->setText(head.text(row, 4).trimmed().toUpper());
    QStringList large;
    for (int i = 0; i < Combo_W_Large->count(); ++i)
        large << Combo_W_Large->itemText(i);
    Combo_W_Large->setCurrentIndex(Picks::comboIndexOf(large, head.text(row, 1).trimmed()));
    // The small box must be refilled for the new large group before the row's small group is
    // looked up in it.
    Combo_W_Large_Click();
    QStringList small;
    for (int i = 0; i < Combo_W_Small->count(); ++i)
        small << Combo_W_Small->itemText(i);
    Combo_W_Small->setCurrentIndex(Picks::comboIndexOf(small, head.text(row, 2).trimmed()));
    // A right click ends here and leaves the line grid alone, so the lines already in it can be
    // saved under the picked code.
    if (!doubleClick)
        return;
    Msg::show(Picks::RtList_Search(lines, code));
    // Adds blank rows below the lines read, for further entries.
    lines.setMaxRows(lines.MaxRows() + Picks::kRtSpareRows);
}

void frm_W_RtInsert::linesEnter()
{
    Verdict warning;
    const int row = lines.activeRow(), col = lines.activeCol();
    if (row < 1 || row > lines.MaxRows() || col < 1 || col > lines.MaxCols())
        return;
    // RtList_Enter handles the entry and names the next cell; a row outside the grid leaves the
    // active cell where it is.
    const Picks::RtEnterMove move = Picks::RtList_Enter(lines, row, col, Picks::programRtLineLookups(), &warning);
    Msg::show(warning);
    if (move.row >= 1 && move.row <= lines.MaxRows())
        lines.setActiveCell(move.col, move.row);
}

// Returning true consumes Enter, so neither the grid nor the dialog's default button acts on it as
// well.
bool frm_W_RtInsert::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Sp_W_RtList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            linesEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_W_RtInsert::SaveRoutine()
{
    // Text still in an open cell editor is not yet in the grid, so edits are ended first; if that
    // fails, nothing is saved.
    if (!orv::app::endCellEdits(this))
        return;
    AdoConnection *db = orv::reception::openProgramDb();
    if (!db)
        return;
    const Verdict v = Picks::SaveRoutine(
        *db, {Combo_W_Large->currentText(), Combo_W_Small->currentText(), Text_W_In[0]->text(), Text_W_In[1]->text()},
        lines);
    Msg::show(v);
    if (v.ok)
        RtHead_Count = RtHead_List_Load_I();
}

void frm_W_RtInsert::DeleteRoutine()
{
    AdoConnection *db = orv::reception::openProgramDb();
    if (!db)
        return;
    // The question is passed as a callback, so Picks::DeleteRoutine decides whether and when it is
    // asked.
    const Verdict v = Picks::DeleteRoutine(
        *db, {Combo_W_Large->currentText(), Combo_W_Small->currentText(), Text_W_In[0]->text(), Text_W_In[1]->text()},
        [] {
            return MsgBox(QStringLiteral("약속처방을 삭제 합니다."), Msg::YesNo | Msg::Question,
                          QStringLiteral("약속처방 삭제")) == Msg::Yes;
        });
    Msg::show(v);
    // An ok verdict with an empty text leaves the heads and boxes as they are; the reload needs
    // both ok and a message.
    if (v.ok && !v.text.isEmpty())
        RtHead_Count = RtHead_List_Load_I();
}
