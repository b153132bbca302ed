/*
 * Runs the dialog in which the pre-examination note of one patient and day is written, with
 * earlier notes below it and ready-made texts to pick from beside it. A chart number, from
 * Public_Dim at the first show or typed in, leads to loadNote, which fills both grids and m_read;
 * saving hands m_read back together with the note. The list, tree and letter tabs all end in
 * putIntoNote, so a picked text takes one path into the note grid. When the dialog serves the
 * chart, saving also copies the note into the doctor's open chart.
 */
#include "chartwin/ui/notes/frm_w_yejin.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/base/publicstate.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "chartwin/notes/preexamnotes.h"
#include "chartwin/notes/yejinpicks.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/picklists/preparedentry.h"
#include "reception/records/class_w_rec_person.h"
#include "reception/ui/frontdesk/programdb.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::chartwin::ChartWidgets;
namespace Notes = orv::chartwin::Notes;

namespace {

constexpr int kYejinWidth = 900;
constexpr int kYejinHeight = 620;

// Row 0 of a grid holds its headings. The column count may grow to fit the list but does not
// shrink, so blank entries at the end of the list serve to create columns.
void setYejinHeaders(SpreadModel &grid, const QStringList &headers)
{
    grid.setMaxCols(std::max(grid.MaxCols(), int(headers.size())));
    for (int c = 1; c <= headers.size(); ++c)
        grid.setText(0, c, headers.at(c - 1));
}

// Seven entries, the last three blank, so that columns 5 to 7 exist for the stored key. Only the
// number and the title in columns 3 and 4 stay visible after hidePickCodes.
QStringList pickHeaders(const char *title)
{
    return {QStringLiteral("L_G"), QStringLiteral("S_G"), QStringLiteral("No."), QString::fromUtf8(title),
            QString(), QString(), QString()};
}

// Columns 1 and 2 (the codes) and 5 to 7 (the stored key) are not shown.
void hidePickCodes(SpreadModel &grid)
{
    for (int c : {1, 2, 5, 6, 7})
        grid.setColumnHidden(c, true);
}

// The doctor's chart when it is open (never made for the copy).
orv::chartwin::ChartWindow *openDoctorsChart()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *chart = qobject_cast<orv::chartwin::ChartWindow *>(w);
            chart && chart->variant == orv::chart::ChartVariant::Doctor)
            return chart;
    // Null when no doctor's chart is open, and the caller then leaves the copy out.
    return nullptr;
}

} // namespace

frm_W_Yejin::frm_W_Yejin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Yejin"));
    setWindowTitle(QStringLiteral("예진 등록"));
    // The dialog deletes itself once it closes, whether by saving or cancelling, so a pointer to
    // it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *top = new QHBoxLayout(this);
    top->addWidget(buildNotes(), 3);
    top->addWidget(buildPickPanel(), 2);
    resize(kYejinWidth, kYejinHeight);
    // Centring uses the current width and height and therefore comes after the resize.
    Class_W_SubFunction::Form_Center(this, width(), height());
    // The letter list starts without rows; it is filled when a letter tab is clicked.
    selectAbc.setMaxRows(0);
}

