#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>
#include <QStringList>

// The ward's beds (`room_setup`) and room classes (`room_gbsetup`), kept by
// the room setup window. A bed's Row_I is its place among all beds in
// room, bed order (texts: room 10 before room 9); a class's Row_I its place
// on the ward board, 1, 2, 3 ... without gaps.
namespace orv::ward {

struct Bed {
    QString room;
    QString bed;
    QString roomClass;
    bool operator==(const Bed &) const = default;
};

// The beds in room, bed order, each renumbered to its place where its
// Row_I differs; the renumbering is one transaction. A failed read gives no
// beds; a failed renumbering keeps the old numbers. Either failure is the
// verdict (the database's error), the beds read so far in `beds`.
orv::app::Verdict RoomList_Load(QList<Bed> &beds, orv::app::AdoConnection &db = orv::app::programDb());

// The class names in name order (none when the read fails; the failure is
// left for the windows' reporter).
QStringList GbList_Load(orv::app::AdoConnection &db = orv::app::programDb());

// The class box's items: the trimmed texts of the class grid's non-empty
// rows, top to bottom.
QStringList GbCombo_Items(const QStringList &gridRows);

// Saves the bed: room and bed trimmed and cut to 10 bytes, the class to 50;
// a new bed is added, an existing one takes the class. Then the beds are
// renumbered (RoomList_Load) and "저장완료" told. Nothing without a room or
// a bed. A failed write (nothing written) or renumbering is the database's
// error.
orv::app::Verdict Room_Save(const QString &room, const QString &bed, const QString &roomClass,
                            orv::app::AdoConnection &db = orv::app::programDb());

// Deletes the bed, without asking and without looking for a patient in it,
// then renumbers the beds. Nothing without a room or a bed; a failed delete
// is the database's error.
orv::app::Verdict Room_Delete(const QString &room, const QString &bed,
                              orv::app::AdoConnection &db = orv::app::programDb());

// Replaces the classes by the class grid's non-empty rows (trimmed), in grid
// order, numbered 1, 2, 3 ... in one transaction: a failure keeps the old
// classes and is the database's error. A class typed twice is refused before
// anything is written.
orv::app::Verdict GbList_Save(const QStringList &gridRows, orv::app::AdoConnection &db = orv::app::programDb());

// The refusal of a class typed twice.
QString duplicateClassText(const QString &roomClass);

} // namespace orv::ward
