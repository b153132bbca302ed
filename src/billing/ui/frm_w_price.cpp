/*
 * Shows the cash desk as a modal dialog over a CashDeskModel that holds the grids and the state of
 * the controls. Bill and collection edits, printing and closing run through modelStep, which
 * copies the controls into the model, runs one model call and copies the result back; `m_filling`
 * keeps the grid changes this causes from starting a further step. The constructor builds the
 * pages before it loads the model, and the first activation runs the opening step, which may
 * itself print or close. Leaving goes through done(), which commits open editors, checks the typed
 * amounts and unloads the model once.
 */
#include "billing/ui/frm_w_price.h"

#include "app/base/orvpaths.h"
#include "app/grid/gridfile.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deferredbox.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/windowlayout.h"
#include "app/base/msgservice.h"
#include "billing/desk/deskpapers.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/save/cashdesk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace orv::app;
using orv::billing::CashDeskModel;

namespace {

// Twips at 15 to the pixel.
constexpr int twips(int t) { return t / 15; }
// The least size of the tabs while the bill page shows: 8010 by 7380 twips are 534 by 492 pixels.
const QSize kSmallTabs{twips(8010), twips(7380)};
const QSize kLargeTabs{twips(14910), twips(10380)};
// 1025 by 769 pixels. With tabs 692 high this leaves 77 pixels for the margins and the button row.
const QSize kLargeWindow{twips(15375), twips(11535)};
constexpr int kMargin = 8;
constexpr int kButtonHeight = 32;
constexpr int kUsageBoxLines = 5;

// In the order of the tabs: buildTabs uses the same index for caption and page, and tabChanged
// tells the pages apart by it.
const char *const kTabCaptions[] = {"진료비-1", "영수-간이", "영수-정식<2", "처방-폼지", "처방-백지", "영수-정식<1",
                                    "진료비-2"};
const char *const kPrinterCaptions[] = {"약 국 실", "주 사 실", "영 수 증", "검 사 실",
                                        "방사선실", "물리치료", "처 방 전", "보 관 용"};

QString priceText(const char *utf8) { return QString::fromUtf8(utf8); }

QString indexedName(const char *base, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i); }

orv::app::SpreadView *deskGridView(SpreadModel &model, const char *name, QWidget *parent)
{
    auto *v = new orv::app::SpreadView(&model, parent);
    v->setObjectName(QLatin1String(name));
    return v;
}

constexpr int kFormRowHeight = 22;

// A grid used as a form: no headers, rows of one height, the rows and
// columns given shown whole without scrolling.
void formGrid(orv::app::SpreadView *v, int rows, const QList<int> &widths)
{
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // The vertical header sets the row height even while it is hidden.
    v->verticalHeader()->setDefaultSectionSize(kFormRowHeight);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = 0;
    for (int c = 0; c < widths.size(); ++c) {
        v->setColumnWidth(c, widths.at(c));
        // A width of 0 hides the column but keeps its number, so the columns after it are not
        // renumbered.
        v->setColumnHidden(c, widths.at(c) == 0);
        width += widths.at(c);
    }
    // The frame lies inside the widget's size, so it is added on both sides to leave the full
    // width and height for the cells.
    v->setFixedSize(width + 2 * v->frameWidth(), rows * kFormRowHeight + 2 * v->frameWidth());
}

class WindowCashDesk : public orv::chart::CashDesk
{
public:
    // Inside this method its own name hides the window class, hence the leading `::`. The window
    // is a local run by exec(), so the caller gets control back only after the desk has closed.
    void frm_W_Price() override
    {
        ::frm_W_Price w(*this, QApplication::activeWindow());
        w.exec();
    }
};

// Up and down buttons beside a number panel, within [lo, hi].
QWidget *upDown(QLabel *panel, int lo, int hi)
{
    auto *box = new QWidget(panel->parentWidget());
    auto *l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(panel);
    for (const int step : {1, -1}) {
        auto *b = new QToolButton(box);
        b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRaise(true);
        QObject::connect(b, &QToolButton::clicked, panel, [panel, step, lo, hi] {
            // The panel's text is the only store of the number. A step past a limit stays on it,
            // so 365 plus 1 remains 365, and the model learns the value at the next
            // takeControls().
            panel->setText(QString::number(std::clamp(int(leadingNumber(panel->text())) + step, lo, hi)));
        });
        l->addWidget(b);
    }
    return box;
}

