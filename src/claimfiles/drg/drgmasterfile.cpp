/*
 * Saves the completed rows of the DRG work list as a month's master file and reads such a file
 * back into the list. Saving numbers and pads a copy of the rows, and the list takes that copy
 * over only once the file is finished. Reading settles on a path, checks it, loads the whole
 * content and then merges it line by line, matching held rows by first day and chart number. The
 * remembered master path ties the two together: a read sets it, and a later save writes there.
 */
#include "claimfiles/drg/drgmasterfile.h"

#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"
#include "claimfiles/format/fixedfield.h"
#include "claimfiles/handover/handover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace orv::app;

namespace orv::claimfiles::drg {

namespace {

// Field numbers count from 1, while the texts cut from a line count from 0, hence the "- 1" in
// matchingRow.
constexpr int kSerialField = 2;
constexpr int kInsurerKindField = 4;
constexpr int kPatientField = 8;
constexpr int kClaimKindField = 10;
constexpr int kFirstDayField = 54;
constexpr int kChartNoField = 63;

QString writeFailure(const QString &path)
{
    return QStringLiteral("마스터파일을 저장하지 못했습니다: %1").arg(QDir::toNativeSeparators(path));
}

// The lines of a file: split at LF, a CR before it taken off; no line after
// the last line end.
QList<QByteArray> fileLines(const QByteArray &content)
{
    QList<QByteArray> lines = content.split('\n');
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty part, which is dropped here. Empty
    // content also splits into one empty part, so it yields no lines.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

int matchingRow(const QList<DrgRow> &rows, qsizetype held, const QStringList &fields)
{
    const QString firstDay = fields.value(kFirstDayField - 1).trimmed();
    const QString chartNo = fields.value(kChartNoField - 1).trimmed();
    for (qsizetype r = 0; r < held; ++r)
        if (rows.at(r).field(kFirstDayField).trimmed() == firstDay
            && rows.at(r).field(kChartNoField).trimmed() == chartNo)
            return int(r);
    return -1;
}

} // namespace

QString masterFileName(const DrgFileChoice &c)
{
    // With a one-character group and kind, "D" stands third from the end, where masterPathAccepted
    // looks for it.
    return c.yearItem.left(4) + c.monthItem.left(2) + QStringLiteral(".D") + c.groupItem.left(1) + c.kindItem.left(1);
}

QString monthMasterPath(const QString &folder, const DrgFileChoice &choice)
{
    return handover::findNoCase(folder, masterFileName(choice));
}

bool writeMaster(QList<DrgRow> &rows, QIODevice &out, const DrgFileChoice &choice, const DrgLayout &layout)
{
    const QList<DrgField> fields = layout.fields(kWorkListKind);
    const QString kind = choice.supplementary ? choice.kindItem.left(1) : QStringLiteral(" ");
    int serial = 0;
    for (DrgRow &row : rows) {
        if (!row.completed)
            continue;
        // Only completed rows count, so the serials have no gaps: completed, open, completed gives
        // 00001 and 00002, and the open row keeps its old texts.
        ++serial;
        row.setColumn(0, QString::number(serial));
        row.setField(kSerialField, QStringLiteral("%1").arg(serial, 5, 10, QLatin1Char('0')));
        row.setField(kClaimKindField, kind);
        // The serial and the kind must be in the row by now, because the line is built from the
        // row's fields.
        const DrgLine line = Drg_MakeSam(fields, row.fields(int(fields.size())));
        for (qsizetype f = 0; f < line.padded.size(); ++f)
            row.setField(int(f) + 1, line.padded.at(f));
        if (!format::writeRecord(out, line.line))
            return false;
    }
    return true;
}

Verdict saveMasterFile(DrgWorkList &list, const QString &defaultPath, const DrgFileChoice &choice,
                       const DrgLayout &layout)
{
    if (list.rows.isEmpty())
        return Verdict::done();
    const QString path = list.masterPath.isEmpty() ? defaultPath : list.masterPath;
    QSaveFile file(path);
    if (!SaveFile::open(file, SaveFile::Access::OwnerOnly))
        return Verdict::refused(writeFailure(path));
    // writeMaster changes rows as it goes and can stop halfway; working on a copy leaves the list
    // as it was when the save is refused.
    QList<DrgRow> rows = list.rows;
    if (!SaveFile::finish(file, writeMaster(rows, file, choice, layout)))
        return Verdict::refused(writeFailure(path));
    list.rows = rows;
    return Verdict::done();
}

bool masterPathAccepted(const QString &path)
{
    // The size check also keeps the index of the third character from the end within the path.
    if (path.trimmed().isEmpty() || path.size() < 3 || !QFileInfo(path).isFile())
        return false;
    return path.at(path.size() - 3).toUpper() == QLatin1Char('D');
}

void readMaster(DrgWorkList &list, const QByteArray &content, const DrgLayout &layout,
                const std::function<void(int)> &progress)
{
    const QList<DrgField> fields = layout.fields(kWorkListKind);
    // Counted before the loop appends anything, so lines are matched only with rows held earlier
    // and never with each other.
    const qsizetype held = list.rows.size();
    const QList<QByteArray> lines = fileLines(content);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList texts = cutFields(fields, lines.at(i));
        int r = held > 0 ? matchingRow(list.rows, held, texts) : -1;
        if (r < 0) {
            list.rows.append(DrgRow());
            r = int(list.rows.size() - 1);
        }
        // Taken only after a possible append, which may move the rows and leave an earlier
        // reference dangling.
        DrgRow &row = list.rows[r];
        row.completed = true;
        for (qsizetype f = 0; f < texts.size(); ++f)
            row.setField(int(f) + 1, texts.at(f));
        row.setColumn(0, QString::number(qint64(leadingNumber(row.field(kSerialField)))));
        if (leadingNumber(row.field(kInsurerKindField)) == 4)
            row.setColumn(1, insuranceKindText());
        row.setColumn(2, row.field(kPatientField));
        if (progress)
            progress(int((i + 1) * 100 / lines.size()));
    }
    if (progress)
        progress(100);
}

DrgReadResult Drg_ReadFromText(DrgWorkList &list, const DrgReadRequest &request, const DrgLayout &layout)
{
    DrgReadResult out;
    QString path = monthMasterPath(request.folder, request.choice);
    if (request.mode == 0) {
        // A request without a picker counts as a cancelled dialog.
        const std::optional<QString> picked = request.pick ? request.pick(request.folder) : std::nullopt;
        if (!picked) {
            out.result = -1;
            return out;
        }
        path = *picked;
    }
    if (!masterPathAccepted(path))
        return out;
    // Asked after the path check, so the clerk is not asked about a file that is not there.
    if (request.mode == 1 && request.confirmMonthFile && !request.confirmMonthFile())
        return out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.failure = Verdict::refused(
            QStringLiteral("마스터파일을 읽지 못했습니다: %1").arg(QDir::toNativeSeparators(path)));
        return out;
    }
    const QByteArray content = file.readAll();
    // Checked before the list is touched, so a read that breaks off merges no part of the file.
    if (file.error() != QFileDevice::NoError) {
        out.failure = Verdict::refused(
            QStringLiteral("마스터파일을 읽지 못했습니다: %1").arg(QDir::toNativeSeparators(path)));
        return out;
    }
    list.masterPath = path;
    if (request.progress)
        request.progress(0);
    readMaster(list, content, layout, request.progress);
    return out;
}

} // namespace orv::claimfiles::drg
