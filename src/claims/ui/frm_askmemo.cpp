/*
 * Edits the claim memos of one visit in a grid form, beside a list of the patient's memos. Showing
 * the window copies the visit from the shared record, proposes a new memo and reads the list;
 * entering a list row loads that memo into the form. Saving and deleting pass on what was last
 * read, so that a memo changed meanwhile can be told. Cell changes are reported by signal, the
 * window's own included, so the methods that fill cells raise a shared guard flag first and call
 * the follow-up steps themselves.
 */
#include "claims/ui/frm_askmemo.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "claims/memos/askmemokinds.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::claims;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 620;

// Entry grid.
constexpr int kFirstKindRow = 3;
constexpr int kLabelCol = 8;
constexpr int kValueCol = 9;
constexpr int kChartRow = 2;
constexpr int kDateRow = 3;
constexpr int kNumberRow = 4;
constexpr int kKindRow = 5;
constexpr int kDescriptionRow = 6;
constexpr int kFirstItemRow = 7;
constexpr int kLastItemRow = 9;

// Memo list.
constexpr int kFirstListRow = 3;

const QColor kOutpatient = QColor(0, 0, 128); // &H800000
// The old number keeps red in its lowest byte: 33023 is 0x0080FF, so red 255, green 128, blue 0.
const QColor kInpatient = QColor(255, 128, 0); // 33023

// "YYYYMMDD" shown "YYYY-MM-DD".
QString dashed(const QString &ymd)
{
    // 20240315 becomes 2024-03-15; text of another length passes unchanged, so an empty date stays
    // empty.
    return ymd.size() == 8 ? ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2) : ymd;
}

bool isItemRow(int row) { return row >= kFirstItemRow && row <= kLastItemRow; }

// A double-byte (Korean) character typed.
bool isKoreanKey(const QString &text) { return !text.isEmpty() && text.at(0).unicode() >= 0x1100; }

// Scope of the window's own cell writes.
class Filling
{
public:
    // Keeps the earlier value, so that a guard set up inside another one does not switch the outer
    // one off when it ends.
    explicit Filling(bool &flag) : m_flag(flag), m_old(flag) { flag = true; }
    ~Filling() { m_flag = m_old; }

private:
    bool &m_flag;
    bool m_old;
};

} // namespace

