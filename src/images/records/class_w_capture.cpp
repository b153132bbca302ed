/*
 * Loads, writes and deletes rows of table `capture` through one in-memory record. The caller sets
 * FindItem, then calls Find, Insert or Delete; the setters fit texts to their columns before a
 * write. Insert repeats Capture_Write_B, which locks the table, looks for the row and then updates
 * or inserts it in one transaction. A failed write leaves its details in the Err fields, from
 * which captureRetryQuestion builds the user's question.
 */
#include "images/records/class_w_capture.h"

#include "app/db/adorecordset.h"
#include "app/db/sqldialect.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

using namespace orv::app;
using Class_W_SubFunction::StringOverCheck;

namespace {

// Find reads these columns by position, so a change of order here must be made there too.
constexpr auto kCaptureRow = "SELECT \"key\", code, ymd, picno, picnm, picmm, tn1, tn2, tn3, tt1, tt2, tt3"
                             " FROM capture WHERE \"key\" = ?";
constexpr auto kDeleteCapture = "DELETE FROM capture WHERE \"key\" = ?";

// The order must match the value list in Capture_Write_B, which binds by position. The first name
// carries its quotes because it goes into the SQL text as it stands.
const QStringList &captureColumns()
{
    static const QStringList c{QStringLiteral("\"key\""), QStringLiteral("code"), QStringLiteral("ymd"),
                               QStringLiteral("picno"),   QStringLiteral("picnm"), QStringLiteral("picmm"),
                               QStringLiteral("tn1"),     QStringLiteral("tn2"),   QStringLiteral("tn3"),
                               QStringLiteral("tt1"),     QStringLiteral("tt2"),   QStringLiteral("tt3")};
    return c;
}

// A text column as the record holds it: one blank for NULL.
QString textOf(const AdoRecordset &rs, int i)
{
    const QVariant v = rs.Fields(i);
    return v.isNull() ? QStringLiteral(" ") : v.toString();
}

short numberOf(const AdoRecordset &rs, int i)
{
    // NULL and 0 cannot be told apart once they are in the record.
    const QVariant v = rs.Fields(i);
    return v.isNull() ? short(0) : short(v.toInt());
}

// Trimmed, one blank when empty; not cut.
QString blankIfEmpty(const QString &v)
{
    const QString t = trimSpaces(v);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

} // namespace

QString Class_W_Capture::Rec_Code() const { return trimSpaces(m_code); }
void Class_W_Capture::setRec_Code(const QString &v) { m_code = StringOverCheck(v, 15); }
QString Class_W_Capture::Rec_Key() const { return trimSpaces(m_key); }
void Class_W_Capture::setRec_Key(const QString &v) { m_key = StringOverCheck(v, 35); }
QString Class_W_Capture::Rec_PicMm() const { return trimSpaces(m_picmm); }
// The memo column has no width, so unlike the other texts this one is not cut.
void Class_W_Capture::setRec_PicMm(const QString &v) { m_picmm = blankIfEmpty(v); }
QString Class_W_Capture::Rec_PicNm() const { return trimSpaces(m_picnm); }
void Class_W_Capture::setRec_PicNm(const QString &v) { m_picnm = StringOverCheck(v, 10); }
QString Class_W_Capture::Rec_Ymd() const { return trimSpaces(m_ymd); }
void Class_W_Capture::setRec_Ymd(const QString &v) { m_ymd = StringOverCheck(v, 8); }

// Callers count from 1, the array from 0.
short Class_W_Capture::Rec_Tn(int i) const { return i >= 1 && i <= 3 ? m_tn[i - 1] : short(0); }

void Class_W_Capture::setRec_Tn(int i, short v)
{
    if (i >= 1 && i <= 3)
        m_tn[i - 1] = v;
}

QString Class_W_Capture::Rec_Tt(int i) const { return i >= 1 && i <= 3 ? trimSpaces(m_tt[i - 1]) : QString(); }

void Class_W_Capture::setRec_Tt(int i, const QString &v)
{
    if (i >= 1 && i <= 3)
        m_tt[i - 1] = StringOverCheck(v, 10);
}

void Class_W_Capture::Clear()
{
    ErrCode = 0;
    ErrText.clear();
    ErrNumber.clear();
    Finded = false;
    FindItem.clear();
    const QString blank = QStringLiteral(" ");
    m_key = m_code = m_ymd = m_picnm = m_picmm = blank;
    for (QString &t : m_tt)
        t = blank;
    m_picno = 0;
    for (short &n : m_tn)
        n = 0;
}

void Class_W_Capture::Find(AdoConnection &db)
{
    // Clear empties FindItem, so the key is copied first. After Find, a caller must set FindItem
    // again before Insert or Delete.
    const QString key = FindItem;
    Clear();
    AdoRecordset rs;
    // A failed read and a missing row both end here, with the record cleared and Finded false.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kCaptureRow, {key})) != QueryResult::Rows)
        return;
    m_key = textOf(rs, 0);
    m_code = textOf(rs, 1);
    m_ymd = textOf(rs, 2);
    m_picno = numberOf(rs, 3);
    m_picnm = textOf(rs, 4);
    m_picmm = textOf(rs, 5);
    for (int i = 0; i < 3; ++i) {
        // Columns 6 to 8 hold the numbers and 9 to 11 the texts, so i = 1 reads columns 7 and 10.
        m_tn[i] = numberOf(rs, 6 + i);
        m_tt[i] = textOf(rs, 9 + i);
    }
    rs.Close();
    Finded = true;
}

void Class_W_Capture::noteError(const AdoConnection &db)
{
    RollBack_Db = true;
    ErrNumber = db.FirstErrorNumber();
    // A PostgreSQL code with letters, such as 40P01, gives 0 here; ErrNumber keeps it as text.
    ErrCode = ErrNumber.toInt();
    ErrText = db.Errors.value(0);
}

bool Class_W_Capture::Capture_Write_B(AdoConnection &db)
{
    // The found row and the write are one step: no other workstation writes
    // the table in between. The table has no key of its own, so the first
    // row of FindItem is addressed by the database's row identifier.
    const bool postgres = db.backend() == SqlDialect::Backend::Postgres;
    // Both identify a physical row. PostgreSQL gives a row a new ctid on each update, so the value
    // is looked up afresh for every write and used only under the lock.
    const QString rowId = postgres ? QStringLiteral("ctid") : QStringLiteral("rowid");
    TransactionScope tx(db);
    // The lock comes before the lookup; otherwise two workstations could both find no row and both
    // insert one.
    if (!tx.ok() || !db.Exec(Sql(SqlDialect::writeLockSql(db.backend(), QStringLiteral("capture"))))) {
        noteError(db);
        return false;
    }
    // Stays invalid when no row matches, which selects the insert below.
    QVariant found;
    {
        // The inner block destroys the recordset before the write runs on the same connection.
        AdoRecordset rs;
        const QueryResult r = rs.Open(
            db, Sql(QStringLiteral("SELECT %1 FROM capture WHERE \"key\" = ? LIMIT 1").arg(rowId), {FindItem}));
        if (r == QueryResult::Error) {
            noteError(db);
            return false;
        }
        if (r == QueryResult::Rows)
            found = postgres ? QVariant(rs.Fields(0).toString()) : rs.Fields(0);
    }
    // The record's own key is written, not FindItem; after a rename FindItem still holds the old
    // key.
    const QVariantList values{m_key, m_code, m_ymd, m_picno, m_picnm, m_picmm,
                              m_tn[0], m_tn[1], m_tn[2], m_tt[0], m_tt[1], m_tt[2]};
    bool written = false;
    if (!found.isValid()) {
        written = db.Exec(Sql::insert(QStringLiteral("capture"), captureColumns(), values));
    } else {
        QStringList sets;
        for (const QString &c : captureColumns())
            sets << c + QStringLiteral(" = ?");
        // The ctid was read as text, so PostgreSQL needs the cast to compare it.
        const QString where = postgres ? QStringLiteral("ctid = CAST(? AS tid)") : QStringLiteral("rowid = ?");
        // The twelve column values fill the SET placeholders, and the row identifier comes last
        // for the WHERE.
        written = db.Exec(Sql(QStringLiteral("UPDATE capture SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), where),
                              values + QVariantList{found}));
    }
    // The commit is tried only after a successful write, and its failure counts as a failed write.
    if (!written || !tx.commit()) {
        noteError(db);
        return false;
    }
    return true;
}

// Without askRetry there is a single attempt. The Err fields of a failed attempt stay set when a
// later one succeeds, so the return value is what tells the outcome.
bool Class_W_Capture::Insert(const std::function<bool(const Class_W_Capture &)> &askRetry, AdoConnection &db)
{
    while (!Capture_Write_B(db))
        if (!askRetry || !askRetry(*this))
            return false;
    return true;
}

QString captureRetryQuestion(const Class_W_Capture &failed)
{
    // When the database gave no number of its own, the question shows ErrCode instead.
    const QString number = failed.ErrNumber.isEmpty() ? QString::number(failed.ErrCode) : failed.ErrNumber;
    return QStringLiteral("에러번호: ") + number + QStringLiteral(" 내용: ") + failed.ErrText + QLatin1Char('\n')
           + QStringLiteral(" 화상자료를 저장하지 못하였습니다. 다시 저장 할까요?");
}

void Class_W_Capture::Delete(AdoConnection &db)
{
    // A failure goes to the shared failure record only; the Err fields and RollBack_Db stay as
    // they were.
    if (!db.Exec(Sql(kDeleteCapture, {FindItem})))
        orv::app::DbFailures::record({db.Errors.value(0), QString::fromLatin1(kDeleteCapture)});
}
