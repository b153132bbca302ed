#pragma once

namespace orv::app {

// Shows the database failures that no caller took (DbFailures) once the
// user's action has returned to the event loop: each distinct text of the
// database once, never the statement, and none whose box is still open.
// Failures that a batch holds wait for its end. Installed by the windows'
// entry point.
void installDbFailureReporter();

} // namespace orv::app
