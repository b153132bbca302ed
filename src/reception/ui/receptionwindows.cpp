#include "reception/ui/receptionwindows.h"

#include "app/ui/deskregistry.h"
#include "reception/ui/registrationhost.h"

using namespace orv::app;

namespace orv::reception {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("frm_W_Person_Main"), [] { return new RegistrationHost; });
}

} // namespace orv::reception