// A usage box's text with its lines ended by CR LF, as the desk keeps it.
QString usageBoxText(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

frm_W_Price::frm_W_Price(orv::chart::CashDesk &desk, QWidget *parent)
    : QDialog(parent), m_model(ChartRec(), orv::chart::Bank_Paid(), orv::chart::Bank_New(), desk, Setup_Rec())
{
    setObjectName(QStringLiteral("frm_W_Price"));
    setModal(true);
    buildTabs();
    Com_W_Prt = new QPushButton(priceText("출 력"), this);
    Com_W_Prt->setObjectName(QStringLiteral("Com_W_Prt"));
    Com_W_Exit = new QPushButton(priceText("닫 기"), this);
    Com_W_Exit->setObjectName(QStringLiteral("Com_W_Exit"));
    connect(Com_W_Prt, &QPushButton::clicked, this, &frm_W_Price::Com_W_Prt_Click);
    connect(Com_W_Exit, &QPushButton::clicked, this, &frm_W_Price::Com_W_Exit_Click);
    // Connected only after the tabs and both buttons exist: adding the first tab already emits
    // currentChanged, and tabChanged places the buttons.
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, &frm_W_Price::tabChanged);
    connectGrids();
    connectPapers();

    // The load.
    m_model.load();
    // Needs the order list with its column widths applied, which buildTabs has done by now.
    m_billTabs = billTabsSize(orv::app::WindowLayout::availableArea(this));
    SSActiveTabs1->setGeometry(QRect(QPoint(kMargin, kMargin), m_billTabs));
    resize(m_billTabs.width() + 2 * kMargin, m_billTabs.height() + 3 * kMargin + kButtonHeight);
    // The first tab is already current, so no signal will come; this call sizes the tabs and
    // places the buttons.
    tabChanged(0);
    Class_W_SubFunction::Form_Center(this);
    Class_W_SubFunction::LoadAllPictures(this);
    for (int i = 0; i < 2; ++i) {
        GridFile::load(psLayoutPath(i), m_model.Sp_Ps[std::size_t(i)]);
        // The view takes its layout only now, after the file has been read into the grid;
        // buildTabs leaves this step out for these two sheets.
        Sp_Ps[std::size_t(i)]->applyLayout();
    }
    // Called directly and not through modelStep, which would first copy the still unset controls
    // over the choices just loaded.
    showModel();
    watchKeys();
}

// The filter sits on the application, which outlives the dialog, so it is taken off before the
// members it reads are destroyed.
frm_W_Price::~frm_W_Price() { qApp->removeEventFilter(this); }

QSize frm_W_Price::billTabsSize(const QRect &available) const
{
    // The width at which the order list shows all its columns beside a vertical scroll bar.
    const int orderList = Sp_W_Slip->horizontalHeader()->length() + 2 * Sp_W_Slip->frameWidth()
                          + Sp_W_Slip->verticalScrollBar()->sizeHint().width();
    const QSize wanted(kSmallTabs.width() + orderList, kSmallTabs.height());
    // openingSize is asked about the whole window, so the margins and the button row are added
    // first and taken off again afterwards. The three margins in height lie above the tabs,
    // between tabs and buttons, and below the buttons.
    const QSize room = orv::app::WindowLayout::openingSize(wanted + QSize(2 * kMargin, 3 * kMargin + kButtonHeight),
                                                           available, orv::app::WindowLayout::frameReserve(this))
                       - QSize(2 * kMargin, 3 * kMargin + kButtonHeight);
    // Tabs smaller than `kSmallTabs` are not returned, even when the available area is smaller.
    return {std::max(kSmallTabs.width(), room.width()), std::max(kSmallTabs.height(), room.height())};
}

void frm_W_Price::openIn(const QRect &available)
{
    m_billTabs = billTabsSize(available);
    // While another tab shows, only the new size is kept; tabChanged applies it when the first tab
    // comes back.
    if (SSActiveTabs1->currentIndex() != 0)
        return;
    SSActiveTabs1->resize(m_billTabs);
    orv::app::WindowLayout::openIn(this, QSize(m_billTabs.width() + 2 * kMargin,
                                               m_billTabs.height() + 3 * kMargin + kButtonHeight), available);
    placeButtons();
    // Valid only once Form_Activate has stored it. From then on it has to follow the new size, or
    // returning to the first tab would restore the old one.
    if (m_tab1Geometry.isValid())
        m_tab1Geometry = geometry();
}

