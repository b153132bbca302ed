#pragma once
#include "app/ui/setup/setuppage.h"

#include <QDialog>

#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTabBar;
class QTabWidget;
namespace orv::app {
class SpreadModel;
} // namespace orv::app

// "OrvSql2002 Setup": the settings of every claim department (the tabs of
// the department strip, one slot of `Setup_Rec` each) and the logged-in
// user's own options. It edits `Setup_Rec` in place: moving between
// department tabs gathers the shown slot into the record and shows the
// chosen one; "저    장" stores the record. Opened modally; loaded at each
// opening.
class frm_W_Setup : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Setup(QWidget *parent = nullptr);

    // The department slot (1..10) the department pages show.
    short ShownSlot_I = 1;
    // True from loading until the first activation.
    bool FirstActivate_B = true;

    // The first activation: reloads the settings of the logged-in user,
    // shows slot 1, builds the department tabs, sets up the maintenance
    // controls. Later activations (a return from the usage dialog) do nothing.
    void Form_Activate();

    // Record to screen: the count and the user pages, then department slot s.
    void ShowSettings(short s);
    // Screen to record, in the same order, after an open list-cell edit has
    // gone into its cell. A strict field whose text is not a number keeps its
    // member and is named in a message.
    void GatherSettings(short s);

    // Enter in the count field: corrects the count, rebuilds the department tabs.
    void Kwa_Tab_Rebuild();
    // The user picks department tab k (1..).
    void Kwa_Tab_Select(int k);

    // "저    장": gathers the shown slot and stores the record; true when stored.
    bool SaveSettings();
    // "모든 사용자 적용": saves, then copies the printer rows to every user.
    void ApplyPrinterSettingsToAllUsers();
    // "적  용": logs in as the user picked in the maintenance list.
    void User_Switch();
    // Click in "처방용법 기본값": the usage dialog.
    void DefYB_Click();
    // The title buttons: 0 minimise, 1 maximise, 2 close after a question.
    void HeadCom_Click(int index);

    QLineEdit *Text_W_AskSu = nullptr;
    QTabBar *Tab_W_Kwa = nullptr;
    QComboBox *Combo_UserList = nullptr;
    QAbstractButton *Ribbon_W_Command[4] = {};
    QAbstractButton *Ribbon_W_HeadCom[3] = {};
    orv::app::SpreadModel *Sp_W_HangMok = nullptr;

    // The masked box that asks the password of the user switch; tests replace it.
    std::function<QString(const QString &prompt, const QString &title)> passwordBox;
    // The installed printers' names; tests replace them.
    std::function<QStringList()> printerNames;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHead();
    QWidget *buildKwaPages();
    QWidget *buildUserPages();
    QWidget *buildHangPage();
    QWidget *buildBottom();
    QWidget *page(const orv::app::SetupPages::Page &spec, std::vector<orv::app::SetupPages::Bound> &out);
    void fillLoadedLists();
    void connectCommands();

    void showBound(const orv::app::SetupPages::Bound &b, short slot);
    void gatherBound(const orv::app::SetupPages::Bound &b, short slot);
    void showHang(short slot);
    void gatherHang(short slot);
    void selectTab(int k);
    void showSlot(short k);
    void department_Relabel(const QComboBox *combo, int index);
    void userList_Fill();

    std::vector<orv::app::SetupPages::Bound> m_userBound;
    std::vector<orv::app::SetupPages::Bound> m_kwaBound;
    QLineEdit *m_defYB = nullptr;
};
