/*
 * Builds and serves the side pages of a chart window: admission data, day payments, inpatients by
 * room and insurance. Each page puts a grid over a model in the window's ChartScreen; a load reads
 * the page's drop-downs and boxes into a filter and lets the chart library fill the model.
 * Choosing a patient in a list, or in one of the two windows opened from here, ends in
 * openListedPatient, which brings the chart number into the window as if it had been typed. Those
 * windows hand the number over through Public_Dim().ChartNo_T. The doctor's and the administration
 * chart share the code and branch on the window's variant.
 */
#include "chartwin/ui/panels/sidepanels.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/db/class_w_dimpublic.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/session/listbar.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/kwalists.h"
#include "app/ui/spreadview.h"
#include "chart/panels/daypayments.h"
#include "chart/panels/inpatientgrid.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/panels/insurancepanel.h"
#include "chart/panels/roomlist.h"
#include "chartwin/ui/chartwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
namespace Grid = orv::chart::InpatientGrid;

namespace orv::chartwin {

namespace {

// The page must already have a layout, as those from sidePage do. The name serves both as object
// name and as key in w.grids.
SpreadView *sideGrid(ChartWindow &w, SpreadModel &model, const char *name, QWidget *page)
{
    auto *view = new SpreadView(&model, page);
    view->setObjectName(QLatin1String(name));
    w.grids.insert(QLatin1String(name), view);
    page->layout()->addWidget(view);
    return view;
}

QWidget *sidePage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(1, 1, 1, 1);
    return page;
}

void setHeads(SpreadModel &g, const QStringList &heads)
{
    // Only widens the grid, so extra columns of the model stay. Headings go to row 0 from column
    // 1, so heading c comes from list position c - 1.
    g.setMaxCols(std::max<int>(g.MaxCols(), int(heads.size())));
    for (int c = 1; c <= heads.size(); ++c)
        g.setText(0, c, heads.at(c - 1));
}

// Shows the tool tip that `tip` gives for the row under the pointer.
class RowTipFilter : public QObject
{
public:
    RowTipFilter(SpreadView *view, std::function<QString(int row)> tip)
        : QObject(view), m_view(view), m_tip(std::move(tip))
    {
        // Item views get their tool tip events on the viewport, so that is what is watched. The
        // filter is a child of the view and goes with it.
        orv::app::watchEvents(view->viewport(), this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        auto *help = static_cast<QHelpEvent *>(event);
        // The event's position is relative to the viewport, which is what indexAt expects.
        const QModelIndex index = m_view->indexAt(help->pos());
        const QString text = index.isValid() ? m_tip(index.row() + 1) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, m_view);
        // Taken as handled even without a text: the old tip has been hidden, and the view must not
        // put up one of its own.
        return true;
    }

private:
    SpreadView *m_view;
    std::function<QString(int)> m_tip;
};

// ---- Admission panel

void wireInpatientView(ChartWindow &w, SpreadView *view)
{
    ChartScreen &s = w.screen();
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
            [&w](const QModelIndex &now, const QModelIndex &was) {
                const int col = now.column() + 1;
                // The caption follows the column only: moving from column 2 to 3 shows
                // stayCaption(3), while moving up or down within column 3 changes nothing. Column
                // 1 and a cleared cursor (which gives column 0) leave the caption as it was.
                if (w.variant == ChartVariant::Administration && col > 1 && col != was.column() + 1)
                    if (QLabel *caption = w.Panel_W_Chart.value(21))
                        caption->setText(orv::chart::stayCaption(col));
            });
    // The callback gets the column before the row. Only row 1 and the department row are passed
    // on; edits in other rows need no follow-up here.
    orv::app::watchUserCellChanges(view, [&s](int col, int row) {
        if (row == 1 || row == Grid::kDepartmentRow)
            orv::chart::IpInf_ComboChanged(s, col, row);
    });
    if (w.variant == ChartVariant::Administration)
        QObject::connect(view, &QAbstractItemView::clicked, view, [&s](const QModelIndex &i) {
            if (i.row() + 1 == Grid::kDepartmentRow)
                orv::chart::IpInf_DepartmentButton(s, i.column() + 1);
        });
}

} // namespace

