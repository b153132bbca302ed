/*
 * Keeps prepared prescriptions: heads in rt_head and their lines in rt_slip, tied together by
 * large code, small code and code. RtHead_List_Load_I fills the head grid and keeps each key a
 * second time in columns 5 to 7, from which RtHead_Cell_Save finds the stored row after columns 1
 * to 3 were edited. RtList_Enter turns a typed code into a line through the lookups and tells
 * where the cursor goes next. SaveRoutine and DeleteRoutine check the key first and then write
 * inside transactions, with group codes taken from the combo texts.
 */
#include "chartwin/picklists/rtinsert.h"

#include "app/base/clockservice.h"
#include "app/db/adorecordset.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "app/settings/setup_rec.h"
#include "app/text/trimspaces.h"
#include "chart/grids/slipnumbers.h"
#include "chartwin/picklists/selectitems.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/medi/class_w_rec_medi.h"

using namespace orv::app;

namespace {

constexpr auto kRtHeadAll =
    "SELECT ltitlecode_t, stitlecode_t, rtcode_t, titlenm_t FROM rt_head ORDER BY ltitlecode_t, stitlecode_t, rtcode_t";
constexpr auto kRtHeadDelete = "DELETE FROM rt_head WHERE ltitlecode_t = ? AND stitlecode_t = ? AND rtcode_t = ?";
constexpr auto kRtHeadUpdate =
    "UPDATE rt_head SET titlenm_t = ? WHERE ltitlecode_t = ? AND stitlecode_t = ? AND rtcode_t = ?";
constexpr auto kRtHeadInsert =
    "INSERT INTO rt_head (ltitlecode_t, stitlecode_t, rtcode_t, titlenm_t) VALUES (?, ?, ?, ?)";
// Compares the code through CI_EQ because SaveRoutine stores it in the lines with another
// storedText flag than in the head, so the two spellings may differ.
constexpr auto kRtLinesDelete =
    "DELETE FROM rt_slip WHERE ltitlecode_t = ? AND stitlecode_t = ? AND CI_EQ(rtcode_t, ?)";

const char *const kRtSlipColumns[] = {"ltitlecode_t", "stitlecode_t", "rtcode_t", "row_i", "Sw_I", "Code_T",
                                      "Nm_T",         "Dos_S",        "Day_S",    "YB_T",  "Ps_I"};

QColor rtColor(WinColor c) { return WinColor_To_QColor(c); }

QString rtCell(const orv::app::SpreadModel &g, int row, int col) { return trimSpaces(g.text(row, col)); }

// The head row of the key written (added when missing), in the caller's transaction.
bool writeRtHead(AdoConnection &db, const QStringList &key, const QString &title)
{
    // A negative count is a failed statement, 0 a key not stored yet, which leads to the INSERT.
    // The title is bound first here but last in the INSERT, following the question marks.
    const int updated = db.ExecAffected(Sql(kRtHeadUpdate, {title, key.at(0), key.at(1), key.at(2)}));
    if (updated < 0)
        return false;
    return updated > 0 || db.Exec(Sql(kRtHeadInsert, {key.at(0), key.at(1), key.at(2), title}));
}

bool isMedicine(const Class_W_Rec_Medi &m)
{
    return (m.BunBoHum_I >= 12 && m.BunBoHum_I <= 22) || (m.BunILBan_I >= 3 && m.BunILBan_I <= 5);
}

short prescriptionFlag(const Class_W_Rec_Medi &m)
{
    // For an injection BunHakJang_I alone decides: BunBoHum_I 18 with BunHakJang_I 17 gives 1,
    // with 0 it gives 0, and the rule below is not asked. Other items need BunWonNeWe_I 0 and a
    // yes from MediBun_To_NeWeJuSa_B.
    const bool injection = (m.BunBoHum_I >= 16 && m.BunBoHum_I <= 21) || m.BunILBan_I == 5;
    if (injection)
        return m.BunHakJang_I == 17 ? 1 : 0;
    return m.BunWonNeWe_I == 0 && Class_W_SubFunction::MediBun_To_NeWeJuSa_B(m.BunBoHum_I, m.BunILBan_I, 0, 0) ? 1 : 0;
}

void enterMediLine(orv::app::SpreadModel &lines, int row, const Class_W_Rec_Medi &m, bool korMedi)
{
    lines.setText(row, 1, m.Code_T);
    lines.setText(row, 2, korMedi ? m.NmK_T : m.NmE_T);
    double dos = 1, day = 1;
    QString yb;
    // A medicine continues the nearest line above that has a code and kind "3": below a line with
    // dose 2, 3 days and usage "A" it starts with 2, 3 and "A". If that line's dose is 0, the
    // usage is still taken but dose and days stay 1. Other items start with 1, 1 and no usage.
    if (isMedicine(m))
        for (int r = row - 1; r >= 1; --r) {
            if (rtCell(lines, r, 1).isEmpty() || rtCell(lines, r, 7) != QLatin1String("3"))
                continue;
            yb = rtCell(lines, r, 5);
            if (orv::chart::slipNumber(lines, r, 3) != 0) {
                dos = orv::chart::slipNumber(lines, r, 3);
                day = orv::chart::slipNumber(lines, r, 4);
            }
            break;
        }
    lines.setValue(row, 3, dos);
    lines.setValue(row, 4, day);
    lines.setText(row, 5, yb);
    lines.setText(row, 6, QString::number(prescriptionFlag(m)));
    lines.setText(row, 7, QStringLiteral("3"));
}

// The stored large code, small code and code of a save or delete.
struct RtStoredKey {
    QString large;
    QString small;
    QString code;
};

// The code is just trimmed here, because the callers cut it to 10 with one storedText flag for the
// head and another for the lines.
RtStoredKey rtStoredKey(const orv::chartwin::Picks::RtKey &key)
{
    using orv::chartwin::Picks::comboCode;
    using orv::chartwin::Picks::storedText;
    return {storedText(comboCode(key.largeItem), 5, true), storedText(comboCode(key.smallItem), 5, true),
            trimSpaces(key.code)};
}

} // namespace

