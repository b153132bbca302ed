// The commands of the settings window: save, copy of the printer settings,
// user switch, usage dialog and the title buttons.
#include "app/ui/setup/frm_w_setup.h"

#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/titlebuttons.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setupstore.h"
#include "app/text/trimspaces.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

using namespace orv::app;

namespace {
constexpr short kUsageProgram = 12;
constexpr short kUsagePrescriptionKind = 3;
constexpr int kUserIdFrom = 30;
constexpr int kUserIdChars = 30;
} // namespace

void frm_W_Setup::connectCommands()
{
    const std::function<void()> commands[] = {
        [this] { SaveSettings(); },
        [this] { close(); },
        [this] { User_Switch(); },
        [this] { ApplyPrinterSettingsToAllUsers(); },
    };
    for (int i = 0; i < 4; ++i) {
        QAbstractButton *b = Ribbon_W_Command[i];
        connect(b, &QAbstractButton::clicked, this, [b, run = commands[i]] {
            if (Class_W_SubFunction::Ribbon_Click_B(b))
                run();
        });
    }
    for (int i = 0; i < 3; ++i)
        connect(Ribbon_W_HeadCom[i], &QAbstractButton::clicked, this, [this, i] { HeadCom_Click(i); });
}

bool frm_W_Setup::SaveSettings()
{
    GatherSettings(ShownSlot_I);
    return Msg::show(SetupStore::SaveSettings(Setup_Rec(), UserRec().UserId_T));
}

// The copy follows only a save that stored the user's own rows.
void frm_W_Setup::ApplyPrinterSettingsToAllUsers()
{
    if (SaveSettings())
        Msg::show(SetupStore::ApplyPrinterSettingsToAllUsers(Setup_Rec().User));
}

// The chosen user's password is asked in a masked box, never kept: the
// list carries names and ids only.
void frm_W_Setup::User_Switch()
{
    frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance();
    const QString id = trimSpaces(Combo_UserList->currentText().mid(kUserIdFrom, kUserIdChars));
    if (!main || id.isEmpty())
        return;
    const QString password = passwordBox(QStringLiteral("'%1' 사용자의 Password?").arg(id), QStringLiteral("사용자 전환"));
    if (trimSpaces(password).isEmpty())
        return;
    main->LogOut_W();
    main->Text_W_LogIn[0]->setText(id);
    main->Text_W_LogIn[1]->clear();
    main->LogIn_W(id, password);
    showSlot(1);
    Kwa_Tab_Rebuild();
}

void frm_W_Setup::DefYB_Click()
{
    Class_W_SubFunction::Public_Dim_Clear();
    Public_Dim().Code_T = trimSpaces(m_defYB->text());
    Public_Dim().Program_I = kUsageProgram;
    Public_Dim().Kind_I = kUsagePrescriptionKind;
    if (DeskRegistry::open(QStringLiteral("frm_W_YbSelect"), true))
        m_defYB->setText(Public_Dim().Code_T);
}

void frm_W_Setup::HeadCom_Click(int index)
{
    if (titleButtonClicked(this, index, QStringLiteral("OrvSql2002 설정을 종료합니다.")))
        close();
}

bool frm_W_Setup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_defYB && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        DefYB_Click();
    return QDialog::eventFilter(watched, event);
}
