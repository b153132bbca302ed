/*
 * Builds, refreshes and takes down the chart window for its two variants, the doctor's chart and
 * the administration chart. loadWindow fills the boxes and grids from settings and files, installs
 * the event filter and starts the timer; the first showing then queues firstActivation, which
 * loads the waiting list and puts the focus in place. From there control comes in through
 * eventFilter, the timer and setCRequest. m_screen holds the chart's state, and showScreen copies
 * it one way into the widgets, so a value set in a widget alone is lost at the next copy. On the
 * way out closeEvent and the destructor write the files the next window starts from.
 */
#include "chartwin/ui/chartwindow.h"

#include "app/base/regularfile.h"
#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/db/class_w_dimpublic.h"
#include "app/devices/printerchoices.h"
#include "app/grid/gridfile.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/combofillers.h"
#include "app/ui/dbfailurereporter.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/windowlayout.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/handover.h"
#include "chart/services/feeengine.h"
#include "chartwin/lists/chartlists.h"
#include "chartwin/shell/chartfiles.h"
#include "chartwin/shell/chartshell.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/laborders/labpaperpanel.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"
#include "chartwin/ui/notes/chartnotes.h"
#include "chartwin/ui/panels/sidepanels.h"
#include "chartwin/ui/picklists/preparedentry.h"
#include "reception/ui/frontdesk/refreshhook.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

using namespace orv::app;
using orv::chart::ChartVariant;
namespace Lists = orv::chartwin::ChartLists;
namespace Files = orv::chartwin::ChartFiles;

