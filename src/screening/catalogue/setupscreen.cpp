/*
 * Holds the setup screen's state in grids and moves it to and from the catalogue tables.
 * TotLabSetup_Load fills the grids from one read and sets the offsets that turn a test's kind and
 * position into a row of the combined item grid. Loading packages and prices depends on those
 * offsets, so it must come after them. Saving goes the other way: a kind's grid is sorted, turned
 * into rows and replaced as a whole, and the screen is then loaded again. Packages and unit prices
 * share one list table, with number 0 reserved for the prices.
 */
#include "screening/catalogue/setupscreen.h"

#include "app/grid/cellnumbers.h"
#include "app/text/numbertext.h"
#include "app/text/trimspaces.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "screening/catalogue/catalogue.h"

#include <algorithm>

using namespace orv::app;

namespace orv::screening {

namespace {

constexpr const char *kBasicNames[kBasicRows] = {"신체계측", "안과검사", "청력검사", "순환기계검사", "심전도검사", "폐기능검사"};

QString twoDigit(int n) { return QString::number(n).rightJustified(2, u'0'); }

QString priceText(double v) { return QString::number(v, 'g', 15); }

// Appends an item-grid row of kind `sw` at position `pos`; the category
// only on the first row of its kind.

void copyGrid(const SpreadModel &from, SpreadModel &to)
{
    // Copies texts alone; number fields and other cell settings of the target are not taken from
    // the source.
    to.setMaxRows(0);
    to.setMaxRows(from.MaxRows());
    for (int r = 1; r <= from.MaxRows(); ++r)
        for (int c = 1; c <= from.MaxCols(); ++c)
            to.setText(r, c, from.text(r, c));
}

} // namespace

// The kind and position written into the row are what saving a package or the prices later reads
// to tell which test the row stands for.
void appendItem(SpreadModel &grid, const QString &category, const QString &name, short sw, int pos)
{
    appendRow(grid, {pos == 1 ? category : QString(), QString(), name, QString::number(sw), QString::number(pos)});
}

QString listedName(const QString &name) { return name.startsWith(u'[') ? name : QStringLiteral("  ") + name; }

void setBasicItemRows(SpreadModel &grid)
{
    grid.setMaxRows(0);
    for (int i = 0; i < kBasicRows; ++i)
        appendItem(grid, QStringLiteral("기초검사"), QString::fromUtf8(kBasicNames[i]), 0, i + 1);
}

// The item grid holds the basic tests, then the additional, then the detailed ones. With 10
// additional tests, additional test 3 is row kBasicRows + 3 and detailed test 2 is row kBasicRows
// + 12. Unknown kinds give 0, which is no grid row, so callers check for a result above 0.
int itemRow(short sw, short row, int addOffset, int listOffset)
{
    switch (sw) {
    case kKindPackage: return row;
    case kKindAdditional: return addOffset + row;
    case kKindDetailed: return listOffset + row;
    default: return 0;
    }
}

TotLabSetupScreen::TotLabSetupScreen()
{
    // Default names; loading overwrites those that have a stored row and leaves the others.
    for (int n = 1; n <= kPackageCount; ++n)
        Sp_W_LabSetup_Name.setText(n, 1, QStringLiteral("종검") + QString::number(n));
    setBasicItemRows(Sp_W_SetupList);
    setBasicItemRows(Sp_W_LabPrice);
    Sp_W_LabPrice.setNumberField(-1, kItemPrice, decimalField(QStringLiteral("가격"), kLargestAmount));
    Menu_Page_Sel = TotLab_BuildPageMenu({});
}

Verdict TotLabSetupScreen::TotLabSetup_Load(AdoConnection &db)
{
    // The blank entry takes index 0, meaning no package, so entry n is package n. This needs a
    // stored row for each package, which rowsOfKind provides even for blank names.
    Combo_W_TotLab = {QStringLiteral(" ")};
    Sp_W_LabSetup_Add.setMaxRows(0);
    Sp_W_LabSetup_List.setMaxRows(0);
    Sp_W_PageXY.setMaxRows(0);
    setBasicItemRows(Sp_W_SetupList);
    packageIndex = 0;
    Text_W_TotLab.clear();

    QList<SetupRow> rows;
    if (const Verdict v = readSetupRows(rows, db); !v.ok)
        return v;
    // The rows arrive sorted by kind and position, so the additional tests all enter the item grid
    // before the detailed ones. The counters restart at 1 for each kind and match the stored
    // positions, which saving numbers without gaps.
    int additional = 0, detailed = 0;
    for (const SetupRow &r : rows) {
        switch (r.sw) {
        case kKindAdditional: {
            appendRow(Sp_W_LabSetup_Add, {r.g, r.n, r.code, r.nm});
            appendItem(Sp_W_SetupList, QStringLiteral("추가검사"), r.nm, kKindAdditional, ++additional);
            break;
        }
        case kKindDetailed: {
            appendRow(Sp_W_LabSetup_List, {r.g, r.n, r.code, r.nm, r.min1, r.max1, r.min2, r.max2, r.unit, r.disname});
            appendItem(Sp_W_SetupList, QStringLiteral("세부검사"), listedName(r.nm), kKindDetailed, ++detailed);
            break;
        }
        case kKindPackage:
            Combo_W_TotLab << twoDigit(r.row) + u'.' + r.nm;
            Sp_W_LabSetup_Name.setText(r.row, 1, r.nm);
            break;
        case kKindPageName: Sp_W_PageName.setText(r.row, 1, r.nm); break;
        case kKindPlacement: appendPlacement(Sp_W_PageXY, placementOf(r)); break;
        default: break;
        }
    }
    // Blank rows for new entries; those left without a group or order are dropped when the kind is
    // saved.
    Sp_W_LabSetup_Add.setMaxRows(Sp_W_LabSetup_Add.MaxRows() + kSpareRows);
    Sp_W_LabSetup_List.setMaxRows(Sp_W_LabSetup_List.MaxRows() + kSpareRows);
    addOffset = kBasicRows;
    // Must be set before the prices are loaded, since itemRow works with both offsets.
    listOffset = kBasicRows + additional;
    // The result is held back until the end, so a failed price read still leaves the placements
    // sorted and the page menu built.
    const Verdict prices = TotLabSetup_LoadPrices(db);
    TotLabSetup_SortForSave(kKindPlacement);
    Menu_Page_Sel = TotLab_BuildPageMenu(pageNames(Sp_W_PageName));
    return prices;
}

Verdict TotLabSetupScreen::TotLabSetup_LoadPrices(AdoConnection &db)
{
    // Takes over the item rows first, so the price grid has the same row numbers and itemRow
    // serves both grids.
    copyGrid(Sp_W_SetupList, Sp_W_LabPrice);
    QList<ListRow> rows;
    if (const Verdict v = readListRows(0, rows, db); !v.ok)
        return v;
    // List rows of a kind that has no place in the item grid are skipped.
    for (const ListRow &r : rows)
        if (const int row = itemRow(r.sw, r.row, addOffset, listOffset); row > 0)
            Sp_W_LabPrice.setText(row, kItemPrice, priceText(r.price));
    return Verdict::done();
}

// Placements are sorted in their own grid. Tests are trimmed and sorted into a Sp_W_Temp grid,
// which leaves the grid being edited untouched; other kinds need no sorting.
void TotLabSetupScreen::TotLabSetup_SortForSave(short kind)
{
    if (kind == kKindPlacement) {
        sortPlacements(Sp_W_PageXY);
        return;
    }
    if (kind != kKindAdditional && kind != kKindDetailed)
        return;
    const SpreadModel &grid = kind == kKindAdditional ? Sp_W_LabSetup_Add : Sp_W_LabSetup_List;
    SpreadModel &temp = Sp_W_Temp[kind == kKindAdditional ? 0 : 1];
    QList<QStringList> rows;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        QStringList row;
        for (int c = 1; c <= grid.MaxCols(); ++c)
            row << trimSpaces(grid.text(r, c));
        // A test needs both group and order; this drops the spare rows as well as half-filled
        // ones.
        if (!row.at(0).isEmpty() && !row.at(1).isEmpty())
            rows << row;
    }
    // Group, order and code are free codes such as "001": compared as texts.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        // As texts "10" comes before "9", while "009" comes before "010", so codes need equal
        // lengths to sort by number. Rows equal in all three keep their typed order.
        return std::tie(a.at(0), a.at(1), a.at(2)) < std::tie(b.at(0), b.at(1), b.at(2));
    });
    temp.setMaxRows(0);
    temp.setMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r)
        for (int c = 1; c <= temp.MaxCols(); ++c)
            temp.setText(r, c, rows.at(r - 1).at(c - 1));
}

