#include "screening/ui/screeningwindows.h"

namespace orv::screening {

void registerWindows() {}

} // namespace orv::screening
