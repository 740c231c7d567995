// statetest.cpp: the engine state flag test.
#include "engine/statetest.h"

#include "engine/engstate.h"

BOOL EngStateTest(const DWORD* pdwFlags, DWORD dwValue)
{
    if (dwValue == 1)
        return g_eng.fStateOneFlag != 0;
    if (pdwFlags == nullptr)
        return FALSE;
    return (*pdwFlags & dwValue) != 0;
}