QWidget *inpatientPage(ChartWindow &w, QWidget *parent)
{
    const bool doctor = w.variant == ChartVariant::Doctor;
    ChartScreen &s = w.screen();
    // The rows must be set up before the view is widened below, because widenToTexts measures the
    // label column down to MaxRows.
    Grid::setUp(s.Sp_W_IpInf, doctor ? Grid::kDoctorRows : Grid::kAdminRows);
    QWidget *page = sidePage(parent);
    SpreadView *view = sideGrid(w, s.Sp_W_IpInf, "Sp_W_IpInf", page);
    view->widenToTexts(Grid::kLabelCol, 1, Grid::kLabelCol, s.Sp_W_IpInf.MaxRows());
    wireInpatientView(w, view);
    return page;
}

namespace {

void showInpatientPage(ChartWindow &w)
{
    auto *page = w.findChild<QWidget *>(QStringLiteral("Page_IpInf"));
    // A tab page is not a direct child of its QTabWidget, so the search climbs the parents until
    // it meets one. Without the page or a tab set around it, nothing happens.
    for (QWidget *p = page ? page->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
            tabs->setCurrentWidget(page);
            return;
        }
}

} // namespace

void inpatientManagement(ChartWindow &w)
{
    // Runs before the window opens, since both sides share Public_Dim. An empty chart number
    // afterwards opens no patient; any other is opened as an inpatient.
    w.Public_Dim_Set_B();
    DeskRegistry::open(QStringLiteral("frm_W_Ip_Inf"), true);
    const QString chartNo = Public_Dim().ChartNo_T;
    if (!chartNo.isEmpty())
        openListedPatient(w, chartNo, true);
}

// ---- Day payments

namespace {

orv::chart::PaymentListFilter paymentFilter(ChartWindow &w)
{
    // Each control is optional: without the date box the day is today, and without a drop-down its
    // fields keep the filter's defaults. The date and check boxes are found by the object names
    // that paymentPage gives them.
    orv::chart::PaymentListFilter f;
    const auto *date = w.findChild<QDateEdit *>(QStringLiteral("DateCombo_W_SuNap"));
    f.ymd = (date ? date->date() : Clock::today()).toString(QStringLiteral("yyyyMMdd"));
    if (QComboBox *kwa = w.Combo_W_SuNap[0]) {
        f.kwaIndex = kwa->currentIndex();
        f.kwaItem = kwa->currentText();
    }
    if (QComboBox *room = w.Combo_W_SuNap[1])
        f.roomIndex = std::max(room->currentIndex(), 0);
    const auto *inpatients = w.findChild<QCheckBox *>(QStringLiteral("Check_W_SuNap"));
    f.inpatients = inpatients && inpatients->isChecked();
    return f;
}

} // namespace

void suNapListLoad(ChartWindow &w)
{
    orv::chart::LoadPaymentList(w.screen().Sp_W_SuNap, paymentFilter(w), w.variant);
}

