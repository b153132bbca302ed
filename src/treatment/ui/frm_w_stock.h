#pragma once
#include "app/grid/spreadmodel.h"
#include "treatment/stock/ledgerentries.h"

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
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

    // The ledger tab.
    // Empties the form: a new entry.
    void JangBu_Screen_Clear();
    // The name of the supplier of `code`, or an empty text.
    QString Office_Name_T(const QString &code);
    void Com_W_JangBuNew_Click();
    void Com_W_JangBu_Insert_Click();
    void Com_W_JangBu_Delete_Click();
    void Com_W_JangBu_Open_Click();
    // A double click on row `row` of the ledger list: the entry into the form.
    void Sp_W_JangBuList_DblClick(int row);

    // The usage posting tab.
    void JeGo_List_Read();
    void Com_W_AutoCalc_Click();
    // Marks the posted days of the calendar's month.
    void JobDay_Cal_Mark();
    void DateCombo_W_Cal_Change();
    void Command_W_Cal_Click(int index);
    // A double click on the calendar's cell (column, row): that day becomes the posting range.
    void Sp_W_Cal_DblClick(int col, int row);
    void Com_W_JobList_Click();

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

    // The ledger form: boxes 0 and 9 are dates, the others amounts.
    std::array<QLineEdit *, 11> Mask_W_JangBu{};
    std::array<QLineEdit *, 5> Text_W_JangBu{};
    QPushButton *Com_W_JangBu_Insert = nullptr;
    QPushButton *Com_W_JangBu_Delete = nullptr;
    QPushButton *Com_W_JangBuNew = nullptr;
    std::array<QDateEdit *, 2> Date_W_JangBuSer{};
    std::array<QCheckBox *, 2> Chk_W_JangBuSer{};
    std::array<QLineEdit *, 2> Text_W_JangBuSer{};
    QPushButton *Com_W_JangBu_Open = nullptr;
    orv::app::SpreadView *Sp_W_JangBuView = nullptr;
    orv::app::SpreadView *Sp_W_JangBuListView = nullptr;

    QPushButton *Com_W_OpenJeGo = nullptr;
    orv::app::SpreadView *Sp_W_JeGoListView = nullptr;
    std::array<QDateEdit *, 2> Date_W_AutoCalc{};
    QPushButton *Com_W_AutoCalc = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QDateEdit *DateCombo_W_Cal = nullptr;
    std::array<QPushButton *, 3> Command_W_Cal{};
    orv::app::SpreadView *Sp_W_CalView = nullptr;
    std::array<QDateEdit *, 2> Date_W_AutoCalcList{};
    QPushButton *Com_W_JobList = nullptr;
    orv::app::SpreadView *Sp_W_JobListView = nullptr;

    orv::app::SpreadModel Sp_W_OfficeList;
    orv::app::SpreadModel Sp_W_StockOffice;
    orv::app::SpreadModel Sp_W_StockMediList;
    orv::app::SpreadModel Sp_W_MediList;
    // Row 3: the form's state (column 2) and the entry's number (column 3).
    orv::app::SpreadModel Sp_W_JangBu;
    orv::app::SpreadModel Sp_W_JangBuList;
    orv::app::SpreadModel Sp_W_JeGoList;
    orv::app::SpreadModel Sp_W_Cal;
    orv::app::SpreadModel Sp_W_JobList;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildSupplierTab();
    QWidget *buildCard();
    QWidget *buildDrugs();
    QWidget *buildSearch();
    // The search boxes and lists, each over the result grid's column it searches.
    QWidget *buildSearchBoxes(QWidget *box);
    // The card's keyboard table: Enter, Down or Up in the box `box`
    // (0-10 the text boxes, 11 the postal-code box).
    bool cardKey(QLineEdit *box, int key);
    void searchFrom(bool fromText, int index);
    void showAccount();
    QWidget *buildLedgerTab();
    QWidget *buildPostingTab();
    QWidget *buildCalendar();
    // The ledger form's keyboard table: Enter, Down or Up in `box`.
    bool ledgerKey(QWidget *box, int key);
    // An amount box shows its plain number while it has the focus and its
    // format otherwise.
    void ledgerBoxFocus(QObject *box, bool entering);
    // The texts of the form's date and number boxes (Mask_W_JangBu).
    orv::treatment::LedgerBoxes ledgerBoxes() const;
    // The entry the form holds.
    orv::treatment::LedgerEntry ledgerForm() const;
    // Whether `ymd` lies within the ledger list's dates.
    bool inListDates(const QString &ymd) const;
    void drawCalendar();

    bool m_firstActivation = true;
    // The identity of the stored entry the ledger form shows.
    std::optional<orv::treatment::LedgerStamp> m_shown;
    // The month (YYYYMM) the calendar shows.
    QString m_calMonth;
};
