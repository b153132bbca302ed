/*
 * Shows one patient's basic measurements in an editable grid and draws them as a trend chart and
 * as growth curves beside a standard table. The patient comes from the shared Public_Dim record,
 * which must be filled before the dialog is built. Typed cells are saved one at a time through
 * cellChanged, while the growth table and the charts are worked out anew from the grid when their
 * tab opens, so they include earlier edits. The selection of items is read from an ini file at the
 * start and written back in the destructor.
 */
#include "examdesks/ui/frm_w_deflab.h"

#include "app/ui/eventwatch.h"
#include "app/ui/named.h"
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"
#include "app/text/inifile.h"
#include "app/ui/deferredbox.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "examdesks/special/measurecharts.h"
#include "examdesks/special/measuregrids.h"
#include "examdesks/ui/specialcharts.h"

#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::examdesks::special;

namespace orv::examdesks {

using orv::app::named;

namespace {

// Positions in Tab_W_Deflab, which must match the order in which the constructor adds the pages.
// The page at kCloseTab is empty: choosing it closes the window.
constexpr int kGrowthTab = 1;
constexpr int kCloseTab = 2;
const QString kIniKey = QStringLiteral("deflab");
const QString kIniSection = QStringLiteral("sec");

} // namespace

frm_W_DefLab::frm_W_DefLab(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_DefLab"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    const PublicDimRecord &pd = Public_Dim();
    auto *outer = new QVBoxLayout(this);
    Tab_W_Deflab = named(new QTabWidget(this), QStringLiteral("Tab_W_Deflab"));
    outer->addWidget(Tab_W_Deflab);

    auto *basic = new QWidget(Tab_W_Deflab);
    auto *bl = new QVBoxLayout(basic);
    Sp_W_DefLab_View = named(new SpreadView(&Sp_W_DefLab, basic), QStringLiteral("Sp_W_DefLab"));
    bl->addWidget(Sp_W_DefLab_View, 3);
    Tab_H_Deflab = named(new QTabWidget(basic), QStringLiteral("Tab_H_Deflab"));
    auto *items = new QWidget(Tab_H_Deflab);
    auto *il = new QHBoxLayout(items);
    List_G = named(new QListWidget(items), QStringLiteral("List_G"));
    List_G->setSelectionMode(QAbstractItemView::MultiSelection);
    List_G->setFlow(QListView::TopToBottom);
    List_G->setWrapping(true);
    Check1 = named(new QCheckBox(QStringLiteral("전체선택"), items), QStringLiteral("Check1"));
    il->addWidget(List_G, 1);
    il->addWidget(Check1, 0, Qt::AlignTop);
    Tab_H_Deflab->addTab(items, QStringLiteral("기초검사항목"));
    ChartFB = newChartView(QStringLiteral("ChartFB"), Tab_H_Deflab);
    Tab_H_Deflab->addTab(ChartFB, QStringLiteral("그래프"));
    bl->addWidget(Tab_H_Deflab, 2);
    Tab_W_Deflab->addTab(basic, QStringLiteral("기초검사"));

    auto *growth = new QWidget(Tab_W_Deflab);
    auto *gl = new QHBoxLayout(growth);
    auto *left = new QVBoxLayout;
    ChartG = newChartView(QStringLiteral("ChartG"), growth);
    left->addWidget(ChartG, 1);
    auto *boxes = new QHBoxLayout;
    const QStringList boxNames{QStringLiteral("체  중"), QStringLiteral("신  장"), QStringLiteral("두  위"),
                               QStringLiteral("흉  위")};
    for (int i = 0; i < 4; ++i) {
        ChkSelect[i] = named(new QCheckBox(boxNames.at(i), growth), QStringLiteral("ChkSelect_%1").arg(i));
        boxes->addWidget(ChkSelect[i]);
        // The signal is clicked, not toggled, so setChecked, as used below and in
        // growthBoxClicked, does not call the handler again.
        connect(ChkSelect[i], &QCheckBox::clicked, this, [this, i] { growthBoxClicked(i); });
    }
    ChkSelect[0]->setChecked(true);
    left->addLayout(boxes);
    gl->addLayout(left, 3);
    auto *tables = new QVBoxLayout;
    Panel_W_Data = named(new QLabel(QStringLiteral("표준성장표"), growth), QStringLiteral("Panel_W_Data"));
    Panel_W_Data->setFrameShape(QFrame::Panel);
    Panel_W_Data->setToolTip(QStringLiteral("두 번 누르면 표준성장표를 저장합니다."));
    // QLabel has no double-click signal, so the label's events are watched in eventFilter.
    orv::app::watchEvents(Panel_W_Data, this);
    tables->addWidget(Panel_W_Data);
    // Table 0 is the standard, which can be edited and saved; table 1 is the patient's, closed to
    // typing because it is computed from the measurement grid.
    for (int i = 0; i < 2; ++i) {
        growthTableDesign(SpG[i], i == 0 ? 40 : 0);
        SpG_View[i] = named(new SpreadView(&SpG[i], growth), QStringLiteral("SpG_%1").arg(i));
        if (i == 1) {
            tables->addWidget(new QLabel(QStringLiteral("환자성장표"), growth));
            SpG_View[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        tables->addWidget(SpG_View[i], 1);
    }
    gl->addLayout(tables, 2);
    Tab_W_Deflab->addTab(growth, QStringLiteral("성장그래프"));
    Tab_W_Deflab->addTab(new QWidget(Tab_W_Deflab), QStringLiteral("종료(Esc)"));

    // Load: caption, item names in the list and the headers, the grid, the
    // standard table and the list's selection.
    setWindowTitle(defLabCaption(pd.Nm_T));
    m_names = defLabItemNames();
    Sp_W_DefLab.setMaxCols(kBasicColumns);
    Sp_W_DefLab.setText(0, 1, QStringLiteral("날짜"));
    Sp_W_DefLab.setText(0, 2, QStringLiteral("No."));
    Sp_W_DefLab.setText(0, kBasicHeldDate, QStringLiteral("ymd"));
    Sp_W_DefLab.setText(0, kBasicHeldNo, QStringLiteral("no"));
    Sp_W_DefLab.setColumnHidden(kBasicHeldDate, true);
    Sp_W_DefLab.setColumnHidden(kBasicHeldNo, true);
    Sp_W_DefLab.setColumnWidth(1, 11);
    Sp_W_DefLab.setColumnWidth(2, 4);
    // Item i has the same position in m_names and in the list, and stands in grid column i + 3,
    // after date and number: item 0 is in column 3. The charts and the stored selection rely on
    // this order.
    for (int i = 0; i < m_names.size(); ++i) {
        List_G->addItem(m_names.at(i));
        Sp_W_DefLab.setText(0, i + 3, m_names.at(i));
        Sp_W_DefLab.setColumnWidth(i + 3, 7);
    }
    DefLabGrid_Load();
    loadGrowthStandard(growthStandardPath(), SpG[0]);
    SpG_View[0]->applyLayout();
    // The selection is stored by position, not by name: key "3" belongs to the fourth item, so
    // changing the order of the names moves old ticks to other items. Any value but "1" leaves the
    // item unselected.
    for (int i = 0; i < List_G->count(); ++i)
        List_G->item(i)->setSelected(S_Module::Ini_Read_T(kIniKey, kIniSection, QString::number(i)) == QLatin1String("1"));

    // Connected after the load, so filling the grid above saves nothing. Model row 0, column 2
    // becomes cellChanged(3, 1), column first.
    connect(&Sp_W_DefLab, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        for (int r = from.row(); r <= to.row(); ++r)
            for (int c = from.column(); c <= to.column(); ++c)
                cellChanged(c + 1, r + 1);
    });
    connect(Tab_W_Deflab, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kGrowthTab)
            GrowthTable_Build();
        else if (index == kCloseTab)
            close();
    });
    orv::app::cancelCellEditsOnExitTab(Tab_W_Deflab->tabBar(), kCloseTab);
    // The trend chart is drawn as its tab opens, so it follows the selection made on the
    // neighbouring tab.
    connect(Tab_H_Deflab, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) {
            GrowthTable_Build();
            TrendChart_Draw();
        }
    });
    connect(List_G, &QListWidget::itemClicked, this, [this] { TrendChart_Draw(); });
    // Entries named "." are passed over. setSelected does not emit itemClicked, so ticking all
    // items does not redraw the chart once for each; the chart is drawn when its tab is opened.
    connect(Check1, &QCheckBox::clicked, this, [this](bool ticked) {
        for (int i = 0; i < List_G->count(); ++i)
            if (List_G->item(i)->text() != QLatin1String("."))
                List_G->item(i)->setSelected(ticked);
    });
    Class_W_SubFunction::LoadAllPictures(this);
    resize(1000, 720);
}

