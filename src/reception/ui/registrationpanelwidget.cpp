/*
 * Edits one patient: the boxes hold what the user sees, and panel() and showPanel() carry it to
 * and from a RegistrationPanel value on which the rules work. Clearing, loading and receiving
 * follow the same path: take a copy, let a rule change it, show it again. Save_Patient checks and
 * writes the patient, then enters the waiting list and prepares the panel for the next one. The
 * proposed chart number is remembered beside the box, so that a save can tell it from a typed one.
 */
#include "reception/ui/registrationpanelwidget.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/devices/s_call.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/combofillers.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "reception/records/chartnumbers.h"
#include "reception/ui/frontdesk/programdb.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/registration/patientload.h"
#include "reception/registration/patientsave.h"
#include "reception/registration/waitingregistration.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::reception;

namespace {

constexpr int kNeWonItems = 30;

QLabel *boxCaption(const char *text, QWidget *parent)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel *panelLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(60);
    return l;
}

// Makes the item position equal the number in front of the last two texts. If the standard filler
// gives 10 items, 20 blank ones follow, so that the texts 30 and 31 stand at positions 30 and 31.
void fillSpecialClasses(QComboBox *box)
{
    Class_W_SubFunction::Combo_Item_In_PersonNeWonBun(box);
    while (box->count() < kNeWonItems)
        box->addItem(QString());
    box->addItem(QStringLiteral("30.진찰없이물리치료"));
    box->addItem(QStringLiteral("31.타인에게처방전발행"));
}

} // namespace

// The order matters: the grids are added to the layout that buildBoxes makes, the signals need the
// widgets, and the closing clear reads every box and the card grid through panel().
RegistrationPanelWidget::RegistrationPanelWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RegistrationPanel"));
    m_workingDate = Clock::todayYmd();
    buildBoxes();
    buildGrids();
    buildFamilyMenu();
    connectLists();
    Clear_Person_Panel(false);
}

