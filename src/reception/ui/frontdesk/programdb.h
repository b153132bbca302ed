#pragma once
#include "app/db/class_adoengine.h"

namespace orv::reception {

// The program-wide engine's connection, opened when it is not (a failed
// open has been shown by the engine); nullptr then.
inline orv::app::AdoConnection *programDb()
{
    Class_AdoEngine &e = AdoEngine();
    if (!e.Opened_Db_B && !e.Open_Db_B())
        return nullptr;
    return &e.Db;
}

} // namespace orv::reception
