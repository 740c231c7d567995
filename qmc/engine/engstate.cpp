// engstate.cpp: the engine state record, the engine heap, and the engine's shutdown.
#include "engine/enghooks.h"
#include "engine/engstate.h"

#include "core/fptrap.h"

#include "engine/keylevels.h"
#include "engine/latenotices.h"
#include "engine/sharedbuf.h"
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

void EngReleaseGlobals()
{
    DAMreset(&g_eng.noticeList);
    DAMreset(&g_eng.startList);
    // The display's error texts and named entries' blocks live on the engine heap.
    EngCallHook(g_engHooks.pfnReleaseDisplayLists);
    // The notice texts' buffer is freed and its pointer cleared.
    EngBytePoolFree(&g_eng.noticeText);
    EngLateNoticesFree();
    // The numbered list's keys live on the engine heap.
    DAMreset(&g_eng.numberedList);
    // The global block list of the string pool.
    EngStringPoolFree();
    EngFreeRecorderStores();
    // The calculation records' texts, kept by the tables above the engine.
    if (g_engHooks.pfnReleaseCalcTexts != nullptr)
        g_engHooks.pfnReleaseCalcTexts();
    // Last the key index: what the releases above leave keyed in it is gone with its levels.
    EngKeyIndexFreeLevels();
}

int EngCleanUpCommand(CQMToken* /*pToken*/)
{
    EngReleaseGlobals();
    return 0;
}

void EngStateShutdown()
{
    EngReleaseGlobals();
    // The shared buffer's block is on the engine heap, which goes next.
    EngSharedBufferFree(&g_engSharedBuffer);
    // The view tables and callbacks live on the engine heap too.
    if (g_engHooks.pfnModuleShutdown != nullptr)
        g_engHooks.pfnModuleShutdown();
    (void)AppReleasePrivateHeap();
    g_eng = ENGSTATE{};
    if (g_engHooks.pfnStateReset != nullptr)
        g_engHooks.pfnStateReset();
}
