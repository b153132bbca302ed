/*
 * Reads and writes a patient's deliveries and obstetric card, and keeps the graph settings in a
 * text file. Deliveries are stored one row per item under chart number, date and grid row; loading
 * turns them into one grid column per date, and the cell saver goes the other way, relying on the
 * hidden date row that loading fills. The card is one wide row whose 42 columns are matched to its
 * fields by position alone, so the column list and the two helpers that flatten and fill a card
 * must keep the same order. With a blank chart number the savers and the card's delete report done
 * without touching the database.
 */
#include "examdesks/special/obstetric.h"

#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/cp949.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "chart/records/rowwriter.h"


using namespace orv::app;

namespace orv::examdesks::special {

namespace {

// Widths in bytes, not characters, so Korean text reaches them with fewer letters than Latin text
// does.
constexpr int kDeliveryBytes = 100;
constexpr int kCardBytes = 50;

// The date order is what lets the loader group rows: it opens a new column whenever the date
// differs from the previous row's, so unsorted rows would split one delivery over several columns.
constexpr auto kReadDeliveries = "SELECT * FROM ob_bunman WHERE chartno_t = ? ORDER BY ymd_t ASC";
constexpr auto kDeleteDelivery = "DELETE FROM ob_bunman WHERE chartno_t = ? AND ymd_t = ?";
constexpr auto kDeleteDeliveryItem = "DELETE FROM ob_bunman WHERE chartno_t = ? AND ymd_t = ? AND row_i = ?";
constexpr auto kUpdateDeliveryItem = "UPDATE ob_bunman SET value_t = ? WHERE chartno_t = ? AND ymd_t = ? AND row_i = ?";
constexpr auto kInsertDeliveryItem = "INSERT INTO ob_bunman (chartno_t, ymd_t, row_i, value_t) VALUES (?, ?, ?, ?)";
constexpr auto kReadCard = "SELECT * FROM ob_san WHERE chartno_t = ?";
constexpr auto kDeleteCard = "DELETE FROM ob_san WHERE chartno_t = ?";

QString obCell(const SpreadModel &g, int row, int col) { return trimSpaces(g.text(row, col)); }

// Sizes the grid to the 21 items plus the hidden row and writes the row captions into column 0.
void deliveryShape(SpreadModel &grid, int columns)
{
    grid.setMaxRows(kDeliveryHeldRow);
    grid.setMaxCols(columns);
    const QStringList headers = deliveryRowHeaders();
    for (int r = 1; r <= kDeliveryItems; ++r)
        grid.setText(r, 0, headers.at(r - 1));
}

} // namespace

// The position in this list is part of the stored data: caption r - 1 labels grid row r, and that
// row number is saved as `row_i`. "Weight" is the fifth caption, so weights are stored with
// `row_i` 5. Inserting or moving an entry would put the stored values under other captions.
QStringList deliveryRowHeaders()
{
    return {QStringLiteral("Date"), QStringLiteral("Gestation"), QStringLiteral("Para"),
            QStringLiteral("Time of delivery"), QStringLiteral("Weight"), QStringLiteral("Sex"),
            QStringLiteral("Mode of delivery"), QStringLiteral("Episiotomy"), QStringLiteral("Repair"),
            QStringLiteral("Laceration"), QStringLiteral("Block"), QStringLiteral("Placenta delivery"),
            QStringLiteral("Umbilical cord"), QStringLiteral("Cord neck"), QStringLiteral("Fetal membrane rupture"),
            QStringLiteral("Amniotic fluid"), QStringLiteral("Analgesia"), QStringLiteral("Postpartum hemorrhage"),
            QStringLiteral("Apger score"), QStringLiteral("Bady complication"), QStringLiteral("Doctor' sign")};
}

// Clears the grid and gives it its empty shape before reading, so that a failed read or a patient
// without deliveries still leaves a usable grid of spare columns. Rows then arrive sorted by date,
// and each change of date adds one column.
void DeliveryGrid_Load(SpreadModel &grid, const QString &chartNo, AdoConnection &db)
{
    grid.clearText(-1, -1, -1, -1);
    deliveryShape(grid, kDeliverySpareColumns);
    int columns = 0;
    QString date;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kReadDeliveries, {trimSpaces(chartNo)})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString d = trimSpaces(rs.Text(QStringLiteral("ymd_t")));
            // The count is tested as well because `date` starts empty: a first row with a blank
            // date would otherwise open no column and its value would go to column 0, over the
            // captions.
            if (columns == 0 || d != date) {
                date = d;
                ++columns;
                // Widened on each new date so that the spare columns stay behind the last
                // delivery: three dates give 13 columns.
                grid.setMaxCols(columns + kDeliverySpareColumns);
                grid.setText(1, columns, dashedYmd(d));
                // The date as stored, beside the dashed one shown in row 1. Saving needs it once
                // the user has emptied row 1, when it is the last trace of the key.
                grid.setText(kDeliveryHeldRow, columns, d);
            }
            const int row = rs.Int(QStringLiteral("row_i"));
            // Row 1 belongs to the date, and a number outside the grid, such as 0 or 22, must not
            // reach the captions or the hidden row.
            if (row > 1 && row <= kDeliveryItems)
                grid.setText(row, columns, trimSpaces(rs.Text(QStringLiteral("value_t"))));
        }
    }
}

