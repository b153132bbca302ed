/*
 * Maintains the beds and the room classes, and keeps their stored positions in step with their
 * order. Saving or deleting a bed first completes its own write, then calls RoomList_Load, which
 * sorts the beds in memory and writes back the positions that changed. The class list has no such
 * repair step: saving it deletes the old rows and inserts the new ones with fresh numbers. Beds
 * refer to a class by its name, so leaving a class out of a save takes its beds off the ward
 * board.
 */
#include "ward/board/roomsetup.h"

#include "app/db/dbfailures.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "chart/records/rowwriter.h"
#include "ward/board/bedorder.h"

#include <QSet>

using namespace orv::app;

namespace orv::ward {

namespace {

// Has no ORDER BY on purpose: the order comes from bedBefore, so it does not depend on the
// database's collation.
constexpr auto kEveryBed = "SELECT room_t, bed_t, gb_t, row_i FROM room_setup";
constexpr auto kRenumberBed = "UPDATE room_setup SET row_i = ? WHERE room_t = ? AND bed_t = ?";
constexpr auto kUpdateBedClass = "UPDATE room_setup SET gb_t = ? WHERE room_t = ? AND bed_t = ?";
// Places start at 1, so the 0 never matches one and the next RoomList_Load is sure to number the
// new bed.
constexpr auto kInsertBed = "INSERT INTO room_setup (room_t, bed_t, gb_t, row_i) VALUES (?, ?, ?, 0)";
constexpr auto kDeleteBed = "DELETE FROM room_setup WHERE room_t = ? AND bed_t = ?";
constexpr auto kClassNames = "SELECT gb_t FROM room_gbsetup";
constexpr auto kDeleteClasses = "DELETE FROM room_gbsetup";
constexpr auto kInsertClass = "INSERT INTO room_gbsetup (gb_t, row_i) VALUES (?, ?)";

constexpr int kRoomBytes = 10, kBedBytes = 10, kClassBytes = 50;

// Trimming comes first, so the blanks it removes use up none of the width.
QString cut(const QString &text, int bytes) { return Class_W_SubFunction::StringOverCheck(trimSpaces(text), bytes); }

struct StoredBed {
    Bed bed;
    int rowI = 0;
};

} // namespace

Verdict RoomList_Load(QList<Bed> &beds, AdoConnection &db)
{
    beds.clear();
    QList<StoredBed> stored;
    {
        // The block ends the recordset before the updates below use the same connection.
        AdoRecordset rs;
        const QueryResult r = rs.Open(db, Sql(kEveryBed));
        if (r == QueryResult::Error)
            return orv::chart::failureOn(db);
        for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
            stored.append({{rs.Text(QStringLiteral("room_t")), rs.Text(QStringLiteral("bed_t")),
                            rs.Text(QStringLiteral("gb_t"))},
                           rs.Int(QStringLiteral("row_i"))});
    }
    std::stable_sort(stored.begin(), stored.end(), [](const StoredBed &a, const StoredBed &b) {
        return bedBefore(a.bed.room, a.bed.bed, b.bed.room, b.bed.bed);
    });
    // Holds updates for moved beds alone. With beds stored as 1, 2, 3 and a new one (0) sorted
    // second, the new bed becomes 2 and the old 2 and 3 become 3 and 4: three updates, the first
    // bed untouched.
    QList<Sql> renumber;
    for (int n = 1; n <= stored.size(); ++n) {
        const StoredBed &s = stored.at(n - 1);
        beds.append(s.bed);
        if (s.rowI != n)
            renumber.append(Sql(kRenumberBed, {n, s.bed.room, s.bed.bed}));
    }
    if (renumber.isEmpty())
        return Verdict::done();
    // Returning false makes the whole transaction fail, so no half-renumbered list is stored.
    // `beds` is already filled by then.
    return orv::chart::inOneTransactionVerdict(db, [&renumber](AdoConnection &c) {
        for (const Sql &q : renumber)
            if (!c.Exec(q))
                return false;
        return true;
    });
}

QStringList GbList_Load(AdoConnection &db)
{
    QStringList names;
    AdoRecordset rs;
    // A failed read and an empty table both give an empty list here.
    if (rs.Open(db, Sql(kClassNames)) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Text(QStringLiteral("gb_t"));
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return names;
}

// GbList_Save filters through this too, so the class box and the saved classes follow the same
// rule.
QStringList GbCombo_Items(const QStringList &gridRows)
{
    QStringList items;
    for (const QString &r : gridRows)
        if (const QString t = trimSpaces(r); !t.isEmpty())
            items << t;
    return items;
}

Verdict Room_Save(const QString &room, const QString &bed, const QString &roomClass, AdoConnection &db)
{
    if (trimSpaces(room).isEmpty() || trimSpaces(bed).isEmpty())
        return Verdict::done();
    // The cut texts serve both the search and the insert, so an overlong name finds the bed stored
    // under its shortened form.
    const QString r = cut(room, kRoomBytes), b = cut(bed, kBedBytes), g = cut(roomClass, kClassBytes);
    const Verdict written =
        orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
            return orv::chart::updateOrInsert(c, Sql(kUpdateBedClass, {g, r, b}), Sql(kInsertBed, {r, b, g}));
        });
    if (!written.ok)
        return written;
    QList<Bed> beds;
    // The bed is already committed here, so a failed renumbering is reported but does not take the
    // save back.
    if (const Verdict v = RoomList_Load(beds, db); !v.ok)
        return v;
    return Verdict::told(QStringLiteral("저장완료"));
}

Verdict Room_Delete(const QString &room, const QString &bed, AdoConnection &db)
{
    const QString r = trimSpaces(room), b = trimSpaces(bed);
    if (r.isEmpty() || b.isEmpty())
        return Verdict::done();
    if (const Verdict v = orv::chart::writeVerdict(db, Sql(kDeleteBed, {r, b})); !v.ok)
        return v;
    // The list itself is dropped; the call is made for its renumbering, which closes the gap the
    // deleted bed left.
    QList<Bed> beds;
    return RoomList_Load(beds, db);
}

QString duplicateClassText(const QString &roomClass)
{
    return QStringLiteral("같은 병실 구분이 두 번 있습니다: ") + roomClass;
}

Verdict GbList_Save(const QStringList &gridRows, AdoConnection &db)
{
    const QStringList classes = GbCombo_Items(gridRows);
    QSet<QString> seen;
    // Compares trimmed texts exactly, so "A" and "A " clash but "A" and "a" do not.
    for (const QString &c : classes) {
        if (seen.contains(c))
            return Verdict::refused(duplicateClassText(c));
        seen.insert(c);
    }
    return orv::chart::inOneTransactionVerdict(db, [&classes](AdoConnection &c) {
        if (!c.Exec(Sql(kDeleteClasses)))
            return false;
        // Numbers count the rows left after blanks are dropped: "A", blank, "B" are stored as 1
        // and 2. The ward board derives its tab numbers from them.
        for (int n = 1; n <= classes.size(); ++n)
            if (!c.Exec(Sql(kInsertClass, {classes.at(n - 1), n})))
                return false;
        return true;
    });
}

} // namespace orv::ward
