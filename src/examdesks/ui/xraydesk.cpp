/*
 * Builds the X-ray report desk onto an existing examination shell and moves reports between the
 * screen and storage. The constructor adds tabs, grids and command buttons to the shell; after
 * that the work is driven by signals, eventFilter and runCommand, which ends open edits first and
 * pauses the shell's timer while a command runs. The shell's chart number box and slip date, with
 * the desk's own number box, name the report that is loaded, saved or deleted. Lists are filled
 * when the shell is first shown. The form, film list and film table pages are left to hooks that
 * receive the desk.
 */
#include "examdesks/ui/xraydesk.h"

#include "app/ui/eventwatch.h"
#include "app/ui/named.h"
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/records/subfunction_reports.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/ui/numberboxes.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "app/ui/titlebuttons.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/worklist/examdeskhooks.h"
#include "examdesks/worklist/waitinglist.h"
#include "examdesks/xray/xraydiagnoses.h"
#include "examdesks/xray/xrayfilms.h"
#include "examdesks/xray/xraypaperhooks.h"
#include "examdesks/xray/xrayphrases.h"
#include "examdesks/xray/xrayreports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::examdesks {

using orv::app::named;

namespace {

QString xymd(const QDateEdit *d) { return d->date().toString(QStringLiteral("yyyyMMdd")); }

// Eight characters become a dashed date, 20240305 giving 2024-03-05; text of another length comes
// back trimmed. Sp_W_ReportList_DblClick parses this dashed form again, so the two must agree.
QString xdashed(const QString &ymd)
{
    const QString t = ymd.trimmed();
    return t.size() == 8 ? t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2) : t;
}

// The finding as stored (lines ended by CR LF) and as the box shows it.
QString storedFinding(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}
void showFinding(QPlainTextEdit *box, QString text) { box->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))); }

QLabel *xlabel(const char *text, QWidget *parent) { return new QLabel(QString::fromUtf8(text), parent); }

// A grid gets no edit triggers unless `editable` is passed, so the lists that are merely clicked
// cannot be typed into.
SpreadView *xgridView(SpreadModel &model, const QString &name, QWidget *parent, bool editable = false)
{
    auto *v = named(new SpreadView(&model, parent), name);
    if (!editable)
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

// Side tabs of the shell's second tab set (from 0).
constexpr int kTreeTab = 1;
constexpr int kMemoTab = 2;
constexpr int kDiseaseTab = 3;
// These two count the pages of the desk's own SSTab_W_Chart_0, not of the shell's tab set.
constexpr int kReportTab = 0;
constexpr int kReportListTab = 2;

// Main tabs each command of the bar belongs to (-1: every tab).
struct Command {
    int index;
    const char *caption;
    int tab;
};
// The index serves both as the button's name suffix and as the case in runCommand, and the order
// here is the order on the bar. 0, 1, 2 and 13 are missing because those buttons belong to the
// shell.
constexpr Command kOwnCommands[] = {
    {3, "저  장", 0},    {4, "삭  제", 0},    {5, "출  력", 0},    {6, "샘플저장", 0}, {7, "폼 저 장", 1},
    {8, "미리보기", 1},  {9, "출  력", 3},    {10, "불러오기", 3}, {11, "출  력", 2},  {12, "불러오기", 2},
    {14, "출  력", 4},   {15, "불러오기", 4},
};

// An unset hook is skipped, so its page stays as built and its command does nothing.
void xrunHook(const std::function<void(XrayDesk &)> &hook, XrayDesk &desk)
{
    if (hook)
        hook(desk);
}

} // namespace

