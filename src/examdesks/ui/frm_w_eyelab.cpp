/*
 * Builds a modal window over two editable grids and a spectacle prescription preview. The
 * constructor fills both grids for the patient in Public_Dim and only then connects their
 * dataChanged signals, so loading does not run the save handlers. Later edits go cell by cell to
 * saveEyeCell or saveOptionCell, with m_busy held up so that changes made to a grid during a save
 * do not start another. The preview is filled from the two grids when its tab is opened or a row
 * is right-clicked, and printing takes the preview as it then stands.
 */
#include "examdesks/ui/frm_w_eyelab.h"

#include "app/ui/eventwatch.h"
#include "app/ui/named.h"
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/grid/gridfile.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deferredbox.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "examdesks/special/eyeprescription.h"
#include "examdesks/special/eyereaders.h"
#include "examdesks/special/measuregrids.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::examdesks::special;

namespace orv::examdesks {

using orv::app::named;

namespace {

// These are positions in the order of the addTab calls in the constructor, counted from 0. Moving
// or inserting a tab there means changing them too, or the wrong tab fills the preview or closes
// the window.
constexpr int kPrescriptionTab = 1;
constexpr int kEyeCloseTab = 2;

// The constructor reads the prescription layout from this path and command 1 writes it back, so
// both must keep using this one function.
QString layoutFile() { return OrvPaths::programPath(QStringLiteral("form/안경처방전폼지.ss3")); }

} // namespace

frm_W_EyeLab::frm_W_EyeLab(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_EyeLab"));
    // Closing deletes the object, so it has to be created with new, and a caller must not use its
    // pointer after the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    const PublicDimRecord &pd = Public_Dim();
    auto *outer = new QVBoxLayout(this);
    auto *ribbon = new QHBoxLayout;
    const QStringList captions{QStringLiteral("처방전 출력"), QStringLiteral("처방전설정 저장"),
                               QStringLiteral("처방전설정 적용"), QStringLiteral("ARK-700"),
                               QStringLiteral("NT-2000"), QStringLiteral("ARK + NT")};
    for (int i = 0; i < 6; ++i) {
        auto *b = named(new QToolButton(this), QStringLiteral("Ribbon_W_Command_%1").arg(i));
        b->setText(captions.at(i));
        // The buttons are checkable but act as push buttons: toggled(true) runs the command, and
        // the button is released at once.
        b->setCheckable(true);
        Ribbon_W_Command[i] = b;
        ribbon->addWidget(b);
        connect(b, &QAbstractButton::toggled, this, [this, i](bool down) {
            if (!down)
                return;
            // Released before the command runs, so the next click gives toggled(true) again. The
            // release itself raises toggled(false), which the test above drops.
            Ribbon_W_Command[i]->setChecked(false);
            Ribbon_W_Command_Click(i);
        });
    }
    ribbon->addStretch(1);
    outer->addLayout(ribbon);
    Tab_W_Deflab = named(new QTabWidget(this), QStringLiteral("Tab_W_Deflab"));
    outer->addWidget(Tab_W_Deflab, 1);

    auto *exams = new QWidget(Tab_W_Deflab);
    auto *el = new QVBoxLayout(exams);
    Sp_W_DefLab_View = named(new SpreadView(&Sp_W_DefLab, exams), QStringLiteral("Sp_W_DefLab"));
    Sp_W_EyeLab_View = named(new SpreadView(&Sp_W_EyeLab, exams), QStringLiteral("Sp_W_EyeLab"));
    el->addWidget(Sp_W_DefLab_View, 3);
    el->addWidget(Sp_W_EyeLab_View, 2);
    Tab_W_Deflab->addTab(exams, QStringLiteral("좌우검사"));

    auto *rx = new QWidget(Tab_W_Deflab);
    auto *rl = new QHBoxLayout(rx);
    auto *previewSide = new QVBoxLayout;
    previewSide->addWidget(new QLabel(QStringLiteral("  [ 안경처방전 결과 ]"), rx));
    Sp_W_EyePs_View = named(new SpreadView(&Sp_W_EyePs, rx), QStringLiteral("Sp_W_EyePs"));
    // The preview is output of EyePrescription_Fill, so typing into it is blocked; the layout grid
    // beside it keeps its normal edit triggers.
    Sp_W_EyePs_View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewSide->addWidget(Sp_W_EyePs_View, 1);
    rl->addLayout(previewSide, 1);
    auto *setupSide = new QVBoxLayout;
    setupSide->addWidget(new QLabel(QStringLiteral("  [ 안경처방전 출력양식 설정 ]"), rx));
    Sp_W_EyePsSetup_View = named(new SpreadView(&Sp_W_EyePsSetup, rx), QStringLiteral("Sp_W_EyePsSetup"));
    setupSide->addWidget(Sp_W_EyePsSetup_View, 1);
    Combo_W_Printer = named(new QComboBox(rx), QStringLiteral("Combo_W_Printer"));
    setupSide->addWidget(Combo_W_Printer);
    rl->addLayout(setupSide, 1);
    Tab_W_Deflab->addTab(rx, QStringLiteral("안경처방전"));
    // An empty page that serves as a close button: selecting it reaches close() through
    // currentChanged below.
    Tab_W_Deflab->addTab(new QWidget(Tab_W_Deflab), QStringLiteral("종료(Esc)"));

    // Load: caption, item headers, both grids (options not saved while
    // loading), printer choices, the layout file.
    setWindowTitle(eyeLabCaption(pd.Nm_T));
    Sp_W_DefLab.setMaxCols(kEyeColumns);
    const QStringList eyeHeads{QStringLiteral("날짜"), QStringLiteral("No"), QStringLiteral("RL")};
    for (int c = 1; c <= 3; ++c)
        Sp_W_DefLab.setText(0, c, eyeHeads.at(c - 1));
    // Row 0 holds the headings and columns 1 to 3 the date, number and side, so item i belongs to
    // column i + 4: the first name (i = 0) goes to column 4.
    const QStringList names = eyeLabItemNames();
    for (int i = 0; i < names.size(); ++i) {
        Sp_W_DefLab.setText(0, i + 4, names.at(i));
        Sp_W_DefLab.setColumnWidth(i + 4, 7);
    }
    Sp_W_DefLab.setColumnWidth(1, 11);
    Sp_W_DefLab.setColumnWidth(2, 4);
    Sp_W_DefLab.setColumnWidth(3, 3);
    for (int c = 24; c <= 26; ++c)
        Sp_W_DefLab.setColumnHidden(c, true);
    Sp_W_EyeLab.setMaxCols(kBasicColumns);
    const QStringList optionHeads{QStringLiteral("날짜"), QStringLiteral("No."), QStringLiteral("Bifocal"),
                                  QStringLiteral("Varilux-II"), QStringLiteral("Plastic CR39"),
                                  QStringLiteral("Lenticular Lens"), QStringLiteral("UV"), QStringLiteral("고굴절 Lens"),
                                  QStringLiteral("Guardian"), QStringLiteral("Remark 1"), QStringLiteral("Remark 2")};
    for (int c = 1; c <= optionHeads.size(); ++c)
        Sp_W_EyeLab.setText(0, c, optionHeads.at(c - 1));
    for (int c = kFirstOption; c <= kLastCheckOption; ++c)
        Sp_W_EyeLab.setCellType(c, SpreadModel::CellType::Check);
    for (int c = kLastOption + 1; c <= kBasicColumns; ++c)
        Sp_W_EyeLab.setColumnHidden(c, true);
    Sp_W_EyeLab.setColumnWidth(1, 11);
    Sp_W_EyeLab.setColumnWidth(10, 16);
    Sp_W_EyeLab.setColumnWidth(11, 16);

    m_loading = true;
    m_busy = true;
    const int right = EyeLabGrid_Load(Sp_W_DefLab, pd.ChartNo_T, pd.Ymd_T, Clock::todayYmd());
    DefLabGrid_Load(Sp_W_EyeLab, pd.ChartNo_T, 1, 1, Clock::todayYmd());
    m_busy = false;
    m_loading = false;
    Sp_W_DefLab_View->applyLayout();
    Sp_W_EyeLab_View->applyLayout();
    // The load returns a row counted from 1, while index() counts from 0. Index column 3 is
    // therefore grid column 4, the first item after the date, number and side.
    Sp_W_DefLab_View->setCurrentIndex(Sp_W_DefLab.index(right - 1, 3));

    Combo_W_Printer->addItems(eyePrinterChoices());
    // The stored choice may not fit the present list: with three printers, 7 becomes 2 and -1
    // becomes 0. The list needs at least one entry, because clamp requires its upper bound not to
    // be below 0.
    Combo_W_Printer->setCurrentIndex(std::clamp<int>(Setup_Rec().User.Printer_Eye_I, 0, Combo_W_Printer->count() - 1));
    // The built-in designs go in first and the saved layout is read over the setup grid
    // afterwards; the other order would put the design on top of the user's layout.
    eyePrescriptionDesign(Sp_W_EyePs, false);
    eyePrescriptionDesign(Sp_W_EyePsSetup, true);
    GridFile::load(layoutFile(), Sp_W_EyePsSetup);
    Sp_W_EyePs_View->applyLayout();
    Sp_W_EyePsSetup_View->applyLayout();

    // Connected after the load so that filling the grid saves nothing. One signal can cover a
    // block of cells; each is handed on separately, with 1 added because the model index counts
    // from 0 and the grid from 1.
    connect(&Sp_W_DefLab, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        for (int r = from.row(); r <= to.row(); ++r)
            for (int c = from.column(); c <= to.column(); ++c)
                eyeCellChanged(c + 1, r + 1);
    });
    connect(&Sp_W_EyeLab, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        for (int r = from.row(); r <= to.row(); ++r)
            for (int c = from.column(); c <= to.column(); ++c)
                optionCellChanged(c + 1, r + 1);
    });
    connect(Tab_W_Deflab, &QTabWidget::currentChanged, this, [this](int index) {
        // Opening the tab by hand fills the preview for today, with both rows left to the scan.
        // m_busy is up when rowRightClicked switches the tab, since that method does its own fill
        // for the clicked row.
        if (index == kPrescriptionTab && !m_busy)
            EyePrescription_Fill(Clock::todayYmd(), 0, 0);
        else if (index == kEyeCloseTab)
            close();
    });
    orv::app::cancelCellEditsOnExitTab(Tab_W_Deflab->tabBar(), kEyeCloseTab);
    // Mouse presses in an item view arrive at its viewport, not at the view, so the viewports are
    // watched and eventFilter compares against them.
    orv::app::watchEvents(Sp_W_DefLab_View->viewport(), this);
    orv::app::watchEvents(Sp_W_EyeLab_View->viewport(), this);
    Class_W_SubFunction::LoadAllPictures(this);
    Class_W_SubFunction::Form_Center(this, 1100, 760);
    resize(1100, 760);
}

