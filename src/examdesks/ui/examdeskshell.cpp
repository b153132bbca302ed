/*
 * Builds and runs the window shared by the laboratory, X-ray and physical therapy desks; the
 * desk's variant record supplies captions, button numbers and timings, and hooks supply most of
 * the desk-specific work. A patient arrives by hand-over, by a double click in the waiting list,
 * by search or by a typed chart number, and the last three end in Mask_W_In_Enter, which looks the
 * person up and loads the history. The name label marks a patient as loaded and the header
 * controls hold the visit that complete and confirm act on. The waiting list is read through the
 * filter controls, on request and by a one-second timer counting in PublicState. Controls that
 * exist on one desk only are tested for null before use.
 */
#include "examdesks/ui/examdeskshell.h"

#include "app/ui/dbfailurereporter.h"
#include "app/ui/deferredbox.h"
#include "app/ui/eventwatch.h"
#include "app/ui/named.h"
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/ui/gridprinter.h"
#include "app/ui/kwalists.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/worklist/deskoptions.h"
#include "examdesks/worklist/examdeskhooks.h"
#include "examdesks/worklist/physicdesk.h"
#include "examdesks/worklist/visitstate.h"
#include "reception/records/class_w_rec_person.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>


using namespace orv::app;

namespace orv::examdesks {

using orv::app::named;

namespace {

// The picker's date as YYYYMMDD, the form in which visit keys and filters carry dates.
QString ymdOf(const QDateEdit *d) { return d->date().toString(QStringLiteral("yyyyMMdd")); }

// The position in the list equals the room number, which lets the rest of the window use the combo
// index as the room: index 3 is "3.제3진료실", index 0 all rooms.
QStringList roomItems()
{
    QStringList out{QStringLiteral("0.All")};
    for (int n = 1; n <= 9; ++n)
        out << QStringLiteral("%1.제%1진료실").arg(n);
    return out;
}

} // namespace

// Builds the common parts first and the desk's own panel last, because the hooks get the whole
// window and add to controls such as `deskArea`. Lists stay empty and the timer stopped until
// firstActivation.
ExamDeskShell::ExamDeskShell(Desk desk, QWidget *parent) : QWidget(parent, Qt::Window), m_desk(deskVariant(desk))
{
    setObjectName(QLatin1String(m_desk.window));
    // Closing destroys the window, so whatever must outlive it is written in closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(m_desk.caption));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(buildRibbon());
    outer->addWidget(buildHeader());
    auto *middle = new QHBoxLayout;
    SSTab_W_Chart = named(new QTabWidget(this), QStringLiteral("SSTab_W_Chart_3"));
    QWidget *wait = buildWorklistTab();
    // Other methods select these tabs by number: 0 is the waiting list and 1 the tree. Adding or
    // moving a tab here means checking every setCurrentIndex on this widget.
    SSTab_W_Chart->addTab(wait, QStringLiteral("Wait"));
    auto *tree = new QWidget(SSTab_W_Chart);
    new QVBoxLayout(tree);
    SSTab_W_Chart->addTab(tree, QStringLiteral("Tree"));
    SSTab_W_Chart->addTab(buildPreviousTab(), QStringLiteral("Chart"));
    middle->addWidget(SSTab_W_Chart, 4);
    deskArea = new QVBoxLayout;
    middle->addLayout(deskArea, 5);
    outer->addLayout(middle, 1);

    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &ExamDeskShell::Timer1_Tick);
    // Escape closes at once, leaving an open cell edit unfinished. F1 starts the search only if
    // the open cell edit could be ended first.
    for (auto [key, run] : {std::pair{Qt::Key_Escape, 0}, std::pair{Qt::Key_F1, 1}}) {
        auto *s = new QShortcut(QKeySequence(key), this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, run] {
            if (run == 0)
                close();
            else if (orv::app::endCellEdits(this))
                patientSearch(true);
        });
    }

    if (desk == Desk::Lab) {
        Chk_M_Chamgo = named(new QCheckBox(QStringLiteral("참고치"), this), QStringLiteral("Chk_M_Chamgo"));
        deskArea->addWidget(Chk_M_Chamgo);
        if (auto &hook = examDeskHooks().labPanel)
            hook(*this);
    } else if (desk == Desk::Xray) {
        if (auto &hook = examDeskHooks().xrayPanel)
            hook(*this);
    } else {
        buildPhysic(wait);
    }
    Class_W_SubFunction::LoadAllPictures(this);
    resize(1180, 720);
}

