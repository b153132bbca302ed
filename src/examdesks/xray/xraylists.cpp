/*
 * Produces two lists for a period of dates, one row per x-ray line for the day list and one per
 * item and method for the film statistics, and puts both into grids with a shared print header.
 * Each read extends a fixed statement with an optional condition and then its ORDER BY, and the
 * loops depend on that order to number lines and form groups. The statistics are priced in a
 * separate step: xrayFilmTableRead leaves the amounts at 0, xrayFeeLookup gathers the fees of its
 * rows, and xrayFilmAmounts fills the amounts in and returns the total for fillXrayTable.
 */
#include "examdesks/xray/xraylists.h"

#include "examdesks/xray/xrayreports.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "app/rules/zxdim.h"
#include "masterdata/medi/class_w_rec_medi.h"

#include <QHash>

#include <memory>

using namespace orv::app;

namespace orv::examdesks {

namespace {

// Every line joined to its patient (lines without one are left out), its
// catalogue row and each visit row of its chart number and date.
constexpr auto kDayList =
    "SELECT l.ymd_t, l.chartno_t, l.value_t, l.labper_t, l.drname_t, l.max_t, l.yesno_i, l.dos_s, l.yb_t, "
    "l.ybname_t, l.filmname_t, l.filmdos_s, l.addname_t, l.adddos_s, s.nm_t, p.nm_t, p.age_t, p.jumin_t, "
    "l2.ipwe_i "
    "FROM xray_list l LEFT JOIN xray_setup s ON l.g_t = s.g_t AND l.n_t = s.n_t "
    "JOIN person p ON p.chartno_t = l.chartno_t "
    "LEFT JOIN list l2 ON p.chartno_t = l2.chartno_t AND l.ymd_t = l2.ymd_t "
    "WHERE l.ymd_t >= ? AND l.ymd_t <= ? AND p.chartno_t > ''";
// With this condition a line without a visit row drops out, since its `ipwe_i` is NULL and equals
// nothing.
constexpr auto kDayListInOut = " AND l2.ipwe_i = ?";
constexpr auto kDayListOrder = " ORDER BY l.ymd_t ASC, l.chartno_t ASC, l.listrow_i ASC";

// Ties within an item and method are broken by date, chart and line, so
// that the group's first line (whose film code it keeps) is one line.
constexpr auto kFilmTable =
    "SELECT s.nm_t, x.ybname_t, s.code_t, x.filmcode_t, x.dos_s, x.filmdos_s "
    "FROM xray_list x LEFT JOIN xray_setup s ON x.g_t = s.g_t AND x.n_t = s.n_t "
    "WHERE x.ymd_t >= ? AND x.ymd_t <= ? AND x.dos_s > 0";
constexpr auto kFilmTableTaken = " AND x.yesno_i = 1";
// xrayFilmTableRead compares neighbouring lines only, so an item and method must come out together
// or they would yield several rows.
constexpr auto kFilmTableOrder = " ORDER BY s.nm_t, x.ybname_t, x.ymd_t, x.chartno_t, x.listrow_i";

QString listDashedYmd(const QString &ymd)
{
    // "20240105" becomes "2024-01-05"; a text of any other length is passed on trimmed.
    const QString t = ymd.trimmed();
    return t.size() == 8 ? t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2) : t;
}

QString listClockText(const QString &hhmm)
{
    // "0915" becomes "09:15"; a text that is not four characters long stays as it is, an empty one
    // included.
    const QString t = hhmm.trimmed();
    return t.size() == 4 ? t.left(2) + u':' + t.mid(2) : t;
}

// A count or an amount without exponent or trailing zeros: 1234567, 1.5.
QString listNumber(double v)
{
    // Two fixed decimals guarantee a point, where the stripping of zeros stops: "100.00" shrinks
    // to "100." and then "100", never to "1". A tiny negative such as -0.001 ends as "-0", which
    // is turned into "0".
    QString t = QString::number(v, 'f', 2);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

} // namespace

// ---- Day list

QString xraySideLetter(const QString &yb)
{
    static const QString kLetters = QStringLiteral("NLRBNLRB");
    const QString t = yb.trimmed();
    if (t.isEmpty() || t.at(0) < u'0' || t.at(0) > u'7')
        return {};
    // The check above keeps the index within 0 to 7: "5" picks the sixth letter, L.
    return kLetters.mid(t.at(0).unicode() - u'0', 1);
}

XrayDayList xrayDayListRead(const QString &fromYmd, const QString &toYmd, XrayInOut inOut, AdoConnection &db)
{
    XrayDayList out;
    Sql q(kDayList, {fromYmd.trimmed(), toYmd.trimmed()});
    // The enum's number is the value bound for the visit kind. It is added after the two dates
    // because its placeholder follows theirs.
    if (inOut != XrayInOut::All) {
        q.text += QLatin1String(kDayListInOut);
        q.args << int(inOut);
    }
    q.text += QLatin1String(kDayListOrder);
    DirectQuery rs(db);
    const QueryResult r = rs.Open(q);
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    QString lastYmd;
    int no = 0;
    // Columns are read by position, 0 to 18, in the order of kDayList.
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        XrayDayRow row;
        row.ymd = rs.Text(0).trimmed();
        // The number counts rows, not distinct x-ray lines: a line repeated for two visit rows of
        // its date takes two numbers.
        no = row.ymd == lastYmd ? no + 1 : 1;
        lastYmd = row.ymd;
        row.no = no;
        row.chartNo = rs.Text(1).trimmed();
        row.value = rs.Text(2).trimmed();
        row.labPer = rs.Text(3).trimmed();
        row.drName = rs.Text(4).trimmed();
        row.time = rs.Text(5).trimmed();
        row.yesNo = rs.Int(6);
        row.dos = rs.Num(7);
        row.side = xraySideLetter(rs.Text(8));
        row.ybName = rs.Text(9).trimmed();
        row.filmName = rs.Text(10).trimmed();
        row.filmDos = rs.Num(11);
        row.addName = rs.Text(12).trimmed();
        row.addDos = rs.Num(13);
        row.itemName = rs.Text(14).trimmed();
        row.name = rs.Text(15).trimmed();
        row.ageSex = xrayAgeSex(rs.Text(16), rs.Text(17));
        // Any kind but 2 shows as outpatient, which also covers a line without a visit row.
        row.inOut = rs.Int(18) == 2 ? QStringLiteral("입") : QStringLiteral("외");
        out.rows << row;
    }
    return out;
}