void RegistrationPanelWidget::buildBoxes()
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 3; ++i) {
        Mask_W_In[i] = new QLineEdit(this);
        Mask_W_In[i]->setObjectName(QStringLiteral("Mask_W_In_%1").arg(i));
    }
    Mask_W_In[0]->setMaxLength(15);
    Mask_W_In[1]->setMaxLength(14);
    Mask_W_In[2]->setMaxLength(7);
    for (int i = 0; i < 9; ++i) {
        Text_W_In[i] = new QLineEdit(this);
        Text_W_In[i]->setObjectName(QStringLiteral("Text_W_In_%1").arg(i));
        // The limit comes from the same table the panel value uses, so a text box and its column
        // agree.
        limitToColumn(Text_W_In[i], RegistrationPanel::kTextBytes[i]);
    }
    for (int i = 0; i < 6; ++i) {
        Combo_W_In[i] = new QComboBox(this);
        Combo_W_In[i]->setObjectName(QStringLiteral("Combo_W_In_%1").arg(i));
    }
    Com_W_ChartNo = new QPushButton(QStringLiteral("챠트번호(F7)"), this);
    Com_W_ChartNo->setObjectName(QStringLiteral("Com_W_ChartNo"));
    Com_W_ChartNo->setToolTip(QStringLiteral("챠트 일련번호 부여받기"));
    // A click must not take the focus, because the click handler decides where the cursor goes.
    Com_W_ChartNo->setFocusPolicy(Qt::NoFocus);
    Panel_W_Inf = panelLabel("Panel_W_Inf", this);
    Panel_W_Sex = panelLabel("Panel_W_Sex", this);
    Panel_W_Age = panelLabel("Panel_W_Age", this);
    Panel_W_LastDay = panelLabel("Panel_W_LastDay", this);
    Panel_W_Misu = panelLabel("Panel_W_Misu", this);
    Panel_W_FamilyMisu = panelLabel("Panel_W_FamilyMisu", this);

    grid->addWidget(Com_W_ChartNo, 0, 0);
    grid->addWidget(Mask_W_In[0], 0, 1);
    grid->addWidget(Panel_W_Inf, 0, 2);
    // RegistrationTab finds this caption by its text without the spaces and attaches its double
    // click to it, so a change of wording has to be made there too.
    grid->addWidget(boxCaption("성    명", this), 1, 0);
    grid->addWidget(Text_W_In[0], 1, 1);
    grid->addWidget(Panel_W_Sex, 1, 2);
    grid->addWidget(boxCaption("주민번호", this), 2, 0);
    grid->addWidget(Mask_W_In[1], 2, 1);
    grid->addWidget(Panel_W_Age, 2, 2);
    const char *tels[3] = {"자택전화", "직장전화", "휴 대 폰"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(boxCaption(tels[i], this), 3 + i, 0);
        grid->addWidget(Text_W_In[1 + i], 3 + i, 1, 1, 2);
    }
    grid->addWidget(boxCaption("우편번호", this), 6, 0);
    grid->addWidget(Mask_W_In[2], 6, 1, 1, 2);
    grid->addWidget(boxCaption("주    소", this), 7, 0);
    grid->addWidget(Text_W_In[4], 7, 1, 1, 2);
    grid->addWidget(Text_W_In[5], 8, 1, 1, 2);

    const char *lists[6] = {"보험구분", "접수구분", "진료구분", "특수구분", "진 료 과", "진 료 실"};
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(boxCaption(lists[i], this), i, 3);
        grid->addWidget(Combo_W_In[i], i, 4);
    }
    grid->addWidget(boxCaption("전달사항", this), 6, 3);
    grid->addWidget(Text_W_In[6], 6, 4);
    grid->addWidget(boxCaption("메    모", this), 7, 3);
    grid->addWidget(Text_W_In[7], 7, 4);
    grid->addWidget(boxCaption("E-mail", this), 8, 3);
    grid->addWidget(Text_W_In[8], 8, 4);

    auto *options = new QHBoxLayout;
    m_options = new QButtonGroup(this);
    const char *criteria[3] = {"보호자주민", "전화번호", "보험증"};
    for (int i = 0; i < 3; ++i) {
        Option_W_In[i] = new QRadioButton(QString::fromUtf8(criteria[i]), this);
        Option_W_In[i]->setObjectName(QStringLiteral("Option_W_In_%1").arg(i));
        // The id is the search criterion: panel() passes on checkedId as familySw, which is -1
        // when no button is checked.
        m_options->addButton(Option_W_In[i], i);
        options->addWidget(Option_W_In[i]);
    }
    options->addStretch();
    options->addWidget(Panel_W_LastDay);
    options->addWidget(Panel_W_Misu);
    options->addWidget(Panel_W_FamilyMisu);
    grid->addLayout(options, 9, 0, 1, 5);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(4, 2);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(grid);

    Class_W_SubFunction::Combo_Item_In_PersonBoHumBun(Combo_W_In[0]);
    Class_W_SubFunction::Combo_Item_In_PersonJubSuBun(Combo_W_In[1]);
    Class_W_SubFunction::Combo_Item_In_PersonJinRouBun(Combo_W_In[2]);
    fillSpecialClasses(Combo_W_In[3]);
    fillDepartmentLists();

    // Watching starts after the lists are filled; from here on the focus and key events of the
    // boxes go through eventFilter.
    for (QLineEdit *box : Mask_W_In)
        orv::app::watchEvents(box, this);
    for (QLineEdit *box : Text_W_In)
        orv::app::watchEvents(box, this);
    for (QComboBox *box : Combo_W_In)
        orv::app::watchEvents(box, this);
}

void RegistrationPanelWidget::fillDepartmentLists()
{
    Combo_W_In[4]->clear();
    Combo_W_In[4]->addItems(departmentItems(Setup_Rec()));
    Class_W_SubFunction::Combo_Item_In_PersonJinRouSilBun(Combo_W_In[5], Setup_Rec().User.UserKwaTabIndex);
}

