// tableflagseams.cpp: stand-in storage of the engine's table and bar flags.
// SEAM: the engine will keep these in its state; see tableflagseams.h.
#include "engine/tableflagseams.h"

ENGTABLEFLAGS g_engTableFlags{};