// Reads the geometry of the tab widget, so callers resize the tabs first.
void frm_W_Price::placeButtons()
{
    const int buttonsTop = SSActiveTabs1->geometry().bottom() + kMargin;
    Com_W_Exit->setGeometry(SSActiveTabs1->geometry().right() - 100, buttonsTop, 100, kButtonHeight);
    // 208 is two button widths of 100 and a gap of 8.
    Com_W_Prt->setGeometry(SSActiveTabs1->geometry().right() - 208, buttonsTop, 100, kButtonHeight);
}

// The constructor reads the layout from the same path the save button writes; the index is that of
// `Sp_Ps` and `Ribbon_W_Command`.
QString frm_W_Price::psLayoutPath(int index)
{
    return OrvPaths::programPath(index == 0 ? QStringLiteral("form/처방전폼지.ss3") : QStringLiteral("form/처방전백지.ss3"));
}

void frm_W_Price::buildTabs()
{
    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->addTab(buildBillPage(), priceText(kTabCaptions[0]));
    for (int t = 1; t <= 5; ++t) {
        // Tabs 1, 2 and 5 hold receipt sheets 0, 4 and 5; tabs 3 and 4 hold prescription sheets 0
        // and 1.
        if (t != 3 && t != 4) {
            SSActiveTabs1->addTab(buildReceiptPage(t == 1 ? 0 : t == 2 ? 4 : 5), priceText(kTabCaptions[t]));
            continue;
        }
        const std::size_t i = std::size_t(t - 3);
        // Made without a parent; buildGridPage gives the view to its page.
        Sp_Ps[i] = deskGridView(m_model.Sp_Ps[i], "", nullptr);
        Sp_Ps[i]->setObjectName(indexedName("Sp_Ps", int(i)));
        auto *save = new QPushButton(priceText("저장"));
        save->setObjectName(indexedName("Ribbon_W_Command", int(i)));
        save->setCheckable(true);
        Ribbon_W_Command[i] = save;
        connect(save, &QPushButton::clicked, this, [this, i] { Ribbon_W_Command_Click(int(i)); });
        SSActiveTabs1->addTab(buildGridPage(Sp_Ps[i], save), priceText(kTabCaptions[t]));
    }
    Sp_W_Bank = deskGridView(m_model.Sp_W_Bank, "Sp_W_Bank", nullptr);
    Sp_W_Bank->setWordWrap(false);
    Sp_W_Bank->verticalHeader()->setDefaultSectionSize(kFormRowHeight);
    Sp_W_Bank->applyLayout();
    SSActiveTabs1->addTab(buildGridPage(Sp_W_Bank), priceText(kTabCaptions[6]));
}

QWidget *frm_W_Price::buildBillPage()
{
    auto *page = new QWidget;
    Sp_W_InPrice = deskGridView(m_model.Sp_W_InPrice, "Sp_W_InPrice", page);
    Sp_W_SuNap = deskGridView(m_model.Sp_W_SuNap, "Sp_W_SuNap", page);
    Sp_W_SuNapList = deskGridView(m_model.Sp_W_SuNapList, "Sp_W_SuNapList", page);
    for (orv::app::SpreadView *v : {Sp_W_InPrice, Sp_W_SuNap})
        v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    Sp_W_SuNapList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    formGrid(Sp_W_InPrice, 5, {66, 96});
    // The first column has width 0 and the first row is hidden below, so the first visible cell is
    // column 2, row 2 in the numbers passed to collectionChanged.
    formGrid(Sp_W_SuNap, 4, {0, 101, 101, 101, 101, 96});
    Sp_W_SuNap->setRowHidden(0, true);
    Sp_W_SuNapList->verticalHeader()->setDefaultSectionSize(kFormRowHeight);
    auto *hint = new QLabel(priceText("더블클릭하면 모두 불러옵니다."), page);
    auto *l = new QGridLayout(page);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    l->addWidget(Sp_W_InPrice, 0, 0, Qt::AlignTop);
    l->addWidget(buildPrinters(), 0, 1);
    l->addWidget(Sp_W_SuNap, 1, 0, 1, 2);
    l->addWidget(buildPaperOptions(), 2, 0, 1, 2);
    l->addWidget(hint, 3, 0, 1, 2);
    l->addWidget(Sp_W_SuNapList, 4, 0, 1, 2);
    // The order list and the usage texts stand beside the bill, as high as
    // the page.
    l->addWidget(buildOrderPage(), 0, 2, 5, 1);
    // Spare height goes to the list of earlier visits and spare width to the order list, since the
    // two form grids have a fixed size.
    l->setRowStretch(4, 1);
    l->setColumnStretch(2, 1);
    return page;
}