namespace orv::chartwin::Picks {

int RtHead_List_Load_I(orv::app::SpreadModel &head, QStringList &largeItems, AdoConnection &db)
{
    // The blank first item stands for "nothing chosen"; comboIndexOf relies on it being at index
    // 0.
    largeItems = {QStringLiteral(" ")};
    head.setMaxRows(0);
    head.setMaxCols(std::max(head.MaxCols(), kRtHeadCols));
    for (int c = 1; c <= kRtHeadCols; ++c)
        head.setLocked(c, true);
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kRtHeadAll));
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int r = head.MaxRows() + 1;
            head.setMaxRows(r);
            for (int c = 0; c < 4; ++c)
                head.setText(r, c + 1, trimSpaces(rs.Fields(c).toString()));
            // The key as stored, kept apart from the editable columns 1 to 3 so that a later save
            // can still find the row.
            for (int c = 1; c <= 3; ++c)
                head.setText(r, c + 4, head.text(r, c));
            const bool large = head.text(r, 2) == QLatin1String("*");
            const bool small = !large && head.text(r, 3) == QLatin1String("*");
            if (large) {
                for (int c = 1; c <= 4; ++c)
                    head.setBackColor(r, c, rtColor(Class_W_Const::Color_BlackWhiteBlack));
                // Padded to 6 because comboCode reads the first 6 characters back as the code:
                // "A1" becomes "A1", four blanks and the title.
                largeItems << head.text(r, 1).leftJustified(6, QLatin1Char(' ')) + head.text(r, 4);
            } else if (small) {
                for (int c = 2; c <= 4; ++c)
                    head.setBackColor(r, c, rtColor(Class_W_Const::Color_BlackWhite));
                // White text keeps the repeated group code from standing out under its heading;
                // RtHead_EnterEdit turns it black for editing.
                head.setForeColor(r, 1, rtColor(Class_W_Const::Color_White));
            } else {
                head.setForeColor(r, 1, rtColor(Class_W_Const::Color_White));
                head.setForeColor(r, 2, rtColor(Class_W_Const::Color_White));
            }
        }
    return found == QueryResult::Error ? -1 : head.MaxRows();
}