namespace {

void paymentLineOpen(ChartWindow &w, int row)
{
    const orv::chart::PaymentLineChart c = orv::chart::paymentLineChart(w.screen().Sp_W_SuNap, row);
    // A row that gives no valid chart is ignored. Otherwise the line's own day goes along, so the
    // chart opens on that day and not on the one it was showing.
    if (c.valid)
        openListedPatient(w, c.chartNo, c.inpatient, c.ymd);
}

void suNapDepartmentChosen(ChartWindow &w)
{
    QComboBox *kwa = w.Combo_W_SuNap[0], *room = w.Combo_W_SuNap[1];
    // With more than two departments in the list, choosing the first entry sets the room back to
    // its first entry and locks it. With two or fewer, even the first entry goes on to fill the
    // rooms.
    if (kwa->count() > 2 && kwa->currentIndex() == 0) {
        room->setCurrentIndex(0);
        room->setEnabled(false);
        return;
    }
    room->setEnabled(true);
    // The number is read from the first two characters of the item, so the department items must
    // begin with it.
    Class_W_SubFunction::Kwa_To_Sil_Setting(room, short(leadingNumber(kwa->currentText().left(2))));
}

void wirePaymentView(ChartWindow &w, SpreadView *view)
{
    SpreadModel &g = w.screen().Sp_W_SuNap;
    QObject::connect(view, &QAbstractItemView::doubleClicked, view,
            [&w](const QModelIndex &i) { paymentLineOpen(w, i.row() + 1); });
    new RowTipFilter(view, [&g](int row) { return orv::chart::paymentTip(g, row); });
    // Sorting by the headings belongs to the doctor's chart alone; double click and tool tip above
    // serve both charts.
    if (w.variant != ChartVariant::Doctor)
        return;
    QHeaderView *head = view->horizontalHeader();
    QObject::connect(head, &QHeaderView::sectionClicked, view, [&g](int section) {
        if (g.MaxRows() > 0)
            orv::chart::sortPaymentLines(g, section + 1, Qt::AscendingOrder);
    });
    head->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(head, &QWidget::customContextMenuRequested, view, [&g, head](const QPoint &pos) {
        // Right click sorts downwards, left click upwards. A position beyond the last heading
        // gives section -1 and is ignored; sections count from 0 and grid columns from 1.
        const int section = head->logicalIndexAt(pos);
        if (section >= 0 && g.MaxRows() > 0)
            orv::chart::sortPaymentLines(g, section + 1, Qt::DescendingOrder);
    });
}

} // namespace

QWidget *paymentPage(ChartWindow &w, QWidget *parent)
{
    QWidget *page = sidePage(parent);
    auto *date = new QDateEdit(Clock::today(), page);
    // paymentFilter looks this name up, as it does the check box's; with another name the list
    // would silently load for today.
    date->setObjectName(QStringLiteral("DateCombo_W_SuNap"));
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto *inpatients = new QCheckBox(QStringLiteral("입원포함"), page);
    inpatients->setObjectName(QStringLiteral("Check_W_SuNap"));
    auto *load = new QPushButton(QStringLiteral("조 회"), page);
    load->setObjectName(QStringLiteral("Command_W_SuNap"));
    auto *row = new QHBoxLayout;
    for (QWidget *c : std::initializer_list<QWidget *>{date, inpatients, load})
        row->addWidget(c);
    // The administration chart keeps its drop-downs aside until a page takes them.
    if (w.variant == ChartVariant::Administration)
        for (QComboBox *c : w.Combo_W_SuNap)
            if (c) {
                row->addWidget(c);
                c->show();
            }
    // The row goes in before the grid is added, so the controls stand above it. The cast holds
    // because sidePage gives every page a QVBoxLayout.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    setHeads(w.screen().Sp_W_SuNap, {QStringLiteral("수진자명"), QStringLiteral("구분"), QStringLiteral("과"),
                                     QStringLiteral("실"), QStringLiteral("수납금액"), QStringLiteral("총진료비"),
                                     QStringLiteral("진료시간"), QStringLiteral("챠트번호"), QStringLiteral("일자")});
    wirePaymentView(w, sideGrid(w, w.screen().Sp_W_SuNap, "Sp_W_SuNap", page));
    QObject::connect(load, &QPushButton::clicked, page, [&w] { suNapListLoad(w); });
    // The drop-downs join the page after it is made.
    QTimer::singleShot(0, page, [&w] {
        // The timer fires once control is back in the event loop, and not at all if the page is
        // gone by then. The activated signal comes only from a choice by the user, so setting the
        // index in code does not refill the rooms.
        if (QComboBox *kwa = w.Combo_W_SuNap[0]; kwa && w.variant == ChartVariant::Doctor)
            QObject::connect(kwa, &QComboBox::activated, kwa, [&w] { suNapDepartmentChosen(w); });
    });
    return page;
}

// ---- Inpatients by room

