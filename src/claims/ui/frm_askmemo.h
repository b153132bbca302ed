#pragma once
#include "claims/memos/askmemo.h"

#include <QDialog>

#include "claims/ui/entrygridview.h"

namespace orv::app {
class SpreadModel;
} // namespace orv::app

class QLabel;
class QPushButton;

// "청구메모 입력": the claim memos of the visit handed over in Public_Dim
// (chart number, name, date, department, in/out kind), shown modally by
// both chart windows. The entry grid `Sp_AskMemo` holds the kinds (rows 3 to
// 21, columns 2 to 7) and the entry area (labels in column 8, values in
// column 9: 2 chart number and name, 3 date, 4 number, 5 kind, 6 its
// description, 7 to 9 the items); `Sp_AskMemoList` lists the patient's
// memos of the department and in/out kind from row 3 and ends with one
// empty row. `AskMemo_Index` (a property, kept between openings) preselects
// a kind at activation; 0 preselects nothing.
class Frm_AskMemo : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int AskMemo_Index MEMBER AskMemo_Index)
public:
    explicit Frm_AskMemo(QWidget *parent = nullptr);
    ~Frm_AskMemo() override;

    int AskMemo_Index = 0;

    QLabel *Panel_Ipwe = nullptr;
    orv::app::SpreadModel *Sp_AskMemo = nullptr;
    orv::app::SpreadModel *Sp_AskMemoList = nullptr;
    QPushButton *Command_AskMemo[4] = {};
    orv::claims::EntryGridView *entryView() const { return m_entry; }
    orv::app::SpreadView *listView() const { return m_list; }

    void Form_Load();
    void Form_Activate();
    void AskMemo_ClearEntry();
    void AskMemo_New();
    void AskMemo_ShowKind(bool prefill);
    void AskMemo_List();
    void AskMemo_Load(const QString &ymd, short row);
    // Saves (deletes) the entry; true when the entry is to start anew and the
    // list to be read again: saved (deleted), or refused because its memo
    // changed elsewhere since the entry read it (the box shown). Any other
    // refusal or failure is shown and the entry stays.
    bool AskMemo_Save();
    bool AskMemo_Delete();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildEntryGrid();
    void buildListGrid();
    void entryChanged(int row, int col);
    void entryCellEntered(int row, int col);
    void listRowEntered(int row);
    void selectKind(int position);
    int kindPosition() const;
    orv::claims::AskMemoEntry entry() const;

    orv::claims::AskMemoOwner m_owner;
    QString m_name;
    QString m_visitYmd;
    // What the entry was read as: the memo loaded, or the number proposed.
    orv::claims::AskMemoRead m_read;
    orv::claims::EntryGridView *m_entry = nullptr;
    orv::app::SpreadView *m_list = nullptr;
    // Set while the window itself fills cells, so only the user's changes
    // run the grid events.
    bool m_filling = false;
};