// `index` is the place in the model's array of receipt sheets, not the tab number.
QWidget *frm_W_Price::buildReceiptPage(int index)
{
    auto *v = deskGridView(m_model.Sp_W_YoungSu[std::size_t(index)], "", nullptr);
    v->setObjectName(indexedName("Sp_W_YoungSu", index));
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->applyLayout();
    Sp_W_YoungSu[std::size_t(index)] = v;
    return buildGridPage(v);
}

QWidget *frm_W_Price::buildOrderPage()
{
    auto *box = new QWidget;
    Sp_W_Slip = deskGridView(m_model.Sp_W_Slip, "Sp_W_Slip", box);
    Sp_W_Slip->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_Slip->verticalHeader()->hide();
    Sp_W_Slip->applyLayout();
    Text_W_YbAdd = new QPlainTextEdit(box);
    Text_W_YbAdd->setObjectName(QStringLiteral("Text_W_YbAdd"));
    Text_W_ChamJo = new QPlainTextEdit(box);
    Text_W_ChamJo->setObjectName(QStringLiteral("Text_W_ChamJo"));
    Com_W_YBAddInsert = new QPushButton(priceText("용법추가사항 저장하기"), box);
    Com_W_YBAddInsert->setObjectName(QStringLiteral("Com_W_YBAddInsert"));
    Com_W_ChamGoInsert = new QPushButton(priceText("조제시참고 저장하기"), box);
    Com_W_ChamGoInsert->setObjectName(QStringLiteral("Com_W_ChamGoInsert"));
    // The usage boxes hold a few lines; the order list takes the rest.
    for (QPlainTextEdit *t : {Text_W_YbAdd, Text_W_ChamJo})
        t->setMaximumHeight(kUsageBoxLines * t->fontMetrics().lineSpacing() + 2 * t->frameWidth()
                            + 2 * int(t->document()->documentMargin()));
    auto *l = new QGridLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(Sp_W_Slip, 0, 0, 1, 2);
    l->addWidget(Text_W_YbAdd, 1, 0);
    l->addWidget(Text_W_ChamJo, 1, 1);
    l->addWidget(Com_W_YBAddInsert, 2, 0);
    l->addWidget(Com_W_ChamGoInsert, 2, 1);
    l->setRowStretch(0, 1);
    return box;
}

QWidget *frm_W_Price::buildPrinters()
{
    auto *box = new QWidget;
    auto *l = new QGridLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    const QStringList items = CashDeskModel::printerItems();
    for (int i = 0; i < 8; ++i) {
        auto *combo = new QComboBox(box);
        combo->setObjectName(indexedName("Combo_W_Printer", i));
        combo->clear();
        combo->addItems(items);
        combo->setMinimumContentsLength(8);
        // Keeps a long printer name from widening the bill page; the width follows the eight
        // characters set above.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo_W_Printer[std::size_t(i)] = combo;
        // Two blocks of four rows, each a label column and a combo column: printer 5 has its label
        // in row 1, column 2 and its combo in column 3.
        l->addWidget(new QLabel(priceText(kPrinterCaptions[i]), box), i % 4, (i / 4) * 2);
        l->addWidget(combo, i % 4, (i / 4) * 2 + 1);
    }
    return box;
}

namespace {

// Option buttons named `name`_0.. of one group, two to a row of `grid`.
template <std::size_t N>
void paperOptions(std::array<QRadioButton *, N> &buttons, const char *name, const QStringList &items,
                  QGroupBox *box, QGridLayout *grid)
{
    // The group makes the buttons exclusive and belongs to `box`. A button's array index is the
    // paper number kept in the model, and `items` must hold at least N texts.
    auto *group = new QButtonGroup(box);
    for (std::size_t i = 0; i < N; ++i) {
        auto *o = new QRadioButton(items.at(int(i)), box);
        o->setObjectName(indexedName(name, int(i)));
        group->addButton(o, int(i));
        buttons[i] = o;
        grid->addWidget(o, int(i) / 2, int(i) % 2);
    }
}

} // namespace