QWidget *frm_W_Yejin::buildNotes()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("챠트번호"), w));
    Mask_W_In = named(new QLineEdit(w), QStringLiteral("Mask_W_In"));
    Mask_W_In->setMaximumWidth(100);
    orv::app::watchEvents(Mask_W_In, this);
    connect(Mask_W_In, &QLineEdit::returnPressed, this, &frm_W_Yejin::chartNumberEnter);
    head->addWidget(Mask_W_In);
    head->addWidget(new QLabel(QStringLiteral("예진일자"), w));
    DateCombo_W_Slip = named(new QDateEdit(Clock::today(), w), QStringLiteral("DateCombo_W_Slip"));
    DateCombo_W_Slip->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateCombo_W_Slip->setCalendarPopup(true);
    head->addWidget(DateCombo_W_Slip);
    // Element 0 shows the name, 2 the sex and 3 the age. Element 1 is not made here, so code using
    // the array must keep to these three.
    for (int i : {0, 2, 3}) {
        Panel_W_Inf[i] = panelLabel(indexed("Panel_W_Inf", i), w, i == 0 ? 90 : 40);
        head->addWidget(Panel_W_Inf[i]);
    }
    head->addStretch(1);
    v->addLayout(head);

    Notes::Clear_Note_Grids(note, history);
    setYejinHeaders(note, {QStringLiteral("예 진 내 용")});
    // The blank second heading creates the column that is hidden on the next line.
    setYejinHeaders(history, {QStringLiteral("과 거 예 진 내 용"), QString()});
    history.setColumnHidden(2, true);
    note.setColumnWidth(1, 60);
    history.setColumnWidth(1, 40);
    Sp_W_Yejin = named(new SpreadView(&note, w), QStringLiteral("Sp_W_Yejin"));
    Sp_W_YejinList = named(new SpreadView(&history, w), QStringLiteral("Sp_W_YejinList"));
    Sp_W_YejinList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (SpreadView *g : {Sp_W_Yejin, Sp_W_YejinList})
        g->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(Sp_W_Yejin, 3);
    v->addWidget(Sp_W_YejinList, 2);

    auto *buttons = new QHBoxLayout;
    Com_W_Insert = named(new QPushButton(QStringLiteral("저장(적용)"), w), QStringLiteral("Com_W_Insert"));
    Com_W_Delete = named(new QPushButton(QStringLiteral("삭  제"), w), QStringLiteral("Com_W_Delete"));
    Com_W_Cancel = named(new QPushButton(QStringLiteral("취  소"), w), QStringLiteral("Com_W_Cancel"));
    for (QPushButton *b : {Com_W_Insert, Com_W_Delete, Com_W_Cancel}) {
        // In a dialog, Enter in a line edit also presses an auto-default button. Without this,
        // confirming the chart number could save or delete the note as well.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(Com_W_Insert, &QPushButton::clicked, this, &frm_W_Yejin::Com_W_Insert_Click);
    connect(Com_W_Delete, &QPushButton::clicked, this, &frm_W_Yejin::Com_W_Delete_Click);
    connect(Com_W_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // "취  소" leaves an open cell edit to the window's going, which cancels it.
    Com_W_Cancel->setFocusPolicy(Qt::NoFocus);
    v->addLayout(buttons);
    return w;
}

QWidget *frm_W_Yejin::buildPickPanel()
{
    SSTab_W_Select = named(new QTabWidget(this), QStringLiteral("SSTab_W_Select"));
    // Five columns of which only the third, the group's title, is shown; the others carry values
    // that the pick functions work with.
    setYejinHeaders(selectHead, {QStringLiteral("L_G"), QStringLiteral("S_G"),
                                 QStringLiteral("P/I [ HeadClick-> Edit ]"), QString(), QString()});
    for (int c : {1, 2, 4, 5})
        selectHead.setColumnHidden(c, true);
    setYejinHeaders(selectList, pickHeaders("List [ HeadClick -> Edit ]"));
    setYejinHeaders(selectAbc, pickHeaders("List"));
    hidePickCodes(selectList);
    hidePickCodes(selectAbc);

    auto *list = new QWidget(SSTab_W_Select);
    auto *lh = new QHBoxLayout(list);
    lh->setContentsMargins(1, 1, 1, 1);
    Sp_W_SelectHead_1 = named(new SpreadView(&selectHead, list), QStringLiteral("Sp_W_SelectHead_1"));
    Sp_W_SelectList_1 = named(new SpreadView(&selectList, list), QStringLiteral("Sp_W_SelectList_1"));
    lh->addWidget(Sp_W_SelectHead_1, 2);
    lh->addWidget(Sp_W_SelectList_1, 3);
    SSTab_W_Select->addTab(list, QStringLiteral("List Type"));

    Tree_W_Select_1 = named(new QTreeWidget(SSTab_W_Select), QStringLiteral("Tree_W_Select_1"));
    Tree_W_Select_1->setHeaderHidden(true);
    connect(Tree_W_Select_1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *i) { treeNodeClicked(i); });
    SSTab_W_Select->addTab(Tree_W_Select_1, QStringLiteral("Tree Type"));

    auto *abc = new QWidget(SSTab_W_Select);
    auto *av = new QVBoxLayout(abc);
    av->setContentsMargins(1, 1, 1, 1);
    Tab_W_ABC_1 = named(new QTabBar(abc), QStringLiteral("Tab_W_ABC_1"));
    Tab_W_ABC_1->setExpanding(false);
    Tab_W_ABC_1->setUsesScrollButtons(true);
    for (const QString &c : Notes::letterTabCaptions())
        Tab_W_ABC_1->addTab(c);
    // The click signal is used instead of the change of tab, so that clicking the letter already
    // chosen searches again. Letters count from 1: the first tab gives 1.
    connect(Tab_W_ABC_1, &QTabBar::tabBarClicked, this, [this](int i) { letterTabChosen(i + 1); });
    Sp_W_SelectList_6 = named(new SpreadView(&selectAbc, abc), QStringLiteral("Sp_W_SelectList_6"));
    av->addWidget(Tab_W_ABC_1);
    av->addWidget(Sp_W_SelectList_6, 1);
    SSTab_W_Select->addTab(abc, QStringLiteral("ABC Type"));

    // Cells start closed to editing, because a click here picks a text.
    for (SpreadView *g : {Sp_W_SelectHead_1, Sp_W_SelectList_1, Sp_W_SelectList_6}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    connect(Sp_W_SelectHead_1, &SpreadView::clicked, this, [this](const QModelIndex &i) { groupRowClicked(i.row() + 1); });
    connect(Sp_W_SelectList_1, &SpreadView::clicked, this, [this](const QModelIndex &i) { listRowClicked(1, i.row() + 1); });
    connect(Sp_W_SelectList_6, &SpreadView::clicked, this, [this](const QModelIndex &i) { listRowClicked(6, i.row() + 1); });
    // The number passed on is the same one that indexes editMode: 0 for the groups, 1 for their
    // list.
    connect(Sp_W_SelectHead_1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { orv::chartwin::yejinPicksHeaderClicked(*this, 0); });
    connect(Sp_W_SelectList_1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { orv::chartwin::yejinPicksHeaderClicked(*this, 1); });
    // Builds one handler per grid, with the grid's number copied into it. Filling a grid also
    // raises dataChanged, so the editMode test keeps loaded rows from being taken for the user's
    // edits. The cell reported is the top left one of the change, counted from 1.
    const auto changed = [this](int grid) {
        return [this, grid](const QModelIndex &tl, const QModelIndex &) {
            if (editMode[grid])
                orv::chartwin::yejinPicksCellChanged(*this, grid, tl.column() + 1, tl.row() + 1);
        };
    };
    connect(&selectHead, &SpreadModel::dataChanged, this, changed(0));
    connect(&selectList, &SpreadModel::dataChanged, this, changed(1));
    return SSTab_W_Select;
}

void frm_W_Yejin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loading)
        return;
    // The flag falls before the loading starts, so that a further show event, even one during the
    // loading, does not start it again.
    m_loading = false;
    firstActivation();
}

