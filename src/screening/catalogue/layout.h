#pragma once
#include "screening/catalogue/setuptables.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The layout of the pre-printed report: page names, fields placed on pages,
// the field tree the fields are picked from, and the page menu.
namespace orv::screening {

// Columns of a placement grid (`Sp_W_PageXY`), from 1.
enum PlacementCol : int {
    kPlaceKind = 1,    // "검진종류": field kind "00", "01", "02", "99"
    kPlaceGroup = 2,   // "그릅"
    kPlaceOrder = 3,   // "순서"
    kPlaceCode = 4,    // "코드" (stays empty)
    kPlaceCaption = 5, // "검 진 병 칭"
    kPlacePage = 6,    // "Pa ge"
    kPlaceX = 7,       // "X 축"
    kPlaceY = 8,       // "Y 축"
    kPlaceCaptionSw = 9, // "명칭출력"
    kPlaceRefSw = 10,    // "참고출력"
    kPlacePrevNo = 11,   // "이전결과"
    kPlaceCols = 11,
};
inline constexpr int kPageCount = 30;

// One placement as the grid shows it.
struct Placement {
    QString kind, group, order, caption;
    QString page, x, y;
    double captionSw = 0, refSw = 0, prevNo = 0;
};

// The stored row of a placement at position `row`: G_T the page as two
// digits, "^" and the group, N_T the order and "^" with the previous-result
// number when above 0 (both cut to 10 bytes); page and switches as plain
// numbers, X and Y trimmed as typed.
SetupRow placementRow(const Placement &p, short row);
// A stored placement read back: the group after "^" of G_T, the order
// before "^" of N_T; the page as stored (`pageAsNumber`: its number, as the
// desk shows it).
Placement placementOf(const SetupRow &r, bool pageAsNumber = false);
// The stored row of page `page`'s name.
SetupRow pageNameRow(int page, const QString &name);

// Appends a row to `grid` with `texts` in the columns from `firstCol` on;
// the new row's number.
int appendRow(orv::app::SpreadModel &grid, const QStringList &texts, int firstCol = 1);

// Grid row <-> placement.
Placement placementAt(const orv::app::SpreadModel &grid, int row);
void appendPlacement(orv::app::SpreadModel &grid, const Placement &p);
// Sorts the grid's rows by page, then Y, then X, each as a number.
void sortPlacements(orv::app::SpreadModel &grid);

// The page menu: entry p - 1 for page p, "NN Page" and, for a named page
// (not blank after trimming), "[name]" after it; only named pages visible.
struct PageMenuEntry {
    QString caption;
    bool visible = false;
};
using PageMenu = std::array<PageMenuEntry, kPageCount>;
// `names` holds page p's name at index p - 1 (missing: no name).
PageMenu TotLab_BuildPageMenu(const QStringList &names);
// The names of a page-name grid's rows 1-30, column 1.
QStringList pageNames(const orv::app::SpreadModel &grid);

// A node of the field tree: its key (kind_group_order), text and parent
// key (empty at the top).
struct FieldNode {
    QString key, text, parent;
};
// The fixed nodes of the print-field code list, in the list's order.
const QList<FieldNode> &fixedFieldNodes();
// The whole tree: the fixed nodes, then under "01" each additional test
// (`additional`, in g_t, n_t, row_i order), then under "02" each detailed
// group's node (its first test) with its tests (`detailed`, in row_i order).
// A node whose key is already there is not added.
QList<FieldNode> TotLabSetup_BuildFieldTree(const QList<SetupRow> &additional, const QList<SetupRow> &detailed);
bool hasChildren(const QList<FieldNode> &tree, const QString &key);

// A node's key split: kind its first two characters; the rest from the
// fourth on gives the group before its first "_" and the order after it,
// both upper-cased; a rest without "_" is all order.
struct NodeKey {
    QString kind, group, order;
    bool operator==(const NodeKey &) const = default;
};
NodeKey splitNodeKey(const QString &key);

} // namespace orv::screening
