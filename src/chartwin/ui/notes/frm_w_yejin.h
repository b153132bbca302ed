#pragma once
#include "app/grid/spreadmodel.h"
#include "chartwin/notes/preexamnotes.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// "예진 등록": the pre-examination note of a patient and date, typed or
// picked from pick list 1, kept in `yejin`. Shown modally from the front
// desk (reception mode) and from both charts; in the chart mode
// (Public_Dim.Program_I = Program_Chart_I) its save "저장(적용)" also copies
// the note's lines into the open doctor's chart as text rows. Every opening
// is a fresh window (it is deleted when it closes).
class frm_W_Yejin : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Yejin(QWidget *parent = nullptr);

    QLineEdit *Mask_W_In = nullptr;
    QDateEdit *DateCombo_W_Slip = nullptr;
    QLabel *Panel_W_Inf[4] = {};
    orv::app::SpreadView *Sp_W_Yejin = nullptr;
    orv::app::SpreadView *Sp_W_YejinList = nullptr;
    QTabWidget *SSTab_W_Select = nullptr;
    orv::app::SpreadView *Sp_W_SelectHead_1 = nullptr;
    orv::app::SpreadView *Sp_W_SelectList_1 = nullptr;
    QTreeWidget *Tree_W_Select_1 = nullptr;
    QTabBar *Tab_W_ABC_1 = nullptr;
    orv::app::SpreadView *Sp_W_SelectList_6 = nullptr;
    QPushButton *Com_W_Insert = nullptr;
    QPushButton *Com_W_Delete = nullptr;
    QPushButton *Com_W_Cancel = nullptr;

    // The grids' models: the note, the stored-note list, the group grid, the
    // entry grid and the letter-search grid of list 1.
    orv::app::SpreadModel note;
    orv::app::SpreadModel history;
    orv::app::SpreadModel selectHead;
    orv::app::SpreadModel selectList;
    orv::app::SpreadModel selectAbc;
    // Edit mode of the group grid (0) and the entry grid (1), which the pick
    // panel switches; a click picks only in select mode.
    bool editMode[2] = {false, false};

    // The note's first free line.
    int SlipSpread_NotInRow_I() const;
    // Enter in the chart-number box.
    void chartNumberEnter();
    // "저장(적용)", "삭  제".
    void Com_W_Insert_Click();
    void Com_W_Delete_Click();
    // Picks: a click on a row of the entry grid (grid 1) or the letter-search
    // grid (grid 6), a click on a group row, a tree node, a letter tab (1 to 41).
    void listRowClicked(int grid, int row);
    void groupRowClicked(int row);
    void treeNodeClicked(QTreeWidgetItem *item);
    void letterTabChosen(int tab);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildNotes();
    QWidget *buildPickPanel();
    void firstActivation();
    QString noteDay() const;
    void putIntoNote(const QStringList &texts);
    void loadNote();

    bool m_loading = true;
    // The stored note the window read (Notes::NoteRead).
    orv::chartwin::Notes::NoteRead m_read;
};