QWidget *frm_W_Price::buildPrescriptionOptions()
{
    auto *ps = new QGroupBox(priceText("처방전"));
    auto *psl = new QGridLayout(ps);
    paperOptions(Option_W_PsPaper, "Option_W_PsPaper", CashDeskModel::psPaperItems(), ps, psl);
    Mask_W_Ps = new QLineEdit(ps);
    Mask_W_Ps->setObjectName(QStringLiteral("Mask_W_Ps"));
    // Up to five digits; a `0` in the mask permits a digit but does not require one.
    Mask_W_Ps->setInputMask(QStringLiteral("00000"));
    Mask_W_Ps->setMaximumWidth(60);
    Panel_W_KiKan = new QLabel(ps);
    Panel_W_KiKan->setObjectName(QStringLiteral("Panel_W_KiKan"));
    Panel_W_MeSu = new QLabel(ps);
    Panel_W_MeSu->setObjectName(QStringLiteral("Panel_W_MeSu"));
    Check_W_PsDis = new QCheckBox(priceText("질병분류출력"), ps);
    Check_W_PsDis->setObjectName(QStringLiteral("Check_W_PsDis"));
    // The paper options fill columns 0 and 1, so the labelled fields start at column 2.
    psl->addWidget(new QLabel(priceText("교부번호 :"), ps), 0, 2);
    psl->addWidget(Mask_W_Ps, 0, 3);
    psl->addWidget(new QLabel(priceText("사용기간 :"), ps), 1, 2);
    psl->addWidget(upDown(Panel_W_KiKan, 1, 365), 1, 3);
    psl->addWidget(new QLabel(priceText("출력매수 :"), ps), 2, 2);
    psl->addWidget(upDown(Panel_W_MeSu, 1, 9), 2, 3);
    psl->addWidget(Check_W_PsDis, 2, 0, 1, 2);
    return ps;
}

QWidget *frm_W_Price::buildPaperOptions()
{
    auto *box = new QWidget;
    auto *l = new QGridLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto *ys = new QGroupBox(priceText("영수증"), box);
    auto *ysl = new QGridLayout(ys);
    paperOptions(Option_W_YsPaper, "Option_W_YsPaper", CashDeskModel::ysPaperItems(), ys, ysl);
    Mask_W_YoungSuMesu = new QLineEdit(ys);
    Mask_W_YoungSuMesu->setObjectName(QStringLiteral("Mask_W_YoungSuMesu"));
    Mask_W_YoungSuMesu->setMaximumWidth(40);
    // The five paper options end at row 2, column 0, which leaves the cell beside the last one
    // free for this box.
    ysl->addWidget(Mask_W_YoungSuMesu, 2, 1);
    l->addWidget(buildPrescriptionOptions(), 0, 0);
    l->addWidget(ys, 0, 1);
    const QStringList captions = CashDeskModel::optionCaptions();
    for (int i = 0; i < 4; ++i) {
        auto *c = new QCheckBox(captions.at(i), box);
        c->setObjectName(indexedName("Check_W_Option", i));
        Check_W_Option[std::size_t(i)] = c;
        l->addWidget(c, 1 + i / 2, i % 2);
    }
    return box;
}

QWidget *frm_W_Price::buildGridPage(orv::app::SpreadView *view, QAbstractButton *save)
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    if (save) {
        save->setParent(page);
        l->addWidget(save, 0, Qt::AlignLeft);
    }
    view->setParent(page);
    l->addWidget(view);
    return page;
}

// Runs one model call with the controls taken in before it and shown again after it, so the step
// sees what the user has just entered. The earlier value of `m_filling` is restored instead of
// plain false: a step started within another must leave the guard up until the outer one ends.
template <typename F>
void frm_W_Price::modelStep(F &&step)
{
    const bool was = m_filling;
    m_filling = true;
    takeControls();
    step();
    showModel();
    showNotices();
    m_filling = was;
}

void frm_W_Price::showNotices()
{
    for (const Verdict &v : m_model.takeNotices())
        Msg::show(v);
}

