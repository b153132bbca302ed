/*
 * Builds the DRG tab and drives its work list from loading to claiming. The list in `list.rows` is
 * the data; the SpList grid is a picture of it that showList and showRow redraw after a change.
 * The constructor builds the controls, and Drg_Setup then has to run before the tool buttons are
 * of use, since it fills the combo boxes, the folders and the record layouts that loading and
 * saving read. choice() turns the combo boxes and settings into the one record that the commands
 * work from. Database reading, claim writing and the copy dialog are reached through drgTabHooks,
 * and a hook that is not set is passed over.
 */
#include "claimfiles/ui/drgpage.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/eventwatch.h"
#include "app/ui/fileicons.h"
#include "app/ui/spreadview.h"
#include "claimfiles/drg/drglayout.h"
#include "claimfiles/drg/drgmasterfile.h"
#include "claimfiles/handover/handover.h"
#include "claimfiles/ui/drgtabhooks.h"
#include "claims/desk/desksetup.h"
#include "claims/master/masterbuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace orv::app;

namespace orv::claimfiles {

namespace {

// A QPointer becomes null by itself when the page is destroyed, so callers get null instead of a
// dangling page.
QPointer<DrgPage> &currentDrgPage()
{
    static QPointer<DrgPage> page;
    return page;
}

const QColor kCompletedColour(192, 192, 255);
constexpr int kFirstYear = 2003;
const char *const kToolTips[] = {"불러오기", "저장 및 청구파일 작성", "청구파일 복사", "전송프로그램"};

} // namespace

DrgPage::DrgPage(QWidget *parent, const claims::ui::DrgPageHost &host) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("DrgPage"));
    launcher = QProcess::splitCommand(ProgramSettings::value(QStringLiteral("outside/launcher")).toString());
    // The file picker is a replaceable member, so load can pass it on without knowing that a
    // dialog stands behind it. Cancel gives no value. In the patterns "?\?" stands for two
    // question marks, written so that they cannot form a trigraph.
    pickMasterFile = [this](const QString &folder) -> std::optional<QString> {
        QFileDialog dialog(this, QString(), folder, QStringLiteral("마스터파일(*.D?\? *.d?\?);;All Files (*.*)"));
        showFilesByKind(dialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.selectFile(QStringLiteral("*.D?\?"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    makePrinter = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    buildControls();
    // Set last, so that the page is complete before others can find it. With several pages the
    // newest one is current.
    currentDrgPage() = this;
}

DrgPage::~DrgPage() = default;

DrgPage *DrgPage::current() { return currentDrgPage().data(); }

void DrgPage::buildControls()
{
    auto *grid = new QGridLayout(this);
    auto *top = new QHBoxLayout;
    const auto combo = [this, top](const QString &name) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        top->addWidget(c);
        return c;
    };
    Combo_S_YY = combo(QStringLiteral("Combo_S_YY"));
    Combo_S_MM = combo(QStringLiteral("Combo_S_MM"));
    Combo_S_Kwa = combo(QStringLiteral("Combo_S_Kwa"));
    Combo_S_BoHum = combo(QStringLiteral("Combo_S_BoHum"));
    ChkFind = new QCheckBox(QStringLiteral("기존파일"), this);
    ChkFind->setObjectName(QStringLiteral("ChkFind"));
    top->addWidget(ChkFind);
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("CmdTool_%1").arg(i));
        b->setText(QString::fromUtf8(kToolTips[i]));
        b->setToolTip(QString::fromUtf8(kToolTips[i]));
        connect(b, &QToolButton::clicked, this, [this, i] { CmdTool_Click(i); });
        top->addWidget(b);
        CmdTool[std::size_t(i)] = b;
    }
    TxtFindList = new QLineEdit(this);
    TxtFindList->setObjectName(QStringLiteral("TxtFindList"));
    orv::app::watchEvents(TxtFindList, this);
    connect(TxtFindList, &QLineEdit::returnPressed, this, &DrgPage::TxtFindList_Enter);
    top->addWidget(TxtFindList);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 2);

    SpList = new SpreadModel(0, drg::kLastSumColumn, this);
    SpList->setText(0, 1, QStringLiteral("보험구분"));
    SpList->setText(0, 2, QStringLiteral("이름"));
    for (int c = drg::kFirstFieldColumn; c <= drg::kLastSumColumn; ++c) {
        // Field columns are titled by their number less two, since kind and name take the first
        // two: column 5 reads "3". The columns after the last field keep their own number and are
        // hidden, but still hold their values.
        SpList->setText(0, c, c <= drg::kLastFieldColumn ? QString::number(c - 2) : QString::number(c));
        SpList->setLocked(c, true);
        SpList->setColumnHidden(c, c > drg::kLastFieldColumn);
    }
    SpList->setLocked(1, true);
    SpList->setLocked(2, true);
    SpListView = new SpreadView(SpList, this);
    SpListView->setObjectName(QStringLiteral("SpList"));
    SpListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    SpListView->setSelectionMode(QAbstractItemView::SingleSelection);
    orv::app::watchEvents(SpListView, this);
    // Qt counts rows and columns from 0, SpList_Click from 1, with 0 standing for a header. The
    // first cell therefore arrives as (1, 1), the header of the first row as (0, 1) and that of
    // the first column as (1, 0).
    connect(SpListView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { SpList_Click(i.column() + 1, i.row() + 1); });
    connect(SpListView->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int r) { SpList_Click(0, r + 1); });
    connect(SpListView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { SpList_Click(c + 1, 0); });
    // The list shows each stay's insurance kind and name whole.
    SpListView->fitColumns(2);
    grid->addWidget(SpListView, 1, 0);

    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->addTab(buildPanes(), QStringLiteral("진료내역"));
    auto *receipt = new QWidget(SSActiveTabs1);
    receipt->setObjectName(QStringLiteral("DrgReceiptTab"));
    SSActiveTabs1->addTab(receipt, QStringLiteral("영수증출력"));
    // The hook gets this page while its constructor is still running. The combo boxes and the list
    // exist by then, but Drg_Setup has not filled them yet, so the receipt page must not read a
    // choice at this point.
    if (const auto &fill = drgTabHooks().receiptPage)
        fill(receipt, *this);
    grid->addWidget(SSActiveTabs1, 1, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
}

