/*
 * Reads a patient's x-ray history in one query and shapes its lines for the date tree, the order
 * grid of one date and the snapshot an exposure is later written against. The tree relies on the
 * lines of a date standing together, as the query orders them; the grid and the snapshot pick
 * their date out of the same list. A save builds the new desk values and leaves it to
 * writeDeskLine to settle the stored line, handing it a callback that makes the UPDATE for a given
 * key. The desk values keep one order throughout, user, result, mark, time, because they are read
 * back by position.
 */
#include "examdesks/xray/xrayfilms.h"

#include "app/base/clockservice.h"
#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"

using namespace orv::app;

namespace orv::examdesks {

namespace {

// xrayHistoryRead takes the columns by position, 0 to 23, so a column added in the middle shifts
// each number after it. The LEFT JOIN keeps a line whose catalogue row is gone. Both tables have a
// `code_t`: the catalogue's is column 20, the line's own 21.
constexpr auto kXrayHistory =
    "SELECT l.ymd_t, l.g_t, l.n_t, l.value_t, l.drname_t, l.min_t, l.max_t, l.yesno_i, l.dos_s, l.yb_t, "
    "l.ybname_t, l.filmcode_t, l.filmname_t, l.filmdos_s, l.addcode_t, l.addname_t, l.adddos_s, l.listrow_i, "
    "s.nm_t, s.row_i, s.code_t, l.code_t, l.labper_t, l.linekey_l "
    "FROM xray_list l LEFT JOIN xray_setup s ON l.g_t = s.g_t AND l.n_t = s.n_t "
    "WHERE l.chartno_t = ? ORDER BY l.ymd_t DESC, l.listrow_i ASC";

// The two statements differ only in `max_t`. An untaken line is written with the shorter one,
// which leaves its stored time untouched.
constexpr auto kMarkWithTime = "UPDATE xray_list SET labper_t = ?, value_t = ?, yesno_i = ?, max_t = ? "
                               "WHERE chartno_t = ? AND ymd_t = ? AND linekey_l = ?";
constexpr auto kMarkOnly = "UPDATE xray_list SET labper_t = ?, value_t = ?, yesno_i = ? "
                           "WHERE chartno_t = ? AND ymd_t = ? AND linekey_l = ?";

constexpr int kXrayLabelBytes = 41;
// The desk's columns of a line (xrayLineTable): the exposure mark's place.
constexpr int kMarkField = 2;

QString count(double v) { return QString::number(v); }

} // namespace

XrayHistory xrayHistoryRead(const QString &chartNo, AdoConnection &db)
{
    XrayHistory out;
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(kXrayHistory, {chartNo.trimmed()}));
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // A patient without lines skips the loop and gets an empty list with no error in `verdict`.
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
        XrayLine l;
        l.ymd = q.Text(0).trimmed();
        l.g = q.Text(1).trimmed();
        l.n = q.Text(2).trimmed();
        l.value = q.Text(3).trimmed();
        l.drName = q.Text(4).trimmed();
        l.minTime = q.Text(5).trimmed();
        l.maxTime = q.Text(6).trimmed();
        l.yesNo = q.Int(7);
        l.dos = q.Num(8);
        l.yb = q.Text(9).trimmed();
        l.ybName = q.Text(10).trimmed();
        l.filmCode = q.Text(11).trimmed();
        l.filmName = q.Text(12).trimmed();
        l.filmDos = q.Num(13);
        l.addCode = q.Text(14).trimmed();
        l.addName = q.Text(15).trimmed();
        l.addDos = q.Num(16);
        l.listRow = q.Int(17);
        l.name = q.Text(18).trimmed();
        l.catalogueRow = q.Int(19);
        l.code = q.Text(20).trimmed();
        l.lineCode = q.Text(21).trimmed();
        l.labPer = q.Text(22).trimmed();
        l.key = q.Int(23);
        out.lines << l;
    }
    return out;
}

QString xraySideText(const QString &yb)
{
    // Four method codes give each side: the plain, the second series and
    // the two at 50 and up.
    static const char *const kSides[] = {"No", "Lt", "Rt", "Bo", "Fr", "Ba"};
    if (yb.size() < 2 || !yb.at(0).isDigit() || !yb.at(1).isDigit())
        return {};
    const int code = yb.left(2).toInt();
    // The four ranges of six do not overlap, so at most one base fits. "08" gives 8 - 6 = 2, "Rt";
    // "57" gives 57 - 56 = 1, "Lt"; "12" to "49" and "62" upward fit none and give an empty text.
    for (const int base : {0, 6, 50, 56}) {
        const int side = code - base;
        if (side >= 0 && side < 6)
            return QLatin1String(kSides[side]);
    }
    return {};
}

QString xrayTreeText(const XrayLine &l)
{
    if (l.heading())
        return Class_W_SubFunction::HFit_T(u'[' + l.name + u']', kXrayLabelBytes) + l.value;
    // Two exposures of "Chest" with the method "PA" read " 2매-Chest(PA)".
    return u' ' + count(l.dos) + QStringLiteral("매-") + l.name + u'(' + l.ybName + u')';
}

QList<XrayNode> xrayTree(const QList<XrayLine> &lines)
{
    QList<XrayNode> out;
    QString date;
    for (int i = 0; i < lines.size(); ++i) {
        const XrayLine &l = lines.at(i);
        // The test on `i` opens a node for the first line even when its date is empty and so
        // equals the initial `date`. The date node goes out before its lines, so a parent stands
        // ahead of its children.
        if (i == 0 || l.ymd != date) {
            date = l.ymd;
            out << XrayNode{{}, date, date};
        }
        // The running number does not restart with a new date: the third line of the history, on
        // 20240105, has the key "202401053".
        out << XrayNode{date, date + QString::number(i + 1), xrayTreeText(l)};
    }
    return out;
}

