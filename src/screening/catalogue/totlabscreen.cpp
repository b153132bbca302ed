/*
 * Turns the stored catalogue into the desk's grids and keeps the yellow marks and the price in
 * step with the chosen package and the ticked extras. TotLab_LoadSetup has to run first, because
 * it creates the rows that marks refer to and the offsets that place unit prices. After that,
 * choosing a package and ticking an item both run one sequence: mark the package, sum, mark the
 * extras. The background colours themselves hold the marks, and addMarked and listMarked read them
 * back.
 */
#include "screening/catalogue/totlabscreen.h"

#include "app/text/numbertext.h"
#include "app/text/trimspaces.h"
#include "screening/catalogue/catalogue.h"
#include "screening/catalogue/setupscreen.h"

using namespace orv::app;

namespace orv::screening {

namespace {

const QColor &yellow()
{
    static const QColor c = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    return c;
}
const QColor &white()
{
    static const QColor c = WinColor_To_QColor(Class_W_Const::Color_White);
    return c;
}

} // namespace

TotLabScreen::TotLabScreen()
{
    setBasicItemRows(Sp_W_LabPrice);
    defBack.fill(Class_W_Const::Color_White);
    Menu_Page_Sel = TotLab_BuildPageMenu({});
}

Verdict TotLabScreen::TotLab_LoadSetup(AdoConnection &db)
{
    // The blank entry takes position 0, which choosePackage passes on as package 0, meaning no
    // package.
    Combo_W_TotLab = {QStringLiteral(" ")};
    packageIndex = -1;
    Sp_W_LabSetup_Add.setMaxRows(0);
    addRowHeights.clear();
    Sp_W_LabSetup_List.setMaxRows(0);
    Sp_W_PageXY.setMaxRows(0);
    setBasicItemRows(Sp_W_LabPrice);

    QList<SetupRow> rows;
    if (const Verdict v = readSetupRows(rows, db); !v.ok)
        return v;
    const QColor headingColor = WinColor_To_QColor(Class_W_Const::Color_BlackBlue);
    const QColor nameColor = WinColor_To_QColor(Class_W_Const::Color_Black);
    int additional = 0, detailed = 0, packages = 0;
    for (const SetupRow &r : rows) {
        switch (r.sw) {
        case kKindAdditional: {
            // The values start at column 0: the name goes beside the row, the result stays empty,
            // then come group, order and code.
            appendRow(Sp_W_LabSetup_Add, {r.nm, QString(), r.g, r.n, r.code}, 0);
            addRowHeights << standardRowHeight;
            // The position is counted here and not taken from r.row. Prices and marks look items
            // up by stored row number, so the rows of a kind must be numbered 1, 2, 3 in the order
            // read.
            appendItem(Sp_W_LabPrice, QStringLiteral("추가검사"), r.nm, kKindAdditional, ++additional);
            break;
        }
        case kKindDetailed: {
            const bool heading = r.nm.startsWith(u'[');
            const QString name = listedName(r.nm);
            const int row = appendRow(Sp_W_LabSetup_List, {r.g, r.n, r.code, r.min1, r.max1, r.min2, r.max2, name});
            Sp_W_LabSetup_List.setForeColor(row, kDeskListName, heading ? headingColor : nameColor);
            // The heading style of a group's first row.
            Sp_W_LabSetup_List.setBold(row, kDeskListName, heading);
            Sp_W_LabSetup_List.setText(row, kDeskListUnit, r.unit);
            Sp_W_LabSetup_List.setText(row, kDeskListDisease, r.disname);
            appendItem(Sp_W_LabPrice, QStringLiteral("세부검사"), name, kKindDetailed, ++detailed);
            break;
        }
        case kKindPackage:
            Combo_W_TotLab << QString::number(r.row).rightJustified(2, u'0') + u'.' + r.nm;
            ++packages;
            break;
        case kKindPageName: Sp_W_PageName.setText(r.row, 1, r.nm); break;
        case kKindPlacement: appendPlacement(Sp_W_PageXY, placementOf(r, true)); break;
        default: break;
        }
    }
    if (packages < kDeskPackages)
        for (int n = 1; n <= kDeskPackages; ++n)
            Combo_W_TotLab << QString::number(n).rightJustified(2, u'0') + QStringLiteral(".종검") + QString::number(n);
    // Set after the loop because the detailed tests start behind the full count of additional
    // ones. With 12 additional tests, listOffset is 18 and detailed test 5 stands in row 23. This
    // needs kind 1 to be read before kind 2.
    addOffset = kBasicRows;
    listOffset = kBasicRows + additional;
    sortPlacements(Sp_W_PageXY);
    Menu_Page_Sel = TotLab_BuildPageMenu(pageNames(Sp_W_PageName));

    QList<ListRow> prices;
    if (const Verdict v = readListRows(0, prices, db); !v.ok)
        return v;
    // Prices of kinds without an item row give 0 and are passed over. Fifteen digits keep 1234567
    // written out, where the default six would give 1.23457e+06.
    for (const ListRow &p : prices)
        if (const int row = itemRow(p.sw, p.row, addOffset, listOffset); row > 0)
            Sp_W_LabPrice.setText(row, kItemPrice, QString::number(p.price, 'g', 15));
    return Verdict::done();
}

// Paints one item yellow, with `row` counted from 1 within its kind. Basic group 2, for example,
// colours boxes 3 to 16. A row outside the loaded catalogue is ignored, so a stored package may
// name a test the grids do not hold.
void TotLabScreen::markItem(int sw, int row)
{
    switch (sw) {
    case kKindPackage:
        if (row >= 1 && row <= int(kBasicBoxes.size()))
            for (int b = kBasicBoxes[size_t(row - 1)].first; b <= kBasicBoxes[size_t(row - 1)].second; ++b)
                defBack[size_t(b)] = Class_W_Const::Color_Yellow;
        break;
    case kKindAdditional:
        if (row >= 1 && row <= Sp_W_LabSetup_Add.MaxRows())
            Sp_W_LabSetup_Add.setBackColor(row, kDeskAddResult, yellow());
        break;
    case kKindDetailed:
        if (row >= 1 && row <= Sp_W_LabSetup_List.MaxRows())
            for (int c = 1; c <= kDeskListCols; ++c)
                Sp_W_LabSetup_List.setBackColor(row, c, yellow());
        break;
    default: break;
    }
}

// Whitens everything first, since marking only ever adds yellow. That also removes the marks of
// ticked extras, so TotLab_MarkExtras has to follow.
Verdict TotLabScreen::TotLab_MarkPackage(int n, AdoConnection &db)
{
    defBack.fill(Class_W_Const::Color_White);
    for (int r = 1; r <= Sp_W_LabSetup_Add.MaxRows(); ++r)
        Sp_W_LabSetup_Add.setBackColor(r, kDeskAddResult, white());
    for (int r = 1; r <= Sp_W_LabSetup_List.MaxRows(); ++r)
        for (int c = 1; c <= kDeskListCols; ++c)
            Sp_W_LabSetup_List.setBackColor(r, c, white());
    Text_W_Person[2] = QStringLiteral("가격");
    packagePrice = 0;
    if (n == 0)
        return Verdict::done();
    QList<ListRow> rows;
    if (const Verdict v = readListRows(short(n), rows, db); !v.ok)
        return v;
    // The package total is repeated on its rows, so the first price other than 0 is taken and
    // nothing is added up: three rows of 50000 give 50000.
    for (const ListRow &r : rows) {
        markItem(r.sw, r.row);
        if (packagePrice == 0)
            packagePrice = float(r.price);
    }
    return Verdict::done();
}

// Needs packagePrice from TotLab_MarkPackage. A package of 50000 with ticked items of 3000 and
// 4500.5 gives 57500.5. A ticked item that the package already contains is still added.
void TotLabScreen::TotLab_SumPrice()
{
    extrasPrice = 0;
    for (int r = 1; r <= Sp_W_LabPrice.MaxRows(); ++r)
        if (Sp_W_LabPrice.value(r, kItemMark) != 0)
            extrasPrice += float(Sp_W_LabPrice.value(r, kItemPrice));
    Text_W_Person[2] = shortestText(packagePrice + extrasPrice);
}

// Kind and row come from the item's own columns, because its row in this grid includes the offsets
// of the kinds before it.
void TotLabScreen::TotLab_MarkExtras()
{
    for (int r = 1; r <= Sp_W_LabPrice.MaxRows(); ++r)
        if (Sp_W_LabPrice.value(r, kItemMark) != 0)
            markItem(int(Sp_W_LabPrice.value(r, kItemKind)), int(Sp_W_LabPrice.value(r, kItemRow)));
}

// A failed package read does not stop the sequence: packagePrice is then 0, and the extras are
// still summed and marked before the error is returned.
Verdict TotLabScreen::choosePackage(int index, AdoConnection &db)
{
    packageIndex = index;
    const Verdict v = TotLab_MarkPackage(index < 0 ? 0 : index, db);
    TotLab_SumPrice();
    TotLab_MarkExtras();
    return v;
}

// The whole sequence runs again because unticking cannot simply whiten the item: the chosen
// package may mark it too. The package is therefore read from the database at each tick.
Verdict TotLabScreen::tickItem(int row, bool ticked, AdoConnection &db)
{
    Sp_W_LabPrice.setText(row, kItemMark, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    return choosePackage(packageIndex, db);
}

bool TotLabScreen::addMarked(int row) const { return Sp_W_LabSetup_Add.cell(row, kDeskAddResult).back == yellow(); }

// A mark covers the whole row, so one cell of another colour is enough for false.
bool TotLabScreen::listMarked(int row) const
{
    for (int c = 1; c <= kDeskListCols; ++c)
        if (Sp_W_LabSetup_List.cell(row, c).back != yellow())
            return false;
    return true;
}

} // namespace orv::screening