// The shell is the parent, so the desk is destroyed with it; of() also relies on this direct
// parentage and on the object name set below.
XrayDesk::XrayDesk(ExamDeskShell &shell) : QObject(&shell), m_shell(shell)
{
    setObjectName(QStringLiteral("XrayDesk"));
    reportLayoutFile = OrvPaths::programPath(QStringLiteral("form/xray_report.ss3"));
    reportLogoFile = OrvPaths::programPath(QStringLiteral("form/병원로고.jpg"));

    buildCommands();

    // The history tree on the shell's "Tree" tab.
    QWidget *treeTab = shell.SSTab_W_Chart->widget(kTreeTab);
    Tree_W_List = named(new QTreeWidget(treeTab), QStringLiteral("Tree_W_List"));
    Tree_W_List->setHeaderHidden(true);
    treeTab->layout()->addWidget(Tree_W_List);
    // The shell is given the same tree, so both pointers name one widget, which the tab page owns.
    shell.Tree_W_List = Tree_W_List;
    // The memo tab goes in before the disease tab so that they land at indexes 2 and 3, the ones
    // eventFilter switches to.
    shell.SSTab_W_Chart->insertTab(kMemoTab, buildMemoTab(), QStringLiteral("Report Memo"));
    shell.SSTab_W_Chart->insertTab(kDiseaseTab, buildDiseaseTab(), QStringLiteral("Disease"));

    // The order lines above the main tab set.
    xrayOrderColumns(Sp_W_XraySetup);
    Sp_W_XraySetup_View = xgridView(Sp_W_XraySetup, QStringLiteral("Sp_W_XraySetup"), &shell, true);
    Sp_W_XraySetup_View->setEnterMovesDown({kXrayResultCol});
    Sp_W_XraySetup_View->applyLayout();
    // The model counts rows and columns from 0 and the change handler from 1, hence the + 1 on
    // both. A change may cover a block of cells, so the handler is called for each cell in it.
    // While m_filling is set the changes are ignored.
    connect(&Sp_W_XraySetup, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                if (m_filling)
                    return;
                for (int r = from.row(); r <= to.row(); ++r)
                    for (int c = from.column(); c <= to.column(); ++c)
                        Sp_W_XraySetup_Change(c + 1, r + 1);
            });
    shell.deskArea->addWidget(Sp_W_XraySetup_View, 2);

    SSTab_W_Chart_0 = named(new QTabWidget(&shell), QStringLiteral("SSTab_W_Chart_0"));
    SSTab_W_Chart_0->addTab(buildReportTab(), QStringLiteral("Report"));
    reportFormPage = new QWidget(SSTab_W_Chart_0);
    // The page gets an empty layout by being its parent; the content is left to the reportFormTab
    // hook.
    new QVBoxLayout(reportFormPage);
    SSTab_W_Chart_0->addTab(reportFormPage, QStringLiteral("Report Form"));
    SSTab_W_Chart_0->addTab(buildReportListTab(), QStringLiteral("Report List"));

    xrayListPage = new QWidget(SSTab_W_Chart_0);
    auto *listRow = new QHBoxLayout;
    (new QVBoxLayout(xrayListPage))->addLayout(listRow);
    ComBo_M_List = named(new QComboBox(xrayListPage), QStringLiteral("ComBo_M_List"));
    listRow->addWidget(xlabel("구분 :", xrayListPage));
    listRow->addWidget(ComBo_M_List);
    listRow->addStretch(1);
    SSTab_W_Chart_0->addTab(xrayListPage, QStringLiteral("Xray List"));

    xrayTablePage = new QWidget(SSTab_W_Chart_0);
    auto *tableRow = new QHBoxLayout;
    (new QVBoxLayout(xrayTablePage))->addLayout(tableRow);
    Combo_W_In[3] = named(new QComboBox(xrayTablePage), QStringLiteral("Combo_W_In_3"));
    Combo_W_In[2] = named(new QComboBox(xrayTablePage), QStringLiteral("Combo_W_In_2"));
    tableRow->addWidget(xlabel("입원외래 :", xrayTablePage));
    tableRow->addWidget(Combo_W_In[3]);
    tableRow->addWidget(xlabel("보험 :", xrayTablePage));
    tableRow->addWidget(Combo_W_In[2]);
    tableRow->addStretch(1);
    SSTab_W_Chart_0->addTab(xrayTablePage, QStringLiteral("Xray Table"));
    shell.deskArea->addWidget(SSTab_W_Chart_0, 5);

    ComBo_M_List->addItems({QStringLiteral("모두"), QStringLiteral("외래"), QStringLiteral("입원")});
    Combo_W_In[3]->addItems({QStringLiteral("모두"), QStringLiteral("외래"), QStringLiteral("입원")});
    Combo_W_In[2]->addItems({QStringLiteral("모두"), QStringLiteral("일반"), QStringLiteral("보험"),
                             QStringLiteral("보호1"), QStringLiteral("보호2"), QStringLiteral("보호2장애"),
                             QStringLiteral("보호2장애1차"), QStringLiteral("자보"), QStringLiteral("산재"),
                             QStringLiteral("공상"), QStringLiteral("협진"), QStringLiteral("*보험보호"),
                             QStringLiteral("*보호모두"), QStringLiteral("*자보산재")});
    for (QComboBox *b : {ComBo_M_List, Combo_W_In[2], Combo_W_In[3]})
        b->setCurrentIndex(0);

    // The hooks receive the desk itself, so they run after the pages exist and the combo boxes are
    // filled and set to their first entry.
    const XrayPaperHooks &paper = xrayPaperHooks();
    xrunHook(paper.reportFormTab, *this);
    xrunHook(paper.xrayListTab, *this);
    xrunHook(paper.xrayTableTab, *this);

    // Shows the commands whose table entry names this tab and hides the other own ones; the
    // shell's shared buttons are not touched. On tab 1, for example, just 7 and 8 are visible.
    auto showCommands = [this](int tab) {
        for (const Command &c : kOwnCommands)
            Ribbon_W_Command[c.index]->setVisible(c.tab == tab);
    };
    connect(SSTab_W_Chart_0, &QTabWidget::currentChanged, this, showCommands);
    // The first tab became current before the connection was made, so its commands are set by hand
    // once.
    showCommands(0);

    // A double click on the worklist opens the visit first (the shell's
    // handler, connected before this one), then presets the report.
    connect(shell.Sp_W_Degi_View, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { afterWorklistOpen(i.row() + 1); });
    // The lists are filled at the first activation, with the shell's.
    orv::app::watchEvents(&shell, this);
    resetReportPanel(true);
}

XrayDesk *XrayDesk::of(const QWidget *shell)
{
    // Returns null for a null shell as well as for one without this desk, so callers must check.
    // Deeper descendants are not searched.
    return shell ? shell->findChild<XrayDesk *>(QStringLiteral("XrayDesk"), Qt::FindDirectChildrenOnly) : nullptr;
}

void XrayDesk::buildCommands()
{
    for (int i : {0, 1, 2, 13})
        Ribbon_W_Command[i] = m_shell.Ribbon_W_Command[i];
    // The cast holds only while the shell keeps its buttons in a horizontal box layout.
    auto *row = static_cast<QHBoxLayout *>(m_shell.Ribbon_W_Command[0]->parentWidget()->layout());
    // The own buttons follow the shell's button 13 in table order: with 13 at position 3, they are
    // inserted at 4, 5, 6 and so on.
    int at = row->indexOf(m_shell.Ribbon_W_Command[13]);
    for (const Command &c : kOwnCommands) {
        QAbstractButton *b = commandButton(QStringLiteral("Ribbon_W_Command_%1").arg(c.index),
                                           QString::fromUtf8(c.caption), row->parentWidget());
        Ribbon_W_Command[c.index] = b;
        row->insertWidget(++at, b);
        const int index = c.index;
        connect(b, &QAbstractButton::clicked, this, [this, b, index] {
            if (b->isEnabled() && Class_W_SubFunction::Ribbon_Click_B(b))
                runCommand(index);
        });
    }
}