void frm_W_Price::connectGrids()
{
    // An editor left open commits as the desk closes: after the unload
    // nothing more is read.
    connect(&m_model.Sp_W_InPrice, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &at) {
        // While `m_filling` is set the change comes from a running step and not from the user. The
        // model counts rows from 1, Qt from 0.
        if (!m_filling && !m_unloaded)
            modelStep([&] { m_model.billChanged(at.row() + 1); });
        applyFocus();
    });
    connect(&m_model.Sp_W_SuNap, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &at) {
        if (!m_filling && !m_unloaded)
            modelStep([&] { m_model.collectionChanged(at.row() + 1, at.column() + 1); });
        applyFocus();
    });
    connect(&m_model.Sp_W_Bank, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &at) {
        if (m_filling)
            return;
        // Column comes before row here, unlike collectionChanged. No modelStep runs, so the
        // controls are neither taken nor redrawn.
        m_model.bankCheckClicked(at.column() + 1, at.row() + 1);
        showNotices();
    });
    // textEdited and clicked report only what the user does, so the setText and setChecked calls
    // in showModel do not lead back here.
    connect(Mask_W_Ps, &QLineEdit::textEdited, this, [this] { modelStep([&] { m_model.Mask_W_Ps_Change(); }); });
    connect(Check_W_PsDis, &QCheckBox::clicked, this, [this] { modelStep([&] { m_model.Check_W_PsDis_Click(); }); });
    connect(Sp_W_SuNapList, &QAbstractItemView::doubleClicked, this,
            [this] { modelStep([&] { m_model.listEarlierVisits(true); }); });
}

void frm_W_Price::connectPapers()
{
    // Of the receipt sheets with a view, only these two pass their edits to the model as a step.
    for (const int index : {4, 5})
        connect(&m_model.Sp_W_YoungSu[std::size_t(index)], &QAbstractItemModel::dataChanged, this,
                [this, index](const QModelIndex &at) {
                    if (!m_filling)
                        modelStep([&] { orv::billing::ReceiptSheetEdited(m_model, index, at.row() + 1, at.column() + 1); });
                });
    // The two save functions get only the model, so the usage texts must be copied into it first;
    // otherwise they would see the texts of the last step.
    connect(Com_W_YBAddInsert, &QPushButton::clicked, this, [this] {
        takeControls();
        Msg::show(orv::billing::Com_W_YBAddInsert(m_model));
    });
    connect(Com_W_ChamGoInsert, &QPushButton::clicked, this, [this] {
        takeControls();
        Msg::show(orv::billing::Com_W_ChamGoInsert(m_model));
    });
}

void frm_W_Price::watchKeys() { orv::app::watchEvents(qApp, this); }

// ---- Showing the model and taking the user's choices back

void frm_W_Price::showModel()
{
    setWindowTitle(m_model.caption);
    for (std::size_t i = 0; i < Combo_W_Printer.size(); ++i)
        Combo_W_Printer[i]->setCurrentIndex(m_model.printerChoice[i]);
    // A number outside the range leaves the buttons as they are. With none checked, takeControls
    // leaves the model's number alone as well.
    if (m_model.psPaper >= 0 && m_model.psPaper < 4)
        Option_W_PsPaper[std::size_t(m_model.psPaper)]->setChecked(true);
    if (m_model.ysPaper >= 0 && m_model.ysPaper < 5)
        Option_W_YsPaper[std::size_t(m_model.ysPaper)]->setChecked(true);
    Check_W_PsDis->setChecked(m_model.psDiseaseCode);
    for (std::size_t i = 0; i < Check_W_Option.size(); ++i)
        Check_W_Option[i]->setChecked(m_model.options[i]);
    // Written only when different, because setText moves the cursor to the end, and every
    // keystroke in `Mask_W_Ps` runs a step that comes through here.
    for (const auto &[box, text] : {std::pair{Mask_W_Ps, &m_model.Mask_W_Ps},
                                    std::pair{Mask_W_YoungSuMesu, &m_model.Mask_W_YoungSuMesu}})
        if (box->text() != *text)
            box->setText(*text);
    Panel_W_KiKan->setText(m_model.Panel_W_KiKan);
    Panel_W_MeSu->setText(m_model.Panel_W_MeSu);
    // Compared with CR LF line ends. The plain text of the box has bare LF, so a text of several
    // lines would always differ, and setting it again would lose the cursor and the undo history.
    for (const auto &[box, text] : {std::pair{Text_W_YbAdd, &m_model.Text_W_YbAdd},
                                    std::pair{Text_W_ChamJo, &m_model.Text_W_ChamJo}})
        if (usageBoxText(box) != *text)
            box->setPlainText(*text);
}

