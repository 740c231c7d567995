// fmtstate.cpp: the formatter's state as the engine base sees it, and the stand-ins of the
// formatter's hooks and tests (until the formatter is built).
#include "format/fmtstate.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/markgoto.h"
#include "core/appservices.h"

FMTSTATE g_fmt{};

void FmtStateReset()
{
    g_fmt = FMTSTATE{};
}

int FmtPairMatchTest(WORD wCode, BYTE /*bFlags*/)
{
    EngSeamRecord("FmtPairMatchTest", wCode);
    return g_fmt.bPairMatchClaims;
}

int FmtLineStartTest()
{
    EngSeamRecord("FmtLineStartTest");
    return g_fmt.bLineStartTest;
}

int FmtHyphZoneTest()
{
    EngSeamRecord("FmtHyphZoneTest");
    return g_fmt.bHyphZoneStops;
}

LONG FmtCharWidth(BYTE /*bEntry*/)
{
    return g_fmt.lPitch;
}

void FmtPageHook()
{
    EngSeamRecord("FmtPageHook");
}

void FmtLineHook()
{
    EngSeamRecord("FmtLineHook");
    ++g_fmt.cLines;
}

void FmtLineCountHook()
{
    EngSeamRecord("FmtLineCountHook");
}

void FmtAfterEditHook()
{
    EngSeamRecord("FmtAfterEditHook");
}

void FmtRefreshAtCursor(int mode)
{
    EngSeamRecord("FmtRefreshAtCursor", g_eng.cRefreshDepth);
    (void)mode;
}

DWORD FmtChangeModeFlags(DWORD dwBits)
{
    EngSeamRecord("FmtChangeModeFlags", LONG(dwBits));
    if ((g_eng.dwModeFlags & (kEngModeLocked | kEngModeBusy)) != 0 || dwBits != 0)
        return 0;
    const DWORD dwResult = AppUpdateModeFlags(0);
    g_eng.dwModeFlags |= kEngModeBusy;
    return dwResult;
}

void FmtGotoSavedMark()
{
    EngSeamRecord("FmtGotoSavedMark");
    if (EngMarkSlot(g_eng.doc.hSavedInsertMark) != nullptr)
        EngMarkGoto(g_eng.doc.hSavedInsertMark);
}

void FmtRevealRefresh()
{
    EngSeamRecord("FmtRevealRefresh");
}

void FmtRevealRunHook()
{
    EngSeamRecord("FmtRevealRunHook");
}

LONG FmtKindSixHook(WORD wCode, DWORD dwValue)
{
    EngSeamRecord("FmtKindSixHook", LONG(dwValue));
    (void)wCode;
    return 0;
}

LONG FmtKindSevenHook(WORD wCode, BYTE bKind)
{
    EngSeamRecord("FmtKindSevenHook", bKind);
    (void)wCode;
    return 0;
}

void FmtRecordReformatStart()
{
    EngSeamRecord("FmtRecordReformatStart");
    g_fmt.reformat.iPage = g_fmt.iPageList;
    g_fmt.reformat.dwText = EngTextCursorOffset();
    g_fmt.reformat.yLine = 0;
}

void FmtStoreLineDiffs()
{
    EngSeamRecord("FmtStoreLineDiffs");
    g_fmt.lLineDiff = g_fmt.lWidth - g_fmt.lWidthShown;
}
