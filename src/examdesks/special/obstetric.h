#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace orv::app {
class SpreadModel;
}

// The obstetric record: the delivery grid (`ob_bunman`, one column per
// delivery), the obstetric card (`ob_san`, one row per patient) and the
// trend graph settings of the basic measurements.
namespace orv::examdesks::special {

// Delivery grid: rows 1 "Date" (shown YYYY-MM-DD) to 21 "Doctor' sign",
// row 22 hidden holding the date the column is stored under.
inline constexpr int kDeliveryItems = 21;
inline constexpr int kDeliveryHeldRow = 22;
inline constexpr int kDeliverySpareColumns = 10;
QStringList deliveryRowHeaders();

// DeliveryGrid_Load: one column per stored delivery date in date order,
// then ten empty columns. A failed read leaves the empty columns only.
void DeliveryGrid_Load(orv::app::SpreadModel &grid, const QString &chartNo,
                       orv::app::AdoConnection &db = orv::app::programDb());
// The changed cell (column `col`, row `row`) of the delivery grid saved:
// nothing without a chart number. Row 1 emptied deletes the delivery of the
// column's stored date and empties the column; a date typed stores
// nothing. Rows 2 to 21 need a column date of 8 digits: a text is stored
// under it cut to 100 bytes, an emptied cell deletes.
orv::app::Verdict saveDeliveryCell(orv::app::SpreadModel &grid, const QString &chartNo, int col, int row,
                                   orv::app::AdoConnection &db = orv::app::programDb());

// The obstetric card's fields: the four dates (EDC, LMP, PMP, L D), the
// eighteen texts and the twenty lists, as the boxes hold them.
struct ObCard {
    std::array<QString, 4> dates;
    std::array<QString, 18> texts;
    std::array<QString, 20> lists;
};
// The `ob_san` columns of the card's fields, in the order above.
QStringList obCardColumns();
// The entries of list `index` (0 to 19) after the empty first one.
QStringList obListEntries(int index);

// ObSan_Load: the patient's card, empty when there is none or the read
// failed (left for the windows' reporter).
ObCard ObSan_Load(const QString &chartNo, orv::app::AdoConnection &db = orv::app::programDb());
// "Insert": stores the card, every field trimmed and cut to its width (a
// blank field as one blank), added when the patient has none. Nothing
// without a chart number.
orv::app::Verdict ObSan_Save(const QString &chartNo, const ObCard &card,
                             orv::app::AdoConnection &db = orv::app::programDb());
// "Delete" after the question was answered Yes: removes the patient's card.
orv::app::Verdict ObSan_Delete(const QString &chartNo, orv::app::AdoConnection &db = orv::app::programDb());

// The graph settings (row 1 of the settings grid, columns 1 to 22) in
// ini\def_graph.ini: one line per cell; loading puts lines 3 and after into
// columns 3 and after. False when the file could not be written / read.
bool saveGraphSettings(const QString &path, const orv::app::SpreadModel &settings);
bool loadGraphSettings(const QString &path, orv::app::SpreadModel &settings);
QString graphSettingsPath();

// The items (1 to 20) marked non-zero in row 1 of the settings grid.
QList<int> markedGraphItems(const orv::app::SpreadModel &settings);

} // namespace orv::examdesks::special