QList<SetupRow> TotLabSetupScreen::rowsOfKind(short kind)
{
    // Must run first: the test kinds below are read from the temporary grid that this call fills.
    TotLabSetup_SortForSave(kind);
    QList<SetupRow> out;
    switch (kind) {
    case kKindPackage:
        // Blank names are written too, which keeps the list of packages free of gaps.
        for (int n = 1; n <= Sp_W_LabSetup_Name.MaxRows(); ++n) {
            SetupRow r;
            r.sw = kKindPackage;
            r.g = twoDigit(n);
            r.n = QStringLiteral("00");
            r.code = QStringLiteral("0");
            r.nm = trimSpaces(Sp_W_LabSetup_Name.text(n, 1));
            r.row = short(n);
            out << r;
        }
        break;
    case kKindAdditional:
    case kKindDetailed: {
        const SpreadModel &temp = Sp_W_Temp[kind == kKindAdditional ? 0 : 1];
        for (int n = 1; n <= temp.MaxRows(); ++n) {
            SetupRow r;
            r.sw = kind;
            r.g = temp.text(n, 1);
            r.n = temp.text(n, 2);
            r.code = temp.text(n, 3);
            r.nm = temp.text(n, 4);
            if (kind == kKindDetailed) {
                r.min1 = temp.text(n, kListMin1);
                r.max1 = temp.text(n, kListMax1);
                r.min2 = temp.text(n, kListMin2);
                r.max2 = temp.text(n, kListMax2);
                r.unit = temp.text(n, kListUnit);
                r.disname = temp.text(n, kListDisease);
            }
            // Positions follow the sorted order from 1. Package and price rows refer to a test by
            // its kind and this number.
            r.row = short(n);
            out << r;
        }
        break;
    }
    case kKindPageName:
        for (int p = 1; p <= kPageCount; ++p)
            out << pageNameRow(p, trimSpaces(Sp_W_PageName.text(p, 1)));
        break;
    case kKindPlacement:
        for (int n = 1; n <= Sp_W_PageXY.MaxRows(); ++n) {
            const Placement p = placementAt(Sp_W_PageXY, n);
            // Rows without a kind are left out, and numbering by the rows already taken closes the
            // gap: grid rows 1 and 3 become positions 1 and 2.
            if (!trimSpaces(p.kind).isEmpty())
                out << placementRow(p, short(out.size() + 1));
        }
        break;
    default: break;
    }
    return out;
}

