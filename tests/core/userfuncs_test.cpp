// userfuncs_test.cpp: the user functions of document events: which windows run them, the block a
// declined template leaves and its end, and what an association's name runs.
#include "core/seamnames.h"
#include "core/startdoc.h"

#include "core/userfuncs.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "format/cmdseams.h"
#include "objects/shellseams.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/datastore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A data store of macros whose names the associations point at, as a template holds them.
class MacroStore {
public:
    MacroStore() : m_pFile(wtopen(kWioRead | kWioWrite)), m_pArea(newPrefixArea())
    {
        m_wStore = WdsDataStoreOpenPFA(m_pArea, m_pFile, kWdsModeRead);
    }
    ~MacroStore()
    {
        (void)WdsDataStoreClose(m_wStore);
        freePrefixArea(m_pArea);
        wclose(m_pFile);
    }
    WORD Store() const { return m_wStore; }
    // Associates event nEvent with the macro named pszName (null: clears the association).
    void Associate(int nEvent, const char* pszName)
    {
        QMIDASSOCSET set;
        set.entries[kQmidAssocMacro] =
            QMIDASSOCENTRY{pszName != nullptr ? LONG(WORD(Item(pszName))) : kQmidAssocClear, m_wStore};
        ASSERT_TRUE(QmidAssociationSet(WORD(nEvent), &set));
    }
    // The item of the macro named pszName, added on first use.
    DWORD Item(const char* pszName)
    {
        WCHAR16 aw[64] = {};
        Q6azTowzN(aw, pszName, 63);
        WORD wId = WdsGetID(m_wStore, kMacroType, aw, -1);
        if (wId == kWdsNoId)
            wId = WdsAdd(m_wStore, kMacroType, aw, -1, nullptr, 0);
        EXPECT_NE(wId, kWdsNoId) << pszName;
        return WdsItem(m_wStore, wId);
    }

private:
    static constexpr WORD kMacroType = 0x8009;
    WFILE* m_pFile;
    PFXAREA* m_pArea;
    WORD m_wStore = 0;
};

class UserFunctionsTest : public ::testing::Test {
protected:
    CStartDocWnd m_docWnd;
    MacroStore m_macros;
    WORD m_wSlotStore = 0;
    // The window's document slot holds the macro store, as a template's slot holds its store.
    DOCSLOT& Slot() { return EngDocSlotTable()[FmtCurrentWindowDocSlot()]; }
    void SetUp() override
    {
        m_docWnd.Attach();
        m_wSlotStore = Slot().wDataStore;
        Slot().wDataStore = m_macros.Store();
        for (int nEvent : {0x101, 0x102, 0x105})
            m_macros.Associate(nEvent, "Greeting");
        g_objShellSeams.wUserFunctionId = 7;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        Slot().wDataStore = m_wSlotStore;
        m_docWnd.Detach();
        g_objShellSeams = OBJSHELLSEAMS{};
    }
    // What the event ran: "function", "filler" (the template fill, which first hides the
    // selection handles), or "" (nothing).
    static std::string Ran()
    {
        const std::vector<std::string> names = SeamNames();
        const auto has = [&names](const char* psz) { return std::find(names.begin(), names.end(), psz) != names.end(); };
        if (has("QmidUserThetaInvoke"))
            return "function";
        if (has("GfxHideSelectionHandles"))
            return "filler";
        return "";
    }
};

TEST_F(UserFunctionsTest, TheEventRunsWhatItsAssociationNames)
{
    struct ROW {
        const char* name;
        bool fWindow;
        int nFrameKind;
        int nEvent;
        bool fAssociated;
        const char* pszName;
        const char* pszRan;
    } rows[] = {
        {"no document window", false, 0, 0x101, true, "Greeting", ""},
        {"a user function", true, 0, 0x101, true, "Greeting", "function"},
        {"no association", true, 0, 0x101, false, "Greeting", ""},
        {"the template filler in capitals", true, 0, 0x102, true, "<DFiller>", "filler"},
        {"a longer name is a function", true, 0, 0x102, true, "<dfiller>x", "function"},
        {"a template window runs 261 only", true, 1, 0x101, true, "Greeting", ""},
        {"and 261 there", true, 1, 0x105, true, "Greeting", "function"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngSeamCallsClear();
        if (row.fWindow)
            m_docWnd.Attach();
        else
            FrmSetCurDocWndInfo(nullptr);
        m_docWnd.m_info.documentKind = row.nFrameKind;
        m_macros.Associate(row.nEvent, row.fAssociated ? row.pszName : nullptr);
        AppRunEventUserFunction(row.nEvent);
        EXPECT_EQ(Ran(), row.pszRan);
        EXPECT_EQ(g_eng.fRunningUserFunction, 0) << "set only around the call";
    }
}

// A blocked window runs nothing; event 265 ends the block, so the next event runs.
TEST_F(UserFunctionsTest, EventTwoSixtyFiveEndsTheBlock)
{
    AppBlockUserFunctions(m_docWnd.m_hWnd, 1);
    AppRunEventUserFunction(0x101);
    EXPECT_EQ(Ran(), "");
    AppRunEventUserFunction(kAppEventEndsBlock);
    EXPECT_EQ(Ran(), "") << "the ending event itself is still blocked";
    EXPECT_EQ(AppUserFunctionBlockCount(), 0u);
    AppRunEventUserFunction(0x101);
    EXPECT_EQ(Ran(), "function");
}

// A window destroyed without event 265 leaves no entry behind for a window that later gets the
// same handle.
TEST_F(UserFunctionsTest, ADestroyedWindowTakesItsBlockWithIt)
{
    const HWND hOther = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    AppBlockUserFunctions(m_docWnd.m_hWnd, 1);
    AppBlockUserFunctions(hOther, 1);
    EXPECT_EQ(AppUserFunctionBlockCount(), 2u);
    DestroyWindow(hOther);
    EXPECT_EQ(AppUserFunctionBlockCount(), 1u);
    m_docWnd.Detach();
    EXPECT_EQ(AppUserFunctionBlockCount(), 0u);
}

}   // namespace