// Connects to the signals that only a user's action sends. showPanel can therefore set lists and
// option buttons without starting a family search or refilling the rooms.
void RegistrationPanelWidget::connectLists()
{
    connect(Com_W_ChartNo, &QPushButton::clicked, this, &RegistrationPanelWidget::Com_W_ChartNo_Click);
    connect(m_options, &QButtonGroup::idClicked, this, [this] { Family_Search(); });
    connect(Combo_W_In[4], &QComboBox::activated, this, [this](int index) {
        // With at most one department to ask for, the room list stays as fillDepartmentLists left
        // it.
        if (Setup_Rec().User.AskKwaSu_I <= 1)
            return;
        // The rooms belong to the chosen department, so they are listed anew and the first one is
        // taken.
        Class_W_SubFunction::Combo_Item_In_PersonJinRouSilBun(Combo_W_In[5], short(index));
        Combo_W_In[5]->setCurrentIndex(0);
    });
    connect(Combo_W_In[0], &QComboBox::activated, this, [this](int index) {
        // Item 8 of the third list does not go with the first six items of this one: choosing item
        // 3 while it is set puts the third list back to 0, choosing item 6 leaves it.
        if (index >= 0 && index <= 5 && Combo_W_In[2]->currentIndex() == 8)
            Combo_W_In[2]->setCurrentIndex(0);
    });
}

// Takes a copy of everything shown except the family grid, together with the dates and the record
// as read. Changes to the copy reach the screen only through showPanel or showCards.
RegistrationPanel RegistrationPanelWidget::panel() const
{
    RegistrationPanel p;
    for (int i = 0; i < 3; ++i)
        p.mask[i] = Mask_W_In[i]->text();
    for (int i = 0; i < 9; ++i)
        p.text[i] = Text_W_In[i]->text();
    for (int i = 0; i < 6; ++i)
        p.combo[i] = short(Combo_W_In[i]->currentIndex());
    p.kwaItem = Combo_W_In[4]->currentText();
    p.familySw = short(m_options->checkedId());
    p.inf = Panel_W_Inf->text();
    // True only while the box still holds the proposed number. Typing another one makes it false
    // without any reset of m_proposedChartNo.
    p.numberProposed = !m_proposedChartNo.isEmpty() && p.chartNo() == m_proposedChartNo;
    p.sex = Panel_W_Sex->text();
    p.age = Panel_W_Age->text();
    p.lastDay = Panel_W_LastDay->text();
    p.misu = Panel_W_Misu->text();
    p.cards = cardRows();
    p.ymdStart = m_ymdStart;
    p.workingDate = m_workingDate;
    p.read = m_read;
    return p;
}

// Writes a panel value into the boxes; the reverse of panel(). The working date is not taken back,
// as only setWorkingDate should change it, and the family arrears return to the bare caption.
void RegistrationPanelWidget::showPanel(const RegistrationPanel &p)
{
    for (int i = 0; i < 3; ++i)
        Mask_W_In[i]->setText(p.mask[i]);
    for (int i = 0; i < 9; ++i)
        Text_W_In[i]->setText(p.text[i]);
    // A position beyond the end of the list shows no choice.
    for (int i = 0; i < 6; ++i)
        Combo_W_In[i]->setCurrentIndex(p.combo[i] < Combo_W_In[i]->count() ? p.combo[i] : -1);
    if (p.familySw >= 0 && p.familySw < 3) {
        Option_W_In[p.familySw]->setChecked(true);
    } else if (QAbstractButton *b = m_options->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for a moment to reach the state without a criterion.
        m_options->setExclusive(false);
        b->setChecked(false);
        m_options->setExclusive(true);
    }
    Panel_W_Inf->setText(p.inf);
    Panel_W_Sex->setText(p.sex);
    Panel_W_Age->setText(p.age);
    Panel_W_LastDay->setText(p.lastDay);
    Panel_W_Misu->setText(p.misu);
    Panel_W_FamilyMisu->setText(QStringLiteral("가족미수 :"));
    showCards(p.cards);
    m_ymdStart = p.ymdStart;
    m_read = p.read;
}