void xrayDayListColumns(SpreadModel &grid)
{
    static const char *const kHeaders[kXrayDayCols] = {
        "Date",          "No.",   "입외",         "챠트번호", "환자성명", "나이/성별", "촬영",
        "Time",          "Xray Order Paper", "매수", "촬영방법 명칭", "부위",     "필름명칭",
        "매수",          "추가명칭", "매수",        "결  과",   "의뢰Dr",   "촬영Dr"};
    static const int kWidths[kXrayDayCols] = {10, 4, 4, 9, 8, 8, 4, 6, 20, 4, 14, 4, 12, 4, 12, 4, 20, 8, 8};
    grid.setMaxRows(0);
    grid.setMaxCols(kXrayDayCols);
    for (int c = 1; c <= kXrayDayCols; ++c) {
        grid.setText(0, c, QString::fromUtf8(kHeaders[c - 1]));
        grid.setColumnWidth(c, kWidths[c - 1]);
    }
    // Only the date gets a cell type here; the colon of the time is put in by fillXrayDayList.
    grid.setCellType(1, SpreadModel::CellType::Date);
}

void fillXrayDayList(const QList<XrayDayRow> &rows, SpreadModel &grid)
{
    grid.setMaxRows(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const XrayDayRow &d = rows.at(i);
        // The order must match the headers of xrayDayListColumns. Leaving an entry out would still
        // compile and shift the later cells to the left, with a blank last column.
        const QString cells[kXrayDayCols] = {
            d.ymd,        QString::number(d.no), d.inOut,       d.chartNo,          d.name,
            d.ageSex,     QString::number(d.yesNo), listClockText(d.time), d.itemName,    listNumber(d.dos),
            d.ybName,     d.side,                d.filmName,    listNumber(d.filmDos),  d.addName,
            listNumber(d.addDos), d.value,           d.drName,      d.labPer};
        for (int c = 1; c <= kXrayDayCols; ++c)
            grid.setText(i + 1, c, cells[c - 1]);
    }
}

