/*
 * Joins the paper grids of a chart window's screen to their views and passes clicks, index moves
 * and drags to the paper rules, which work on the grid models. A panel is built for one kind,
 * laboratory or physiotherapy, and asks for that kind's grids again in each handler instead of
 * keeping them. Its views are registered by name in the window's grid table, where the loading
 * functions look them up to lay them out again. The paper commands reach the window through a set
 * of callbacks, and results leave for the order grid as drag text. Which signals are connected
 * depends on the chart variant and the kind.
 */
#include "chartwin/ui/laborders/labpaperpanel.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/gridfile.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "chart/laborders/labmarks.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/class_w_chartmodule.h"
#include "chartwin/menus/chartmenus.h"
#include "chartwin/ui/chartgridcontrols.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"
#include "chartwin/ui/orders/orderentrywindow.h"

#include <QCheckBox>
#include <QDir>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolTip>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orv::chart::PaperCommand;
using orv::chart::PaperKind;

namespace orv::chartwin {

using namespace ChartWidgets;

namespace {

// The room a tab set's frame and tab bar take around its pages.
QSize tabSetFrame(const QTabWidget *tabs)
{
    // The style is asked where the pages would lie in a trial rectangle of 1000 by 1000, and the
    // difference is the frame. If it answered with pages of 994 by 970, the result would be 6 by
    // 30. The tab bar's shape and size hint go in first because the style subtracts them.
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(tabs);
    opt.shape = tabs->tabBar()->shape();
    opt.lineWidth = tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
    opt.tabBarSize = tabs->tabBar()->sizeHint();
    opt.rect = QRect(0, 0, 1000, 1000);
    const QRect pages = tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, tabs);
    return opt.rect.size() - pages.size();
}

const QString kLabFullDesk = QStringLiteral("frm_W_LabFull");
const QString kRoutineDesk = QStringLiteral("frm_W_LabRtInsert");
const QString kSettingDesk = QStringLiteral("frm_W_Setting_Lab");
// The item names of the catalogue and of the paper show whole.
constexpr int kNameColumn = 4;

// The result goes into the grid names, so Lab gives Sp_W_LabSetup and the other kind
// Sp_W_PhysicSetup. The loading functions use the same names to find the views.
QString prefix(PaperKind kind) { return kind == PaperKind::Lab ? QStringLiteral("Lab") : QStringLiteral("Physic"); }

// Drags the result under `pos` (rows from `firstRow`) into the order grid;
// false when the row gives no drag text.
bool startResultDrag(SpreadView *view, const QPoint &pos, int firstRow)
{
    // A position outside the rows gives an invalid index, which ends the attempt before the grid
    // is asked.
    const QModelIndex at = view->indexAt(pos);
    if (!at.isValid())
        return false;
    const QString text = orv::chart::resultDragText(*view->grid(), at.row() + 1, at.column() + 1, firstRow);
    if (text.isEmpty())
        return false;
    auto *drag = new QDrag(view);
    auto *data = new QMimeData;
    data->setData(QLatin1String(kCatalogueItemMime), text.toUtf8());
    drag->setMimeData(data);
    // The call returns when the drag has ended. True then means that a drag was started, even if
    // it was dropped nowhere, so callers treat the press as used up.
    drag->exec(Qt::CopyAction);
    return true;
}

} // namespace

void Catalogues_Load(ChartWindow &w)
{
    ChartScreen &s = w.screen();
    orv::chart::loadPaperCatalogue(s, PaperKind::Lab, true);
    xrayCatalogueLoad(s);
    orv::chart::loadPaperCatalogue(s, PaperKind::Physic, true);
    // The property marks the box as already connected. Without it a second load would add another
    // connection, and one toggle would run the column change twice.
    if (!w.Chk_M_Chamgo || w.Chk_M_Chamgo->property("labPanel").toBool())
        return;
    w.Chk_M_Chamgo->setProperty("labPanel", true);
    QObject::connect(w.Chk_M_Chamgo, &QCheckBox::toggled, &w, [&w](bool on) {
        // The model's columns change first; the view then takes its layout from them. A view that
        // was not built is left out.
        orv::chart::referenceColumns(w.screen().Sp_W_LabSetup, on);
        if (SpreadView *v = w.grids.value(QStringLiteral("Sp_W_LabSetup")))
            v->applyLayout();
    });
}

