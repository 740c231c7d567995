// subdocseams.cpp: the engine's sub-document words of the window's sub-document switch.
#include "engine/subdocseams.h"

ENGSUBDOCSTATE g_engSubDocState{};
