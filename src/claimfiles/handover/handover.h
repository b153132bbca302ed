#pragma once
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Hand-over of a written claim file to the EDI transmission client: the
// file goes into the client's inbox under the institution number, its
// entry into the client's send log, and the client's send program starts.
namespace orv::claimfiles::handover {

// The client's root folder as the claim group's settings name it: the part
// of `Ask_T` before "\TR\GEN_IN" (found without regard to case, the
// setting's case kept), else "C:\KTEDI"; never with a trailing "\".
QString Path_KtEdi_T(short group, const orv::app::SetupRecord &rec = Setup_Rec());
// `name` under `folder` (a local folder), each part matched without regard
// to case ("tr/gen_in" finds "TR/GEN_IN"); parts not found keep their case.
QString findNoCase(const QString &folder, const QString &name);

// The client's inbox, "tr/gen_in" under `clientRoot` found without regard
// to case.
QString inboxPath(const QString &clientRoot);
// Empties the inbox for a hand-over, every entry directly in it but its
// sub-folders: files, links (the link itself, never what it points at),
// FIFOs and the like, taken by their bytes, so a name that is not UTF-8 (a
// CP949 name a Windows program wrote) goes too. A refusal when `inbox`
// exists but is a link, not a folder, or not inside `clientRoot`, else the
// refusal naming the first entry that could not be deleted, or the inbox
// when it could not be read ("전송 폴더의 파일을 지우지 못했습니다: " and
// its name; title `title`, style `style`), else done (also when there is
// no inbox).
orv::app::Verdict clearInbox(const QString &clientRoot, const QString &inbox, const QString &title = {},
                             int style = orv::app::Msg::OKOnly);
// After clearInbox: the same refusal for the first of `names` (found
// without regard to case) that an entry still stands under in `inbox`, a
// sub-folder that emptying leaves and that the hand-over's file could not
// replace; done when none does.
orv::app::Verdict namesFreeRefusal(const QString &inbox, const QStringList &names, const QString &title = {},
                                   int style = orv::app::Msg::OKOnly);
// Copies the regular file `source` to `target`, which must not exist yet
// (created with the source's permissions); false when either is no regular
// file or a read or write failed, and then no `target` is left.
bool copyRegularFile(const QString &source, const QString &target);
// Opens the send log `path` into `log` for writing, appending or anew,
// creating it when missing; false when it cannot be opened, and always
// when `path` is a link or no regular file (so nothing is written through a
// link planted in the inbox, and a FIFO there never blocks the run).
bool openSendLog(QFile &log, const QString &path, bool append);
// The send log's name in the inbox.
inline const QString kSendLog = QStringLiteral("medlog.enc");
// Writes the send log's three lines to kSendLog in `inbox` (found without
// regard to case), appended or anew, through openSendLog: the EDI account
// id, "NULL" and `description`, each in CP949 without its control
// characters (Cp949::encodeLine) and ended by CR LF. False when the log
// could not be opened or written.
bool writeSendLog(const QString &inbox, const QString &ediId, const QString &description, bool append);

// The inbox file name: the institution number, "." and the claim file's
// extension (older forms: its first letter and "00").
QString inboxName(const QString &institution, const QString &fileName, bool form060);
// The third send-log line: year and month, payer word, in/out word and
// claim-kind word ("200508 건강보험입원 일반청구명세서").
QString logDescription(const QString &yyyymm, const QString &fileName, bool form060);

// What a hand-over needs: the client root and the EDI folder (local
// folders), the chosen file's name ("" when nothing is selected), the
// institution number, the EDI account id, the year and month ("200508")
// and the generation; `launcher` goes in front of the client's programs.
struct HandOver {
    QString clientRoot;
    QString ediFolder;
    QString fileName;
    QString institution;
    QString ediId;
    QString yyyymm;
    bool form060 = false;
    QStringList launcher;
};

// Empties the inbox (clearInbox: an entry that cannot be deleted ends the
// hand-over with its name), and with a file chosen copies it (only a
// regular file) there under the inbox name, appends its three log lines to
// the send log (writeSendLog, logDescription's description) and starts the
// send program when present; a sub-folder left under either name ends it
// before the copy, named as one that could not be deleted. A refusal or failure is returned as its message; nothing is
// changed after it and no program is started.
orv::app::Verdict handOver(const HandOver &h);

// Starts client program `button` (1 the send window with the argument
// "1", 2 the transfer window, 3 the client settings) when present, without
// waiting, in its own folder. False when it is missing or did not start.
bool startClientProgram(const QString &clientRoot, int button, const QStringList &launcher = {});

} // namespace orv::claimfiles::handover
