#pragma once
#include "claimfiles/drg/drglayout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The exchange with the grouper program: one record in, the DRG key back.
namespace orv::claimfiles::drg {

// The input file's content: the exchange record of `texts` (fields 1 to 41;
// 42 to 45 blank) followed by CR LF.
QByteArray grouperInput(const DrgLayout &layout, const QStringList &texts);
// Writes the input file, replacing it; false when it could not be written.
bool Drg_SndtoDRGtmp(const QString &path, const DrgLayout &layout, const QStringList &texts);

// Whether the output file holds a complete record (more than 215 bytes).
bool grouperOutputComplete(const QString &path);
// The DRG key of the output's first line (bytes 191 to 196) as it stands:
// "" when the line is shorter, the key blank, or any of its bytes not a
// printable single-byte character.
QString grouperKey(const QByteArray &content);

// The grouper program and its files (local paths) and the bound of the wait.
struct GrouperSetup {
    QString folder;
    QString program; // a file name in `folder`
    QString input;
    QString output;
    QStringList launcher;
    int waitMs = 30000;
};
enum class GrouperOutcome {
    NoProgram, // the folder or the program is missing, or it did not start
    NoOutput,  // no complete output within the bound
    Done,
};
struct GrouperResult {
    GrouperOutcome outcome = GrouperOutcome::NoProgram;
    QString key; // as grouperKey gives it
};
// One run: writes `input` (a failed write is passed over), deletes an old
// output, starts the program without waiting for it and polls for its
// complete output with the event loop running, up to the bound.
GrouperResult runGrouper(const GrouperSetup &setup, const QByteArray &input);

} // namespace orv::claimfiles::drg