void xrayOrderColumns(SpreadModel &grid)
{
    static const char *const kHeaders[] = {"촬영", "Group", "Number", "Code", "Xray Order Paper", "매수",
                                           "촬영방법 명칭", "부위", "필름명칭", "매수", "추가명칭", "매수",
                                           "결  과", "의뢰Dr", "용법코드", "필름코드", "추가코드", ""};
    static const int kWidths[] = {4, 4, 4, 7, 18, 4, 12, 4, 12, 4, 12, 4, 16, 8, 7, 7, 7, 4};
    grid.setMaxCols(kXrayOrderCols);
    for (int c = 1; c <= kXrayOrderCols; ++c) {
        grid.setText(0, c, QString::fromUtf8(kHeaders[c - 1]));
        grid.setColumnWidth(c, kWidths[c - 1]);
        // Only the exposure mark and the result stay open for typing.
        grid.setLocked(c, c != kXrayMarkCol && c != kXrayResultCol);
    }
    grid.setCellType(kXrayMarkCol, SpreadModel::CellType::Check);
    grid.setColumnHidden(kXrayTimeCol, true);
}

void fillXrayOrders(const QList<XrayLine> &lines, const QString &ymd, SpreadModel &grid)
{
    // Dropping the old rows first lets the loop append, so the grid holds just the lines of `ymd`,
    // in the order of `lines`.
    grid.setMaxRows(0);
    const QColor navy = WinColor_To_QColor(Class_W_Const::Color_BlackBlue);
    for (const XrayLine &l : lines) {
        if (l.ymd != ymd)
            continue;
        const int r = grid.MaxRows() + 1;
        grid.setMaxRows(r);
        // The cells stand in column order, entry c - 1 for column c, and must number
        // kXrayOrderCols. Any mark other than 0 shows as "1". Column 4 takes the catalogue's code,
        // not `lineCode`.
        const QStringList cells{l.yesNo != 0 ? QStringLiteral("1") : QStringLiteral("0"),
                                l.g, l.n, l.code, l.name, count(l.dos), l.ybName, xraySideText(l.yb),
                                l.filmName, count(l.filmDos), l.addName, count(l.addDos), l.value, l.drName,
                                l.yb, l.filmCode, l.addCode, l.maxTime};
        grid.setText(r, 0, QString::number(l.listRow));
        for (int c = 1; c <= kXrayOrderCols; ++c)
            grid.setText(r, c, cells.at(c - 1));
        if (l.heading()) {
            grid.setForeColor(r, 5, navy);
            grid.setBold(r, 5, true);
        }
    }
}

QList<DeskLine> xrayDeskLines(const QList<XrayLine> &lines, const QString &ymd)
{
    // The first text list holds what identifies the line, the second what the desk may change.
    // kMarkField and xrayExposureSave index into the second, so its order must not change alone.
    QList<DeskLine> out;
    for (const XrayLine &l : lines)
        if (l.ymd == ymd)
            out << DeskLine{l.listRow, l.key,
                            {l.drName, l.g, l.n, l.lineCode, l.yb},
                            {l.labPer, l.value, QString::number(l.yesNo), l.maxTime}};
    return out;
}

std::optional<bool> xrayMarkStored(const QList<DeskLine> &lines, int listRow)
{
    // The optional keeps "no such line" apart from "line without a mark", which is false.
    const std::optional<DeskLine> l = lineNumbered(lines, listRow);
    return l ? std::optional<bool>(l->desk.value(kMarkField).toInt() != 0) : std::nullopt;
}

XrayExposureSave xrayExposureSave(const XrayExposure &e, const QString &userName, AdoConnection &db)
{
    using Class_W_SubFunction::StringOverCheck;
    XrayExposureSave out;
    // Without a line number nothing is looked up or written, and the result stays as constructed.
    if (e.listRow <= 0)
        return out;
    const std::optional<DeskLine> meant = lineNumbered(e.read, e.listRow);
    // A time already stored wins over the clock, so changing the result of a film taken at "0915"
    // does not move its time. An untaken line has no time to write.
    const QString time = !e.taken                       ? QString()
                         : !e.storedTime.trimmed().isEmpty() ? e.storedTime.trimmed()
                                                             : Clock::now().toString(QStringLiteral("HHmm"));
    const QString chartNo = e.chartNo.trimmed();
    const QString user = StringOverCheck(userName, 20);
    const QString result = StringOverCheck(e.result, 50);
    const int mark = e.taken ? 1 : 0;
    // An untaken line keeps the time the desk read with it.
    const QString keptTime = e.taken ? time : (meant ? meant->desk.value(3) : QString());
    const QStringList desk{user, result, QString::number(mark), keptTime};
    // Only the base part is assigned here, so `time` stays empty unless the line is written.
    static_cast<DeskLineWrite &>(out) =
        writeDeskLine(db, xrayLineTable(), chartNo, e.ymd, e.read, e.listRow, desk, [&](int key) {
            // The arguments follow the placeholders of the chosen statement: the time, when there
            // is one, comes after the mark and before the chart number.
            QVariantList args{user, result, mark};
            if (e.taken)
                args << time;
            args << chartNo << e.ymd << key;
            return Sql(e.taken ? kMarkWithTime : kMarkOnly, args);
        });
    if (out.written)
        out.time = time;
    return out;
}

} // namespace orv::examdesks
