// childwnds.cpp: the application's child-window table.
#include "frame/childwnds.h"

APPCHILDWNDS g_appChildWnds{};
