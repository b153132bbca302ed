#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "screening/catalogue/layout.h"

#include <QString>
#include <QStringList>

// The catalogue window's state without widgets: its grids, package list,
// price box, page menu and field tree, and the rules that load and save
// them. The window "종합검진 설정" shows it.
namespace orv::screening {

// Columns of the additional-test grid.
enum AddSetupCol : int { kAddGroup = 1, kAddOrder, kAddCode, kAddName, kAddCols = kAddName };
// Columns of the detailed-test grid.
enum ListSetupCol : int {
    kListGroup = 1,
    kListOrder,
    kListCode,
    kListName,
    kListMin1,
    kListMax1,
    kListMin2,
    kListMax2,
    kListUnit,
    kListDisease,
    kListCols = kListDisease,
};
// Columns of the item grid and the unit-price grid.
enum ItemCol : int { kItemCategory = 1, kItemMark, kItemName, kItemKind, kItemRow, kItemPrice, kItemCols = kItemPrice };

inline constexpr int kBasicRows = 6;
inline constexpr int kPackageCount = 20;
inline constexpr int kSpareRows = 50;

// Appends an item-grid row of kind `sw` at position `pos`; the category
// only on the first row of its kind.
void appendItem(orv::app::SpreadModel &grid, const QString &category, const QString &name, short sw, int pos);
// A test's name as the item grids list it: a group heading ("[" first) as
// it is, any other name indented by two blanks.
QString listedName(const QString &name);
// Fills the six basic-test rows of an item grid (its only rows afterwards).
void setBasicItemRows(orv::app::SpreadModel &grid);
// The item-grid row of an item: basic groups at their position, additional
// tests after `addOffset`, detailed tests after `listOffset`; 0 for other
// kinds.
int itemRow(short sw, short row, int addOffset, int listOffset);

class TotLabSetupScreen
{
public:
    TotLabSetupScreen();

    orv::app::SpreadModel Sp_W_LabSetup_Add{0, kAddCols};
    orv::app::SpreadModel Sp_W_LabSetup_List{0, kListCols};
    orv::app::SpreadModel Sp_W_SetupList{0, kItemCols};
    orv::app::SpreadModel Sp_W_LabSetup_Name{kPackageCount, 1};
    orv::app::SpreadModel Sp_W_LabPrice{0, kItemCols};
    orv::app::SpreadModel Sp_W_PageName{kPageCount, 1};
    orv::app::SpreadModel Sp_W_PageXY{0, kPlaceCols};
    // Sorted copies a save of kind 1 (index 0) or 2 (index 1) writes.
    orv::app::SpreadModel Sp_W_Temp[2] = {orv::app::SpreadModel(0, kAddCols), orv::app::SpreadModel(0, kListCols)};

    // `Combo_W_TotLab`: the blank entry, then "NN.name" per stored package;
    // the chosen entry's position (-1: none).
    QStringList Combo_W_TotLab;
    int packageIndex = -1;
    // `Text_W_TotLab`, the package price box.
    QString Text_W_TotLab;
    // Rows before the first additional and the first detailed test.
    int addOffset = kBasicRows;
    int listOffset = kBasicRows;
    PageMenu Menu_Page_Sel;
    QList<FieldNode> Tree_W_Lab;

    // Fills the grids, the package list and the page menu from both tables.
    orv::app::Verdict TotLabSetup_Load(orv::app::AdoConnection &db = orv::app::programDb());
    // The unit-price grid: a copy of the item grid with the stored prices.
    orv::app::Verdict TotLabSetup_LoadPrices(orv::app::AdoConnection &db = orv::app::programDb());
    // Replaces the rows of kind 0, 1, 2, 10 or 11 by the window's rows, then
    // reloads; "저장완료" when both went through.
    orv::app::Verdict TotLabSetup_SaveKind(short kind, orv::app::AdoConnection &db = orv::app::programDb());
    // The rows a save of `kind` writes (sorting first as the save does).
    QList<SetupRow> rowsOfKind(short kind);
    // Kinds 1 and 2: the rows with group and order into the hidden grid,
    // trimmed, by group, order and code as texts. Kind 11: the placement
    // grid by page, Y and X as numbers. Other kinds: nothing.
    void TotLabSetup_SortForSave(short kind);

    // Chooses package entry `index` (0 the blank entry) and loads its ticks.
    orv::app::Verdict choosePackage(int index, orv::app::AdoConnection &db = orv::app::programDb());
    orv::app::Verdict TotLabSetup_LoadPackage(int n, orv::app::AdoConnection &db = orv::app::programDb());
    // Package 1-20 only; otherwise nothing happens (done()). The price box
    // is read by the rule of typed numbers (won from 0, decimals allowed): a
    // price it refuses is the verdict and nothing is written.
    orv::app::Verdict TotLabSetup_SavePackage(int n, orv::app::AdoConnection &db = orv::app::programDb());
    // Whether `n` is a package (1-20) the package buttons act on.
    static bool isPackage(int n);
    // Package 1-20 only (the window asks "설정을 삭제합니다." first); chooses
    // the blank entry.
    orv::app::Verdict TotLabSetup_DeletePackage(int n, orv::app::AdoConnection &db = orv::app::programDb());
    // The extras' prices, read by the rule of typed numbers (won from 0,
    // decimals allowed): a price it refuses is the verdict, with the grid's
    // active cell on it, and nothing is written.
    orv::app::Verdict TotLabSetup_SavePrices(orv::app::AdoConnection &db = orv::app::programDb());

    orv::app::Verdict TotLabSetup_BuildFieldTree(orv::app::AdoConnection &db = orv::app::programDb());
    // A click on the tree's node `key`: a node with children adds nothing
    // (0); otherwise the placement row added (the "Pa ge" cell made active).
    int pickField(const QString &key);
    // Placement row `row` deleted (the window asks first); false when there
    // is no such row.
    bool deletePlacement(int row);

    // Keys of the detailed-test grid. Ctrl+Enter: an empty row at `row`.
    void insertTestRow(int row);
    // Enter in group or order: a row without both is cleared (false: the
    // cursor stays); true: the cursor moves right.
    bool groupOrderEntered(int row);
    // Enter in the code (after the window ran the search for "?"): the name
    // of the code at `ymd`, newest version on or before it; empty for an
    // empty code.
    void codeEntered(int row, const QString &ymd, orv::app::AdoConnection &db = orv::app::programDb());

private:
    void clearPackageMarks();
};

} // namespace orv::screening
