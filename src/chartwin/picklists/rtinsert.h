#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>
#include <QStringList>

#include <functional>

class Class_W_Rec_Medi;

namespace orv::app {
class AdoConnection;
class SpreadModel;
} // namespace orv::app

// The rules of the set-prescription dialog `frm_W_RtInsert`: its head grid
// over `rt_head` (columns 1 large code, 2 small code, 3 prescription code, 4
// title, 5 to 7 the stored key), its group combos, the Enter key of its line
// grid, and the save and delete of a prescription.
namespace orv::chartwin::Picks {

inline constexpr int kRtHeadCols = 7;
// Rows a head grid in edit mode gets beyond its loaded rows.
inline constexpr int kRtHeadEditRows = 100;

// RtHead_List_Load_I: the head grid filled from `rt_head` by key (large
// groups grey in columns 1 to 4, small groups light grey in 2 to 4 with the
// large code hidden, prescriptions with both group codes hidden) and the
// large-group combo's items (a blank item, then each large code padded to
// 6 characters and its title). Returns the rows read; -1 when the read
// failed (the grid empty, the database's text in db.Errors).
int RtHead_List_Load_I(orv::app::SpreadModel &head, QStringList &largeItems,
                       orv::app::AdoConnection &db = orv::app::programDb());
// The small-group combo for the large item chosen: a blank item, then each
// head row of that large code that is a small group, in grid order.
QStringList smallGroupItems(const orv::app::SpreadModel &head, const QString &largeItem);
// The code of a combo item: its first 6 characters trimmed, upper case.
QString comboCode(const QString &item);
// The index (from 1) of the first item past the blank one whose code equals `code`; 0 for none.
int comboIndexOf(const QStringList &items, const QString &code);

// The head grid's edit mode entered: at least `loaded` + 100 rows, every
// cell white with black text, unlocked. Leaving it is a reload.
void RtHead_EnterEdit(orv::app::SpreadModel &head, int loaded);

// A change in column `col` of head row `row` in edit mode (columns 3 and 4
// only): code and title empty delete the stored key's head (its lines
// stay) and empty the row; a code replaces the stored key's head by the
// new key's, in one transaction, and makes the new key the stored one;
// only a title does nothing. On failure nothing changes and the database's
// first error is returned (a failed delete alone says nothing). A row with
// a stored key whose head is no longer stored (deleted, or given other
// codes, elsewhere since the read) writes and deletes nothing:
// rtHeadsChangedElsewhere().
orv::app::Verdict RtHead_Cell_Save(orv::app::AdoConnection &db, orv::app::SpreadModel &head, int col, int row);
// The refusal of a head row whose head went elsewhere since the grid read
// it: linesChangedElsewhere("약속처방 목록이"); the dialog reads the heads
// again, in edit mode.
orv::app::Verdict rtHeadsChangedElsewhere();

// What Enter in the line grid's active cell does next.
struct RtEnterMove {
    int row = 0;
    int col = 0;
};
// The master look-ups of the line grid: a drug or fee item valid today,
// and a disease (its code and name as the user's option wants them).
struct RtLineLookups {
    std::function<bool(const QString &code, Class_W_Rec_Medi &item)> medi;
    std::function<bool(const QString &code, QString &disCode, QString &disName)> dis;
    bool korMedi = false;
};
RtLineLookups programRtLineLookups();
// Enter on (`row`, `col`) of the line grid: column 1 looks the code up
// (a drug or fee item: code, name, dose, days and usage taken from the
// nearest order line above for medicines and injections, else 1 and 1,
// the prescription flag, kind 3, cursor to the dose; a disease: code,
// name, kind 1, next row; neither or empty: the row cleared); column 2
// marks a name-only row kind 2; columns 3 to 5 move right, 6 to the next
// row. The warning of a medicine with no material price comes back as
// `warning` (title "주의!").
RtEnterMove RtList_Enter(orv::app::SpreadModel &lines, int row, int col, const RtLineLookups &lookups,
                         orv::app::Verdict *warning);

// The dose (column 3) and days (column 4) of a standing prescription's line
// grid (the chart's preview and the dialog's lines) as the order grid reads
// them: number cells of its fields, and the check of rows `from` to `to`
// (-1: the last) with a code or a name, the first refusal with the grid's
// active cell on it, done when all read.
void setRtNumberFields(orv::app::SpreadModel &lines);
orv::app::Verdict rtNumbersCheck(orv::app::SpreadModel &lines, int from = 1, int to = -1);

// What a save or delete names: the combos' texts and the two boxes.
struct RtKey {
    QString largeItem;
    QString smallItem;
    QString code;
    QString name;
};
// The three checks of a save and a delete, in order ("Large Title 또는
// Small Title의 선택을 하세요", "약속처방의 코드를 정확하게 입력하세요",
// "약속처방의 명칭을 정확하게 입력하세요"); done when all pass.
orv::app::Verdict rtKeyCheck(const RtKey &key);
// SaveRoutine: the head written (added or renamed), then in one
// transaction the key's lines replaced by the grid's rows with a code or
// a name, numbered from 1 (kind as in column 7, 0 when blank; flag 1 when
// column 6 is not 0). "저장 완료" when done; a failure of the lines leaves
// the old lines and returns the database's first error. A dose or days the
// rule of typed numbers refuses (rtNumbersCheck) stores nothing.
orv::app::Verdict SaveRoutine(orv::app::AdoConnection &db, const RtKey &key, orv::app::SpreadModel &lines);
// DeleteRoutine after its question: the head and the lines of the key, in
// one transaction; "삭제 완료" when done. `confirm` asks "약속처방을 삭제
// 합니다." (title "약속처방 삭제"); a No ends it quietly.
orv::app::Verdict DeleteRoutine(orv::app::AdoConnection &db, const RtKey &key, const std::function<bool()> &confirm);

} // namespace orv::chartwin::Picks