// Saves one changed cell. If the save alters the grid, the nested dataChanged finds m_busy set and
// returns, which prevents recursion. The flag is lowered before the verdict is passed on, so edits
// made after that are saved again. Public_Dim is read at each save, not kept from the time the
// window opened.
void frm_W_EyeLab::eyeCellChanged(int col, int row)
{
    if (m_busy)
        return;
    m_busy = true;
    const Verdict v = saveEyeCell(Sp_W_DefLab, col, row, Public_Dim());
    m_busy = false;
    showWhenReturned(this, v);
}

void frm_W_EyeLab::optionCellChanged(int col, int row)
{
    if (m_busy || m_loading)
        return;
    m_busy = true;
    const Verdict v = saveOptionCell(Sp_W_EyeLab, col, row, Public_Dim());
    m_busy = false;
    showWhenReturned(this, v);
}

// The special:: qualifier is needed: without it the name would find this member, which hides the
// free function. The header data is read anew from Public_Dim on each fill.
void frm_W_EyeLab::EyePrescription_Fill(const QString &ymd, int eyeRow, int optionsRow)
{
    special::EyePrescription_Fill(Sp_W_EyePs, Sp_W_EyePsSetup, Sp_W_DefLab, Sp_W_EyeLab, ymd, eyeRow, optionsRow,
                                  prescriptionHeader(Public_Dim()));
}

