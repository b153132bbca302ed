#pragma once
#include "app/grid/spreadmodel.h"
#include "app/ui/gridprinter.h"
#include "chart/screen/chartscreen.h"

#include <QList>
#include <QWidget>

#include <array>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenuBar;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;

namespace orv::app {
class SpreadView;
} // namespace orv::app
namespace orv::ward {
struct DepositPanels;
class WardReceiptLists;

class WardOrderSheetPage;
} // namespace orv::ward

// "입원관리": the ward's desk, a shell around five pages: the ward board
// with the admission and discharge list, the nurse chart, the order sheet,
// the patient's admission record and the interim bill. It works on the
// patient of the hand-over record (Public_Dim): it reads it at its first
// showing, and a bed picked on the board rewrites it, so that the window
// that opened the ward carries on with that patient. Closing saves nothing.
class frm_W_Ip_Inf : public QWidget
{
    Q_OBJECT
public:
    explicit frm_W_Ip_Inf(QWidget *parent = nullptr);
    ~frm_W_Ip_Inf() override;

    // The open ward window, if any.
    static frm_W_Ip_Inf *current();

    // Patient panels: 0 name, 1 resident number, 2 sex, 3 age, 4 chart number.
    QList<QLabel *> Panel_W_Inf;
    // Pages 1 "입원실 현황판" .. 5 "입원 중간 계산".
    QTabWidget *SSTab_W_Chart = nullptr;
    // Page 1: the board view and the list view of one grid.
    QTabBar *Tab_IpTe = nullptr;
    QTabBar *Tab_W_Room = nullptr;
    QCheckBox *Check_W_RoomOption = nullptr;
    QPushButton *Com_W_IpPrint = nullptr;
    QComboBox *Cbo_Kwa = nullptr;
    QList<QDateEdit *> Date_W_IpTe;
    QList<QRadioButton *> Option_IpTe;
    QLabel *Panel_IpTe = nullptr;
    orv::app::SpreadModel Room{0, 18};
    orv::app::SpreadView *Sp_W_Room = nullptr;
    // The pages' grids (nurse chart, order sheets, admission grid, stay list,
    // deposits, receipt lists) on a screen of the administration variant,
    // whose admission panel has the ward's rows 1 to 66.
    orv::chart::ChartScreen screen{orv::chart::ChartVariant::Administration};
    orv::app::SpreadView *Sp_W_IpInf = nullptr;
    QLabel *Panel_W_Chart_21 = nullptr;
    // Page 5: the stay list, and the receipt sheets (0 landscape, 1
    // portrait) that the interim bill fills; the last approval's outcome.
    orv::app::SpreadView *Sp_W_IpInfYs = nullptr;
    std::array<orv::app::SpreadModel, 2> Sp_W_YoungSu;
    // The receipt sheets' pages: 1 landscape, 2 portrait, 3 the older form.
    QTabWidget *Tab_W_YS = nullptr;
    orv::app::SpreadView *Sp_W_IpJangbu = nullptr;
    bool approved = false;
    QList<QLabel *> Panel_W_IpCalc;
    QComboBox *Combo_W_Printer = nullptr;
    // The period of the interim bill: 0 "입원시작일", 1 "입원 끝 일".
    QList<QDateEdit *> Date_W_IpCalc;
    // The receipt issue lists and what is done with the receipts kept.
    orv::ward::WardReceiptLists *receiptLists = nullptr;

    // Page 3: the order sheet with its date picker DateCombo_W_Slip.
    orv::ward::WardOrderSheetPage *orderSheet = nullptr;
    // Ribbon commands 0 to 13, by index.
    QList<QPushButton *> Ribbon_W_Command;
    QMenuBar *menuBar = nullptr;

    // The printer of the board and list prints (a PDF printer in tests).
    std::function<std::unique_ptr<QPrinter>()> pagePrinter;

    void Ward_Screen_Clear();
    void Load_Ward_Board();
    void IpTe_List_Load();
    // "다시 계산": the interim bill of the stay chosen in the stay list over
    // the period of the pickers, its deposits and totals.
    void Ip_Mid_Calc_Show();
    // A double click on stay list row `row`: its dates into the pickers
    // (the end today when it has none), then the interim bill.
    void stayChosen(int row);
    // "영수증 출력": the receipt page shown, printed.
    void printReceipt();
    // Opens the patient of a board row: with `withDepartment` (double
    // click) department and main diagnosis are handed over too.
    void RoomBoard_Patient_Open(int row, bool withDepartment = true);
    // Clicks on the board: a class tab, a column header.
    void roomTabClicked(int tab);
    void headerClicked(int col);
    void rightClicked(int row);
    void ribbonClicked(int index);
    // The menu item "&Chart": the previous charts for viewing only.
    void chartMenu();
    // Prints of the board ("Print") and of the list ("출  력").
    void printBoard();
    void printList();
    // The board print's options: border, headers, grid lines, the centred
    // title with today's date, landscape.
    orv::app::GridPrintOptions boardPrintOptions() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBoardPage(QWidget *page);
    void buildAdmissionPage(QWidget *page);
    void buildInterimPage(QWidget *page);
    void buildMenus();
    QPushButton *ribbon(int index, const QString &caption, QWidget *parent);
    void pageChanged(int index);
    void boardViewChanged(int tab);
    void firstActivation();
    void applyHiddenRows(const QList<bool> &hidden);
    void showPatientPanels();
    // A deposit row changed by the user: stored, and the panels 0 to 2 anew;
    // refused when its payment went elsewhere, and the deposits read again.
    void depositChanged(int row);
    // The deposits of the calculated stay read again, and their panels.
    void readDepositsAgain();
    void showDepositPanels(const orv::ward::DepositPanels &panels);

    bool m_firstActivation = true;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};
