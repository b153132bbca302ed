/*
 * Keeps one capture buffer and four slots for the whole process, handed out by reference, and
 * reads the highest picture number from the database.
 */
#include "images/records/w_capmodule.h"

using namespace orv::app;

namespace W_CapModule {

Buffer &Capture_Buffer()
{
    static Buffer b;
    return b;
}

std::array<short, 4> &Capture_Slots()
{
    static std::array<short, 4> s{};
    return s;
}

QString Capture_MaxPicNo_T(AdoConnection &db)
{
    AdoRecordset rs;
    const QueryResult r = Class_W_SubFunction::Open_TempRs_I(
        db, rs, Sql("SELECT MAX(picno) AS maxpicno FROM capture WHERE tn1 = 0"));
    // An empty text marks a failed read, as distinct from "00" for no number.
    if (r == QueryResult::Error)
        return {};
    if (r == QueryResult::NoRows || rs.Fields(0).isNull())
        return QStringLiteral("00");
    // 7 gives "07"; of 123 the last two digits, "23", remain.
    const QString digits = QStringLiteral("%1").arg(rs.Fields(0).toInt(), 2, 10, QLatin1Char('0'));
    return digits.right(2);
}

void Capture_Buffer_Clear() { Capture_Buffer() = Buffer{}; }

void Capture_Slot_Filter(short low, short high)
{
    std::array<short, 4> &held = Capture_Slots();
    std::array<short, 4> kept{};
    int n = 0;
    // With 4 to 6, the slots 3, 5, 8, 0 become 3, 8, 0, 0.
    for (short v : held)
        if ((v < low || v > high) && v > 0)
            kept[n++] = v;
    held = kept;
}

} // namespace W_CapModule
