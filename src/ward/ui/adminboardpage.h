#pragma once
#include "app/grid/spreadmodel.h"

#include <QWidget>

class QCheckBox;
class QTabBar;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::ward {

// The administration chart's ward board: the board for reading only (no
// department, no resident column, no clicks, print or list), rebuilt each
// time the page is shown; its class tabs filter as the ward window's do.
class AdminBoardPage : public QWidget
{
    Q_OBJECT
public:
    explicit AdminBoardPage(QWidget *parent = nullptr);

    QTabBar *Tab_W_Room = nullptr;
    QCheckBox *Check_W_RoomOption = nullptr;
    orv::app::SpreadModel Room{0, 18};
    orv::app::SpreadView *Sp_W_Room = nullptr;

    void Load_Ward_Board();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void roomTabClicked(int tab);
};

} // namespace orv::ward