// Reads the combo boxes afresh at each call, so a command that needs one consistent choice should
// call it once and keep the result.
drg::DrgTabChoice DrgPage::choice() const
{
    drg::DrgTabChoice c;
    c.file.yearItem = Combo_S_YY->currentText();
    c.file.monthItem = Combo_S_MM->currentText();
    c.file.groupItem = Combo_S_Kwa->currentText();
    c.file.kindItem = Combo_S_BoHum->currentText();
    c.file.supplementary = Combo_S_BoHum->currentIndex() > 0;
    // The items carry their unit after the digits: "2005 년" and "08 월" give "200508". The month
    // items are zero-padded, which keeps this at six characters.
    c.ym = c.file.yearItem.left(4) + c.file.monthItem.left(2);
    // The department is taken from the third and fourth characters of the group item, whereas
    // `slot` below comes from the first character of the desk's own group box.
    c.department = short(leadingNumber(c.file.groupItem.mid(2, 2)));
    const QString group = m_host.Combo_W_Kwa ? m_host.Combo_W_Kwa->currentText().left(1) : QString();
    c.slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(short(leadingNumber(group)));
    const SetupRecord &setup = Setup_Rec();
    // The version follows the settings of the user's own department tab, not `slot`. Every value
    // other than 2 counts as 1, so callers need to tell just two cases apart.
    c.version = setup.Kwa(setup.User.UserKwaTabIndex).Ask.EdiVer_I == 2 ? 2 : 1;
    return c;
}

