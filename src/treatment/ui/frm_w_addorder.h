#pragma once
#include "app/grid/spreadmodel.h"
#include "treatment/orders/orderbundles.h"

#include <QDialog>

#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// "추가 Order 정보": the additional orders of the visit the doctor's chart
// handed over in Public_Dim, the patient's past additional orders and the
// order bundles, from which lines are copied into the visit's grid. Modal;
// everything loads at the first activation, nothing is saved without a save
// button. Every operation reads the visit key from the window: the chart
// number panel, the date box and the department panel.
class frm_W_AddOrder : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_AddOrder(QWidget *parent = nullptr);

    orv::app::SpreadModel Sp_W_AddOrder{0, 6};
    orv::app::SpreadModel Sp_W_AddOrderOld{0, 6};
    orv::app::SpreadModel Sp_W_RtHead{0, 4};
    orv::app::SpreadModel Sp_W_RtList{0, 5};
    orv::app::SpreadModel Sp_W_Rt2{0, 4};
    orv::app::SpreadModel Sp_W_RtList2{0, 5};
    orv::app::SpreadModel Sp_W_RtList_In{0, 5};

    // The visit the window works on, as its panels and date box show it.
    orv::treatment::VisitKey visit() const;

    void LoadAdditionalOrders();
    void SaveAdditionalOrders();
    void LoadAdditionalOrderHistory();
    void LoadBundleHeads();
    void LoadBundleLines(orv::app::SpreadModel &heads, orv::app::SpreadModel &lines);
    void SaveOrderBundle();
    // A code typed into column 1 of `grid` (the visit's grid or the bundle
    // editor) at `row`: an empty code empties the row, "?" opens the drug
    // and fee search, the name at the visit date goes into column 2.
    void codeEntered(orv::app::SpreadModel &grid, int row);
    // Clicks on rows of the grids (rows from 1).
    void Sp_W_AddOrderOld_Click(int row);
    void Sp_W_RtHead_DblClick(int row);
    void Sp_W_RtList_Click(int row);
    void Sp_W_Rt2_DblClick(int row);
    void Sp_W_RtList2_Click(int row);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    std::array<QLabel *, 5> Panel_W_Inf{};
    QDateEdit *DateCombo_W_Slip = nullptr;
    QLabel *Panel_W_Kwa = nullptr;
    orv::app::SpreadView *Sp_W_AddOrderView = nullptr;
    QPushButton *Com_W_Insert = nullptr;
    QPushButton *Com_W_Del = nullptr;
    QPushButton *Com_W_Clear = nullptr;
    QPushButton *Com_W_Exit = nullptr;
    QTabWidget *Tab_W_Sel = nullptr;
    QComboBox *Combo_W_Kwa = nullptr;
    QDateEdit *Date_W_OldSt = nullptr;
    QDateEdit *Date_W_OldEnd = nullptr;
    QPushButton *Com_W_Open_Old = nullptr;
    orv::app::SpreadView *Sp_W_AddOrderOldView = nullptr;
    orv::app::SpreadView *Sp_W_RtHeadView = nullptr;
    orv::app::SpreadView *Sp_W_RtListView = nullptr;
    orv::app::SpreadView *Sp_W_Rt2View = nullptr;
    orv::app::SpreadView *Sp_W_RtList2View = nullptr;
    orv::app::SpreadView *Sp_W_RtList_InView = nullptr;
    std::array<QLineEdit *, 4> Text_W_Rt{};
    QPushButton *Com_W_Insert_Rt = nullptr;
    QPushButton *Com_W_Del_Rt = nullptr;
    QPushButton *Com_W_Clear_Rt = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void firstActivation();
    void deleteAdditionalOrders();
    void deleteOrderBundle();
    void clearBundleEditor();
    // The edited bundle's key from Text_W_Rt(0) to (2).
    orv::treatment::BundleKey editedBundle() const;

    bool m_activated = false;
};
