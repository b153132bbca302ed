/*
 * Reads the chosen statements into claim files held in memory, then writes and publishes those
 * files together. The reading loop adds each statement's records to the last pending file and its
 * prices to that file's totals. Only when reading has ended, and the clerk has agreed to replace
 * existing files, are claim numbers recorded and devices opened. The header comes first in a file
 * but needs the final totals, which is why the records wait in memory. A failure at any step
 * discards the committed files and ends the run with a message.
 */
#include "claimfiles/edi060/edi060writer.h"

#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "claimfiles/edi060/askno.h"
#include "claimfiles/edi060/edi060progress.h"
#include "claimfiles/edi060/edi060rules.h"
#include "claimfiles/format/fixedfield.h"

#include <QBuffer>
#include <QIODevice>

namespace orv::claimfiles::edi060 {

namespace {

const QString kCaption = QStringLiteral("OrvSql 청구관리");

} // namespace

QList<ChosenRow> chosenRows(const orv::app::SpreadModel &list)
{
    QList<ChosenRow> rows;
    for (int r = 1; r <= list.MaxRows(); ++r) {
        ChosenRow c;
        c.chartNo = list.text(r, 1).trimmed();
        c.name = list.text(r, 2).trimmed();
        // Text that does not start with a number gives 0, which belongs to no file type and ends
        // the reading in writeClaimFiles.
        c.askSw = list.text(r, 4).left(2).toShort();
        c.yulYek1 = list.text(r, 5).trimmed().toShort();
        c.yulYek2 = list.text(r, 6).trimmed().toShort();
        c.days = list.text(r, 10).trimmed();
        c.startYmd = list.text(r, 13).trimmed();
        c.endYmd = list.text(r, 14).trimmed();
        c.myuNo = list.text(r, 15).trimmed().toInt();
        rows << c;
    }
    return rows;
}

bool WrittenStatements::contains(const ChosenRow &row) const
{
    return m_keys.count({row.askSw, row.myuNo, row.chartNo}) > 0;
}

void WrittenStatements::add(const ChosenRow &row) { m_keys.insert({row.askSw, row.myuNo, row.chartNo}); }

QString rowNote(const QString &label, const ChosenRow &row)
{
    return label + row.chartNo + QLatin1Char(' ') + row.name + QStringLiteral(" (") + QString::number(row.myuNo)
           + QLatin1Char(')');
}

namespace {

// A claim file of the run as its statements are read: its number and file
// type, the totals of the statements it holds and their records.
struct PendingFile {
    // A copy of the job's run, with this file's own number and type set by readRow.
    Edi060Run run;
    Edi060Totals totals;
    // The records of the statements so far, without the header.
    QByteArray body;
};

void addToTotals(Edi060Totals &t, const Class_W_Rec_Ask_Head &h)
{
    // readRow takes the new count as the statement's serial, so the totals must be updated before
    // the serial is set.
    ++t.count;
    t.Price_Tot_S += h.Price_Tot_S;
    t.Price_BuDam_S += h.Price_BuDam_S;
    t.Price_Excess_S += h.Price_Excess_S;
    t.Price_Chong_S += h.Price_Chong_S;
    t.Price_Jang_S += h.Price_Jang_S;
}

// The paths of the run's files that the sink holds already.
QStringList existingFiles(const QList<PendingFile> &files, const Edi060Sink &sink)
{
    // The sink is asked by bare file name, while the clerk is shown the full path.
    QStringList out;
    for (const PendingFile &f : files)
        if (sink.exists(fileName(f.run)))
            out << filePath(f.run);
    return out;
}

} // namespace

bool confirmReplacing(const QStringList &paths, orv::claims::master::MasterRunContext &run)
{
    if (paths.isEmpty())
        return true;
    return run.question(QStringLiteral("같은 청구번호의 청구파일이 있습니다.\n\n") + paths.join(QLatin1Char('\n'))
                            + QStringLiteral("\n\n이 청구파일을 새로 써서 바꿀까요?"),
                        QStringLiteral("청구파일 확인"));
}

void writeClaimFiles(const QList<ChosenRow> &rows, const Edi060Job &job, Edi060Source &source, Edi060Sink &sink,
                     orv::claims::master::MasterRunContext &run)
{
    // Each end of a run leaves the flag true, so without this reset the loop below would stop
    // after its first row.
    run.AskStop_B = false;
    // A failure the run names itself is taken; any other is left for the
    // windows' reporter.
    orv::app::DbFailureBatch batch;
    const int total = int(rows.size());
    Edi060Progress progress(total, job.secondsNow());
    run.yield();

    QList<PendingFile> files;
    QStringList notes;
    QList<UnmappedLine> unmapped;
    format::CodePageNotes codePage;
    WrittenStatements written;

    // Ends the run for a reason the clerk is told; no file of the run is put
    // in place.
    const auto fail = [&](const QString &text) {
        // The false result lets a helper end the run with `return fail(...)`, which its caller
        // passes on.
        sink.discard();
        run.setCaption(kCaption);
        run.AskStop_B = true;
        run.notice(text, QStringLiteral("확인"));
        return false;
    };
    const auto failWithDb = [&](const QString &text) {
        batch.take();
        // `job.db` must be set: it is dereferenced here and when a number is recorded.
        const QStringList &errors = job.db->Errors;
        return fail(errors.isEmpty() ? text : text + QLatin1Char('\n') + errors.last());
    };
    const auto cannotWrite = [&](const Edi060Run &file) {
        return fail(QStringLiteral("청구파일을 쓸 수 없습니다: ") + filePath(file));
    };
    // Reads the row's statement into the file of its type, which a change of
    // type starts under the next number.
    const auto readRow = [&](const ChosenRow &row, short type) {
        // Only the last file is compared, so the list's order decides how many files arise: types
        // 2, 2, 4 give two files, but 2, 4, 2 give three, numbered upwards from `firstNumber`.
        if (files.isEmpty() || files.last().run.fileType != type) {
            PendingFile next;
            next.run = job.run;
            next.run.number = files.isEmpty() ? job.firstNumber : files.last().run.number + 1;
            next.run.fileType = type;
            files << next;
        }
        // The reference holds because nothing is appended to `files` before this call returns.
        PendingFile &file = files.last();
        Edi060Statement statement;
        switch (source.statement(row, type, &statement)) {
        case Edi060Source::Found::Failed:
            return failWithDb(rowNote(QStringLiteral("명세서를 읽지 못하였습니다: "), row));
        case Edi060Source::Found::Gone:
            // A missing statement gets no serial and does not end the run; the numbering goes on
            // without a gap.
            notes << rowNote(QStringLiteral("명세서 없음: "), row);
            return true;
        case Edi060Source::Found::Yes:
            break;
        }
        addToTotals(file.totals, statement.head);
        statement.serial = file.totals.count;
        // Marked only once the statement was found, so a second row for a missing one is looked up
        // and noted again.
        written.add(row);
        QBuffer body(&file.body);
        // Append sets the records behind those of the earlier statements; without it the buffer
        // would be written from byte 0 again.
        body.open(QIODevice::WriteOnly | QIODevice::Append);
        return writeStatement(body, file.run, statement, &unmapped, &codePage) || cannotWrite(file.run);
    };
    // The file's number recorded, then the file written whole: the header
    // counts and totals the statements it holds.
    const auto writeFile = [&](const PendingFile &file) {
        // A file joins the list before its first statement is read, so one whose rows were all
        // missing arrives here with a count of 0.
        if (file.totals.count == 0)
            return fail(QStringLiteral("청구할 명세서를 찾을 수 없습니다: ") + fileName(file.run));
        if (!recordAskNo(file.run.ym, short(file.run.number), *job.db))
            return failWithDb(QStringLiteral("청구번호를 기록하지 못하였습니다: ") + fileName(file.run));
        QIODevice *out = sink.open(fileName(file.run));
        // The tests run in this order and stop at the first failure: no write without a device,
        // and no commit after a failed or short write.
        if (!out || !writeHeader(*out, file.run, file.totals) || out->write(file.body) != file.body.size()
            || !sink.commit())
            return cannotWrite(file.run);
        noteHeaderTexts(file.run, codePage);
        return true;
    };

    for (int r = 1; r <= total; ++r) {
        const ChosenRow &row = rows.at(r - 1);
        const short type = fileTypeOf(row.askSw);
        // A type without a claim file ends the reading here; later rows are not looked at, and the
        // files read so far go on to be written.
        if (type == 0 || row.askSw / 10 > 4)
            break;
        if (written.contains(row))
            notes << rowNote(QStringLiteral("중복된 명세서: "), row);
        else if (!readRow(row, type))
            return;
        run.setPercent(progress.percent(r));
        progress.after(r, job.secondsNow());
        run.setCaption(progress.caption(r, row.chartNo, row.name));
        run.yield();
        // The flag is tested after the yield, when the current row is complete. A stop leaves only
        // the loop, so what was read is still written.
        if (run.AskStop_B)
            break;
    }
    run.setCaption(kCaption);
    // Names are settled only after reading, since each type change adds a file. Asking before the
    // first number is recorded means a No leaves nothing to undo.
    if (!confirmReplacing(existingFiles(files, sink), run)) {
        run.AskStop_B = true;
        return;
    }
    QStringList names;
    // as_const keeps the loop from detaching the list, which would copy the record bodies if it
    // were shared.
    for (const PendingFile &file : std::as_const(files)) {
        if (!writeFile(file))
            return;
        names << fileName(file.run);
    }
    // `names` and `files` run in step, so the index of the failed name finds its file. The sink
    // must therefore return one of the names it was given.
    if (QString failed; !sink.publish(names, &failed)) {
        cannotWrite(files.at(names.indexOf(failed)).run);
        return;
    }
    for (const UnmappedLine &l : unmapped)
        notes << QStringLiteral("코드표에 없는 항목: ") + l.chartNo + QStringLiteral(" (") + QString::number(l.myuNo)
                     + QStringLiteral(") ") + l.hang + QLatin1Char('/') + l.mok;
    notes += codePage.lines();
    run.AskStop_B = true;
    QString text = QStringLiteral("EDI청구완료");
    if (!notes.isEmpty())
        text += QStringLiteral("\n\n") + notes.join(QLatin1Char('\n'));
    run.notice(text, QStringLiteral("확인"));
}

} // namespace orv::claimfiles::edi060
