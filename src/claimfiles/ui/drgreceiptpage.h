#pragma once
#include "claimfiles/drgreceipt/drgreceiptform.h"
#include "claimfiles/drgreceipt/drgreceiptprint.h"
#include "claimfiles/drgreceipt/drgreceiptstore.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QDateEdit;
class QLayout;
class QPrinter;
class QPushButton;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::claimfiles {

class DrgPage;

// The DRG tab's sub-tab "영수증출력": the receipt form of the stay shown on
// the tab, the receipts stored in a date range, and the save, print and
// delete buttons.
class DrgReceiptPage : public QWidget
{
    Q_OBJECT
public:
    DrgReceiptPage(QWidget *parent, DrgPage &tab);
    ~DrgReceiptPage() override;

    drgreceipt::DrgReceiptForm form;
    std::array<orv::app::SpreadView *, 5> SpMView{};
    orv::app::SpreadModel *Spyslist = nullptr;
    orv::app::SpreadView *SpyslistView = nullptr;
    std::array<QDateEdit *, 2> Dateys{};
    std::array<QPushButton *, 3> Cmd_DRGYS{};
    drgreceipt::DrgPrintLayouts layouts;
    // The printer of the receipt (the workstation's default printer).
    std::function<std::unique_ptr<QPrinter>()> makePrinter;

    // The receipt tab selected: a new receipt of the stay shown, and the list.
    void showNewReceipt();
    void Drgys_List();
    void Drgys_ReCalcPrice();
    void Cmd_DRGYS_Click(int index);
    // A click on Spyslist: row 0 is the header row.
    void Spyslist_Click(int row);
    // Prints the form as `copyKind` (drgreceiptprint.h); false when the
    // printer could not be started.
    bool Drgys_PrintMoney(const QString &copyKind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildForm();
    QLayout *buildList();
    void askAndPrint();
    DrgPage &m_tab;
    QList<drgreceipt::ReceiptKey> m_listed;
};

} // namespace orv::claimfiles