ExamDeskShell::~ExamDeskShell() = default;

// Buttons are kept under their command number, not their place in the row: exit 0, search 1 and
// complete 2 are fixed, while the confirm number comes from the desk. The numbers reappear in
// runRibbon, which decides what each one does.
QWidget *ExamDeskShell::buildRibbon()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<int, QString>> buttons{{0, m_desk.exitCaption},
                                                 {1, m_desk.searchCaption},
                                                 {2, m_desk.completeCaption},
                                                 {m_desk.confirmIndex, m_desk.confirmCaption}};
    for (const auto &[index, caption] : buttons) {
        Ribbon_W_Command[index] = commandButton(QStringLiteral("Ribbon_W_Command_%1").arg(index), caption, bar);
        row->addWidget(Ribbon_W_Command[index]);
    }
    if (m_desk.desk == Desk::Physic) {
        Ribbon_W_Command[3] = commandButton(QStringLiteral("Ribbon_W_Command_3"), QStringLiteral("치료예약"), bar);
        row->addWidget(Ribbon_W_Command[3]);
    }
    // The exit leaves an open cell edit to the desk's going, which cancels it.
    Ribbon_W_Command[kExitCommand]->setFocusPolicy(Qt::NoFocus);
    row->addStretch(1);
    // Numbers the desk does not use have no button and are skipped.
    for (int i = 0; i < 14; ++i) {
        QAbstractButton *b = Ribbon_W_Command[i];
        if (!b)
            continue;
        connect(b, &QAbstractButton::clicked, this, [this, b, i] {
            // The click passes through Ribbon_Click_B first, and the command runs only when that
            // agrees.
            if (b->isEnabled() && Class_W_SubFunction::Ribbon_Click_B(b))
                runRibbon(i);
        });
    }
    return bar;
}

// The header describes one visit: chart number, date, department, room and outpatient or
// inpatient. headerVisit reads it back from these controls.
QWidget *ExamDeskShell::buildHeader()
{
    auto *head = new QWidget(this);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    Mask_W_In = named(new QLineEdit(head), QStringLiteral("Mask_W_In"));
    // Lets eventFilter see the focus arriving, which is what clears the previous patient.
    orv::app::watchEvents(Mask_W_In, this);
    DateCombo_W_Slip = named(new QDateEdit(Clock::today(), head), QStringLiteral("DateCombo_W_Slip"));
    DateCombo_W_Slip->setCalendarPopup(true);
    row->addWidget(Mask_W_In);
    row->addWidget(DateCombo_W_Slip);
    for (int i = 0; i < 2; ++i) {
        Combo_W_Slip[i] = named(new QComboBox(head), QStringLiteral("Combo_W_Slip_%1").arg(i));
        row->addWidget(Combo_W_Slip[i]);
    }
    // Button 0 stands for visit kind 1 (outpatient) and button 1 for kind 2 (inpatient), so the
    // index is the kind less one.
    Option_W_IpWe[0] = named(new QRadioButton(m_desk.outpatientCaption, head), QStringLiteral("Option_W_IpWe_0"));
    Option_W_IpWe[1] = named(new QRadioButton(m_desk.inpatientCaption, head), QStringLiteral("Option_W_IpWe_1"));
    Option_W_IpWe[0]->setChecked(true);
    row->addWidget(Option_W_IpWe[0]);
    row->addWidget(Option_W_IpWe[1]);
    for (int i = 0; i < 4; ++i) {
        Panel_W_Inf[i] = named(new QLabel(head), QStringLiteral("Panel_W_Inf_%1").arg(i));
        Panel_W_Inf[i]->setFrameShape(QFrame::Panel);
        Panel_W_Inf[i]->setMinimumWidth(i == 1 ? 120 : 60);
        row->addWidget(Panel_W_Inf[i]);
    }
    row->addStretch(1);
    connect(Mask_W_In, &QLineEdit::returnPressed, this, &ExamDeskShell::Mask_W_In_Enter);
    return head;
}

