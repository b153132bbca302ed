#pragma once
#include "app/grid/spreadmodel.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// "병실 설정": the ward's beds (room, bed, class) and the room classes under
// which the ward board groups them. Opened modally by the ward window and
// the administration chart; it changes nothing else.
class frm_W_Room_Setup : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Room_Setup(QWidget *parent = nullptr);

    QLineEdit *Text_W_Room = nullptr;
    QLineEdit *Text_W_Bed = nullptr;
    QComboBox *Combo_W_GB = nullptr;
    // 0 "저  장" (bed), 1 "삭  제", 2 "Clear", 3 "종  료", 4 "저  장" (classes).
    QList<QPushButton *> Ribbon_W_Command;
    orv::app::SpreadModel RoomList{0, 3};
    orv::app::SpreadModel GBList{0, 1};
    orv::app::SpreadView *Sp_W_RoomList = nullptr;
    orv::app::SpreadView *Sp_W_GBList = nullptr;

    void RoomList_Load();
    void GbList_Load();
    void GbCombo_Fill();

private:
    void ribbonClicked(int index);
    void roomDoubleClicked(int row);
};
