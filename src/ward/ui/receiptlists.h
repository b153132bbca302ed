#pragma once
#include "app/grid/spreadmodel.h"

#include <QObject>

#include <array>
#include <functional>

class QCheckBox;
class QDateEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class frm_W_Ip_Inf;

namespace orv::app {
class SpreadView;
} // namespace orv::app
namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

// The inpatient receipts kept, as the ward window and the administration
// chart show them: the issue lists, reopening, re-saving, storing and
// deleting a receipt, and the sheets worked out again after an edit.
namespace orv::ward {

// The question before a receipt goes: Yes and No, No the default.
bool confirmReceiptDelete(const QString &text, const QString &title);
// "영수증 발급대장을 삭제합니다?" / "삭제", asked before a list row goes.
bool confirmListDelete();
// "영수증을 삭제 합니다." / "영수증 삭제", asked before the sheet's receipt goes.
bool confirmSheetDelete();

// Older-list row `row` reopened on the screen's older sheet (its date and
// number as listed); nothing for a row outside the list.
void openOlderListRow(orv::chart::ChartScreen &screen, int row);
// The older sheet stored, then the older list reloaded.
void saveOlderSheet(orv::chart::ChartScreen &screen);
// After the question, the receipt the older sheet shows deleted and the
// older list reloaded.
void deleteOlderSheet(orv::chart::ChartScreen &screen);
// The receipt menu's items "영수증 저장", "영수증 삭제" and "영수증 출력"
// added to `menu` with separators between them.
void addReceiptMenuItems(QMenu *menu, const std::function<void()> &save, const std::function<void()> &remove,
                         const std::function<void()> &print);
// A right click on `view` shows `menu` there.
void popUpOnRightClick(orv::app::SpreadView *view, QMenu *menu);

// The ward window's receipt issue lists (`Tab_W_YSList`): the current
// receipts of the shared ledger and the older-form receipts, with what the
// receipt menu, ribbon command 13 and the sheets do with them.
class WardReceiptLists : public QObject
{
    Q_OBJECT
public:
    explicit WardReceiptLists(frm_W_Ip_Inf &window);
    ~WardReceiptLists() override;

    // The tab set of both lists.
    QWidget *build(QWidget *parent);
    // The receipt sheets' recalculation and pop-up menu, once the sheets'
    // page exists.
    void attachSheets(QMenu *receiptMenu);

    QTabWidget *Tab_W_YSList = nullptr;
    // The current list: its dates (both today when the window opens), the
    // patient tick box, search and delete.
    QCheckBox *Check_W_IpYS_New = nullptr;
    std::array<QDateEdit *, 2> Date_W_YsList{};
    QPushButton *Com_W_ipYs_Search_New = nullptr;
    QPushButton *Com_W_ipYs_Delete_New = nullptr;
    orv::app::SpreadModel IpYsListNew;
    orv::app::SpreadView *Sp_W_IpYsList_New = nullptr;
    // The older list.
    QCheckBox *Check_W_IpYS = nullptr;
    QPushButton *Com_W_ipYs_Delete = nullptr;
    orv::app::SpreadView *Sp_W_IpYsList = nullptr;
    // Set while the current list is stored again.
    bool YsReSave_B = false;

    // The current list by the dates and the patient tick box; nothing while
    // the list is stored again.
    void IpYsList_New_Load();
    // The older list, of the interim bill's patient when ticked.
    void IpYsList_Load();
    // Current-list row `row` opened on the current sheets; its patient
    // becomes the window's, and the bill's stay that of the receipt when
    // the stay list has it.
    void openListedReceipt(int row);
    // Every receipt of the current list opened and stored again (its
    // landscape sheet, with the printed mark as stored).
    void reSave();
    // The active row of the current list deleted, after the question.
    void deleteListedReceipt();
    // The active row of the older list deleted, after the question.
    void deleteOlderListed();
    // "영수증 저장": the sheet of the receipt page shown.
    void saveShownReceipt();
    // Ribbon command 13 "저  장": the same, the portrait page marked printed
    // on both current sheets first.
    void ribbonSave();
    // "영수증 삭제": the receipt of the sheet shown, after the question.
    void deleteShownReceipt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frm_W_Ip_Inf &m_window;
};

} // namespace orv::ward
