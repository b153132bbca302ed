/*
 * Runs the dialog that edits the ward's beds and its room classes. The bed grid is a locked list:
 * a double click copies a row into the three entry fields, and saving or deleting works on what
 * those fields hold, not on the selected row. The class grid is typed into directly and saved as a
 * whole. The class box is filled from the class grid, so the grid has to be loaded before it. The
 * buttons share one handler, which tells them apart by their index.
 */
#include "ward/ui/frm_w_room_setup.h"

#include "app/base/msgservice.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "ward/board/roomsetup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;

namespace {

// Empty rows kept below the stored classes, where new ones are typed: 4 stored classes give a grid
// of 14 rows.
constexpr int kNewClassRows = 10;
constexpr int kExitCommand = 3; // "종  료"

QLineEdit *namedEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

} // namespace

frm_W_Room_Setup::frm_W_Room_Setup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Room_Setup"));
    setWindowTitle(QStringLiteral("병실 설정"));
    // Closing deletes the dialog, so it has to live on the heap, and a pointer to it must not be
    // used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QHBoxLayout(this);

    auto *beds = new QGroupBox(QStringLiteral(" 병실 설정 등록"), this);
    auto *bl = new QGridLayout(beds);
    Text_W_Room = namedEdit("Text_W_Room", beds);
    Text_W_Bed = namedEdit("Text_W_Bed", beds);
    limitToColumn(Text_W_Room, 10); // room_setup's room and bed
    limitToColumn(Text_W_Bed, 10);
    Combo_W_GB = new QComboBox(beds);
    Combo_W_GB->setObjectName(QStringLiteral("Combo_W_GB"));
    // The class may be typed freely; it need not be one of the listed ones.
    Combo_W_GB->setEditable(true);
    limitToColumn(Combo_W_GB, 50); // the room class
    bl->addWidget(new QLabel(QStringLiteral("호실"), beds), 0, 0);
    bl->addWidget(Text_W_Room, 0, 1);
    bl->addWidget(new QLabel(QStringLiteral("침구"), beds), 1, 0);
    bl->addWidget(Text_W_Bed, 1, 1);
    bl->addWidget(new QLabel(QStringLiteral("구분"), beds), 2, 0);
    bl->addWidget(Combo_W_GB, 2, 1);
    RoomList.setText(0, 1, QStringLiteral("호실"));
    RoomList.setText(0, 2, QStringLiteral("침구"));
    RoomList.setText(0, 3, QStringLiteral("구분"));
    RoomList.setLocked(1, true);
    RoomList.setLocked(2, true);
    RoomList.setLocked(3, true);
    Sp_W_RoomList = new SpreadView(&RoomList, beds);
    Sp_W_RoomList->setObjectName(QStringLiteral("Sp_W_RoomList"));
    bl->addWidget(Sp_W_RoomList, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    const QStringList captions{QStringLiteral("저  장"), QStringLiteral("삭  제"), QStringLiteral("Clear"),
                               QStringLiteral("종  료"), QStringLiteral("저  장")};
    // The position of a caption is the index that ribbonClicked switches on, so reordering the
    // captions changes what the buttons do. The first four go under the bed grid; the last, with
    // the same caption as the first, goes under the class grid.
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QPushButton(captions.at(i), this);
        b->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, i] { ribbonClicked(i); });
        Ribbon_W_Command << b;
        if (i < 4)
            buttons->addWidget(b);
    }
    // "종  료" leaves an open cell edit to the window's going, which cancels it.
    Ribbon_W_Command.at(kExitCommand)->setFocusPolicy(Qt::NoFocus);
    bl->addLayout(buttons, 4, 0, 1, 2);
    layout->addWidget(beds, 2);

    auto *classes = new QGroupBox(QStringLiteral(" 병실 구분 등록"), this);
    auto *cl = new QVBoxLayout(classes);
    GBList.setText(0, 1, QStringLiteral("병실구분"));
    Sp_W_GBList = new SpreadView(&GBList, classes);
    Sp_W_GBList->setObjectName(QStringLiteral("Sp_W_GBList"));
    cl->addWidget(Sp_W_GBList);
    cl->addWidget(Ribbon_W_Command.at(4));
    layout->addWidget(classes, 1);

    // View rows count from 0 and grid rows from 1, hence the added one.
    connect(Sp_W_RoomList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { roomDoubleClicked(at.row() + 1); });

    Class_W_SubFunction::Form_Center(this);
    Class_W_SubFunction::LoadAllPictures(this);
    // GbCombo_Fill reads the rows of GBList, so it comes after GbList_Load.
    RoomList_Load();
    GbList_Load();
    GbCombo_Fill();
}

