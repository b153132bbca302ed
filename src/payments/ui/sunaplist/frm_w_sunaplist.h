#pragma once
#include "app/grid/spreadmodel.h"
#include "payments/lists/paymentlistfilter.h"

#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPoint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace orv::app {
class SpreadView;
}
namespace orv::payments {
class DepartmentRoomTabs;
}

// " 수납집계현황표": the payment list window. Page 1 the visits of a period
// with their payments, 2 the receipts (re-issue in three layouts, receipt
// ledger, certificates), 3 the cash ledger, 4 the payment register; the
// filter controls above serve the three lists. Opened modally by name; one
// instance, which keeps its state while hidden; closing it unloads it, so
// the next opening loads afresh.
class frm_W_SuNapList : public QDialog
{
    Q_OBJECT
    // The callers set and read these by name.
    Q_PROPERTY(bool CallFromPerson MEMBER CallFromPerson)
    Q_PROPERTY(int PersonTabindex MEMBER PersonTabindex)
public:
    explicit frm_W_SuNapList(QWidget *parent = nullptr);

    // Both refuse (with the rights message, nothing shown) when the user's
    // payment level is 0, whoever opens the window.
    int exec() override;
    void setVisible(bool visible) override;

    // Set by reception before it shows the window; not consulted here.
    bool CallFromPerson = false;
    // 2, 3 or 4 when a row's popup menu sent the user to that front-desk page.
    int PersonTabindex = 0;

    // The receipt loaded on page 2, set by the receipt loads.
    QString YsChartNo_T, YsYmd_T;
    short YsKwa_I = 0, YsIpWe_I = 0;
    double YsHyunkum_S = 0;
    QString PersonJuMin_T;
    bool Loading_B = true;
    // Set while the certificate visit list (sheet 7) is being filled: its
    // ticks then rebuild nothing.
    bool CertLoading_B = false;

    QTabWidget *Tab_M_Sunap = nullptr;
    QTabWidget *SSActiveTabs1 = nullptr;
    QDateEdit *DateCombo_W_Slip[10] = {};
    // The date of DateCombo_W_Slip[index] as "YYYYMMDD".
    QString slipYmd(int index) const;
    QComboBox *Combo_W_Kwa[4] = {};
    QComboBox *Cbo_M_YSPrint[4] = {};
    // The receipt sheets: 0 simple receipt, 1 pre-revision form, 2 the
    // reissued visits' keys, 3 certificate form, 4 certificate text, 5 and 6
    // formal receipts, 7 the certificate's visit list.
    enum ReceiptSheet {
        SimpleReceiptSheet = 0,
        PreRevisionSheet = 1,
        VisitKeysSheet = 2,
        CertificateFormSheet = 3,
        CertificateTextSheet = 4,
        CertificateVisitsSheet = 7,
    };
    orv::app::SpreadModel YoungSu[8];
    orv::app::SpreadView *Sp_W_YoungSu[8] = {};
    orv::app::SpreadModel IpYsList[2];
    orv::app::SpreadView *Sp_W_IpYsList_New[2] = {};
    QPushButton *Com_W_ipYs_Insert_New[2] = {};
    QPushButton *Com_W_ipYs_Delete_New[2] = {};
    QPushButton *Cmd_H_Hyunkum[4] = {};
    QCheckBox *Check_W_IpYS_New[2] = {};
    QPushButton *Cmd_Today = nullptr;

    QLabel *SSPanel1[8] = {};
    QComboBox *Combo_W_In = nullptr;
    QLineEdit *Mask_W_In = nullptr;
    QLineEdit *Text_W_In = nullptr;
    QCheckBox *Check_W_Check = nullptr;
    QComboBox *Combo_W_StTime[2] = {};
    QComboBox *Combo_W_EdTime[2] = {};
    QComboBox *Combo_W_Nurse = nullptr;
    QComboBox *Combo_W_SuNapChk = nullptr;
    QComboBox *Combo_W_JangBuChk = nullptr;
    QLabel *Panel_W_ilBan = nullptr;
    QLabel *Panel_W_Bi = nullptr;

