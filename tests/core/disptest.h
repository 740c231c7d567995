// disptest.h: what the error-report, dispatcher, executor and switch tests share: a resource
// file of their own texts, and a fixture that starts every neighbour's state afresh.
#pragma once

#include "bars/featprev/featprev.h"
#include "support/gfxeditmode.h"
#include "codes/styseams.h"
#include "commands/seams.h"
#include "core/appstate.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/idleseams.h"
#include "core/predispatch.h"
#include "core/seamnames.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/22/dlgclasses.h"
#include "display/dspseams.h"
#include "core/revealnotice.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "frame/frmseams.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "merge/seams.h"
#include "objects/macseams.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "platform/win/heap.h"
#include "platform/win/msgbox.h"
#include "print/runstate.h"
#include "support/testhome.h"
#include "tools/toolseams.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// The texts every test of the report sees: the ten built-in messages, the captions, a few
// messages by number and one of the shared module.
inline std::vector<RESMODULE> DispTestModules()
{
    // The lists need not be in number order: 0x5001 is 20481, yet it stands after 20623, because
    // DispTestUseTexts sorts each module before writing it. A new text can be added at any place,
    // but its number should be new within its module.
    return {
        {0,
         {{256, "Result one ^0"}, {258, "No memory ^0"}, {259, "Result four ^0"}, {4077, "Info"}, {4078, "Notice"},
          {4079, "Warning"}, {4080, "Stop"}, {4081, "Stop6"}, {4088, "No level"}, {5482, "m1"}, {5483, "m6"},
          {5484, "m8"}, {5485, "m0"}, {5486, "m2"}, {5487, "Built-in"}, {5488, "m3"}, {5489, "m4"}, {5490, "m5"},
          {5491, "m7"}, {5492, "m9"}, {9000, "Plain message"}, {9001, ":CDA:rest"}, {9002, ":CDA:"},
          {9003, "A ^0 and ^1 and ^0"}, {9004, "Name"}, {9005, ""}, {9006, ":bbb:x"},
          {20500, "Engine ^0"}, {20511, "Quiet"}, {20623, "Replay ^0"}, {0x5001, "Notice ^0"}}},
        {0xFFFB, {{0x8001, "Shared text"}, {0x8002, "shared arg"}}},
    };
}

// Writes the modules out as a real resource file and switches the resource reader to it. The list
// is taken by value, so the sorting below leaves the caller's copy alone. The function has to
// return void because ASSERT_TRUE leaves it with a bare return.
inline void DispTestUseTexts(std::vector<RESMODULE> modules)
{
    for (RESMODULE& m : modules)
        std::sort(m.texts.begin(), m.texts.end(), [](const RESTEXT& a, const RESTEXT& b) { return a.nNumber < b.nNumber; });
    const std::vector<uint8_t> image = ResWriteImage(modules);
    const std::string strPath = TestHome() + "/disp.qrs";
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file. Holding it in a named variable would leave it open, and perhaps partly unwritten,
    // when WresUseFile opens the path below.
    std::ofstream(strPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    ASSERT_TRUE(WresUseFile(strPath.c_str()));
}

// Empties the engine's pending-error stack.
inline void DispTestDrainErrors()
{
    // The limit of 1000 keeps a count that never falls to zero from hanging the whole test run.
    for (int i = 0; i < 1000 && DspErrorCount() != 0; ++i)
        DspPopError(nullptr, 0);
}

inline int SeamCount(const char* pszName)
{
    int n = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        n += std::string(c.pszName) == pszName ? 1 : 0;
    return n;
}

// Every test starts with a fresh report on its own texts and every neighbour's state cleared.
class DispTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the engine is shut down first, then the texts are put in use so that
        // the report is created with them in place. The neighbours are reset last, which also
        // clears errors and logged calls that the creation may have left.
        EngStateShutdown();
        DispTestUseTexts(DispTestModules());
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        ASSERT_TRUE(g_pAppErrorReport->fInitialised);
        ResetNeighbours();
    }
    void TearDown() override
    {
        AppErrorReportFree(g_pAppErrorReport);
        ResetNeighbours();
        EngStateShutdown();
        WresReset();
    }
    // Runs both before and after each test, so a test neither inherits these globals nor hands
    // them on to a test of another fixture. A new global that a test changes belongs in this list.
    static void ResetNeighbours()
    {
        g_tokDispatch = TOKDISPATCHSTATE{};
        g_objSeams.wMacState = 0;
        g_fMacFilePlay = FALSE;
        g_fMacSeamHolding = FALSE;
        g_dwObjContainerState = 0;
        g_mrgSeams.wState = 0;
        g_pFeaturePreview = nullptr;
        g_gfxShapeDraw = GFXSHAPEDRAW{};
        TestSetGraphicEditMode(0);
        g_fFndCaptureMode = FALSE;
        g_edtSeams = EDTSEAMS{};
        g_fAppBeepOnError = FALSE;
        g_fAppStartupUnfinished = FALSE;
        g_fAppReplaying = FALSE;
        g_fAppLinkWindowBusy = FALSE;
        g_fAppTableEnter = FALSE;
        g_dwAppMode = 0;
        g_fPrnOutputJobActive = FALSE;
        g_nDlgModalDepth = 0;
        // The one flag in this list that rests at TRUE; a test of the other case has to clear it
        // after SetUp.
        g_fDlgSeamClassesRegister = TRUE;
        AppDialogClassesReset();
        TestSetTokenHook(nullptr);
        FrmSetCurDocWndInfo(nullptr);
        g_eng.redraw.flags = 0;
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_appIdleRequests = APPIDLEREQUESTS{};
        g_wStySeamNodeKind = 0;
        DBMSetRecordInMacroTask(0);
        DispTestDrainErrors();
        // Removes the head until the list is empty, so it relies on AppUnregisterTaskCallback
        // unlinking the entry it is given.
        while (g_pTaskCallbacks != nullptr)
            AppUnregisterTaskCallback(g_pTaskCallbacks);
        // Stands after the draining and unregistering above, so calls logged by those steps are
        // dropped as well.
        EngSeamCallsClear();
        PlatMsgBoxReset();
        PlatCursorReset();
        PlatHeapFailReset();
        AppErrorClearFatal();
    }
    // The boxes shown so far.
    static std::vector<MSGBOXRECORD> Boxes() { return PlatMsgBoxRecords(256); }
};
