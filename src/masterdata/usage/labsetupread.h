#pragma once
#include "app/base/hookslot.h"
#include <functional>

namespace orv::app {
class SpreadModel;
}

// The examination catalogues (laboratory, x-ray, physiotherapy) are read by
// the chart services, which are built above this subsystem. The x-ray usage
// sets list the x-ray catalogue through this hook; the chart services
// install their reader when their subsystem registers.
namespace orv::masterdata {

// Fills `grid` with a catalogue, `LabSw_I` 1 laboratory (`lab_setup`),
// 2 x-ray (`xray_setup`), 3 physiotherapy (`physic_setup`); `SetupSw_B`
// (laboratory only) puts the unit into column 7 instead of the row header.
// The grid is emptied and made 1000 rows long; the catalogue is read by
// group and number; row i (from 1) gets the group in column 1, the number
// in 2 ("*" on a group's heading row), the item code in 3, the name in 4
// (item names with one leading space; heading rows drawn blue and bold in
// columns 1 to 4), Min in 5 and Max in 6; finally the grid is made one row
// longer than the rows read. Returns 0 when the query failed (its failure
// left for the windows' reporter), 1 when the catalogue is empty (one empty
// row), 2 when rows were read.
using LabSetupReader = std::function<short(app::SpreadModel &grid, short LabSw_I, bool SetupSw_B)>;

// Installs the reader (an empty one removes it).
void setLabSetupReader(LabSetupReader reader);

// Runs the installed reader. Without one the catalogue reads as empty: the
// grid is left with one empty row and the result is 1.
short Lab_Setup_Read(app::SpreadModel &grid, short LabSw_I, bool SetupSw_B);

// The installed reader for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots labSetupReaderSlots();

} // namespace orv::masterdata