// Prints the preview grid as it is, without filling it again, on the printer whose position is
// selected in the combo box; the resulting verdict is shown.
void frm_W_EyeLab::EyePrescription_Print()
{
    Msg::show(special::EyePrescription_Print(Combo_W_Printer->currentIndex(), Sp_W_EyePs, prescriptionHeader(Public_Dim())));
}

void frm_W_EyeLab::Ribbon_W_Command_Click(int index)
{
    // A reader's command closes the window, which cancels an open cell edit;
    // every other command reads the grids and first ends it.
    const bool startsReader = index >= 3 && index <= 5;
    // When endCellEdits returns false the command is dropped.
    if (!startsReader && !orv::app::endCellEdits(this))
        return;
    switch (index) {
    case 0: EyePrescription_Print(); break;
    case 1: {
        // The folder is created first, because it may not exist before the first save. A message
        // appears only when the save fails.
        QDir().mkpath(QFileInfo(layoutFile()).absolutePath());
        QString error;
        if (!GridFile::save(layoutFile(), Sp_W_EyePsSetup, &error))
            MsgBox(error);
        break;
    }
    case 3:
    case 4:
    case 5:
        // The button number itself tells startEyeReaders which reader choice was made: 3, 4 or 5,
        // matching the last three captions.
        startEyeReaders(index, Public_Dim().ChartNo_T);
        close();
        break;
    default: break;
    }
}

