#pragma once

namespace orv::app {

// While a connect to the database server waits on the windows' thread: the
// wait cursor, and the main window's status line naming the server, port
// and database tried; while the schema work blocks the windows, the wait
// cursor and the status line saying that the database is being prepared
// (or that another workstation prepares it). Installed by the windows'
// entry point.
void installConnectingNotice();

} // namespace orv::app