void frm_W_Price::takeControls()
{
    // A combo with nothing selected gives -1, which showModel turns back into no selection.
    for (std::size_t i = 0; i < Combo_W_Printer.size(); ++i)
        m_model.printerChoice[i] = short(Combo_W_Printer[i]->currentIndex());
    for (std::size_t i = 0; i < Option_W_PsPaper.size(); ++i)
        if (Option_W_PsPaper[i]->isChecked())
            m_model.psPaper = short(i);
    for (std::size_t i = 0; i < Option_W_YsPaper.size(); ++i)
        if (Option_W_YsPaper[i]->isChecked())
            m_model.ysPaper = short(i);
    m_model.psDiseaseCode = Check_W_PsDis->isChecked();
    for (std::size_t i = 0; i < Check_W_Option.size(); ++i)
        m_model.options[i] = Check_W_Option[i]->isChecked();
    m_model.Mask_W_Ps = Mask_W_Ps->text();
    m_model.Mask_W_YoungSuMesu = Mask_W_YoungSuMesu->text();
    m_model.Panel_W_KiKan = Panel_W_KiKan->text();
    m_model.Panel_W_MeSu = Panel_W_MeSu->text();
    m_model.Text_W_YbAdd = usageBoxText(Text_W_YbAdd);
    m_model.Text_W_ChamJo = usageBoxText(Text_W_ChamJo);
}

void frm_W_Price::applyFocus()
{
    const CashDeskModel::Focus f = m_model.focus;
    // Cleared as it is read, so that one request moves the focus once and later steps do not
    // repeat it.
    m_model.focus = CashDeskModel::Focus::Unchanged;
    if (f == CashDeskModel::Focus::PrintButton)
        Com_W_Prt->setFocus();
    else if (f == CashDeskModel::Focus::CollectionGrid)
        Sp_W_SuNap->setFocus();
    else if (f == CashDeskModel::Focus::BillGrid)
        Sp_W_InPrice->setFocus();
}

// On false the exit, print and closing code returns at once and the desk stays open. The grids are
// shown again before the user is told, and the focus move is handed to tellRefusal as a callback.
bool frm_W_Price::typedAmountsRead()
{
    const Verdict v = m_model.typedAmountsCheck();
    if (v.ok)
        return true;
    showModel();
    tellRefusal(this, v, [this] { applyFocus(); });
    return false;
}

// ---- Opening, closing, printing

bool frm_W_Price::event(QEvent *e)
{
    // The zero timer lets the current event finish before the model's opening step runs. Showing
    // the window can queue more than one call; Form_Activate sorts out the extra ones.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &frm_W_Price::Form_Activate);
    return QDialog::event(e);
}

void frm_W_Price::Form_Activate()
{
    // `m_unloaded` covers a queued call that arrives after the desk has closed.
    if (!m_model.FirstActivate_Sw_B || m_unloaded)
        return;
    // Stored while the first tab still has its opening size, for tabChanged to restore later.
    m_tab1Geometry = geometry();
    CashDeskModel::OpeningEnd end = CashDeskModel::OpeningEnd::Nothing;
    modelStep([&] { end = m_model.activate(); });
    applyFocus();
    // The opening may end the visit by itself. It then uses the buttons' own handlers, so the same
    // checks apply as for a click.
    if (end == CashDeskModel::OpeningEnd::Close)
        Com_W_Exit_Click();
    else if (end == CashDeskModel::OpeningEnd::Print)
        Com_W_Prt_Click();
}

void frm_W_Price::Com_W_Exit_Click()
{
    // The order counts: ending the cell edits puts an amount still being typed into the grid, and
    // only then can the check see it.
    if (!orv::app::endCellEdits(this) || !typedAmountsRead())
        return;
    modelStep([&] { m_model.exitClick(); });
    done(QDialog::Rejected);
}

void frm_W_Price::Com_W_Prt_Click()
{
    if (!orv::app::endCellEdits(this) || !typedAmountsRead())
        return;
    Com_W_Prt->setFocus();
    // The print step runs while the model is still loaded; done() unloads it afterwards.
    modelStep([&] { m_model.printCommand(); });
    done(QDialog::Accepted);
}

// Closing the window by its frame also ends here through QDialog, without passing the exit
// button's handler, so the checks are made here as well.
void frm_W_Price::done(int r)
{
    // Closing records the collection grid: an amount still in its editor
    // counts, and one the desk cannot read keeps it open.
    if (!m_unloaded && !(orv::app::endCellEdits(this) && typedAmountsRead()))
        return;
    if (!m_unloaded) {
        // Set before the unload, because its callback lets events through: a second close or a
        // cell change arriving meanwhile must not start the unload or a grid step again.
        m_unloaded = true;
        modelStep([&] { m_model.unload([] { QApplication::processEvents(); }); });
    }
    QDialog::done(r);
}