// WA_DeleteOnClose brings closing here, so the selection is kept whichever way the window was
// closed. List_G can still be read, because child widgets are deleted later, in the QWidget
// destructor.
frm_W_DefLab::~frm_W_DefLab()
{
    for (int i = 0; i < List_G->count(); ++i)
        S_Module::Ini_Write(kIniKey, kIniSection, QString::number(i),
                            List_G->item(i)->isSelected() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The body runs for the first showing only, so a later one keeps position and tab. When Program_I
// is 99 the window goes straight to the growth tab; setCurrentIndex emits currentChanged, which
// builds the table and draws the chart.
void frm_W_DefLab::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_firstActivationPending)
        return;
    m_firstActivationPending = false;
    Class_W_SubFunction::Form_Center(this);
    if (Public_Dim().Program_I == 99)
        Tab_W_Deflab->setCurrentIndex(kGrowthTab);
}

// While m_busy is set, cellChanged returns at once, so reading the rows does not save them again.
// The special:: prefix is required, since the bare name would find this method itself.
void frm_W_DefLab::DefLabGrid_Load()
{
    m_busy = true;
    const int first = special::DefLabGrid_Load(Sp_W_DefLab, Public_Dim().ChartNo_T, 0,
                                               Setup_Rec().User.Etc_DefLab_2Line_B ? 2 : 1, Clock::todayYmd());
    m_busy = false;
    Sp_W_DefLab_View->applyLayout();
    // The returned row counts from 1 and the index from 0: for row 4 the cursor goes to index (3,
    // 2), the first item column of that row.
    Sp_W_DefLab_View->setCurrentIndex(Sp_W_DefLab.index(first - 1, 2));
}

