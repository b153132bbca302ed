/*
 * Shows a patient's earlier charts in one grid with a year-and-month grid below it, in a dialog at
 * the right edge of the screen. Chart number and date are taken from Public_Dim at each search,
 * and the filters from the combo and check boxes. The first show, the button and a click on a
 * month all lead to oldSlipSearchFor, which works on the two sheet models behind the views. A
 * click on a result row acts by the row's kind, and closing stores the check boxes for the next
 * time.
 */
#include "chartwin/ui/previous/frm_w_chart_list.h"

#include "app/base/publicstate.h"
#include "app/ui/spreadview.h"
#include "chart/grids/slipgrid.h"
#include "chart/previous/oldsliporders.h"
#include "chart/records/chartrec.h"
#include "chart/services/wardhooks.h"
#include "chartwin/lists/chartlists.h"
#include "chartwin/shell/chartfiles.h"
#include "chartwin/ui/previous/oldslipcontrols.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

using namespace orv::app;
namespace Lists = orv::chartwin::ChartLists;
namespace Files = orv::chartwin::ChartFiles;

namespace {

// 11460 twips high at 15 twips a pixel; the width holds the grid's main columns.
constexpr int kChartListHeight = 764;
constexpr int kChartListWidth = 560;
constexpr int kYearWidth = 48;
// The month grid needs 48 + 12 * 36 = 480 pixels, which fits the dialog's 560.
constexpr int kMonthWidth = 36;

} // namespace

frm_W_Chart_List::frm_W_Chart_List(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Chart_List"));
    setWindowTitle(QStringLiteral("Chart"));
    // The dialog deletes itself once closed, so it must be created with new, and a pointer to it
    // may not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // Needs the layout created above, because the menu bar is attached to it.
    buildMenu();
    layout->addWidget(buildChoices());

    Sp_W_SlipOld = new SpreadView(&slipOld, this);
    Sp_W_SlipOld->setObjectName(QStringLiteral("Sp_W_SlipOld"));
    Sp_W_SlipOld->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_Month = new SpreadView(&month, this);
    Sp_W_Month->setObjectName(QStringLiteral("Sp_W_Month"));
    Sp_W_Month->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The year and its twelve months side by side.
    Sp_W_Month->setColumnWidth(0, kYearWidth);
    // Columns of the view count from 0: 0 is the year and 1 to 12 are the months.
    for (int col = 1; col <= 12; ++col)
        Sp_W_Month->setColumnWidth(col, kMonthWidth);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(Sp_W_SlipOld);
    split->addWidget(Sp_W_Month);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    m_pictures = std::make_unique<orv::chartwin::OldSlipPictures>(*Sp_W_SlipOld, slipOld,
                                                                  orv::chartwin::OldSlipPictures::Folders::SlotOnly);
    connect(Sp_W_SlipOld, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_SlipOld_Click(i.row() + 1); });
    // The sheet counts from 1, so both numbers go up by one: March, column 3 of the view, is
    // passed as column 4.
    connect(Sp_W_Month, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_Month_Click(i.row() + 1, i.column() + 1); });
    // A new search replaces every row: thumbnails and heights go with them.
    connect(&slipOld, &QAbstractItemModel::modelReset, this, [this] { Sp_W_SlipOld->verticalHeader()->reset(); });
    place();
}

// Defined here because deleting what m_pictures holds needs the full OldSlipPictures type.
frm_W_Chart_List::~frm_W_Chart_List() = default;

void frm_W_Chart_List::buildMenu()
{
    auto *bar = new QMenuBar(this);
    QMenu *menu = bar->addMenu(QStringLiteral("&Menu"));
    menu->addAction(QStringLiteral("다시 읽어오기"));
    Menu_W_Esc = menu->addAction(QStringLiteral("종  료 (Esc)"));
    Menu_W_Esc->setObjectName(QStringLiteral("Menu_W_Esc"));
    Menu_W_Exit = menu->addAction(QStringLiteral("&Exit(Esc)"));
    Menu_W_Exit->setObjectName(QStringLiteral("Menu_W_Exit"));
    // reject ends in done, so leaving by the menu stores the check boxes too.
    connect(Menu_W_Esc, &QAction::triggered, this, &QDialog::reject);
    connect(Menu_W_Exit, &QAction::triggered, this, &QDialog::reject);
    layout()->setMenuBar(bar);
}

