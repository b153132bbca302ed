#pragma once

namespace orv::app {

// While a connect to the database server waits: the wait cursor, and the
// main window's status line naming the server, port and database tried;
// while the schema work runs (on a thread of its own, the windows painting
// and taking no input), the wait cursor and the status line saying that the
// database is being prepared (or that another workstation prepares it).
// Installed by the windows' entry point.
void installConnectingNotice();

} // namespace orv::app
