// endedits_test.cpp: ending every open edit: the end commands of the open attribute edits in
// their order (with Cancel), the border edit's command by its kind, the graphics line, and the
// in-place object that refuses to close, which leaves the box open and records its error only
// when asked to report.
#include "core/endedits.h"
#include "support/gfxeditmode.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/model/boxlist.h"
#include "boxes/styles/fillstyle.h"
#include "cmdnumbers.h"
#include "core/errreport.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "graphics/gfxseams.h"
#include "objects/inplaceseams.h"
#include "support/seamcalls.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One string for each token caught: the command number, then each parameter value after a space.
// The tests compare it whole, so an extra, missing or misplaced command fails as well.
std::vector<std::string> g_sent;

// Token hook that notes each command: number 430 with one parameter of 0 becomes "430 0".
int Record(CQMToken* pToken)
{
    std::string s = std::to_string(pToken->m_wNumber);
    for (UINT i = 0; i < pToken->m_cParams; ++i)
        s += " " + std::to_string(pToken->m_pParams[i].GetValue());
    g_sent.push_back(s);
    return 0;
}

// Starts each test with no edit open, the hook in place and nothing sent, and undoes in TearDown
// every global that a test may set.
class GfxEndOpenEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngStateShutdown();
        g_sent.clear();
        g_objInPlaceSeams = OBJINPLACESEAMS{};
        TestSetTokenHook(Record);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The hook and the edit pointers go before EngStateShutdown: the pointers lead to static
        // bytes from Open, not to records the engine allocated.
        TestSetTokenHook(nullptr);
        g_eng.pLineSegEdit = nullptr;
        g_eng.pLineStyleEdit = nullptr;
        g_eng.pFillEdit = nullptr;
        g_eng.pBorderEdit = nullptr;
        g_eng.bBorderEditKind = 0;
        TestSetGraphicEditMode(0);
        BoxLists().pCurrent = nullptr;
        g_objInPlaceSeams = OBJINPLACESEAMS{};
        EngStateShutdown();
    }
    // Stand-in records: the edits are open while their pointers are set (never read here).
    template <class T>
    static T* Open()
    {
        // Each T has its own instantiation and so its own buffer, which gives the four edits
        // different non-null addresses.
        alignas(16) static unsigned char s_ab[256];
        return reinterpret_cast<T*>(s_ab);
    }
};

TEST_F(GfxEndOpenEditsTest, EachOpenEditGetsItsEndCommandInOrder)
{
    // The answer is 1 when nothing stands in the way, also when there was nothing to end.
    EXPECT_EQ(GfxEndOpenEdits(FALSE), 1);
    EXPECT_TRUE(g_sent.empty()) << "nothing open, nothing sent";

    g_eng.pLineSegEdit = Open<LINESEGEDIT>();
    g_eng.pLineStyleEdit = Open<LINESTYLEEDIT>();
    g_eng.pFillEdit = Open<FILLEDIT>();
    g_eng.pBorderEdit = Open<BORDEREDIT>();
    g_eng.bBorderEditKind = kBdEditStyle;
    TestSetGraphicEditMode(1);
    EXPECT_EQ(GfxEndOpenEdits(FALSE), 1);
    // Each end command is expected with exactly one parameter, the value 0.
    const auto Sent = [](WORD w) { return std::to_string(w) + " 0"; };
    EXPECT_EQ(g_sent, (std::vector<std::string>{Sent(kCmdLineSegmentEnd), Sent(kCmdLineStyleEnd),
                                                 Sent(kCmdFillStyleEnd), Sent(kCmdBorderStyleEnd),
                                                 Sent(kCmdGraphicsLineEnd)}));
}

TEST_F(GfxEndOpenEditsTest, TheBorderEditEndsByItsKind)
{
    const struct {
        BYTE bKind;
        WORD wCommand;
    } rows[] = {{kBdEditStyle, 0x01AE}, {kBdEditTable, 0x0295}, {kBdEditParagraph, 0x01B1}, {kBdEditPage, 0x01B1}};
    // The hook writes decimal, so 0x01AE is expected as "430 0", 0x0295 as "661 0" and 0x01B1,
    // shared by the paragraph and page kinds, as "433 0".
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.bKind));
        g_sent.clear();
        // Set again for each row, so that no row relies on what the call before did with the
        // pointer.
        g_eng.pBorderEdit = Open<BORDEREDIT>();
        g_eng.bBorderEditKind = r.bKind;
        EXPECT_EQ(GfxEndOpenEdits(FALSE), 1);
        EXPECT_EQ(g_sent, std::vector<std::string>{std::to_string(r.wCommand) + " 0"});
    }
}

TEST_F(GfxEndOpenEditsTest, AnInPlaceObjectThatRefusesToCloseKeepsTheBoxOpen)
{
    BOXINST* pBox = BoxInstNew();
    BoxLists().pCurrent = pBox;
    g_objInPlaceSeams.fRefusesClose = TRUE;
    // Zeroed, so a class of 0 later proves that nothing was recorded.
    ERRORREPORT report{};
    ERRORREPORT* pSaved = g_pAppErrorReport;
    g_pAppErrorReport = &report;
    EXPECT_EQ(GfxEndOpenEdits(FALSE), 0);
    EXPECT_EQ(report.dwClass, 0u) << "no report asked for";
    EXPECT_EQ(GfxEndOpenEdits(TRUE), 0);
    EXPECT_EQ(report.dwClass, DWORD(kGfxEndEditsErrClass));
    EXPECT_EQ(report.dwCode, DWORD(kGfxEndEditsErrCode));
    EXPECT_EQ(BoxLists().pCurrent, pBox) << "the box stays open";
    g_pAppErrorReport = nullptr;
    EXPECT_EQ(GfxEndOpenEdits(TRUE), 0) << "without a report object nothing is recorded";
    // The report is a local, so the global must stop pointing at it before the test returns. The
    // checks above are EXPECT and not ASSERT, so a failure still gets here.
    g_pAppErrorReport = pSaved;
    // The list lets go of the box before it is freed, so pCurrent never points at freed memory.
    BoxLists().pCurrent = nullptr;
    BoxInstFree(pBox);
}

}  // namespace
