// aligncmd_test.cpp: the align command's start (nothing without a box; the sheet for the current
// box; Cancel moves nothing) and the "Change anchors" confirmation.
#include "boxes/edit/boxedit.h"

#include "boxes/align/aligncmd.h"
#include "boxes/align/aligndistr.h"
#include "boxes/apphooks.h"
#include "core/regkey.h"
#include "dialogs/22/aligndistrseams.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"

namespace {

class AlignCommand : public BoxEditTest {
protected:
    void SetUp() override
    {
        BoxEditTest::SetUp();
        g_dlgAlignDistrSeams = DLGALIGNDISTRSEAMS{};
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\HideDialogs");
    }
    void TearDown() override
    {
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\HideDialogs");
        g_dlgAlignDistrSeams = DLGALIGNDISTRSEAMS{};
        BoxEditTest::TearDown();
    }
    static DWORD ChangeAnchors()
    {
        CSysRegKey key(kBoxHideDialogsKey);
        DWORD dw = 0;
        (void)SysRegReadDword(key, kBoxChangeAnchorsValue, 0, &dw, FALSE);
        return dw;
    }
};

TEST_F(AlignCommand, TheSheetRunsForTheCurrentBoxAndCancelMovesNothing)
{
    Document(0);
    CQMToken tok(kCmdBoxAlignDistrDlgProc);
    EXPECT_EQ(BoxAlignDistrDlgProc(&tok), 0);
    EXPECT_EQ(g_dlgAlignDistrSeams.cSheets, 0) << "no box: nothing happens";
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    ASSERT_NE(BoxCurrent(), nullptr);
    const BYTES before = Text();
    g_dlgAlignDistrSeams.nSheetResult = IDCANCEL;
    EXPECT_EQ(BoxAlignDistrDlgProc(&tok), 0);
    EXPECT_EQ(g_dlgAlignDistrSeams.cSheets, 1);
    EXPECT_EQ(g_dlgAlignDistrSeams.cBoxesSeen, 1);
    g_dlgAlignDistrSeams.nSheetResult = IDOK;   // OK without a flag
    EXPECT_EQ(BoxAlignDistrDlgProc(&tok), 0);
    EXPECT_EQ(g_dlgAlignDistrSeams.cWarnings, 0);
    EXPECT_EQ(Text(), before);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

TEST_F(AlignCommand, ChangeAnchorsDecidesWhetherTheWarningShows)
{
    // Not set: the warning; Cancel stops.
    g_dlgAlignDistrSeams.nWarningResult = IDCANCEL;
    EXPECT_FALSE(BoxAlignConfirmAnchors());
    EXPECT_EQ(g_dlgAlignDistrSeams.cWarnings, 1);
    // OK without the box ticked: on, nothing written.
    g_dlgAlignDistrSeams.nWarningResult = IDOK;
    EXPECT_TRUE(BoxAlignConfirmAnchors());
    EXPECT_EQ(g_dlgAlignDistrSeams.cWarnings, 2);
    EXPECT_EQ(ChangeAnchors(), 0u);
    // Ticked: the value is made.
    g_dlgAlignDistrSeams.fDontShowAgain = TRUE;
    EXPECT_TRUE(BoxAlignConfirmAnchors());
    EXPECT_EQ(ChangeAnchors(), 1u);
    // Set: no warning at all.
    g_dlgAlignDistrSeams.nWarningResult = IDCANCEL;
    EXPECT_TRUE(BoxAlignConfirmAnchors());
    EXPECT_EQ(g_dlgAlignDistrSeams.cWarnings, 3);
}

} // namespace

namespace {

TEST_F(AlignCommand, AligningMovesTheBoxThroughItsPositionCommands)
{
    Document(0);
    // The second and third boxes stand at 3000 and 5000, saved so; both are selected.
    for (LONG n : {2, 3}) {
        ASSERT_EQ(Send(kCmdTestBoxEdit, {n}), 0);
        BOXPOSITIONATTR& pos = BoxCurrent()->working.position;
        pos.wHorzOffset = WORD(n == 2 ? 3000 : 5000);
        pos.wWidth = 1000;
        pos.wSubMask |= kBoxPosGroupHorz | kBoxPosGroupWidth;
        BoxCurrent()->working.wOverride |= 0x4000;
        ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    }
    BOXINST* pSecond = *BoxFindByNumber(1);
    BOXINST* pThird = *BoxFindByNumber(2);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pThird, nullptr);
    BOXSELNODE third{pThird, nullptr};
    BOXSELNODE second{pSecond, &third};
    BoxLists().pSelection = &second;
    g_dlgAlignDistrSeams.nSheetResult = IDOK;
    g_dlgAlignDistrSeams.wAlign = kAlignLeft | kAlignRefMargins;
    g_dlgAlignDistrSeams.nWarningResult = IDOK;
    g_fmt.settings.wMarginLeft = 1200;
    const std::vector<BOXCODESEEN> before = Codes();
    CQMToken tok(kCmdBoxAlignDistrDlgProc);
    EXPECT_EQ(BoxAlignDistrDlgProc(&tok), 0);
    EXPECT_EQ(pSecond->working.position.wHorzOffset, 1200);
    EXPECT_EQ(pThird->working.position.wHorzOffset, 1200);
    EXPECT_EQ(BoxCurrent(), nullptr) << "every edit was committed";
    const std::vector<BOXCODESEEN> after = Codes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].data, before[0].data) << "the box not selected keeps its code";
    EXPECT_NE(after[1].data, before[1].data) << "the moved box's code was rewritten";

    // With a box open from the text the boxes' edits cannot begin: the command ends with that
    // edit's exception and moves nothing.
    ASSERT_EQ(Send(kCmdTestBoxEdit, {3}), 0);
    third.pBox = BoxCurrent();
    second.pBox = *BoxFindByNumber(1);
    ASSERT_NE(second.pBox, nullptr);
    g_dlgAlignDistrSeams.wAlign = kAlignRight | kAlignRefMargins;
    g_fmt.settings.wMarginRight = 1200;
    EXPECT_EQ(Raised([&] { (void)BoxAlignDistrDlgProc(&tok); }), 20526);
    ASSERT_NE(*BoxFindByNumber(1), nullptr);
    EXPECT_EQ((*BoxFindByNumber(1))->working.position.wHorzOffset, 1200);
    BoxLists().pSelection = nullptr;
    (void)Send(kCmdTestBoxEnd, {0});
}

} // namespace