void frm_W_Room_Setup::RoomList_Load()
{
    QList<orv::ward::Bed> beds;
    const Verdict v = orv::ward::RoomList_Load(beds);
    // The grid is sized to what was read: with no beds it has no rows. Grid row 1 takes list entry
    // 0. The verdict is told last, when the rows are already in place.
    RoomList.setMaxRows(int(beds.size()));
    for (int r = 1; r <= beds.size(); ++r) {
        RoomList.setText(r, 1, beds.at(r - 1).room);
        RoomList.setText(r, 2, beds.at(r - 1).bed);
        RoomList.setText(r, 3, beds.at(r - 1).roomClass);
    }
    Msg::show(v);
}

void frm_W_Room_Setup::GbList_Load()
{
    const QStringList classes = orv::ward::GbList_Load();
    // Going through zero rows keeps earlier typing from lingering in the rows below the stored
    // classes. With 4 classes, rows 1 to 4 are then filled and 5 to 14 are left for new ones.
    GBList.setMaxRows(0);
    GBList.setMaxRows(int(classes.size()) + kNewClassRows);
    for (int r = 1; r <= classes.size(); ++r)
        GBList.setText(r, 1, classes.at(r - 1));
}

void frm_W_Room_Setup::GbCombo_Fill()
{
    // The rows come from the grid and not from the store, so a class typed there but not yet saved
    // is passed on too, as are the blank rows.
    QStringList rows;
    for (int r = 1; r <= GBList.MaxRows(); ++r)
        rows << GBList.text(r, 1);
    Combo_W_GB->clear();
    Combo_W_GB->addItems(orv::ward::GbCombo_Items(rows));
}

void frm_W_Room_Setup::ribbonClicked(int index)
{
    if (!Class_W_SubFunction::Ribbon_Click_B(Ribbon_W_Command.value(index)))
        return;
    // A cell still being edited has to reach the grid before a command reads it; when the edit
    // cannot be ended, the command is dropped. The exit button skips this.
    if (index != kExitCommand && !orv::app::endCellEdits(this))
        return;
    switch (index) {
    case 0: {
        const Verdict v = orv::ward::Room_Save(Text_W_Room->text(), Text_W_Bed->text(), Combo_W_GB->currentText());
        // The list is read again whether or not the save succeeded, whereas the delete below does
        // so only on success. Either way the message comes after the reload.
        RoomList_Load();
        Msg::show(v);
        break;
    }
    case 1: {
        const Verdict v = orv::ward::Room_Delete(Text_W_Room->text(), Text_W_Bed->text());
        if (v.ok)
            RoomList_Load();
        Msg::show(v);
        break;
    }
    case 2:
        // Empties the entry fields only; the grids and the stored beds stay as they are.
        Text_W_Room->clear();
        Text_W_Bed->clear();
        Combo_W_GB->setEditText(QString());
        Text_W_Room->setFocus();
        break;
    case kExitCommand:
        // Qt defers the deletion that follows a close, so this handler still returns into a living
        // object.
        close();
        break;
    case 4: {
        // Refilling the class box replaces its edit text, so what the user had entered for a bed
        // is kept here and put back afterwards.
        const QString typed = Combo_W_GB->currentText();
        QStringList rows;
        for (int r = 1; r <= GBList.MaxRows(); ++r)
            rows << GBList.text(r, 1);
        Msg::show(orv::ward::GbList_Save(rows));
        GbCombo_Fill();
        Combo_W_GB->setEditText(typed);
        break;
    }
    default:
        break;
    }
}

void frm_W_Room_Setup::roomDoubleClicked(int row)
{
    if (row < 1 || row > RoomList.MaxRows())
        return;
    Text_W_Room->setText(RoomList.text(row, 1));
    Text_W_Bed->setText(RoomList.text(row, 2));
    // Set as text and not by index, so a bed whose class is no longer in the list still shows it.
    Combo_W_GB->setEditText(RoomList.text(row, 3));
}
