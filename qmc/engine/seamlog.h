// seamlog.h: what the stand-ins of the engine's floor and above include to report their calls
// (EngSeamRecord). The recorder and the reading of the calls belong to the tests.
#pragma once

#include "platform/seamhook.h"
