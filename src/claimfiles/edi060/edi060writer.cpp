#include "claimfiles/edi060/edi060writer.h"

#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "claimfiles/edi060/askno.h"
#include "claimfiles/edi060/edi060progress.h"
#include "claimfiles/edi060/edi060rules.h"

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

void writeClaimFiles(const QList<ChosenRow> &rows, const Edi060Job &job, Edi060Source &source, Edi060Sink &sink,
                     orv::claims::master::MasterRunContext &run)
{
    run.AskStop_B = false;
    // A failure the run names itself is taken; any other is left for the
    // windows' reporter.
    orv::app::DbFailureBatch batch;
    const int total = int(rows.size());
    Edi060Progress progress(total, job.secondsNow());
    run.yield();

    Edi060Run file = job.run;
    file.number = job.firstNumber - 1;
    file.fileType = 0;
    QIODevice *out = nullptr;
    int serial = 0;
    QStringList notes;
    QList<UnmappedLine> unmapped;
    WrittenStatements written;

    // Ends the run for a reason the clerk is told; files closed before stay,
    // the open one is not committed.
    const auto fail = [&](const QString &text) {
        run.setCaption(kCaption);
        run.AskStop_B = true;
        run.notice(text, QStringLiteral("확인"));
        return false;
    };
    const auto failWithDb = [&](const QString &text) {
        batch.take();
        const QStringList &errors = job.db->Errors;
        return fail(errors.isEmpty() ? text : text + QLatin1Char('\n') + errors.last());
    };
    const auto cannotWrite = [&] { return fail(QStringLiteral("청구파일을 쓸 수 없습니다: ") + filePath(file)); };
    // Closes the open file and opens the next with its number and header.
    const auto startFile = [&](short type) {
        if (out && !sink.commit())
            return cannotWrite();
        out = nullptr;
        file.fileType = type;
        ++file.number;
        const std::optional<Edi060Totals> totals = source.totals(type);
        if (!totals || totals->count == 0)
            return fail(QStringLiteral("청구할 명세서를 찾을 수 없습니다: ") + fileName(file));
        if (!recordAskNo(file.ym, short(file.number), *job.db))
            return failWithDb(QStringLiteral("청구번호를 기록하지 못하였습니다: ") + fileName(file));
        out = sink.open(fileName(file));
        if (!out || !writeHeader(*out, file, *totals))
            return cannotWrite();
        serial = 0;
        return true;
    };
    const auto writeRow = [&](const ChosenRow &row) {
        Edi060Statement statement;
        switch (source.statement(row, file.fileType, &statement)) {
        case Edi060Source::Found::Failed:
            return failWithDb(rowNote(QStringLiteral("명세서를 읽지 못하였습니다: "), row));
        case Edi060Source::Found::Gone:
            notes << rowNote(QStringLiteral("명세서 없음: "), row);
            return true;
        case Edi060Source::Found::Yes:
            break;
        }
        statement.serial = ++serial;
        written.add(row);
        return writeStatement(*out, file, statement, &unmapped) || cannotWrite();
    };

    for (int r = 1; r <= total; ++r) {
        const ChosenRow &row = rows.at(r - 1);
        const short type = fileTypeOf(row.askSw);
        if (type == 0 || row.askSw / 10 > 4)
            break;
        if (written.contains(row))
            notes << rowNote(QStringLiteral("중복된 명세서: "), row);
        else if ((type != file.fileType && !startFile(type)) || !writeRow(row))
            return;
        run.setPercent(progress.percent(r));
        progress.after(r, job.secondsNow());
        run.setCaption(progress.caption(r, row.chartNo, row.name));
        run.yield();
        if (run.AskStop_B)
            break;
    }
    if (out && !sink.commit()) {
        cannotWrite();
        return;
    }
    for (const UnmappedLine &l : unmapped)
        notes << QStringLiteral("코드표에 없는 항목: ") + l.chartNo + QStringLiteral(" (") + QString::number(l.myuNo)
                     + QStringLiteral(") ") + l.hang + QLatin1Char('/') + l.mok;
    run.setCaption(kCaption);
    run.AskStop_B = true;
    QString text = QStringLiteral("EDI청구완료");
    if (!notes.isEmpty())
        text += QStringLiteral("\n\n") + notes.join(QLatin1Char('\n'));
    run.notice(text, QStringLiteral("확인"));
}

} // namespace orv::claimfiles::edi060