Frm_AskMemo::Frm_AskMemo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_AskMemo"));
    setWindowTitle(QStringLiteral("청구메모 입력"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    Panel_Ipwe = new QLabel(this);
    Panel_Ipwe->setObjectName(QStringLiteral("Panel_Ipwe"));
    Panel_Ipwe->setAutoFillBackground(true);
    Panel_Ipwe->setAlignment(Qt::AlignCenter);
    v->addWidget(Panel_Ipwe);

    buildEntryGrid();
    buildListGrid();
    auto *grids = new QHBoxLayout;
    grids->addWidget(m_entry, 4);
    grids->addWidget(m_list, 1);
    v->addLayout(grids, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const char *const captions[] = {"새로(&N)", "저장(&S)", "삭제(&D)", "종료(&X)"};
    for (int i = 0; i < 4; ++i) {
        Command_AskMemo[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Command_AskMemo[i]->setObjectName(QStringLiteral("Command_AskMemo_%1").arg(i));
        Command_AskMemo[i]->setAutoDefault(false);
        buttons->addWidget(Command_AskMemo[i]);
    }
    v->addLayout(buttons);
    connect(Command_AskMemo[0], &QPushButton::clicked, this, &Frm_AskMemo::AskMemo_New);
    // AskMemo_New asks for the next number only after the save has run, and the entry keeps that
    // new memo while the list is refilled.
    connect(Command_AskMemo[1], &QPushButton::clicked, this, [this] {
        if (AskMemo_Save()) {
            AskMemo_New();
            AskMemo_List();
        }
    });
    connect(Command_AskMemo[2], &QPushButton::clicked, this, [this] {
        if (AskMemo_Delete()) {
            AskMemo_New();
            AskMemo_List();
        }
    });
    connect(Command_AskMemo[3], &QPushButton::clicked, this, &QDialog::accept);
    // "종료(&X)" leaves an open cell edit to the window's going, which cancels it.
    Command_AskMemo[3]->setFocusPolicy(Qt::NoFocus);
    Class_W_SubFunction::Form_Center(this, kWidth, kHeight);
}

void Frm_AskMemo::buildEntryGrid()
{
    // Grid rows and columns count from 1. Kind number k goes to row 3 + k, so the 21 rows have
    // room for 19 kinds, and the entry area shares the same rows in columns 8 and 9.
    Sp_AskMemo = new SpreadModel(21, kValueCol, this);
    SpreadModel &g = *Sp_AskMemo;
    const char *const heads[] = {"내역코드", "내역", "내역설명", "내역항목1", "내역항목2", "내역항목3"};
    for (int c = 0; c < 6; ++c)
        g.setText(kChartRow, c + 2, QString::fromUtf8(heads[c]));
    const auto kinds = AskMemo_Kinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const int row = kFirstKindRow + int(k);
        g.setText(row, 2, QString::fromLatin1(kinds[k].code));
        g.setText(row, 3, QString::fromUtf8(kinds[k].name));
        g.setText(row, 4, QString::fromUtf8(kinds[k].description));
        for (int i = 0; i < 3; ++i)
            g.setText(row, 5 + i, QString::fromUtf8(kinds[k].items[std::size_t(i)]));
    }
    const char *const labels[] = {"챠트번호", "적용일자", "순차번호", "특정내역", "내역설명"};
    for (int r = kChartRow; r <= kDescriptionRow; ++r)
        g.setText(r, kLabelCol, QString::fromUtf8(labels[r - kChartRow]));
    // Columns 1 to 8 are locked whole, then single cells of column 9. What stays open is the date,
    // number and kind in rows 3 to 5 and the three items in rows 7 to 9.
    for (int c = 1; c <= kLabelCol; ++c)
        g.setLocked(c, true);
    g.cellRef(kChartRow, kValueCol).locked = true;
    g.cellRef(kDescriptionRow, kValueCol).locked = true;
    for (int r = 10; r <= g.MaxRows(); ++r)
        g.cellRef(r, kValueCol).locked = true;
    // The kind cell holds one combined text per kind; position, code and name are later read back
    // out of that text.
    QStringList items;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        items << AskMemo_KindItem_T(int(k));
    g.setComboList(kKindRow, kValueCol, items, false);
    const int widths[] = {0, 2, 7, 18, 30, 16, 16, 16, 18, 34};
    for (int c = 1; c <= kValueCol; ++c)
        g.setColumnWidth(c, widths[c]);
    g.setColumnHidden(1, true);

    m_entry = new EntryGridView(Sp_AskMemo, this);
    m_entry->setObjectName(QStringLiteral("Sp_AskMemo"));
    m_entry->setWordWrap(true);
    m_entry->setRowHidden(0, true);
    m_entry->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    m_entry->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    orv::app::watchEvents(m_entry, this);
    connect(Sp_AskMemo, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // Model indexes count from 0 and the grid from 1, hence the + 1. One signal may
                // cover a block of cells, so each cell is passed on.
                for (int r = from.row(); r <= to.row(); ++r)
                    for (int c = from.column(); c <= to.column(); ++c)
                        entryChanged(r + 1, c + 1);
            });
    connect(m_entry->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    entryCellEntered(current.row() + 1, current.column() + 1);
            });
}

Frm_AskMemo::~Frm_AskMemo() { orv::app::releaseWindowControls(this); }

void Frm_AskMemo::buildListGrid()
{
    Sp_AskMemoList = new SpreadModel(kFirstListRow, 4, this);
    SpreadModel &g = *Sp_AskMemoList;
    const char *const heads[] = {"적용일자", "순번", "내역"};
    for (int c = 0; c < 3; ++c)
        g.setText(2, c + 2, QString::fromUtf8(heads[c]));
    for (int c = 1; c <= 4; ++c)
        g.setLocked(c, true);
    g.setColumnWidth(2, 11);
    g.setColumnWidth(3, 5);
    g.setColumnWidth(4, 20);
    g.setColumnHidden(1, true);
    m_list = new SpreadView(Sp_AskMemoList, this);
    m_list->setObjectName(QStringLiteral("Sp_AskMemoList"));
    m_list->setRowHidden(0, true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // Moving sideways within a row would only load the same memo again and discard
                // changes in the entry.
                if (current.isValid() && current.row() != previous.row())
                    listRowEntered(current.row() + 1);
            });
}

void Frm_AskMemo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The order matters: loading clears the entry, so the preselected kind has to be set
    // afterwards.
    Form_Load();
    Form_Activate();
}

void Frm_AskMemo::Form_Load()
{
    const PublicDimRecord &p = Public_Dim();
    // The visit is copied into members here; later reads and saves use these and not the shared
    // record, even if it changes while the window is open.
    m_owner = AskMemoOwner{p.ChartNo_T, p.Kwa_I, p.IpWe_I};
    m_name = p.Nm_T;
    m_visitYmd = p.Ymd_T;
    const bool outpatient = p.IpWe_I == 1;
    Panel_Ipwe->setText(Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(p.Kwa_I))
                        + (outpatient ? QStringLiteral(" - 외래") : QStringLiteral(" - 입원")));
    QPalette pal = Panel_Ipwe->palette();
    pal.setColor(QPalette::Window, outpatient ? kOutpatient : kInpatient);
    pal.setColor(QPalette::WindowText, Qt::white);
    Panel_Ipwe->setPalette(pal);
    AskMemo_New();
    AskMemo_List();
}