void LabHistory_Load(ChartWindow &w)
{
    orv::chart::loadPaperHistories(w.screen());
    // The histories change the catalogue models, so the two views take their layout again
    // afterwards. A window without one of these grids gets a null view and skips it.
    for (const char *grid : {"Sp_W_LabSetup", "Sp_W_PhysicSetup"})
        if (SpreadView *v = w.grids.value(QLatin1String(grid)))
            v->applyLayout();
}

void catalogueSetup(ChartWindow &w, PaperKind kind)
{
    if (w.variant == ChartVariant::Doctor) {
        // The right that counts depends on the kind, and 0 refuses. Other chart variants pass
        // without this test.
        const short right = kind == PaperKind::Lab ? Pass().Pass_Lab_I : Pass().Pass_Physic_I;
        if (right == 0) {
            Msg::show(ChartMenus::refusal(w.variant));
            return;
        }
    }
    // The desk number is set before the desk opens, so that it is in place from the desk's start.
    // The catalogue is read again after the call, to take in what was changed there.
    Public_Dim().Program_I = orv::chart::paperDesk(kind);
    DeskRegistry::open(kSettingDesk, true);
    orv::chart::loadPaperCatalogue(w.screen(), kind, false);
}

orv::chart::PaperHost paperHost(ChartWindow &w, PaperKind kind)
{
    // The callbacks hold the window by reference, so the host must not be used after the window is
    // gone.
    orv::chart::PaperHost host;
    host.enter = [&w](int row, const QString &code, double dos, double day, const QString &yb, short, const QString &,
                      short) {
        ChartScreen &s = w.screen();
        // The code is written and its row made active before Enter runs on the order grid. The
        // other values are written after it, since Enter may fill the same cells and would
        // otherwise have the last word.
        s.Sp_W_Slip.setText(row, 1, code);
        s.Sp_W_Slip.setActiveCell(1, row);
        Sp_W_Slip_Enter(w);
        // What the paper hands over stands in the line, whatever the master says.
        if (!yb.trimmed().isEmpty())
            s.Sp_W_Slip.setText(row, 5, yb);
        // The dose decides for both cells. With 2 and 3, column 3 gets 2 and column 4 gets 3; with
        // 0 and 3, neither is touched and what Enter left stays.
        if (dos > 0) {
            s.Sp_W_Slip.setValue(row, 3, dos);
            s.Sp_W_Slip.setValue(row, 4, day);
        }
    };
    host.ask = [](const QString &text, const QString &title, bool noDefault) {
        // With `noDefault` the second button, No, is preselected, so a stray Enter key does not
        // agree to the question.
        return MsgBox(text, Msg::YesNo | Msg::Question | (noDefault ? Msg::DefaultButton2 : 0), title) == Msg::Yes;
    };
    host.saveChart = [&w](ChartScreen &s) {
        // Only the value 2 allows the save. A refusal and a failed save both come back as false,
        // so the caller can't go on as if the chart had been kept.
        if (Pass().Pass_Chart_I != 2) {
            Msg::show(ChartMenus::refusal(s.variant));
            return false;
        }
        return w.Chart_Save(1).saved;
    };
    host.showChartTab = [&w] {
        if (w.SSTab_W_Chart[1])
            w.SSTab_W_Chart[1]->setCurrentIndex(0);
    };
    host.routineDialog = [&w, kind](PaperKind) {
        // The dialog receives the paper's model through a property, which has to be set before it
        // opens. The kind captured here picks the paper; the callback's own argument is not used.
        if (QWidget *d = DeskRegistry::instance(kRoutineDesk))
            d->setProperty("orderPaper", QVariant::fromValue<QObject *>(&orv::chart::paperGrids(w.screen(), kind).paper));
        DeskRegistry::open(kRoutineDesk, true);
    };
    host.show = [](const Verdict &v) { Msg::show(v); };
    return host;
}