// ---- Film statistics

XrayFilmTable xrayFilmTableRead(const QString &fromYmd, const QString &toYmd, bool takenOnly, AdoConnection &db)
{
    XrayFilmTable out;
    Sql q(kFilmTable, {fromYmd.trimmed(), toYmd.trimmed()});
    if (takenOnly)
        q.text += QLatin1String(kFilmTableTaken);
    q.text += QLatin1String(kFilmTableOrder);
    // Kept before the read, so it is there after a failure too. It shows the placeholders, not the
    // dates bound to them.
    out.statement = q.text;
    DirectQuery rs(db);
    const QueryResult r = rs.Open(q);
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    QString lastKey, lastItem;
    bool first = true;
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        const QString item = rs.Text(0).trimmed();
        const QString method = rs.Text(1).trimmed();
        // Lines without a catalogue row have an empty item name, so they group together by method
        // alone.
        const QString key = item + u'^' + method;
        if (first || key != lastKey) {
            XrayFilmRow row;
            // "Chest" with "AP" and then "PA" gives two rows, the second with a blank item name.
            // `lastItem` keeps the full name for the comparison.
            row.itemName = first || item != lastItem ? item : QString();
            row.method = method;
            row.feeCode = rs.Text(2).trimmed();
            row.filmCode = rs.Text(3).trimmed();
            out.rows << row;
            lastKey = key;
            lastItem = item;
            first = false;
        }
        // Taken after the append, so the line that opens a group is summed like the ones after it.
        // `first` makes sure there is a row by now.
        XrayFilmRow &row = out.rows.last();
        row.dos += rs.Num(4);
        row.filmDos += rs.Num(5);
    }
    return out;
}

namespace {

XrayFeePrice feePrice(const Class_W_Rec_Medi &medi)
{
    return medi.Finded_B ? XrayFeePrice{true, medi.PriceHeng_S, medi.PriceJe_S} : XrayFeePrice{};
}

} // namespace

XrayFeeLookup xrayFeeLookup(const QString &ymd, const QList<XrayFilmRow> &rows, AdoConnection &db)
{
    // Shared ownership lets the map outlive this call, and copies of the returned function fill
    // and read the same map.
    auto found = std::make_shared<QHash<QString, XrayFeePrice>>();
    QStringList codes;
    // Blank codes are skipped, and codes that differ only in case are asked for once, in the
    // spelling met first.
    for (const XrayFilmRow &row : rows)
        for (const QString &code : {row.feeCode.trimmed(), row.filmCode.trimmed()})
            if (!code.isEmpty() && !codes.contains(code.toUpper(), Qt::CaseInsensitive))
                codes << code;
    // The results are matched to `codes` by index, so there must be one for each code, in the same
    // order, found or not.
    const std::vector<Class_W_Rec_Medi> read = Class_W_Rec_Medi::Find_Each(ymd, codes, true, db);
    for (qsizetype i = 0; i < codes.size(); ++i)
        found->insert(codes.at(i).toUpper(), feePrice(read[std::size_t(i)]));
    // The date and the map are captured by value, but the connection by reference: `db` must live
    // as long as the returned function is used.
    return [found, ymd, &db](const QString &code) {
        const QString key = code.trimmed().toUpper();
        if (key.isEmpty())
            return XrayFeePrice{};
        if (const auto it = found->constFind(key); it != found->constEnd())
            return *it;
        Class_W_Rec_Medi medi;
        medi.Find_B(ymd, code.trimmed(), true, true, QString(), db);
        const XrayFeePrice price = feePrice(medi);
        // A code that was not found is stored as well, so asking for it again costs no further
        // query.
        found->insert(key, price);
        return price;
    };
}

