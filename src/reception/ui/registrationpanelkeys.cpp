// Keys, focus and look-ups of the registration panel's boxes.
#include "reception/ui/registrationpanelwidget.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/rules/subfunction_dates.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "masterdata/post/class_w_rec_post.h"
#include "reception/records/chartnumbers.h"
#include "reception/records/class_w_rec_person.h"
#include "reception/registration/frontdeskservices.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace orv::app;
using namespace orv::reception;

namespace {

// Public_Dim.Program_I of the postal-code window in pick mode.
constexpr short kPostPickMode = 99;

// Where Enter, Down and Up lead from a box: a box number (0-2 masks, 10-18
// texts, 20-25 lists, 30 the card grid), -1 for nothing, or one of the
// look-ups below.
enum Lookup { kChartEntry = 100, kResidentEntry, kPostalEntry, kAddressEntry, kResidentDown };

// One box and its three targets, all in the numbering described above. The look-ups start at 100
// so that they cannot collide with box numbers.
struct KeyRow {
    int box;
    int enter;
    int down;
    int up;
};

// The order in which the keys walk through the panel. Enter goes from the name (10) to the
// resident number (1), the phones (11 to 13), the postal code (2), the address, the lists 20 to
// 25, the texts 16 to 18 and into the card grid (30). The grid has no row here, so the arrow keys
// stay with it.
constexpr KeyRow kKeys[] = {
    {0, kChartEntry, 10, -1},
    {1, kResidentEntry, kResidentDown, 10},
    {2, kPostalEntry, 14, 13},
    {10, 1, 1, 0},
    {11, 12, 12, 1},
    {12, 13, 13, 11},
    {13, 2, 2, 12},
    {14, kAddressEntry, 15, 2},
    {15, 20, 20, 14},
    {16, 17, 17, 25},
    {17, 18, 18, 16},
    {18, 30, 30, 17},
    {20, 21, 21, 15},
    {21, 22, 22, 20},
    {22, 23, 23, 21},
    {23, 24, 24, 22},
    {24, 25, 25, 23},
    {25, 16, 16, 24},
};

} // namespace

// Turns a box number into its widget: 14 gives Text_W_In[4], 25 gives Combo_W_In[5]. For -1 and
// the look-up numbers the result is null, which boxKey takes as no move.
QWidget *RegistrationPanelWidget::boxAt(int key) const
{
    if (key >= 0 && key < 3)
        return Mask_W_In[key];
    if (key >= 10 && key < 19)
        return Text_W_In[key - 10];
    if (key >= 20 && key < 26)
        return Combo_W_In[key - 20];
    if (key == 30)
        return Sp_W_JoHap;
    return nullptr;
}

