#pragma once
#include "app/grid/spreadmodel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// "Routine Insert (Rt Code는 유일하여야 하며 오른쪽 클릭시 해당 코드)": stores
// the open chart's diagnoses and orders as a standing prescription,
// replaces or deletes one, and edits the groups of `rt_head` in place. Its
// caller fills the line grid `lines` before showing it modally.
class frm_W_RtInsert : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_RtInsert(QWidget *parent = nullptr);

    orv::app::SpreadView *Sp_W_RtHead = nullptr;
    orv::app::SpreadView *Sp_W_RtList = nullptr;
    QComboBox *Combo_W_Large = nullptr;
    QComboBox *Combo_W_Small = nullptr;
    QLineEdit *Text_W_In[2] = {};
    QPushButton *Ribbon_W_Command[3] = {};

    orv::app::SpreadModel head;
    orv::app::SpreadModel lines;
    int RtHead_Count = 0;
    bool headEditMode = false;

    int RtHead_List_Load_I();
    void Combo_W_Large_Click();
    void headHeaderClicked();
    // A right click (`doubleClick` false) or a double click on head row `row`.
    void headPicked(int row, bool doubleClick);
    // Enter in the line grid's active cell.
    void linesEnter();
    void SaveRoutine();
    void DeleteRoutine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void headCellChanged(int col, int row);
    // The heads read again after a write refused as changed elsewhere; the
    // grid back in edit mode.
    void readHeadsAgain();
    bool m_saving = false;
};
