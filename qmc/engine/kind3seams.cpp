// kind3seams.cpp: stand-ins of the engine base for the table cell index passes.
#include "engine/kind3seams.h"

ENGKIND3SEAMS g_engKind3Seams;