// The three combos and two dates made here are the input of filter(), and the grid below them
// shows the result.
QWidget *ExamDeskShell::buildWorklistTab()
{
    auto *tab = new QWidget(this);
    auto *grid = new QGridLayout(tab);
    for (int i = 0; i < 3; ++i) {
        ComBo_W_Degi[i] = named(new QComboBox(tab), QStringLiteral("ComBo_W_Degi_%1").arg(i));
        grid->addWidget(ComBo_W_Degi[i], 0, i);
    }
    for (int i = 0; i < 2; ++i) {
        DateCombo_W_Degi[i] = named(new QDateEdit(Clock::today(), tab), QStringLiteral("DateCombo_W_Degi_%1").arg(i));
        DateCombo_W_Degi[i]->setCalendarPopup(true);
        grid->addWidget(DateCombo_W_Degi[i], 1, i);
    }
    const char *captions[] = {"Open", "Print"};
    for (int i = 0; i < 2; ++i) {
        Com_W_DegiList[i] = named(new QPushButton(QLatin1String(captions[i]), tab), QStringLiteral("Com_W_DegiList_%1").arg(i));
        Com_W_DegiList[i]->setAutoDefault(false);
        grid->addWidget(Com_W_DegiList[i], 2, i);
    }
    connect(Com_W_DegiList[0], &QPushButton::clicked, this, &ExamDeskShell::WaitingList_Load);
    connect(Com_W_DegiList[1], &QPushButton::clicked, this, [this] { printWorklist(); });
    Sp_W_Degi.setMaxCols(9);
    static const int kWidths[] = {9, 7, 4, 3, 3, 6, 7, 4, 8};
    for (int c = 1; c <= 9; ++c) {
        // value() gives an empty caption when the desk names fewer than nine headers, where at()
        // would fail.
        Sp_W_Degi.setText(0, c, m_desk.headers.value(c - 1));
        Sp_W_Degi.setColumnWidth(c, kWidths[c - 1]);
    }
    GridPrintSettings &print = Sp_W_Degi.printSettings();
    print.border = print.colHeaders = print.rowHeaders = print.gridLines = print.colours = print.shadows = true;
    Sp_W_Degi_View = named(new SpreadView(&Sp_W_Degi, tab), QStringLiteral("Sp_W_Degi"));
    Sp_W_Degi_View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse presses go to the viewport of an item view, not to the view itself, so the viewport
    // has to be watched for right clicks.
    orv::app::watchEvents(Sp_W_Degi_View->viewport(), this);
    connect(Sp_W_Degi_View, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_Degi_DblClick(i.row() + 1); });
    grid->addWidget(Sp_W_Degi_View, 3, 0, 1, 3);

    Menu_Wait_Inf = named(new QMenu(QStringLiteral("대기자"), this), QStringLiteral("Menu_Wait_Inf"));
    for (int i = 0; i < 4; ++i) {
        Menu_Wait_InfSel[i] = Menu_Wait_Inf->addAction(m_desk.menuTexts.value(i));
        Menu_Wait_InfSel[i]->setObjectName(QStringLiteral("Menu_Wait_InfSel_%1").arg(i));
        connect(Menu_Wait_InfSel[i], &QAction::triggered, this, [this, i] { Menu_Wait_InfSel_Click(i); });
    }
    return tab;
}