QString comboCode(const QString &item) { return trimSpaces(item.left(6)).toUpper(); }

QStringList smallGroupItems(const orv::app::SpreadModel &head, const QString &largeItem)
{
    QStringList items{QStringLiteral(" ")};
    const QString large = comboCode(largeItem);
    if (large.isEmpty())
        return items;
    for (int r = 1; r <= head.MaxRows(); ++r) {
        const QString small = rtCell(head, r, 2);
        // Takes the headings of small groups: "*" as code but not as small code, which would mark
        // the large heading itself.
        if (rtCell(head, r, 1).toUpper() == large && small != QLatin1String("*") &&
            rtCell(head, r, 3) == QLatin1String("*"))
            items << small.leftJustified(6, QLatin1Char(' ')) + rtCell(head, r, 4);
    }
    return items;
}

int comboIndexOf(const QStringList &items, const QString &code)
{
    // Starts behind the blank item, so 0 means both "blank" and "not found".
    for (int i = 1; i < items.size(); ++i)
        if (comboCode(items.at(i)) == code.toUpper())
            return i;
    return 0;
}

void RtHead_EnterEdit(orv::app::SpreadModel &head, int loaded)
{
    // Counted from the loaded rows, not the present ones, so entering edit mode twice adds no
    // further rows.
    head.setMaxRows(std::max(head.MaxRows(), loaded + kRtHeadEditRows));
    for (int c = 1; c <= head.MaxCols(); ++c)
        head.setLocked(c, false);
    for (int r = 1; r <= head.MaxRows(); ++r)
        for (int c = 1; c <= head.MaxCols(); ++c) {
            head.setBackColor(r, c, rtColor(Class_W_Const::Color_White));
            head.setForeColor(r, c, rtColor(Class_W_Const::Color_Black));
        }
}

Verdict RtHead_Cell_Save(AdoConnection &db, orv::app::SpreadModel &head, int col, int row)
{
    if ((col != 3 && col != 4) || row < 1 || row > head.MaxRows())
        return Verdict::done();
    const QString code = rtCell(head, row, 3).toUpper();
    const QString title = rtCell(head, row, 4);
    // A title without a code waits for its code and stores nothing. With both empty the save goes
    // on and deletes the stored head.
    if (code.isEmpty() && !title.isEmpty())
        return Verdict::done();
    const QStringList oldKey{storedText(head.text(row, 5), 5, true), storedText(head.text(row, 6), 5, true),
                             storedText(head.text(row, 7), 10, true)};
    const QStringList newKey{storedText(head.text(row, 1), 5, true), storedText(head.text(row, 2), 5, true),
                             storedText(code, 10, true)};
    // A newly typed row has no old key, so deleting 0 rows is normal for it; for a loaded row 0
    // means that the head is no longer there under that key.
    const bool stored = !(rtCell(head, row, 5).isEmpty() && rtCell(head, row, 6).isEmpty() && rtCell(head, row, 7).isEmpty());
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    // A changed code is a move: the old key is deleted and the new one written in the same
    // transaction, so a failure in between commits neither. When the code was cleared, a failed
    // delete is reported without the database's text.
    const int deleted = db.ExecAffected(Sql(kRtHeadDelete, {oldKey.at(0), oldKey.at(1), oldKey.at(2)}));
    if (deleted < 0)
        return code.isEmpty() ? Verdict::failed() : Verdict::dbError(db.Errors);
    // The head this row read was deleted, or given other codes, elsewhere.
    if (deleted == 0 && stored)
        return rtHeadsChangedElsewhere();
    if (!code.isEmpty() && !writeRtHead(db, newKey, storedText(title, 100, false)))
        return Verdict::dbError(db.Errors);
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    if (code.isEmpty()) {
        head.clearText(1, row, 5, row);
        return Verdict::done();
    }
    // The new key becomes the old one after the commit; without this the next save of the row
    // would look for a key that is gone.
    for (int i = 0; i < 3; ++i)
        head.setText(row, 5 + i, trimSpaces(newKey.at(i)));
    return Verdict::done();
}

Verdict rtHeadsChangedElsewhere() { return linesChangedElsewhere(QStringLiteral("약속처방 목록이")); }

