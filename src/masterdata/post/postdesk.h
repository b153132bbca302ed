#pragma once
#include "app/base/verdict.h"
#include "masterdata/db/masterlist.h"

#include <QString>

#include <optional>

// The rules of the postal-code window: its searches, the save and the delete.
namespace orv::masterdata {

// The list's columns (`fpSp_W_PostList`).
const QList<ListColumn> &postListColumns();
constexpr int kPostListCodeCol = 1;

// Widths of the `post` columns in characters; the window's boxes hold at
// most this much.
constexpr int kPostCodeWidth = 10;
constexpr int kPostAddrWidth = 100;
constexpr int kPostOwnCodeWidth = 20;

// One address as the entry boxes hold it (postal code without its hyphen).
struct PostEntry {
    QString code;
    QString addr1;
    QString addr2;
    QString ownCode;
};

// Enter in search box `box` (texts trimmed, all rows, no limit): 0 the
// postal codes and 1 the own codes beginning with the text, 2 the first and
// 3 the second addresses containing it; each in the order of its column
// (then of postal code and first address).
// Nothing for a blank text.
std::optional<app::Sql> PostSearchQuery(int box, const QString &text);

// Writes the address as the row of its postal code and first address,
// updating it or adding one (a changed first address is a new row); every
// text trimmed, in one transaction. Verdict::failed() without a message when
// the postal code or the first address is blank; a failed write is rolled
// back and gives the database's first error.
app::Verdict PostSave(const PostEntry &entry, app::AdoConnection &db = app::programDb());

// Deletes the row of the trimmed postal code and first address in a
// statement of its own (Verdict::failed() without a message when either is
// blank); a failure carries the database's error.
app::Verdict PostDelete(const QString &code, const QString &addr1, app::AdoConnection &db = app::programDb());

} // namespace orv::masterdata