// Row 1 and the item rows use different keys. Emptying row 1 deletes by the hidden date the column
// was loaded under, while items are saved under the date now shown in row 1, so a spare column can
// take items as soon as a date is typed.
Verdict saveDeliveryCell(SpreadModel &grid, const QString &chartNo, int col, int row, AdoConnection &db)
{
    const QString chart = trimSpaces(chartNo);
    if (chart.isEmpty() || col < 1 || row < 1 || row > kDeliveryItems)
        return Verdict::done();
    const QString date = ymdText(grid.text(1, col));
    if (row == 1) {
        const QString held = obCell(grid, kDeliveryHeldRow, col);
        // A spare column has no hidden date, so emptying its first row deletes nothing.
        if (!date.isEmpty() || held.size() != 8)
            return Verdict::done();
        const Verdict deleted = orv::chart::writeVerdict(db, Sql(kDeleteDelivery, {chart, held}));
        // The column is emptied only after the delete succeeded; on failure the items and the
        // hidden date stay, and the delete can be tried again.
        if (deleted.ok)
            grid.clearText(col, 1, col, kDeliveryHeldRow);
        return deleted;
    }
    if (date.size() != 8)
        return Verdict::done();
    const QString value = obCell(grid, row, col);
    // An emptied cell removes its row instead of storing a blank text.
    if (value.isEmpty())
        return orv::chart::writeVerdict(db, Sql(kDeleteDeliveryItem, {chart, date, row}));
    const QString stored = Class_W_SubFunction::StringOverCheck(value, kDeliveryBytes);
    // Update and insert share one transaction, so the pair takes effect as a whole. Note the
    // argument order: the text comes first in the update and last in the insert.
    return orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        return orv::chart::updateOrInsert(c, Sql(kUpdateDeliveryItem, {stored, chart, date, row}),
                                          Sql(kInsertDeliveryItem, {chart, date, row, stored}));
    });
}

