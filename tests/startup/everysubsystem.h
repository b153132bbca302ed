#pragma once

namespace orvtest {

// Every built subsystem's entry points in subsystem order, its rules and
// then its windows, as main calls them (generated from the subsystem list).
void registerEverySubsystem();

} // namespace orvtest