void DrgPage::Drg_Setup()
{
    const SetupRecord &setup = Setup_Rec();
    // The grouper's files and the claim folder: the first claim department's.
    const auto &paths = setup.Kwa(1).Path;
    grouperFolder = paths.DRGExeDir_T;
    grouperProgram = paths.DRGExeFile_T;
    grouperInput = paths.DRGExeDir_T + QLatin1Char('\\') + paths.DRGinFile_T;
    grouperOutput = paths.DRGExeDir_T + QLatin1Char('\\') + paths.DRGoutFile_T;
    claimFolder = paths.DRGAsk_T;
    buildSetupCombos();
    // An empty work list; the grids edited in place.
    TxtFindList->clear();
    // Assigning an empty list also drops the path of the master file loaded before, so a later
    // save does not take it for the current one.
    list = {};
    currentRow = 0;
    showList();
    for (SpreadView *v : {SpBodyView[0], SpBodyView[1], SpSelectView[0], SpSelectView[1], SpSelectView[2],
                          SpSelectView[3], SpHeadView})
        setPermanentEdit(v, true);
    // The transmission client's button only where the client is installed.
    const QString root = OrvPaths::map(handover::Path_KtEdi_T(1));
    // Both parts are looked up without regard to case, so a folder spelt "UI/BIN" on a
    // case-sensitive disk is found too.
    const bool client = QFileInfo(handover::findNoCase(root, QStringLiteral("ui/bin"))).isDir()
                        && QFileInfo(handover::findNoCase(root, QStringLiteral("ui/bin/trui.exe"))).isFile();
    CmdTool[3]->setEnabled(client);
    // The record layouts of the user's EDI version.
    if (choice().version == 2)
        drg::Drg_LayoutDef060();
    else
        drg::Drg_LayoutDef();
}

void DrgPage::buildSetupCombos()
{
    const QDate today = Clock::today();
    const QDate previous = claims::desk::previousMonth(today);
    Combo_S_YY->clear();
    // Ten years either way, but none before 2003: in 2005 the list runs from 2003 to 2015, in 2020
    // from 2010 to 2030.
    for (int y = std::max(today.year() - 10, kFirstYear); y <= today.year() + 10; ++y)
        Combo_S_YY->addItem(QStringLiteral("%1 년").arg(y));
    Combo_S_MM->clear();
    for (int m = 1; m <= 12; ++m)
        Combo_S_MM->addItem(QStringLiteral("%1 월").arg(m, 2, 10, QLatin1Char('0')));
    // The month before today is preselected. In January that is item 11, December, and the year
    // below then has to come from the same date, not from today.
    Combo_S_MM->setCurrentIndex(previous.month() - 1);
    // findText gives -1 for a year that is not in the list; the first year is chosen then, so the
    // box is never left without a selection.
    Combo_S_YY->setCurrentIndex(std::max(0, Combo_S_YY->findText(QStringLiteral("%1 년").arg(previous.year()))));
    Combo_S_Kwa->clear();
    Combo_S_Kwa->addItems(claims::desk::claimGroupItems(Setup_Rec()));
    Combo_S_Kwa->setCurrentIndex(0);
    Combo_S_BoHum->clear();
    Combo_S_BoHum->addItems({QStringLiteral("0.일반청구"), QStringLiteral("1.보완청구")});
    Combo_S_BoHum->setCurrentIndex(0);
}

void DrgPage::showList()
{
    // The grid is sized first, because showRow writes into rows that must already exist.
    SpList->setMaxRows(int(list.rows.size()));
    for (int r = 1; r <= int(list.rows.size()); ++r)
        showRow(r);
}

// `r` counts from 1 as the grid does, so the list entry is r - 1. It must lie within the list and
// the grid.
void DrgPage::showRow(int r)
{
    const drg::DrgRow &row = list.rows.at(r - 1);
    // The cells are written directly and the views told once for the whole row, which spares a
    // signal for each cell. Cell 0 is the row's header, hence the second signal; without the two
    // the screen would keep the old text.
    std::span<SpreadModel::Cell> cells = SpList->rowCells(r);
    const QColor back = row.completed ? kCompletedColour : QColor(Qt::white);
    for (int c = 0; c < int(cells.size()); ++c) {
        cells[std::size_t(c)].text = row.column(c);
        cells[std::size_t(c)].back = back;
    }
    emit SpList->dataChanged(SpList->index(r - 1, 0), SpList->index(r - 1, SpList->MaxCols() - 1));
    emit SpList->headerDataChanged(Qt::Vertical, r - 1, r - 1);
}

void DrgPage::CmdTool_Click(int index)
{
    // A cell still being edited is closed first, so that a command works on finished values. If it
    // cannot be closed, the command is dropped.
    if (!orv::app::endCellEdits(this))
        return;
    switch (index) {
    case 0:
        load();
        break;
    case 1:
        saveAndClaim();
        break;
    case 2:
        // The slot is taken at the moment of the click, so the dialog follows the desk's present
        // group choice.
        if (const auto &copy = drgTabHooks().copyDialog)
            copy(*this, choice().slot);
        break;
    case 3:
        startClient();
        break;
    default:
        break;
    }
}