    orv::payments::DepartmentRoomTabs *Tab_W_Degi = nullptr;
    orv::payments::DepartmentRoomTabs *Tab_W_JangBu = nullptr;
    orv::payments::DepartmentRoomTabs *Tab_W_Bank = nullptr;
    orv::app::SpreadModel SuNap, JangBu, Bank;
    orv::app::SpreadView *Sp_W_SuNap = nullptr;
    orv::app::SpreadView *Sp_W_JangBu = nullptr;
    orv::app::SpreadView *Sp_W_Bank = nullptr;

    QPushButton *Ribbon_W_Command[16] = {};
    // The record rows' popup menu of the three lists: "신상등록 화면으로",
    // "수납장부 화면으로", "통장식수납 화면으로".
    QMenu *MenuPersonTab = nullptr;

    // The filter the controls hold for the list of a department/room tab.
    orv::payments::PaymentListFilter currentFilter(const orv::payments::DepartmentRoomTabs *tabs) const;
    void VisitPaymentListLoad();
    void LedgerLoad();
    void PaymentTransactionListLoad();

    // A switch panel's state; toggling is the panel's double click.
    static bool switchOn(const QLabel *panel);
    static void setSwitch(QLabel *panel, bool on);

    // Runs ribbon command `index` as a handled press does.
    void runCommand(int index);
    static constexpr int kExitCommand = 1; // "Exit(Esc)"
    // "영수증대장 저장" of inner page 2 (0) or 3 (1).
    void ReceiptLedgerStore(int index);

    // The receipt pages (frm_w_sunaplist_receipts.cpp).
    // Fills receipt ledger list `p` (0 or 1), personal when its check box is ticked.
    void ReceiptLedgerLoad(int p);
    // "영수증대장 삭제" of list `p`: the active row's receipt, then list 0 reloaded and mirrored.
    void ReceiptLedgerDelete(int p);
    // Double click on row `row` of list `p`: the receipt onto sheet 5 (list 0) or 6 (list 1).
    void ReceiptLedgerOpen(int p, int row);
    // The user changed cell (row, col) of receipt sheet `sheet`.
    void ReceiptSheetEdited(int sheet, int row, int col);
    void SimpleReceiptPrint();
    void TaxDeductionPrint();
    // The formal text receipt of sheet `sheet` on the port of printer combo
    // `combo`; false (the error shown) when it did not go out.
    bool ReceiptTextPrint(int combo, int sheet);
    void TotalsReportPrint();

    // The list grids' behaviour (frm_w_sunaplist_grids.cpp), for Sp_W_SuNap,
    // Sp_W_JangBu and Sp_W_Bank.
    // A header click sorts rows 4 on by column `col`, ascending (left) or descending (right).
    void ListHeaderClick(orv::app::SpreadView *view, int col, bool rightButton);
    // The corner switches between the hide flags' edit mode and normal mode.
    void ListCornerClick(orv::app::SpreadView *view);
    bool listFlagsEdited(const orv::app::SpreadView *view) const;
    // A right click on record row `row`: the popup menu at `globalPos` when
    // the row has a chart number; whether it was shown.
    bool ListRecordRightClick(orv::app::SpreadView *view, int row, const QPoint &globalPos);
    // A double click on row `row` of the visit list hands its patient back and closes.
    void ListRecordDoubleClick(int row);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilters(QWidget *area);
    QWidget *buildListPage(orv::payments::DepartmentRoomTabs *&tabs, orv::app::SpreadModel &model,
                           orv::app::SpreadView *&view, const char *gridName, const char *tabsName);
    QWidget *buildReceiptPages();
    void buildRibbon(QWidget *area);
    void loadSteps();
    void fillFilterItems();
    void setUpListGrids();
    void applyHiddenColumns();
    void firstActivation();
    void tabChanged();
    void unload();
    void hideTotalsRows(orv::app::SpreadView *view);

    void wireReceiptPages();
    void wireListGrids();
    int listIndex(const orv::app::SpreadView *view) const;
    void personTab(int tab);
    void panelEvent(int index, QEvent::Type type);
    bool printReceiptSheet(const orv::app::SpreadModel &sheet, int choice, bool landscape);

    void printListReport(bool registerReport);
    void printReceipt(int command);
    void printFormal();
    bool printSheet(const orv::app::SpreadModel &sheet, const QString &printerName, bool landscape);

    QList<int> m_listWidths[3];
    bool m_listFlagsEdited[3] = {};
    bool m_loaded = false;
    bool m_activated = false;
};
