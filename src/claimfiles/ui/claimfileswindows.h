#pragma once

// Claim files: the entry point of the windows.
namespace orv::claimfiles {

// Registers the claims desk's EDI page and the claim-file services with the
// claims desk; operations not built yet keep the desk's built-in forms.
void registerWindows();

} // namespace orv::claimfiles
