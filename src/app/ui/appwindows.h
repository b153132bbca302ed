#pragma once

// The entry point of the base subsystem's windows (the rules have theirs in
// app/appsubsystem.h). `main` calls it right after orv::app::registerRules().
namespace orv::app {

// Registers the base's desks in DeskRegistry ("frm_W_User", "Frm_J_Backup",
// "frm_W_Setup", built anew at each opening), the login step that colours the
// certification label, and the main window's certification-label click; and
// watches the program's modal windows (ModalWindows::install).
void registerWindows();

} // namespace orv::app
