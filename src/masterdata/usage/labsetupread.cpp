/*
 * Holds one replaceable catalogue reader and passes catalogue requests on to it, or leaves a
 * single row when none is installed.
 */
#include "masterdata/usage/labsetupread.h"

#include "app/grid/spreadmodel.h"

namespace orv::masterdata {

namespace {
LabSetupReader &reader()
{
    // Built on the first call, so a reader can be installed even during static initialisation.
    static LabSetupReader r;
    return r;
}
} // namespace

void setLabSetupReader(LabSetupReader r) { reader() = std::move(r); }

short Lab_Setup_Read(app::SpreadModel &grid, short LabSw_I, bool SetupSw_B)
{
    if (reader())
        return reader()(grid, LabSw_I, SetupSw_B);
    grid.setMaxRows(0);
    grid.setMaxRows(1);
    return 1;
}

} // namespace orv::masterdata

namespace orv::masterdata {

orv::app::HookSlots labSetupReaderSlots()
{
    return {{QStringLiteral("LabSetupReader"), bool(reader()), QString()}};
}

} // namespace orv::masterdata
