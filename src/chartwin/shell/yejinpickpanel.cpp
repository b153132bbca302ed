/*
 * Holds one shared set of callbacks, created on first access and replaced whole on reset.
 */
#include "chartwin/shell/yejinpickpanel.h"

namespace orv::chartwin {

YejinPickPanel &yejinPickPanel()
{
    static YejinPickPanel panel;
    return panel;
}

void resetYejinPickPanel() { yejinPickPanel() = YejinPickPanel(); }

} // namespace orv::chartwin