// m_busy also guards against re-entry: a cell changed in the grid during the save would otherwise
// start another save. It is cleared before the verdict is passed on, so editing works again by
// then.
void frm_W_DefLab::cellChanged(int col, int row)
{
    if (m_busy)
        return;
    m_busy = true;
    const Verdict v = saveBasicCell(Sp_W_DefLab, col, row, Public_Dim());
    m_busy = false;
    showWhenReturned(this, v);
}

// The patient's table comes first, because GrowthChart_Draw reads its points from SpG[1]. The item
// names are passed along so that the columns can be matched to them.
void frm_W_DefLab::GrowthTable_Build()
{
    special::GrowthTable_Build(Sp_W_DefLab, m_names, Public_Dim().JuMin_T, Clock::todayYmd(), SpG[1]);
    SpG_View[1]->applyLayout();
    GrowthChart_Draw();
}

// The four flags keep the order of the boxes, and both tables are read as they stand, including
// edits of the standard not yet saved.
void frm_W_DefLab::GrowthChart_Draw()
{
    const std::array<bool, 4> ticked{ChkSelect[0]->isChecked(), ChkSelect[1]->isChecked(), ChkSelect[2]->isChecked(),
                                     ChkSelect[3]->isChecked()};
    drawGrowthChart(*ChartG, growthChart(SpG[0], SpG[1], ticked));
}

// Gives the positions in ascending order, usable as indexes into m_names; the list is empty when
// nothing is selected.
QList<int> frm_W_DefLab::selectedItems() const
{
    QList<int> positions;
    for (int i = 0; i < List_G->count(); ++i)
        if (List_G->item(i)->isSelected())
            positions << i;
    return positions;
}

void frm_W_DefLab::TrendChart_Draw() { drawTrendChart(*ChartFB, trendChart(Sp_W_DefLab, m_names, selectedItems())); }

// At least one box stays ticked. If only box 2 is ticked and it is clicked, no tick is left, so
// box 2 is ticked again and the chart shows the same curve.
void frm_W_DefLab::growthBoxClicked(int index)
{
    bool any = false;
    for (QCheckBox *b : ChkSelect)
        any = any || b->isChecked();
    if (!any)
        ChkSelect[index]->setChecked(true);
    GrowthChart_Draw();
}

// An open cell edit has to end first, so that its text is in the table when it is written; if it
// cannot end, nothing is asked or saved. The table is written only after a Yes.
void frm_W_DefLab::StandardTable_Save()
{
    if (!orv::app::endCellEdits(this))
        return;
    if (MsgBox(QStringLiteral("성장그라프 데이타를 저장할까요?"), Msg::YesNo | Msg::Question,
               QStringLiteral("성장그라프 데이타 저장")) != Msg::Yes)
        return;
    // Creates the folder with its parents; mkpath also succeeds when they already exist.
    QDir().mkpath(QFileInfo(growthStandardPath()).absolutePath());
    saveGrowthStandard(growthStandardPath(), SpG[0]);
}

// Returning true ends the double click here; all other events go on to QDialog.
bool frm_W_DefLab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel_W_Data && event->type() == QEvent::MouseButtonDblClick) {
        StandardTable_Save();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// With the user's option above 0, a key pressed with Ctrl held closes the window as Escape does.
// Keys used up by a focused child, such as a cell editor, do not arrive here.
void frm_W_DefLab::keyPressEvent(QKeyEvent *event)
{
    const bool ctrlCloses = (event->modifiers() & Qt::ControlModifier) && Setup_Rec().User.OldSlip_CtrlDefEye_I > 0;
    if (event->key() == Qt::Key_Escape || ctrlCloses) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orv::examdesks
