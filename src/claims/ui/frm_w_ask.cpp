/*
 * Runs the claims desk: visits are found, re-priced and reviewed, claim targets chosen, the claim
 * master built and claim files made, each from a ribbon button. The six work lists form three
 * pairs, with candidates in the even list and chosen rows in the odd one. Commands are replaceable
 * functions that share one run context for progress, messages and the stop flag. They may turn the
 * event loop while they run, so a busy flag holds back the closing of the window until the command
 * has returned. Some pages are filled through hooks that receive the desk's controls.
 */
#include "claims/ui/frm_w_ask.h"
#include "app/ui/eventwatch.h"
#include "claims/ui/claimdeskpages.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/session/listbar.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "claims/desk/claimfileservices.h"
#include "claims/desk/desksetup.h"
#include "claims/desk/recalc.h"
#include "claims/desk/recalcchartsaver.h"
#include "claims/desk/worklists.h"
#include "claims/master/buildmarks.h"
#include "claims/review/class_w_askmodule.h"
#include "claims/targets/targetselection.h"
#include "claims/ui/askweekcombo.h"
#include "claims/ui/frm_askappend.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPoint>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::claims;
using namespace orv::claims::desk;

namespace {

const QString kAskCaption = QStringLiteral("OrvSql 청구관리");

// Window size in twips (15 to a pixel).
constexpr int kAskWidthTwips = 15405;
// Opening divides both by 15: 15405 by 11550 twips become 1027 by 770 pixels.
constexpr int kAskHeightTwips = 11550;

// The position here is the page number used when the tabs are built, while Tab_W_Ask_Click tells
// tabs apart by caption. A caption changed here must be changed there as well. STOP and the last
// tab act as buttons and have empty pages.
const char *const kTabCaptions[] = {"계산및심사", "마스터화일작성", "EDI청구",  "DRG청구",
                                    "EDI화면보기", "EDI수신문서",   "STOP",     "작업종료"};
// Must stay the position of the last caption above, since the event filter compares tab numbers.
constexpr int kExitTab = 7; // "작업종료"
// The position is the command number that runCommand switches on. The three buttons with the same
// caption differ only by it: 0 finds visits, 4 picks claim targets and 6 opens the claim-file
// view.
const char *const kRibbonCaptions[] = {"O P E N", "다시 계산", "심 사 만", "마스터작성", "O P E N", "EDI청구", "O P E N"};
const char *const kVisitHeaders[] = {"챠트번호", "환자성명", "진료일자", "진료과", "진찰과", "입/외",
                                     "초재",     "보험",     "진료",     "내원",   "챠트번호", "진료일자"};
const char *const kTargetHeaders[] = {"챠트번호", "환자성명", "청구그릅", "입/외",  "율액1",    "율액2",
                                      "정액노인", "조합기호", "조합증번호", "내원일", "시작일",   "끝일",
                                      "청구시작일", "청구끝일", "Sort Key"};

// The transfer buttons: what each does and on which pair of lists.
enum class Transfer { Selected, All, DeleteSelected, Empty, None };
struct TransferButton {
    Transfer action;
    // Pair p joins lists 2p and 2p + 1, so pair 1 works on lists 2 and 3.
    int pair;
};
// Indexed by button number. Entries with None still get a button and a caption, but a click on
// them returns at once; they also keep the numbers of the buttons after them in place.
const TransferButton kTransfers[18] = {
    {Transfer::Selected, 0}, {Transfer::All, 0},  {Transfer::DeleteSelected, 0}, {Transfer::Empty, 0},
    {Transfer::None, 0},     {Transfer::None, 0}, {Transfer::Selected, 1},       {Transfer::All, 1},
    {Transfer::None, 1},     {Transfer::DeleteSelected, 1}, {Transfer::Empty, 1}, {Transfer::None, 1},
    {Transfer::Selected, 2}, {Transfer::All, 2},  {Transfer::None, 2},           {Transfer::DeleteSelected, 2},
    {Transfer::Empty, 2},    {Transfer::None, 2},
};
QString transferCaption(Transfer t)
{
    switch (t) {
    case Transfer::Selected:
        return QStringLiteral("▶");
    case Transfer::All:
        return QStringLiteral("▷▶");
    case Transfer::DeleteSelected:
        return QStringLiteral("◀");
    case Transfer::Empty:
        return QStringLiteral("◀◁");
    case Transfer::None:
        break;
    }
    return QStringLiteral("이름색인");
}

QComboBox *namedCombo(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

// Takes the first item that begins with the prefix and keeps the present choice when there is
// none. An empty prefix matches any text, so it picks the first item.
void chooseByPrefix(QComboBox *combo, const QString &prefix)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(prefix)) {
            combo->setCurrentIndex(i);
            return;
        }
}

// Sets the column count and writes the headings into row 0, so `headers` must hold at least n
// texts.
void setHeaders(SpreadModel *m, const char *const *headers, int n)
{
    m->setMaxCols(n);
    for (int c = 1; c <= n; ++c)
        m->setText(0, c, QString::fromUtf8(headers[c - 1]));
}

} // namespace

// The run context of the desk's long commands: the flood panel, the
// caption, a turn of the event loop, the stop flag and the message service.
class frm_W_Ask::Run : public master::MasterRunContext
{
public:
    explicit Run(frm_W_Ask *desk) : m_desk(desk) {}
    void setPercent(int percent) override { m_desk->Panel_W_Flood->setValue(percent); }
    void setCaption(const QString &caption) override { m_desk->setWindowTitle(caption); }
    // Lets clicks and close requests through in the middle of a command. This is what makes STOP
    // work, and also why the ribbon is disabled and the busy flag set around its commands.
    void yield() override { QCoreApplication::processEvents(); }
    void message(const QString &text) override { MsgBox(text); }
    void failure(const Verdict &v) override { Msg::show(v); }
    bool question(const QString &text, const QString &title) override
    {
        return MsgBox(text, Msg::YesNo | Msg::Question, title) == Msg::Yes;
    }
    void notice(const QString &text, const QString &title) override { MsgBox(text, Msg::Information, title); }

private:
    frm_W_Ask *m_desk;
};

