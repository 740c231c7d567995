// edittest.h: the fixture of the clipboard, undo and undelete tests: the selection fixture with
// a current document record and a windowless view (redraws are asked for, nothing is drawn),
// selections made by the selection commands, and the engine's notices read or dropped.
#pragma once

#include "seltest.h"

#include "commands/clipboard.h"
#include "docwnd/clipfile.h"
#include "display/viewstate.h"
#include "objects/clipseams.h"
#include "platform/maker/wio/wio.h"
#include "engine/notices.h"
#include "display/dspstate.h"

#include <vector>

class EditTest : public Selection {
protected:
    using TextTest::Text;
    void SetUp() override
    {
        Selection::SetUp();
        g_eng.hDocCurrent = &m_home;
        m_view.bFlags = kVwFlagWindowless;
        g_dsp.pView = &m_view;
        (void)Notices();
    }
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        g_eng.hDocCurrent = nullptr;
        (void)Notices();
        Selection::TearDown();
    }
    // Selects [dwFrom, dwTo) as characters.
    void Select(DWORD dwFrom, DWORD dwTo)
    {
        MoveTo(dwFrom);
        ASSERT_EQ(Send(0x0003, {1}), 0);
        ExtendTo(dwTo);
    }
    // The queued notices, oldest first; the list is emptied.
    static std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    DOCSTATE m_home{};
    VIEWSTATE m_view{};
};

// The clipboard tests: an empty clipboard at the start, the current clip file closed at the end.
class ClipTest : public EditTest {
protected:
    // Three lines of four letters, "abcd", "efgh" and "ijkl" (hard returns at 4 and 9), with a
    // block selection of kind wKind from dwAnchor to dwCursor (no word extension).
    void MakeBlock(DWORD dwAnchor, DWORD dwCursor, WORD wKind)
    {
        Make({Ch("abcd"), B(0xCC), Ch("efgh"), B(0xCC), Ch("ijkl")}, 0);
        g_eng.doc.fAutoWordSelect = 0;
        Select(dwAnchor, dwCursor);
        g_eng.doc.wSelection = wKind;
    }
    void SetUp() override
    {
        EditTest::SetUp();
        g_edtClip = EDTCLIPSTATE{};
        g_objClipSeams = OBJCLIPSEAMS{};
    }
    void TearDown() override
    {
        if (g_vwClip.pCurrentClip != nullptr)
            wclose(g_vwClip.pCurrentClip);
        g_vwClip.pCurrentClip = nullptr;
        g_edtClip = EDTCLIPSTATE{};
        g_objClipSeams = OBJCLIPSEAMS{};
        EditTest::TearDown();
    }
};