double xrayUnitValue(const QString &ymd, short kwa, AdoConnection &db)
{
    ZxTable own;
    if (!Class_W_SubFunction::Zx_Read(db, ymd, kwa, own))
        return 0;
    return own[kZxUnitValueRow].PriceJe_S;
}

double xrayFilmAmounts(QList<XrayFilmRow> &rows, double unitValue, const XrayFeeLookup &fee)
{
    double total = 0;
    for (XrayFilmRow &row : rows) {
        // Starting from 0 lets the same rows be priced again, with another unit value for
        // instance, without adding to the old amounts.
        row.amount = 0;
        // The points become the price of one exposure before the count is applied. With a unit
        // price of 5000, 3 exposures, and 2 films at 800, the row comes to 15000 + 1600 = 16600.
        if (const XrayFeePrice p = fee(row.feeCode); p.found)
            row.amount += double(Class_W_SubFunction::JumSu_To_DanGa(float(p.points), 1, float(unitValue))) * row.dos;
        if (const XrayFeePrice p = fee(row.filmCode); p.found)
            row.amount += p.price * row.filmDos;
        total += row.amount;
    }
    return total;
}

void xrayTableColumns(SpreadModel &grid)
{
    static const char *const kHeaders[kXrayTableCols] = {"Xray",     "촬영",     "건수",     "금액",
                                                        "Xray코드", "Xray Dos", "필름코드", "필름Dos"};
    static const int kWidths[kXrayTableCols] = {24, 16, 6, 12, 10, 8, 10, 8};
    grid.setMaxRows(0);
    grid.setMaxCols(kXrayTableCols);
    for (int c = 1; c <= kXrayTableCols; ++c) {
        grid.setText(0, c, QString::fromUtf8(kHeaders[c - 1]));
        grid.setColumnWidth(c, kWidths[c - 1]);
    }
}

void fillXrayTable(const QList<XrayFilmRow> &rows, double total, SpreadModel &grid)
{
    // One row more than the groups, for the total: three groups take four rows. An empty table
    // gets no total row.
    grid.setMaxRows(rows.isEmpty() ? 0 : int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const XrayFilmRow &f = rows.at(i);
        // The exposures appear twice, as the count in column 3 and beside the fee code in column
        // 6.
        const QString cells[kXrayTableCols] = {f.itemName, f.method,     listNumber(f.dos),      listNumber(f.amount),
                                               f.feeCode,  listNumber(f.dos), f.filmCode,        listNumber(f.filmDos)};
        for (int c = 1; c <= kXrayTableCols; ++c)
            grid.setText(i + 1, c, cells[c - 1]);
    }
    if (rows.isEmpty())
        return;
    const int last = int(rows.size()) + 1;
    grid.setText(last, 1, QStringLiteral("-----합    계-----"));
    // The total goes under the amounts in column 4 as the caller passes it; it is not summed again
    // from `rows`.
    grid.setText(last, 4, listNumber(total));
}

// ---- Printing

QString xrayListHeader(XrayListKind kind, const QString &fromYmd, const QString &toYmd)
{
    const QString name = kind == XrayListKind::DayList ? QStringLiteral("/c Xray List  ( ")
                                                        : QStringLiteral("/c Xray Table  ( ");
    // January 2024 as a day list gives "/c Xray List  ( 2024-01-01 ~ 2024-01-31 )/n".
    return name + listDashedYmd(fromYmd) + QStringLiteral(" ~ ") + listDashedYmd(toYmd) + QStringLiteral(" )/n");
}

void xrayListPrintSettings(SpreadModel &grid, XrayListKind kind, const QString &fromYmd, const QString &toYmd)
{
    // Held by reference, so the assignments reach the grid's own settings; those not named here
    // keep their values.
    GridPrintSettings &s = grid.printSettings();
    s.header = xrayListHeader(kind, fromYmd, toYmd);
    s.orientation = QPageLayout::Portrait;
    s.smartPrint = true;
}

} // namespace orv::examdesks
