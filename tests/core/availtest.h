// availtest.h: a fixture that starts every availability test from a known state: a current
// document in its main text with nothing selected, no window lock, no task, every stand-in at
// rest.
#pragma once

#include "bars/seams.h"
#include "support/gfxeditmode.h"
#include "boxes/seams.h"
#include "codes/seams.h"
#include "commands/seams.h"
#include "core/appseams.h"
#include "core/availability.h"
#include "core/cmdstate.h"
#include "core/cmdtables.h"
#include "core/taskcallback.h"
#include "dialogs/24/seams.h"
#include "docwnd/seams.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "engine/seams.h"
#include "files/odmapath.h"
#include "frame/seams.h"
#include "graphics/seams.h"
#include "merge/seams.h"
#include "objects/seams.h"
#include "print/seams.h"
#include "sgml/seams.h"
#include "tables/seams.h"
#include "tools/seams.h"
#include "valtest.h"

// Whether a stand-in of the engine's neighbours ran since the log was cleared.
inline bool SeamCalled(const char* pszName)
{
    for (const SEAMCALL& c : EngSeamCalls()) {
        if (std::strcmp(c.pszName, pszName) == 0)
            return true;
    }
    return false;
}

// Clears what the availability tests read.
inline void ResetAvailState()
{
    g_eng.doc.wContextKind = 0;
    g_eng.doc.wSelection = 0;
    g_eng.doc.bColumns = 0;
    g_eng.doc.bTableState = 0;
    g_eng.doc.bTableCursor = 0;
    g_eng.doc.bDocMode = 0;
    g_eng.doc.bDocState = 0;
    g_eng.doc.bDisplay = 0;
    g_eng.doc.bCommentNear = 0;
    g_eng.bBlankDoc = 0;
    g_eng.doc.hPendingEdit = 0;
    g_eng.doc.pReview = nullptr;
    g_eng.hDocCurrent = nullptr;
    g_eng.bDragSelect = 0;
    g_eng.bComposing = 0;
    g_eng.bSubstructEdit = 0;
    g_eng.bValidating = 0;
    g_eng.pEditedBox = nullptr;
    g_eng.doc.hSavedInsertMark = kEngMarkNone;
    g_pTaskCallbacks = nullptr;
    EngSeamCallsClear();
    g_appSeams = {};
    g_barSeams = {};
    g_boxSeams = {};
    g_stySeams = {};
    g_edtSeams = {};
    g_dlgRefSeams = {};
    g_vwSeams = {};
    g_engSeams = {};
    g_frmSeams = {};
    FrmSetCurDocWndInfo(nullptr);
    g_gfxSeams = {};
    TestSetGraphicEditMode(0);
    g_mrgSeams = {};
    g_objSeams = {};
    g_prnSeams = {};
    g_sgcSeams = {};
    g_tblSeams = {};
    g_prfSeams = {};
}

class AvailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAvailState();
        g_eng.hDocCurrent = &m_home;   // a document is current
        g_appSeams.cDocWindows = 1;
    }
    void TearDown() override { ResetAvailState(); }

    // Makes a document window with that frame current, with its design-mode word.
    void UseDocWnd(HWND hFrame, DWORD dwDesignMode = 0)
    {
        m_info.frameWnd = hFrame;
        m_info.switchLock = dwDesignMode;
        FrmSetCurDocWndInfo(&m_info);
    }

    DOCSTATE m_home{};      // the current document's home record
    DOCWNDINFO m_info{};    // the current document window's record
};