QWidget *ExamDeskShell::buildPreviousTab()
{
    auto *tab = new QWidget(this);
    auto *grid = new QGridLayout(tab);
    for (int i = 0; i < 2; ++i) {
        ComBo_W_SlipOld[i] = named(new QComboBox(tab), QStringLiteral("ComBo_W_SlipOld_%1").arg(i));
        grid->addWidget(ComBo_W_SlipOld[i], 0, i);
    }
    // Entries begin with a two-digit code that the search reads back as a number, "00.All" giving
    // 0.
    ComBo_W_SlipOld[0]->addItems(Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00.All")));
    ComBo_W_SlipOld[0]->setCurrentIndex(0);
    ComBo_W_SlipOld[1]->addItems({QStringLiteral("0.1개월"), QStringLiteral("1.2개월"), QStringLiteral("2.6개월"),
                                  QStringLiteral("3.1년"), QStringLiteral("4.전부")});
    // Starts on two months. The index itself is handed to the search as the period, so the order
    // of these entries matters.
    ComBo_W_SlipOld[1]->setCurrentIndex(1);
    const char *checks[] = {"P/I", "Dis", "Slip", "PACS", "Cap"};
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Check_W_SlipOld[i] = named(new QCheckBox(QLatin1String(checks[i]), tab), QStringLiteral("Check_W_SlipOld_%1").arg(i));
        row->addWidget(Check_W_SlipOld[i]);
    }
    Command_W_OldSlip = named(new QPushButton(QStringLiteral("Open"), tab), QStringLiteral("Command_W_OldSlip"));
    Command_W_OldSlip->setAutoDefault(false);
    row->addWidget(Command_W_OldSlip);
    grid->addLayout(row, 1, 0, 1, 2);
    connect(Command_W_OldSlip, &QPushButton::clicked, this, &ExamDeskShell::Command_W_OldSlip_Click);
    grid->addWidget(named(new SpreadView(&Sp_W_SlipOld, tab), QStringLiteral("Sp_W_SlipOld")), 2, 0, 1, 2);
    grid->addWidget(named(new SpreadView(&Sp_W_Month, tab), QStringLiteral("Sp_W_Month")), 3, 0, 1, 2);
    return tab;
}

// The first load runs from the event loop, after the show event has been dealt with. The flag is
// tested again inside the call because a window shown twice in quick succession queues two calls,
// and only the first may load.
void ExamDeskShell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstActivationPending)
        QTimer::singleShot(0, this, [this] {
            if (m_firstActivationPending)
                firstActivation();
        });
}

void ExamDeskShell::fillLists()
{
    const QStringList departments = Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00.All"));
    Combo_W_Slip[0]->clear();
    // A visit belongs to one department, so the header leaves out the "All" entry that the
    // waiting-list filter keeps. The two combos therefore differ by one in their indexes.
    Combo_W_Slip[0]->addItems(departments.mid(1));
    ComBo_W_Degi[0]->clear();
    ComBo_W_Degi[0]->addItems(departments);
    for (QComboBox *rooms : {Combo_W_Slip[1], ComBo_W_Degi[1]}) {
        rooms->clear();
        rooms->addItems(roomItems());
        rooms->setCurrentIndex(0);
    }
    ComBo_W_Degi[2]->clear();
    ComBo_W_Degi[2]->addItems(m_desk.filterTexts);
    Combo_W_Slip[0]->setCurrentIndex(0);
    ComBo_W_Degi[0]->setCurrentIndex(0);
    // Starts on the fourth of the desk's filter texts.
    ComBo_W_Degi[2]->setCurrentIndex(3);
}

// The order matters: the lists must be filled before the waiting list is read, as filter() takes
// its values from them, and before the hand-over, which selects the patient's department and room
// in them. The timer starts last, so no tick reloads a half-prepared window.
void ExamDeskShell::firstActivation()
{
    m_firstActivationPending = false;
    const bool timed = m_desk.desk != Desk::Lab;
    if (timed)
        Timer1->stop();
    fillLists();
    WaitingList_Load();
    takeHandOver();
    if (Chk_M_Chamgo) {
        if (const std::optional<int> v = DeskOptions::read(DeskOptions::labStdFile()))
            Chk_M_Chamgo->setChecked(*v != 0);
    }
    Timer1->start();
}