void roomListLoad(ChartWindow &w)
{
    orv::chart::RoomListFilter f;
    // Index and text are both passed on; a drop-down the window does not have leaves the filter's
    // defaults.
    if (QComboBox *kwa = w.ComBo_W_Room[0]) {
        f.kwaIndex = kwa->currentIndex();
        f.kwaItem = kwa->currentText();
    }
    if (QComboBox *doctor = w.ComBo_W_Room[1]) {
        f.doctorIndex = doctor->currentIndex();
        f.doctorItem = doctor->currentText();
    }
    orv::chart::RoomList_Load(w.screen().Sp_W_RoomS, f);
}

namespace {

void roomLineOpen(ChartWindow &w, int row, bool showPanel)
{
    const QString chartNo = orv::chart::roomListChartNo(w.screen().Sp_W_RoomS, row);
    // A line without a chart number opens nothing and leaves the current chart alone.
    if (chartNo.isEmpty())
        return;
    openListedPatient(w, chartNo, true);
    if (showPanel)
        showInpatientPage(w);
}

} // namespace

QWidget *roomPage(ChartWindow &w, QWidget *parent)
{
    QWidget *page = sidePage(parent);
    auto *load = new QPushButton(QStringLiteral("조 회"), page);
    load->setObjectName(QStringLiteral("Com_W_RoomOpen"));
    page->layout()->addWidget(load);
    setHeads(w.screen().Sp_W_RoomS,
             {QStringLiteral("호실"), QStringLiteral("구분"), QStringLiteral("호실"), QStringLiteral("침구"),
              QStringLiteral("환자성명"), QStringLiteral("입원시작일자"), QStringLiteral("퇴원예정일자"),
              QStringLiteral("담당의"), QStringLiteral("담당   간호사"), QStringLiteral("보험구분"),
              QStringLiteral("챠트번호"), QStringLiteral("보호자성명"), QStringLiteral("연락처"), QStringLiteral("주상병"),
              QStringLiteral("주수술"), QStringLiteral("메모"), QStringLiteral("Col_I")});
    SpreadView *view = sideGrid(w, w.screen().Sp_W_RoomS, "Sp_W_RoomS", page);
    // Double click opens the patient and stays on this page; right click opens the patient and
    // also brings the admission page to the front.
    QObject::connect(view, &QAbstractItemView::doubleClicked, view, [&w](const QModelIndex &i) { roomLineOpen(w, i.row() + 1, false); });
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view, [&w, view](const QPoint &pos) {
        const QModelIndex i = view->indexAt(pos);
        if (i.isValid())
            roomLineOpen(w, i.row() + 1, true);
    });
    QObject::connect(load, &QPushButton::clicked, page, [&w] { roomListLoad(w); });
    // Put off for the same reason as in paymentPage, but connected in both charts.
    QTimer::singleShot(0, page, [&w] {
        if (QComboBox *kwa = w.ComBo_W_Room[0])
            QObject::connect(kwa, &QComboBox::activated, kwa, [&w, kwa] {
                // Choosing a department refills the second drop-down, whose choice roomListLoad
                // passes on as the doctor.
                Class_W_SubFunction::Kwa_To_Sil_Setting(w.ComBo_W_Room[1], short(leadingNumber(kwa->currentText().left(2))));
            });
    });
    return page;
}

// ---- Insurance panel

QWidget *insurancePage(ChartWindow &w, QWidget *parent)
{
    QWidget *page = sidePage(parent);
    SpreadModel &g = w.screen().Sp_W_JoHap;
    setHeads(g, {QStringLiteral("증발행일"), QStringLiteral("조합기호"), QStringLiteral("조합명칭"), QStringLiteral("증 번호"),
                 QStringLiteral("피보험자"), QStringLiteral("피보험자주민번호"), QStringLiteral("관계"), QStringLiteral("보험")});
    sideGrid(w, g, "Sp_W_JoHap", page);
    return page;
}

void insuranceLoad(ChartWindow &w)
{
    // The call fills the screen and returns the phone numbers separately. An empty list leaves the
    // phone drop-down as it is.
    const QStringList phones = orv::chart::LoadPatientInsurance(w.screen());
    if (!phones.isEmpty() && w.Combo_W_Tel) {
        w.Combo_W_Tel->clear();
        w.Combo_W_Tel->addItems(phones);
        w.Combo_W_Tel->setCurrentIndex(0);
    }
    w.showScreen();
}

