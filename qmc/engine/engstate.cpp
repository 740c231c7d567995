// engstate.cpp: the engine state record, the engine heap, and the engine's shutdown.
#include "engine/enghooks.h"
#include "engine/engstate.h"

#include "core/fptrap.h"

#include "engine/keylevels.h"
#include "engine/latenotices.h"
#include "engine/strpool.h"
#include "engine/undostream.h"
#include "platform/win/heap.h"

ENGSTATE g_eng{};

HANDLE EngHeap()
{
    if (g_eng.hHeap == nullptr)
        g_eng.hHeap = HeapCreate(0, 0, 0);
    return g_eng.hHeap;
}

void EngHeapFree(void* p)
{
    if (p == nullptr)
        return;
    HeapFree(EngHeap(), 0, p);
}

void* DOCSTATE::operator new(size_t cb, const std::nothrow_t&) noexcept
{
    return HeapAlloc(GetProcessHeap(), 0, cb);
}

void DOCSTATE::operator delete(void* p) noexcept
{
    HeapFree(GetProcessHeap(), 0, p);
}

void EngStateShutdown()
{
    DAMreset(&g_eng.noticeList);
    DAMreset(&g_eng.startList);
    // The error texts and the named entries' blocks live on the engine heap, which goes below.
    DAMreset(&g_eng.errorList);
    DAMreset(&g_eng.namedEntries);
    EngBytePoolFree(&g_eng.noticeText);
    EngLateNoticesFree();
    // The numbered list's keys live on the engine heap, which goes below.
    DAMreset(&g_eng.numberedList);
    EngStringPoolFree();
    // The key index's pages and blocks live on the engine heap too; its heads must not outlive them.
    EngKeyIndexFreeLevels();
    EngFreeRecorderStores();
    // The view tables and callbacks live on the engine heap too.
    if (g_engHooks.pfnModuleShutdown != nullptr)
        g_engHooks.pfnModuleShutdown();
    (void)AppReleasePrivateHeap();
    g_eng = ENGSTATE{};
    if (g_engHooks.pfnStateReset != nullptr)
        g_engHooks.pfnStateReset();
}
