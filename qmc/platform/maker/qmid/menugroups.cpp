// menugroups.cpp: the program's menu handle.
#include "platform/maker/qmid/menugroups.h"

HQMIDMENU g_hQmidAppMenu = nullptr;
