/*
 * Builds the appointment window and drives its entry box, time grid and day lists. The constructor
 * creates the widgets and connects them. Each show then checks the user's right, fills the boxes
 * from the settings and takes over the patient held in Public_Dim. Calendar clicks and tab changes
 * lead to Load_Reservations, while focus and key events of the watched boxes pass through
 * eventFilter to entryKey. `m_loading` is true from construction until the first load ends, and
 * again during each later load, so that filling the tabs doesn't start a reload per signal.
 */
#include "reception/ui/appointments/frm_w_reserve_ii.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/devices/printerchoices.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/session/listbar.h"
#include "app/settings/setup_rec.h"
#include "app/ui/combofillers.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "reception/appointments/appointmentslip.h"
#include "reception/records/class_w_rec_person.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::reception;

namespace {

constexpr int kBookCols = 7;

QString buttonName(int i) { return QStringLiteral("Com_W_Reserve_%1").arg(i); }

// Both appointment lists come from here, so they share columns and row key. The model starts
// without rows; row 0 takes the headings and columns count from 1, so column 7 reads headers[6].
SpreadModel *bookList(QObject *parent)
{
    auto *m = new SpreadModel(0, kBookCols, parent);
    const char *headers[kBookCols] = {"예약일자", "챠트번호", "환자성명", "예약시간", "예 약 명", "진 료 과", "진 료 실"};
    for (int c = 1; c <= kBookCols; ++c)
        m->setText(0, c, QString::fromUtf8(headers[c - 1]));
    // An appointment is told apart by its date and chart number.
    m->setRowKey({1, 2});
    return m;
}

// Only the appointment-kind boxes pass `editable`: a kind may be typed freely, while departments,
// rooms and printers must be picked from their lists.
QComboBox *combo(const QString &name, QWidget *parent, bool editable = false)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    return c;
}

} // namespace