QWidget *frm_W_Chart_List::buildChoices()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const QStringList lists[2] = {Lists::departmentFilters(), Lists::previousChartPeriods()};
    for (int i = 0; i < 2; ++i) {
        ComBo_W_SlipOld[i] = new QComboBox(box);
        ComBo_W_SlipOld[i]->setObjectName(QStringLiteral("ComBo_W_SlipOld_%1").arg(i));
        ComBo_W_SlipOld[i]->addItems(lists[i]);
        // The department list starts on its first entry, the period list on its second.
        ComBo_W_SlipOld[i]->setCurrentIndex(i == 1 ? 1 : 0);
        row->addWidget(ComBo_W_SlipOld[i]);
    }
    // The boxes start from the defaults of OldSlipChoices. The mask that done wrote is laid over
    // them only if the file yields a number, so a missing file leaves the defaults.
    orv::chart::OldSlipChoices start;
    if (const std::optional<int> mask = Files::readNumberFile(Files::chartListFile()))
        orv::chart::oldSlipApplyCheckMask(start, *mask);
    orv::chartwin::addOldSlipCheckBoxes(Check_W_SlipOld, start, row, box);
    Command_W_OldSlip = new QPushButton(QStringLiteral("Open"), box);
    Command_W_OldSlip->setObjectName(QStringLiteral("Command_W_OldSlip"));
    connect(Command_W_OldSlip, &QPushButton::clicked, this, &frm_W_Chart_List::Command_W_OldSlip_Click);
    row->addWidget(Command_W_OldSlip);
    row->addStretch(1);
    return box;
}

// At the right edge of the screen, from its top.
void frm_W_Chart_List::place()
{
    resize(kChartListWidth, kChartListHeight);
    // On a screen starting at x = 0 and 1920 wide the left edge is 0 + 1920 - 560 = 1360. Adding
    // the screen's own x and y keeps this right when the primary screen does not start at 0.
    // Without a screen the dialog is only resized.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().x() + screen->geometry().width() - kChartListWidth, screen->geometry().y());
}

orv::chart::OldSlipChoices frm_W_Chart_List::choices() const
{
    return orv::chartwin::oldSlipChoicesOf(ComBo_W_SlipOld[0], ComBo_W_SlipOld[1], Check_W_SlipOld);
}

void frm_W_Chart_List::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The search runs on the first show only; showing the dialog again after it was hidden keeps
    // the results it has.
    if (!m_loading)
        return;
    m_loading = false;
    Command_W_OldSlip_Click();
}

void frm_W_Chart_List::Command_W_OldSlip_Click()
{
    const PublicDimRecord &dim = Public_Dim();
    orv::chart::oldSlipSearchFor(slipOld, month, dim.ChartNo_T, dim.Ymd_T, choices(), false);
}

void frm_W_Chart_List::Sp_W_Month_Click(int row, int col)
{
    // An empty date means that the clicked cell stands for no month, and the present results stay.
    // Otherwise the picked date takes the place of the one in Public_Dim, while the chart number
    // and filters stay the same.
    const QString ymd = orv::chart::oldSlipPickedMonth(month, row, col);
    if (!ymd.isEmpty())
        orv::chart::oldSlipSearchFor(slipOld, month, Public_Dim().ChartNo_T, ymd, choices(), true);
}

void frm_W_Chart_List::Sp_W_SlipOld_Click(int row)
{
    // Rows run from 1 to MaxRows; anything outside, such as the header row 0, is ignored before
    // the row's kind is read.
    if (row < 1 || row > slipOld.MaxRows())
        return;
    // Kind '2' is copied to the ward's order sheet, but only while IpInf_Loaded_B holds; kind '4'
    // goes to the pictures. Other rows do nothing on a click.
    switch (orv::chart::oldSlipRowKind(slipOld, row).unicode()) {
    case u'2':
        if (orv::chart::Ward_Hooks().IpInf_Loaded_B())
            OldSlip_To_OrderSheet(row);
        break;
    case u'4':
        m_pictures->click(row, Public_Dim().ChartNo_T);
        break;
    default:
        break;
    }
}

// Gives 0 when the ward offers no order sheet, else the result of the shared copy function, which
// also gets the doctor's name from the current chart record.
int frm_W_Chart_List::OldSlip_To_OrderSheet(int row)
{
    SpreadModel *sheet = orv::chart::Ward_Hooks().wardOrderSheet();
    if (!sheet)
        return 0;
    return orv::chart::OldSlip_To_OrderSheet(slipOld, row, *sheet,
                                             orv::chart::programOrderSheetSource(ChartRec().Head.DrName_T),
                                             orv::chart::programUsageLookup());
}

bool frm_W_Chart_List::hasThumbnail(int row) const { return m_pictures->hasThumbnail(row); }

// Accept, reject and the window's close button all pass through here. The mask is written before
// the base call, which closes the dialog and so sets off its deletion.
void frm_W_Chart_List::done(int result)
{
    Files::writeNumberFile(Files::chartListFile(), orv::chart::oldSlipCheckMask(choices()));
    QDialog::done(result);
}