// Single entry for the desk's own commands. An index without a case falls through to the default,
// yet the edits are still ended and the timer restarted.
void XrayDesk::runCommand(int index)
{
    // The report's save, print and preview read its diagnoses.
    const bool readsReport = index == 3 || index == 5 || index == 8;
    // endReportEdits also looks up missing diagnosis names, which the other commands do not need.
    // A refusal leaves before the timer is touched, so it goes on as it was.
    if (!(readsReport ? endReportEdits() : orv::app::endCellEdits(&m_shell)))
        return;
    // The shell's timer must not fire in the middle of a command, for instance while a message box
    // is open. A return placed inside the switch would leave it stopped.
    m_shell.Timer1->stop();
    const XrayPaperHooks &paper = xrayPaperHooks();
    switch (index) {
    case 3: XrayReport_Save(); break;
    case 4: XrayReport_Delete(); break;
    case 5: xrunHook(paper.XrayReport_Print, *this); break;
    case 6: ReportMemo_Keep(); break;
    case 7: xrunHook(paper.ReportForm_Save, *this); break;
    case 8: xrunHook(paper.ReportForm_Preview, *this); break;
    case 9: xrunHook(paper.XrayList_Print, *this); break;
    case 10: xrunHook(paper.XrayList_Load, *this); break;
    case 12: XrayReport_List_Load(); break;
    case 14: xrunHook(paper.XrayFilm_Table_Print, *this); break;
    case 15: xrunHook(paper.XrayFilm_Table_Load, *this); break;
    default: break; // 11: the report list has no print
    }
    // This starts a full new interval, even if the timer was not running before the command.
    m_shell.Timer1->start();
}

QWidget *XrayDesk::buildReportTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    Text_W_ReportNum = named(new QLineEdit(tab), QStringLiteral("Text_W_ReportNum"));
    Text_W_ReportNum->setMaximumWidth(60);
    auto *updown = named(new QWidget(tab), QStringLiteral("UpDown_W_Report"));
    auto *ud = new QVBoxLayout(updown);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    const char *arrows[] = {"▲", "▼"};
    // Slot 0 is the up arrow and raises the report number; slot 1 lowers it.
    for (int i = 0; i < 2; ++i) {
        UpDown_W_Report[i] = named(new QToolButton(updown), QStringLiteral("UpDown_W_Report_%1").arg(i == 0 ? "Up" : "Down"));
        UpDown_W_Report[i]->setText(QString::fromUtf8(arrows[i]));
        ud->addWidget(UpDown_W_Report[i]);
    }
    connect(UpDown_W_Report[0], &QToolButton::clicked, this, &XrayDesk::reportUp);
    connect(UpDown_W_Report[1], &QToolButton::clicked, this, &XrayDesk::reportDown);
    Panel_W_ReportNum = named(new QLabel(tab), QStringLiteral("Panel_W_ReportNum"));
    Panel_W_ReportNum->setFrameShape(QFrame::Panel);
    DateCombo_W_Report = named(new QDateEdit(Clock::today(), tab), QStringLiteral("DateCombo_W_Report"));
    DateCombo_W_Report->setCalendarPopup(true);
    DateCombo_W_Report->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The slots start at 2: department, room, requesting doctor and reading doctor, as the labels
    // below place them.
    for (int i = 2; i <= 5; ++i)
        Combo_W_Slip[i] = named(new QComboBox(tab), QStringLiteral("Combo_W_Slip_%1").arg(i));
    // The two doctor boxes accept typed names besides the listed ones, so their length is limited
    // below to the bytes of the report table's columns.
    Combo_W_Slip[4]->setEditable(true);
    Combo_W_Slip[5]->setEditable(true);
    const Schema::Table reports = xrayReportTable();
    limitToColumn(Combo_W_Slip[4], Schema::textBytes(reports.columns, QStringLiteral("drname_t")));
    limitToColumn(Combo_W_Slip[5], Schema::textBytes(reports.columns, QStringLiteral("xraydrname_t")));

    auto *num = new QHBoxLayout;
    num->addWidget(Text_W_ReportNum);
    num->addWidget(updown);
    num->addWidget(Panel_W_ReportNum);
    num->addStretch(1);
    grid->addWidget(xlabel("일련번호 :", tab), 0, 0);
    grid->addLayout(num, 0, 1);
    grid->addWidget(xlabel("판독일 :", tab), 0, 2);
    grid->addWidget(DateCombo_W_Report, 0, 3);
    grid->addWidget(xlabel("의뢰과 :", tab), 1, 0);
    grid->addWidget(Combo_W_Slip[2], 1, 1);
    grid->addWidget(xlabel("의뢰실 :", tab), 1, 2);
    grid->addWidget(Combo_W_Slip[3], 1, 3);
    grid->addWidget(xlabel("의뢰Dr :", tab), 2, 0);
    grid->addWidget(Combo_W_Slip[4], 2, 1);
    grid->addWidget(xlabel("판독Dr :", tab), 2, 2);
    grid->addWidget(Combo_W_Slip[5], 2, 3);

    xrayDisColumns(Sp_W_Dis);
    Sp_W_Dis_View = xgridView(Sp_W_Dis, QStringLiteral("Sp_W_Dis"), tab, true);
    Sp_W_Dis_View->applyLayout();
    // All six diagnoses in sight.
    Sp_W_Dis_View->verticalHeader()->setDefaultSectionSize(22);
    // This uses the row height of 22 set just above, so the two must change together; six rows
    // give 6 * 22 + 32 = 164 pixels.
    Sp_W_Dis_View->setMinimumHeight(kDisRows * 22 + 32);
    // Sends the grid's focus and key events to eventFilter, which switches the side tab and
    // handles Enter in the code column.
    orv::app::watchEvents(Sp_W_Dis_View, this);
    // A code the user changed has lost its name: Enter or the next command
    // that reads the report looks it up.
    orv::app::watchUserCellChanges(Sp_W_Dis_View, [this](int col, int row) {
        if (col == 1)
            Sp_W_Dis.setText(row, 2, QString());
    });
    Text_W_Finding = named(new QPlainTextEdit(tab), QStringLiteral("Text_W_Finding"));
    orv::app::watchEvents(Text_W_Finding, this);
    grid->addWidget(xlabel(" [ Clinical Information ]", tab), 3, 0, 1, 4);
    grid->addWidget(Sp_W_Dis_View, 4, 0, 1, 4);
    grid->addWidget(xlabel(" [ Finding ]", tab), 5, 0, 1, 4);
    grid->addWidget(Text_W_Finding, 6, 0, 1, 4);
    grid->setRowStretch(6, 1);
    return tab;
}