frm_W_Ask::frm_W_Ask(QWidget *parent) : QWidget(parent, Qt::Window), m_run(std::make_unique<Run>(this))
{
    setObjectName(QStringLiteral("frm_W_Ask"));
    setWindowTitle(kAskCaption);
    // Closing hides the window and does not delete it, so the object survives with its lists and
    // choices.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The controls have to exist before the combos are connected, and the connections come before
    // the set-up fills the combos, so that choosing the month also fills the week lists.
    buildControls();
    defaultCommands();
    connectCombos();

    // Opening.
    Class_W_SubFunction::Form_Center(this, kAskWidthTwips / 15, kAskHeightTwips / 15);
    Class_W_SubFunction::LoadAllPictures(this);
    // While this is true the month handlers leave out the check for unfinished builds. The hooked
    // pages see the same flag through the pointer they were given.
    SetupRunning_B = true;
    Ask_SetupControls();
    Claim_File_Services().Drg_Setup();
    SetupRunning_B = false;
    const short slot = Setup_Rec().User.UserKwaTabIndex;
    if (Setup_Rec().Kwa(slot).Ask.EdiVer_I == 2)
        Claim_File_Services().Edi_FileList060(SetupRunning_B);
    else
        Claim_File_Services().Edi_FileList(SetupRunning_B);
    // Both stop flags stand raised at the start; openList lowers AskStop_B for its own run and
    // raises it again.
    AskStop_B() = true;
    AskModule().StopAction_B = true;
}

frm_W_Ask::~frm_W_Ask() = default;

// Returns a reference into the run context, so setting it here is seen by the command that is
// running.
bool &frm_W_Ask::AskStop_B() { return m_run->AskStop_B; }

master::MasterRunContext &frm_W_Ask::runContext() { return *m_run; }

void frm_W_Ask::setVisible(bool visible)
{
    // The desk re-prices and re-saves charts and rebuilds the claim master:
    // closed to users without claims rights, whoever opens it.
    const bool opening = visible && !isVisible();
    // Only the change from hidden to shown is checked. A refused opening returns before the base
    // call, so the window stays hidden.
    if (opening && Pass().Pass_Ask_I == 0) {
        MsgBox(ListBar::refusalText(), Msg::Information, ListBar::refusalTitle());
        return;
    }
    QWidget::setVisible(visible);
    if (opening)
        showUnfinishedBuilds(true);
}

// Refreshes the red notice on the master tab for the month chosen there; an empty text hides it.
// With `tell` a message box repeats it, as on opening, while a change of month or a build only
// refreshes the label.
void frm_W_Ask::showUnfinishedBuilds(bool tell)
{
    const QString text = commands.unfinishedBuilds ? commands.unfinishedBuilds(claimMonth(0)) : QString();
    Label_W_Unfinished->setText(text);
    Label_W_Unfinished->setVisible(!text.isEmpty());
    if (tell && !text.isEmpty())
        MsgBox(text, Msg::Exclamation, kAskCaption);
}

void frm_W_Ask::buildControls()
{
    auto *root = new QVBoxLayout(this);
    buildRibbon(root);
    Tab_W_Ask = new QTabWidget(this);
    Tab_W_Ask->setObjectName(QStringLiteral("Tab_W_Ask"));
    root->addWidget(Tab_W_Ask, 1);
    std::array<QWidget *, 8> pages{};
    for (int t = 0; t < 8; ++t) {
        pages[std::size_t(t)] = new QWidget(Tab_W_Ask);
        Tab_W_Ask->addTab(pages[std::size_t(t)], QString::fromUtf8(kTabCaptions[t]));
    }
    // tabBarClicked also fires for the tab already shown, which currentChanged would not, so STOP
    // can be clicked twice in a row.
    connect(Tab_W_Ask, &QTabWidget::tabBarClicked, this, [this](int i) { Tab_W_Ask_Click(i); });
    orv::app::watchEvents(Tab_W_Ask->tabBar(), this);

    // The models come before the tabs, because each list view is made on its model. The first two
    // lists hold visits, the other four claim targets.
    for (int i = 0; i < 6; ++i) {
        Sp_W_List[std::size_t(i)] = new SpreadModel(this);
        if (i < 2)
            setHeaders(Sp_W_List[std::size_t(i)], kVisitHeaders, VisitCol::Count);
        else
            setHeaders(Sp_W_List[std::size_t(i)], kTargetHeaders, 15);
        setWorkListKey(*Sp_W_List[std::size_t(i)], i);
    }
    for (auto *&c : Command_W_Cal)
        c = nullptr;

    // The order of the tabs matters: the DRG tab takes the group combo made by the EDI tab, and
    // the viewer hook below takes boxes made by the received-document tab.
    buildReviewTab(pages[0]);
    buildMasterTab(pages[1]);
    Sp_M_Sum = new SpreadModel(this);
    Sp_M_Cha = new SpreadModel(this);
    buildEdiTab(pages[2]);
    buildDrgTab(pages[3]);
    buildViewerTab(pages[4]);
    buildReceivedTab(pages[5]);
    // The viewers own the received-document tab's choices and search boxes.
    if (const auto &viewerPage = orv::claims::ui::claimDeskPages().viewerPage) {
        orv::claims::ui::ViewerPageHost host;
        host.CmbEDI = CmbEDI;
        host.Combo_Find = Combo_Find;
        host.Text_Find = Text_Find;
        host.Combo_Ver = Combo_Ver;
        host.SpEdi = SpEdi;
        host.Panel_W_Flood = Panel_W_Flood;
        // Handed over as an address, so the page can read the flag's current value and not just
        // the one at building time.
        host.SetupRunning_B = &SetupRunning_B;
        host.run = m_run.get();
        // Goes through closeEvent, so a close asked for by the page gets the same question and the
        // same wait for a running command.
        host.closeDesk = [this] { close(); };
        host.caption = kAskCaption;
        viewerPage(pages[4], qobject_cast<QVBoxLayout *>(pages[4]->layout()), host);
    }
}

void frm_W_Ask::buildRibbon(QVBoxLayout *root)
{
    auto *ribbon = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(kRibbonCaptions[i]), this);
        b->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        b->setCheckable(true);
        b->setProperty("tag", QStringLiteral("P/button5.gif"));
        ribbon->addWidget(b);
        Ribbon_W_Command[std::size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { Ribbon_W_Command_Click(i); });
    }
    Panel_W_Flood = new QProgressBar(this);
    Panel_W_Flood->setObjectName(QStringLiteral("Panel_W_Flood"));
    Panel_W_Flood->setRange(0, 100);
    Panel_W_Flood->setTextVisible(true);
    ribbon->addWidget(Panel_W_Flood, 1);
    root->addLayout(ribbon);
}