// `korMedi` is read once, when the lookups are made, while the date for `medi` and the name
// setting for `dis` are read at each call.
RtLineLookups programRtLineLookups()
{
    RtLineLookups l;
    l.medi = [](const QString &code, Class_W_Rec_Medi &item) {
        return item.Find_B(Clock::today().toString(QStringLiteral("yyyyMMdd")), code, true, true);
    };
    l.dis = [](const QString &code, QString &disCode, QString &disName) {
        Class_W_Rec_Dis d;
        if (!d.Find_B(code, false))
            return false;
        disCode = d.Code_T;
        disName = Setup_Rec().User.Dis_KorName_B ? d.NmK_T : d.NmE_T;
        return true;
    };
    l.korMedi = Setup_Rec().User.Cho_KorMedi_B;
    return l;
}

// Returns the cell the cursor goes to. The row may be one past the last, since row + 1 is not held
// against MaxRows here.
RtEnterMove RtList_Enter(orv::app::SpreadModel &lines, int row, int col, const RtLineLookups &lookups,
                         Verdict *warning)
{
    if (row < 1 || row > lines.MaxRows())
        return {row, col};
    const auto clearRow = [&lines, row] { lines.clear(1, row, lines.MaxCols(), row); };
    switch (col) {
    case 1: {
        const QString code = rtCell(lines, row, 1);
        if (code.isEmpty()) {
            clearRow();
            return {row + 1, 1};
        }
        // The drug and fee master is asked first, so a code found in both masters becomes an order
        // line (kind "3"), not a diagnosis (kind "1").
        Class_W_Rec_Medi m;
        if (lookups.medi && lookups.medi(code, m)) {
            enterMediLine(lines, row, m, lookups.korMedi);
            // The notice does not stop the entry; the line is already filled in when it is set.
            if (warning && m.BunBoHum_I >= 12 && m.BunBoHum_I <= 22 && m.PriceJe_S == 0 && m.BunChongGu_I != 1)
                *warning = Verdict::told(QStringLiteral("재료대가 '0'입니다. 삭제된 약인지 제약회사에 문의하세요."),
                                         QStringLiteral("주의!"), Msg::Information);
            return {row, 3};
        }
        QString disCode, disName;
        if (lookups.dis && lookups.dis(code, disCode, disName)) {
            // A diagnosis has no dose or days, so columns 3 to 6 are left as they are and the
            // cursor skips to the next row.
            lines.setText(row, 1, disCode);
            lines.setText(row, 2, disName);
            lines.setText(row, 7, QStringLiteral("1"));
            return {row + 1, 1};
        }
        clearRow();
        return {row, 1};
    }
    case 2:
        // Text without a code makes a free-text line, kind "2"; with a code the kind set by column
        // 1 stays.
        if (rtCell(lines, row, 1).isEmpty() && !rtCell(lines, row, 2).isEmpty())
            lines.setText(row, 7, QStringLiteral("2"));
        return {row + 1, 1};
    case 3:
    case 4:
    case 5:
        return {row, col + 1};
    case 6:
        return {row + 1, 1};
    default:
        return {row, col};
    }
}

Verdict rtKeyCheck(const RtKey &key)
{
    const QString small = comboCode(key.smallItem);
    const QString code = trimSpaces(key.code);
    // Only the small item is tested: smallGroupItems offers nothing but the blank item until a
    // large one is chosen.
    if (small.isEmpty() || small == QLatin1String("*"))
        return Verdict::refused(QStringLiteral("Large Title 또는 Small Title의 선택을 하세요"));
    // "*" is refused because a head stored under it would be loaded as a small-group heading.
    if (code.isEmpty() || code == QLatin1String("*"))
        return Verdict::refused(QStringLiteral("약속처방의 코드를 정확하게 입력하세요"));
    if (trimSpaces(key.name).isEmpty())
        return Verdict::refused(QStringLiteral("약속처방의 명칭을 정확하게 입력하세요"));
    return Verdict::done();
}

void setRtNumberFields(SpreadModel &lines)
{
    // Uses the same field definitions as rtNumbersCheck, so typing and checking follow one set of
    // limits.
    for (const int col : {3, 4})
        lines.setNumberField(-1, col, *orv::chart::slipNumberField(col));
}