// Positions 0 to 3 are the dates, 4 to 21 the texts (`mens_cho_t` to `duration_t`) and 22 to 41
// the lists (`interval_t` to `nae16_t`). Loading and saving pair columns with fields by these
// positions, so a new column also needs its place in ObCard and in both helpers below.
QStringList obCardColumns()
{
    QStringList c{QStringLiteral("ymd_edc_t"), QStringLiteral("ymd_lmp_t"), QStringLiteral("ymd_pmp_t"),
                  QStringLiteral("ymd_ld_t"), QStringLiteral("mens_cho_t"), QStringLiteral("mens_pe_t"),
                  QStringLiteral("pm_t"), QStringLiteral("marri_t"), QStringLiteral("pap_t")};
    for (int i = 1; i <= 6; ++i)
        c << QStringLiteral("para%1_t").arg(i);
    for (int i = 1; i <= 4; ++i)
        c << QStringLiteral("san%1_t").arg(i);
    c << QStringLiteral("menarche_t") << QStringLiteral("menopause_t") << QStringLiteral("duration_t")
      << QStringLiteral("interval_t") << QStringLiteral("amount_t") << QStringLiteral("pain_t")
      << QStringLiteral("dyspareunia_t");
    for (int i = 1; i <= 16; ++i)
        c << QStringLiteral("nae%1_t").arg(i);
    return c;
}

// List `index` fills the field stored in column 22 + `index` of obCardColumns: 0 is `interval_t`,
// 1 `amount_t`, 4 `nae1_t` and 19 `nae16_t`. Cases 5 to 13 are three rounds of size, motion and
// tenderness. An index outside 0 to 19 gives an empty list.
QStringList obListEntries(int index)
{
    const QStringList pains{QStringLiteral("none"), QStringLiteral("mild"), QStringLiteral("moderate"),
                            QStringLiteral("severe")};
    const QStringList amounts{QStringLiteral("scanty"), QStringLiteral("moderate"), QStringLiteral("profuse")};
    const QStringList sizes{QStringLiteral("small size"), QStringLiteral("normal size"),
                            QStringLiteral("slight enlarged size"), QStringLiteral("goose egg size"),
                            QStringLiteral("woman's fist size"), QStringLiteral("man's fist size"),
                            QStringLiteral("double man's fist size")};
    const QStringList motions{QStringLiteral("well movable"), QStringLiteral("moderate movable"), QStringLiteral("fixed")};
    const QStringList tenderness{QStringLiteral("none tenderness"), QStringLiteral("mild tenderness"),
                                 QStringLiteral("moderate tenderness"), QStringLiteral("severe tenderness")};
    const QStringList relaxed{QStringLiteral("not relaxed"), QStringLiteral("mild relaxed"),
                              QStringLiteral("moderate relaxed"), QStringLiteral("marked relaxed")};
    switch (index) {
    case 0: return {QStringLiteral("regular"), QStringLiteral("irregular")};
    case 1: return amounts;
    case 2:
    case 3: return pains;
    case 4: return {QStringLiteral("AV"), QStringLiteral("1`RVF"), QStringLiteral("2`RVF"), QStringLiteral("3`RVF")};
    case 5:
    case 8:
    case 11: return sizes;
    case 6:
    case 9:
    case 12: return motions;
    case 7:
    case 10:
    case 13: return tenderness;
    case 14:
        return {QStringLiteral("not eroded"), QStringLiteral("slight eroded"), QStringLiteral("moderate eroded"),
                QStringLiteral("severe eroded")};
    case 15:
    case 16: return relaxed;
    case 17: return {QStringLiteral("mucus"), QStringLiteral("serus"), QStringLiteral("bloody"), QStringLiteral("prulent")};
    case 18:
        return {QStringLiteral("white"), QStringLiteral("yellowish"), QStringLiteral("brownish"), QStringLiteral("reddish")};
    case 19: return amounts;
    default: return {};
    }
}

namespace {

// Flattens the card into the order of obCardColumns, giving 4 + 18 + 20 = 42 values.
QStringList cardValues(const ObCard &card)
{
    QStringList v;
    for (const QString &d : card.dates)
        v << d;
    for (const QString &t : card.texts)
        v << t;
    for (const QString &l : card.lists)
        v << l;
    return v;
}

// The inverse of cardValues for one position. Position 23 goes to `lists[1]`, which is `amount_t`.
// The caller must keep `i` within 0 to 41, as the arrays are indexed unchecked.
void setCardValue(ObCard &card, int i, const QString &value)
{
    if (i < 4)
        card.dates[size_t(i)] = value;
    else if (i < 22)
        card.texts[size_t(i - 4)] = value;
    else
        card.lists[size_t(i - 22)] = value;
}

} // namespace