// Receives the events of the boxes and both grids before they do. Enter in a grid goes to that
// grid's own handler, and other keys go through the key table. Returning true keeps the key from
// the widget.
bool RegistrationPanelWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // Coming back from another window or a closed popup is not a new entry into the box.
        // Without this test the chart-number box would clear the panel each time the window is
        // activated again.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            boxFocused(box);
        else if (box == Sp_W_Family)
            setPaneForFamily(true);
    } else if (event->type() == QEvent::FocusOut && box == Sp_W_Family) {
        setPaneForFamily(false);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (box == Sp_W_Family && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return familyEnter();
        if (box == Sp_W_JoHap && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return cardEnter();
        if (boxKey(box, key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Looks up the box and the key in kKeys and runs the look-up or moves the focus. Once the box is
// found the key counts as used, even where the target is -1, as for Up in the chart-number box. In
// the lists, Up and Down therefore move between boxes and do not change the item.
bool RegistrationPanelWidget::boxKey(QWidget *box, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Down && key != Qt::Key_Up)
        return false;
    for (const KeyRow &k : kKeys) {
        if (boxAt(k.box) != box)
            continue;
        const int to = enter ? k.enter : (key == Qt::Key_Down ? k.down : k.up);
        switch (to) {
        case kChartEntry: chartNumberEntered(); break;
        case kResidentEntry: residentNumberEntered(); break;
        case kPostalEntry: postalCodeEntered(); break;
        case kAddressEntry: addressEntered(); break;
        // Down works out age and sex as Enter does, but neither fills an empty number nor searches
        // for another patient with the same one.
        case kResidentDown: {
            QString sex;
            Panel_W_Age->setText(Class_W_SubFunction::Nai_Calc_T(Clock::todayYmd(), Mask_W_In[1]->text().trimmed(), sex));
            Panel_W_Sex->setText(sex);
            Text_W_In[1]->setFocus(Qt::TabFocusReason);
            break;
        }
        default:
            // The Tab reason passes the test in eventFilter, so the new box gets its focus-in
            // work.
            if (QWidget *w = boxAt(to))
                w->setFocus(Qt::TabFocusReason);
            break;
        }
        return true;
    }
    return false;
}

// Does the work due when a box or grid is entered. Lists and other widgets that are not line edits
// need none.
void RegistrationPanelWidget::boxFocused(QWidget *box)
{
    if (box == Sp_W_Family) {
        Class_W_SubFunction::HanYoung_Change(QStringLiteral("k"), Sp_W_Family);
        setPaneForFamily(true);
        return;
    }
    if (box == Sp_W_JoHap) {
        setPaneForFamily(false);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(box);
    if (!edit)
        return;
    if (edit == Mask_W_In[0]) {
        // Tells focusChartNumberBox that this work has already been done.
        m_chartBoxEntered = true;
        // Entering the chart-number box starts a new patient. The clear must come before the
        // proposal, since it rewrites the boxes from its own copy of the panel.
        Clear_Person_Panel(false);
        paymentPanels().Clear_JangBu_Panel();
        if (autoChartNumbers())
            proposeChartNumber();
    }
    const bool masked = edit == Mask_W_In[0] || edit == Mask_W_In[1] || edit == Mask_W_In[2];
    Class_W_SubFunction::Text_Block(edit, true, masked ? 1 : 0);
}

// Enter in the chart-number box: loads the patient and moves on to the name. Hyphens are taken out
// with a message and the load still goes ahead, so 12-34 is looked up as 1234.
void RegistrationPanelWidget::chartNumberEntered()
{
    QString chartNo = Mask_W_In[0]->text();
    if (chartNo.contains(QLatin1Char('-'))) {
        chartNo.remove(QLatin1Char('-'));
        // The box has to be corrected before the load, which reads the number from there and not
        // from this variable.
        Mask_W_In[0]->setText(chartNo);
        MsgBox(QStringLiteral("챠트번호에 '-'를 사용할 수 없습니다.\r\n\r\n챠트번호에 '-'를 \r\n\r\n챠트번호를 확인 하세요."));
    }
    Load_Patient(false);
    const SetupRecord &s = Setup_Rec();
    if (s.Kwa(s.User.UserKwaTabIndex).Jin.Bank_List_Use_B)
        paymentPanels().Load_Passbook_Rows(chartNo.trimmed(), m_workingDate);
    Text_W_In[0]->setFocus(Qt::TabFocusReason);
}

// Enter in the resident-number box. An empty box takes over the chart number, then age and sex are
// worked out, and a patient with the same number under another chart may be loaded instead.
void RegistrationPanelWidget::residentNumberEntered()
{
    if (Mask_W_In[1]->text().trimmed().isEmpty())
        Mask_W_In[1]->setText(Mask_W_In[0]->text());
    QString sex;
    Panel_W_Age->setText(Class_W_SubFunction::Nai_Calc_T(Clock::todayYmd(), Mask_W_In[1]->text().trimmed(), sex));
    Panel_W_Sex->setText(sex);
    // The focus moves on before the search, so the early returns below leave the cursor in the
    // next box.
    Text_W_In[1]->setFocus(Qt::TabFocusReason);
    const QString chartNo = Mask_W_In[0]->text().trimmed();
    const QString juMin = Mask_W_In[1]->text().trimmed();
    if (chartNo.isEmpty() || juMin.isEmpty())
        return;
    Class_W_Rec_Person other;
    if (!other.Find_JuMin_B(juMin, chartNo))
        return;
    const QString text = QStringLiteral("환자성명 : ") + other.JuMin_Name_T + QStringLiteral("\r\n\r\n챠트번호 : ")
                         + other.JuMin_ChartNo_T
                         + QStringLiteral("\r\n\r\n과 같은 주민번호로 존재하는 신상이 있습니다.\r\n\r\n위 신상으로 전환할까요?");
    if (MsgBox(text, Msg::YesNo | Msg::Question, QStringLiteral("같은 신상 존재")) != Msg::Yes)
        return;
    // The other number goes into the box ahead of the clear and the load, because both start from
    // what the boxes hold.
    Mask_W_In[0]->setText(other.JuMin_ChartNo_T);
    Clear_Person_Panel(false);
    paymentPanels().Clear_JangBu_Panel();
    Load_Patient(false);
    Text_W_In[0]->setFocus(Qt::TabFocusReason);
}

// Fills the address from the postal code. The first address line is replaced, while the second is
// filled only if it is empty, so details typed earlier survive. An empty or unknown code leads to
// the first address line for typing.
void RegistrationPanelWidget::postalCodeEntered()
{
    const QString code = Mask_W_In[2]->text().trimmed();
    Class_W_Rec_Post post;
    if (code.isEmpty() || !post.Find_B(code, true)) {
        Text_W_In[4]->setFocus(Qt::TabFocusReason);
        return;
    }
    Mask_W_In[2]->setText(post.Code_T.trimmed());
    Text_W_In[4]->setText(post.Nm_T.trimmed());
    if (Text_W_In[5]->text().trimmed().isEmpty())
        Text_W_In[5]->setText(post.MyNm_T.trimmed());
    Text_W_In[5]->setFocus(Qt::TabFocusReason);
}

void RegistrationPanelWidget::addressEntered()
{
    const QString text = Text_W_In[4]->text().trimmed();
    // One to six characters are taken as a search text for the postal-code window; from seven on
    // the text counts as an address and the cursor just moves on.
    if (text.isEmpty() || text.size() > 6) {
        Text_W_In[5]->setFocus(Qt::TabFocusReason);
        return;
    }
    Public_Dim().Program_I = kPostPickMode;
    // Code_T carries the search text into the window and the picked code back out. It must be read
    // after the window closes and before the reset below, which runs whether or not the window
    // opened.
    Public_Dim().Code_T = text;
    const bool opened = DeskRegistry::open(QStringLiteral("frm_W_Data_Post"), true);
    const QString code = opened ? Public_Dim().Code_T.trimmed() : QString();
    Public_Dim().Program_I = 0;
    Public_Dim().Code_T.clear();
    if (code.isEmpty())
        return;
    Mask_W_In[2]->setText(code);
    // The found code takes the same path as a typed one, so address and focus are set in one
    // place.
    postalCodeEntered();
}
