/*
 * Keeps the two receipt issue lists, the current and the older one, and carries out what is done
 * with their receipts. Opening a row of the current list brings the whole window to that receipt:
 * patient record, panels, stay list and sheets. Saving and deleting act either on a listed row or
 * on the sheet page shown, and then read the list concerned again. The stores are reached through
 * replaceable functions, and one that is not set is skipped. The free functions at the top handle
 * the older form for a given chart screen, without needing the ward window.
 */
#include "ward/ui/receiptlists.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/rules/subfunction_dates.h"
#include "app/settings/setup_rec.h"
#include "app/ui/eventwatch.h"
#include "app/ui/named.h"
#include "app/ui/spreadview.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/ipcalcrecord.h"
#include "payments/receipts/receiptledgerlist.h"
#include "ward/receipts/receiptopen.h"
#include "ward/receipts/receiptrecalc.h"
#include "ward/receipts/receiptstore.h"
#include "ward/ui/frm_w_ip_inf.h"
#include "ward/ui/receiptprint.h"
#include "ward/window/wardadmission.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::ward {

namespace {

// The current list's issue date, stored YYYYMMDD, shown "YYYY-MM-DD".
class IssueDateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes only what is painted; the model keeps the stored digits that keys and filters work
    // with. "20240305" is shown as "2024-03-05", and a value of any other length is shown
    // unchanged.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        const QString t = value.toString();
        if (t.size() == 8)
            return t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2);
        return QStyledItemDelegate::displayText(value, locale);
    }
};

// Every column is locked and whole rows are selected, so a list built here serves for choosing a
// receipt and not for editing one.
SpreadView *listView(SpreadModel &model, const QString &name, QWidget *parent)
{
    for (int c = 1; c <= model.MaxCols(); ++c)
        model.setLocked(c, true);
    auto *v = named(new SpreadView(&model, parent), name);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    return v;
}

void reloadOlderList(orv::chart::ChartScreen &screen)
{
    if (const auto &load = receiptStores().IpYsList_Load)
        load(screen);
}

} // namespace

bool confirmReceiptDelete(const QString &text, const QString &title)
{
    // The second button, No, is the default, so a hasty Enter deletes nothing. Closing the
    // question also counts as a refusal.
    return MsgBox(text, Msg::YesNo | Msg::Question | Msg::DefaultButton2, title) == Msg::Yes;
}

bool confirmListDelete()
{
    return confirmReceiptDelete(QStringLiteral("영수증 발급대장을 삭제합니다?"), QStringLiteral("삭제"));
}

bool confirmSheetDelete()
{
    return confirmReceiptDelete(QStringLiteral("영수증을 삭제 합니다."), QStringLiteral("영수증 삭제"));
}

// `row` counts from 1. Columns 1 and 2 of the list together identify the receipt to load into the
// older sheet.
void openOlderListRow(orv::chart::ChartScreen &screen, int row)
{
    const SpreadModel &list = screen.Sp_W_IpYsList;
    if (row < 1 || row > list.MaxRows())
        return;
    Msg::show(IpYs_Cells_Load(screen.Sp_W_IpYs, list.text(row, 1).trimmed(), short(list.value(row, 2))));
}

void saveOlderSheet(orv::chart::ChartScreen &screen)
{
    if (const auto &save = receiptStores().IpYs_Save)
        Msg::show(save(screen.Sp_W_IpYs));
    // Read again even after a refused save, so the list shows what is really stored.
    reloadOlderList(screen);
}

void deleteOlderSheet(orv::chart::ChartScreen &screen)
{
    if (!confirmSheetDelete())
        return;
    const Verdict v = deleteOlderSheetReceipt(screen.Sp_W_IpYs);
    Msg::show(v);
    reloadOlderList(screen);
}