// Replaces the stored rows of one kind, then reloads the whole screen so that offsets, item rows
// and menus fit the new rows. The reload empties the test and placement grids, so unsaved edits of
// other kinds there are lost, and the chosen package goes back to none. The save message is
// returned only when the reload succeeds too.
Verdict TotLabSetupScreen::TotLabSetup_SaveKind(short kind, AdoConnection &db)
{
    const Verdict saved = replaceKind(kind, rowsOfKind(kind), db);
    if (!saved.ok)
        return saved;
    if (const Verdict loaded = TotLabSetup_Load(db); !loaded.ok)
        return loaded;
    return saved;
}

void TotLabSetupScreen::clearPackageMarks()
{
    for (int r = 1; r <= Sp_W_SetupList.MaxRows(); ++r) {
        Sp_W_SetupList.setText(r, kItemMark, QString());
        Sp_W_SetupList.setText(r, kItemPrice, QString());
    }
    Text_W_TotLab.clear();
}

Verdict TotLabSetupScreen::choosePackage(int index, AdoConnection &db)
{
    // Set before reading, so the index stays on the chosen package even when its rows cannot be
    // loaded.
    packageIndex = index;
    return TotLabSetup_LoadPackage(index, db);
}

Verdict TotLabSetupScreen::TotLabSetup_LoadPackage(int n, AdoConnection &db)
{
    // Comes before the read, so a failure shows no marks rather than those of the previous
    // package.
    clearPackageMarks();
    if (n == 0)
        return Verdict::done();
    QList<ListRow> rows;
    if (const Verdict v = readListRows(short(n), rows, db); !v.ok)
        return v;
    double price = 0;
    for (const ListRow &r : rows) {
        if (const int row = itemRow(r.sw, r.row, addOffset, listOffset); row > 0)
            Sp_W_SetupList.setText(row, kItemMark, QStringLiteral("1"));
        // Saving writes the package price into each of its rows, so the first one that is not 0 is
        // enough: 0, 150000, 150000 shows 150000. A package without rows shows "0".
        if (price == 0)
            price = r.price;
    }
    Text_W_TotLab = priceText(price);
    return Verdict::done();
}

Verdict TotLabSetupScreen::TotLabSetup_SavePackage(int n, AdoConnection &db)
{
    // Number 0 must not pass: its list holds the unit prices, which the replace would overwrite.
    if (!isPackage(n))
        return Verdict::done();
    // Checked before anything is written; an unreadable price returns its own message and leaves
    // the stored package alone.
    const TypedNumber typed = readTypedNumber(Text_W_TotLab, decimalField(QStringLiteral("검진비"), kLargestAmount));
    if (!typed.ok())
        return typed.verdict();
    const double price = typed.value;
    QList<ListRow> rows;
    // Only marked rows are stored, each with the same price. With no mark at all the package is
    // stored empty, and its price goes too, as it has no row to sit in.
    for (int r = 1; r <= Sp_W_SetupList.MaxRows(); ++r)
        if (Sp_W_SetupList.value(r, kItemMark) != 0)
            rows << ListRow{short(n), short(Sp_W_SetupList.value(r, kItemKind)), short(Sp_W_SetupList.value(r, kItemRow)), price};
    return replaceList(short(n), rows, db);
}

