#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// Which stored order line a line of an order paper stands for. A desk's
// order table numbers the lines of a date 1, 2, 3 ... in paper order, every
// send of the paper numbers them again, and the same item may stand on a
// date twice; so no cell of a paper line tells its stored line. The paper
// keeps, with each line it read from the table or sent to it (the grid's
// row tag, never shown), the number its stored line had then, that line's
// identity then and the paper line's own identity then. A line made on the
// paper since (marked in the catalogue, ticked, forwarded by a save) keeps
// none.
namespace orv::chart {

// What a paper line keeps. A line's identity is its ordering doctor,
// group, number and fee code, and on the x-ray desk its usage code, as the
// desk's table stores them (lineIdentity).
struct KeptLine {
    int number = 0;  // the stored line's listrow_i
    QString stored;  // the stored line's identity
    QString shown;   // the paper line's identity
};

// The line kept with paper row `row`; nothing for a line made since.
std::optional<KeptLine> keptLine(const orv::app::SpreadModel &paper, int row);
void keepLine(orv::app::SpreadModel &paper, int row, const KeptLine &line);
void forgetLine(orv::app::SpreadModel &paper, int row);
// The kept lines of all rows of a paper, to be put back by restoreKeptLines
// when the writes that renumbered them were rolled back.
QList<std::optional<KeptLine>> keptLines(const orv::app::SpreadModel &paper);
void restoreKeptLines(orv::app::SpreadModel &paper, const QList<std::optional<KeptLine>> &lines);

// The columns of a line's identity in the table of desk `desk`
// (Class_W_ChartModule::Desk_Lab_I, Desk_Xray_I, Desk_Physic_I), in order.
QStringList identityColumns(short desk);
// The identity of stored values of those columns, in their order: each as
// its column stores it (cut to its width), trimmed.
QString lineIdentity(short desk, const QStringList &values);
// The identity paper row `row` is stored with: its doctor (column 0), group,
// number and code (columns 1-3, x-ray 2-4) and x-ray usage (column 13).
QString paperLineIdentity(const orv::app::SpreadModel &paper, int row, short desk);

} // namespace orv::chart

Q_DECLARE_METATYPE(orv::chart::KeptLine)