namespace orv::chartwin {

namespace {

// Selects a position; one beyond the list leaves the box without a chosen item.
void selectPosition(QComboBox *box, int position)
{
    // A null box is passed over, so callers can hand in a box without testing it first.
    if (!box)
        return;
    // With three items, 0 to 2 are chosen; 3 or -1 gives -1, Qt's index for no choice.
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

// Replaces the whole list before the position is chosen, so the position counts in the new items;
// an empty list leaves no choice.
void fill(QComboBox *box, const QStringList &items, int position = 0)
{
    if (!box)
        return;
    box->clear();
    box->addItems(items);
    selectPosition(box, position);
}

// The date form m_screen keeps, such as 20240305 for 5 March 2024; showScreen parses it back with
// the same pattern. An invalid date gives an empty text.
QString ymdOf(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }

} // namespace

// Runs while the child widgets still exist: QWidget's own destructor deletes them only after this
// body, so the files can still be written from their state.
ChartWindow::~ChartWindow()
{
    m_closing = true;
    // Taken off before the controls are released, or the focus changes of the teardown would come
    // back into eventFilter.
    qApp->removeEventFilter(this);
    // The note box holding the focus saves its note here, while the chart is
    // whole; a failure is told once the window is gone.
    orv::app::releaseWindowControls(this);
    // A window destroyed without a close event has not written these files yet.
    if (!m_closeFilesWritten)
        closeRequestFiles();
    unloadFiles();
}

// The date boxes of the doctor's chart are set in the widget and in m_screen alike, because
// showScreen later writes the screen's value over the widget's.
void ChartWindow::loadWindow()
{
    const bool doctor = variant == ChartVariant::Doctor;
    // Set before the window can be shown: showEvent tests it to decide whether firstActivation is
    // still due.
    FirstActivate_B = true;
    Class_W_SubFunction::LoadAllPictures(this);
    setWindowTitle(ChartShell::windowCaption(UserRec().UserName_T, DimPublic().Dbname_T));
    // The menu's starting text goes into the screen, so that the first showScreen does not replace
    // it with an empty one.
    m_screen.Menu_W_DefLabInf = Menu_W_DefLabInf->text();
    setIpWe(Class_W_Const::Chart_WeRe);
    const QDate today = Clock::today();
    if (doctor) {
        DateCombo_W_Slip->setDate(today);
        DateCombo_W_Cal->setDate(today);
        m_screen.DateCombo_W_Slip = ymdOf(today);
        m_screen.DateCombo_W_Cal = ymdOf(today);
        Class_W_SubFunction::Combo_Item_In_PersonJubSuBun(Combo_W_JubSuBun);
        layoutReceptionBox();
    } else {
        Mask_W_In[1]->setText(ymdOf(today));
    }
    initialise();
    openIn(WindowLayout::availableArea(this));
    if (doctor) {
        fillPrinters();
        PublicState::YbAdd_Text_T = Files::readJoinedText(Files::ybAddFile());
        PublicState::ChamJo_Text_T = Files::readJoinedText(Files::chamJoFile());
    }
    // A refresh text that reaches the hook ends in setCRequest, which may load the waiting list
    // again.
    m_hook = new orv::reception::RefreshHook([this](const QString &text) { setCRequest(text); }, this);
    // The filter sits on the application, so eventFilter sees the events of other windows too and
    // has to test which window a widget belongs to.
    orv::app::watchEvents(qApp, this);
    // Shown at once, as the timer's first tick comes only after a full interval.
    Menu_W_Time_H->setText(ChartShell::clockCaption(variant, Clock::now()));
    Timer1->start();
}

// Three layouts come out of two settings. With SuNap_Chart_DC_Sel_B the JubSuBun box takes the
// place of the Sil box; otherwise the Sil box stays if Etc_Sil_Change_Use_B is on; with both off
// neither box shows and the text boxes get the room.
void ChartWindow::layoutReceptionBox()
{
    const Class_W_Setup_User &u = Setup_Rec().User;
    if (u.SuNap_Chart_DC_Sel_B) {
        Combo_W_Sil->hide();
        Combo_W_JubSuBun->show();
        Panel_W_Chart[16]->setText(QStringLiteral("DC선택"));
        // At 15 twips to a pixel, as on a 96 dpi screen, this is 207 pixels, against 275 for the
        // 4125 used when both combo boxes are hidden.
        Text_W_In[1]->setMaximumWidth(orv::chart::twipsToPixels(3105));
        return;
    }
    Combo_W_JubSuBun->hide();
    if (!u.Etc_Sil_Change_Use_B) {
        Combo_W_Sil->hide();
        Panel_W_Chart[16]->hide();
        for (QLineEdit *box : Text_W_In)
            box->setMaximumWidth(orv::chart::twipsToPixels(4125));
    }
}

void ChartWindow::initialise()
{
    const bool doctor = variant == ChartVariant::Doctor;
    // Reads back the grid that unloadFiles wrote when the last window went.
    GridFile::load(Files::degiGridFile(), m_screen.Sp_W_Degi);
    if (doctor)
        GridFile::load(Files::suNapGridFile(), m_screen.Sp_W_SuNap);
    fillLists();
    if (doctor)
        applyButtonFile();
    Catalogues_Load(*this);
    const auto captions = Lists::bodySiteCaptions();
    for (int i = 0; i < 10; ++i) {
        // The first four entries of this menu keep their own captions: caption 0 goes to entry 4
        // and caption 9 to entry 13, so the menu needs at least 14 entries.
        QAction *a = Menu_W_Dis_Tools_L.at(i + 4);
        a->setText(captions.at(std::size_t(i)).caption);
        a->setVisible(captions.at(std::size_t(i)).visible);
    }
    // The administration chart is done here; what follows touches widgets and grids of the
    // doctor's chart.
    if (!doctor) {
        orv::chart::emptyGrid(m_screen.Sp_W_AskList);
        return;
    }
    const SetupRecord &rec = Setup_Rec();
    Menu_W_Dis_Yek->setVisible(rec.Kwa(rec.User.UserKwaTabIndex).Ask.DisJungyekUse_B);
    ReportTemplates_Load(*this);
    const QStringList def = Lists::defLabHeaders(), eye = Lists::eyeLabHeaders();
    // Makes room for the loop below, whose last pass (i = 19) writes column 22 here and column 23
    // in Sp_M_EyeLab. The max keeps a grid that is already wider from losing columns.
    m_screen.Sp_M_DefLab.setMaxCols(std::max(m_screen.Sp_M_DefLab.MaxCols(), 22));
    m_screen.Sp_M_EyeLab.setMaxCols(std::max(m_screen.Sp_M_EyeLab.MaxCols(), 23));
    for (int i = 0; i < 20; ++i) {
        // Row 0 is the header row. The titles start at column 3 here and at column 4 in the eye
        // grid, which has the extra R/L column before them.
        m_screen.Sp_M_DefLab.setText(0, i + 3, def.at(i));
        m_screen.Sp_M_EyeLab.setText(0, i + 4, eye.at(i));
    }
    ChartWidgets::setHeaders(m_screen.Sp_M_DefLab, {QStringLiteral("DATE"), QStringLiteral("NO")});
    ChartWidgets::setHeaders(m_screen.Sp_M_EyeLab, {QStringLiteral("DATE"), QStringLiteral("NO"), QStringLiteral("R/L")});
    const QStringList pictures = Lists::smallPictures();
    fill(Cbo_M_Small, pictures);
    Pnl_M_SmallPic->setVisible(rec.User.Etc_SmallPicture_B);
    // Default sizes come first, so a splitter file that is missing or cannot be read leaves a
    // usable layout.
    SSSplitter1->setSizes({130, 80, 150, 400});
    if (const RegularFile::Content splitter = RegularFile::read(Files::splitterFile());
        splitter.state == RegularFile::State::Read)
        SSSplitter1->restoreState(splitter.bytes);
    grids.value(QStringLiteral("Sp_W_Dis"))->horizontalHeader()->setVisible(rec.User.Etc_DisplayTitle_B);
    grids.value(QStringLiteral("Sp_W_Slip"))->horizontalHeader()->setVisible(rec.User.Etc_DisplayTitle_B);
    SilCombo_Setting();
    orv::chart::emptyGrid(m_screen.Sp_W_RoomS);
}

void ChartWindow::fillLists()
{
    const bool doctor = variant == ChartVariant::Doctor;
    const QDate today = Clock::today();
    fill(Combo_W_AskBohum, Lists::claimInsuranceClasses());
    const Lists::ClaimMonthDefault month = Lists::claimMonthDefault(today);
    fill(Combo_W_YY, Lists::claimYears(today), month.yearIndex);
    fill(Combo_W_MM, Lists::claimMonths(), month.monthIndex);
    fill(Combo_W_AskGroup, Lists::claimGroups());
    fill(Combo_W_ErrBoHum, Lists::claimErrorClasses());
    for (QLineEdit *box : Mask_W_ABC)
        box->setText(QStringLiteral("100"));
    for (int i = 5; i <= 8; ++i)
        orv::chart::emptyGrid(m_screen.Sp_W_SelectList.at(std::size_t(i)));
    RtHead_Tree_Load(*this);

    const QStringList departments = Lists::departments(), filters = Lists::departmentFilters();
    // One starting department and one starting room serve the waiting list, the SuNap list and, in
    // the doctor's chart, the rooms, so these lists open on the same filter.
    const Lists::FilterStart start = Lists::filterStart();
    fill(Combo_W_Slip[0], departments);
    fill(ComBo_W_SlipOld[0], filters);
    fill(ComBo_W_Degi[0], filters, start.kwa);
    fill(Combo_W_SuNap[0], filters, start.kwa);
    fill(Combo_W_ErrKwa, filters);
    fill(ComBo_W_Degi[1], Lists::roomFilters(), start.room);
    fill(Combo_W_SuNap[1], Lists::roomFilters(), start.room);
    if (doctor) {
        fill(ComBo_W_Room[0], filters, start.kwa);
        // This box is only positioned, not filled here; if it holds too few items, it ends with no
        // choice.
        selectPosition(ComBo_W_Room[1], start.room);
    }
    Class_W_SubFunction::Combo_Item_In_ChoJeJin(Combo_W_Slip[1]);
    Class_W_SubFunction::Combo_Item_In_PersonBoHumBun(Combo_W_Slip[2]);
    Class_W_SubFunction::Combo_Item_In_PersonJinRouBun(Combo_W_Slip[3]);
    Class_W_SubFunction::Combo_Item_In_PersonNeWonBun(Combo_W_Slip[4]);
    for (int i = 1; i <= 4; ++i)
        selectPosition(Combo_W_Slip[i], 0);
    // UserKwaTabIndex counts from 1 and the list from 0, so 1 takes the first department. An index
    // outside the list gives an empty caption, since value() does not fail on it.
    setKwaCaption(departments.value(Setup_Rec().User.UserKwaTabIndex - 1));
    fill(ComBo_W_SlipOld[1], Lists::previousChartPeriods(), Lists::previousChartPeriodStart(variant));
}

// Menu entries and tool buttons run in parallel: entry i shows or hides button i. Without a file,
// both stay as they were built.
void ChartWindow::applyButtonFile()
{
    if (!QFile::exists(Files::buttonFile()))
        return;
    const QList<std::optional<bool>> checked = Files::readButtons(int(Menu_W_Button_L.size()));
    // A position for which the file gives no value is left alone, which is different from a stored
    // false.
    for (int i = 0; i < checked.size(); ++i)
        if (checked.at(i)) {
            Menu_W_Button_L.at(i)->setChecked(*checked.at(i));
            // Set directly, because QAction::setChecked does not emit triggered as a click on the
            // menu entry does.
            toolButtons.at(i)->setVisible(*checked.at(i));
        }
}

void ChartWindow::fillPrinters()
{
    for (QComboBox *box : Combo_W_Printer)
        fill(box, orv::app::printerChoices());
    const QList<int> positions = Files::readPrinterPositions(2);
    // A stored position beyond the printers present now leaves the box without a choice.
    for (int i = 0; i < positions.size(); ++i)
        selectPosition(Combo_W_Printer[i], positions.at(i));
}

// Called at the start and again after the department changes, so it has to empty the box before
// filling it.
void ChartWindow::SilCombo_Setting()
{
    if (variant != ChartVariant::Doctor)
        return;
    const Lists::SilSetting s = Lists::silComboSetting();
    for (int n = 0; n < 20; ++n)
        Menu_W_DegiSilSel_S.at(n)->setText(s.menuCaptions.at(std::size_t(n)));
    m_silText.clear();
    Combo_W_Sil->clear();
    Combo_W_Sil->addItems(s.silItems);
    // m_silText remembers what the box shows. Adding items to an empty box selects the first one,
    // and showScreen compares against this text before it writes.
    m_silText = Combo_W_Sil->currentText();
}

void ChartWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Queued rather than called, so that the showing finishes before the lists are loaded.
    if (FirstActivate_B)
        QTimer::singleShot(0, this, [this] {
            // Tested again because a window shown, hidden and shown before the event loop runs has
            // queued this twice; the second run finds the flag cleared.
            if (FirstActivate_B)
                firstActivation();
        });
}

void ChartWindow::firstActivation()
{
    const bool doctor = variant == ChartVariant::Doctor;
    if (doctor) {
        const QDate cal = DateCombo_W_Cal->date();
        m_screen.calendarMonth = cal.toString(QStringLiteral("yyyyMM"));
        Class_W_SubFunction::Calender_Sp_Set(cal.toString(QStringLiteral("yyyy-MM-dd")), m_screen.Sp_W_Cal);
    } else {
        m_screen.calendarMonth = Clock::today().toString(QStringLiteral("yyyyMM"));
    }
    WaitingList_Load();
    FirstActivate_B = false;
    Tab_W_DegiList->setCurrentIndex(0);
    if (doctor)
        grids.value(QStringLiteral("Sp_W_Degi"))->setFocus();
    // Without a stored value the check box keeps the state it was built with.
    if (const std::optional<int> std = Files::readLabStd())
        Chk_M_Chamgo->setChecked(*std != 0);
    if (!Chk_M_Chamgo->isChecked()) {
        m_screen.Sp_W_LabSetup.setColumnHidden(5, true);
        m_screen.Sp_W_LabSetup.setColumnHidden(6, true);
        // The columns are hidden in the model, and the view has to be told to follow it.
        grids.value(QStringLiteral("Sp_W_LabSetup"))->applyLayout();
    }
    // eventFilter calls chartNumberFocused when the box receives a FocusIn event. None comes if
    // the box already had the focus, or if the window is not active and cannot give it; in both
    // cases the step is called here instead.
    const bool hadFocus = Mask_W_In[0]->hasFocus();
    Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
    if (hadFocus || !Mask_W_In[0]->hasFocus())
        chartNumberFocused();
    // Lets the window paint before the tree is loaded under the wait cursor.
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SelectItem_Tree_Load(*this);
    QApplication::restoreOverrideCursor();
}

void ChartWindow::closeRequestFiles()
{
    QList<bool> checked;
    for (const QAction *a : Menu_W_Button_L)
        checked << a->isChecked();
    Files::writeButtons(checked);
    if (variant == ChartVariant::Doctor)
        Files::writePrinterPositions({Combo_W_Printer[0]->currentIndex(), Combo_W_Printer[1]->currentIndex()});
    // Keeps the destructor from writing these files a second time after a normal close.
    m_closeFilesWritten = true;
}

void ChartWindow::closeEvent(QCloseEvent *event)
{
    // Stopped first, so that no tick loads the waiting list again while the close goes on.
    Timer1->stop();
    leaveFocusedBox();
    closeRequestFiles();
    m_closing = true;
    event->accept();
}

// Closing sends the focused box no ordinary focus change in time, so its leaving step is called by
// hand. QWidget::focusWidget names the window's focused child even when another window is active.
void ChartWindow::leaveFocusedBox()
{
    const QWidget *box = focusWidget();
    for (int i = 0; i < 2; ++i)
        if (box == Text_W_In[i])
            memoLostFocus(i);
    if (box == Text_W_History && variant == ChartVariant::Doctor)
        if (ChartNotesControls *notes = ChartNotesControls::controlsOf(*this))
            notes->historySave();
}

// The button states are written again although closeRequestFiles wrote them, so the file holds
// their state at destruction. The grid and splitter files are the ones initialise reads.
void ChartWindow::unloadFiles()
{
    QList<bool> checked;
    for (const QAction *a : Menu_W_Button_L)
        checked << a->isChecked();
    Files::writeButtons(checked);
    Files::writeLabStd(Chk_M_Chamgo->isChecked() ? 1 : 0);
    if (variant == ChartVariant::Doctor)
        Files::writeFile(Files::splitterFile(), SSSplitter1->saveState());
    saveUserLayout();
    // With the old file removed first, a write that fails leaves no grid file instead of an
    // outdated one.
    QFile::remove(Files::degiGridFile());
    Files::writeFile(Files::degiGridFile(), GridFile::toBytes(m_screen.Sp_W_Degi));
    if (variant == ChartVariant::Doctor) {
        QFile::remove(Files::suNapGridFile());
        Files::writeFile(Files::suNapGridFile(), GridFile::toBytes(m_screen.Sp_W_SuNap));
    }
}

// Returning true stops the event before its widget gets it; false lets it go on.
bool ChartWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (visitEvent(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Keys typed in dialogs and other windows are left to them.
        if (w && w->window() == this)
            return windowKey(static_cast<QKeyEvent *>(event));
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        // The floating result grid hides itself when the pointer moves over it.
        SpreadView *tip = grids.value(QStringLiteral("Sp_W_ToolTip"));
        if (tip && watched == tip->viewport() && tip->isVisible())
            tip->hide();
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Qt sends FocusOut before the matching FocusIn, so in the FocusIn branch below this is
        // the widget just left.
        if (w && w->window() == this)
            m_focusLeft = w;
    }
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A tab page hidden with the focus inside passes the focus on along
        // the chain as a Tab would; the user did not enter the box.
        const bool passedOnByHiding = reason == Qt::TabFocusReason && m_focusLeft && !m_focusLeft->isVisible();
        // A focus that returns because the window became active again or a popup closed is no new
        // entry; without this test, switching windows would run the box's entry step again.
        const bool byUser = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !passedOnByHiding;
        // The user moving into a box that clears the chart; the windows that
        // open a patient through the box ask before they move the focus.
        const bool movedIn = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                             reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        // A setFocus call from the program carries OtherFocusReason by default: it counts as
        // byUser but not as movedIn, so it runs the entry step without the question. When the
        // refused chart is kept, that step is skipped and keepRefusedChart moves the focus to the
        // order grid.
        if (byUser && movedIn && (watched == Mask_W_In[0] || watched == Mask_W_In[1]) && keepRefusedChart())
            return QMainWindow::eventFilter(watched, event);
        if (watched == Mask_W_In[0] && byUser)
            chartNumberFocused();
        else if (watched == Mask_W_In[1] && byUser)
            dateBoxFocused();
        else if (watched == Combo_W_Sil)
            m_silText = Combo_W_Sil->currentText();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Returns true when the key is used up, false when it should go on to the focused box.
bool ChartWindow::windowKey(QKeyEvent *key)
{
    const short ctrlEye = Setup_Rec().User.OldSlip_CtrlDefEye_I;
    // The press of Ctrl itself may arrive with or without ControlModifier already set, so both
    // forms count. The first half also holds for another key pressed with Ctrl as the only
    // modifier.
    const bool ctrlAlone = key->modifiers() == Qt::ControlModifier || (key->key() == Qt::Key_Control && key->modifiers() == Qt::NoModifier);
    if (ctrlAlone && ctrlEye > 0) {
        // The desk reads the chart: an open cell edit ends first, as for the
        // menu's desks, and one that cannot end opens nothing.
        if (m_screen.patientOpen() && !endCellEdits(false))
            return true;
        // Without the public values for the desk nothing opens, and the key goes on to its widget.
        if (!Public_Dim_Set_B())
            return false;
        if (ctrlEye == 1)
            DeskRegistry::open(QStringLiteral("frm_W_DefLab"), true);
        else if (ctrlEye == 2)
            DeskRegistry::open(QStringLiteral("frm_W_EyeLab"), true);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Insert:
        if (variant == ChartVariant::Doctor) {
            SpreadModel &slip = m_screen.Sp_W_Slip;
            // Insert works from the row below the active one: on row 7 it moves to row 8, and on
            // the last row it stays. F9 leaves the row where it is.
            slip.setActiveCell(slip.activeCol(), std::min(slip.activeRow() + 1, slip.MaxRows()));
        }
        runInsert(false);
        return true;
    case Qt::Key_F9:
        runInsert(true);
        return true;
    case Qt::Key_F10:
        showMainWindow();
        return true;
    case Qt::Key_Escape:
        askExitAfterKey();
        return false;
    default:
        return false;
    }
}

// The Esc goes on to the box that has the focus (an open cell editor cancels
// its edit and is deleted) before the question: the question's own event
// loop would delete that editor while the key is still on its way to it.
// The key passes this filter once more at every parent it climbs to; it
// asks once.
void ChartWindow::askExitAfterKey()
{
    if (m_exitAskPending)
        return;
    m_exitAskPending = true;
    QTimer::singleShot(0, this, [this] {
        m_exitAskPending = false;
        menuClicked(ChartMenus::Control::Menu_W_Exit_L);
    });
}

// The flag lives in shared state, so it is put back to false after the command; otherwise an
// insert chosen from the menu after F9 would still find it set.
void ChartWindow::runInsert(bool hold)
{
    PublicState::BoRou_Key_B = hold;
    runCommand(ChartMenus::Control::Menu_W_Insert_L);
    PublicState::BoRou_Key_B = false;
}

// Each tick renews the clock, while refreshTick decides which ticks also load the waiting list.
void ChartWindow::Timer1_Timer()
{
    Menu_W_Time_H->setText(ChartShell::clockCaption(variant, Clock::now()));
    if (ChartShell::refreshTick(variant)) {
        // Stands until the load returns and goes with the block; the load in firstActivation has
        // no such object.
        TimerReads unasked;
        WaitingList_Load();
    }
}

// Any text is shown in CRequest, but only one that isRefreshRequest recognises loads the waiting
// list.
void ChartWindow::setCRequest(const QString &text)
{
    CRequest->setText(text);
    if (ChartShell::isRefreshRequest(text)) {
        TimerReads unasked;
        WaitingList_Load();
    }
}

void ChartWindow::setKwaCaption(const QString &caption)
{
    m_screen.Panel_W_Kwa = caption;
    Panel_W_Kwa->setText(caption);
}

void ChartWindow::setIpWe(short ipWe)
{
    const orv::chart::IpWePanelState s = orv::chart::ipWeState(variant, ipWe);
    m_screen.Panel_W_IpWe = s.caption;
    paintIpWe();
}

// The colour is not stored but worked out from the screen each time, so a caller changes m_screen
// and then calls this, as showScreen and the panel's click do.
void ChartWindow::paintIpWe()
{
    Panel_W_IpWe->setText(m_screen.Panel_W_IpWe);
    const orv::chart::IpWePanelState s = orv::chart::ipWeState(variant, IpWePanel_To_IpWe_I());
    Panel_W_IpWe->setStyleSheet(QStringLiteral("background-color: %1; color: white;").arg(WinColor_To_QColor(s.color).name()));
}

void ChartWindow::Panel_W_Kwa_Click()
{
    // A false result ends the click here; otherwise the label follows the screen and the Sil box
    // is filled again.
    if (!orv::chart::Panel_W_Kwa_Click(m_screen, Lists::departments()))
        return;
    Panel_W_Kwa->setText(m_screen.Panel_W_Kwa);
    SilCombo_Setting();
}

void ChartWindow::Panel_W_IpWe_Click()
{
    orv::chart::Panel_W_IpWe_Click(m_screen);
    paintIpWe();
}

short ChartWindow::IpWePanel_To_IpWe_I() const { return orv::chart::IpWePanel_To_IpWe_I(m_screen); }

bool ChartWindow::Public_Dim_Set_B() { return orv::chart::Public_Dim_Set_B(m_screen); }

void ChartWindow::buttonEntryClicked(int entry)
{
    // The size test covers menu entries that have no tool button.
    if (variant == ChartVariant::Doctor && entry < toolButtons.size())
        toolButtons.at(entry)->setVisible(Menu_W_Button_L.at(entry)->isChecked());
}

void ChartWindow::chartTabChosen(int set, int tab)
{
    if (variant != ChartVariant::Doctor || !SSTab_W_Chart[set])
        return;
    const QWidget *p = SSTab_W_Chart[set]->widget(tab);
    // Pages are told apart by object name, so their order in the tab set does not matter. An index
    // without a page gives an empty name, which matches none.
    const QString name = p ? p->objectName() : QString();
    if (name == QStringLiteral("Page_Xray")) {
        // Loaded only while the flag is unset, so coming back to the tab does not repeat the load.
        if (!m_screen.XrayList_Loaded_B)
            XrayList_Load(*this);
    } else if (name == QStringLiteral("Page_Calc")) {
        // The record is brought up to the screen before the fee engine fills the price grid, so
        // the order of these two calls matters.
        Chart_Screen_To_Record();
        orv::chart::Fee_Engine().SumSpread_In(m_screen.Sp_W_SumPrice);
    } else if (name == QStringLiteral("Page_Picture")) {
        const QString chartNo = Mask_W_In[0]->text().trimmed();
        const SetupRecord &rec = Setup_Rec();
        const QString folder = OrvPaths::map(rec.Kwa(rec.User.UserKwaTabIndex).Path.Capture_T);
        // The chart number becomes part of a file name: 123 leads to 123.000 in the capture
        // folder. A number that is empty or holds a slash, a backslash or two dots in a row loads
        // no picture.
        const bool safe = !chartNo.isEmpty() && !chartNo.contains(QLatin1Char('/'))
                          && !chartNo.contains(QLatin1Char('\\')) && !chartNo.contains(QStringLiteral(".."));
        const QString path = folder + QLatin1Char('/') + chartNo + QStringLiteral(".000");
        if (safe && QFile::exists(path))
            Lead_W_Padient->setPixmap(QPixmap(path));
    } else if (name == QStringLiteral("Page_SuNap")) {
        suNapListLoad(*this);
    } else if (name == QStringLiteral("Page_Rooms")) {
        roomListLoad(*this);
    }
}

// The null tests let both variants share this copy. Open edits must be in m_screen before the
// call, since the widgets are overwritten.
void ChartWindow::showScreen()
{
    const orv::chart::ChartScreen &s = m_screen;
    for (int i = 0; i < 2; ++i)
        if (Mask_W_In[i])
            Mask_W_In[i]->setText(s.Mask_W_In.at(std::size_t(i)));
    if (DateCombo_W_Slip)
        DateCombo_W_Slip->setDate(QDate::fromString(s.DateCombo_W_Slip, QStringLiteral("yyyyMMdd")));
    if (DateCombo_W_Cal && !s.DateCombo_W_Cal.isEmpty())
        DateCombo_W_Cal->setDate(QDate::fromString(s.DateCombo_W_Cal, QStringLiteral("yyyyMMdd")));
    for (int i = 0; i < 7; ++i)
        if (Panel_W_Inf[i])
            Panel_W_Inf[i]->setText(s.Panel_W_Inf.at(std::size_t(i)));
    Panel_W_Kwa->setText(s.Panel_W_Kwa);
    paintIpWe();
    for (int i = 0; i < 5; ++i)
        selectPosition(Combo_W_Slip[i], s.Combo_W_Slip.at(std::size_t(i)));
    for (int i = 0; i < 2; ++i)
        if (Text_W_In[i])
            Text_W_In[i]->setText(s.Text_W_In.at(std::size_t(i)));
    if (Combo_W_Sil && !s.Combo_W_Sil.isEmpty() && s.Combo_W_Sil != m_silText) {
        // Set before the box changes, so that whatever the change of text sets off finds the two
        // already equal.
        m_silText = s.Combo_W_Sil;
        Combo_W_Sil->setEditText(m_silText);
    }
    if (Combo_W_JubSuBun)
        selectPosition(Combo_W_JubSuBun, s.Combo_W_JubSuBun);
    // Only the chosen button is checked, and an exclusive group clears the others itself. A value
    // outside 0 to 2 changes nothing.
    for (int i = 0; i < 3; ++i)
        if (Option_W_In[i] && i == s.Option_W_In)
            Option_W_In[i]->setChecked(true);
    // Written only when it differs, since setPlainText resets the cursor and the undo history.
    if (Text_W_History->toPlainText() != s.Text_W_History)
        Text_W_History->setPlainText(s.Text_W_History);
    if (Text_W_Memo && Text_W_Memo->toPlainText() != s.Text_W_Memo)
        Text_W_Memo->setPlainText(s.Text_W_Memo);
    if (Text_W_OldMemo)
        Text_W_OldMemo->setPlainText(s.Text_W_OldMemo);
    Menu_W_DefLabInf->setText(s.Menu_W_DefLabInf);
}

} // namespace orv::chartwin
