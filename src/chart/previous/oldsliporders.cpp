/*
 * Copies the order and free-text lines of one previous visit onto an order sheet. The claim item
 * and sub-item of a line are first turned into its classes, which are then appended together with
 * its code, name, dose and usage. The walk starts below the header row and ends at the next one.
 */
#include "chart/previous/oldsliporders.h"

#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/previous/oldslipcopy.h"

#include <QStringList>

using namespace orv::app;

namespace orv::chart {

OldSlipClasses oldSlipLineClasses(const QString &hang, const QString &mok)
{
    // Only the item is put in upper case, so "xx" counts as "XX"; with sub-item "07" it gives
    // general class 7.
    const QString h = trimSpaces(hang).toUpper(), m = trimSpaces(mok);
    if (h == QLatin1String("03"))
        return {short(m == QLatin1String("01") ? 12 : 13), 0};
    if (h == QLatin1String("04")) {
        static const QStringList kMoks = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                          QStringLiteral("04"), QStringLiteral("05")};
        // Runs parallel to kMoks: "04" is found at index 3 and gives 21. Both lists must be
        // extended together.
        static const short kClasses[5] = {16, 17, 18, 21, 22};
        const qsizetype i = kMoks.indexOf(m);
        return {i < 0 ? short(16) : kClasses[i], 0};
    }
    if (h == QLatin1String("XX"))
        return {0, short(leadingNumber(m))};
    return {};
}

int OldSlip_To_OrderSheet(const SpreadModel &old, int row, SpreadModel &sheet, const OrderSheetSource &src,
                          const UsageLookup &usage)
{
    OrderSheetAppender sheetRows(sheet, src, usage);
    int copied = 0;
    for (int r = row + 1; r <= old.MaxRows() && !old.text(r, 1).startsWith(u'('); ++r) {
        const QString code = trimSpaces(old.text(r, 1)), name = trimSpaces(old.text(r, 2));
        // Lines passed over here are not counted in the result.
        if (oldSlipRowKind(old, r) != u'5' || (code.isEmpty() && name.isEmpty()))
            continue;
        const OldSlipClasses cls = oldSlipLineClasses(old.text(r, 14), old.text(r, 15));
        sheetRows.append({code, name, old.text(r, 3), old.value(r, 3), old.text(r, 5), cls.bunBoHum, cls.bunIlBan});
        ++copied;
    }
    return copied;
}

} // namespace orv::chart
