/*
 * Shows the ward board for reading only. The constructor binds the grid to the Room model, each
 * show rebuilds that model and its tabs, and a click on a tab hides or shows rows of the board
 * already loaded.
 */
#include "ward/ui/adminboardpage.h"

#include "app/ui/spreadview.h"
#include "ward/board/wardboard.h"
#include "ward/ui/boardgrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::ward {

AdminBoardPage::AdminBoardPage(QWidget *parent) : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    Tab_W_Room = new QTabBar(this);
    Tab_W_Room->setObjectName(QStringLiteral("Tab_W_Room"));
    bar->addWidget(Tab_W_Room, 1);
    Check_W_RoomOption = new QCheckBox(QStringLiteral("빈병실만"), this);
    Check_W_RoomOption->setObjectName(QStringLiteral("Check_W_RoomOption"));
    bar->addWidget(Check_W_RoomOption);
    l->addLayout(bar);
    setUpBoardGrid(Room);
    Sp_W_Room = new SpreadView(&Room, this);
    Sp_W_Room->setObjectName(QStringLiteral("Sp_W_Room"));
    Sp_W_Room->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(Sp_W_Room);
    connect(Tab_W_Room, &QTabBar::tabBarClicked, this, &AdminBoardPage::roomTabClicked);
}

void AdminBoardPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Load_Ward_Board();
}

void AdminBoardPage::Load_Ward_Board()
{
    showBoardTabs(Tab_W_Room, orv::ward::Load_Ward_Board(Room, BoardHost::Administration));
    // Rows count from 1, so the list has one entry more than the board has rows (20 rows give 21).
    // All are false, so a rebuilt board starts with no row hidden.
    showHiddenRows(Sp_W_Room, Room, QList<bool>(Room.MaxRows() + 1, false));
}

void AdminBoardPage::roomTabClicked(int tab)
{
    // Qt reports -1 for a click beside the tabs.
    if (tab < 0 || Room.MaxRows() == 0)
        return;
    // The tick is read only here, so it takes effect with the next tab click.
    showHiddenRows(Sp_W_Room, Room, boardHiddenRows(Room, tab, Check_W_RoomOption->isChecked()));
}

} // namespace orv::ward
