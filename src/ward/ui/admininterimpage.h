#pragma once
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QMenu;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

namespace orv::chartwin {
class ChartWindow;
} // namespace orv::chartwin

namespace orv::ward {

struct DepositPanels;

// The administration chart's interim page: the stays of the open patient
// (rebuilt from its admission grid each time the page is shown), the
// period, the deposits with one amount column, the totals panels (the
// window's own Panel_W_IpCalc, placed into this page) and the older receipt
// sheet with its issue list. A double click on a stay or the chart's command
// 16 bills it on the older sheet; command 17 stores that sheet and prints
// it. The sheet's pop-up menu stores, deletes and prints the receipt; a
// double click on the list reopens one.
class AdminInterimPage : public QWidget
{
    Q_OBJECT
public:
    AdminInterimPage(orv::chartwin::ChartWindow &window, QWidget *parent = nullptr);
    ~AdminInterimPage() override;

    // The page of the chart window whose screen is `screen`; none while the
    // window has no such page.
    static AdminInterimPage *of(const orv::chart::ChartScreen &screen);

    orv::app::SpreadView *Sp_W_IpInfYs = nullptr;
    orv::app::SpreadView *Sp_W_IpJangbu = nullptr;
    orv::app::SpreadView *Sp_W_IpYsList = nullptr;
    orv::app::SpreadView *Sp_W_IpYs = nullptr;
    std::array<QDateEdit *, 2> Date_W_IpCalc{};
    // "개인별 발급 현황": the list only of the interim bill's patient.
    QCheckBox *Check_W_IpYS = nullptr;
    // The older sheet's pop-up menu "입원영수증 관리".
    QMenu *Menu_W_Ip_Ys = nullptr;
    // The page printer (a PDF printer in tests).
    std::function<std::unique_ptr<QPrinter>()> pagePrinter;

    // The interim bill of the stay chosen in the stay list over the period.
    void Ip_Mid_Calc_Show();
    // Row `row` of the stay list chosen: its dates into the pickers (the end
    // today while the stay runs), then the bill.
    void stayChosen(int row);
    // The older sheet's left copy copied onto the right one and printed in
    // landscape; nothing stored.
    void printReceipt();
    // Command 17: the older sheet stored and the list reloaded, then printed.
    void saveAndPrintReceipt();
    // The older list, of the interim bill's patient when ticked.
    void IpYsList_Load();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void depositChanged(int row);
    // The deposits of the calculated stay read again, and their panels.
    void readDepositsAgain();
    void showDepositPanels(const DepositPanels &panels);
    QLabel *panel(int index) const;

    orv::chartwin::ChartWindow &m_window;
    orv::chart::ChartScreen &m_screen;
    // The page's key among the pages (the window's screen, gone before the
    // page when the window closes).
    const orv::chart::ChartScreen *m_key;
};

} // namespace orv::ward