LabPaperPanel::LabPaperPanel(ChartWindow &window, PaperKind kind, QWidget *parent)
    : QWidget(parent), m_window(window), m_kind(kind)
{
    ChartScreen &s = window.screen();
    const orv::chart::PaperGrids g = orv::chart::paperGrids(s, kind);
    const bool lab = kind == PaperKind::Lab;
    const QString p = prefix(kind);
    designColumns(g.catalogue, {{"Group", 1}, {"Number", 2}, {"Code", 6}, {lab ? "Laboratory" : "Physic", 18},
                                {"Min", 5}, {"Max", 5}, {"Result", 8}});
    designColumns(g.paper, {{"Group", 1}, {"Number", 2}, {"Code", 6},
                            {lab ? "Laboratory Order Paper" : "Physic Order Paper", 18}, {"Min", 5}, {"Max", 5},
                            {"Result", 8}});
    // The index shows the groups' names; its other columns hold the group
    // heading's catalogue row for the scroll.
    SpreadModel &index = lab ? s.Sp_W_LabHead : s.Sp_W_PhysicHead;
    designColumns(index, {{"", 0}, {"", 0}, {"", 0}, {"Group", 12}, {"", 0}, {"", 0}});
    designColumns(g.routineHead, {{"Code", 4}, {"Routine", 14}});
    designColumns(g.routineList, {{"Group", 1}, {"Number", 2}, {"Code", 6}, {"Name", 14}, {"Row", 3}});

    // Creates a view under its object name and enters it in the window's grid table under the same
    // name, which is how other code reaches it.
    auto view = [&](const QString &name, SpreadModel &model) {
        auto *v = named(new SpreadView(&model, this), name);
        window.grids.insert(name, v);
        return v;
    };
    m_catalogue = view(QStringLiteral("Sp_W_%1Setup").arg(p), g.catalogue);
    m_index = view(QStringLiteral("Sp_W_%1Head").arg(p), index);
    m_routines = view(QStringLiteral("Sp_W_%1RtHead").arg(p), g.routineHead);
    m_routineItems = view(QStringLiteral("Sp_W_%1RtList").arg(p), g.routineList);
    m_paper = view(QStringLiteral("Sp_W_%1OrderPaper").arg(p), g.paper);

    // The two kinds share one numbering of tab sets: the laboratory takes 0 and 1, physiotherapy 2
    // and 3.
    const int first = lab ? 0 : 2;
    m_tabs[0] = tabSet(first, lab ? QStringList{QStringLiteral("List Type Laboratory"), QStringLiteral("Routine Type Laboratory")}
                                  : QStringList{QStringLiteral("List Type Physic"), QStringLiteral("Routine Type Physic")});
    m_tabs[1] = tabSet(first + 1, lab ? QStringList{QStringLiteral("List Type"), QStringLiteral("Routine")}
                                      : QStringList{QStringLiteral("L i s t"), QStringLiteral("Routine")});
    // In both tab sets page 0 belongs to the list and page 1 to the routines. The signals below
    // pass a page number straight from one set to the other, so this order must stay the same in
    // both.
    m_tabs[0]->widget(0)->layout()->addWidget(m_catalogue);
    m_tabs[0]->widget(1)->layout()->addWidget(m_routineItems);
    m_tabs[1]->widget(0)->layout()->addWidget(m_index);
    m_tabs[1]->widget(1)->layout()->addWidget(m_routines);
    // Each tab set follows the other. This does not go round in circles, because setting the page
    // that is already current emits no further change.
    connect(m_tabs[0], &QTabWidget::currentChanged, this, [this](int t) {
        if (t <= 2)
            m_tabs[1]->setCurrentIndex(t);
    });
    connect(m_tabs[1], &QTabWidget::currentChanged, this, [this](int t) { m_tabs[0]->setCurrentIndex(t); });

    auto *top = new QHBoxLayout;
    top->addWidget(m_tabs[1], 1);
    top->addWidget(m_tabs[0], 3);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    l->addLayout(top, 3);
    l->addWidget(m_paper, 2);
    askRoomOfTheWindow(this);
    fitContent();

    const bool doctor = window.variant == ChartVariant::Doctor;
    connect(m_catalogue, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { catalogueClicked(i.row() + 1, i.column() + 1); });
    if (doctor && lab) {
        connect(m_catalogue->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { fullView(); });
        m_catalogue->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_catalogue, &QWidget::customContextMenuRequested, this, [this](const QPoint &) { fullView(); });
        // Mouse events of an item view arrive at its viewport, so that is the widget to watch, not
        // the view itself.
        orv::app::watchEvents(m_catalogue->viewport(), this);
    }
    if (doctor) {
        // A click on the row that is already current gives no row change, so the click is
        // connected as well. It brings the catalogue back to the group after the user has scrolled
        // away.
        connect(m_index, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { indexMoved(i.row() + 1); });
        connect(m_index->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &now, const QModelIndex &before) {
                    if (now.row() != before.row())
                        indexMoved(now.row() + 1);
                });
        orv::app::watchEvents(m_paper->viewport(), this);
    }
    // A move along the same row is ignored, so the routine's items are not read again when only
    // the column changes.
    connect(m_routines->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                if (now.row() != before.row())
                    routineMoved(now.row() + 1);
            });
    connect(m_routines, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { routineDoubleClicked(); });
    if (!doctor && !lab)
        connect(m_paper, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &i) { paperDoubleClicked(i.row() + 1); });

    // The numbers 0 to 7 are turned into paper commands. A command whose button is not on this
    // window's ribbon gives a null button and is passed over.
    for (int c = 0; c < 8; ++c) {
        const auto command = PaperCommand(c);
        if (QPushButton *b = window.Ribbon_W_Command.value(orv::chart::paperRibbonElement(window.variant, kind, command))) {
            b->setText(orv::chart::paperCaption(window.variant, kind, command));
            b->setToolTip(orv::chart::paperToolTip(command));
            // Lifts any width limit on the button, so the caption set here is not held to a width
            // chosen for another one.
            b->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
}

void LabPaperPanel::fitContent()
{
    // The grids settle their least sizes first, as the tab sets' sizes below are computed from
    // them.
    m_catalogue->fitColumns(kNameColumn);
    m_catalogue->fitRows(kCatalogueRowsShown);
    m_index->fitColumns();
    m_paper->fitColumns(kNameColumn);
    m_paper->fitRows(kPaperRowsShown);
    // A tab set's own least size leaves its pages a little less than they ask.
    m_tabs[0]->setMinimumSize(m_catalogue->minimumSize() + tabSetFrame(m_tabs[0]));
    // Only the index's width is asked for. Its height adds 0, so the index can't force the panel
    // to be taller.
    m_tabs[1]->setMinimumSize(QSize(m_index->minimumWidth(), 0) + tabSetFrame(m_tabs[1]));
}

// The sizes are taken before the base class handles the show.
void LabPaperPanel::showEvent(QShowEvent *event)
{
    fitContent();
    QWidget::showEvent(event);
}

// Each page gets an empty layout without margins. The constructor adds the grids through
// `layout()`, so a page made without one would give it a null pointer.
QTabWidget *LabPaperPanel::tabSet(int element, const QStringList &captions)
{
    auto *tabs = named(new QTabWidget(this), indexed("Tab_W_Lab", element));
    tabs->setUsesScrollButtons(true);
    for (const QString &c : captions) {
        auto *page = new QWidget(tabs);
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        tabs->addTab(page, c);
    }
    return tabs;
}

void LabPaperPanel::catalogueClicked(int row, int col)
{
    ChartScreen &s = m_window.screen();
    const orv::chart::PaperGrids g = orv::chart::paperGrids(s, m_kind);
    // The column goes before the row here, the reverse of this method's own order.
    orv::chart::catalogueClick(g.catalogue, g.catalogueRows, col, row);
}

void LabPaperPanel::indexMoved(int row)
{
    const orv::chart::PaperGrids g = orv::chart::paperGrids(m_window.screen(), m_kind);
    const SpreadModel &index = m_kind == PaperKind::Lab ? m_window.screen().Sp_W_LabHead : m_window.screen().Sp_W_PhysicHead;
    // The target is a catalogue row counted from 1. 0 means there is nowhere to go, and a row
    // beyond the catalogue's end is refused as well, for instance when the index still points into
    // a longer catalogue.
    const int target = orv::chart::groupIndexTarget(index, row, g.catalogue.activeRow());
    if (target == 0 || target > g.catalogue.MaxRows())
        return;
    // The catalogue goes to its last row first and to the target second, so the target is what
    // stays active. For target 40 the view is asked to put model row 39 at the top. Swapping the
    // two steps would leave the catalogue at its end.
    g.catalogue.setActiveCell(4, g.catalogue.MaxRows());
    m_catalogue->scrollToBottom();
    g.catalogue.setActiveCell(4, target);
    m_catalogue->scrollTo(g.catalogue.index(target - 1, 3), QAbstractItemView::PositionAtTop);
}

void LabPaperPanel::routineMoved(int row)
{
    // When the selection loses its current row, Qt reports -1, which arrives here as 0 and must
    // not be read as a routine.
    if (row < 1)
        return;
    const orv::chart::PaperGrids g = orv::chart::paperGrids(m_window.screen(), m_kind);
    ChartModule().LabRtList_Read(g.routineHead, g.routineList, orv::chart::paperDesk(m_kind), row);
}

void LabPaperPanel::routineDoubleClicked()
{
    const orv::chart::PaperGrids g = orv::chart::paperGrids(m_window.screen(), m_kind);
    // The items come from the last `routineMoved`. With none read there is nothing to mark in the
    // catalogue.
    if (g.routineList.MaxRows() == 0)
        return;
    orv::chart::markRoutine(g.catalogue, g.routineList);
    // The doctor's chart turns to the catalogue page to show the marks, and the index tab set
    // follows through the connected signal.
    if (m_window.variant == ChartVariant::Doctor)
        m_tabs[0]->setCurrentIndex(0);
}

void LabPaperPanel::paperDoubleClicked(int row)
{
    SpreadModel &paper = orv::chart::paperGrids(m_window.screen(), m_kind).paper;
    // The range is tested before the question, so nobody is asked about a line that does not
    // exist.
    if (row < 1 || row > paper.MaxRows())
        return;
    if (MsgBox(QStringLiteral("한 라인을 삭제합니다"), Msg::YesNo | Msg::Question, QStringLiteral("한라인 삭제")) != Msg::Yes)
        return;
    paper.deleteRowAt(row);
    // The row count is lowered by one as a step of its own after the delete.
    paper.setMaxRows(paper.MaxRows() - 1);
}

void LabPaperPanel::fullView()
{
    // A private file of this view only, gone when the view has closed.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("orvsql_lab_full_XXXXXX.ss3")));
    // If no temporary file can be made, the view is not opened at all.
    if (!file.open())
        return;
    file.write(GridFile::toBytes(m_window.screen().Sp_W_LabSetup));
    // The desk gets only the file's name and opens it for itself, so the bytes must have left this
    // object's buffer before then.
    file.flush();
    if (QWidget *d = DeskRegistry::instance(kLabFullDesk))
        d->setProperty("gridFile", file.fileName());
    // The file is removed when this method returns, so it is there only while this call runs.
    DeskRegistry::open(kLabFullDesk, true);
}

bool LabPaperPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_catalogue->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *e = static_cast<QMouseEvent *>(event);
        const int row = m_catalogue->indexAt(e->position().toPoint()).row() + 1;
        // Result rows begin at `LabSetupMaxRow_I`. If that is 120, a press on row 119 goes on to
        // the view as a normal click, and one on row 120 tries a drag. A press beside the rows
        // gives row 0, which the second test keeps out even when the limit itself is 0. A row
        // without drag text returns false, so the view still gets the press.
        if (row >= m_window.screen().LabSetupMaxRow_I && row > 0)
            return startResultDrag(m_catalogue, e->position().toPoint(), m_window.screen().LabSetupMaxRow_I);
    }
    if (watched == m_paper->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int row = m_paper->indexAt(help->pos()).row() + 1;
        const QString tip = orv::chart::paperRowTip(*m_paper->grid(), row);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, m_paper);
        // The event counts as handled even with no text, so the view does not go on to show a tip
        // of its own.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

LabResultsPage::LabResultsPage(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    SpreadModel &list = window.screen().Sp_W_LabListOnly;
    setHeaders(list, {QStringLiteral("Group"), QStringLiteral("Number"), QStringLiteral("Code"),
                      QStringLiteral("Laboratory"), QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Result")});
    m_list = named(new SpreadView(&list, this), QStringLiteral("Sp_W_LabListOnly"));
    window.grids.insert(QStringLiteral("Sp_W_LabListOnly"), m_list);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    l->addWidget(m_list);
    // The page watches the list's viewport itself, because a drag has to start at the press,
    // before the view turns it into a selection.
    orv::app::watchEvents(m_list->viewport(), this);
}

bool LabResultsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Here results begin at row 1, so the whole list can be dragged from. When no drag starts, the
    // press falls through to the base class and the list handles it as usual.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress
        && startResultDrag(m_list, static_cast<QMouseEvent *>(event)->position().toPoint(), 1))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace orv::chartwin
