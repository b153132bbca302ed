/*
 * Hands out prescription and order numbers by reading the numbers in use, choosing a free one and
 * inserting it, so that the insert itself is the reservation. A prescription draw runs wholly
 * inside a transaction behind a write lock on the table. An order draw reads once without a lock
 * and leaves it to the table's key to refuse a number that was taken meanwhile. In both, a key
 * conflict moves the candidate up by at least one and tries again, while other failures end the
 * draw. The remaining functions record a typed number and rewrite or empty the cells that show
 * numbers and diagnosis codes.
 */
#include "billing/numbers/prescriptionnumbers.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "reception/records/class_w_rec_list.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace orv::app;

namespace orv::billing {

namespace {

// Both bounds are strict, so a stored number equal to start or end does not count as the highest.
// MAX without matching rows still returns one row, whose value is null.
constexpr auto kPsHighestInRange = "SELECT MAX(number_ps_i) AS top FROM ps_number"
                                   " WHERE ymd_t = ? AND number_ps_i > ? AND number_ps_i < ?";
constexpr auto kPsTakenFrom = "SELECT DISTINCT number_ps_i FROM ps_number WHERE ymd_t = ? AND number_ps_i >= ?";
constexpr auto kPsOfVisit = "SELECT number_ps_i FROM ps_number WHERE ymd_t = ? AND kwa_i = ? AND number_ps_i = ?";
constexpr auto kOrderTaken = "SELECT number_order_i FROM order_number"
                             " WHERE ymd_t = ? AND kwa_i = ? AND number_order_i > 0 ORDER BY number_order_i";
// The largest signed 16-bit value; the casts to short below rely on candidates being checked
// against it first.
constexpr int kHighestNumber = 32767;

Verdict psDrawFailed() { return Verdict::refused(QStringLiteral("처방전 교부번호를 설정하지 못하였습니다.")); }
Verdict orderDrawFailed() { return Verdict::refused(QStringLiteral("처방전 오더번호를 설정하지 못하였습니다.")); }

// A side of the range: the leading number as a 16-bit value, 0 when it
// does not fit.
int rangeSide(const QString &text)
{
    // The limits are tested on the double, because converting a value an int cannot hold is
    // undefined.
    const double v = std::nearbyint(leadingNumber(text));
    return v < -32768 || v > 32767 ? 0 : int(v);
}

// The numbers of the first column of a query's rows; false on an error.
bool numbersOf(AdoConnection &db, const Sql &q, QList<int> *out)
{
    AdoRecordset rs;
    const QueryResult got = rs.Open(db, q);
    // Rows are read only when the query gave some; an empty result leaves `out` as it was and
    // still counts as success.
    for (; got == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        *out << rs.Fields(0).toInt();
    return got != QueryResult::Error;
}

// The first number from `candidate` up that `taken` does not hold.
int firstFree(int candidate, const QSet<int> &taken)
{
    // From 5 with 5, 6 and 8 taken the result is 7. There is no upper limit here, so callers check
    // the result.
    while (taken.contains(candidate))
        ++candidate;
    return candidate;
}

// A null string would be bound as no value, and a comparison with that finds no row; an empty
// string can be both compared and stored.
QString storable(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

// Taken asks the caller for another attempt with a higher number; Failed ends the draw.
enum class PsAttempt { Stored, Taken, Failed };

// One attempt, as the only writer of `ps_number`: the candidate from the
// date's highest number in range (at least `lowest`), past every number of
// the date in use, stored for the visit.
PsAttempt drawPsNumber(AdoConnection &db, const Class_W_Rec_List &visit, const PsNumberRange &range, int lowest,
                       int *number)
{
    TransactionScope tx(db);
    // The lock comes before the first read, so that the highest number and the numbers in use
    // cannot change before the insert.
    if (!tx.ok() || !db.Exec(Sql(SqlDialect::writeLockSql(db.backend(), QStringLiteral("ps_number")))))
        return PsAttempt::Failed;
    const QString ymd = storable(visit.Ymd_t);
    AdoRecordset rs;
    const QueryResult got = rs.Open(db, Sql(kPsHighestInRange, {ymd, range.start, range.end}));
    if (got == QueryResult::Error)
        return PsAttempt::Failed;
    const QVariant top = got == QueryResult::Rows ? rs.Fields(0) : QVariant();
    rs.Close();
    // With range 100~200 and 150 as the highest, the candidate is 151; if 151 was refused before,
    // `lowest` makes it 152. Once 199 is stored the candidate stays at 200, and the search for a
    // free number goes on to 201 and beyond.
    int candidate = std::max(top.isNull() ? range.start + 1 : top.toInt() + 1, lowest);
    QList<int> inUse;
    // This read has no upper bound, so numbers stored beyond the range's end are stepped past as
    // well.
    if (!numbersOf(db, Sql(kPsTakenFrom, {ymd, candidate}), &inUse))
        return PsAttempt::Failed;
    candidate = firstFree(candidate, QSet<int>(inUse.cbegin(), inUse.cend()));
    *number = candidate;
    if (candidate > kHighestNumber)
        return PsAttempt::Failed;
    // A key conflict is the one insert error that a higher number can cure, so it alone is
    // reported as Taken.
    if (!db.Exec(Sql::insert(QStringLiteral("ps_number"),
                             {QStringLiteral("ymd_t"), QStringLiteral("kwa_i"), QStringLiteral("number_ps_i")},
                             {ymd, visit.Kwa_I, candidate})))
        return SqlDialect::isKeyConflict(db.backend(), db.FirstErrorNumber()) ? PsAttempt::Taken : PsAttempt::Failed;
    return tx.commit() ? PsAttempt::Stored : PsAttempt::Failed;
}

} // namespace

PsNumberRange psNumberRange(const QString &setting)
{
    PsNumberRange r;
    const qsizetype tilde = setting.indexOf(QLatin1Char('~'));
    // Without a tilde the default end of 32000 stays: "100" searches between 100 and 32000, and
    // its first number is 101.
    if (tilde < 0) {
        r.start = rangeSide(setting);
        return r;
    }
    r.start = rangeSide(setting.left(tilde));
    r.end = rangeSide(setting.mid(tilde + 1));
    if (r.end > 32000)
        r.end = 32000;
    return r;
}

// Text longer than five characters loses its front: "123456" gives "23456".
QString psNumberText(const QString &text) { return (QStringLiteral("00000") + text).right(5); }

short psBoxNumber(const QString &boxText)
{
    const double v = std::nearbyint(leadingNumber(boxText));
    return v < 1 || v > kHighestNumber ? 0 : short(v);
}

PsNumberDraw NextPrescriptionNumber(AdoConnection &db, Class_W_Rec_List &visit, const QString &rangeSetting)
{
    const PsNumberRange range = psNumberRange(rangeSetting);
    int lowest = range.start + 1;
    // The loop ends because each refusal raises `lowest`, until a draw succeeds or passes 32767
    // and fails.
    for (;;) {
        int number = 0;
        switch (drawPsNumber(db, visit, range, lowest, &number)) {
        case PsAttempt::Stored:
            // Set only after the commit, so a failed draw leaves the visit unchanged.
            visit.Number_Order_I = short(number);
            return {psNumberText(QString::number(number)), Verdict::done()};
        case PsAttempt::Taken: lowest = number + 1; break;
        case PsAttempt::Failed: return {QString(), psDrawFailed()};
        }
    }
}

OrderNumberDraw NextOrderNumber(AdoConnection &db, const Class_W_Rec_List &visit)
{
    const QString ymd = storable(visit.Ymd_t);
    QList<int> inUse;
    if (!numbersOf(db, Sql(kOrderTaken, {ymd, visit.Kwa_I}), &inUse))
        return {0, orderDrawFailed()};
    const QSet<int> taken(inUse.cbegin(), inUse.cend());
    // The list is sorted, so its first entry is the lowest. With 3, 4 and 6 in use the search
    // starts at 4 and gives 5; 1 and 2 are not offered.
    int candidate = inUse.isEmpty() ? 1 : inUse.first() + 1;
    for (;;) {
        candidate = firstFree(candidate, taken);
        if (candidate > kHighestNumber)
            return {0, orderDrawFailed()};
        // Opened anew for each candidate, so a refused insert does not carry over into the next
        // attempt.
        TransactionScope tx(db);
        if (!tx.ok())
            return {0, orderDrawFailed()};
        if (db.Exec(Sql::insert(QStringLiteral("order_number"),
                                {QStringLiteral("ymd_t"), QStringLiteral("kwa_i"), QStringLiteral("number_order_i")},
                                {ymd, visit.Kwa_I, candidate}))) {
            if (!tx.commit())
                return {0, orderDrawFailed()};
            return {short(candidate), Verdict::done()};
        }
        if (!SqlDialect::isKeyConflict(db.backend(), db.FirstErrorNumber()))
            return {0, orderDrawFailed()};
        // The list read at the start does not show the number another workstation just took, so it
        // is stepped past by hand.
        ++candidate;
    }
}

Verdict PrescriptionNumberSave(AdoConnection &db, const Class_W_Rec_List &visit, const QString &boxText)
{
    const short number = psBoxNumber(boxText);
    if (number == 0)
        return Verdict::done();
    const QString ymd = storable(visit.Ymd_t);
    AdoRecordset rs;
    // The department is part of the look-up, so the same number under another department does not
    // count as recorded here.
    const QueryResult got = rs.Open(db, Sql(kPsOfVisit, {ymd, visit.Kwa_I, number}));
    rs.Close();
    if (got == QueryResult::Error)
        return psDrawFailed();
    if (got == QueryResult::NoRows)
        db.Exec(Sql::insert(QStringLiteral("ps_number"),
                            {QStringLiteral("ymd_t"), QStringLiteral("kwa_i"), QStringLiteral("number_ps_i")},
                            {ymd, visit.Kwa_I, number}));
    return Verdict::done();
}

void PrescriptionNumberCells(SpreadModel &form, SpreadModel &blank, const QString &boxText, const QString &ymd)
{
    const QString n = psNumberText(boxText);
    // Expects ymd as YYYYMMDD without separators; an empty text leaves just the two slashes.
    const QString d = ymd.left(4) + QLatin1Char('/') + ymd.mid(4, 2) + QLatin1Char('/') + ymd.mid(6, 2);
    // On the blank layout (5, 7) holds the visit's name, so there the number shares the date's
    // cell.
    blank.setText(4, 6, QLatin1Char(' ') + d + QLatin1Char('-') + n);
    form.setText(4, 6, QLatin1Char(' ') + d);
    form.setText(5, 7, QLatin1Char(' ') + n + QStringLiteral(" 호"));
}

void PrescriptionDiseaseOption(SpreadModel &form, SpreadModel &blank, bool ticked)
{
    if (ticked)
        return;
    // The same block that diseaseCells clears before it writes the codes.
    for (SpreadModel *grid : {&form, &blank})
        for (int row = 8; row <= 9; ++row)
            for (int col = 3; col <= 7; ++col)
                grid->setText(row, col, QString());
}

} // namespace orv::billing