QWidget *XrayDesk::buildReportListTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    auto *row = new QHBoxLayout;
    const char *labels[] = {"판독시작일자 :", "판독 끝 일자 :"};
    for (int i = 0; i < 2; ++i) {
        DateCombo_W_ReportList[i] =
            named(new QDateEdit(Clock::today(), tab), QStringLiteral("DateCombo_W_ReportList_%1").arg(i));
        DateCombo_W_ReportList[i]->setCalendarPopup(true);
        DateCombo_W_ReportList[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        row->addWidget(xlabel(labels[i], tab));
        row->addWidget(DateCombo_W_ReportList[i]);
    }
    Check_W_Only = named(new QCheckBox(QStringLiteral("해당 환자만"), tab), QStringLiteral("Check_W_Only"));
    row->addWidget(Check_W_Only);
    row->addStretch(1);
    v->addLayout(row);
    // The column order is shared with XrayReport_List_Load, which fills the cells by position, and
    // with Sp_W_ReportList_DblClick, which reads columns 1, 2, 3 and 6. Row 0 of the grid holds
    // the headers.
    static const char *const kHeaders[] = {"판독일", "챠트번호", "번호",   "환자성명", "나이/성별",
                                           "촬영일", "판독의",   "의뢰의", "주상병",   "Finding"};
    static const int kWidths[] = {10, 9, 4, 8, 7, 10, 8, 8, 20, 30};
    Sp_W_ReportList.setMaxCols(10);
    for (int c = 1; c <= 10; ++c) {
        Sp_W_ReportList.setText(0, c, QString::fromUtf8(kHeaders[c - 1]));
        Sp_W_ReportList.setColumnWidth(c, kWidths[c - 1]);
    }
    Sp_W_ReportList_View = xgridView(Sp_W_ReportList, QStringLiteral("Sp_W_ReportList"), tab);
    Sp_W_ReportList_View->applyLayout();
    connect(Sp_W_ReportList_View, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_ReportList_DblClick(i.row() + 1); });
    v->addWidget(Sp_W_ReportList_View, 1);
    return tab;
}

QWidget *XrayDesk::buildMemoTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    // The third column of both grids is hidden below and carries the full text, which the click
    // handlers show in the memo box and the double clicks add to the finding.
    for (SpreadModel *g : {&Sp_W_ReportHead, &Sp_W_ReportAllList})
        g->setMaxCols(3);
    Sp_W_ReportHead.setText(0, 1, QStringLiteral("Code"));
    Sp_W_ReportHead.setText(0, 2, QStringLiteral("Name"));
    Sp_W_ReportHead.setColumnHidden(3, true);
    Sp_W_ReportAllList.setText(0, 1, QStringLiteral("Date"));
    Sp_W_ReportAllList.setText(0, 2, QStringLiteral("No"));
    Sp_W_ReportAllList.setCellType(1, SpreadModel::CellType::Date);
    Sp_W_ReportAllList.setColumnHidden(3, true);
    Sp_W_ReportHead_View = xgridView(Sp_W_ReportHead, QStringLiteral("Sp_W_ReportHead"), tab);
    Sp_W_ReportAllList_View = xgridView(Sp_W_ReportAllList, QStringLiteral("Sp_W_ReportAllList"), tab);
    Text_W_ReportMemo = named(new QPlainTextEdit(tab), QStringLiteral("Text_W_ReportMemo"));
    Text_W_ReportMemo->setReadOnly(true);
    for (SpreadView *view : {Sp_W_ReportHead_View, Sp_W_ReportAllList_View}) {
        view->applyLayout();
        v->addWidget(view, 1);
    }
    v->addWidget(Text_W_ReportMemo, 1);
    // A single click previews the text; a double click also puts it into the finding.
    connect(Sp_W_ReportHead_View, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_ReportHead_Click(i.row() + 1); });
    connect(Sp_W_ReportHead_View, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_ReportHead_DblClick(i.row() + 1); });
    connect(Sp_W_ReportAllList_View, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_ReportAllList_Click(i.row() + 1); });
    connect(Sp_W_ReportAllList_View, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_ReportAllList_DblClick(i.row() + 1); });
    // Moving the cursor to another row previews it as a click does.
    connect(Sp_W_ReportHead_View->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { Sp_W_ReportHead_Click(i.row() + 1); });
    // When the list is emptied the current index is invalid, so the handler gets row 0 and ignores
    // it. A mouse click on a new row previews twice, with the same result.
    connect(Sp_W_ReportAllList_View->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { Sp_W_ReportAllList_Click(i.row() + 1); });
    return tab;
}