// Takes over the patient another window left in the public record. The name, number, sex and age
// are copied from there without a new lookup, then the history is loaded for them.
void ExamDeskShell::takeHandOver()
{
    const PublicDimRecord &dim = Public_Dim();
    if (dim.ChartNo_T.isEmpty()) {
        Mask_W_In->setFocus();
        return;
    }
    // Keeps the chart number box from sending signals while the number is put in by code.
    const QSignalBlocker block(Mask_W_In);
    Mask_W_In->setText(dim.ChartNo_T);
    Panel_W_Inf[0]->setText(dim.Nm_T);
    Panel_W_Inf[1]->setText(orv::app::residentNumberShown(dim.JuMin_T));
    Panel_W_Inf[2]->setText(dim.Sex_T);
    Panel_W_Inf[3]->setText(dim.Age_T);
    selectDepartment(dim.Kwa_I);
    // A room number the combo does not have leaves it without a selection instead of pointing at
    // some other room.
    Combo_W_Slip[1]->setCurrentIndex(dim.Sil_I >= 0 && dim.Sil_I < Combo_W_Slip[1]->count() ? dim.Sil_I : -1);
    Option_W_IpWe[dim.IpWe_I == 2 ? 1 : 0]->setChecked(true);
    QString ymd = dim.Ymd_T;
    // The date may come with or without dashes: "2024-03-05" and "20240305" give the same day. An
    // unreadable one leaves the picker's date alone.
    ymd.remove(u'-');
    const QDate date = QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
    if (date.isValid())
        DateCombo_W_Slip->setDate(date);
    loadHistory();
}

// Finds the department by its number among the combo's texts, since the list follows the
// configured departments and the index is not the number.
void ExamDeskShell::selectDepartment(short kwa)
{
    QStringList items;
    for (int i = 0; i < Combo_W_Slip[0]->count(); ++i)
        items << Combo_W_Slip[0]->itemText(i);
    Combo_W_Slip[0]->setCurrentIndex(Class_W_SubFunction::Kwa_To_Listindex_I(items, kwa));
}

// The laboratory and X-ray histories come through hooks and are skipped when none is installed;
// physical therapy loads its own.
void ExamDeskShell::loadHistory()
{
    const ExamDeskHooks &h = examDeskHooks();
    switch (m_desk.desk) {
    case Desk::Lab:
        if (h.LabHistory_Read)
            h.LabHistory_Read(*this);
        break;
    case Desk::Xray:
        if (h.XrayHistory_Load)
            h.XrayHistory_Load(*this);
        if (h.XrayReport_Load)
            h.XrayReport_Load(*this, 0);
        break;
    case Desk::Physic:
        PhysicHistory_Load();
        break;
    }
}

// The name label is the only sign of a loaded patient. clearPatient empties it, which turns off
// complete, confirm and the old slips until the next person is found.
bool ExamDeskShell::patientLoaded() const { return !Panel_W_Inf[0]->text().trimmed().isEmpty(); }

// Reads the visit from the header controls as they stand now, including changes made after the
// patient was loaded. A department text such as "03.…" gives 3, and a room combo without selection
// (index -1) counts as room 0.
VisitKey ExamDeskShell::headerVisit() const
{
    VisitKey k;
    k.chartNo = Mask_W_In->text().trimmed();
    k.ymd = ymdOf(DateCombo_W_Slip);
    k.kwa = short(Combo_W_Slip[0]->currentText().left(2).toInt());
    k.ipwe = Option_W_IpWe[0]->isChecked() ? 1 : 2;
    k.sil = short(std::max(0, Combo_W_Slip[1]->currentIndex()));
    return k;
}

