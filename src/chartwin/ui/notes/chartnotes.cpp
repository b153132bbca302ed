/*
 * Loads and saves the history note, fills the family list and the report templates, and ties the
 * note controls of a chart window to their actions. The free functions work on the ChartScreen and
 * show the outcome; ChartNotesControls turns events of the window's widgets into calls to them.
 * The administration chart gets the history box alone, saved at each text change, while the
 * doctor's chart saves on leaving the box and also gets the examination tabs, the splitter rule
 * and the family list. The window's widgets and its basic-measurements view must exist before the
 * controls are built.
 */
#include "chartwin/ui/notes/chartnotes.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "chart/exam/examcells.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/notes/familylist.h"
#include "chartwin/notes/historynotes.h"
#include "chartwin/notes/reporttemplates.h"
#include "chartwin/ui/chartgridcontrols.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/notes/reportspanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin {

using namespace ChartWidgets;

namespace {

// The examination tabs are hidden at this height or below (twips).
constexpr int kExamTabsHiddenTwips = 75;
// The 75 twips above are therefore 5 pixels.
constexpr int kTwipsPerPixel = 15;
// Public_Dim.Program_I that opens the basic-measurement desk on its growth chart.
constexpr short kGrowthChartMode = 99;

} // namespace

void saveHistoryNote(ChartScreen &s)
{
    Msg::show(Notes::History_Save(programDb(), s.Mask_W_In.at(0), s.Panel_W_Inf.at(0), s.Text_W_History, s.variant));
}

void HistoryNotes_Load(ChartScreen &s) { Msg::show(Notes::History_Load(s, s.Mask_W_In.at(0).trimmed())); }

void FamilyList_Load(ChartWindow &w)
{
    ChartScreen &s = w.screen();
    // The checked option is copied into the screen first, because the list is loaded from the
    // screen's value. With no option checked the earlier value stays.
    for (int i = 0; i < 3; ++i)
        if (w.Option_W_In[i] && w.Option_W_In[i]->isChecked())
            s.Option_W_In = i;
    Notes::FamilyList_Load(s, ChartRec().Person);
}

void ReportTemplates_Load(ChartWindow &w)
{
    ChartScreen &s = w.screen();
    Msg::show(Notes::ReportTemplates_Load(s.Sp_W_ReportHead));
    // Without a preview for row 1 the screen keeps its earlier text, and the box is set from the
    // screen either way, so the two agree.
    if (const std::optional<QString> preview = Notes::templatePreview(s.Sp_W_ReportHead, 1))
        s.Text_W_ReportMemo = *preview;
    if (auto *box = w.findChild<QPlainTextEdit *>(QStringLiteral("Text_W_ReportMemo")))
        box->setPlainText(s.Text_W_ReportMemo);
}

QWidget *basicMeasurementsPage(ChartWindow &w, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(1, 1, 1, 1);
    auto *view = named(new SpreadView(&w.screen().Sp_M_DefLab, page), QStringLiteral("Sp_M_DefLab"));
    // buildExamTabs finds this view in grids by its name, so the page has to be made before the
    // controls are installed.
    w.grids.insert(view->objectName(), view);
    l->addWidget(view, 1);
    return page;
}

// The window is the parent and so owns the controls. The administration chart returns early, which
// leaves m_defLab and m_eyeLab null; code shared by both variants has to test them.
ChartNotesControls::ChartNotesControls(ChartWindow &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("ChartNotesControls"));
    orv::app::markControls(this);
    orv::app::watchEvents(window.Text_W_History, this);
    if (window.variant == ChartVariant::Administration) {
        // Connected after the frame's own, so the screen holds the new text.
        connect(window.Text_W_History, &QPlainTextEdit::textChanged, this, &ChartNotesControls::historySave);
        return;
    }
    buildExamTabs();
    connect(window.SSSplitter1, &QSplitter::splitterMoved, this, &ChartNotesControls::splitterMoved);
    connectFamily(window.grids.value(QStringLiteral("Sp_W_Family")));
}

// Finds the controls by the object name given in the constructor, among the window's direct
// children; null if none are installed.
ChartNotesControls *ChartNotesControls::controlsOf(ChartWindow &window)
{
    return window.findChild<ChartNotesControls *>(QStringLiteral("ChartNotesControls"), Qt::FindDirectChildrenOnly);
}