QWidget *XrayDesk::buildDiseaseTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    SSTab_W_Select_2 = named(new QTabWidget(tab), QStringLiteral("SSTab_W_Select_2"));
    auto *list = new QWidget(SSTab_W_Select_2);
    auto *lv = new QVBoxLayout(list);
    Sp_W_SelectHead_2.setMaxCols(5);
    Sp_W_SelectList_2.setMaxCols(7);
    const char *headHeaders[] = {"L_G", "S_G", "Disease Title Name"};
    const char *listHeaders[] = {"L_G", "S_G", "Code", "Disease List"};
    for (int c = 1; c <= 3; ++c)
        Sp_W_SelectHead_2.setText(0, c, QLatin1String(headHeaders[c - 1]));
    for (int c = 1; c <= 4; ++c)
        Sp_W_SelectList_2.setText(0, c, QLatin1String(listHeaders[c - 1]));
    // Hidden columns stay in the models, which SelectItem_Tree_Load and SelectHead_To_List pass on
    // whole.
    for (int c = 4; c <= 5; ++c)
        Sp_W_SelectHead_2.setColumnHidden(c, true);
    for (int c = 5; c <= 7; ++c)
        Sp_W_SelectList_2.setColumnHidden(c, true);
    Sp_W_SelectHead_2.setColumnWidth(3, 24);
    Sp_W_SelectList_2.setColumnWidth(4, 30);
    Sp_W_SelectHead_2_View = xgridView(Sp_W_SelectHead_2, QStringLiteral("Sp_W_SelectHead_2"), list);
    Sp_W_SelectList_2_View = xgridView(Sp_W_SelectList_2, QStringLiteral("Sp_W_SelectList_2"), list);
    for (SpreadView *view : {Sp_W_SelectHead_2_View, Sp_W_SelectList_2_View}) {
        view->applyLayout();
        lv->addWidget(view, 1);
    }
    // Choosing a group does not filter the list beneath; it scrolls that list to the group's first
    // match as phraseGroupRow finds it.
    connect(Sp_W_SelectHead_2_View, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { SelectHead_To_List(i.row() + 1); });
    connect(Sp_W_SelectList_2_View, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_SelectList_Click(i.row() + 1); });
    SSTab_W_Select_2->addTab(list, QStringLiteral("List Type"));
    Tree_W_Select_2 = named(new QTreeWidget(SSTab_W_Select_2), QStringLiteral("Tree_W_Select_2"));
    Tree_W_Select_2->setHeaderHidden(true);
    connect(Tree_W_Select_2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { Tree_W_Select_Click(node); });
    SSTab_W_Select_2->addTab(Tree_W_Select_2, QStringLiteral("Tree Type"));
    v->addWidget(SSTab_W_Select_2);
    return tab;
}

// Refills the four boxes of the report tab from constants and set-up records. It leaves ten
// entries in the room box, which eventFilter takes as the sign that the filling is done.
void XrayDesk::fillReportLists()
{
    Combo_W_Slip[2]->clear();
    // Asked with -1, Item_Kwa_T answers the last index as text instead of a name, so the loop
    // includes that index.
    const int lastKwa = Class_W_Const::Item_Kwa_T(-1).toInt();
    for (short i = 0; i <= lastKwa; ++i)
        Combo_W_Slip[2]->addItem(Class_W_Const::Item_Kwa_T(i));
    Combo_W_Slip[3]->clear();
    Combo_W_Slip[3]->addItem(QStringLiteral("0.All"));
    // With "0.All" in front, an entry's index equals its room number: index 3 is "3.제3진료실".
    // XrayReport_Save and XrayReport_Load depend on this.
    for (int n = 1; n <= 9; ++n)
        Combo_W_Slip[3]->addItem(QStringLiteral("%1.제%1진료실").arg(n));
    // Names are gathered over all set-up slots in slot order; blank names and repeats are left
    // out.
    QStringList ceos, radiologists;
    for (int slot = 1; slot <= SetupRecord::kSlots; ++slot) {
        const Class_W_Setup_Public_Hos &hos = Setup_Rec().Kwa(slot).Hos;
        if (!hos.NameCEO_T.trimmed().isEmpty() && !ceos.contains(hos.NameCEO_T.trimmed()))
            ceos << hos.NameCEO_T.trimmed();
        if (!hos.XrayDrName_T.trimmed().isEmpty() && !radiologists.contains(hos.XrayDrName_T.trimmed()))
            radiologists << hos.XrayDrName_T.trimmed();
    }
    Combo_W_Slip[4]->clear();
    Combo_W_Slip[4]->addItems(ceos);
    // Adding names to an empty box selects the first one, so the text is cleared to keep a
    // requesting doctor from being preset.
    Combo_W_Slip[4]->setCurrentText(QString());
    Combo_W_Slip[5]->clear();
    Combo_W_Slip[5]->addItems(radiologists);
    // The reading doctor is preset from the department of the current user.
    Combo_W_Slip[5]->setCurrentText(Setup_Rec().Kwa(Setup_Rec().User.UserKwaTabIndex).Hos.XrayDrName_T.trimmed());
    Combo_W_Slip[2]->setCurrentIndex(0);
    Combo_W_Slip[3]->setCurrentIndex(0);
}

