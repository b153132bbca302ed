/*
 * Turns the chosen rows into claim files in two stages. The first walks the rows, reads each
 * statement and gathers its records in memory in one open claim, which moves to a list of closed
 * claims when the kind of statement changes or the walk ends. The second asks about files to be
 * replaced, writes the closed claims, records their numbers and publishes the files together.
 * Nothing reaches the sink before the walk is over, so a failed read leaves no file half written.
 */
#include "claimfiles/edi040/edi040askin.h"

#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "claimfiles/edi040/edi040reads.h"
#include "claimfiles/edi040/edi040records.h"
#include "claimfiles/edi060/askno.h"
#include "claimfiles/edi060/edi060progress.h"
#include "claimfiles/format/fixedfield.h"

#include <QIODevice>

#include <optional>

using namespace orv::app;

namespace orv::claimfiles::edi040 {

namespace {

const QString kCaption = QStringLiteral("OrvSql 청구관리");

// The claim being filled: its records after the cover and its totals.
struct OpenClaim {
    Edi040Claim claim;
    Edi040Totals totals;
    QList<QByteArray> records;
    qint64 reduction = 0; // the differential reduction of its statements
};

// A closed claim, written once every statement of the run is read.
struct ClosedClaim {
    QString name;
    short number = 0;
    QByteArray cover;
    QList<QByteArray> records;
};

// The cover goes first, then the records in the order they were gathered. False from any step can
// leave an unfinished file in the sink, so the caller has to discard the sink's contents, which
// `fail` does.
bool writeClaim(edi060::Edi060Sink &sink, const ClosedClaim &c)
{
    QIODevice *out = sink.open(c.name);
    if (!out || !format::writeRecord(*out, c.cover))
        return false;
    for (const QByteArray &r : c.records)
        if (!format::writeRecord(*out, r))
            return false;
    return sink.commit();
}

} // namespace

void askin040(const QList<edi060::ChosenRow> &rows, const Edi040Request &request,
              orv::claims::master::MasterRunContext &run, const edi060::AskText &ask, edi060::Edi060Sink &sink,
              SpreadModel *cha, const std::function<int()> &secondsNow, AdoConnection &db)
{
    // The stop flag is cleared here, polled once per row in the walk, and set again on every way
    // out of the function.
    run.AskStop_B = false;
    if (rows.isEmpty()) {
        run.AskStop_B = true;
        return;
    }
    if (const Verdict refused = edi060::claimRunRefusal(request.settings.EDI_T, request.settings.NumberYouYang_T);
        !refused.ok) {
        run.AskStop_B = true;
        run.failure(refused);
        return;
    }
    // A failure the run reports itself is taken; one of the proposal (the
    // question is asked without it) is left for the windows' reporter.
    DbFailureBatch batch;
    const short next = edi060::nextAskNo(request.ym, db);
    const QString proposal = next > 0 ? QString::number(next) : QString();
    short number = 0;
    // A zero stands for an answer that is not a number from 1 to 9999 and brings the question up
    // again.
    while (number == 0)
        number = edi060::askNoFromAnswer(ask(QStringLiteral("청구번호를 입력하세요"), QStringLiteral("청구번호"), proposal));

    // Read once before the walk, so all claims and statements of the run use the same index even
    // if the grid is edited while the run yields. Without a grid it is empty.
    const QString index = cha ? cha->text(7, 1) : QString();
    // Group and kind share one number: group 1 with kind 2 gives 12. This holds only while the
    // kind stays a single digit.
    const short masterBun = short(request.group * 10 + request.kind);
    const int total = int(rows.size());
    edi060::Edi060Progress progress(total, secondsNow());
    run.setPercent(0);

    // Ends the run for a reason the clerk is told; no file of the run is put
    // in place.
    const auto fail = [&](const QString &text) {
        // Taking the batch marks the database failures as reported, since the notice already tells
        // the clerk about them.
        sink.discard();
        batch.take();
        run.setCaption(kCaption);
        run.AskStop_B = true;
        run.notice(text, QStringLiteral("확인"));
    };
    // Callers put this text into the argument of `fail`, so the last error is read before `fail`
    // touches the batch.
    const auto dbText = [&db] { return db.Errors.isEmpty() ? QString() : QStringLiteral("\n") + db.Errors.last(); };

    std::optional<OpenClaim> open;
    QList<ClosedClaim> closed;
    format::CodePageNotes codePage;
    // Closes the open claim: its cover and records are kept for writing. A
    // claim none of whose statements was found writes nothing and keeps its
    // number for the next.
    const auto close = [&]() -> bool {
        OpenClaim &c = *open;
        if (c.totals.count == 0) {
            open.reset();
            return true;
        }
        Edi040Figures figures;
        // Only a claim of file kind 2 carries the figures, and only when the grid held an index at
        // the start.
        const bool withFigures = c.claim.fileKind == 2 && hasIndex(index);
        if (withFigures) {
            // The reduction gathered statement by statement comes off the claim's total here:
            // 100000 less 1200 gives 98800. A reduction larger than the total gives 0, not a
            // negative amount.
            const QString amount = QString::number(std::max<qint64>(0, c.totals.Price_Chong_S - c.reduction));
            if (cha)
                cha->setText(8, 1, amount);
            figures = {cha ? cha->text(5, 1) : QString(), index, amount};
        }
        QStringList unwritable;
        const QString name = fileName(c.claim);
        closed << ClosedClaim{name, short(c.claim.number),
                              coverRecord(c.claim, request.settings, c.totals, withFigures ? &figures : nullptr,
                                          &unwritable),
                              c.records};
        // A cover belongs to no single patient, so its unwritable fields are noted under the file
        // name.
        for (const QString &field : std::as_const(unwritable))
            codePage.note(name, field);
        // `c` refers into `open`, so everything needed from it must be copied to `closed` before
        // this reset. The number moves on only for a claim that was kept: starting at 12, three
        // kept claims take 12, 13 and 14.
        open.reset();
        ++number;
        return true;
    };
    const auto path = [&](const QString &name) { return request.settings.EDI_T + QLatin1Char('\\') + name; };
    // Writes the closed claims: each file, then its number; then puts the
    // files in place together.
    const auto writeClosed = [&]() -> bool {
        // Publishing waits until each claim is written and its number recorded; a failure at any
        // claim therefore keeps all files of the run out of place.
        QStringList names;
        for (const ClosedClaim &c : std::as_const(closed)) {
            if (!writeClaim(sink, c)) {
                fail(QStringLiteral("청구파일을 쓸 수 없습니다: ") + path(c.name));
                return false;
            }
            if (!edi060::recordAskNo(request.ym, c.number, db)) {
                fail(QStringLiteral("청구번호를 기록하지 못하였습니다: ") + c.name + dbText());
                return false;
            }
            names << c.name;
        }
        if (QString failed; !sink.publish(names, &failed)) {
            fail(QStringLiteral("청구파일을 쓸 수 없습니다: ") + path(failed));
            return false;
        }
        return true;
    };

    QStringList notes;
    QList<OutsideLine> outside;
    edi060::WrittenStatements written;
    // Adds the row's statement to the claim of its kind, closing the open
    // claim of another kind first.
    const auto addRow = [&](const edi060::ChosenRow &row, short fileKind) {
        // The old claim must close before the new one opens, because closing advances `number`,
        // which the new claim copies.
        if (open && open->claim.fileKind != fileKind && !close())
            return false;
        if (!open) {
            open.emplace();
            open->claim = {request.ym, number, request.kind, fileKind, request.today};
        }
        Edi040Statement statement;
        const Found found = readStatement(row, request.ym, masterBun, request.group, &statement, db);
        if (found == Found::Failed) {
            fail(QStringLiteral("명세서를 읽지 못하였습니다: ") + row.chartNo + QStringLiteral(" (")
                 + QString::number(row.myuNo) + QLatin1Char(')') + dbText());
            return false;
        }
        if (found == Found::Gone)
            notes << edi060::rowNote(QStringLiteral("명세서 없음: "), row);
        if (found == Found::Yes) {
            // Only a statement that was found counts as written, so a missing one listed twice is
            // noted as missing both times and not as a duplicate.
            written.add(row);
            // The totals come first: the count passed to `statementRecords` must already include
            // this statement.
            open->totals.add(statement.head);
            const Edi040Built built = statementRecords(open->claim, request.settings, open->totals.count, statement);
            open->records += built.records;
            outside += built.outside;
            for (const QString &field : built.unwritable)
                codePage.note(edi060::rowNote(QString(), row), field);
            if (fileKind == 2)
                open->reduction += differentialReduction(built.consultation, index);
        }
        return true;
    };

    bool stopped = false;
    for (int r = 1; r <= total; ++r) {
        const edi060::ChosenRow &row = rows.at(r - 1);
        // The tens of `askSw` give the file kind: 23 gives 2, while 7 gives 0 and ends the walk.
        // Rows after such a row are not read, even if their own kind is valid.
        const short fileKind = row.askSw >= 10 ? short(row.askSw / 10) : short(0);
        if (fileKind < 1 || fileKind > 4)
            break;
        if (written.contains(row))
            notes << edi060::rowNote(QStringLiteral("중복된 명세서: "), row);
        else if (!addRow(row, fileKind))
            return;
        run.setPercent(progress.percent(r));
        progress.after(r, secondsNow());
        run.setCaption(progress.caption(r, row.chartNo, row.name));
        // The flag is tested right after the yield, when the row is completely handled, so a stop
        // never splits a statement.
        run.yield();
        if (run.AskStop_B) {
            stopped = true;
            break;
        }
    }
    // After a stop the open claim is dropped, even if the stop came at the last row, but claims
    // closed earlier still go on to be written. With kinds 1, 1, 2 and a stop at the third row,
    // the claim of kind 1 is written.
    if (open && !stopped && !close())
        return;
    // All names are checked before the first write, so the clerk gets one question for the whole
    // run and a No leaves the existing files and the recorded numbers as they were.
    QStringList existing;
    for (const ClosedClaim &c : std::as_const(closed))
        if (sink.exists(c.name))
            existing << path(c.name);
    run.setCaption(kCaption);
    if (!edi060::confirmReplacing(existing, run)) {
        run.AskStop_B = true;
        return;
    }
    if (!writeClosed())
        return;
    for (const OutsideLine &l : outside)
        notes << QStringLiteral("코드표에 없는 항목: ") + l.chartNo + QStringLiteral(" (") + QString::number(l.myuNo)
                     + QStringLiteral(") ") + l.hang + QLatin1Char('/') + l.mok;
    notes += codePage.lines();
    run.setCaption(kCaption);
    run.AskStop_B = true;
    QString text = QStringLiteral("EDI청구완료");
    if (!notes.isEmpty())
        text += QStringLiteral("\n\n") + notes.join(QLatin1Char('\n'));
    run.notice(text, QStringLiteral("확인"));
}

} // namespace orv::claimfiles::edi040