// The caller supplies the three actions, so the same menu can serve different windows.
void addReceiptMenuItems(QMenu *menu, const std::function<void()> &save, const std::function<void()> &remove,
                         const std::function<void()> &print)
{
    // Each item reads the sheet: an edit still open in a window's grid ends first.
    const auto afterEdits = [menu](const std::function<void()> &run) {
        return [menu, run] {
            // The window whose edits must end is found through the menu's parent. A menu without a
            // parent widget has no window to ask, so its action runs at once; if an edit cannot be
            // ended, the action is dropped.
            QWidget *owner = menu->parentWidget();
            if (!owner || orv::app::endCellEdits(owner->window()))
                run();
        };
    };
    QAction *ins = named(menu->addAction(QStringLiteral("영수증 저장")), QStringLiteral("Menu_W_Ip_Ys_Ins"));
    QObject::connect(ins, &QAction::triggered, menu, afterEdits(save));
    menu->addSeparator();
    QAction *del = named(menu->addAction(QStringLiteral("영수증 삭제")), QStringLiteral("Menu_W_Ip_Ys_Del"));
    QObject::connect(del, &QAction::triggered, menu, afterEdits(remove));
    menu->addSeparator();
    QAction *prt = named(menu->addAction(QStringLiteral("영수증 출력")), QStringLiteral("Menu_W_Ip_Ys_Prt"));
    QObject::connect(prt, &QAction::triggered, menu, afterEdits(print));
}

void popUpOnRightClick(SpreadView *view, QMenu *menu)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position relative to its viewport and not to its frame, so it is
    // mapped from there. With the menu as receiver, the connection ends when the menu is
    // destroyed.
    QObject::connect(view, &QWidget::customContextMenuRequested, menu,
                     [view, menu](const QPoint &at) { menu->popup(view->viewport()->mapToGlobal(at)); });
}

// As a child of the window this object is deleted along with it. Both lists get their columns here
// because listView, called later from build, locks the columns the model has at that moment.
WardReceiptLists::WardReceiptLists(frm_W_Ip_Inf &window) : QObject(&window), m_window(window)
{
    orv::app::markControls(this);
    setUpLedgerReceiptList(IpYsListNew);
    setUpOlderReceiptList(window.screen.Sp_W_IpYsList);
}

WardReceiptLists::~WardReceiptLists() = default;

// Makes the controls that the loading and deleting methods read, so it has to run before any of
// them. The caller places the returned tab widget.
QWidget *WardReceiptLists::build(QWidget *parent)
{
    Tab_W_YSList = named(new QTabWidget(parent), QStringLiteral("Tab_W_YSList"));

    auto *current = new QWidget(Tab_W_YSList);
    auto *cl = new QVBoxLayout(current);
    auto *bar = new QHBoxLayout;
    Check_W_IpYS_New = named(new QCheckBox(QStringLiteral("개인별"), current), QStringLiteral("Check_W_IpYS_New"));
    bar->addWidget(Check_W_IpYS_New);
    // Both ends of the period start as today, so a first search covers just today's receipts.
    for (int i = 0; i < 2; ++i) {
        auto *d = named(new QDateEdit(Clock::today(), current), QStringLiteral("Date_W_YsList_%1").arg(i));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        Date_W_YsList[std::size_t(i)] = d;
        bar->addWidget(d);
    }
    Com_W_ipYs_Search_New =
        named(new QPushButton(QStringLiteral("검색"), current), QStringLiteral("Com_W_ipYs_Search_New"));
    Com_W_ipYs_Search_New->setToolTip(QStringLiteral("오른쪽 단추: 영수증 리스트 재저장"));
    // The right button press on the search button arrives in eventFilter, which starts the storing
    // again of the whole list.
    orv::app::watchEvents(Com_W_ipYs_Search_New, this);
    bar->addWidget(Com_W_ipYs_Search_New);
    Com_W_ipYs_Delete_New =
        named(new QPushButton(QStringLiteral("삭제"), current), QStringLiteral("Com_W_ipYs_Delete_New"));
    bar->addWidget(Com_W_ipYs_Delete_New);
    bar->addStretch(1);
    cl->addLayout(bar);
    Sp_W_IpYsList_New = listView(IpYsListNew, QStringLiteral("Sp_W_IpYsList_New"), current);
    // View column 0 is grid column 1, the issue date. The view does not take ownership of a
    // delegate, so it is made the delegate's parent.
    Sp_W_IpYsList_New->setItemDelegateForColumn(0, new IssueDateDelegate(Sp_W_IpYsList_New));
    cl->addWidget(Sp_W_IpYsList_New);
    Tab_W_YSList->addTab(current, QStringLiteral("개정후 영수증 발급대장"));

    auto *older = new QWidget(Tab_W_YSList);
    auto *ol = new QVBoxLayout(older);
    auto *obar = new QHBoxLayout;
    Check_W_IpYS = named(new QCheckBox(QStringLiteral("개인별 발급 현황"), older), QStringLiteral("Check_W_IpYS"));
    obar->addWidget(Check_W_IpYS);
    Com_W_ipYs_Delete = named(new QPushButton(QStringLiteral("영수증대장 삭제"), older), QStringLiteral("Com_W_ipYs_Delete"));
    obar->addWidget(Com_W_ipYs_Delete);
    obar->addStretch(1);
    ol->addLayout(obar);
    Sp_W_IpYsList = listView(m_window.screen.Sp_W_IpYsList, QStringLiteral("Sp_W_IpYsList"), older);
    ol->addWidget(Sp_W_IpYsList);
    Tab_W_YSList->addTab(older, QStringLiteral("개정전 영수증 발급대장"));
    // A few rows of either list; the receipt sheets below take the rest.
    Tab_W_YSList->setMaximumHeight(200);

    connect(Com_W_ipYs_Search_New, &QPushButton::clicked, this, &WardReceiptLists::IpYsList_New_Load);
    connect(Com_W_ipYs_Delete_New, &QPushButton::clicked, this, &WardReceiptLists::deleteListedReceipt);
    connect(Com_W_ipYs_Delete, &QPushButton::clicked, this, &WardReceiptLists::deleteOlderListed);
    // Uses clicked and not toggled, so only the user's own click reloads the list, not a change of
    // the box from code.
    connect(Check_W_IpYS, &QCheckBox::clicked, this, &WardReceiptLists::IpYsList_Load);
    connect(Sp_W_IpYsList_New, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { openListedReceipt(at.row() + 1); });
    connect(Sp_W_IpYsList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { openOlderListRow(m_window.screen, at.row() + 1); });
    return Tab_W_YSList;
}

