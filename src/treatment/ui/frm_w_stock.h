#pragma once
#include "app/grid/spreadmodel.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// The stock window "재고관리": suppliers with their figures, the drugs each
// supplier delivers with the drug search and the initial stock (first tab),
// and the tabs of the ledger and of the usage posting. Modeless, one
// instance; the list bar's "재고관리" opens it by name.
class frm_W_Stock : public QWidget
{
    Q_OBJECT
public:
    explicit frm_W_Stock(QWidget *parent = nullptr);

    // The window's width in twips, centred on the screen.
    static constexpr int kWidthTwips = 15360;

    // The supplier of the code in Text_W_Stock(0): the card, its drugs and figures.
    void loadSupplier();
    // Empties the card but for the code, its drugs and its figures.
    void Office_Screen_Clear();
    void Office_List_Read();
    void listSupplierDrugs();
    // A double click on row `row` of the supplier list.
    void Sp_W_OfficeList_DblClick(int row);
    void Com_W_Office_Clear_Click();
    void Com_W_Office_Insert_Click();
    void Com_W_Office_Delete_Click();
    void Com_W_Office_Exit_Click();
    void Com_W_Medi_Add_Click();
    void Com_W_Medi_Del_Click();
    void Com_W_Medi_DefJego_Click();
    // Enter in the postal-code box: the look-up.
    void postalCodeEntered();
    // Enter in address line 1: the picker for a search word of 1 to 6 characters.
    void addressEntered();

    QTabWidget *SSTab1 = nullptr;
    std::array<QLineEdit *, 11> Text_W_Stock{};
    QLineEdit *Mask_W_Stock = nullptr;
    QPushButton *Com_W_Office_Clear = nullptr;
    QPushButton *Com_W_Office_Delete = nullptr;
    QPushButton *Com_W_Office_Insert = nullptr;
    QPushButton *Com_W_Office_Exit = nullptr;
    QPushButton *Com_W_Medi_Add = nullptr;
    QPushButton *Com_W_Medi_Del = nullptr;
    QPushButton *Com_W_Medi_Open = nullptr;
    QPushButton *Com_W_Medi_DefJego = nullptr;
    std::array<QLineEdit *, 4> Text_W_Search{};
    std::array<QComboBox *, 7> Combo_W_Search{};
    std::array<QCheckBox *, 4> Check_W_Search{};
    orv::app::SpreadView *Sp_W_OfficeListView = nullptr;
    orv::app::SpreadView *Sp_W_StockOfficeView = nullptr;
    orv::app::SpreadView *Sp_W_StockMediListView = nullptr;
    orv::app::SpreadView *Sp_W_MediListView = nullptr;

    orv::app::SpreadModel Sp_W_OfficeList;
    orv::app::SpreadModel Sp_W_StockOffice;
    orv::app::SpreadModel Sp_W_StockMediList;
    orv::app::SpreadModel Sp_W_MediList;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildSupplierTab();
    QWidget *buildCard();
    QWidget *buildDrugs();
    QWidget *buildSearch();
    // The card's keyboard table: Enter, Down or Up in the box `box`
    // (0-10 the text boxes, 11 the postal-code box).
    bool cardKey(QLineEdit *box, int key);
    void searchFrom(bool fromText, int index);
    void showAccount();

    bool m_firstActivation = true;
};
