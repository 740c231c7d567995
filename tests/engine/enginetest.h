// enginetest.h: the fixture of engine tests: every test starts with a fresh engine state and
// ends by shutting the engine down, so that no list, pool or heap outlives it.
#pragma once

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "format/fonts/fontdoc.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/heap.h"
#include "sgml/seams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The formatter's page counter counts the page records before the cursor's: this makes the page
// list's current record the one with index wPages for the test's scope, an empty page record
// (whole, for the routines that read the current page).
class ScopedPageCounter {
public:
    explicit ScopedPageCounter(WORD wPages)
        : m_list(g_eng.doc.aLists[kDspListPages]), m_iSaved(m_list.iCurrent), m_pSaved(m_list.pCurrent)
    {
        Set(wPages);
    }
    ~ScopedPageCounter()
    {
        m_list.iCurrent = m_iSaved;
        m_list.pCurrent = m_pSaved;
    }
    ScopedPageCounter(const ScopedPageCounter&) = delete;
    ScopedPageCounter& operator=(const ScopedPageCounter&) = delete;
    void Set(WORD wPages)
    {
        m_list.iCurrent = wPages;
        m_list.pCurrent = m_abPage;
    }

private:
    DAMLIST& m_list;
    DWORD m_iSaved;
    BYTE* m_pSaved;
    alignas(DSPPAGE) BYTE m_abPage[sizeof(DSPPAGE)]{};
};

// The names of the stand-ins called since the last look, oldest first; clears the record.
inline std::vector<std::string> SeamCallNames()
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls())
        v.emplace_back(c.pszName);
    EngSeamCallsClear();
    return v;
}

// The values recorded by the calls into the stand-in named name since the last clear, in order.
inline std::vector<LONG> SeamValues(const std::string& name)
{
    std::vector<LONG> v;
    for (const SEAMCALL& c : EngSeamCalls()) {
        if (name == c.pszName)
            v.push_back(c.lValue);
    }
    return v;
}
// The fonts of a hand-made document: a printer view of the document and the font-services
// record it is bound to, with a font document of its own, so that selecting it succeeds.
struct TESTDOCFONTS {
    VIEWSTATE view{};
    FNTDOCREC rec{};
    COFTDocument fontDoc{nullptr, nullptr};
    void Attach(DOCSTATE& d)
    {
        view.hDoc = &d;
        rec.fontDoc = &fontDoc;
        d.pPrinterView = &view;
        d.fontRecord = &rec;
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngStateShutdown();
        g_fmt.lineListNumber = 0;
        g_sgcSeams = {};   // no test inherits an SGML document from the one before
        EngSeamCallsClear();   // nor the stand-in calls an earlier test left unread
    }
    void TearDown() override
    {
        PlatHeapFailReset();
        EngStateShutdown();
    }

    // The codes of the queued notices, oldest first.
    static std::vector<WORD> NoticeCodes()
    {
        std::vector<WORD> v;
        for (DWORD i = 0; i < g_eng.noticeList.cRecords; ++i) {
            ENGNOTICE n{};
            EXPECT_TRUE(DAMcopy(&g_eng.noticeList, i, &n));
            v.push_back(n.wCode);
        }
        return v;
    }
};
