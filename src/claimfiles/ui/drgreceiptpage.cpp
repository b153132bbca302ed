/*
 * Runs the receipt tab: five grids edit one receipt, and a list beside them shows the stored
 * receipts between two dates. The grids are views on the models in `form`, which the new, load,
 * save, delete and print steps all share. Showing the tab starts a new receipt from the DRG page's
 * panes, while a click in the list loads a stored one over it. Leaving a cell recalculates the
 * amounts, and the buttons take the receipt's key from the number standing in the form.
 */
#include "claimfiles/ui/drgreceiptpage.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/grid/formpage.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "claimfiles/drgreceipt/drgreceiptnew.h"
#include "claimfiles/ui/drgpage.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

using namespace orv::app;
using namespace orv::claimfiles::drgreceipt;

namespace orv::claimfiles {

namespace {

// Compared with the caption of the tab just shown, so the two texts have to stay the same;
// otherwise changing tabs no longer starts a receipt.
const char *const kReceiptTab = "영수증출력";
// The position is the index that Cmd_DRGYS_Click switches on.
const char *const kButtons[] = {"저 장", "출 력", "삭 제"};
// Column widths (characters) of the five grids.
const std::array<QList<int>, 5> kWidths = {QList<int>{12, 26, 13, 20}, QList<int>{12, 12, 12},
                                           QList<int>{8, 12, 12, 12}, QList<int>{14, 14}, QList<int>{14}};

} // namespace

// The tab widget of the DRG page must exist by now, as its signal is connected here. The printer
// factory is a replaceable member, called once for each print.
DrgReceiptPage::DrgReceiptPage(QWidget *parent, DrgPage &tab) : QWidget(parent), m_tab(tab)
{
    setObjectName(QStringLiteral("DrgReceiptPage"));
    makePrinter = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    buildControls();
    connect(tab.SSActiveTabs1, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tab.SSActiveTabs1->tabText(index) == QString::fromUtf8(kReceiptTab))
            showNewReceipt();
    });
}

DrgReceiptPage::~DrgReceiptPage() = default;

void DrgReceiptPage::buildControls()
{
    auto *page = new QHBoxLayout(this);
    page->addWidget(buildForm(), 6);
    page->addLayout(buildList(), 2);
    // No grid keeps a current cell, so the first cell entered has no valid predecessor and causes
    // no recalculation.
    for (SpreadView *view : SpMView)
        view->selectionModel()->clear();
}

