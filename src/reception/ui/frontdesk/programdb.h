#pragma once
#include "app/db/class_adoengine.h"

namespace orv::reception {

// The program-wide engine's connection when it is open or could be opened
// (a failed open is left pending for the windows' reporter); nullptr then.
inline orv::app::AdoConnection *openProgramDb()
{
    orv::app::AdoConnection &db = orv::app::programDb();
    return db.IsOpen() ? &db : nullptr;
}

} // namespace orv::reception