// Builds the search boxes and the grid view of one list. The returned layout has no parent yet;
// the caller has to put it into a layout or a widget.
QVBoxLayout *frm_W_Ask::listBox(QWidget *page, int list)
{
    auto *box = new QVBoxLayout;
    auto *search = new QHBoxLayout;
    auto *name = new QLineEdit(page);
    name->setObjectName(QStringLiteral("Text_W_Name_%1").arg(list));
    auto *chtNo = new QLineEdit(page);
    chtNo->setObjectName(QStringLiteral("Text_W_ChtNo_%1").arg(list));
    search->addWidget(new QLabel(QStringLiteral("이름"), page));
    search->addWidget(name);
    search->addWidget(new QLabel(QStringLiteral("챠트번호"), page));
    search->addWidget(chtNo);
    Text_W_Name[std::size_t(list)] = name;
    Text_W_ChtNo[std::size_t(list)] = chtNo;
    connect(name, &QLineEdit::returnPressed, this, [this, list] { Search_Enter(list, true); });
    connect(chtNo, &QLineEdit::returnPressed, this, [this, list] { Search_Enter(list, false); });
    auto *view = new SpreadView(Sp_W_List[std::size_t(list)], page);
    view->setObjectName(QStringLiteral("Sp_W_List_%1").arg(list));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Brings the view's key presses to eventFilter, where the space bar acts like a double click.
    orv::app::watchEvents(view, this);
    Sp_W_ListView[std::size_t(list)] = view;
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this, list](const QModelIndex &i) { Sp_W_List_DblClick(list, i.row() + 1); });
    // Row 0 stands for the header, so a click on any column heading starts the tidying and
    // sorting.
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, list](int) { Sp_W_List_Click(list, 0); });
    box->addLayout(search);
    box->addWidget(view, 1);
    return box;
}

// Lays out a pair with the source list on the left, the chosen list on the right and the buttons
// between. For pair 1 these are lists 2 and 3 and buttons 6 to 11.
void frm_W_Ask::addListPair(QWidget *page, int pair, QGridLayout *grid, int row)
{
    for (int side = 0; side < 2; ++side) {
        const int list = pair * 2 + side;
        QVBoxLayout *box = listBox(page, list);
        if (list == 0) {
            // The panel of the found visits.
            auto *panel = new QFrame(page);
            panel->setObjectName(QStringLiteral("SSPanel1_6"));
            panel->setFrameShape(QFrame::StyledPanel);
            // A bare layout gets no mouse events; this frame does, and a double click on it shows
            // the hidden recalculation button.
            orv::app::watchEvents(panel, this);
            SSPanel1[6] = panel;
            panel->setLayout(box);
            grid->addWidget(panel, row, 0);
        } else {
            grid->addLayout(box, row, side == 0 ? 0 : 2);
        }
    }
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    for (int b = 0; b < 18; ++b) {
        if (kTransfers[b].pair != pair)
            continue;
        auto *btn = new QPushButton(transferCaption(kTransfers[b].action), page);
        btn->setObjectName(QStringLiteral("Command_W_Cal_%1").arg(b));
        Command_W_Cal[std::size_t(b)] = btn;
        connect(btn, &QPushButton::clicked, this, [this, b] { Command_W_Cal_Click(b); });
        buttons->addWidget(btn);
    }
    buttons->addStretch();
    grid->addLayout(buttons, row, 1);
}

// "계산및심사"
void frm_W_Ask::buildReviewTab(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    auto *top = new QHBoxLayout;
    Date_W_St = new QDateEdit(page);
    Date_W_St->setObjectName(QStringLiteral("Date_W_St"));
    Date_W_Ed = new QDateEdit(page);
    Date_W_Ed->setObjectName(QStringLiteral("Date_W_Ed"));
    for (QDateEdit *d : {Date_W_St, Date_W_Ed}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    Combo_W_Kwa[0] = namedCombo(page, QStringLiteral("Combo_W_Kwa_0"));
    Combo_W_BoHum[0] = namedCombo(page, QStringLiteral("Combo_W_BoHum_0"));
    top->addWidget(new QLabel(QStringLiteral("진료기간"), page));
    top->addWidget(Date_W_St);
    top->addWidget(new QLabel(QStringLiteral("~"), page));
    top->addWidget(Date_W_Ed);
    top->addWidget(Combo_W_Kwa[0]);
    top->addWidget(Combo_W_BoHum[0]);
    Command_W_Calc = new QPushButton(QStringLiteral("다시계산(수납액 다시산정)"), page);
    Command_W_Calc->setObjectName(QStringLiteral("Command_W_Calc"));
    Command_W_Calc->setVisible(false);
    connect(Command_W_Calc, &QPushButton::clicked, this, [this] { Command_W_Calc_Click(); });
    top->addWidget(Command_W_Calc);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 3);
    addListPair(page, 0, grid, 1);
    Sp_W_Err = new SpreadModel(this);
    const char *const errHeaders[] = {"챠트번호", "진료일자", "입/외", "진료과", "번호", "내용", "심사일", "보험"};
    setHeaders(Sp_W_Err, errHeaders, ErrCol::Count);
    auto *errView = new SpreadView(Sp_W_Err, page);
    errView->setObjectName(QStringLiteral("Sp_W_Err"));
    grid->addWidget(errView, 2, 0, 1, 3);
    grid->setRowStretch(1, 3);
    grid->setRowStretch(2, 1);
}

// The claim month, week, kind and group combos of the master tab (t 1) and
// the EDI tab (t 2), in a row of their own.
QHBoxLayout *frm_W_Ask::claimMonthRow(QWidget *page, int t)
{
    auto *top = new QHBoxLayout;
    // The review tab has no year, month or week combo, so those arrays start with the master tab
    // at 0, while the kind and group arrays keep 0 for the review tab. For the EDI tab t is 2,
    // which gives Combo_W_YY_1 and Combo_W_BoHum_2.
    const int i = t - 1;
    Combo_W_YY[std::size_t(i)] = namedCombo(page, QStringLiteral("Combo_W_YY_%1").arg(i));
    Combo_W_MM[std::size_t(i)] = namedCombo(page, QStringLiteral("Combo_W_MM_%1").arg(i));
    Combo_WW[std::size_t(i)] = namedCombo(page, QStringLiteral("Combo_WW_%1").arg(i));
    Combo_W_BoHum[std::size_t(t)] = namedCombo(page, QStringLiteral("Combo_W_BoHum_%1").arg(t));
    Combo_W_Kwa[std::size_t(t)] = namedCombo(page, QStringLiteral("Combo_W_Kwa_%1").arg(t));
    for (QComboBox *c : {Combo_W_YY[std::size_t(i)], Combo_W_MM[std::size_t(i)], Combo_WW[std::size_t(i)],
                         Combo_W_BoHum[std::size_t(t)], Combo_W_Kwa[std::size_t(t)]})
        top->addWidget(c);
    return top;
}