void DrgPage::load()
{
    Drg_ClearPanes();
    // Forgets the file of the previous load before anything can fail; a path left here would tie
    // the new rows to the old file.
    list.masterPath.clear();
    const drg::DrgTabChoice c = choice();
    drg::DrgReadRequest request;
    request.folder = OrvPaths::map(claimFolder);
    request.choice = c.file;
    request.pick = pickMasterFile;
    request.confirmMonthFile = [] {
        return Msg::service().show(QStringLiteral("이미 저장되어 있는 마스터파일이 있습니다.\n마스터파일을 불러 오시겠습니까?"),
                                   Msg::OKCancel | Msg::Question, QStringLiteral("확인"))
               == Msg::OK;
    };
    // The bar belongs to the desk and may be missing, in which case progress goes unseen.
    request.progress = [this](int percent) {
        if (m_host.Panel_W_Flood)
            m_host.Panel_W_Flood->setValue(percent);
    };
    // Two ways to fill the list. With the box ticked, the rows come from an existing master file
    // alone (mode 0). Otherwise the database rows go into the list first and the file is read over
    // them (mode 1), so that order matters.
    if (ChkFind->isChecked()) {
        list.rows.clear();
        currentRow = 0;
        request.mode = 0;
        const drg::DrgReadResult read = drg::Drg_ReadFromText(list, request, drg::Drg_Layout());
        // A result of -1 ends the load quietly: the emptied list is shown, with no failure message
        // and no completion message.
        if (read.result == -1) {
            showList();
            return;
        }
        Msg::show(read.failure);
    } else {
        list.rows.clear();
        currentRow = 0;
        // Without the hook or the desk's run context the list stays empty, and the file reading
        // below starts from no rows.
        if (const auto &readFromDb = drgTabHooks().readFromDb; readFromDb && m_host.run)
            list.rows = readFromDb(c, *m_host.run);
        request.mode = 1;
        Msg::show(drg::Drg_ReadFromText(list, request, drg::Drg_Layout()).failure);
    }
    // Sorting has to come before drawing, since the grid rows are matched to the list by position.
    drg::sortAndNumber(list.rows);
    showList();
    openActiveRow();
    MsgBox(QStringLiteral("Loading 완료"), Msg::Information, QStringLiteral("완료"));
}

void DrgPage::openActiveRow()
{
    // The active row may be none, or lie beyond a list that has become shorter, so it is checked
    // against the rows before it is opened as if clicked.
    const int row = SpList->activeRow();
    if (row >= 1 && row <= int(list.rows.size()))
        SpList_Click(1, row);
}

void DrgPage::saveAndClaim()
{
    const drg::DrgTabChoice c = choice();
    const QString folder = OrvPaths::map(claimFolder);
    // The refusal needs all three: no master file loaded, no folder set and at least one row. An
    // empty list goes on to the save.
    if (list.masterPath.isEmpty() && claimFolder.trimmed().isEmpty() && !list.rows.isEmpty()) {
        MsgBox(QStringLiteral("DRG청구화일저장위치가 설정되어 있지 않습니다."), Msg::Exclamation, m_host.caption);
        return;
    }
    const Verdict saved = drg::saveMasterFile(list, drg::monthMasterPath(folder, c.file), c.file, drg::Drg_Layout());
    // Redrawn before the verdict is looked at, so the grid matches the list after a failed save
    // too.
    showList();
    if (!saved.ok) {
        Msg::show(saved);
        return;
    }
    // The claim is asked for after a successful save, so claim files are not started from rows
    // that could not be stored.
    if (const auto &askin = drgTabHooks().askin)
        askin(*this);
}

void DrgPage::startClient()
{
    // The client's folder depends on the claim group, so the slot is first turned into its group
    // number. Program 2 is the transfer window.
    const short group = Setup_Rec().Kwa(choice().slot).Ask.AskGroup_I;
    handover::startClientProgram(OrvPaths::map(handover::Path_KtEdi_T(group)), 2, launcher);
}

// The desk calls this without knowing the page; when no DRG tab is open, nothing happens.
void DrgDeskServices::Drg_Setup()
{
    if (DrgPage *page = DrgPage::current())
        page->Drg_Setup();
}

} // namespace orv::claimfiles