void Frm_AskMemo::Form_Activate()
{
    if (AskMemo_Index == 0)
        return;
    // The index is a position counted from 0, so 3 selects the fourth kind. The guarded write is
    // ignored by entryChanged, which is why the labels and items are filled by the direct call
    // after it.
    selectKind(AskMemo_Index);
    AskMemo_ShowKind(true);
}

void Frm_AskMemo::AskMemo_ClearEntry()
{
    // Forgetting what was read comes first, so a load that then fails leaves no earlier memo's key
    // behind.
    m_read = {};
    Filling f(m_filling);
    for (int r = kFirstItemRow; r <= kLastItemRow; ++r)
        Sp_AskMemo->setText(r, kLabelCol, {});
    for (int r = kChartRow; r <= kLastItemRow; ++r)
        Sp_AskMemo->setText(r, kValueCol, {});
}

void Frm_AskMemo::AskMemo_New()
{
    AskMemo_ClearEntry();
    Filling f(m_filling);
    Sp_AskMemo->setText(kChartRow, kValueCol, m_owner.chartNo + QStringLiteral(" / ") + m_name);
    Sp_AskMemo->setText(kDateRow, kValueCol, dashed(m_visitYmd));
    const short next = AskMemo_NextRow_I(m_owner, m_visitYmd);
    Sp_AskMemo->setText(kNumberRow, kValueCol, QString::number(next));
    // A new memo has key 0 and carries the number proposed, which the save receives beside the
    // number in the cell.
    m_read = {m_visitYmd, next, 0};
}

void Frm_AskMemo::selectKind(int position)
{
    Filling f(m_filling);
    Sp_AskMemo->setText(kKindRow, kValueCol, AskMemo_KindItem_T(position));
}

int Frm_AskMemo::kindPosition() const { return AskMemo_ItemPosition_I(Sp_AskMemo->text(kKindRow, kValueCol)); }

void Frm_AskMemo::AskMemo_ShowKind(bool prefill)
{
    const int position = kindPosition();
    const auto kinds = AskMemo_Kinds();
    if (position < 0 || position >= int(kinds.size()))
        return;
    const AskMemoKind &k = kinds[std::size_t(position)];
    Filling f(m_filling);
    for (int i = 0; i < 3; ++i)
        Sp_AskMemo->setText(kFirstItemRow + i, kLabelCol, QString::fromUtf8(k.items[std::size_t(i)]));
    Sp_AskMemo->setText(kDescriptionRow, kValueCol, QString::fromUtf8(k.description));
    // A loaded memo stops here, so its stored items are shown as they were read.
    if (!prefill)
        return;
    std::array<QString, 3> values;
    for (int i = 0; i < 3; ++i)
        values[std::size_t(i)] = Sp_AskMemo->text(kFirstItemRow + i, kValueCol);
    const auto filled = AskMemo_Prefill(position, m_visitYmd, values);
    for (int i = 0; i < 3; ++i)
        Sp_AskMemo->setText(kFirstItemRow + i, kValueCol, filled[std::size_t(i)]);
}

void Frm_AskMemo::AskMemo_List()
{
    // The function of the same name in orv::claims does the reading; if it gives nothing back, the
    // old list stays on screen.
    const auto memos = orv::claims::AskMemo_List(m_owner);
    if (!memos)
        return;
    // While the guard is on, row changes caused by the refill reach listRowEntered but load
    // nothing, so the entry is left alone.
    Filling f(m_filling);
    SpreadModel &g = *Sp_AskMemoList;
    // One row more than the memos need: two memos give 5 rows, with the memos in 3 and 4 and row 5
    // empty.
    g.setMaxRows(kFirstListRow + int(memos->size()));
    g.clearText(2, kFirstListRow, 4, -1);
    int row = kFirstListRow;
    for (const AskMemoListRow &m : *memos) {
        g.setText(row, 2, dashed(m.ymd));
        g.setText(row, 3, QString::number(m.row));
        g.setText(row, 4, m.name);
        ++row;
    }
    // Entering the last memo shows it.
    m_list->setCurrentIndex(g.index(g.MaxRows() - 1, 1));
}