// The sheets are looked up by object name, so their views must already exist in the window; one
// that is not found is passed over.
void WardReceiptLists::attachSheets(QMenu *receiptMenu)
{
    for (int i = 0; i < 2; ++i) {
        // The watcher reports the column first, while recalcCurrentSheet takes the row first.
        if (auto *v = m_window.findChild<SpreadView *>(QStringLiteral("Sp_W_YoungSu_%1").arg(i)))
            watchUserCellChanges(v, [this, i](int col, int row) { recalcCurrentSheet(m_window.Sp_W_YoungSu[std::size_t(i)], i, row, col); });
    }
    if (auto *v = m_window.findChild<SpreadView *>(QStringLiteral("Sp_W_IpYs"))) {
        watchUserCellChanges(v, [this](int col, int) { recalcOlderSheet(m_window.screen.Sp_W_IpYs, col); });
        popUpOnRightClick(v, receiptMenu);
    }
}

void WardReceiptLists::IpYsList_New_Load()
{
    // While reSave walks the list by row number, openListedReceipt ends up here for each row; a
    // reload would replace the rows under that loop.
    if (YsReSave_B)
        return;
    // With the box unchecked the chart number is empty and the list is not narrowed to the current
    // patient.
    const LedgerListFilter f{Date_W_YsList[0]->date(), Date_W_YsList[1]->date(),
                             Check_W_IpYS_New->isChecked() ? Public_Dim().ChartNo_T : QString()};
    Msg::show(orv::ward::IpYsList_New_Load(IpYsListNew, f));
}

void WardReceiptLists::IpYsList_Load()
{
    SpreadModel &list = m_window.screen.Sp_W_IpYsList;
    setUpOlderReceiptList(list);
    // The patient comes from the interim bill's record here, while the current list takes it from
    // Public_Dim.
    Msg::show(orv::ward::IpYsList_Load(list, Check_W_IpYS->isChecked() ? IpCalc_Record().ChartNo_T : QString()));
}

