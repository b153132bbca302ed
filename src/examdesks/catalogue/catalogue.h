#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "examdesks/catalogue/cataloguemode.h"

#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
}

namespace orv::examdesks {

// Replaces the catalogue of `mode` by the rows of the catalogue grid
// (LabSetup_Save): columns 1 group, 2 number, 3 code, 4 name, 5 Min, 6 Max,
// 7 Unit (laboratory). The rows are sorted by group, number and code as
// texts; a row without group or number is skipped; `row_i` numbers the
// saved rows 1..n. Texts are trimmed and cut to their widths without
// splitting a Hangul character, a blank stored as " ". The delete and the
// inserts are one transaction: a failure keeps the old catalogue and gives
// the database's error. "저장완료" after the commit. The grid is left as it is.
orv::app::Verdict labSetupSave(const CatalogueMode &mode, const orv::app::SpreadModel &grid,
                               orv::app::AdoConnection &db = orv::app::programDb());

// A catalogue item's move to another group and number (LabModify_Save).
struct ItemRename {
    QString oldG, oldN, newG, newN;
    bool lines = true; // "결과 리스트 변경": the order and result lines (routines included) too
};

// Renames the item in the catalogue of `mode`, in mode 2 also in the usage
// tables `xray_ybsetup` and `xray_yblistsetup`, and with `lines` in the
// mode's lines table, in one transaction; the fee code and `row_i` stay.
// An empty new group or number: failed, nothing written, nothing to say.
// One over 10 bytes: refused before any write. A key already there:
// "변경하려고 하는 Group, Number가 이미 있습니다.", everything rolled back.
// Any other failure: the database's error, rolled back. Done after the commit.
orv::app::Verdict labModifySave(const CatalogueMode &mode, const ItemRename &rename,
                                orv::app::AdoConnection &db = orv::app::programDb());

// The routine sets of mode 1 (laboratory, `lab_list`) or 3 (physiotherapy,
// `physic_list`): code (without its "^^") and name, in the order read.
struct RoutineHead {
    QString code, name;
};
QList<RoutineHead> routineHeads(const CatalogueMode &mode, orv::app::AdoConnection &db = orv::app::programDb());

// The placeholder chart number of routine `code`: "^^" and the code cut
// once to 13 bytes; every read, delete and insert of the routine uses it.
QString routineChartNo(const QString &code);

// Saves routine `code` named `name` from the order paper `paper` (columns 1
// group, 2 number, 3 code, 4 name) (LabRt_Save): a heading line 0 holding
// the name, then a line per paper row with group and number, numbered from
// 1. An empty code or name or an empty paper: failed, nothing written. The
// delete of the former lines and the inserts are one transaction: a failure
// keeps the former routine and gives the database's error. "저장 완료"
// after the commit.
orv::app::Verdict labRtSave(const CatalogueMode &mode, const QString &code, const QString &name,
                            const orv::app::SpreadModel &paper, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::examdesks