Verdict rtNumbersCheck(SpreadModel &lines, int from, int to)
{
    // A negative `to` means up to the last row. Rows with neither code nor name are passed over,
    // as SaveRoutine does not store them; the first bad number becomes the active cell and ends
    // the check.
    for (int r = std::max(from, 1); r <= (to < 0 ? lines.MaxRows() : std::min(to, lines.MaxRows())); ++r) {
        if (rtCell(lines, r, 1).isEmpty() && rtCell(lines, r, 2).isEmpty())
            continue;
        for (const int col : {3, 4})
            if (const TypedNumber n = readTypedNumber(lines.text(r, col), *orv::chart::slipNumberField(col)); !n.ok()) {
                lines.setActiveCell(col, r);
                return n.verdict();
            }
    }
    return Verdict::done();
}

Verdict SaveRoutine(AdoConnection &db, const RtKey &key, orv::app::SpreadModel &lines)
{
    if (Verdict v = rtKeyCheck(key); !v.ok)
        return v;
    if (Verdict v = rtNumbersCheck(lines); !v.ok)
        return v;
    const auto [large, small, code] = rtStoredKey(key);
    {
        // The head is committed by itself, and the block ends this scope before the next
        // transaction begins. If the lines fail afterwards, the head stays saved with its new
        // title.
        TransactionScope tx(db);
        if (!tx.ok() || !writeRtHead(db, {large, small, storedText(code, 10, true)}, storedText(key.name, 100, false)) ||
            !tx.commit())
            return Verdict::dbError(db.Errors);
    }
    TransactionScope tx(db);
    // The old lines are removed and the grid's rows inserted afresh in one transaction, so an
    // insert that fails leaves the removal uncommitted.
    if (!tx.ok() || !db.Exec(Sql(kRtLinesDelete, {large, small, code})))
        return Verdict::dbError(db.Errors);
    QStringList columns;
    for (const char *c : kRtSlipColumns)
        columns << QString::fromLatin1(c);
    int n = 0;
    // Blank rows are skipped without using up a number: with rows 1 and 3 filled and row 2 blank,
    // row_i becomes 1 and 2.
    for (int r = 1; r <= lines.MaxRows(); ++r) {
        if (rtCell(lines, r, 1).isEmpty() && rtCell(lines, r, 2).isEmpty())
            continue;
        // The order must match kRtSlipColumns, as values and columns are paired by position.
        // Column 7 holds the line's kind, and column 6 is reduced to 0 or 1.
        const QVariantList values{large, small, storedText(code, 10, false), ++n, int(lines.value(r, 7)),
                                  storedText(lines.text(r, 1), 10, false), storedText(lines.text(r, 2), 60, false),
                                  orv::chart::slipNumber(lines, r, 3), orv::chart::slipNumber(lines, r, 4),
                                  storedText(lines.text(r, 5), 10, false),
                                  lines.value(r, 6) != 0 ? 1 : 0};
        if (!db.Exec(Sql::insert(QStringLiteral("rt_slip"), columns, values)))
            return Verdict::dbError(db.Errors);
    }
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::told(QStringLiteral("저장 완료"));
}

Verdict DeleteRoutine(AdoConnection &db, const RtKey &key, const std::function<bool()> &confirm)
{
    // A declined question ends as done with nothing deleted, before the key is looked at; without
    // a `confirm` function the deletion runs unasked.
    if (confirm && !confirm())
        return Verdict::done();
    if (Verdict v = rtKeyCheck(key); !v.ok)
        return v;
    const auto [large, small, code] = rtStoredKey(key);
    TransactionScope tx(db);
    // The chain stops at the first step that fails and commits last, so head and lines go together
    // or not at all.
    if (!tx.ok() || !db.Exec(Sql(kRtHeadDelete, {large, small, storedText(code, 10, true)})) ||
        !db.Exec(Sql(kRtLinesDelete, {large, small, code})) || !tx.commit())
        return Verdict::failed();
    return Verdict::told(QStringLiteral("삭제 완료"));
}

} // namespace orv::chartwin::Picks
