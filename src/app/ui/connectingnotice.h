#pragma once

namespace orv::app {

// While a connect to the database server waits on the windows' thread: the
// wait cursor, and the main window's status line naming the server, port
// and database tried. Installed by the windows' entry point.
void installConnectingNotice();

} // namespace orv::app