// The selection is put off until the event loop runs again, because the filter sees the focus
// event before the box does and the box's own handling could undo it. The event itself is passed
// on.
bool frm_W_Yejin::eventFilter(QObject *watched, QEvent *event)
{
    // The chart-number box selects its text when it gets the focus.
    if (watched == Mask_W_In && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Mask_W_In, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

// The pick lists are loaded even without a patient, so the dialog can be opened empty and a number
// typed in.
void frm_W_Yejin::firstActivation()
{
    orv::chartwin::yejinPicksLoad(*this);
    const PublicDimRecord &dim = Public_Dim();
    if (dim.ChartNo_T.isEmpty())
        return;
    // Setting the text does not raise returnPressed, so the patient's details are filled from
    // Public_Dim here and the note is loaded by a direct call.
    Mask_W_In->setText(dim.ChartNo_T);
    Panel_W_Inf[0]->setText(dim.Nm_T);
    Panel_W_Inf[2]->setText(dim.Sex_T);
    Panel_W_Inf[3]->setText(dim.Age_T);
    loadNote();
    // Coming from the chart, the focus is on the save button, ready to apply the note; otherwise
    // it is in the note, ready for writing.
    if (dim.Program_I == Class_W_Const::Program_Chart_I)
        Com_W_Insert->setFocus();
    else
        Sp_W_Yejin->setFocus();
}

// The day as eight digits without separators, the form in which the note functions and the person
// search take it; the box itself shows it with hyphens.
QString frm_W_Yejin::noteDay() const { return DateCombo_W_Slip->date().toString(QStringLiteral("yyyyMMdd")); }

// Both loads run even if the first fails, but one verdict is shown: that of the note if it failed,
// otherwise that of the history. m_read is filled anew here and describes the note as loaded,
// which the next save relies on.
void frm_W_Yejin::loadNote()
{
    const Verdict lines = Notes::Load_Pre_Exam(note, history, Mask_W_In->text(), noteDay(), programDb(), &m_read);
    const Verdict stored = Notes::Load_Pre_Exam_History(history, Mask_W_In->text(), noteDay());
    Msg::show(lines.ok ? stored : lines);
}

int frm_W_Yejin::SlipSpread_NotInRow_I() const { return Notes::SlipSpread_NotInRow_I(note); }

void frm_W_Yejin::chartNumberEnter()
{
    // Grids and m_read are cleared before the search, so that a number that is not found leaves no
    // lines of the previous patient, nor their read state, to be saved under the new number.
    Notes::Clear_Note_Grids(note, history);
    m_read = {};
    Class_W_Rec_Person person;
    if (person.Find_B(Mask_W_In->text().trimmed(), noteDay())) {
        Panel_W_Inf[0]->setText(person.Nm_T);
        QString sex;
        const QString age =
            Class_W_SubFunction::Nai_Calc_T(DateCombo_W_Slip->date().toString(QStringLiteral("yyyy-MM-dd")), person.JuMin_T, sex);
        Panel_W_Inf[2]->setText(sex);
        Panel_W_Inf[3]->setText(age);
        loadNote();
    }
    Sp_W_Yejin->setFocus();
}

void frm_W_Yejin::Com_W_Insert_Click()
{
    if (AdoConnection *db = orv::reception::openProgramDb()) {
        // The state from the last load goes along with the lines, so that the save can weigh the
        // stored note against what was on screen.
        const Notes::NoteSave saved = Notes::Save_Read_Pre_Exam(*db, Mask_W_In->text(), noteDay(), note, m_read);
        Msg::show(saved.verdict);
        // The user chose the stored note over the screen's: shown, the
        // window stays open.
        if (saved.reopen) {
            // Loading again also renews m_read, so the next save starts from the stored note. The
            // early return keeps the discarded lines out of the chart.
            loadNote();
            return;
        }
    }
    // Copied only if the dialog was opened for the chart and a doctor's chart is really there. The
    // lines go into that chart's order grid, and the dialog closes afterwards.
    if (Public_Dim().Program_I == Class_W_Const::Program_Chart_I)
        if (orv::chartwin::ChartWindow *chart = openDoctorsChart())
            Notes::copyNoteIntoChart(note, chart->screen().Sp_W_Slip);
    accept();
}

void frm_W_Yejin::Com_W_Delete_Click()
{
    // The second button, No, is the default, so a hasty Enter does not delete.
    if (MsgBox(QStringLiteral("삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2, QStringLiteral("삭제")) != Msg::Yes)
        return;
    AdoConnection *db = orv::reception::openProgramDb();
    if (!db)
        return;
    switch (Notes::Delete_Pre_Exam(*db, Mask_W_In->text(), noteDay())) {
    case Notes::NoteDeletion::Deleted:
        // Going down to no rows throws the contents away, and the second call gives back blank
        // lines. Setting kNoteRows alone would keep the old text. This happens only after a
        // reported deletion; in the other cases the lines stay on screen.
        note.setMaxRows(0);
        note.setMaxRows(Notes::kNoteRows);
        break;
    case Notes::NoteDeletion::Failed:
        MsgBox(Notes::deletionFailedText());
        break;
    case Notes::NoteDeletion::Nothing:
        break;
    }
}

// A result of 0 or less means no line was placed, and the focus then stays in the pick list.
void frm_W_Yejin::putIntoNote(const QStringList &texts)
{
    const int row = Notes::putNoteLines(note, texts);
    if (row > 0)
        Sp_W_Yejin->setFocus();
}

// While the list is being edited a click is meant for the cell and must not add text to the note.
// The letter list, grid 6, has no such mode and picks on each click.
void frm_W_Yejin::listRowClicked(int grid, int row)
{
    if (grid == 1 && editMode[1])
        return;
    putIntoNote(Notes::pickedTexts(grid == 6 ? selectAbc : selectList, row));
}

void frm_W_Yejin::groupRowClicked(int row)
{
    // In edit mode a click on a group does not change the list beside it, so the rows being worked
    // on stay.
    if (editMode[0])
        return;
    Msg::show(Notes::Select_Title_Group(selectHead, selectList, row));
    // The active row is tested first, since an empty list has no row to scroll to. Active row 12
    // becomes index row 11 and moves to the top.
    if (selectList.activeRow() >= 1 && selectList.activeRow() <= selectList.MaxRows())
        Sp_W_SelectList_1->scrollTo(selectList.index(selectList.activeRow() - 1, 0), QAbstractItemView::PositionAtTop);
}

void frm_W_Yejin::treeNodeClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Whether the node has children is passed along, so that a heading can be told from a text.
    // Without a value nothing is added.
    if (const std::optional<QString> text = Notes::treePickText(item->text(0), item->childCount() > 0))
        putIntoNote({*text});
}

void frm_W_Yejin::letterTabChosen(int tab) { Msg::show(Notes::letterSearch(selectAbc, tab)); }