bool RegistrationPanelWidget::autoChartNumbers() const
{
    const SetupRecord &s = Setup_Rec();
    return s.Kwa(s.User.UserKwaTabIndex).Jin.AutoChtNo_B;
}

// Resets the panel by the clearPanel rule. Unless the family is kept, the registration mode ends
// and its grid is emptied. The remembered proposal stays, which does no harm because panel()
// compares it with the box.
void RegistrationPanelWidget::Clear_Person_Panel(bool keepFamily)
{
    RegistrationPanel p = panel();
    clearPanel(p, keepFamily, Setup_Rec());
    showPanel(p);
    if (!keepFamily) {
        setRegistrationMode(false);
        showFamily({}, false);
    }
}

// Loads the patient whose number is in the chart-number box. Unless the family is kept, its old
// rows go first, so that they cannot stay beside another patient when no search criterion is set;
// with one set, the search runs at once.
void RegistrationPanelWidget::Load_Patient(bool keepFamily)
{
    RegistrationPanel p = panel();
    loadPatient(p, keepFamily, Setup_Rec(), Clock::today());
    showPanel(p);
    if (!keepFamily) {
        setRegistrationMode(false);
        showFamily({}, false);
        if (p.familySw >= 0)
            Family_Search();
    }
}

void RegistrationPanelWidget::Family_Search()
{
    // The search uses the criterion and the values now on screen, and its rows are shown with
    // fresh department and room lists.
    showFamily(familySearch(panel()), true);
}

void RegistrationPanelWidget::Send_Ins1()
{
    S_Call::WaitingDisplayFields f;
    f.chartNo = Mask_W_In[0]->text();
    f.name = Text_W_In[0]->text();
    f.kwa = Combo_W_In[4]->currentText();
    f.sil = Combo_W_In[5]->currentText();
    S_Call::SendWaitingDisplayMessage(QStringLiteral("Ins1"), 0, QString(), false, f);
}

