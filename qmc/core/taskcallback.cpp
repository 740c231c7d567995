// taskcallback.cpp: the head of the list of registered tasks.
#include "core/taskcallback.h"

TASKCALLBACK* g_pTaskCallbacks = nullptr;
