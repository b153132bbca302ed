#pragma once
#include <QDialog>

#include <functional>

class QAbstractButton;
class QDateEdit;
class QListWidget;
class QTabBar;
class QWidget;
namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// "자동수가 등록": the automatic-fee editor. Date tabs ("New", then the
// stored versions newest first) and department-group tabs choose the
// version shown in the grid; save and delete act on the date box and the
// chosen group. Sample grids of the data folder's `zx` load from the
// hidden list. Opened modally from the list bar.
class frm_W_Setup_Medi : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Setup_Medi(QWidget *parent = nullptr);

    QTabBar *Tab_W_Day = nullptr;
    QTabBar *Tab_W_GaNaDa = nullptr;
    QDateEdit *DateCombo_W_In = nullptr;
    orv::app::SpreadModel *Sp_W_Zx = nullptr;
    orv::app::SpreadView *Sp_W_Zx_View = nullptr;
    QListWidget *List1 = nullptr;
    QAbstractButton *Ribbon_W_Command[5] = {};
    QAbstractButton *Ribbon_W_HeadCom[3] = {};
    QWidget *Panel_W_Main = nullptr;

    // The input box of "저장 화일 이름?"; tests replace it.
    std::function<QString(const QString &prompt)> inputBox;

    // Date tabs from the stored versions (the selection goes back to "New").
    void LoadAutoFeeDates();
    // Sample list from the files of `zx`.
    void ListAutoFeeSamples();
    // The version of the chosen date and group; "New" keeps the grid.
    void LoadAutoFeeGrid();
    void SaveAutoFeeGrid();
    void DeleteAutoFeeGrid();
    void ClearAutoFeeGrid();
    // Sample list entry double-clicked: loads it and hides the list.
    void LoadSample(const QString &entry);
    // Right click on the header row: asks a name and saves the grid as a sample.
    void SaveSample();
    // Right click on a row header, Ctrl+Enter: one more row at the end.
    void AppendRow();
    // The title buttons: 0 minimise, 1 maximise, 2 close after a question.
    void HeadCom_Click(int index);

    // The chosen group 1..3 and the date box as "YYYYMMDD".
    short group() const;
    QString date() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHead();
    QWidget *buildCommands();
    void connectCommands();
};
