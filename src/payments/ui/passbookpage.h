#pragma once
#include "app/grid/spreadmodel.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class frm_W_Person_Main;

namespace orv::app {
class SpreadView;
}

// The front desk's tab "통장식수납": the entry sheet `Sp_W_SuNapB`, the
// patient's rows of the day `Sp_W_Bank`, the memo `Text_W_Bank` and the
// buttons "환불금 계산", "새로운장부작성", "수납대장 저장". Every save goes
// through the passbook rules; a refused change puts the cell back.
namespace orv::payments {

class PassbookPage : public QWidget
{
    Q_OBJECT
public:
    explicit PassbookPage(QWidget *parent = nullptr);

    orv::app::SpreadModel sheet;
    orv::app::SpreadModel rows;
    orv::app::SpreadView *Sp_W_SuNapB = nullptr;
    orv::app::SpreadView *Sp_W_Bank = nullptr;
    QLineEdit *Text_W_Bank = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command4 = nullptr;

    // The sheet-filling guard: set while the page fills or clears the sheet.
    bool Sheet_Filling_B = false;
    // Whether the sheet holds a row already stored (loaded, or saved once).
    bool sheetStored = false;

    void Clear_SuNapB();
    // Rebuilds Sp_W_Bank with the patient's payment rows of the day, every
    // row 13.5 points high.
    void Load_Passbook_Rows(const QString &chartNo, const QString &ymd);
    void setStaff(const QStringList &names);
    // Loads row r (4 or below) of Sp_W_Bank into the sheet.
    void loadBankRow(int r);
    // Loads line r of the day's payment list into the sheet (after the
    // front desk opened the patient).
    void loadDayLine(const orv::app::SpreadModel &list, int r);
    void newRow();   // Command1
    void saveSheet(); // Command2
    void refund();   // Command4

private:
    frm_W_Person_Main *frontDesk() const;
    void sheetChanged(int row, int col);
    void sheetBoxClicked(int row, int col);
    void afterWrite();
    void showBalance(const QString &chartNo, short kwa);
    void putCell(int col, int row, const QString &text);
};

} // namespace orv::payments