// Works in a fixed order: identify the receipt, read its patient and sheets, clear the window,
// then fill it again from the patient down to the stay. The later steps use what the earlier ones
// loaded.
void WardReceiptLists::openListedReceipt(int row)
{
    if (row < 1 || row > IpYsListNew.MaxRows())
        return;
    // Key and name are copied out now, because the list itself is read again further down and the
    // row may then hold another receipt.
    const orv::payments::LedgerReceiptKey key = orv::payments::ledgerReceiptAt(IpYsListNew, row);
    const QString name = IpYsListNew.text(row, 3).trimmed();
    SpreadModel &landscape = m_window.Sp_W_YoungSu[0];
    bool found = false;
    // A row with an incomplete key goes no further than the sheet loader: the patient record and
    // the rest of the window are left alone, and no message is shown.
    if (!key.complete()) {
        loadLedgerReceiptSheets(landscape, m_window.Sp_W_YoungSu[1], key, &found);
        return;
    }
    PublicDimRecord &dim = Public_Dim();
    if (const std::optional<ListedPatient> p = readListedPatient(key.chartNo)) {
        dim.Nm_T = p->name;
        dim.JuMin_T = p->jumin;
        dim.ChartNo_T = p->chartNo;
        QString ignored;
        // The age is worked out with today's date and not with that of the receipt. The last
        // argument only takes a result that is not needed here.
        dim.Age_T = Class_W_SubFunction::Nai_Calc_T(Clock::todayYmd(), p->jumin, ignored);
        dim.Sex_T = sexOfResidentNumber(p->jumin);
    }
    const Verdict v = loadLedgerReceiptSheets(landscape, m_window.Sp_W_YoungSu[1], key, &found);
    // This stands before the clearing, so when the receipt cannot be read or is not found, the
    // panels, the title and the stay list stay as they were.
    if (!v.ok || !found) {
        Msg::show(v);
        return;
    }
    if (name.isEmpty())
        return;
    // The listed name and the receipt's own key have the last word over what the patient lookup
    // put into the record. They must be set before the panels, the title and the admission data
    // are drawn from it.
    dim.ChartNo_T = key.chartNo;
    dim.Nm_T = name;
    dim.Ymd_T = key.ymd;
    dim.Kwa_I = key.kwa;
    m_window.Ward_Screen_Clear();
    const QStringList panels{dim.Nm_T, orv::app::residentNumberShown(dim.JuMin_T), dim.Sex_T, dim.Age_T, dim.ChartNo_T};
    for (int i = 0; i < 5 && i < m_window.Panel_W_Inf.size(); ++i)
        m_window.Panel_W_Inf[i]->setText(panels.at(i));
    m_window.setWindowTitle(wardCaption(dim.ChartNo_T, dim.Nm_T));
    orv::chart::ChartScreen &screen = m_window.screen;
    orv::chart::IpInf_Load(screen, dim.ChartNo_T);
    // The stay list is derived from the admission grid, so IpInf_Load has to come first, and the
    // search for the receipt's stay further down needs this list.
    rebuildStayList(screen.Sp_W_IpInf, screen.Sp_W_IpInfYs);
    IpYsList_New_Load();
    // The reload loses the selection, so it is set again by row number, provided the list still
    // has that many rows.
    if (row <= IpYsListNew.MaxRows())
        Sp_W_IpYsList_New->setCurrentIndex(IpYsListNew.index(row - 1, 0));
    IpYsList_Load();

    const int stay = stayRowOfReceipt(screen.Sp_W_IpInfYs, landscape);
    // A result of 0 means that no stay matches; nothing is selected then, but restoreStayOfReceipt
    // is still called with that 0.
    if (stay > 0 && m_window.Sp_W_IpInfYs)
        m_window.Sp_W_IpInfYs->setCurrentIndex(screen.Sp_W_IpInfYs.index(stay - 1, 0));
    restoreStayOfReceipt(IpCalc_Record(), screen.Sp_W_IpInfYs, stay, landscape, dim.ChartNo_T, key.kwa, Setup_Rec());
}