WorklistFilter ExamDeskShell::filter() const
{
    WorklistFilter f;
    f.from = ymdOf(DateCombo_W_Degi[0]);
    f.to = ymdOf(DateCombo_W_Degi[1]);
    // Index 0 is "All" and -1 no selection; both become 0.
    f.kwa = ComBo_W_Degi[0]->currentIndex() >= 1 ? short(ComBo_W_Degi[0]->currentText().left(2).toInt()) : 0;
    f.sil = short(std::max(0, ComBo_W_Degi[1]->currentIndex()));
    f.stateIndex = ComBo_W_Degi[2]->currentIndex();
    f.reverse = Check1 && Check1->isChecked();
    return f;
}

void ExamDeskShell::WaitingList_Load()
{
    // Here a reload asked for by hand also restarts the count towards the next automatic one.
    if (m_desk.resetsTicks)
        PublicState::Timer_Count_I = 0;
    const WorklistLoad load = waitingListLoad(m_desk, filter());
    // The rows are put in the grid before a failure is reported, so the window is already up to
    // date while the message is open.
    fillWorklist(m_desk, load.rows, Sp_W_Degi);
    Sp_W_Degi_View->applyLayout();
    if (Panel_W_Chart)
        Panel_W_Chart->setText(todayCountText(Clock::todayYmd()));
    if (!load.verdict.ok)
        Msg::show(load.verdict);
}

void ExamDeskShell::Exam_Complete()
{
    if (!patientLoaded())
        return;
    // The rule itself is in examComplete. Its verdict is shown whatever the outcome, while the
    // list is read again only if the change asks for it.
    const StateChange c = examComplete(m_desk, headerVisit());
    Msg::show(c.verdict);
    if (c.reload)
        WaitingList_Load();
}

void ExamDeskShell::Exam_Confirm()
{
    if (!patientLoaded())
        return;
    const StateChange c = examConfirm(m_desk, headerVisit());
    Msg::show(c.verdict);
    if (c.reload)
        WaitingList_Load();
}

// Acts on the active row, which the right click has just set. The row is checked again because the
// list may have been reloaded while the menu was open.
void ExamDeskShell::Menu_Wait_InfSel_Click(int item)
{
    const int row = Sp_W_Degi.activeRow();
    if (row < 1 || row > Sp_W_Degi.MaxRows())
        return;
    if (waitingMenuChoose(m_desk, worklistKey(m_desk, Sp_W_Degi, row), item).reload)
        WaitingList_Load();
}

// Makes the clicked row the active one, so that the menu acts on it, and answers whether the menu
// may open: only for a row with both a chart number and a date.
bool ExamDeskShell::Sp_W_Degi_RightClick(int row)
{
    if (row < 1 || row > Sp_W_Degi.MaxRows())
        return false;
    Sp_W_Degi.setActiveCell(1, row);
    const VisitKey k = worklistKey(m_desk, Sp_W_Degi, row);
    return !k.chartNo.isEmpty() && !k.ymd.isEmpty();
}