// Shows the prescription for one row. The clicked row is passed on and the other grid's row is
// left at 0: a click on row 2 of the options gives eyeRow 0 and optionsRow 2. Rows outside 1 to
// MaxRows, the heading included, are ignored.
void frm_W_EyeLab::rowRightClicked(bool options, int row)
{
    SpreadModel &grid = options ? Sp_W_EyeLab : Sp_W_DefLab;
    if (row < 1 || row > grid.MaxRows())
        return;
    grid.setActiveCell(1, row);
    // Switching the tab would otherwise fill the preview for today first; the fill below uses the
    // date in column 1 of the row instead.
    m_busy = true;
    Tab_W_Deflab->setCurrentIndex(kPrescriptionTab);
    m_busy = false;
    EyePrescription_Fill(grid.text(row, 1), options ? 0 : row, options ? row : 0);
}

bool frm_W_EyeLab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        const bool options = watched == Sp_W_EyeLab_View->viewport();
        if (options || watched == Sp_W_DefLab_View->viewport()) {
            SpreadView *view = options ? Sp_W_EyeLab_View : Sp_W_DefLab_View;
            const QModelIndex at = view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (at.isValid())
                rowRightClicked(options, at.row() + 1);
            // The press is swallowed even on an empty part of the grid, so the view does not react
            // to the right button itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_W_EyeLab::keyPressEvent(QKeyEvent *event)
{
    // With the setting above 0, a key event carrying Ctrl closes the window, whatever the key; Esc
    // closes it regardless of the setting.
    const bool ctrlCloses = (event->modifiers() & Qt::ControlModifier) && Setup_Rec().User.OldSlip_CtrlDefEye_I > 0;
    if (event->key() == Qt::Key_Escape || ctrlCloses) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orv::examdesks
