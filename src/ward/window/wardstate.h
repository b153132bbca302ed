#pragma once

// The ward window's process-wide state.
namespace orv::ward::WardState {

// True while the ward window is loaded, except while it shows the
// previous-chart viewer for reading only: the viewer appends picked orders
// to the ward's order sheet only while it is set.
inline bool IpInf_Loaded_B = false;

} // namespace orv::ward::WardState
