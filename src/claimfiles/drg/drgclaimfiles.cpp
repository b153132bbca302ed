/*
 * Turns the completed rows of the DRG work list into one claim's set of files in a sink. Drg_Askin
 * and Drg_Askin060 each load their layout and hand over to writeDrgClaim, which checks the
 * answered number, has buildClaimRecords make the records of all files in memory, writes them file
 * by file and publishes the set. Claim month, number, group and kind travel in the request, from
 * which both the key inside the records and the file names are made. Drg_NextAskNo reads the
 * number back out of such names, so the two must keep the same character positions.
 */
#include "claimfiles/drg/drgclaimfiles.h"

#include "app/grid/spreadmodel.h"
#include "claimfiles/edi060/askno.h"
#include "claimfiles/format/fixedfield.h"

#include <QDir>

using namespace orv::app;

namespace orv::claimfiles::drg {

namespace {

constexpr int kLastClaimNumber = 999;

QString claimWriteFailure(const QString &name)
{
    return QStringLiteral("청구파일을 저장하지 못했습니다: %1").arg(name);
}

} // namespace

std::optional<QString> claimNumberFromAnswer(const std::optional<QString> &answer)
{
    const short n = edi060::askNoFromAnswer(answer);
    if (n < 1 || n > kLastClaimNumber)
        return std::nullopt;
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString Drg_NextAskNo(const QString &ym, const QString &folder)
{
    int highest = 0;
    const QString header = kHeaderRecord.toUpper();
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString upper = name.toUpper();
        // For a six-character month the wanted length is 6 + 5 + 4 = 15: month, three characters
        // of claim number, group digit, kind digit and record name. In 20050800710H010 the number
        // is 007, so the next one is 8.
        if (upper.size() != ym.size() + 5 + header.size() || !upper.startsWith(ym) || !upper.endsWith(header))
            continue;
        highest = std::max(highest, int(leadingNumber(name.mid(6, 3))));
    }
    return QString::number(highest + 1);
}

DrgClaimSettings claimSettings(short slot, const SetupRecord &rec)
{
    const SetupKwaSlot &s = rec.Kwa(slot);
    DrgClaimSettings out;
    out.providerNumber = s.Hos.NumberYouYang_T;
    out.claimantName = s.Ask.DiskAskName_T;
    out.makerName = s.Ask.DiskMakerName_T;
    out.makerJumin = s.Ask.DiskMakerJumin_T;
    out.agentId = s.Ask.DeHengID_T;
    return out;
}

QString claimKey(const DrgClaimRequest &r) { return r.ym + QLatin1Char('D') + r.number; }

QString claimFileName(const DrgClaimRequest &r, const QString &record)
{
    return r.ym + r.number + r.choice.groupItem.left(1) + r.choice.kindItem.left(1) + record;
}

namespace {

// After a failed record the remaining ones are skipped, but commit() still runs, as it stands left
// of the &&. The file counts as written only when both the records and the commit succeeded.
bool writeFile(edi060::Edi060Sink &sink, const QString &name, const QList<QByteArray> &records)
{
    QIODevice *out = sink.open(name);
    if (!out)
        return false;
    bool ok = true;
    for (const QByteArray &r : records)
        ok = ok && format::writeRecord(*out, r);
    return sink.commit() && ok;
}

} // namespace

DrgClaimOutcome writeDrgClaim(const QList<DrgRow> &rows, DrgClaimRequest request, const std::optional<QString> &answer,
                              const DrgLayout &layout, DrgClaimSink &sink, AdoConnection &db)
{
    DrgClaimOutcome outcome;
    const std::optional<QString> number = claimNumberFromAnswer(answer);
    if (!number) {
        outcome.verdict = Verdict::failed();
        return outcome;
    }
    // Must come before buildClaimRecords and claimFileName, which put the number into the record
    // key and the file names. The request is a copy, so the caller's own stays unchanged.
    request.number = *number;
    const short department = request.department;
    const DrgSlipReader slips = [&db, department](const DrgRow &row, DrgRowSlips &out) {
        return readRowSlips(row, department, out, db);
    };
    QStringList order{kGeneralRecord, kHeaderRecord, kDiagnosisRecord, kTreatmentRecord};
    if (layout.version() == 2)
        order << kDetailRecord;
    // Every file is built before the first is written, so a failed read of
    // the order lines leaves the folder as it was.
    DrgClaimRecords records;
    if (!buildClaimRecords(rows, request, layout, slips, records)) {
        outcome.verdict = Verdict::failed();
        return outcome;
    }
    QStringList names;
    for (const QString &record : order) {
        const QString name = claimFileName(request, record);
        // With no completed rows the D020 lists are empty; their files are still opened and
        // committed, beside a header with zero totals.
        if (!writeFile(sink, name, records.files.value(record))) {
            sink.discard();
            outcome.verdict = Verdict::refused(claimWriteFailure(name), {}, Msg::Exclamation);
            return outcome;
        }
        names << name;
    }
    // The header last: the next claim number counts the headers.
    names.move(names.indexOf(claimFileName(request, kHeaderRecord)), names.size() - 1);
    if (QString failed; !sink.publish(names, &failed)) {
        outcome.verdict = Verdict::refused(claimWriteFailure(failed), {}, Msg::Exclamation);
        return outcome;
    }
    // Totals and notes are handed out only after publish() succeeded, so a refused run reports no
    // amounts.
    outcome.written = true;
    outcome.totals = records.totals;
    outcome.notes = records.codePage.lines();
    return outcome;
}

DrgClaimOutcome Drg_Askin(const QList<DrgRow> &rows, const DrgClaimRequest &request,
                          const std::optional<QString> &answer, DrgClaimSink &sink, AdoConnection &db)
{
    DrgLayout layout;
    layout.load(1);
    return writeDrgClaim(rows, request, answer, layout, sink, db);
}

DrgClaimOutcome Drg_Askin060(const QList<DrgRow> &rows, const DrgClaimRequest &request,
                             const std::optional<QString> &answer, DrgClaimSink &sink, AdoConnection &db)
{
    DrgLayout layout;
    layout.load(2);
    return writeDrgClaim(rows, request, answer, layout, sink, db);
}

} // namespace orv::claimfiles::drg
