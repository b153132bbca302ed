#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

#include <array>

// The image records' module: the highest captured picture number, and a
// buffer and four slots that it keeps for the capture program's data.
namespace W_CapModule {

// One of the buffer's 25 entries: eight fields, in their order.
struct BufferEntry {
    int n1 = 0;
    QString t1, t2;
    int n2 = 0;
    QString t3, t4;
    int n3 = 0;
    QString t5;
    bool operator==(const BufferEntry &) const = default;
};
struct Buffer {
    std::array<BufferEntry, 25> entries;
    int n = 0;
    QString t1, t2, t3;
    bool operator==(const Buffer &) const = default;
};
Buffer &Capture_Buffer();
// The four slots, 1 to 4 at positions 0 to 3.
std::array<short, 4> &Capture_Slots();

// The last two digits of the highest `picno` of the captured images
// (`tn1` 0), zero-padded: "07" for 107; "00" when there is none; "" when
// the read fails (left for the windows' reporter).
QString Capture_MaxPicNo_T(orv::app::AdoConnection &db = orv::app::programDb());

// Every buffer field to 0 or empty.
void Capture_Buffer_Clear();

// Keeps, in slot order and moved to the front, the slot values outside
// `low`..`high` that are above 0; the other slots become 0.
void Capture_Slot_Filter(short low, short high);

} // namespace W_CapModule