bool TotLabSetupScreen::isPackage(int n) { return n >= 1 && n <= kPackageCount; }

Verdict TotLabSetupScreen::TotLabSetup_DeletePackage(int n, AdoConnection &db)
{
    // The same guard as for saving: deleting number 0 would remove the unit prices.
    if (!isPackage(n))
        return Verdict::done();
    if (const Verdict v = deleteList(short(n), db); !v.ok)
        return v;
    // The deleted package's marks and price are cleared by going back to the blank choice.
    return choosePackage(0, db);
}

Verdict TotLabSetupScreen::TotLabSetup_SavePrices(AdoConnection &db)
{
    QList<ListRow> rows;
    // Collects the outcome of all price cells, so the check after the loop covers the whole grid
    // before the database is touched.
    CellNumbers prices(Sp_W_LabPrice);
    for (int r = 1; r <= Sp_W_LabPrice.MaxRows(); ++r)
        rows << ListRow{0, short(Sp_W_LabPrice.value(r, kItemKind)), short(Sp_W_LabPrice.value(r, kItemRow)),
                        prices.read(r, kItemPrice)};
    if (!prices.ok()) {
        // Puts the cursor on the cell the message is about; setActiveCell takes the column first,
        // unlike setText.
        Sp_W_LabPrice.setActiveCell(prices.col(), prices.row());
        return prices.verdict();
    }
    return replaceList(0, rows, db);
}

Verdict TotLabSetupScreen::TotLabSetup_BuildFieldTree(AdoConnection &db)
{
    // Set up front so that the fixed fields can be picked even when the first read fails.
    Tree_W_Lab = fixedFieldNodes();
    QList<SetupRow> additional, detailed;
    if (const Verdict v = readTreeRows(kKindAdditional, additional, db); !v.ok)
        return v;
    const Verdict second = readTreeRows(kKindDetailed, detailed, db);
    // Built even when the second read failed: the additional tests are still shown and the error
    // is returned. The namespace is spelled out because the plain name would find this method
    // itself.
    Tree_W_Lab = orv::screening::TotLabSetup_BuildFieldTree(additional, detailed);
    return second;
}

int TotLabSetupScreen::pickField(const QString &key)
{
    const auto node = std::find_if(Tree_W_Lab.cbegin(), Tree_W_Lab.cend(), [&](const FieldNode &n) { return n.key == key; });
    // Headings with children and unknown keys cannot be placed; 0 tells the caller that no row was
    // added.
    if (node == Tree_W_Lab.cend() || hasChildren(Tree_W_Lab, key))
        return 0;
    const NodeKey k = splitNodeKey(key);
    // Key "00_001_000" fills kind "00", group "001" and order "000", with the node's text as
    // caption. The empty text keeps the code column free.
    const int row = appendRow(Sp_W_PageXY, {k.kind, k.group, k.order, QString(), node->text});
    // The cursor goes to the page column, the first value still to be typed.
    Sp_W_PageXY.setActiveCell(kPlacePage, row);
    return row;
}

bool TotLabSetupScreen::deletePlacement(int row)
{
    // Rows outside the grid change nothing and give false.
    if (row < 1 || row > Sp_W_PageXY.MaxRows())
        return false;
    Sp_W_PageXY.deleteRowAt(row);
    Sp_W_PageXY.setMaxRows(Sp_W_PageXY.MaxRows() - 1);
    return true;
}

void TotLabSetupScreen::insertTestRow(int row)
{
    Sp_W_LabSetup_List.insertRowAt(row);
}

bool TotLabSetupScreen::groupOrderEntered(int row)
{
    // Only a row with both cells blank is wiped. With one of them filled it is kept and true is
    // returned, although saving skips it until the other is filled.
    if (trimSpaces(Sp_W_LabSetup_List.text(row, kListGroup)).isEmpty() &&
        trimSpaces(Sp_W_LabSetup_List.text(row, kListOrder)).isEmpty()) {
        for (int c = 1; c <= kListCols; ++c)
            Sp_W_LabSetup_List.setText(row, c, QString());
        return false;
    }
    return true;
}

void TotLabSetupScreen::codeEntered(int row, const QString &ymd, AdoConnection &db)
{
    const QString code = trimSpaces(Sp_W_LabSetup_List.text(row, kListCode));
    // An empty code clears the name without a lookup; otherwise the name typed before is replaced
    // by what the lookup for `ymd` returns.
    Sp_W_LabSetup_List.setText(row, kListName, code.isEmpty() ? QString() : MediRec().Find_MediName_T(ymd, code, true, true, false, db));
}

} // namespace orv::screening