// Checks, writes and registers the patient. The result is true once the patient is written, even
// if the waiting-list entry is not. The checks run from the user's right over number and name to
// the full validation, and the first that fails stops the save.
bool RegistrationPanelWidget::Save_Patient(bool receive)
{
    if (!Msg::show(receptionRight()))
        return false;
    RegistrationPanel p = panel();
    if (!Msg::show(chartNumberNeeded(p, autoChartNumbers()))) {
        Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!Msg::show(nameNeeded(p))) {
        Text_W_In[0]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A number that may still be empty at this point is proposed now. The copy is taken again, as
    // it must hold both the new number and the mark that it was proposed.
    if (p.chartNo().isEmpty()) {
        if (!proposeChartNumber())
            return false;
        p = panel();
    }
    const Verdict v = Validate_Patient(p, -1, Setup_Rec());
    // The cards are shown even when validation fails, so the user sees them as the check left
    // them.
    showCards(p.cards);
    if (!v.ok) {
        Msg::show(v);
        // The focus moves to the department list only if a message was shown with the refusal.
        if (!v.text.isEmpty())
            Combo_W_In[4]->setFocus();
        return false;
    }
    AdoConnection *db = openProgramDb();
    if (!db)
        return false;
    SaveOptions opt;
    opt.autoChartNo = autoChartNumbers();
    opt.workstation = workstationName();
    opt.today = Clock::todayYmd();
    const PatientSave s = writePatient(*db, p, opt);
    // Number and record come back from writePatient also on failure, so the screen and the next
    // attempt agree with what it left in p.
    Mask_W_In[0]->setText(p.mask[0]);
    m_read = p.read;
    if (!s.saved) {
        // If the save changed a proposed number, say from 105 to 106, the new one must be
        // remembered, or the next attempt would take 106 for a typed number.
        if (p.numberProposed)
            m_proposedChartNo = p.chartNo();
        if (!s.dbError.isEmpty())
            MsgBox(s.dbError);
        Msg::show(s.verdict);
        if (s.reopen)
            Load_Patient(false);
        return false;
    }
    // The number is the saved patient's now: saving the panel again is a
    // save over that patient, not of a new one.
    m_proposedChartNo.clear();
    // The patient is saved but has no waiting entry, so the panel stays filled and nothing is
    // printed.
    if (!Register_Waiting(receive))
        return true;
    const Class_W_Setup_User &user = Setup_Rec().User;
    // The cover sheet is for new patients only, the reception slip for any, each if the user's
    // settings ask for it. Both open before the panel is cleared.
    if (s.isNew && user.JubSu_ChartPrint_B)
        DeskRegistry::open(QStringLiteral("frm_W_Chart_Print"), true);
    if (user.JubSu_JubSuPrint_B)
        DeskRegistry::open(QStringLiteral("frm_W_JubPrint"), true);
    Clear_Person_Panel(false);
    if (receive)
        frontDeskLists().Refresh_Waiting_Lists();
    focusChartNumberBox();
    PublicState::JubSu_Refresh_B = true;
    return true;
}

// Puts the cursor into the chart-number box and makes sure that its focus-in work runs. Qt sends
// no focus-in to a box that already has the focus; the flag then stays false and the work is
// called by hand, so it is done once either way.
void RegistrationPanelWidget::focusChartNumberBox()
{
    m_chartBoxEntered = false;
    Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
    if (!m_chartBoxEntered)
        boxFocused(Mask_W_In[0]);
}

// Builds the reception record from the panel and hands it to registerWaiting, with receive passed
// on in the options. The result is false if number or name is missing, the database is not open or
// nothing was written.
bool RegistrationPanelWidget::Register_Waiting(bool receive)
{
    RegistrationPanel p = panel();
    m_rec = fillReceptionRecord(p, UserRec().UserName_T, Clock::nowHms());
    // The record is filled from a copy that may come back with changed cards, so they are shown
    // again.
    showCards(p.cards);
    if (m_rec.ChartNo_T.isEmpty() || m_rec.Nm_T.isEmpty())
        return false;
    AdoConnection *db = openProgramDb();
    if (!db)
        return false;
    const WaitingResult r = registerWaiting(*db, m_rec, p.misu, waitingOptions(Setup_Rec(), receive));
    showWaitingResult(r);
    return r.written;
}

// Works like Load_Patient without keeping the family, except that receiveSelectedPatient fills the
// copy from the given number. Without a database the panel stays as it was.
void RegistrationPanelWidget::Receive_Selected_Patient(const QString &chartNo)
{
    AdoConnection *db = openProgramDb();
    if (!db)
        return;
    RegistrationPanel p = panel();
    receiveSelectedPatient(p, chartNo, {*db, Setup_Rec(), UserRec().UserName_T, Clock::nowHms(), Clock::today()});
    showPanel(p);
    setRegistrationMode(false);
    showFamily({}, false);
    if (p.familySw >= 0)
        Family_Search();
}

void RegistrationPanelWidget::Com_W_ChartNo_Click()
{
    // The panel is cleared for a new patient first; doing it after the reservation would run the
    // clear over the number just written.
    boxFocused(Mask_W_In[0]);
    const Reservation r = Reserve_Chart_Number();
    if (!r.reserved()) {
        Msg::show(r.verdict);
        return;
    }
    Mask_W_In[0]->setText(r.chartNo);
    // A reserved number counts as proposed too. It is trimmed because panel() compares it with the
    // number of its copy.
    m_proposedChartNo = r.chartNo.trimmed();
    // The cursor goes to the name box, since entering the chart-number box would clear the panel
    // again.
    Text_W_In[0]->setFocus(Qt::OtherFocusReason);
}

// Puts the next number into the box and remembers it. The box is written even if the verdict is
// negative, and the result tells the caller whether to go on; an empty number never counts as
// proposed.
bool RegistrationPanelWidget::proposeChartNumber()
{
    const NextChartNumber n = Next_Chart_Number();
    const bool read = Msg::show(n.verdict);
    Mask_W_In[0]->setText(n.chartNo);
    m_proposedChartNo = n.chartNo.trimmed();
    return read;
}