void Frm_AskMemo::AskMemo_Load(const QString &ymd, short row)
{
    // Cleared before reading, so a memo that cannot be read leaves an empty entry and not the
    // previous memo's cells.
    AskMemo_ClearEntry();
    const auto memo = orv::claims::AskMemo_Load(m_owner, ymd, row);
    if (!memo)
        return;
    m_read = {memo->ymd, memo->row, memo->key};
    {
        Filling f(m_filling);
        Sp_AskMemo->setText(kChartRow, kValueCol, m_owner.chartNo + QStringLiteral(" / ") + m_name);
        Sp_AskMemo->setText(kDateRow, kValueCol, dashed(memo->ymd));
        Sp_AskMemo->setText(kNumberRow, kValueCol, QString::number(memo->row));
        Sp_AskMemo->setText(kKindRow, kValueCol, AskMemo_KindItem_T(memo->kindPosition));
        for (int i = 0; i < 3; ++i)
            Sp_AskMemo->setText(kFirstItemRow + i, kValueCol, memo->items[std::size_t(i)]);
    }
    // Runs after the kind is in its cell, because labels and description are found from that text.
    AskMemo_ShowKind(false);
}

AskMemoEntry Frm_AskMemo::entry() const
{
    AskMemoEntry e;
    e.owner = m_owner;
    e.ymd = ymdText(Sp_AskMemo->text(kDateRow, kValueCol));
    e.rowText = Sp_AskMemo->text(kNumberRow, kValueCol);
    const QString kind = Sp_AskMemo->text(kKindRow, kValueCol);
    e.kindPosition = AskMemo_ItemPosition_I(kind);
    e.code = AskMemo_ItemCode_T(kind);
    e.name = AskMemo_ItemName_T(kind);
    for (int i = 0; i < 3; ++i)
        e.items[std::size_t(i)] = Sp_AskMemo->text(kFirstItemRow + i, kValueCol);
    // Date and number may have been edited since; this record still names the memo as it was read.
    e.read = m_read;
    return e;
}

bool Frm_AskMemo::AskMemo_Save()
{
    // An open cell editor is dealt with before the cells are read; if that is refused, nothing is
    // saved.
    if (!orv::app::endCellEdits(this))
        return false;
    const Verdict v = orv::claims::AskMemo_Save(entry());
    // The message is shown before the second test, so a memo changed elsewhere is reported too and
    // then gives true.
    return Msg::show(v) || v == orv::claims::memosChangedElsewhere();
}

bool Frm_AskMemo::AskMemo_Delete()
{
    const AskMemoEntry e = entry();
    const Verdict v = orv::claims::AskMemo_Delete(m_owner, e.ymd, short(leadingNumber(e.rowText)), m_read);
    return Msg::show(v) || v == orv::claims::memosChangedElsewhere();
}

void Frm_AskMemo::entryChanged(int row, int col)
{
    if (m_filling || col != kValueCol)
        return;
    if (row == kKindRow) {
        AskMemo_ShowKind(true);
    } else if (isItemRow(row)) {
        const QString value = Sp_AskMemo->text(row, col);
        // The item's label decides how its value is put into form. The result is written back only
        // if it differs, and under the guard, so that this write does not start another round.
        const QString weight = AskMemo_Weight_T(Sp_AskMemo->text(row, kLabelCol), value);
        if (weight != value) {
            Filling f(m_filling);
            Sp_AskMemo->setText(row, col, weight);
        }
    }
}

void Frm_AskMemo::entryCellEntered(int row, int col)
{
    // Item cells open for typing as soon as the cursor enters them.
    if (col == kValueCol && isItemRow(row))
        m_entry->edit(Sp_AskMemo->index(row - 1, col - 1));
}

void Frm_AskMemo::listRowEntered(int row)
{
    if (m_filling || row < kFirstListRow)
        return;
    const QString ymd = ymdText(Sp_AskMemoList->text(row, 2));
    const auto number = short(Sp_AskMemoList->value(row, 3));
    // The spare row at the end has neither date nor number and so loads nothing.
    if (!ymd.isEmpty() && number > 0)
        AskMemo_Load(ymd, number);
}

bool Frm_AskMemo::eventFilter(QObject *watched, QEvent *event)
{
    // A Korean character composed by the input method starts editing in the
    // current cell and goes on into the editor; plain key presses start it
    // through the view's edit triggers.
    if (watched == m_entry && event->type() == QEvent::InputMethod
        && !m_entry->editing()
        && isKoreanKey(static_cast<QInputMethodEvent *>(event)->commitString())) {
        const QModelIndex current = m_entry->currentIndex();
        if (current.isValid() && (Sp_AskMemo->flags(current) & Qt::ItemIsEditable)) {
            m_entry->edit(current);
            // edit() moves the focus into the new editor, so the focus widget is the one to
            // receive the composed character. If no editor took the focus, the event goes the
            // normal way.
            QWidget *editor = QApplication::focusWidget();
            if (editor && editor != m_entry) {
                QCoreApplication::sendEvent(editor, event);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