// "마스터화일작성"
void frm_W_Ask::buildMasterTab(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    QHBoxLayout *top = claimMonthRow(page, 1);
    Combo_W_IpWe = namedCombo(page, QStringLiteral("Combo_W_IpWe"));
    Combo_W_AskBohum = namedCombo(page, QStringLiteral("Combo_W_AskBohum"));
    top->addWidget(Combo_W_IpWe);
    top->addWidget(Combo_W_AskBohum);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 3);
    Label_W_Unfinished = new QLabel(page);
    Label_W_Unfinished->setObjectName(QStringLiteral("Label_W_Unfinished"));
    Label_W_Unfinished->setStyleSheet(QStringLiteral("color: red"));
    Label_W_Unfinished->setVisible(false);
    grid->addWidget(Label_W_Unfinished, 2, 0, 1, 3);
    addListPair(page, 1, grid, 1);
}

// "EDI청구"
void frm_W_Ask::buildEdiTab(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    QHBoxLayout *top = claimMonthRow(page, 2);
    for (int e = 0; e < 5; ++e) {
        ComboEDI[std::size_t(e)] = namedCombo(page, QStringLiteral("ComboEDI_%1").arg(e));
        top->addWidget(ComboEDI[std::size_t(e)]);
    }
    TextEDI[0] = new QLineEdit(page);
    TextEDI[0]->setObjectName(QStringLiteral("TextEDI_0"));
    TextEDI[0]->setReadOnly(true);
    top->addWidget(TextEDI[0]);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 3);
    addListPair(page, 2, grid, 1);
    // Without a hook the tab keeps just its choices and lists. The hook adds its controls from
    // grid row 2 on, below the pair in row 1.
    if (const auto &ediPage = orv::claims::ui::claimDeskPages().ediPage) {
        orv::claims::ui::EdiPageHost host;
        host.ComboEDI = ComboEDI;
        host.Sp_M_Sum = Sp_M_Sum;
        host.Sp_M_Cha = Sp_M_Cha;
        host.SetupRunning_B = &SetupRunning_B;
        host.run = m_run.get();
        host.caption = kAskCaption;
        ediPage(page, grid, 2, host);
    }
}

// "DRG청구"
void frm_W_Ask::buildDrgTab(QWidget *page)
{
    if (const auto &drgPage = orv::claims::ui::claimDeskPages().drgPage) {
        orv::claims::ui::DrgPageHost host;
        host.Combo_W_Kwa = Combo_W_Kwa[2];
        host.Panel_W_Flood = Panel_W_Flood;
        host.run = m_run.get();
        host.caption = kAskCaption;
        drgPage(page, host);
    }
}

// "EDI화면보기"
void frm_W_Ask::buildViewerTab(QWidget *page)
{
    auto *box = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    for (int e = 0; e < 7; ++e) {
        CmbEDI[std::size_t(e)] = namedCombo(page, QStringLiteral("CmbEDI_%1").arg(e));
        top->addWidget(CmbEDI[std::size_t(e)]);
    }
    Combo_Ver = namedCombo(page, QStringLiteral("Combo_Ver"));
    top->addWidget(Combo_Ver);
    box->addLayout(top);
    // Counted from 1, so element 0 of both arrays is left unset.
    for (int s = 1; s <= 2; ++s) {
        SpEdi[std::size_t(s)] = new SpreadModel(this);
        SpEdi[std::size_t(s)]->setMaxCols(4);
        SpEdiView[std::size_t(s)] = new SpreadView(SpEdi[std::size_t(s)], page);
        SpEdiView[std::size_t(s)]->setObjectName(QStringLiteral("SpEdi_%1").arg(s));
        box->addWidget(SpEdiView[std::size_t(s)], 1);
    }
}

// "EDI수신문서"
void frm_W_Ask::buildReceivedTab(QWidget *page)
{
    auto *box = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    for (int e = 0; e < 6; ++e) {
        Combo_Find[std::size_t(e)] = namedCombo(page, QStringLiteral("Combo_Find_%1").arg(e));
        top->addWidget(Combo_Find[std::size_t(e)]);
    }
    for (int e = 0; e < 2; ++e) {
        Text_Find[std::size_t(e)] = new QLineEdit(page);
        Text_Find[std::size_t(e)]->setObjectName(QStringLiteral("Text_Find_%1").arg(e));
        top->addWidget(Text_Find[std::size_t(e)]);
    }
    box->addLayout(top);
    box->addStretch();
}

void frm_W_Ask::defaultCommands()
{
    commands.openList = [this] {
        // Lowered just for the search and raised again after it, so a click on STOP in between can
        // end the search early.
        AskStop_B() = false;
        Ask_OpenList(*Sp_W_List[0], *m_run, Date_W_St->date().toString(QStringLiteral("yyyyMMdd")),
                     Date_W_Ed->date().toString(QStringLiteral("yyyyMMdd")), Combo_W_Kwa[0]->currentText(),
                     Combo_W_BoHum[0]->currentText());
        AskStop_B() = true;
    };
    // Works on the chosen visits in list 1. The ribbon passes false, the button behind the code
    // box true.
    commands.reCalc = [this](bool reDerive) {
        Ask_ReCalc(*Sp_W_List[1], *Sp_W_Err, *m_run, reDerive, Recalc_Chart_Saver());
    };
    commands.runSimsa = [this] { runSimsa(); };
    commands.saveErr = [this] { Msg::show(Ask_SaveErr(*Sp_W_Err)); };
    commands.makeMaster = [this](const master::MasterChoice &c) { master::Ask_MakeMaster(*Sp_W_List[3], *m_run, c); };
    commands.makeMasterWeek = [this](const master::MasterChoice &c, const QString &week) {
        master::Ask_MakeMasterWeek(*Sp_W_List[3], *m_run, c, week);
    };
    commands.selectTargets = [this](const QString &ym, short group, const QString &type, short inOut,
                                    const QStringList &codes) {
        M_DefModule::SelectClaimTargets(*Sp_W_List[2], ym, group, *m_run, type, inOut, codes);
    };
    commands.selectTargetsWeekly = [this](const QString &ym, const QString &week, const QString &kwaText,
                                          const QString &type, short inOut) {
        M_DefModule::SelectClaimTargetsWeekly(*Sp_W_List[2], ym, week, kwaText, *m_run, type, inOut);
    };
    commands.askAppend = [this](const QString &ym) {
        // A new dialog for each call, so the codes of an earlier call do not reappear. After a
        // cancel its grid is empty and the returned list is empty too.
        Frm_AskAppend dialog(this);
        dialog.AskYM = ym;
        dialog.exec();
        QCoreApplication::processEvents();
        QStringList items;
        dialog.GetAskItems(items);
        return items;
    };
    commands.unfinishedBuilds = [](const QString &ym) {
        return master::unfinishedBuildText(master::unfinishedBuilds(programDb(), ym));
    };
    commands.codeBox = [this](const QString &prompt, const QString &title) {
        // A box that gives no value becomes an empty text, which Command_W_Calc_Click treats as no
        // entry.
        return askPassword(this, prompt, title).value_or(QString());
    };
}

