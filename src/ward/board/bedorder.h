#pragma once
#include <QString>

namespace orv::ward {

// Beds in room, bed order, compared as texts by their characters' codes
// (room 10 before room 9) on every database, whatever its collation.
inline bool bedBefore(const QString &roomA, const QString &bedA, const QString &roomB, const QString &bedB)
{
    if (const int c = roomA.compare(roomB); c != 0)
        return c < 0;
    return bedA.compare(bedB) < 0;
}

} // namespace orv::ward
