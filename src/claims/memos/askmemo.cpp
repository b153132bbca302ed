/*
 * Lists, loads, saves and deletes the claim memos in ask_memo that are entered by hand, and
 * prepares item texts for the entry. A memo is found by chart, date, department, in/out kind and
 * number. Saving and deleting compare the entry's date and number with those it was read with. If
 * they match, the write is tied to the memo key that was read, so that a change made elsewhere is
 * noticed; otherwise the memo is written by its place alone.
 */
#include "claims/memos/askmemo.h"

#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/db/writebatch.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "claims/memos/askmemokinds.h"

#include <cmath>

using namespace orv::app;

namespace orv::claims {

namespace {

constexpr int kItemBytes = 100;
// Numbers from here up are left out of the list and of the search for the next number. refusal()
// keeps typed numbers to 1 through 99, so the two limits must change together.
constexpr short kFirstGenerated = 100;

constexpr auto kNextRow = "SELECT MAX(row_i) AS maxrow FROM ask_memo WHERE chartno_t = ? AND ymd_t = ?"
                          " AND kwa_i = ? AND ipwe_i = ? AND row_i < ?";
constexpr auto kList = "SELECT ymd_t, row_i, memoname_t FROM ask_memo WHERE chartno_t = ? AND kwa_i = ?"
                       " AND ipwe_i = ? AND row_i < ? ORDER BY ymd_t, row_i";
constexpr auto kOne = "SELECT ymd_t, row_i, memorow_i, memocode_t, memoname_t, memo1_t, memo2_t, memo3_t, memokey_l"
                      " FROM ask_memo WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND row_i = ?";
constexpr auto kInsert = "INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, memorow_i, memocode_t,"
                         " memoname_t, memo1_t, memo2_t, memo3_t, sliprow_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                         " ?, ?)";
constexpr auto kUpdate = "UPDATE ask_memo SET memorow_i = ?, memocode_t = ?, memoname_t = ?, memo1_t = ?,"
                         " memo2_t = ?, memo3_t = ?";
// Shared by update and delete; its placeholders take the values of key() in that order.
constexpr auto kKeyCondition = " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND row_i = ?";
// Added to a write, this makes it touch the row only while it still carries the memo key that was
// read.
constexpr auto kOfMemoKey = " AND memokey_l = ?";
constexpr auto kDelete = "DELETE FROM ask_memo";
// A new memo's insert that adds nothing when a memo holds its key already.
constexpr auto kNothingOnTheKey = " ON CONFLICT (chartno_t, ymd_t, kwa_i, ipwe_i, row_i) DO NOTHING";

const QString kTitle = QStringLiteral("청구메모 입력");

// The order is fixed by the placeholders of kOne and kKeyCondition and by the first five columns
// of kInsert.
QVariantList key(const AskMemoOwner &o, const QString &ymd, short row) { return {o.chartNo, ymd, o.kwa, o.ipwe, row}; }

// A text bound as typed; never NULL.
QVariant typed(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

// One statement in a transaction of its own: done, or the database's error.
Verdict writeAlone(AdoConnection &db, const Sql &q)
{
    // The verdict is done only when the transaction opened, the statement ran and the commit went
    // through. Without a database message the failure is a general one.
    TransactionScope tx(db);
    if (tx.ok() && db.Exec(q) && tx.commit())
        return Verdict::done();
    return db.Errors.isEmpty() ? Verdict::failed() : Verdict::dbError(db.Errors);
}

// A read on `db`; a failure is recorded for the windows' reporter.
QueryResult read(AdoConnection &db, AdoRecordset &rs, const Sql &q)
{
    return Class_W_SubFunction::Open_TempRs_I(db, rs, q);
}

// The label of item `i` of the entry's kind, on one line.
QString itemLabel(int kindPosition, int i)
{
    // A position outside the kinds, or an empty label, falls back to a numbered name: item 0
    // becomes "내역항목1". Line breaks turn into blanks so that the message stays on one line.
    const auto kinds = AskMemo_Kinds();
    QString label;
    if (kindPosition >= 0 && kindPosition < int(kinds.size()))
        label = QString::fromUtf8(kinds[std::size_t(kindPosition)].items[std::size_t(i)]);
    label.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return label.isEmpty() ? QStringLiteral("내역항목%1").arg(i + 1) : label;
}

std::optional<Verdict> refusal(const AskMemoEntry &e, double row)
{
    // Also turns away fractions such as 2.5, so the later cast to short loses nothing.
    if (row < 1 || row > 99 || row != std::floor(row))
        return Verdict::refused(QStringLiteral("순차번호는 1부터 99까지 입력하세요."), kTitle);
    // The limit is in bytes as HLen_I counts them, not in characters. The first item that is too
    // long is the one reported.
    for (int i = 0; i < 3; ++i)
        if (Class_W_SubFunction::HLen_I(e.items[std::size_t(i)]) > kItemBytes)
            return Verdict::refused(
                QStringLiteral("'%1' 항목은 100 byte까지 입력할 수 있습니다.").arg(itemLabel(e.kindPosition, i)),
                kTitle);
    return std::nullopt;
}

// Whether the entry's date and number are those it was read with.
bool readAs(const AskMemoRead &read, const QString &ymd, short row)
{
    // An empty read date means there is nothing to compare with, so it never matches.
    return !read.ymd.isEmpty() && ymdText(read.ymd) == ymd && read.row == row;
}

} // namespace

short AskMemo_NextRow_I(const AskMemoOwner &owner, const QString &ymd, AdoConnection &db)
{
    // MAX returns a row even when no memo matches. Gaps are not filled: memos 1, 2 and 5 give 6.
    // After 99 the result is 100, which AskMemo_Save refuses.
    AdoRecordset rs;
    if (read(db, rs, Sql(kNextRow, {owner.chartNo, ymd, owner.kwa, owner.ipwe, kFirstGenerated})) == QueryResult::Rows)
        return short(rs.Int(QStringLiteral("maxrow")) + 1);
    return 1;
}

std::optional<QList<AskMemoListRow>> AskMemo_List(const AskMemoOwner &owner, AdoConnection &db)
{
    AdoRecordset rs;
    const QueryResult r = read(db, rs, Sql(kList, {owner.chartNo, owner.kwa, owner.ipwe, kFirstGenerated}));
    // A failed read gives nullopt, while a chart without memos gives an empty list, so callers can
    // tell the two apart.
    if (r == QueryResult::Error)
        return std::nullopt;
    QList<AskMemoListRow> out;
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        out << AskMemoListRow{rs.Text(QStringLiteral("ymd_t")), short(rs.Int(QStringLiteral("row_i"))),
                              rs.Text(QStringLiteral("memoname_t"))};
    return out;
}

std::optional<AskMemoRecord> AskMemo_Load(const AskMemoOwner &owner, const QString &ymd, short row,
                                          AdoConnection &db)
{
    // Stays empty both when there is no such memo and when the read failed.
    std::optional<AskMemoRecord> out;
    AdoRecordset rs;
    if (read(db, rs, Sql(kOne, key(owner, ymd, row))) == QueryResult::Rows) {
        out = AskMemoRecord{rs.Text(QStringLiteral("ymd_t")),
                            short(rs.Int(QStringLiteral("row_i"))),
                            rs.Int(QStringLiteral("memokey_l")),
                            short(rs.Int(QStringLiteral("memorow_i"))),
                            rs.Text(QStringLiteral("memocode_t")),
                            rs.Text(QStringLiteral("memoname_t")),
                            {rs.Text(QStringLiteral("memo1_t")), rs.Text(QStringLiteral("memo2_t")),
                             rs.Text(QStringLiteral("memo3_t"))}};
    }
    return out;
}

Verdict AskMemo_Save(const AskMemoEntry &entry, AdoConnection &db)
{
    const double number = leadingNumber(entry.rowText);
    if (auto refused = refusal(entry, number))
        return *refused;
    const QString ymd = ymdText(entry.ymd);
    const auto row = short(number);
    const bool lineNumbered = AskMemo_HasLineNumber_B(entry.code);
    // For these codes the third item holds a line number, which is also stored as a number in
    // sliprow_i. For other codes an insert stores 0 and an update leaves the column as it is.
    const int sliprow = lineNumbered ? int(leadingNumber(entry.items[2])) : 0;
    const QVariantList values{entry.kindPosition, typed(entry.code),     typed(entry.name),
                              typed(entry.items[0]), typed(entry.items[1]), typed(entry.items[2])};
    // The arguments follow the column list: five of the key, six values, then sliprow, for twelve
    // placeholders.
    Sql insert(kInsert, key(entry.owner, ymd, row) + values + QVariantList{sliprow});
    Sql update(kUpdate, values);
    // Text and arguments of the update must grow in step: the SET values, sliprow_i if used, the
    // place, and last the memo key.
    if (lineNumbered) {
        update.text += QStringLiteral(", sliprow_i = ?");
        update.args << sliprow;
    }
    update.text += QLatin1String(kKeyCondition);
    update.args += key(entry.owner, ymd, row);
    // The entry still has the date and number it was read with. Key 0 means no memo was there
    // then, so it is inserted, and the conflict clause keeps it from overwriting one added since.
    // With a key, the update applies only to that same memo.
    if (readAs(entry.read, ymd, row)) {
        if (entry.read.key == 0)
            insert.text += QLatin1String(kNothingOnTheKey);
        else
            update = Sql(update.text + QLatin1String(kOfMemoKey), update.args + QVariantList{entry.read.key});
        return writeListedRow(db, entry.read.key == 0 ? insert : update, {}, memosChangedElsewhere());
    }
    // The date or number differs from what was read, so the place is looked up now: a free one
    // gets an insert, a taken one is updated without a check of the memo key.
    AdoRecordset rs;
    const QueryResult found = read(db, rs, Sql(kOne, key(entry.owner, ymd, row)));
    rs.Close();
    if (found == QueryResult::Error)
        return Verdict::failed();
    return writeAlone(db, found == QueryResult::NoRows ? insert : update);
}

Verdict AskMemo_Delete(const AskMemoOwner &owner, const QString &ymd, short row, const AskMemoRead &was,
                       AdoConnection &db)
{
    const QString date = ymdText(ymd);
    // Without a date or number there is nothing to delete, which counts as done.
    if (date.isEmpty() || row <= 0)
        return Verdict::done();
    const Sql remove(QLatin1String(kDelete) + QLatin1String(kKeyCondition), key(owner, date, row));
    if (!readAs(was, date, row))
        return writeAlone(db, remove);
    if (was.key != 0)
        return writeListedRow(db, Sql(remove.text + QLatin1String(kOfMemoKey), remove.args + QVariantList{was.key}), {},
                              memosChangedElsewhere());
    // The read had found no memo here, so nothing is deleted. One that is there now was added in
    // the meantime; it is kept and reported as a change made elsewhere.
    AdoRecordset rs;
    const QueryResult found = read(db, rs, Sql(kOne, key(owner, date, row)));
    if (found == QueryResult::Error)
        return Verdict::failed();
    return found == QueryResult::Rows ? memosChangedElsewhere() : Verdict::done();
}

Verdict memosChangedElsewhere() { return linesChangedElsewhere(QStringLiteral("청구메모가")); }

QString AskMemo_Weight_T(const QString &label, const QString &value)
{
    // A value of 100 or more comes back as typed, as does an empty one or one whose label lacks
    // "gram". A smaller one loses its point and is filled with zeros to four digits: "2.5" becomes
    // "25", then "250000", then "2500".
    if (!label.contains(QLatin1String("gram")) || trimSpaces(value).isEmpty() || leadingNumber(value) >= 100)
        return value;
    return (QString(value).remove(QLatin1Char('.')) + QStringLiteral("0000")).left(4);
}

std::array<QString, 3> AskMemo_Prefill(int position, const QString &visitYmd, const std::array<QString, 3> &values)
{
    std::array<QString, 3> out;
    const auto kinds = AskMemo_Kinds();
    if (position < 0 || position >= int(kinds.size()))
        return out;
    // Only items to be filled get a text. One that already has a value comes back empty, so the
    // result is not a full set of items to store.
    for (std::size_t i = 0; i < 3; ++i)
        if (values[i].isEmpty() && QString::fromUtf8(kinds[std::size_t(position)].items[i]).contains(QLatin1String("YYYYMMDD")))
            out[i] = visitYmd;
    return out;
}

} // namespace orv::claims
