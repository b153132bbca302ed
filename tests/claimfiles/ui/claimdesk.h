#pragma once
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"

namespace claimdesktest {

// The claims desk of a clinic with one department, department 1, and a user
// who may claim: the settings every desk test starts from. Returns the
// settings so that a test adds its own.
inline orv::app::SetupRecord &oneDepartmentClaims()
{
    Pass().Pass_Ask_I = 1;
    orv::app::SetupRecord &s = Setup_Rec();
    s.User.AskKwaSu_I = 1;
    s.User.UserKwaTabIndex = 1;
    s.Kwa(1).Hos.Kwa_I = 1;
    s.Kwa(1).Ask.AskGroup_I = 1;
    return s;
}

} // namespace claimdesktest
