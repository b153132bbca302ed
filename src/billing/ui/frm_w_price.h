#pragma once
#include "billing/desk/cashdeskmodel.h"

#include <QDialog>
#include <QRect>

#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace orv::app {
class SpreadView;
}
namespace orv::chart {
class CashDesk;
}

// "진료비": the cash desk, shown modally by the chart save of both chart
// windows. It works on the chart being saved (ChartRec(), Bank_Paid(),
// Bank_New()) and the switches and counters of `desk`; the rules are
// CashDeskModel's, the window shows them and hands the user's edits back.
// Opened at its first activation; every way out ends in the unload.
class frm_W_Price : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Price(orv::chart::CashDesk &desk, QWidget *parent = nullptr);
    ~frm_W_Price() override;

    orv::billing::CashDeskModel &model() { return m_model; }
    // The first tab's size on a screen whose available area is `available`:
    // its design size with the order list beside the bill, held to the
    // area (never below the design size).
    QSize billTabsSize(const QRect &available) const;
    // Sizes the first tab and the window for such a screen and centres the
    // window there.
    void openIn(const QRect &available);

    QTabWidget *SSActiveTabs1 = nullptr;
    orv::app::SpreadView *Sp_W_InPrice = nullptr;
    orv::app::SpreadView *Sp_W_SuNap = nullptr;
    orv::app::SpreadView *Sp_W_Bank = nullptr;
    orv::app::SpreadView *Sp_W_SuNapList = nullptr;
    std::array<orv::app::SpreadView *, 2> Sp_Ps{};
    // The receipt sheets 0, 4 and 5 (1 to 3 stay null).
    std::array<orv::app::SpreadView *, 6> Sp_W_YoungSu{};
    orv::app::SpreadView *Sp_W_Slip = nullptr;
    QPlainTextEdit *Text_W_YbAdd = nullptr;
    QPlainTextEdit *Text_W_ChamJo = nullptr;
    QPushButton *Com_W_YBAddInsert = nullptr;
    QPushButton *Com_W_ChamGoInsert = nullptr;
    std::array<QComboBox *, 8> Combo_W_Printer{};
    std::array<QRadioButton *, 4> Option_W_PsPaper{};
    std::array<QRadioButton *, 5> Option_W_YsPaper{};
    std::array<QCheckBox *, 4> Check_W_Option{};
    QCheckBox *Check_W_PsDis = nullptr;
    QLineEdit *Mask_W_Ps = nullptr;
    QLineEdit *Mask_W_YoungSuMesu = nullptr;
    QLabel *Panel_W_KiKan = nullptr;
    QLabel *Panel_W_MeSu = nullptr;
    QPushButton *Com_W_Prt = nullptr;
    QPushButton *Com_W_Exit = nullptr;
    std::array<QAbstractButton *, 2> Ribbon_W_Command{};

    // The layout files of the two prescription grids.
    static QString psLayoutPath(int index);

    // The opening sequence (first activation only).
    void Form_Activate();
    // The close button, Esc.
    void Com_W_Exit_Click();
    // The print button, Ins.
    void Com_W_Prt_Click();
    void Ribbon_W_Command_Click(int index);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void done(int r) override;

private:
    void buildTabs();
    QWidget *buildBillPage();
    QWidget *buildPrinters();
    QWidget *buildPrescriptionOptions();
    QWidget *buildPaperOptions();
    QWidget *buildGridPage(orv::app::SpreadView *view, QAbstractButton *save = nullptr);
    QWidget *buildReceiptPage(int index);
    QWidget *buildOrderPage();
    void connectPapers();
    void connectGrids();
    void watchKeys();
    void tabChanged(int index);
    void placeButtons();
    void showModel();
    void takeControls();
    void applyFocus();
    // Every typed amount read as the write-back reads it; one refused is
    // told, with the cursor on its cell, and the desk stays open.
    bool typedAmountsRead();
    // Shows the model's notices, then empties them.
    void showNotices();
    bool windowKey(int key);
    bool billKey(int key);
    bool collectionKey(int key);

    // Runs a step of the model with the grids' change handlers off, then
    // shows the model and the notices the step left.
    template <typename F>
    void modelStep(F &&step);

    orv::billing::CashDeskModel m_model;
    QRect m_tab1Geometry;
    QSize m_billTabs;
    bool m_filling = false;
    bool m_unloaded = false;
};

namespace orv::billing {

// Installs the cash desk window as the chart's CashDesk.
void installCashDeskWindow();

} // namespace orv::billing