// connectControls has to come last: it dereferences all nine buttons, and these are spread over
// the three builders (0, 1, 2, 7, 8 in the entry box, 5 and 6 above the time grid, 3 and 4 above
// the day lists).
frm_W_Reserve_II::frm_W_Reserve_II(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Reserve_II"));
    setWindowTitle(QStringLiteral("예약관리"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(buildEntry());
    left->addWidget(buildTimeView(), 1);
    layout->addLayout(left, 3);
    layout->addWidget(buildDayView(), 2);
    connectControls();
    resize(1180, 720);
}

QWidget *frm_W_Reserve_II::buildEntry()
{
    auto *box = new QGroupBox(QStringLiteral("[ 예약환자 정보 ]"), this);
    auto *form = new QFormLayout;
    for (int i = 0; i < 2; ++i) {
        Mask_W_In[i] = new QLineEdit(box);
        Mask_W_In[i]->setObjectName(QStringLiteral("Mask_W_In_%1").arg(i));
    }
    Mask_W_In[0]->setMaxLength(15);
    // With this mask an empty box still returns its colons as text, so a test for "no time" must
    // strip them first, as entryKey does.
    Mask_W_In[1]->setInputMask(QStringLiteral("99:99:99"));
    Text_W_In = new QLineEdit(box);
    Text_W_In->setObjectName(QStringLiteral("Text_W_In"));
    DateCombo_W_In = new QDateEdit(box);
    DateCombo_W_In->setObjectName(QStringLiteral("DateCombo_W_In"));
    DateCombo_W_In->setCalendarPopup(true);
    DateCombo_W_In->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // QDateEdit's own minimum lies in 1752; the range is widened so that earlier dates aren't
    // clamped.
    DateCombo_W_In->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    Combo_W_In[0] = combo(QStringLiteral("Combo_W_In_0"), box, true);
    limitToColumn(Combo_W_In[0], 50); // the kind of `reserve`
    Combo_W_In[1] = combo(QStringLiteral("Combo_W_In_1"), box);
    Combo_W_In[2] = combo(QStringLiteral("Combo_W_In_2"), box);
    Combo_W_Printer = combo(QStringLiteral("Combo_W_Printer_0"), box);
    form->addRow(QStringLiteral("챠트번호"), Mask_W_In[0]);
    form->addRow(QStringLiteral("수진자명"), Text_W_In);
    form->addRow(QStringLiteral("예약일자"), DateCombo_W_In);
    form->addRow(QStringLiteral("예약시간"), Mask_W_In[1]);
    form->addRow(QStringLiteral("진 료 과"), Combo_W_In[1]);
    form->addRow(QStringLiteral("진 료 실"), Combo_W_In[2]);
    form->addRow(QStringLiteral("예약명칭"), Combo_W_In[0]);
    form->addRow(QStringLiteral("예약증 프린터"), Combo_W_Printer);
    auto *buttons = new QHBoxLayout;
    // `index` is the place in Com_W_Reserve, which connectControls ties to an action; the order of
    // the rows is the order on screen. A button can be moved by moving its row, but changing its
    // index changes what it does.
    const struct {
        int index;
        const char *caption;
        const char *tip;
    } kButtons[] = {{0, "저  장", "예약 저장 (Insert)"}, {1, "삭  제", "예약 삭제 (F12)"},
                    {2, "예약증출력", "예약증 출력"},    {8, "색 인", "예약 저장 (Insert)"},
                    {7, "종  료", "예약 종료 (Esc)"}};
    for (const auto &b : kButtons) {
        Com_W_Reserve[b.index] = new QPushButton(QString::fromUtf8(b.caption), box);
        Com_W_Reserve[b.index]->setToolTip(QString::fromUtf8(b.tip));
        buttons->addWidget(Com_W_Reserve[b.index]);
    }
    auto *v = new QVBoxLayout(box);
    v->addLayout(form);
    v->addLayout(buttons);
    return box;
}

QWidget *frm_W_Reserve_II::buildTimeView()
{
    auto *box = new QGroupBox(QStringLiteral("[ 의사별 예약현황 ]"), this);
    auto *v = new QVBoxLayout(box);
    auto *row = new QHBoxLayout;
    const char *labels[3] = {"예 약 명", "진 료 과", "진 료 실"};
    for (int i = 0; i < 3; ++i) {
        Combo_W_Search[i] = combo(QStringLiteral("Combo_W_Search_%1").arg(i), box, i == 0);
        row->addWidget(new QLabel(QString::fromUtf8(labels[i]), box));
        row->addWidget(Combo_W_Search[i], 1);
    }
    Com_W_Reserve[5] = new QPushButton(QStringLiteral("열  기"), box);
    Com_W_Reserve[6] = new QPushButton(QStringLiteral("출  력"), box);
    row->addWidget(Com_W_Reserve[5]);
    row->addWidget(Com_W_Reserve[6]);
    v->addLayout(row);
    // The model belongs to the window and the view to its group box. Row 0 holds the slot
    // headings, so hours and slots both count from 1.
    Sp_W_ReserveTime = new SpreadModel(TimeGrid::Hours, TimeGrid::Slots, this);
    for (int c = 1; c <= TimeGrid::Slots; ++c)
        Sp_W_ReserveTime->setText(0, c, slotHeader(c));
    timeView = new SpreadView(Sp_W_ReserveTime, box);
    timeView->setObjectName(QStringLiteral("Sp_W_ReserveTime"));
    // Without this policy Qt doesn't emit customContextMenuRequested, and right clicks on the grid
    // would never reach timeGridRightClicked.
    timeView->setContextMenuPolicy(Qt::CustomContextMenu);
    timeView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    v->addWidget(timeView, 1);
    return box;
}

QWidget *frm_W_Reserve_II::buildDayView()
{
    auto *box = new QGroupBox(QStringLiteral("[ 예약일자별 예약현황 ]"), this);
    auto *v = new QVBoxLayout(box);
    Cal_W_Reserve = new QCalendarWidget(box);
    Cal_W_Reserve->setObjectName(QStringLiteral("Cal_W_Reserve"));
    v->addWidget(Cal_W_Reserve);
    // A bare tab bar: its tabs have no pages and serve only as a choice of appointment kind, while
    // the lists below stay the same widgets.
    Tab_W_Rev = new QTabBar(box);
    Tab_W_Rev->setObjectName(QStringLiteral("Tab_W_Rev"));
    v->addWidget(Tab_W_Rev);
    Tab_W_Degi = new QTabWidget(box);
    Tab_W_Degi->setObjectName(QStringLiteral("Tab_W_Degi"));
    // The department pages hold nothing but a bar of room tabs, so the height is capped to leave
    // the space to the lists.
    Tab_W_Degi->setMaximumHeight(64);
    v->addWidget(Tab_W_Degi);
    auto *row = new QHBoxLayout;
    Com_W_Reserve[3] = new QPushButton(QStringLiteral("열  기"), box);
    Com_W_Reserve[4] = new QPushButton(QStringLiteral("출  력"), box);
    row->addStretch(1);
    row->addWidget(Com_W_Reserve[3]);
    row->addWidget(Com_W_Reserve[4]);
    v->addLayout(row);
    SSIndexTab1 = new QTabWidget(box);
    SSIndexTab1->setObjectName(QStringLiteral("SSIndexTab1"));
    SP_W_ReserveList = bookList(this);
    SP_W_ReserveListPer = bookList(this);
    dayView = new SpreadView(SP_W_ReserveList, SSIndexTab1);
    dayView->setObjectName(QStringLiteral("SP_W_ReserveList"));
    patientView = new SpreadView(SP_W_ReserveListPer, SSIndexTab1);
    patientView->setObjectName(QStringLiteral("SP_W_ReserveListPer"));
    SSIndexTab1->addTab(dayView, QStringLiteral("일자별 예약자 리스트"));
    SSIndexTab1->addTab(patientView, QStringLiteral("개인별 예약 리스트"));
    v->addWidget(SSIndexTab1, 1);
    return box;
}

void frm_W_Reserve_II::connectControls()
{
    // QDialog lets Enter press an auto-default button. With that off, Enter in a box that entryKey
    // doesn't watch, such as the date, can't set off a save or a deletion.
    for (int i = 0; i < 9; ++i) {
        Com_W_Reserve[i]->setObjectName(buttonName(i));
        Com_W_Reserve[i]->setAutoDefault(false);
    }
    // Button 7 is absent because it closes the dialog through reject instead of calling a method
    // of this class.
    const std::pair<int, void (frm_W_Reserve_II::*)()> actions[] = {
        {0, &frm_W_Reserve_II::Save_Reservation},      {1, &frm_W_Reserve_II::Delete_Reservation},
        {2, &frm_W_Reserve_II::Print_Reservation_Slip}, {3, &frm_W_Reserve_II::Load_Reservations},
        {4, &frm_W_Reserve_II::Print_Day_List},         {5, &frm_W_Reserve_II::Build_Time_Grid},
        {6, &frm_W_Reserve_II::Print_Time_Grid},        {8, &frm_W_Reserve_II::searchPatient},
    };
    for (const auto &[i, action] : actions)
        connect(Com_W_Reserve[i], &QPushButton::clicked, this, action);
    connect(Com_W_Reserve[7], &QPushButton::clicked, this, &QDialog::reject);
    // The exit leaves an open cell edit to the window's going, which cancels it.
    Com_W_Reserve[7]->setFocusPolicy(Qt::NoFocus);
    // The `clicked` signal comes from the mouse only, so setting the date in loadWindow doesn't
    // arrive here.
    connect(Cal_W_Reserve, &QCalendarWidget::clicked, this, &frm_W_Reserve_II::dayChosen);
    connect(Tab_W_Rev, &QTabBar::currentChanged, this, [this] {
        if (!m_loading)
            Load_Reservations();
    });
    connect(Tab_W_Degi, &QTabWidget::currentChanged, this, [this] {
        if (!m_loading)
            Load_Reservations();
    });
    // Model indexes count from 0 and the handlers from 1, so the first row is passed as 1. A
    // double click also delivers a plain click first, so dayListClicked has run by the time
    // dayListDoubleClicked does.
    connect(dayView, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { dayListClicked(i.row() + 1); });
    connect(dayView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { dayListDoubleClicked(i.row() + 1); });
    connect(timeView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { timeGridClicked(i.row() + 1, i.column() + 1); });
    connect(timeView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex i = timeView->indexAt(at);
        // A right click beside the cells gives an invalid index and is ignored.
        if (i.isValid())
            timeGridRightClicked(i.row() + 1, i.column() + 1);
    });
    // The boxes whose focus and keys eventFilter handles. The date, the room and the other search
    // boxes aren't among them and keep Qt's own key handling. The casts give the list one element
    // type.
    for (QWidget *w : {static_cast<QWidget *>(Mask_W_In[0]), static_cast<QWidget *>(Text_W_In),
                       static_cast<QWidget *>(Mask_W_In[1]), static_cast<QWidget *>(Combo_W_In[0]),
                       static_cast<QWidget *>(Combo_W_In[1]), static_cast<QWidget *>(Combo_W_Search[0])})
        orv::app::watchEvents(w, this);
}

// Must run before firstActivation, which selects positions in the boxes filled here.
void frm_W_Reserve_II::loadWindow()
{
    const SetupRecord &s = Setup_Rec();
    for (QComboBox *c : {Combo_W_In[1], Combo_W_Search[1]})
        Class_W_SubFunction::Combo_Item_In_Kwa(c);
    for (QComboBox *c : {Combo_W_In[2], Combo_W_Search[2]})
        Class_W_SubFunction::Combo_Item_In_Sil(c);
    for (QComboBox *c : {Combo_W_In[0], Combo_W_Search[0]}) {
        c->clear();
        // Blank entries are skipped, so an item's position isn't its entry number: with entry 2
        // blank, entry 3 becomes item 1, counted from 0.
        for (short k = 1; k <= Class_W_Setup_Public_Hang::kEntries; ++k) {
            const QString kind = s.Kwa(s.User.UserKwaTabIndex).Hang.Reserve(k);
            if (!kind.trimmed().isEmpty())
                c->addItem(kind);
        }
        // Qt selects the first item added to an empty combo box; this undoes it so that both kind
        // boxes start blank.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    Combo_W_Printer->clear();
    Combo_W_Printer->addItems(printerChoices());
    // A stored position beyond the list leaves no printer selected.
    Combo_W_Printer->setCurrentIndex(s.User.Printer_Rev_I);
    DateCombo_W_In->setDate(Clock::today());
    Cal_W_Reserve->setSelectedDate(Clock::today());
    Class_W_SubFunction::Form_Center(this, width(), height());
}

// Every permitted show repeats the whole loading. On refusal nothing is loaded and `m_loading`
// keeps its value.
void frm_W_Reserve_II::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (Pass().Pass_Reserve_I == 0) {
        MsgBox(ListBar::refusalText(), Msg::Information, ListBar::refusalTitle());
        // The window is still in the middle of being shown, so closing waits for the event loop.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    m_loading = true;
    loadWindow();
    firstActivation();
    m_loading = false;
}

// The order matters: the tabs must exist before the day is loaded, and Clear_Entry blanks the name
// and time, so the handed-over patient and the current time are filled in after it.
void frm_W_Reserve_II::firstActivation()
{
    Combo_W_Search[1]->setCurrentIndex(0);
    Combo_W_Search[2]->setCurrentIndex(0);
    buildTabs();
    Clear_Entry();
    Load_Reservations();
    Mask_W_In[0]->setText(Public_Dim().ChartNo_T);
    // Seconds are set to zero: at 14:37:52 the box proposes 14:37:00.
    Mask_W_In[1]->setText(Clock::now().toString(QStringLiteral("HH:mm")) + QStringLiteral(":00"));
    Text_W_In->setText(Public_Dim().Nm_T);
    Load_Patient_Reservations();
    // With a patient handed over the patient's own list is in front, otherwise the day's list.
    SSIndexTab1->setCurrentIndex(Public_Dim().ChartNo_T.trimmed().isEmpty() ? 0 : 1);
    // Focus in the chart-number box would start a new entry and drop the
    // patient handed over.
    Mask_W_In[1]->setFocus();
}

// Call only while `m_loading` is true: removing and adding tabs changes the current tab, and each
// change would otherwise reload the day.
void frm_W_Reserve_II::buildTabs()
{
    const SetupRecord &s = Setup_Rec();
    while (Tab_W_Rev->count() > 0)
        Tab_W_Rev->removeTab(0);
    Tab_W_Rev->addTab(QStringLiteral("전    부"));
    for (short k = 1; k <= Class_W_Setup_Public_Hang::kEntries; ++k) {
        const QString kind = s.Kwa(1).Hang.Reserve(k);
        // Stopping at the first blank keeps tab k equal to entry k, with tab 0 standing for all
        // kinds.
        if (kind.trimmed().isEmpty())
            break;
        Tab_W_Rev->addTab(kind);
    }
    while (Tab_W_Degi->count() > 0) {
        QWidget *page = Tab_W_Degi->widget(0);
        // removeTab only detaches the page, so it is deleted here. `roomTabs` points to the same
        // bars and is emptied right after the loop, before anything can use the dangling pointers.
        Tab_W_Degi->removeTab(0);
        delete page;
    }
    roomTabs.clear();
    const int departments = s.User.AskKwaSu_I;
    int most = 0;
    // The page for all departments needs as many room tabs as the largest department: with 2, 5
    // and 3 rooms it gets 5.
    for (int k = 1; k <= departments; ++k)
        most = std::max<int>(most, s.Kwa(k).Hos.JinRouSilSu_I);
    // Adds the bar to Tab_W_Degi and `roomTabs` together, so a page's index is valid in both: 0
    // for all departments, k for department k. The room tabs are added before the signal is
    // connected, and the tab widget takes ownership of the bar.
    auto addDepartment = [this](const QString &caption, const QStringList &rooms) {
        auto *bar = new QTabBar;
        bar->setObjectName(QStringLiteral("roomTabs_%1").arg(roomTabs.size()));
        for (const QString &r : rooms)
            bar->addTab(r);
        connect(bar, &QTabBar::currentChanged, this, [this] {
            if (!m_loading)
                Load_Reservations();
        });
        Tab_W_Degi->addTab(bar, caption);
        roomTabs << bar;
    };
    QStringList rooms{QStringLiteral("모든실")};
    // Tab 0 is all rooms, so tab i is room i. The label is the number followed by the doctor's
    // name from the first department's settings, or by the general word for a room when that name
    // is blank.
    for (short i = 1; i <= most; ++i) {
        const QString dr = s.Kwa(1).Hang.DrName(i);
        rooms << QString::number(i) + (dr.trimmed().isEmpty() ? QStringLiteral("진료실") : dr);
    }
    addDepartment(QStringLiteral("모든과"), rooms);
    for (int k = 1; k <= departments; ++k) {
        const QString item = Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(s.Kwa(k).Hos.Kwa_I));
        QStringList pages{QStringLiteral("모든실")};
        for (int i = 1; i <= s.Kwa(k).Hos.JinRouSilSu_I; ++i)
            pages << QString::number(i) + QStringLiteral("진료실");
        // The caption joins characters 1-2 and 4-5 of the department item and drops the third:
        // "abcdef" would give "abde".
        addDepartment(item.left(2) + item.mid(3, 2), pages);
    }
}

// Chart number and date are left as they are. Department and room go back to the user's own.
void frm_W_Reserve_II::Clear_Entry()
{
    const SetupRecord &s = Setup_Rec();
    Mask_W_In[1]->setText(QString());
    Text_W_In->clear();
    Combo_W_In[0]->setEditText(QString());
    selectDepartment(s.User.User_Kwa_Ask_I);
    // The room number itself is the list position; one past the end selects nothing, as 3 does in
    // a list of three.
    Combo_W_In[2]->setCurrentIndex(s.User.User_JinRouSil_I < Combo_W_In[2]->count() ? s.User.User_JinRouSil_I : -1);
}

// Turns a department code into its list position; a code without a place in the list clears the
// selection.
void frm_W_Reserve_II::selectDepartment(short kwa)
{
    const int at = Class_W_Const::Kwa_Position_I(kwa);
    Combo_W_In[1]->setCurrentIndex(at >= 0 && at < Combo_W_In[1]->count() ? at : -1);
}

void frm_W_Reserve_II::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Insert: Save_Reservation(); return;
    case Qt::Key_F12: Delete_Reservation(); return;
    default: QDialog::keyPressEvent(event); // Esc closes
    }
}