ObCard ObSan_Load(const QString &chartNo, AdoConnection &db)
{
    ObCard card;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kReadCard, {trimSpaces(chartNo)})) != QueryResult::Rows)
        return card;
    const QStringList columns = obCardColumns();
    // Columns are read by name, so their order in the table does not matter.
    for (int i = 0; i < columns.size(); ++i)
        setCardValue(card, i, trimSpaces(rs.Text(columns.at(i))));
    return card;
}

// Builds both statements from the one column list, so that update and insert cannot drift apart.
// Only the column names are joined into the text; the values are bound.
Verdict ObSan_Save(const QString &chartNo, const ObCard &card, AdoConnection &db)
{
    const QString chart = trimSpaces(chartNo);
    if (chart.isEmpty())
        return Verdict::done();
    const QStringList columns = obCardColumns();
    const QStringList values = cardValues(card);
    QVariantList bound;
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i) {
        sets << columns.at(i) + QStringLiteral(" = ?");
        // The first four positions are dates and are cut to 8 bytes, the width of YYYYMMDD.
        bound << Class_W_SubFunction::StringOverCheck(values.at(i), i < 4 ? 8 : kCardBytes);
    }
    // The chart number comes last for the update's WHERE but first for the insert's column list,
    // hence two argument lists around the same values.
    QVariantList updateArgs = bound;
    updateArgs << chart;
    QVariantList insertArgs{chart};
    insertArgs << bound;
    const QString update = QStringLiteral("UPDATE ob_san SET ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE chartno_t = ?");
    const QString insert = QStringLiteral("INSERT INTO ob_san (chartno_t, ") + columns.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (?, ") + Sql::marks(int(columns.size())) + QLatin1Char(')');
    return orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        return orv::chart::updateOrInsert(c, Sql(update, updateArgs), Sql(insert, insertArgs));
    });
}

Verdict ObSan_Delete(const QString &chartNo, AdoConnection &db)
{
    const QString chart = trimSpaces(chartNo);
    if (chart.isEmpty())
        return Verdict::done();
    return orv::chart::writeVerdict(db, Sql(kDeleteCard, {chart}));
}

bool saveGraphSettings(const QString &path, const SpreadModel &settings)
{
    QStringList lines;
    for (int c = 1; c <= settings.MaxCols(); ++c)
        lines << settings.text(1, c);
    return Cp949::writeLines(path, lines);
}

// Returns false and leaves the grid as it was when the file does not exist. A short file fills the
// columns it has lines for, and the rest keep their content.
bool loadGraphSettings(const QString &path, SpreadModel &settings)
{
    bool exists = false;
    const QStringList lines = Cp949::readLines(path, &exists);
    if (!exists)
        return false;
    // Index 2 is the third line and goes to column 3. Stopping at MaxCols keeps `i + 1` inside the
    // grid: with 22 columns the last index used is 21.
    for (int i = 2; i < lines.size() && i < settings.MaxCols(); ++i)
        settings.setText(1, i + 1, trimSpaces(lines.at(i)));
    return true;
}

QString graphSettingsPath() { return OrvPaths::programPath(QStringLiteral("ini/def_graph.ini")); }

// Column c holds the mark of item c - 2, so column 3 gives item 1 and column 22 gives item 20. A
// grid with fewer columns is read as far as it goes.
QList<int> markedGraphItems(const SpreadModel &settings)
{
    QList<int> items;
    for (int c = 3; c <= 22 && c <= settings.MaxCols(); ++c)
        if (leadingNumber(settings.text(1, c)) != 0)
            items << c - 2;
    return items;
}

} // namespace orv::examdesks::special
