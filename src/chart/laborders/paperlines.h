#pragma once
#include "app/grid/spreadmodel.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Which stored order line a line of an order paper stands for, and which
// stored lines the paper knows of. Every stored line of a desk's order table
// has its own number (`linekey_l`, chartschema.h), given by the database
// when the line is first stored and kept by every send of the paper, however
// the date's lines are numbered again. The paper keeps, with each line it
// read from the table or sent to it (the grid's row tag, never shown), that
// number and the paper line's own identity then, so that a line changed in
// place is told from one kept; and with the whole paper (the grid's tag)
// the patient, the date and the numbers of every stored line it read or
// sent, so that a line stored elsewhere since is told from one the doctor
// deleted. A line made on the paper since (marked in the catalogue, ticked,
// forwarded by a save) keeps nothing.
namespace orv::chart {

// What a paper line keeps: its stored line's own number, and the paper
// line's identity (paperLineIdentity) when it was read or sent.
struct KeptLine {
    int key = 0;
    QString shown;
};

// The line kept with paper row `row`; nothing for a line made since.
std::optional<KeptLine> keptLine(const orv::app::SpreadModel &paper, int row);
void keepLine(orv::app::SpreadModel &paper, int row, const KeptLine &line);
void forgetLine(orv::app::SpreadModel &paper, int row);

// What the paper knows of the stored lines of a patient's date: the
// numbers of the lines it read or sent there (`complete`), or, after a read
// that failed, nothing (`complete` false: every stored line is one it does
// not know).
struct PaperRead {
    QString chartNo, ymd;
    bool complete = false;
    QList<int> keys;
};
// Nothing for a paper that never read or sent a date (a paper the program
// makes whole and sends as a whole).
std::optional<PaperRead> paperRead(const orv::app::SpreadModel &paper);
void setPaperRead(orv::app::SpreadModel &paper, const PaperRead &read);
// The paper of a chart screen emptied: it knows no stored line of any date
// until it reads one.
void forgetPaperRead(orv::app::SpreadModel &paper);

// A paper as it stands (its rows, cells, kept lines and what it read), to
// be put back by restorePaper when the writes that changed it were rolled
// back.
struct PaperState {
    int rows = 0;
    QList<QList<orv::app::SpreadModel::Cell>> cells;
    QList<QVariant> tags;
    QVariant read;
};
PaperState paperState(const orv::app::SpreadModel &paper);
void restorePaper(orv::app::SpreadModel &paper, const PaperState &state);

// The identity paper row `row` is stored with: its doctor (column 0), group,
// number and code (columns 1-3, x-ray 2-4) and x-ray usage (column 13), each
// as its column stores it (cut to its width), trimmed. `desk` is
// Class_W_ChartModule::Desk_Lab_I, Desk_Xray_I or Desk_Physic_I.
QString paperLineIdentity(const orv::app::SpreadModel &paper, int row, short desk);

} // namespace orv::chart

Q_DECLARE_METATYPE(orv::chart::KeptLine)
Q_DECLARE_METATYPE(orv::chart::PaperRead)
