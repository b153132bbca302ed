#include "claimfiles/ui/claimfileswindows.h"

namespace orv::claimfiles {

void registerWindows() {}

} // namespace orv::claimfiles
