#pragma once
#include "app/db/class_adoengine.h"
#include "app/base/verdict.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The claim memos of a visit (`ask_memo`): the users' memos numbered 1 to
// 99; the claim master builds keep theirs from 101 on.
namespace orv::claims {

// Memo key without the date: the patient's department and in/out kind.
struct AskMemoOwner {
    QString chartNo;
    short kwa = 0;
    short ipwe = 0;
};

// What the editor's entry was read as: the memo loaded (its date, number and
// own number `key`), or the number proposed for a new memo of the date (key
// 0: no memo was stored under it). An empty date: nothing read.
struct AskMemoRead {
    QString ymd;
    short row = 0;
    int key = 0;
};

// A memo as the editor gives it: the date "YYYYMMDD" (or "YYYY-MM-DD"), the
// number as typed, the kind's position (-1 none), code and name, the three
// item values as typed, and what the entry was read as.
struct AskMemoEntry {
    AskMemoOwner owner;
    QString ymd;
    QString rowText;
    int kindPosition = -1;
    QString code;
    QString name;
    std::array<QString, 3> items;
    AskMemoRead read;
};

// A stored memo, with its own number `key`.
struct AskMemoRecord {
    QString ymd;
    short row = 0;
    int key = 0;
    short kindPosition = 0;
    QString code;
    QString name;
    std::array<QString, 3> items;
};

struct AskMemoListRow {
    QString ymd;
    short row = 0;
    QString name;
    bool operator==(const AskMemoListRow &) const = default;
};

// The next memo number of a visit: the highest below 100 plus 1; 1 when
// there is none or the query failed (recorded for the windows' reporter).
short AskMemo_NextRow_I(const AskMemoOwner &owner, const QString &ymd,
                        orv::app::AdoConnection &db = orv::app::programDb());

// The users' memos of every date of the owner, by date and number; nullopt
// when the query failed (recorded for the windows' reporter).
std::optional<QList<AskMemoListRow>> AskMemo_List(const AskMemoOwner &owner,
                                                  orv::app::AdoConnection &db = orv::app::programDb());

// One memo; nullopt when there is none or the query failed.
std::optional<AskMemoRecord> AskMemo_Load(const AskMemoOwner &owner, const QString &ymd, short row,
                                          orv::app::AdoConnection &db = orv::app::programDb());

// Writes the entry as the memo of its key, inserting it or updating the
// stored one. `sliprow_i` is the numeric value of item 3 for the kinds
// JS006 to JS010 and 0 on an insert of the others, whose update leaves it.
// Under the date and number the entry was read with, the write lands only
// on what was read: the memo loaded (what another workstation wrote into it
// since is written over), or, for a number proposed for a new memo, no
// memo; when that memo was deleted, or another stored under the number
// since, nothing is written: memosChangedElsewhere(). Under a date or
// number the user typed otherwise, the memo stored there is overwritten.
// Refused (title "청구메모 입력"): a number outside 1 to 99 ("순차번호는
// 1부터 99까지 입력하세요.") and an item value longer than its 100-byte
// column (naming the item). Verdict::failed() when the look-up failed (the
// failure is recorded for the windows' reporter); the database's error
// when the write failed.
orv::app::Verdict AskMemo_Save(const AskMemoEntry &entry, orv::app::AdoConnection &db = orv::app::programDb());

// Deletes the memo; nothing when the date is empty or the number is not
// above 0. Under the date and number the entry was `read` with, only the
// memo read is deleted (none for a number proposed for a new memo): when
// another is stored there now, or the memo read went, nothing is deleted
// and the verdict is memosChangedElsewhere(). The database's error when the
// delete failed.
orv::app::Verdict AskMemo_Delete(const AskMemoOwner &owner, const QString &ymd, short row,
                                 const AskMemoRead &read = {},
                                 orv::app::AdoConnection &db = orv::app::programDb());

// The refusal of a write whose memo changed elsewhere since the editor read
// it: linesChangedElsewhere("청구메모가"); the editor then starts a new memo
// and reads its list again.
orv::app::Verdict memosChangedElsewhere();

// The weight rule: a value of an item labelled "...gram..." whose numeric
// value is below 100 (kilograms) becomes its text without ".", followed by
// "0000", cut to four characters ("3.2" gives "3200"); any other value, an
// empty one included, stays.
QString AskMemo_Weight_T(const QString &label, const QString &value);

// The item values after choosing kind `position` for a visit dated
// `visitYmd`: an empty value whose label contains "YYYYMMDD" becomes the
// visit date, every other value empty.
std::array<QString, 3> AskMemo_Prefill(int position, const QString &visitYmd, const std::array<QString, 3> &values);

} // namespace orv::claims