void frm_W_Price::Ribbon_W_Command_Click(int index)
{
    QAbstractButton *b = Ribbon_W_Command[std::size_t(index)];
    if (!Class_W_SubFunction::Ribbon_Click_B(b))
        return;
    const QString path = psLayoutPath(index);
    // The folder has to exist before the file can be written; mkpath also succeeds when it is
    // already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    GridFile::save(path, m_model.Sp_Ps[std::size_t(index)]);
}

void frm_W_Price::tabChanged(int index)
{
    if (index == 0) {
        // Without a stored geometry, as in the constructor's call, the window keeps the size it
        // was given there.
        if (m_tab1Geometry.isValid() && isVisible())
            setGeometry(m_tab1Geometry);
        SSActiveTabs1->resize(m_billTabs);
    } else {
        // The other tabs use one fixed large size, so the window starts at the top left corner to
        // have room for it.
        move(0, 0);
        resize(kLargeWindow);
        SSActiveTabs1->resize(kLargeTabs);
    }
    // Comes after the resizing in both branches, since the buttons hang on the lower edge of the
    // tabs.
    placeButtons();
    const int tab = index + 1;
    // Tabs count from 1 here: 2, 3 and 6 are the receipt pages, whose sheets are brought up to
    // date each time they are opened.
    if (tab == 2 || tab == 3 || tab == 6)
        modelStep([&] { orv::billing::TabSheets(m_model, tab); });
    // The column comes first: column 2, row 1.
    if (tab == 4)
        m_model.Sp_Ps[0].setActiveCell(2, 1);
    if (tab == 5)
        m_model.Sp_Ps[1].setActiveCell(1, 1);
}

// ---- Keys: the window sees them before its controls

bool frm_W_Price::eventFilter(QObject *watched, QEvent *e)
{
    auto *target = qobject_cast<QWidget *>(watched);
    // The filter sees key presses from the whole application. Those for widgets outside this
    // window, such as a message box, are passed on, because isAncestorOf holds only within one
    // window.
    if (e->type() != QEvent::KeyPress || !target || (target != this && !isAncestorOf(target)))
        return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent *>(e)->key();
    if (windowKey(key))
        return true;
    QObject *o = watched;
    // The key may go to a cell editor or another child of a grid, so the parents are searched; `o`
    // ends as one of the two grids or null.
    while (o && o != Sp_W_InPrice && o != Sp_W_SuNap)
        o = o->parent();
    // Enter in a cell's editor comes back to the grid once the typed amount is in the cell.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The cast holds because the loop stops only at one of the two SpreadViews or at null. Taking
    // Enter here would keep the editor from committing its text.
    if (enter && o && static_cast<orv::app::SpreadView *>(o)->isCellEditor(watched))
        return QDialog::eventFilter(watched, e);
    if (o == Sp_W_InPrice && billKey(key))
        return true;
    if (o == Sp_W_SuNap && collectionKey(key))
        return true;
    return QDialog::eventFilter(watched, e);
}

bool frm_W_Price::windowKey(int key)
{
    if (key == Qt::Key_Escape) {
        // The window takes Esc before an open cell editor: the edit is
        // cancelled as the editor would, then the desk closes.
        orv::app::cancelCellEdits(this);
        Com_W_Exit_Click();
        return true;
    }
    // Works from any control of the window, text boxes included, because windowKey is asked before
    // the grids.
    if (key == Qt::Key_Insert) {
        Com_W_Prt_Click();
        return true;
    }
    return false;
}

bool frm_W_Price::billKey(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter does not move on within the bill grid; it leads to the print button.
    Com_W_Prt->setFocus();
    return true;
}

bool frm_W_Price::collectionKey(int key)
{
    const int row = m_model.Sp_W_SuNap.activeRowInGrid();
    // Qualified because this method hides the free function of the same name. Without an active
    // row the column is passed as 0.
    const orv::billing::KeyMove m = orv::billing::collectionKey(key, row, row > 0 ? m_model.Sp_W_SuNap.activeCol() : 0);
    // Enter is taken even when there is no move to make, since QDialog would otherwise use it to
    // press a button. Other keys go on to the grid.
    if (m.kind == orv::billing::KeyMove::None)
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    if (m.kind == orv::billing::KeyMove::PrintButton) {
        Com_W_Prt->setFocus();
        return true;
    }
    m_model.Sp_W_SuNap.setActiveCell(m.col, m.row);
    return true;
}

namespace orv::billing {

// The chart owns the installed desk; the window itself is built anew for each call of its
// frm_W_Price().
void installCashDeskWindow() { orv::chart::installCashDesk(std::make_unique<WindowCashDesk>()); }

} // namespace orv::billing