void WardReceiptLists::reSave()
{
    // The sheets are read again and stored: an edit still open in them ends first.
    if (!orv::app::endCellEdits(&m_window))
        return;
    if (MsgBox(QStringLiteral("영수증 리스트를 재저장 합니다."), Msg::OKCancel) != Msg::OK)
        return;
    // Holds back the reload inside openListedReceipt, so that row numbers stay valid for the whole
    // loop; it has to be cleared again afterwards or the search would do nothing.
    YsReSave_B = true;
    const auto &store = receiptStores().IpYs_Ledger_Save;
    for (int row = 1; row <= IpYsListNew.MaxRows(); ++row) {
        Sp_W_IpYsList_New->setCurrentIndex(IpYsListNew.index(row - 1, 0));
        openListedReceipt(row);
        // Lets the window paint the reopened receipt, so the user can follow the progress row by
        // row.
        QCoreApplication::processEvents();
        // The landscape sheet as reopened, whatever page is shown: its cells
        // and printed mark are the stored ones.
        if (store)
            Msg::show(store(m_window.Sp_W_YoungSu[0], 0));
        QCoreApplication::processEvents();
    }
    YsReSave_B = false;
    MsgBox(QStringLiteral("재저장 완료"));
}

void WardReceiptLists::deleteListedReceipt()
{
    if (IpYsListNew.MaxRows() == 0)
        return;
    Sp_W_IpYsList_New->setFocus();
    const int row = IpYsListNew.activeRowInGrid();
    // The tests run from left to right, so the user is asked only about a row that really
    // identifies a receipt.
    if (row < 1 || !orv::payments::ledgerReceiptAt(IpYsListNew, row).complete() || !confirmListDelete())
        return;
    // The two switches that govern the deletion are those of the department tab set for the
    // current user.
    const Class_W_Setup_Public_Jin &jin = Setup_Rec().Kwa(Setup_Rec().User.UserKwaTabIndex).Jin;
    Msg::show(deleteLedgerListReceipt(IpYsListNew, row, {jin.IpYs_After_Sunap_B, jin.Bank_List_Use_B}));
    IpYsList_New_Load();
}

void WardReceiptLists::deleteOlderListed()
{
    const SpreadModel &list = m_window.screen.Sp_W_IpYsList;
    if (list.MaxRows() == 0)
        return;
    Sp_W_IpYsList->setFocus();
    const int row = list.activeRowInGrid();
    if (row < 1 || !confirmListDelete())
        return;
    Msg::show(deleteOlderListReceipt(list, row));
    IpYsList_Load();
}

void WardReceiptLists::saveShownReceipt()
{
    // Tab index 0 is page 1 and belongs to sheet 0, index 1 is page 2 and belongs to sheet 1; page
    // 3 is the older form with its own store. With no tab at all the index is -1, the page 0, and
    // nothing is saved.
    const int page = m_window.Tab_W_YS->currentIndex() + 1;
    if (page == 3) {
        saveOlderSheet(m_window.screen);
        return;
    }
    if (page != 1 && page != 2)
        return;
    if (const auto &store = receiptStores().IpYs_Ledger_Save)
        Msg::show(store(m_window.Sp_W_YoungSu[std::size_t(page - 1)], page - 1));
    IpYsList_New_Load();
}

void WardReceiptLists::ribbonSave()
{
    // Only with the portrait page shown are the sheets marked as printed. The mark goes into both
    // and must be there before the save, which stores it with the receipt; saveShownReceipt on its
    // own leaves the mark as it is.
    if (m_window.Tab_W_YS->currentIndex() == 1) {
        for (SpreadModel &sheet : m_window.Sp_W_YoungSu)
            sheet.setText(0, 1, printedMark());
    }
    saveShownReceipt();
}

void WardReceiptLists::deleteShownReceipt()
{
    const int page = m_window.Tab_W_YS->currentIndex() + 1;
    if (page == 3) {
        deleteOlderSheet(m_window.screen);
        return;
    }
    // Page 3 has left already, since deleteOlderSheet puts the same question itself. For a page
    // outside 1 and 2 the question is not asked at all.
    if ((page != 1 && page != 2) || !confirmSheetDelete())
        return;
    Msg::show(deleteLedgerSheetReceipt(m_window.Sp_W_YoungSu[std::size_t(page - 1)]));
    IpYsList_New_Load();
}

bool WardReceiptLists::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Com_W_ipYs_Search_New && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        reSave();
        // The right press is used up here and does not reach the button. A left press passes
        // through and ends as the ordinary search.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv::ward
