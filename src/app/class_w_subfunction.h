#pragma once
// The shared helper library. Its members are spread over the headers of
// their concerns; this header gathers them.
#include "class_adoengine.h"
#include "hangultext.h"
#include "helpers.h"
#include "inifile.h"
#include "publicstate.h"
