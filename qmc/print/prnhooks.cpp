// prnhooks.cpp: the record through which printing reaches the application's print client.
#include "print/prnhooks.h"

PRNAPPHOOKS g_prnAppHooks{};

CPrintJobClient* PrnJobClient()
{
    return g_prnAppHooks.pfnJobClient != nullptr ? g_prnAppHooks.pfnJobClient() : nullptr;
}