// Returning true swallows the event. Focus events are always passed on, since the box itself needs
// them.
bool frm_W_Reserve_II::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            // Deferred because a mouse press that gives the focus then places the cursor and would
            // drop the selection. With `edit` as context the call is cancelled if the box is
            // destroyed.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
            // Any focus in the chart-number box starts a new entry, including going back to it
            // with Up from the name. Code that fills in a patient must therefore put the focus
            // elsewhere.
            if (edit == Mask_W_In[0])
                Clear_Entry();
        }
    } else if (event->type() == QEvent::KeyPress) {
        if (entryKey(watched, static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true when the key was used, which keeps it from the box and the dialog. Enter leads
// through chart number, name, time, kind, department and room, which differs from the order of the
// rows on screen.
bool frm_W_Reserve_II::entryKey(QObject *box, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (box == Mask_W_In[0]) {
        if (enter) {
            // Only Enter looks up the name and the patient's appointments; Down moves on without
            // touching them.
            Text_W_In->setText(Class_W_Rec_Person().Find_PersonName_T(Mask_W_In[0]->text().trimmed()));
            Load_Patient_Reservations();
        }
        if (enter || key == Qt::Key_Down)
            Text_W_In->setFocus();
        return enter || key == Qt::Key_Down;
    }
    if (box == Text_W_In) {
        if (enter || key == Qt::Key_Down)
            Mask_W_In[1]->setFocus();
        else if (key == Qt::Key_Up)
            Mask_W_In[0]->setFocus();
        return enter || key == Qt::Key_Down || key == Qt::Key_Up;
    }
    if (box == Mask_W_In[1]) {
        if (enter) {
            // An empty masked box reads "::", hence the removal of the colons. It works on a copy,
            // so a time already typed stays as it is.
            if (Mask_W_In[1]->text().remove(u':').trimmed().isEmpty())
                Mask_W_In[1]->setText(Clock::nowHms());
            Combo_W_In[0]->setFocus();
        } else if (key == Qt::Key_Down || key == Qt::Key_Up) {
            Text_W_In->setFocus();
        }
        return enter || key == Qt::Key_Down || key == Qt::Key_Up;
    }
    // From here on the box is a combo box: the arrow keys are left to it for changing its item,
    // and only Enter is taken.
    if (!enter)
        return false;
    if (box == Combo_W_In[0])
        Combo_W_In[1]->setFocus();
    else if (box == Combo_W_In[1])
        Combo_W_In[2]->setFocus();
    else if (box == Combo_W_Search[0])
        Build_Time_Grid();
    return true;
}

void frm_W_Reserve_II::searchPatient()
{
    // Cleared first so that a number found afterwards can only come from this search. If none is
    // chosen, the entry keeps its chart number and name.
    Public_Dim().ChartNo_T.clear();
    DeskRegistry::open(QStringLiteral("frm_W_Search_Person"), true);
    // Focus moves to the time box before the patient is filled in, because focus in the
    // chart-number box would clear the name again.
    Mask_W_In[1]->setFocus();
    if (!Public_Dim().ChartNo_T.isEmpty()) {
        Mask_W_In[0]->setText(Public_Dim().ChartNo_T);
        Text_W_In->setText(Public_Dim().Nm_T);
    }
}

void frm_W_Reserve_II::dayChosen(const QDate &day)
{
    if (m_loading)
        return;
    Load_Reservations();
    // The clicked day also becomes the date of the entry; Load_Reservations isn't given it as an
    // argument.
    DateCombo_W_In->setDate(day);
}
