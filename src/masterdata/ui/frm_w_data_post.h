#pragma once
#include "masterwindow.h"

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// "우편번호 등록": the postal-code window, and the address picker of
// reception and the stock desk. Searches addresses by postal code, own code
// and either address text, and saves, deletes and clears one address.
//
// Picker mode: the caller sets Public_Dim().Program_I to 99 and
// Public_Dim().Code_T to an address fragment and opens the window modally
// by name ("frm_W_Data_Post"). The window lists the first addresses
// containing the fragment, empties Code_T and focuses the list; a double
// click or Enter on a row puts the row's postal code, as shown, into
// Public_Dim().Code_T and closes it. Closed any other way Code_T stays
// blank. However the window closes, Program_I becomes 0.
class frm_W_Data_Post : public orv::masterdata::MasterWindow
{
    Q_OBJECT
public:
    explicit frm_W_Data_Post(QWidget *parent = nullptr);

    // Search boxes: 0 postal code, 1 own code, 2 address 1, 3 address 2.
    QLineEdit *Text_W_Search[4] = {};
    // The postal-code box, mask "###-###".
    QLineEdit *Mask_W_In = nullptr;
    // Entry boxes: 0 address 1, 1 address 2, 2 own code.
    QLineEdit *Text_W_In[3] = {};
    orv::app::SpreadModel *fpSp_W_PostList = nullptr;
    orv::app::SpreadView *listView() const { return m_list; }

    // Enter in search box `box` (0..3).
    void Search_Enter(int box);
    // Enter in the postal-code box: looks the code up and fills the boxes.
    void Code_Enter();
    // A double click (or Enter) on list row `row` (from 1).
    void List_Choose(int row);
    // The postal-code box's value: the typed digits without the hyphen.
    QString postalCode() const;

protected:
    void firstActivation() override;
    void Save_Click() override;
    void Delete_Click() override;
    void Clear_Click() override;
    void Close_Click() override;
    void rowClicked(int row) override;
    bool keyInWindow(QWidget *target, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void pickerStart();
    void emptyEntry();
    bool pickerMode() const;

    orv::app::SpreadView *m_list = nullptr;
};