// The five grids of the receipt form, at their full height: in a scroll
// area, so that on a low screen the last rows can still be reached.
QWidget *DrgReceiptPage::buildForm()
{
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("DrgReceiptFormArea"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // This local hides the member of the same name, which is why the receipt's models are reached
    // through this->form.
    auto *form = new QWidget(area);
    auto *grid = new QGridLayout(form);
    for (int g = 0; g < 5; ++g) {
        SpreadModel &model = *this->form.SpM[std::size_t(g)];
        for (int c = 0; c < kWidths[std::size_t(g)].size(); ++c)
            model.setColumnWidth(c + 1, kWidths[std::size_t(g)].at(c));
        auto *view = new SpreadView(&model, form);
        view->setObjectName(QStringLiteral("SpM_%1").arg(g));
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        orv::app::watchEvents(view, this);
        view->applyLayout();
        view->fitColumns();
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The height is the sum of the rows plus both frame edges, read after the layout has been
        // applied. With its own scroll bars off, a grid shows all its rows and the surrounding
        // area does the scrolling.
        view->setFixedHeight(view->verticalHeader()->length() + 2 * view->frameWidth());
        // Moving on from a cell is taken as the end of its input.
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &, const QModelIndex &previous) {
                    if (previous.isValid())
                        Drgys_ReCalcPrice();
                });
        SpMView[std::size_t(g)] = view;
    }
    // Counted from 0 as views do: the first row's second to fourth columns become one cell.
    SpMView[DrgReceiptForm::FullPay]->setSpan(0, 1, 1, 3);
    connect(&this->form.grid(DrgReceiptForm::Totals), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // True when the changed block covers model row 5, column 2, which is row 4, column
                // 1 counted from 0. A change of rows 2 to 6 and columns 0 to 2 recalculates; one
                // of rows 0 to 3 does not, so writes elsewhere in the grid do not start it.
                if (from.row() <= 4 && to.row() >= 4 && from.column() <= 1 && to.column() >= 1)
                    Drgys_ReCalcPrice();
            });
    grid->addWidget(SpMView[0], 0, 0, 1, 2, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(SpMView[1], 1, 0, 3, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(SpMView[2], 1, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(SpMView[3], 2, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(SpMView[4], 3, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    area->setWidget(form);
    return area;
}

// The receipts stored between two dates, and the save, print and delete
// buttons.
QLayout *DrgReceiptPage::buildList()
{
    auto *side = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        auto *d = new QDateEdit(Clock::today(), this);
        d->setObjectName(QStringLiteral("Dateys_%1").arg(i));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        // Connected after the date is set in the constructor, so building the page does not query
        // the receipts yet.
        connect(d, &QDateEdit::dateChanged, this, [this] { Drgys_List(); });
        side->addWidget(d, 0, i);
        Dateys[std::size_t(i)] = d;
    }
    Spyslist = new SpreadModel(0, 2, this);
    Spyslist->setText(0, 1, QStringLiteral("영수증번호"));
    Spyslist->setText(0, 2, QStringLiteral("이름"));
    Spyslist->setLocked(1, true);
    Spyslist->setLocked(2, true);
    Spyslist->setColumnWidth(1, 14);
    Spyslist->setColumnWidth(2, 10);
    SpyslistView = new SpreadView(Spyslist, this);
    SpyslistView->setObjectName(QStringLiteral("Spyslist"));
    SpyslistView->setSelectionBehavior(QAbstractItemView::SelectRows);
    SpyslistView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(SpyslistView, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { Spyslist_Click(i.row() + 1); });
    // The header passes 0, which Spyslist_Click takes as a request to read the list again.
    connect(SpyslistView->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { Spyslist_Click(0); });
    side->addWidget(SpyslistView, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(kButtons[i]), this);
        b->setObjectName(QStringLiteral("Cmd_DRGYS_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { Cmd_DRGYS_Click(i); });
        buttons->addWidget(b);
        Cmd_DRGYS[std::size_t(i)] = b;
    }
    side->addLayout(buttons, 2, 0, 1, 2);
    return side;
}

// Drops whatever the form held and starts from the DRG page. The row numbers are those of its pane
// tables: 19 chart number, 14 admission date, 16 days, 7 patient. The texts come from the panes,
// so they include corrections not yet stored in the work list.
void DrgReceiptPage::showNewReceipt()
{
    Drgys_Clear(form);
    NewReceiptSource s;
    s.today = Clock::today();
    const SpreadModel &general = *m_tab.SpBody[0];
    const SpreadModel &result = *m_tab.SpBody[1];
    s.chartNo = general.text(19, 2);
    s.firstDay = general.text(14, 2);
    s.days = general.text(16, 2);
    s.patientName = general.text(7, 2);
    s.groupItem = m_tab.Combo_S_Kwa->currentText();
    s.drgNumber = result.text(1, 2);
    s.totalCost = result.text(4, 2);
    s.patientShare = result.text(5, 2);
    s.claimAmount = result.text(6, 2);
    // Points into the work list itself, not to a copy, so the source must not outlive this call or
    // a change of the list.
    if (m_tab.currentRow >= 1 && m_tab.currentRow <= int(m_tab.list.rows.size()))
        s.stay = &m_tab.list.rows.at(m_tab.currentRow - 1);
    s.institution = Setup_Rec().Kwa(1).Hos;
    Drgys_New(form, s);
    Drgys_List();
}

// Both the grid and the keys are emptied before the verdict is examined, so a failed read leaves
// no outdated rows. The keys are kept in step with the grid: row r belongs to entry r - 1.
void DrgReceiptPage::Drgys_List()
{
    const ReceiptList listed = drgreceipt::Drgys_List(Dateys[0]->date(), Dateys[1]->date());
    Spyslist->setMaxRows(0);
    m_listed.clear();
    if (!Msg::show(listed.verdict))
        return;
    Spyslist->setMaxRows(int(listed.rows.size()));
    for (int r = 1; r <= int(listed.rows.size()); ++r) {
        const ListedReceipt &row = listed.rows.at(r - 1);
        Spyslist->setText(r, 1, row.hno);
        Spyslist->setText(r, 2, row.nm);
        m_listed << row.key;
    }
}

void DrgReceiptPage::Drgys_ReCalcPrice() { drgreceipt::Drgys_ReCalcPrice(form); }

// All three buttons, printing included, need a number in the form that can be parsed; without one
// the refusal is shown and nothing else happens. Open edits are ended first, so that the form
// holds the last input.
void DrgReceiptPage::Cmd_DRGYS_Click(int index)
{
    if (!orv::app::endCellEdits(this))
        return;
    const std::optional<ReceiptKey> key = parseReceiptNumber(form.head(2, 1));
    if (!key) {
        Msg::show(refusedNumber());
        return;
    }
    switch (index) {
    case 0:
        Msg::show(Drgys_Save(form, *key, Clock::today()));
        Drgys_List();
        break;
    case 1:
        askAndPrint();
        break;
    case 2:
        // The question is handed in as a callback. Cancel is its default button, so a hasty Enter
        // does not delete.
        Msg::show(Drgys_Delete(*key, form.storedChartNo, [](const QString &question) {
            return Msg::service().show(question, Msg::OKCancel | Msg::Question | Msg::DefaultButton2,
                                       QStringLiteral("확인"))
                   == Msg::OK;
        }));
        Drgys_List();
        break;
    default:
        break;
    }
}

// Row 0 is the header and reads the list again. For other rows the key is parsed from the number
// shown, and the receipt replaces the form's content.
void DrgReceiptPage::Spyslist_Click(int row)
{
    if (row == 0) {
        Drgys_List();
        return;
    }
    const std::optional<ReceiptKey> key = parseReceiptNumber(Spyslist->text(row, 1));
    if (!key) {
        Msg::show(refusedNumber());
        return;
    }
    Msg::show(Drgys_Load(form, *key));
    Drgys_ReCalcPrice();
}

void DrgReceiptPage::askAndPrint()
{
    const int answer = Msg::service().show(QStringLiteral("   보관용을 함께 출력하시겠습니까 ?   "),
                                           Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2,
                                           QStringLiteral("확인"));
    // Yes and No both print and differ in the copy kind passed on; No is the default. Cancel
    // leaves without printing.
    if (answer == Msg::Cancel)
        return;
    if (!Drgys_PrintMoney(answer == Msg::Yes ? QStringLiteral("(공급자용)") : QString::fromUtf16(kPatientCopy))) {
        MsgBox(QStringLiteral("프린터를 시작할 수 없습니다."), Msg::Exclamation, QStringLiteral("확인"));
        return;
    }
    MsgBox(QStringLiteral("출력완료"), Msg::OKOnly, QStringLiteral("확인"));
}

// The free function of the same name fills a sheet from the form; this one sends it to the printer
// in the sheet's own orientation. It returns false when there is no printer or no page came out,
// which askAndPrint reports.
bool DrgReceiptPage::Drgys_PrintMoney(const QString &copyKind)
{
    SpreadModel &sheet = drgreceipt::Drgys_PrintMoney(layouts, form, copyKind, Clock::today());
    FormPrintOptions options;
    options.scale = FormPrintOptions::Smart;
    options.orientation = sheet.printSettings().orientation;
    const std::unique_ptr<QPrinter> printer = makePrinter();
    return printer && FormPageRenderer(sheet, options).print(*printer) > 0;
}

bool DrgReceiptPage::eventFilter(QObject *watched, QEvent *event)
{
    for (SpreadView *view : SpMView) {
        if (watched != view)
            continue;
        if (event->type() == QEvent::FocusIn) {
            view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
        } else if (event->type() == QEvent::FocusOut) {
            // Opening a cell editor also takes the focus from the view. The new focus widget is
            // then a child of the view, and the grid stays editable; it is closed to editing and
            // its selection cleared once the focus has really gone elsewhere.
            const QWidget *to = QApplication::focusWidget();
            if (!to || !view->isAncestorOf(to)) {
                view->setEditTriggers(QAbstractItemView::NoEditTriggers);
                view->clearSelection();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv::claimfiles
