/*
 * Finds the files of a DRG claim in the claim folder, describes them as list entries and copies
 * them into the handover inbox under the client root. The tab's selections give the month, group
 * and kind parts of the names; drgClaimNumbers lists the numbers present, and drgClaimFiles the
 * files of one number. drgListEntry puts the file name behind a caret, and fileOfEntry takes it
 * back out. copyDrgClaim copies the names it is given and adds the send log.
 */
#include "claimfiles/drg/drgfilecopy.h"

#include "claimfiles/handover/handover.h"

#include <QDir>

using namespace orv::app;

namespace orv::claimfiles::drg {

namespace {

// Characters 12 on of a claim file's name.
constexpr int kRecordStart = 11;
constexpr int kDescriptionGap = 50;

struct RecordName {
    const char *record;
    const char *description;
};
// Also the filter for the file lists: a record name missing here is neither matched by
// drgClaimFiles nor given a list entry.
const RecordName kRecords[] = {
    {"H010", "국민공단 청구내역"},   {"D020.1", "국민공단 일반내역"}, {"D020.2", "국민공단 상병내역"},
    {"D020.3", "국민공단 진료내역"}, {"D020.4", "국민공단 특정내역"},
};

QString monthStem(const DrgFileChoice &c) { return c.yearItem.left(4) + c.monthItem.left(2); }
QString groupAndKind(const DrgFileChoice &c) { return c.groupItem.left(1) + c.kindItem.left(1); }

QStringList matching(const QString &folder, const QStringList &patterns)
{
    // Regular files only: a FIFO or a device under a claim file's name is no
    // claim, and a link would hand over whatever it points at.
    return QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                  QDir::Name | QDir::IgnoreCase);
}

} // namespace

QString recordDescription(const QString &record)
{
    for (const RecordName &r : kRecords)
        if (record.compare(QLatin1String(r.record), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(r.description);
    return {};
}

QStringList drgClaimNumbers(const QString &folder, const DrgFileChoice &choice)
{
    QStringList out;
    for (const QString &name :
         matching(folder, {monthStem(choice) + QStringLiteral("???") + groupAndKind(choice) + QStringLiteral("H010")}))
        out << name.mid(6, 3);
    return out;
}

QStringList drgClaimFiles(const QString &folder, const DrgFileChoice &choice, const QString &number)
{
    const QString stem = monthStem(choice) + number.left(3) + groupAndKind(choice);
    QStringList patterns;
    for (const RecordName &r : kRecords)
        patterns << stem + QLatin1String(r.record);
    return matching(folder, patterns);
}

QString drgListEntry(const QString &fileName)
{
    const QString description = recordDescription(fileName.mid(kRecordStart));
    if (description.isEmpty())
        return {};
    return description + QString(kDescriptionGap, QLatin1Char(' ')) + QLatin1Char('^') + fileName;
}

QString fileOfEntry(const QString &entry)
{
    const qsizetype at = entry.indexOf(QLatin1Char('^'));
    return at < 0 ? QString() : entry.mid(at + 1).trimmed();
}

QString drgLogDescription(const DrgFileChoice &c)
{
    return c.yearItem + QLatin1Char(' ') + c.monthItem + QStringLiteral(" DRG ") + c.kindItem.mid(2)
           + QStringLiteral("명세서");
}

QString drgCopyCaption(const DrgFileChoice &c, const QString &number)
{
    return QStringLiteral("파일복사  (") + c.yearItem + QLatin1Char(' ') + c.monthItem + QLatin1Char(' ') + c.kindItem.mid(2)
           + QStringLiteral(" - ") + number + QLatin1Char(')');
}

Verdict copyDrgClaim(const DrgCopy &c)
{
    const QString inbox = handover::inboxPath(c.clientRoot);
    const QString title = QStringLiteral("오류");
    if (const Verdict refused = handover::clearInbox(c.clientRoot, inbox, title, Msg::Exclamation); !refused.ok)
        return refused;
    QStringList written;
    // The copies lose month, number, group and kind: 20050800710D020.1 becomes D020.1. Files of
    // two claims would share names, so the inbox is cleared first and each name, the send log's
    // included, must then be free.
    for (const QString &name : c.fileNames)
        written << name.mid(kRecordStart);
    written << handover::kSendLog;
    if (const Verdict left = handover::namesFreeRefusal(inbox, written, title, Msg::Exclamation); !left.ok)
        return left;
    bool ok = true;
    // The copy stands left of the && so that each file is tried even after one has failed, and the
    // send log is written likewise. One failure is enough for the refusal.
    for (const QString &name : c.fileNames)
        ok = handover::copyRegularFile(handover::findNoCase(c.claimFolder, name),
                                       QDir(inbox).filePath(name.mid(kRecordStart)))
             && ok;
    ok = handover::writeSendLog(inbox, c.ediId, c.description, false) && ok;
    if (!ok)
        return Verdict::refused(QStringLiteral("파일을 복사하지 못했습니다."), title, Msg::Exclamation);
    return Verdict::told(QStringLiteral("파일복사가 완료되었습니다."), QStringLiteral("완료"), Msg::Information);
}

} // namespace orv::claimfiles::drg
