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
// Writes the input file, replacing it, readable by its owner only; false
// when it could not be written whole, and then no earlier input is left in
// its place (or, when that cannot be removed, the write is refused too).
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
// Whether the folder exists and holds the program.
bool grouperProgramFound(const GrouperSetup &setup);

enum class GrouperOutcome {
    NoProgram, // the folder or the program is missing, or it did not start
    NoInput,   // the input could not be written whole: nothing was started
    NoOutput,  // no complete output within the bound, or an old one that stays
    Done,
};
struct GrouperResult {
    GrouperOutcome outcome = GrouperOutcome::NoProgram;
    QString key; // as grouperKey gives it
};
// One run: writes `input` as Drg_SndtoDRGtmp does (a failed write ends the
// run before the program starts), deletes an old output, starts the program
// without waiting for it and polls for its complete output with the event
// loop running, up to the bound. An old
// output that cannot be deleted ends the run before the program starts; a
// program still running at the bound is ended, so its late output never
// reaches the next run.
GrouperResult runGrouper(const GrouperSetup &setup, const QByteArray &input);

// What the grouper run reads of the tab's panes: the general pane's values,
// the codes of the selection grids and the mark boxes.
struct DrgPaneValues {
    QString provider;      // "요양기관번호"
    QString residentNo;    // "주민등록번호"
    QString firstDay;      // "입원일자"
    QString days;          // "입원일수"
    QString result;        // "진료결과"
    QStringList diagnoses; // rows 1 to 10 of each grid
    QStringList treatments;
    QStringList tests;     // rows 1 to 5
    QStringList imaging;
    bool bilateral = false;
    bool smallIncision = false;
    bool laparoscopic = false;
};
// Fields 1 to 41 of the exchange record.
QStringList grouperFields(const DrgPaneValues &panes);
// Whether "Q3017" is among the treatment codes above the first blank one.
bool hasQ3017(const QStringList &treatments);

} // namespace orv::claimfiles::drg