// examTabChosen expects the basic measurements at index 1 and EYE at index 2, so two pages must
// already be in the tab set when EYE is added. FMY then follows at 3.
void ChartNotesControls::buildExamTabs()
{
    ChartWindow &w = m_window;
    ChartScreen &s = w.screen();
    QTabWidget *tabs = w.Tab_M_History;
    m_defLab = w.grids.value(QStringLiteral("Sp_M_DefLab"));
    auto *eye = named(new QWidget(tabs), QStringLiteral("Page_ExamEye"));
    auto *el = new QVBoxLayout(eye);
    el->setContentsMargins(1, 1, 1, 1);
    m_eyeLab = named(new SpreadView(&s.Sp_M_EyeLab, eye), QStringLiteral("Sp_M_EyeLab"));
    w.grids.insert(m_eyeLab->objectName(), m_eyeLab);
    el->addWidget(m_eyeLab, 1);
    tabs->addTab(eye, QStringLiteral("EYE"));
    auto *fmy = named(new QWidget(tabs), QStringLiteral("Page_ExamFamily"));
    auto *fl = new QVBoxLayout(fmy);
    fl->setContentsMargins(1, 1, 1, 1);
    // A second view on the same family model, so a reload fills both. It has a name of its own to
    // keep it apart from the view already entered in grids.
    auto *family = named(new SpreadView(&s.Sp_W_Family, fmy), QStringLiteral("Sp_W_Family_FMY"));
    fl->addWidget(family, 1);
    tabs->addTab(fmy, QStringLiteral("FMY"));
    connectFamily(family);
    connect(tabs, &QTabWidget::currentChanged, this, &ChartNotesControls::examTabChosen);

    // The cells offer no choices; the delegate is used for its commit callback, which saves a cell
    // as soon as its edit ends.
    const auto items = [](int, int) { return QStringList(); };
    auto *defCells = new ChartListDelegate(items, 0, m_defLab);
    // The callback gets the row first, while the save functions take the column first. The chart
    // number is read at the moment of saving, so the value goes to the patient then in the box.
    defCells->setCommitted([this](int row, int col) {
        ChartScreen &sc = m_window.screen();
        Msg::show(M_DefModule::DefLab_Cell_Save(sc.Sp_M_DefLab, sc.Mask_W_In.at(0), col, row));
    });
    m_defLab->setItemDelegate(defCells);
    auto *eyeCells = new ChartListDelegate(items, 0, m_eyeLab);
    eyeCells->setCommitted([this](int row, int col) {
        ChartScreen &sc = m_window.screen();
        Msg::show(M_DefModule::EyeLab_Cell_Save(sc.Sp_M_EyeLab, sc.Mask_W_In.at(0), col, row));
    });
    m_eyeLab->setItemDelegate(eyeCells);
    // Mouse presses in an item view arrive at its viewport, so that is what must be watched for
    // the right click.
    orv::app::watchEvents(m_defLab->viewport(), this);
}

// Does nothing without a view. Cells are closed to editing and whole rows are selected, so that a
// double click opens a patient rather than an editor.
void ChartNotesControls::connectFamily(SpreadView *view)
{
    if (!view)
        return;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(view, &SpreadView::doubleClicked, this, [this](const QModelIndex &i) { familyOpen(i.row() + 1); });
}

void ChartNotesControls::examTabChosen(int tab)
{
    if (tab == 1 && m_defLab)
        m_defLab->setFocus();
    else if (tab == 2 && m_eyeLab)
        m_eyeLab->setFocus();
}

// For the history box the result is false, so the box still handles the event itself. The filter
// runs first: on Enter the abbreviation is expanded and the cursor put at the end, and then the
// box adds its line break there. The right click on the measurements is swallowed, so the view
// does not act on that press.
bool ChartNotesControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.Text_W_History) {
        if (event->type() == QEvent::FocusOut && m_window.variant == ChartVariant::Doctor
            && leftForAnotherBox(*static_cast<QFocusEvent *>(event)))
            historySave();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                historyEnter();
        }
        return false;
    }
    if (m_defLab && watched == m_defLab->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        defLabRightClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ChartNotesControls::historySave() { saveHistoryNote(m_window.screen()); }

void ChartNotesControls::historyEnter()
{
    ChartScreen &s = m_window.screen();
    // No value means there was nothing to expand, and the box is left untouched.
    const std::optional<QString> text = Notes::historyAbbrevExpand(s.Text_W_History, s.Sp_W_SelectList.at(0), s.variant);
    if (!text)
        return;
    QPlainTextEdit *box = m_window.Text_W_History;
    box->setPlainText(*text);
    // setPlainText puts the cursor back at the start, and the user has to go on typing at the end.
    box->moveCursor(QTextCursor::End);
}

void ChartNotesControls::splitterMoved()
{
    QTabWidget *tabs = m_window.Tab_M_History;
    if (!tabs)
        return;
    // What the tab set shows is hidden; the set itself stays in the splitter,
    // so that it can be dragged open again.
    const bool shown = tabs->height() * kTwipsPerPixel > kExamTabsHiddenTwips;
    tabs->tabBar()->setVisible(shown);
    if (auto *pages = tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        pages->setVisible(shown);
}

// Program_I carries the mode to the desk that the menu entry opens. It is put back to 0 on both
// paths, so that a later opening does not start on the growth chart.
void ChartNotesControls::defLabRightClick()
{
    if (!m_window.screen().patientOpen()) {
        Public_Dim().Program_I = 0;
        return;
    }
    Public_Dim().Program_I = kGrowthChartMode;
    m_window.menuClicked(ChartMenus::Control::Menu_W_DefLab_L);
    Public_Dim().Program_I = 0;
}

void ChartNotesControls::familyOpen(int row)
{
    const QString chartNo = Notes::familyRowToOpen(m_window.screen(), row);
    // mayDropRefusedLines is asked only if the row names a patient, and a refusal leaves the
    // present chart open.
    if (chartNo.isEmpty() || !m_window.mayDropRefusedLines())
        return;
    QLineEdit *box = m_window.Mask_W_In[0];
    const bool hadFocus = box->hasFocus();
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // The focus step has to run before the new number goes in. Events are processed so that a real
    // focus change is dealt with first; if the box already had the focus, or could not get it, no
    // such change happens and the step is called by hand.
    if (hadFocus || !box->hasFocus())
        m_window.chartNumberFocused();
    // Screen and box must both hold the new number before the box's key handler runs to open the
    // patient.
    m_window.screen().Mask_W_In.at(0) = chartNo;
    box->setText(chartNo);
    m_window.Mask_W_In_KeyDown(0, 13);
}

// Nothing needs to keep the pointer: the window deletes the controls as their parent, and
// controlsOf finds them again.
void installNotesControls(ChartWindow &window) { new ChartNotesControls(window); }

} // namespace orv::chartwin
