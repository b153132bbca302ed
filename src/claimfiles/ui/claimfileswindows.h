#pragma once

// Claim files: the entry point of the windows.
namespace orv::claimfiles {

// Registers the claim-file pages and services with the claims desk as they
// are built; none is yet, so the desk keeps its built-in forms.
void registerWindows();

} // namespace orv::claimfiles
