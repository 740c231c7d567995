// seamhook.h: the hook through which stand-ins (routines of subsystems not built yet) report
// their calls. The program installs no recorder, so a stand-in's report costs one test of a
// null pointer; a test program installs one to check the order of the calls.
#pragma once

#include "platform/win/wintypes.h"

// Receives the routine's name (a string literal, kept by pointer) and the one argument or value
// worth keeping.
using SEAMRECORDER = void (*)(const char* pszName, LONG lValue);

// The installed recorder; null unless a test installed one.
inline SEAMRECORDER g_pfnSeamRecorder = nullptr;

// Installs pfn (null removes the recorder) and returns the one it replaces.
inline SEAMRECORDER EngSeamSetRecorder(SEAMRECORDER pfn)
{
    const SEAMRECORDER pfnOld = g_pfnSeamRecorder;
    g_pfnSeamRecorder = pfn;
    return pfnOld;
}

// Reports a call; the stand-ins call it on entry. Does nothing when no recorder is installed.
inline void EngSeamRecord(const char* pszName, LONG lValue = 0)
{
    if (g_pfnSeamRecorder != nullptr)
        g_pfnSeamRecorder(pszName, lValue);
}
