#pragma once
#include "claimfiles/drg/drgmasterfile.h"

#include <QString>

namespace orv::claimfiles::drg {

// What the DRG tab works on: its selections, the claim month "YYYYMM", the
// tab's department (the group item's first department), the settings slot
// of the EDI tab's claim group, and the layout version (1 or 2).
struct DrgTabChoice {
    DrgFileChoice file;
    QString ym;
    short department = 0;
    short slot = 1;
    int version = 1;
};

} // namespace orv::claimfiles::drg