// Turns a waiting-list row into the current patient. The date is checked before anything is
// cleared, so a row without a valid one leaves the patient on screen untouched.
void ExamDeskShell::Sp_W_Degi_DblClick(int row)
{
    if (row < 1 || row > Sp_W_Degi.MaxRows())
        return;
    const VisitKey k = worklistKey(m_desk, Sp_W_Degi, row);
    const QDate date = QDate::fromString(k.ymd, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return;
    // Clearing comes first, then the header is filled, and the lookup comes last because it reads
    // the chart number and date from the header.
    clearPatient();
    const QSignalBlocker block(Mask_W_In);
    Mask_W_In->setText(k.chartNo);
    DateCombo_W_Slip->setDate(date);
    selectDepartment(k.kwa);
    Combo_W_Slip[1]->setCurrentIndex(k.sil < Combo_W_Slip[1]->count() ? k.sil : -1);
    if (k.ipwe == 1 || k.ipwe == 2)
        Option_W_IpWe[k.ipwe - 1]->setChecked(true);
    Mask_W_In_Enter();
}

// Looks up the person for the chart number and date in the header, then fills the panels, the
// history and, depending on the desk, the old slips. The panels come before the old slips, which
// are searched only when a name is shown.
void ExamDeskShell::Mask_W_In_Enter()
{
    const QString ymd = ymdOf(DateCombo_W_Slip);
    const QString chartNo = Mask_W_In->text().trimmed();
    Class_W_Rec_Person person;
    const bool found = !chartNo.isEmpty() && person.Find_B(chartNo, ymd);
    if (found) {
        Panel_W_Inf[0]->setText(person.Nm_T);
        Panel_W_Inf[1]->setText(orv::app::residentNumberShown(person.JuMin_T));
        QString sex;
        // The age is worked out for the slip date, not for today, and the same call fills in the
        // sex; that is why the sex label is set after the age label.
        Panel_W_Inf[3]->setText(Class_W_SubFunction::Nai_Calc_T(ymd, person.JuMin_T, sex));
        Panel_W_Inf[2]->setText(sex);
        loadHistory();
        if (m_desk.desk == Desk::Lab && examDeskHooks().LabResult_OrderOnly)
            examDeskHooks().LabResult_OrderOnly(*this, Check_W_Hidden && Check_W_Hidden->isChecked());
    }
    if (m_desk.desk == Desk::Physic) {
        // The therapy desk goes to its last tab if the check box asks for it and a person was
        // found, and it does not search the old slips here.
        if (found && SSCheck1->isChecked())
            SSTab_W_Chart->setCurrentIndex(SSTab_W_Chart->count() - 1);
        return;
    }
    Command_W_OldSlip_Click();
    if (m_desk.desk == Desk::Xray)
        SSTab_W_Chart->setCurrentIndex(1);
}

void ExamDeskShell::Command_W_OldSlip_Click()
{
    if (!patientLoaded())
        return;
    // The department goes in as the number before the dot and the period as the combo's index, so
    // "2.6개월" is passed as 2.
    ChartModule().OldSlip_Search(Sp_W_SlipOld, Sp_W_Month, Mask_W_In->text().trimmed(), ymdOf(DateCombo_W_Slip),
                                 short(ComBo_W_SlipOld[0]->currentText().left(2).toInt()),
                                 short(ComBo_W_SlipOld[1]->currentIndex()), Check_W_SlipOld[0]->isChecked(),
                                 Check_W_SlipOld[1]->isChecked(), Check_W_SlipOld[2]->isChecked(),
                                 Check_W_SlipOld[3]->isChecked(), false, false, false);
}

// Empties the person's panels and the desk's own data but leaves the chart number, date and
// department in the header. Callers that bring a new patient run it before filling the header.
void ExamDeskShell::clearPatient()
{
    for (QLabel *p : Panel_W_Inf)
        p->clear();
    Sp_W_SlipOld.setMaxRows(0);
    const ExamDeskHooks &h = examDeskHooks();
    switch (m_desk.desk) {
    case Desk::Lab:
        if (h.LabPatient_Clear)
            h.LabPatient_Clear(*this);
        break;
    case Desk::Xray:
        if (h.Patient_Clear)
            h.Patient_Clear(*this);
        break;
    case Desk::Physic:
        Tree_W_List->clear();
        Sp_W_PhysicSetup.setMaxRows(0);
        Sp_W_PhyList.setMaxRows(0);
        physicLines.clear();
        break;
    }
}

void ExamDeskShell::patientSearch(bool byF1)
{
    // Emptied first so that a number found afterwards can only come from this search. If it is
    // still empty, nobody was chosen and the present patient stays.
    Public_Dim().ChartNo_T.clear();
    if (byF1 && Sp_W_PhysicSetup_View)
        Sp_W_PhysicSetup_View->setFocus();
    DeskRegistry::open(QStringLiteral("frm_W_Search_Person"), true);
    if (Public_Dim().ChartNo_T.isEmpty())
        return;
    clearPatient();
    const QSignalBlocker block(Mask_W_In);
    Mask_W_In->setText(Public_Dim().ChartNo_T);
    Mask_W_In_Enter();
}

// Runs once a second, counting up to the desk's reload limit.
void ExamDeskShell::Timer1_Tick()
{
    ++PublicState::Timer_Count_I;
    if (PublicState::Timer_Count_I < m_desk.reloadTicks)
        return;
    // The reload waits for a later tick while a box is up (its own
    // failure's included: the box's event loop runs the timer) or the user
    // types in a cell: a failure's box would take the focus from the cell's
    // editor, which would then put its half-typed text into the cell.
    if (orv::app::boxWouldInterrupt())
        return;
    TimerReads unasked;
    WaitingList_Load();
    // Set here because WaitingList_Load resets the count only for desks with `resetsTicks`. A
    // postponed reload does not get this far, so its count stays above the limit and the next tick
    // tries again.
    PublicState::Timer_Count_I = 0;
}

// Exit is handled before the cell edits, so an edit that cannot be ended does not hold the window
// open. All other commands need the edit finished first.
void ExamDeskShell::runRibbon(int index)
{
    if (index == kExitCommand) {
        Public_Dim().ChartNo_T.clear();
        close();
        return;
    }
    if (!orv::app::endCellEdits(this))
        return;
    const bool pauseTimer = m_desk.desk != Desk::Lab;
    // Keeps the automatic reload from changing the waiting list while the command runs or its
    // messages are open. The laboratory desk leaves its timer running.
    if (pauseTimer)
        Timer1->stop();
    if (index == 1)
        patientSearch(false);
    else if (index == 2)
        Exam_Complete();
    else if (index == m_desk.confirmIndex)
        Exam_Confirm();
    else if (index == 3 && m_desk.desk == Desk::Physic)
        treatmentAppointment();
    // After complete or confirm the therapy desk returns to the waiting list for the next patient.
    if (m_desk.desk == Desk::Physic && (index == 2 || index == m_desk.confirmIndex))
        SSTab_W_Chart->setCurrentIndex(0);
    if (pauseTimer)
        Timer1->start();
}

void ExamDeskShell::printWorklist()
{
    QPrinter printer;
    GridPrinter(Sp_W_Degi).print(printer);
}

bool ExamDeskShell::eventFilter(QObject *watched, QEvent *event)
{
    // Only the user's own move into the box clears the patient, not the
    // window coming to the front with the box focused.
    if (watched == Mask_W_In && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        Class_W_SubFunction::Text_Block(Mask_W_In, false, 1);
        clearPatient();
        if (m_desk.desk == Desk::Lab) {
            if (examDeskHooks().LabResult_OrderOnly)
                examDeskHooks().LabResult_OrderOnly(*this, false);
        } else {
            // The X-ray and therapy desks go back to the waiting list once the patient is cleared.
            SSTab_W_Chart->setCurrentIndex(0);
        }
    }
    if (Sp_W_Degi_View && watched == Sp_W_Degi_View->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::RightButton) {
            // Below the last row indexAt gives row -1, which becomes 0 here and opens no menu.
            const int row = Sp_W_Degi_View->indexAt(e->position().toPoint()).row() + 1;
            if (row >= 1 && Sp_W_Degi_RightClick(row))
                Menu_Wait_Inf->popup(e->globalPosition().toPoint());
            // The right press stops here even when no menu opened, so the view does not handle it
            // a second time. Other buttons go on to the view.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExamDeskShell::closeEvent(QCloseEvent *event)
{
    // Stopped first so that no reload starts while the window goes.
    Timer1->stop();
    // The options are stored as -1 for checked and 0 for not; firstActivation takes any value but
    // 0 as checked. Each box exists on its own desk only, so the other desks leave that file
    // alone.
    if (Chk_M_Chamgo)
        DeskOptions::write(DeskOptions::labStdFile(), Chk_M_Chamgo->isChecked() ? -1 : 0);
    if (SSCheck1)
        DeskOptions::write(DeskOptions::physicChartFile(), SSCheck1->isChecked() ? -1 : 0);
    QWidget::closeEvent(event);
}

} // namespace orv::examdesks