void insuranceSave(ChartWindow &w)
{
    const orv::chart::InsuranceSave saved = orv::chart::Person_JoHap_Save(w.screen(), Clock::todayYmd());
    // Lets pending events such as repaints run before a message box holds up the window.
    QApplication::processEvents();
    // A database error is shown in addition to the verdict, and before it. The cards are read
    // again only when the save asks for it, and showScreen comes last so that it shows the
    // reloaded state.
    if (!saved.dbError.isEmpty())
        MsgBox(saved.dbError);
    Msg::show(saved.verdict);
    if (saved.reopen)
        orv::chart::LoadInsuranceCards(w.screen());
    w.showScreen();
}

// Goes through the same steps as a user at the keyboard: focus the chart number, set the inpatient
// or outpatient mode, enter the number and press Enter (key code 13). The order matters, because
// mode and, in the doctor's chart, the day must be in place when Enter is handled. An empty day
// leaves the window's date alone.
void openListedPatient(ChartWindow &w, const QString &chartNo, bool inpatient, const QString &ymd)
{
    // Must stay first: when the window will not give up its refused lines, nothing has been
    // changed yet.
    if (!w.mayDropRefusedLines())
        return;
    w.Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
    w.chartNumberFocused();
    // Events caused by the focus change are dealt with now, before the new number is put into the
    // box.
    QApplication::processEvents();
    const short wanted = inpatient ? Class_W_Const::Chart_IpWon : Class_W_Const::Chart_WeRe;
    // The panel works as a switch, so it is clicked only when the window is in the other mode; a
    // click in the right mode would leave it.
    if (w.IpWePanel_To_IpWe_I() != wanted)
        w.Panel_W_IpWe_Click();
    ChartScreen &s = w.screen();
    if (!ymd.isEmpty() && w.variant == ChartVariant::Doctor) {
        s.DateCombo_W_Slip = ymd;
        w.DateCombo_W_Slip->setDate(QDate::fromString(ymd, QStringLiteral("yyyyMMdd")));
    }
    // The number goes into both the screen and the box, so that the Enter below finds the same
    // value in either.
    s.Mask_W_In.at(0) = chartNo;
    w.Mask_W_In[0]->setText(chartNo);
    w.Mask_W_In_KeyDown(0, 13);
    // In the administration chart the day is a second entry box with its own Enter, which follows
    // that of the chart number.
    if (!ymd.isEmpty() && w.variant == ChartVariant::Administration) {
        s.Mask_W_In.at(1) = ymd;
        w.Mask_W_In[1]->setText(ymd);
        w.Mask_W_In_KeyDown(1, 13);
    }
}

void Menu_W_SuNap_L(ChartWindow &w)
{
    // Checked before the timer is touched, so the early return leaves it running.
    if (Pass().Pass_Sunap_I == 0) {
        Msg::show(Verdict::refused(ListBar::refusalText(), ListBar::refusalTitle(), Msg::Information));
        return;
    }
    const bool doctor = w.variant == ChartVariant::Doctor;
    if (doctor)
        w.Timer1->stop();
    w.Public_Dim_Set_B();
    // With no patient to hand over, the number is cleared in the screen and in the box, so any
    // number chosen in the list counts as a new one below.
    if (Public_Dim().ChartNo_T.isEmpty()) {
        w.screen().Mask_W_In.at(0).clear();
        w.Mask_W_In[0]->clear();
    }
    DeskRegistry::open(QStringLiteral("frm_W_SuNapList"), true);
    const QString chartNo = Public_Dim().ChartNo_T;
    // Choosing the patient already in the box keeps the chart as it is. Another patient is opened
    // in the mode the window is in, so the panel is not switched.
    if (!chartNo.isEmpty() && chartNo != w.Mask_W_In[0]->text()) {
        QApplication::processEvents();
        openListedPatient(w, chartNo, w.IpWePanel_To_IpWe_I() == Class_W_Const::Chart_IpWon);
        QApplication::processEvents();
    }
    if (doctor)
        w.Timer1->start();
}

} // namespace orv::chartwin