// Handles three things for watched widgets: the one-time filling of lists, the side tab that
// follows the focus, and Enter on a diagnosis code. Apart from that Enter, events are passed on
// untouched.
bool XrayDesk::eventFilter(QObject *watched, QEvent *event)
{
    // An empty room box means the lists were never filled, so later shows of the shell skip this
    // block.
    if (watched == &m_shell && event->type() == QEvent::Show && Combo_W_Slip[3]->count() == 0) {
        // Before the shell's first activation loads a handed-over patient.
        fillReportLists();
        ReportMemo_Load();
        SelectItem_Tree_Load(2);
        resetReportPanel(true);
    }
    // The side tab follows the focus: the phrase lists come up for a diagnosis, the templates for
    // the finding.
    if (watched == Sp_W_Dis_View && event->type() == QEvent::FocusIn)
        m_shell.SSTab_W_Chart->setCurrentIndex(kDiseaseTab);
    if (watched == Text_W_Finding && event->type() == QEvent::FocusIn)
        m_shell.SSTab_W_Chart->setCurrentIndex(kMemoTab);
    if (watched == Sp_W_Dis_View && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int row = Sp_W_Dis.activeRow();
            // Enter is taken over in the code column alone. Returning true keeps the grid from
            // handling the key too, which could move the cursor away from where Sp_W_Dis_Enter put
            // it.
            if (row >= 1 && row <= Sp_W_Dis.MaxRows() && Sp_W_Dis.activeCol() == 1) {
                Sp_W_Dis_Enter(row);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Patient and films

bool XrayDesk::reportPatient() const
{
    // Guard for the report actions: a patient must be loaded and the chart number box must still
    // hold text, since the box is what gets read as the key.
    return m_shell.patientLoaded() && !m_shell.Mask_W_In->text().trimmed().isEmpty();
}

// The key date of a report is the shell's slip date; the reading date in DateCombo_W_Report is
// merely a field of the report.
QString XrayDesk::xrayYmd() const { return xymd(m_shell.DateCombo_W_Slip); }

// Empties the report fields without touching storage. With `numbered` false the number box and its
// panel stay, so a caller can clear the fields while a chosen number remains in sight.
void XrayDesk::resetReportPanel(bool numbered)
{
    DateCombo_W_Report->setDate(Clock::today());
    // During construction the boxes have no entries yet, so index -1 stands for no choice.
    Combo_W_Slip[2]->setCurrentIndex(Combo_W_Slip[2]->count() > 0 ? 0 : -1);
    Combo_W_Slip[3]->setCurrentIndex(Combo_W_Slip[3]->count() > 0 ? 0 : -1);
    // Box 5 is left out on purpose of the loop of resets: the reading doctor set by
    // fillReportLists or by the last loaded report stays.
    Combo_W_Slip[4]->setCurrentText(QString());
    if (numbered) {
        Panel_W_ReportNum->setText(QStringLiteral("Today Count"));
        Text_W_ReportNum->setText(QStringLiteral("1"));
    }
    for (int r = 1; r <= kDisRows; ++r)
        for (int c = 1; c <= 2; ++c) {
            Sp_W_Dis.setText(r, c, {});
            // The text colour is reset as well, so that a colour given to an earlier code does not
            // stick to the next one.
            Sp_W_Dis.setForeColor(r, c, {});
        }
    Text_W_Finding->clear();
}

// ---- Reports

void XrayDesk::XrayReport_Load(int no)
{
    // Shows report `no` of the current patient and slip date. With nothing stored under that
    // number the fields stay empty and the number stays in the box, ready for a new report to be
    // saved under it.
    if (!reportPatient())
        return;
    // The clearing comes before the read, so a failed or empty read cannot leave the previous
    // report's text under the new number.
    resetReportPanel(false);
    // With 0 the box shows 1 at first; a report that is found then replaces it with its own
    // number.
    if (no == 0) {
        Panel_W_ReportNum->setText(QStringLiteral("Today Count"));
        Text_W_ReportNum->setText(QStringLiteral("1"));
    }
    const XrayReportRead read = xrayReportLoad(m_shell.Mask_W_In->text(), xrayYmd(), no);
    if (!Msg::show(read.verdict) || !read.found)
        return;
    const XrayReport &r = read.report;
    Text_W_ReportNum->setText(QString::number(r.no));
    // A stored reading date that does not parse leaves today's date from the reset.
    const QDate reading = QDate::fromString(r.reportYmd, QStringLiteral("yyyyMMdd"));
    if (reading.isValid())
        DateCombo_W_Report->setDate(reading);
    Combo_W_Slip[5]->setCurrentText(r.xrayDrName);
    // Positions outside the box's entries become -1, no choice, instead of showing a wrong
    // department; the room below is treated the same way.
    const int kwa = Class_W_Const::Kwa_Position_I(r.kwa);
    Combo_W_Slip[2]->setCurrentIndex(kwa >= 0 && kwa < Combo_W_Slip[2]->count() ? kwa : -1);
    Combo_W_Slip[3]->setCurrentIndex(r.sil >= 0 && r.sil < Combo_W_Slip[3]->count() ? r.sil : -1);
    Combo_W_Slip[4]->setCurrentText(r.drName);
    for (int i = 0; i < kDisRows; ++i) {
        Sp_W_Dis.setText(i + 1, 1, r.disCode.at(i));
        Sp_W_Dis.setText(i + 1, 2, r.disName.at(i));
    }
    showFinding(Text_W_Finding, r.finding);
    // The panel now shows the number of reports the read counted instead of "Today Count".
    Panel_W_ReportNum->setText(QString::number(read.count));
}

// The report number box read by the rule of typed numbers; nullopt after
// its refusal was told.
std::optional<int> XrayDesk::reportNumber()
{
    // The upper bound matches the type the number is cast to in XrayReport_Save.
    const std::optional<double> n = boxNumber(Text_W_ReportNum, wholeField(QStringLiteral("일련번호"), kLargestShort));
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

void XrayDesk::reportUp()
{
    if (!reportPatient())
        return;
    const std::optional<int> shown = reportNumber();
    if (!shown)
        return;
    // The next number need not exist: going up from the last report gives an empty panel in which
    // a new one can be written.
    const int next = *shown + 1;
    Text_W_ReportNum->setText(QString::number(next));
    XrayReport_Load(next);
}

void XrayDesk::reportDown()
{
    // At 1 the press is ignored. From 3, the box goes to 2 and report 2 is loaded.
    if (!reportPatient() || Text_W_ReportNum->text() == QStringLiteral("1"))
        return;
    const std::optional<int> shown = reportNumber();
    if (!shown)
        return;
    const int next = *shown - 1;
    Text_W_ReportNum->setText(QString::number(next));
    XrayReport_Load(next);
}

// Collects the screen into one record and stores it under chart number, slip date and report
// number. It reads the grid as it stands, so runCommand calls endReportEdits first to close edits
// and fill in names.
void XrayDesk::XrayReport_Save()
{
    if (!reportPatient())
        return;
    const std::optional<int> no = reportNumber();
    if (!no)
        return;
    XrayReport r;
    r.chartNo = m_shell.Mask_W_In->text().trimmed();
    r.ymd = xrayYmd();
    r.no = short(*no);
    r.reportYmd = xymd(DateCombo_W_Report);
    r.xrayDrName = Combo_W_Slip[5]->currentText();
    const QString kwa = Combo_W_Slip[2]->currentText();
    // The first entry, or no choice, is stored as 0. Otherwise the first two characters of the
    // entry are read as the code, so a text beginning with "05" gives 5.
    r.kwa = Combo_W_Slip[2]->currentIndex() > 0 ? short(kwa.left(2).toInt()) : 0;
    // No choice is index -1 and is stored as 0, the same as "0.All".
    r.sil = short(std::max(0, Combo_W_Slip[3]->currentIndex()));
    r.drName = Combo_W_Slip[4]->currentText();
    for (int i = 0; i < kDisRows; ++i) {
        r.disCode.at(i) = Sp_W_Dis.text(i + 1, 1);
        r.disName.at(i) = Sp_W_Dis.text(i + 1, 2);
    }
    // The finding is stored with CR LF line ends, which showFinding turns back when the report is
    // loaded.
    r.finding = storedFinding(Text_W_Finding);
    Msg::show(xrayReportSave(r));
}

void XrayDesk::XrayReport_Delete()
{
    if (!reportPatient())
        return;
    const std::optional<int> no = reportNumber();
    if (!no)
        return;
    // The question comes after the patient and number checks, so nobody is asked about a report
    // that cannot be named.
    if (MsgBox(QStringLiteral("Report를 삭제합니다."), Msg::YesNo | Msg::Question, QStringLiteral("Delete")) != Msg::Yes)
        return;
    Msg::show(xrayReportDelete(m_shell.Mask_W_In->text(), xrayYmd(), *no));
}

// Ends the edit in the diagnosis grid first, then those in the rest of the shell, and finally
// looks up codes that have no name. Returns false if one of these steps fails, and the caller must
// then drop its command.
bool XrayDesk::endReportEdits()
{
    if (!Sp_W_Dis_View->endEdit(SpreadView::EditEnd::TextOnly) || !orv::app::endCellEdits(&m_shell))
        return false;
    if (Msg::show(xrayDisLookUpUnnamed(Sp_W_Dis, programXrayDisSettings(), programDisLookup())))
        return true;
    // After a failed lookup the cursor goes back to the diagnosis grid so that the code can be
    // corrected.
    Sp_W_Dis_View->setFocus();
    focusDisCell();
    return false;
}

void XrayDesk::focusDisCell()
{
    // setActiveCell takes the column first, while text and setText take the row first. The clamp
    // keeps the row within the diagnosis rows, so a row of 0 becomes 1.
    Sp_W_Dis.setActiveCell(Sp_W_Dis.activeCol(), std::clamp(Sp_W_Dis.activeRow(), 1, kDisRows));
}

void XrayDesk::Sp_W_Dis_Enter(int row)
{
    // The lookup works on the grid's row and tells where to go next: on to the finding, or back to
    // the cell the grid now has as active.
    const XrayDisEnd end = xrayDisEnter(Sp_W_Dis, row, programXrayDisSettings(), programDisLookup());
    if (end == XrayDisEnd::Finding)
        Text_W_Finding->setFocus();
    else
        focusDisCell();
}

// A result of 0 means that there is no row for the code; enterPickedCode depends on that.
int XrayDesk::Dis_FreeRow_I(const QString &code) const { return xrayDisFreeRow(Sp_W_Dis, code); }

void XrayDesk::XrayReport_List_Load()
{
    Sp_W_ReportList.setMaxRows(0);
    // The box ticked without a patient on the desk counts as unticked: both pass an empty chart
    // number.
    const QString chartNo = Check_W_Only->isChecked() && reportPatient() ? m_shell.Mask_W_In->text() : QString();
    const XrayReportList list =
        xrayReportList(xymd(DateCombo_W_ReportList[0]), xymd(DateCombo_W_ReportList[1]), chartNo);
    // The verdict is shown, but its answer does not stop the filling, so rows that came with it
    // are still listed.
    Msg::show(list.verdict);
    for (const XrayReportListRow &row : list.rows) {
        const int r = Sp_W_ReportList.MaxRows() + 1;
        Sp_W_ReportList.setMaxRows(r);
        // One cell per column in header order; both dates are dashed, as the double click expects.
        const QStringList cells{xdashed(row.reportYmd), row.chartNo, QString::number(row.no), row.name, row.ageSex,
                                xdashed(row.ymd),       row.xrayDrName, row.drName,         row.disName1, row.finding};
        for (int c = 1; c <= 10; ++c)
            Sp_W_ReportList.setText(r, c, cells.at(c - 1));
    }
}

void XrayDesk::Sp_W_ReportList_DblClick(int row)
{
    if (row < 1 || row > Sp_W_ReportList.MaxRows())
        return;
    // The row is read completely before Patient_Clear runs, so what follows does not depend on the
    // state of the desk.
    const QDate reading = QDate::fromString(Sp_W_ReportList.text(row, 1), QStringLiteral("yyyy-MM-dd"));
    const QString chartNo = Sp_W_ReportList.text(row, 2).trimmed();
    const QString no = Sp_W_ReportList.text(row, 3).trimmed();
    const QDate xray = QDate::fromString(Sp_W_ReportList.text(row, 6), QStringLiteral("yyyy-MM-dd"));
    // Without a chart number or a readable reading date the row is not opened, and the current
    // patient stays on the desk.
    if (chartNo.isEmpty() || !reading.isValid())
        return;
    Patient_Clear();
    {
        // Keeps the chart number box from sending signals while number and date are being set. The
        // patient is then opened once, by the call to Mask_W_In_Enter after this block, when both
        // are in place.
        const QSignalBlocker block(m_shell.Mask_W_In);
        m_shell.Mask_W_In->setText(chartNo);
        if (xray.isValid())
            m_shell.DateCombo_W_Slip->setDate(xray);
    }
    m_shell.Mask_W_In_Enter();
    // Opening the patient may already have put this report on the screen. If the number box shows
    // something else, say 1 while the row says 3, report 3 is loaded explicitly.
    if (Text_W_ReportNum->text().trimmed() != no) {
        Text_W_ReportNum->setText(no);
        XrayReport_Load(int(leadingNumber(no)));
    }
    SSTab_W_Chart_0->setCurrentIndex(kReportTab);
}

// ---- Templates and phrases

void XrayDesk::ReportMemo_Load()
{
    Msg::show(xrayTemplatesLoad(Sp_W_ReportHead));
    // The first template is previewed at once; with no templates the preview is emptied.
    showFinding(Text_W_ReportMemo, Sp_W_ReportHead.MaxRows() > 0 ? Sp_W_ReportHead.text(1, 3) : QString());
}

void XrayDesk::ReportAllList_Load()
{
    // The grid is filled by chart number alone, without the slip date, so it is not limited to the
    // day on the desk.
    Class_W_SubFunction::ReportList_Search(Sp_W_ReportAllList, m_shell.Mask_W_In->text().trimmed());
}

void XrayDesk::Sp_W_ReportHead_Click(int row)
{
    if (row >= 1 && row <= Sp_W_ReportHead.MaxRows())
        showFinding(Text_W_ReportMemo, Sp_W_ReportHead.text(row, 3));
}

void XrayDesk::Sp_W_ReportHead_DblClick(int row)
{
    if (row < 1 || row > Sp_W_ReportHead.MaxRows())
        return;
    const QString text = Sp_W_ReportHead.text(row, 3);
    showFinding(Text_W_ReportMemo, text);
    // The box's text is passed on with CR LF line ends, and showFinding turns the joined result
    // back for display.
    showFinding(Text_W_Finding, xrayFindingWith(storedFinding(Text_W_Finding), text));
}

void XrayDesk::Sp_W_ReportAllList_Click(int row)
{
    // The preview is built from date, number and text, whereas the double click adds the bare text
    // to the finding.
    if (row >= 1 && row <= Sp_W_ReportAllList.MaxRows())
        showFinding(Text_W_ReportMemo, xrayReportPreview(Sp_W_ReportAllList.text(row, 1),
                                                          Sp_W_ReportAllList.text(row, 2),
                                                          Sp_W_ReportAllList.text(row, 3)));
}

void XrayDesk::Sp_W_ReportAllList_DblClick(int row)
{
    if (row < 1 || row > Sp_W_ReportAllList.MaxRows())
        return;
    const QString text = Sp_W_ReportAllList.text(row, 3);
    showFinding(Text_W_ReportMemo, text);
    showFinding(Text_W_Finding, xrayFindingWith(storedFinding(Text_W_Finding), text));
}

void XrayDesk::ReportMemo_Keep()
{
    const QString finding = storedFinding(Text_W_Finding);
    // A finding of nothing but blanks is not offered as a template.
    if (finding.trimmed().isEmpty())
        return;
    const QString desk = QStringLiteral("frm_W_MemoInsert");
    // The finding is handed over as a property before the window is opened, so it is there when
    // the window appears. If there is no instance, the window is opened without it.
    if (QWidget *w = DeskRegistry::instance(desk)) {
        w->setProperty("TotLab_B", false);
        w->setProperty("Text_W_ReportMemo", finding);
    }
    DeskRegistry::open(desk, true);
    ReportMemo_Load();
}

// Loads the phrase groups and phrases into the two grids, then builds the tree from the filled
// list, so the load must come first.
void XrayDesk::SelectItem_Tree_Load(short listNo)
{
    Tree_W_Select_2->clear();
    Msg::show(xrayPhrasesLoad(Sp_W_SelectHead_2, Sp_W_SelectList_2, listNo, Setup_Rec().User.Cho_KwaSelect_T));
    QHash<QString, QTreeWidgetItem *> nodes;
    for (const PhraseNode &n : phraseTree(Sp_W_SelectList_2)) {
        // An unknown parent key gives null and the node becomes a top-level one. phraseTree must
        // therefore deliver a parent before its children.
        QTreeWidgetItem *parent = nodes.value(n.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_W_Select_2);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        nodes.insert(n.key, item);
    }
}

void XrayDesk::SelectHead_To_List(int headRow)
{
    if (headRow < 1 || headRow > Sp_W_SelectHead_2.MaxRows())
        return;
    const int row = phraseGroupRow(Sp_W_SelectHead_2, headRow, Sp_W_SelectList_2);
    const int last = Sp_W_SelectList_2.MaxRows();
    if (last > 0)
        Sp_W_SelectList_2_View->scrollTo(Sp_W_SelectList_2.index(last - 1, 0));
    // The active cell counts from 1 and the model index from 0: row 5 is index 4.
    Sp_W_SelectList_2.setActiveCell(1, row);
    Sp_W_SelectList_2_View->scrollTo(Sp_W_SelectList_2.index(row - 1, 0), QAbstractItemView::PositionAtTop);
}

// Enters a picked code as if it had been typed and followed by Enter. Both the list and the tree
// end up here.
void XrayDesk::enterPickedCode(const QString &code)
{
    if (code.isEmpty() || code == QStringLiteral("^"))
        return;
    const int row = Dis_FreeRow_I(code);
    // With no row to take the code the pick is dropped without a message, and the tab does not
    // change.
    if (row == 0)
        return;
    SSTab_W_Chart_0->setCurrentIndex(kReportTab);
    Sp_W_Dis.setText(row, 1, code);
    Sp_W_Dis.setActiveCell(1, row);
    Sp_W_Dis_Enter(row);
    // The lookup may have moved the focus to the finding, which brings up the memo tab. Taking the
    // focus back returns to the disease tab, so several codes can be picked in a row.
    Sp_W_Dis_View->setFocus();
}

void XrayDesk::Sp_W_SelectList_Click(int row)
{
    if (row >= 1 && row <= Sp_W_SelectList_2.MaxRows())
        enterPickedCode(Sp_W_SelectList_2.text(row, 3).trimmed());
}

void XrayDesk::Tree_W_Select_Click(QTreeWidgetItem *node)
{
    // Nodes with children are groups and carry no code to enter.
    if (!node || node->childCount() > 0)
        return;
    // The first ten characters of a leaf's text are taken as its code; the trim removes the
    // padding of a shorter one.
    enterPickedCode(node->text(0).left(10).trimmed());
}

} // namespace orv::examdesks