void frm_W_Ask::Ask_SetupControls()
{
    const SetupRecord &setup = Setup_Rec();
    const short slot = setup.User.UserKwaTabIndex;
    const bool form060 = setup.Kwa(slot).Ask.EdiVer_I == 2;
    const QDate today = Clock::today();
    // The claim combos start on the month before today. Its year is taken from the same date,
    // since for a day in January it is the year before.
    const QDate previous = previousMonth(today);

    // Every list emptied.
    for (SpreadModel *m : Sp_W_List)
        m->setMaxRows(0);
    // The visit filters: departments, insurance and this month so far.
    Combo_W_Kwa[0]->clear();
    Combo_W_Kwa[0]->addItems(Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00.모두"), setup));
    Combo_W_Kwa[0]->setCurrentIndex(0);
    Combo_W_BoHum[0]->clear();
    Combo_W_BoHum[0]->addItems(insuranceFilterItems());
    Combo_W_BoHum[0]->setCurrentIndex(0);
    Date_W_St->setDate(QDate(today.year(), today.month(), 1));
    Date_W_Ed->setDate(today);
    // The claim kinds.
    for (int i = 1; i <= 2; ++i) {
        Combo_W_BoHum[std::size_t(i)]->clear();
        Combo_W_BoHum[std::size_t(i)]->addItems(claimKindItems());
        Combo_W_BoHum[std::size_t(i)]->setCurrentIndex(0);
    }
    // The EDI claim kind and months.
    ComboEDI[2]->clear();
    ComboEDI[2]->addItems(claimKindItems());
    ComboEDI[2]->setCurrentIndex(0);
    ComboEDI[1]->clear();
    ComboEDI[1]->addItems(monthItems(QString()));
    // Years and months.
    ComboEDI[0]->clear();
    ComboEDI[0]->addItems(yearItems(today.year(), QString()));
    for (int i = 0; i < 2; ++i) {
        Combo_W_YY[std::size_t(i)]->clear();
        Combo_W_YY[std::size_t(i)]->addItems(yearItems(today.year(), QStringLiteral(" 년")));
        Combo_W_MM[std::size_t(i)]->clear();
        Combo_W_MM[std::size_t(i)]->addItems(monthItems(QStringLiteral(" 월")));
    }
    // The CmbEDI choices, filled before the previous month is chosen below so
    // that the synchronisation of the years and months finds their items.
    CmbEDI[0]->clear();
    CmbEDI[0]->addItems(yearItems(previous.year(), QStringLiteral("년")));
    CmbEDI[1]->clear();
    CmbEDI[1]->addItems(monthItems(QStringLiteral("월")));
    CmbEDI[2]->clear();
    CmbEDI[2]->addItems({QStringLiteral("1.연합회"), QStringLiteral("2.국민공단"), QStringLiteral("3.의료보호")});
    CmbEDI[2]->setCurrentIndex(1);
    CmbEDI[3]->clear();
    CmbEDI[3]->addItems({QStringLiteral("1.일반청구"), QStringLiteral("2.보완청구"), QStringLiteral("3.추가청구"),
                         QStringLiteral("4.누락청구")});
    CmbEDI[3]->setCurrentIndex(0);
    CmbEDI[5]->clear();
    CmbEDI[5]->addItems({QStringLiteral("1.입원"), QStringLiteral("2.외래")});
    CmbEDI[5]->setCurrentIndex(1);

    const QString yearText = QString::number(previous.year());
    // Padded to two digits, so March becomes 03, matching the two characters claimMonth reads.
    const QString monthText = QStringLiteral("%1").arg(previous.month(), 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 2; ++i) {
        chooseByPrefix(Combo_W_YY[std::size_t(i)], yearText);
        chooseByPrefix(Combo_W_MM[std::size_t(i)], monthText);
    }
    // The handlers pass the month on when it changes, but setCurrentIndex sends no signal for an
    // item already chosen, so these combos are also set directly.
    chooseByPrefix(ComboEDI[0], yearText);
    chooseByPrefix(ComboEDI[1], monthText);
    chooseByPrefix(CmbEDI[0], yearText);
    chooseByPrefix(CmbEDI[1], monthText);
    // The claim groups.
    const QStringList groups = claimGroupItems(setup);
    // All five get the same list; the master tab's choice is passed to the EDI tab by position.
    for (QComboBox *c : {Combo_W_Kwa[1], Combo_W_Kwa[2], ComboEDI[3], CmbEDI[6], Combo_Find[3]}) {
        c->clear();
        c->addItems(groups);
        c->setCurrentIndex(0);
    }
    // The EDI folder of the first department.
    TextEDI[0]->setText(setup.Kwa(1).Path.EDI_T);
    // The field table: each field starts after the one above; the hidden
    // fields' rows hidden.
    SpreadModel &fields = *SpEdi[2];
    // Column 2 holds a length and column 3 a start. With start 1 and length 5 in row 1 and length
    // 3 in row 2, row 2 starts at 6 and row 3 at 9. The rows must be worked through from the top,
    // since each start needs the one above.
    for (int r = 2; r <= fields.MaxRows(); ++r) {
        fields.setValue(r, 3, fields.value(r - 1, 3) + fields.value(r - 1, 2));
        // The view counts rows from 0, so grid row r is view row r - 1.
        SpEdiView[2]->setRowHidden(r - 1, fields.value(r, 4) == 1);
    }
    if (fields.MaxRows() >= 1)
        SpEdiView[2]->setRowHidden(0, true);
    SpEdiView[2]->widenToTexts(1, 1, 1, fields.MaxRows());
    SpEdi[1]->setMaxRows(0);
    // Outpatient or inpatient, statement types and form versions.
    Combo_W_IpWe->clear();
    Combo_W_IpWe->addItems({QStringLiteral("0.모두"), QStringLiteral("1.외래"), QStringLiteral("2.입원")});
    Combo_W_IpWe->setCurrentIndex(0);
    Combo_W_AskBohum->clear();
    Combo_W_AskBohum->addItems(statementTypeItems());
    Combo_W_AskBohum->setCurrentIndex(0);
    Combo_Ver->clear();
    Combo_Ver->addItems({QStringLiteral("050"), QStringLiteral("060")});
    // The claim weeks only for form 060.
    Combo_WW[0]->setVisible(form060);
    Combo_WW[1]->setVisible(form060);
    ComboEDI[4]->setVisible(form060);
    // The search choices: this month.
    Combo_Find[0]->clear();
    Combo_Find[0]->addItems(yearItems(today.year(), QStringLiteral("년")));
    chooseByPrefix(Combo_Find[0], QString::number(today.year()));
    Combo_Find[1]->clear();
    Combo_Find[1]->addItems(monthItems(QStringLiteral("월")));
    // Combo positions count from 0, so month 3 is position 2.
    Combo_Find[1]->setCurrentIndex(today.month() - 1);
    Combo_Find[4]->clear();
    Combo_Find[4]->addItems(claimKindItems());
    Combo_Find[4]->setCurrentIndex(0);
    Combo_Find[5]->clear();
    Combo_Find[5]->addItems({QStringLiteral("1.보험외래"), QStringLiteral("2.보험입원"), QStringLiteral("3.보호외래"),
                             QStringLiteral("4.보호입원")});
    Combo_Find[5]->setCurrentIndex(0);
    Text_Find[0]->clear();
    Text_Find[1]->clear();
    // The form version of the user's EDI setting.
    Combo_Ver->setCurrentIndex(form060 ? 1 : 0);
}

void frm_W_Ask::refillWeeks(int index)
{
    const short slot = Setup_Rec().User.UserKwaTabIndex;
    // Claim weeks exist only for form setting 2; for any other this returns before a week is
    // filled in.
    if (Setup_Rec().Kwa(slot).Ask.EdiVer_I != 2)
        return;
    const QString year = Combo_W_YY[std::size_t(index)]->currentText().left(4);
    const QString month = Combo_W_MM[std::size_t(index)]->currentText().left(2);
    // While the combos are being cleared or filled their texts can be empty, and no month can be
    // read from them.
    if (year.size() < 4 || month.size() < 2)
        return;
    M_DefModule::Fill_AskWeek_Combo(year, month, Combo_WW[std::size_t(index)]);
    if (index == 1) {
        // The EDI tab's week combo follows the same weeks.
        ComboEDI[4]->clear();
        for (int i = 0; i < Combo_WW[1]->count(); ++i)
            ComboEDI[4]->addItem(Combo_WW[1]->itemText(i));
        // clear() has dropped the earlier choice, so the position is copied after the items.
        ComboEDI[4]->setCurrentIndex(Combo_WW[1]->currentIndex());
    }
}

void frm_W_Ask::connectCombos()
{
    auto changed = [this](QComboBox *c, auto handler) {
        connect(c, &QComboBox::currentIndexChanged, this, handler);
    };
    for (int i = 0; i < 2; ++i) {
        changed(Combo_W_YY[std::size_t(i)], [this, i](int) {
            refillWeeks(i);
            // Only the master tab's combos pass the choice on. A change on the EDI tab refills its
            // own weeks and leaves the master tab alone.
            if (i != 0)
                return;
            if (!SetupRunning_B)
                showUnfinishedBuilds(false);
            const QString year = Combo_W_YY[0]->currentText().left(4);
            // Matched by the first characters, because the suffixes differ: "2024 년" in one combo
            // is "2024년" or plain 2024 in another.
            chooseByPrefix(Combo_W_YY[1], year);
            chooseByPrefix(ComboEDI[0], year);
            chooseByPrefix(CmbEDI[0], year);
        });
        changed(Combo_W_MM[std::size_t(i)], [this, i](int) {
            refillWeeks(i);
            if (i != 0)
                return;
            if (!SetupRunning_B)
                showUnfinishedBuilds(false);
            const QString month = Combo_W_MM[0]->currentText().left(2);
            chooseByPrefix(Combo_W_MM[1], month);
            chooseByPrefix(ComboEDI[1], month);
            chooseByPrefix(CmbEDI[1], month);
        });
    }
    changed(Combo_W_BoHum[1], [this](int k) {
        // Clearing a combo sends -1, which must not wipe the choices of the others.
        if (k < 0)
            return;
        Combo_W_BoHum[2]->setCurrentIndex(k);
        ComboEDI[2]->setCurrentIndex(k);
        CmbEDI[3]->setCurrentIndex(k);
    });
    changed(Combo_WW[0], [this](int w) {
        if (w < 0)
            return;
        // An index past the end would leave the combo without a choice, and the week lists need
        // not be equally long.
        if (w < Combo_WW[1]->count())
            Combo_WW[1]->setCurrentIndex(w);
        if (w < ComboEDI[4]->count())
            ComboEDI[4]->setCurrentIndex(w);
    });
    changed(Combo_W_Kwa[1], [this](int k) {
        if (k >= 0 && k < Combo_W_Kwa[2]->count())
            Combo_W_Kwa[2]->setCurrentIndex(k);
    });
    // Statement type and outpatient or inpatient exclude each other: choosing one resets the other
    // to its first item. This reset does not bounce back, since "0.모두" begins with neither 1 nor
    // 2.
    changed(Combo_W_AskBohum, [this](int) {
        if (!Combo_W_AskBohum->currentText().startsWith(QStringLiteral("00")))
            Combo_W_IpWe->setCurrentIndex(0);
    });
    changed(Combo_W_IpWe, [this](int) {
        const QString t = Combo_W_IpWe->currentText();
        if (t.startsWith(QLatin1Char('1')) || t.startsWith(QLatin1Char('2')))
            Combo_W_AskBohum->setCurrentIndex(0);
    });
}

// Keeps a second ribbon command from being started by a click that the running one lets through.
void frm_W_Ask::Ribbon_Enable(bool enabled)
{
    for (QPushButton *b : Ribbon_W_Command)
        b->setEnabled(enabled);
}

// Index 0 is the master tab and 1 the EDI tab; "2024 년" and "03 월" give 202403.
QString frm_W_Ask::claimMonth(int index) const
{
    return Combo_W_YY[std::size_t(index)]->currentText().left(4) + Combo_W_MM[std::size_t(index)]->currentText().left(2);
}

void frm_W_Ask::Ribbon_W_Command_Click(int index)
{
    // The tests run from left to right, so open cell edits are ended only when the click counts,
    // and a refusal there stops the command before anything is disabled.
    if (index < 0 || index > 6 || !Class_W_SubFunction::Ribbon_Click_B(Ribbon_W_Command[std::size_t(index)])
        || !orv::app::endCellEdits(this))
        return;
    Ribbon_Enable(false);
    m_busy = true;
    runCommand(index);
    m_busy = false;
    Ribbon_Enable(true);
    // A close confirmed during the run could not be carried out then; it is repeated now without a
    // second question.
    if (m_closeConfirmed)
        close();
}

void frm_W_Ask::runCommand(int index)
{
    // A week counts as chosen when its text begins with a digit above 0.
    auto weekChosen = [](const QComboBox *c) { return leadingNumber(c->currentText().left(1)) > 0; };
    const short inOut = short(leadingNumber(Combo_W_IpWe->currentText().left(1)));
    const QString type = Combo_W_AskBohum->currentText().left(2);

    switch (index) {
    case 0:
        commands.openList();
        return;
    case 1:
        // saveErr comes last because it stores the error grid that the recalculation was given to
        // work on.
        commands.reCalc(false);
        commands.runSimsa();
        commands.saveErr();
        return;
    case 2:
        commands.runSimsa();
        return;
    case 3: {
        // The build takes its rows from this list, so it is sorted first.
        WorkList_Sort(*Sp_W_List[3]);
        master::MasterChoice c;
        c.ym = claimMonth(0);
        c.kind = short(Combo_W_BoHum[1]->currentIndex());
        c.group = short(leadingNumber(Combo_W_Kwa[1]->currentText().left(1)));
        c.inOut = inOut;
        if (weekChosen(Combo_WW[0])) {
            commands.makeMasterWeek(c, Combo_WW[0]->currentText());
        } else {
            // These codes come from the last choice of targets in command 4; the weekly build is
            // not given them.
            c.codes = AskAppendItems;
            commands.makeMaster(c);
        }
        // The build may have changed what is unfinished, so the notice is read again, without a
        // box.
        showUnfinishedBuilds(false);
        return;
    }
    case 4: {
        // Emptied first, so codes of an earlier additional claim cannot reach a later build.
        AskAppendItems.clear();
        const QString ym = claimMonth(0);
        // Position 2 is the additional claim, the only kind that asks for codes here. Without any
        // code the target list is left as it was.
        if (Combo_W_BoHum[1]->currentIndex() == 2) {
            AskAppendItems = commands.askAppend(ym);
            if (AskAppendItems.isEmpty())
                return;
        }
        if (weekChosen(Combo_WW[0])) {
            // Remembered for the header click on list 3, which must not merge weekly targets.
            m_weeklyTargets = true;
            commands.selectTargetsWeekly(ym, Combo_WW[0]->currentText(), Combo_W_Kwa[1]->currentText(), type, inOut);
        } else {
            m_weeklyTargets = false;
            commands.selectTargets(ym, short(leadingNumber(Combo_W_Kwa[1]->currentText().left(2))), type, inOut,
                                   AskAppendItems);
        }
        return;
    }
    case 5:
    case 6:
        runClaimFiles(index);
        return;
    default:
        return;
    }
}

// The EDI claim (5) and the claim-file viewer (6) of the EDI tab's choices.
void frm_W_Ask::runClaimFiles(int index)
{
    const short slot = Setup_Rec().User.UserKwaTabIndex;
    const bool form060 = Setup_Rec().Kwa(slot).Ask.EdiVer_I == 2;
    ClaimFileServices &files = Claim_File_Services();
    const QString ym = claimMonth(1);
    const short kind = short(leadingNumber(Combo_W_BoHum[2]->currentText().left(2)));
    const short group = short(leadingNumber(Combo_W_Kwa[2]->currentText().left(1)));
    const QString week = Combo_WW[1]->currentText();
    // Making the files works on the chosen rows of list 5 and then refreshes the file list.
    // Viewing hands list 4 and the totals grid to one call and the figures grid to a second.
    if (index == 5) {
        if (form060) {
            files.Edi_Askin060(*Sp_W_List[5], *m_run, ym, week, kind, group);
            files.Edi_FileList060(SetupRunning_B);
        } else {
            files.Edi_Askin(*Sp_W_List[5], *m_run, ym, kind, group);
            files.Edi_FileList(SetupRunning_B);
        }
    } else if (form060) {
        files.Edi_OpenMaster060(*Sp_W_List[4], *Sp_M_Sum, *m_run, ym, week, kind, group, 0);
        files.Edi_ChaDung060(*Sp_M_Cha, ym, week, kind, group);
    } else {
        files.Edi_OpenMaster(*Sp_W_List[4], *Sp_M_Sum, *m_run, ym, kind, group, 0);
        files.Edi_ChaDung(*Sp_M_Cha, ym, kind, group);
    }
}

void frm_W_Ask::runSimsa()
{
    // The run may change the title through setCaption, so it is kept and put back afterwards.
    const QString caption = windowTitle();
    AskModule().Ask_Simsa(*m_run, Date_W_St->date().toString(QStringLiteral("yyyyMMdd")),
                          Date_W_Ed->date().toString(QStringLiteral("yyyyMMdd")), Combo_W_Kwa[0]->currentText(),
                          Combo_W_BoHum[0]->currentText());
    setWindowTitle(caption);
}

void frm_W_Ask::Tab_W_Ask_Click(int index)
{
    const QString caption = Tab_W_Ask->tabText(index);
    if (caption == QStringLiteral("작업종료")) {
        close();
    } else if (caption == QLatin1String("STOP")) {
        // Only flags are set here; the click arrives while a command turns the event loop, and the
        // command can end when it next looks at them.
        AskStop_B() = true;
        AskModule().StopAction_B = true;
    } else if (caption == QStringLiteral("EDI화면보기")) {
        // The viewer's file list is read again on each click on its tab.
        Claim_File_Services().EdiView_FileList060(SetupRunning_B);
    }
}

void frm_W_Ask::closeEvent(QCloseEvent *event)
{
    // The question is asked once. A confirmed close that has to wait for a command comes back here
    // with the flag set and skips it.
    if (!m_closeConfirmed) {
        const bool closes = orv::app::closingConfirmed(this, [] {
            return MsgBox(QStringLiteral("청구작업을 종료합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
                          QStringLiteral("작업종료"))
                   == Msg::Yes;
        });
        if (!closes) {
            event->ignore();
            return;
        }
        m_closeConfirmed = true;
    }
    if (m_busy) {
        // The running command ends at its next row; the desk closes when it returns.
        AskStop_B() = true;
        AskModule().StopAction_B = true;
        event->ignore();
        return;
    }
    // Reset for the next opening, as the window object outlives its closing.
    m_closeConfirmed = false;
    event->accept();
}

QSet<int> frm_W_Ask::selectedRows(int list) const
{
    // Row numbers count from 1 here, as the grids do, while the view's indexes count from 0.
    QSet<int> rows;
    const SpreadView *view = Sp_W_ListView[std::size_t(list)];
    if (!view->selectionModel())
        return rows;
    for (const QModelIndex &i : view->selectionModel()->selectedRows())
        rows.insert(i.row() + 1);
    return rows;
}

void frm_W_Ask::setActiveRow(int list, int row)
{
    Sp_W_List[std::size_t(list)]->setActiveCell(1, row);
}

void frm_W_Ask::Command_W_Cal_Click(int index)
{
    if (index < 0 || index >= 18 || kTransfers[index].action == Transfer::None)
        return;
    const int pair = kTransfers[index].pair;
    SpreadModel &source = *Sp_W_List[std::size_t(pair * 2)];
    SpreadModel &target = *Sp_W_List[std::size_t(pair * 2 + 1)];
    // Buttons 0 to 10 are disabled because the progress callback turns the event loop, and a click
    // on them could otherwise start a second transfer on half-copied lists.
    for (int b = 0; b <= 10; ++b)
        Command_W_Cal[std::size_t(b)]->setEnabled(false);
    Panel_W_Flood->setValue(0);
    auto progress = [this](int p) {
        Panel_W_Flood->setValue(p);
        QCoreApplication::processEvents();
    };
    switch (kTransfers[index].action) {
    case Transfer::Selected:
        appendRows(source, target, selectedRows(pair * 2), false, progress);
        break;
    case Transfer::All:
        // The flag, not the empty selection, asks for all rows.
        appendRows(source, target, {}, true, progress);
        break;
    case Transfer::DeleteSelected:
        // Goes by the selection in the chosen list, not by that in the source list.
        deleteRows(target, selectedRows(pair * 2 + 1));
        Panel_W_Flood->setValue(100);
        break;
    case Transfer::Empty:
        target.setMaxRows(0);
        break;
    case Transfer::None:
        break;
    }
    for (int b = 0; b <= 10; ++b)
        Command_W_Cal[std::size_t(b)]->setEnabled(true);
}

void frm_W_Ask::Sp_W_List_Click(int list, int row)
{
    // Source lists keep their order; only a header click on a chosen list goes on.
    if (row != 0 || list % 2 == 0)
        return;
    SpreadModel &m = *Sp_W_List[std::size_t(list)];
    // Visit rows and weekly claim targets are only sorted: the tidy-up would
    // merge distinct visits.
    if (list == 3 && !m_weeklyTargets)
        WorkList_Tidy(m, TidyList::BuildList);
    else if (list == 5)
        WorkList_Tidy(m, TidyList::EdiList);
    WorkList_Sort(m);
}

void frm_W_Ask::Sp_W_List_DblClick(int list, int row)
{
    SpreadModel &m = *Sp_W_List[std::size_t(list)];
    // Row 0 or a row past the end, as with an empty list, does nothing.
    if (row < 1 || row > m.MaxRows())
        return;
    // A source row is appended to the chosen list and the last row there made active; a row of a
    // chosen list is deleted.
    if (list % 2 == 0) {
        SpreadModel &target = *Sp_W_List[std::size_t(list + 1)];
        appendRows(m, target, {row}, false);
        setActiveRow(list + 1, target.MaxRows());
    } else {
        deleteRows(m, {row});
    }
}

void frm_W_Ask::Sp_W_List_Space(int list)
{
    Sp_W_List_DblClick(list, Sp_W_List[std::size_t(list)]->activeRow());
}

void frm_W_Ask::Search_Enter(int list, bool byName)
{
    const QLineEdit *box = byName ? Text_W_Name[std::size_t(list)] : Text_W_ChtNo[std::size_t(list)];
    const SpreadModel &m = *Sp_W_List[std::size_t(list)];
    // The active row is passed along with the text; column 2 holds the name and column 1 the chart
    // number. When nothing is found the cursor stays.
    const int found = searchRow(m, byName ? 2 : 1, box->text(), m.activeRowInGrid());
    if (found > 0)
        setActiveRow(list, found);
}

void frm_W_Ask::SSPanel1_DblClick(int index)
{
    if (index == 6)
        Command_W_Calc->setVisible(true);
}

void frm_W_Ask::Command_W_Calc_Click()
{
    const QString typed = commands.codeBox(recalcCodePrompt(), QStringLiteral("다시계산"));
    // No entry or a wrong code ends here, with nothing recalculated.
    if (typed.isEmpty() || !recalcCodeMatches(typed))
        return;
    // Sets the busy flag as the ribbon does, so that a close during the run waits and is then
    // carried out.
    m_busy = true;
    commands.reCalc(true);
    m_busy = false;
    if (m_closeConfirmed)
        close();
}

bool frm_W_Ask::eventFilter(QObject *watched, QEvent *event)
{
    // "작업종료" asks before anything else happens: the tab does not become
    // the page shown, which would take the focus from an open cell edit and
    // put it into its cell, whatever the answer.
    if (event->type() == QEvent::MouseButtonPress && watched == Tab_W_Ask->tabBar()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const int tab = Tab_W_Ask->tabBar()->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (tab == kExitTab) {
            Tab_W_Ask_Click(tab);
            // Consuming the press keeps the tab bar from changing the page and from sending its
            // own click signal.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == SSPanel1[6]) {
        SSPanel1_DblClick(6);
        // Not consumed: the panel still gets the double click.
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        for (int list = 0; list < 6; ++list)
            if (watched == Sp_W_ListView[std::size_t(list)]) {
                Sp_W_List_Space(list);
                // Consumed, so the space bar does not also change the view's selection.
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}
