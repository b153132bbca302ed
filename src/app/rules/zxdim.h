#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

#include <array>

namespace orv::app {

// The automatic-fee table in memory: rows 1 to 164 (row 0 unused), loaded by
// Zx_Read for a date and the fee group of a department. Row 43 holds in
// `PriceJe_S` the unit value in won of one relative-value point.
struct ZxRow {
    QString CodeY_T;
    float PriceJe_S = 0;
    float PriceHeng_S = 0;
    float PriceIL_S = 0;
};

constexpr int kZxRows = 164;
// Row of the unit value of one point.
constexpr int kZxUnitValueRow = 43;

using ZxTable = std::array<ZxRow, kZxRows + 1>;

} // namespace orv::app

orv::app::ZxTable &Zx_Dim();

namespace Class_W_SubFunction {
// Refills `zx` (the program's Zx_Dim when not given) from `db`: every row
// cleared, then each row number 1-164 of `automedi` in the department's
// fee group takes its own latest version whose `ymd_t` is not after `Ymd`
// (YYYYMMDD); rows without one stay cleared, and so does the whole table
// when the query fails (its failure left for the windows' reporter).
//
// The rows read are kept in memory, one table per fee group and version
// date (the newest `ymd_t` of the group not after `Ymd`), and each Zx_Read
// first reads the fee table's change stamp (`automedi_stamp`, one keyed
// row; every write to `automedi`, by any program on any workstation, puts
// a new one there in its own transaction): when it moved, every kept table
// is dropped and read again when next asked for. Without a stamp (no
// stamp row yet, no stamp table) nothing is kept and every read goes to
// the database. The stamp is read before the rows it covers: rows read
// after a later commit are kept under the older stamp and dropped at the
// next check. Each thread keeps its own rows.
void Zx_Read(const QString &Ymd, short Kwaindex, orv::app::ZxTable &zx = Zx_Dim(),
             orv::app::AdoConnection &db = orv::app::programDb());
// The same for a batch, which reports its own failures: false when the read
// failed (db.Errors tell why; nothing is recorded), the table then cleared.
bool Zx_Read(orv::app::AdoConnection &db, const QString &Ymd, short Kwaindex, orv::app::ZxTable &zx);
// Zx_Read without its change check, for the further dates of one pricing
// (the stamp read once): the rows kept under the last stamp read on `db`,
// read and kept as Zx_Read does when missing. Checks first when the last
// check was on another connection.
void Zx_ReadKept(const QString &Ymd, short Kwaindex, orv::app::ZxTable &zx = Zx_Dim(),
                 orv::app::AdoConnection &db = orv::app::programDb());
// Drops every table the calling thread keeps: the next read of each goes to
// the database (the automatic-fee editor's save and delete call it once
// committed).
void Zx_Forget();
} // namespace Class_W_SubFunction
