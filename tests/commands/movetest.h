// movetest.h: the fixture of the cursor-move tests: the selection fixture's text with a current
// document, the movement settings fresh, and the commands sent through the product-command
// executor so that the goal column's carry bytes age between them.
#pragma once

#include "seltest.h"

#include "core/exec.h"
#include "core/settingreaders.h"
#include "docwnd/statusbox.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "engine/seamlog.h"

// A cancel left over from an earlier operation, which the status handling clears when a new
// operation opens it.
inline void StatusArm()
{
    g_vwStatusBox = VWSTATUSBOX{};
    g_vwWnd.fStatusCancel = TRUE;
}
// Ends the status handling a command opened and the window lock it began. The main loop would
// end the lock once the command returned; a test that calls a command's routine directly must, or
// every later command is refused as the window stays locked.
inline void StatusEnd()
{
    g_vwWnd.fStatusCancel = FALSE;
    g_vwStatusBox = VWSTATUSBOX{};
    while (g_vwWnd.cWindowLock > 0)
        (void)CmdEndWindowLock();
}
// Whether the status handling opened since StatusArm; the window lock it began is ended.
inline bool StatusOpened()
{
    const bool bOpened = g_vwWnd.fStatusCancel == FALSE;
    StatusEnd();
    return bOpened;
}

// A hard return and a soft space.
inline constexpr BYTE kHrt = 0xCC;
inline constexpr BYTE kSp = 0x80;

class Moves : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        g_appEnvSettings.fOldStyleSelection = 0;
        g_eng.bMoveOptions = 0;
        g_eng.fHorzMoveMemory = 0;
        g_eng.bPairedCodeState = 0;
        g_eng.pView = nullptr;
        g_eng.hDocCurrent = &m_home;   // a current document whose block is g_eng.doc
    }
    void TearDown() override
    {
        g_eng.hDocCurrent = nullptr;
        g_appEnvSettings.fOldStyleSelection = 0;
        g_eng.bMoveOptions = 0;
        g_eng.pView = nullptr;
        Selection::TearDown();
    }
    static int Exec(WORD wNumber, std::initializer_list<LONG> params = {})
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return TokExecProductCommand(&tok);
    }
    static bool SlideBack() { return (g_eng.bSlideFlags & kEngSlideBack) != 0; }
    DOCSTATE m_home{};
};
