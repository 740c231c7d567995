// aligncmd_test.cpp: the align command's start (nothing without a box; the sheet for the current
// box; Cancel moves nothing), the "Change anchors" confirmation, a group of the selection moved as
// one piece, and the column references.
#include "boxes/edit/boxedit.h"

#include "boxes/align/aligncmd.h"
#include "boxes/align/aligndistr.h"
#include "boxes/apphooks.h"
#include "core/regkey.h"
#include "boxes/groups/groups.h"
#include "boxes/model/boxlist.h"
#include "dialogs/22/aligndistrseams.h"
#include "format/breaks/pagestate.h"
#include "format/handlers/columndef.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "support/seamcalls.h"

#include <cstring>

namespace {

class AlignCommand : public BoxEditTest {
protected:
    void SetUp() override
    {
        BoxEditTest::SetUp();
        g_dlgAlignDistrSeams = DLGALIGNDISTRSEAMS{};
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\HideDialogs");
        m_pWasEdited = g_eng.pEditedBox;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_eng.pEditedBox = m_pWasEdited;
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\HideDialogs");
        g_dlgAlignDistrSeams = DLGALIGNDISTRSEAMS{};
        BoxEditTest::TearDown();
    }
    static int Calls(const char* pszName)
    {
        int n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::strcmp(c.pszName, pszName) == 0 ? 1 : 0;
        return n;
    }
    // The command as the graphics editor runs it, with a box selected for editing (the box
    // dialog can be prepared); one left open from the text keeps its own record.
    int Align(CQMToken* pToken)
    {
        if (g_eng.pEditedBox == nullptr)
            g_eng.pEditedBox = &m_edited;
        return BoxAlignDistrDlgProc(pToken);
    }
    ENGEDITEDBOX m_edited{};
    ENGEDITEDBOX* m_pWasEdited = nullptr;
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
    EXPECT_EQ(Align(&tok), 0);
    EXPECT_EQ(g_dlgAlignDistrSeams.cSheets, 0) << "no box: nothing happens";
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    ASSERT_NE(BoxCurrent(), nullptr);
    const BYTES before = Text();
    // No box dialog can be prepared: -1, and no sheet.
    g_eng.pEditedBox = nullptr;
    EXPECT_EQ(BoxAlignDistrDlgProc(&tok), -1);
    EXPECT_EQ(g_dlgAlignDistrSeams.cSheets, 0);
    g_dlgAlignDistrSeams.nSheetResult = IDCANCEL;
    EngSeamCallsClear();
    EXPECT_EQ(Align(&tok), 0);
    EXPECT_EQ(g_dlgAlignDistrSeams.cSheets, 1);
    EXPECT_EQ(Calls("GfxEndBoxDialog"), 1) << "Cancel only ends the box dialog";
    EXPECT_EQ(Calls("GfxSelectBoxByNumber"), 0);
    EXPECT_EQ(g_dlgAlignDistrSeams.cBoxesSeen, 1);
    g_dlgAlignDistrSeams.nSheetResult = IDOK;   // OK without a flag
    EXPECT_EQ(Align(&tok), 0);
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
    BoxLists().wCurrentBox = 2;   // the box the graphics editor has selected
    const WORD cHeld = g_eng.cRefreshHold;
    EngSeamCallsClear();
    EXPECT_EQ(Align(&tok), 0);
    EXPECT_EQ(g_eng.cRefreshHold, cHeld) << "the hold is released";
    EXPECT_EQ(EngSeamLastValue("GfxSelectBoxByNumber"), 2) << "the edited box is selected again";
    EXPECT_EQ(Calls("GfxHideSelectionHandles"), 1);
    EXPECT_EQ(Calls("GfxSendTokenRecordResult"), 6) << "each box's two positions and update go as the box dialog's";
    EXPECT_EQ(EngSeamLastValue("GfxSendTokenRecordResult"), kCmdBoxUpdateDisplay);
    EXPECT_EQ(Calls("GfxEndBoxDialog"), 1);
    // Saving a moved box may give it a new record: the boxes are looked up again.
    ASSERT_NE(BoxFindByNumber(1), nullptr);
    ASSERT_NE(BoxFindByNumber(2), nullptr);
    EXPECT_EQ((*BoxFindByNumber(1))->working.position.wHorzOffset, 1200);
    EXPECT_EQ((*BoxFindByNumber(2))->working.position.wHorzOffset, 1200);
    EXPECT_EQ(BoxCurrent(), nullptr) << "every edit was committed";
    const std::vector<BOXCODESEEN> after = Codes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].data, before[0].data) << "the box not selected keeps its code";
    EXPECT_NE(after[1].data, before[1].data) << "the moved box's code was rewritten";

    // With a box open from the text its edit cannot begin: the command ends with that edit's
    // exception; the box to be moved after it is not moved.
    ASSERT_EQ(Send(kCmdTestBoxEdit, {3}), 0);
    third.pBox = BoxCurrent();
    second.pBox = *BoxFindByNumber(1);
    ASSERT_NE(second.pBox, nullptr);
    third.pNext = &second;
    second.pNext = nullptr;
    BoxLists().pSelection = &third;
    g_dlgAlignDistrSeams.wAlign = kAlignRight | kAlignRefMargins;
    g_fmt.settings.wMarginRight = 1200;
    EXPECT_EQ(Raised([&] { (void)Align(&tok); }), 20526);
    EXPECT_EQ(g_eng.cRefreshHold, cHeld) << "the hold is released when a move throws";
    ASSERT_NE(*BoxFindByNumber(1), nullptr);
    EXPECT_EQ((*BoxFindByNumber(1))->working.position.wHorzOffset, 1200);
    BoxLists().pSelection = nullptr;
    (void)Send(kCmdTestBoxEnd, {0});
}

} // namespace

namespace {

// The three boxes of the document stand at x 3000, 5000 and 7000 (1000 wide), saved so and
// anchored to the page; the selection is built from the given boxes.
class AlignSelection : public AlignCommand {
protected:
    void SetUp() override
    {
        AlignCommand::SetUp();
        Document(0);
        for (LONG n : {1, 2, 3}) {
            ASSERT_EQ(Send(kCmdTestBoxEdit, {n}), 0);
            BOXATTRS& a = BoxCurrent()->working;
            a.position.wHorzOffset = WORD(1000 + 2000 * n);
            a.position.wWidth = 1000;
            a.position.bAnchor = BYTE((a.position.bAnchor & ~kBoxAnchorBits) | kBoxAnchorPage);
            a.position.bAnchorChange = kBoxAnchorBits;
            a.position.wSubMask |= kBoxPosGroupHorz | kBoxPosGroupWidth | kBoxPosGroupAnchor;
            a.wOverride |= kBoxOvPosition;
            ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
        }
        g_dlgAlignDistrSeams.nSheetResult = IDOK;
        g_dlgAlignDistrSeams.nWarningResult = IDOK;
        m_savedPage = g_fmtPg;
    }
    void TearDown() override
    {
        g_fmtPg = m_savedPage;
        BoxGroupListClear();
        ClearSelection();
        AlignCommand::TearDown();
    }
    static BOXINST* Box(int i)
    {
        BOXINST** pp = BoxFindByNumber(WORD(i));
        return pp != nullptr ? *pp : nullptr;
    }
    static void ClearSelection()
    {
        while (BOXSELNODE* p = BoxLists().pSelection) {
            BoxLists().pSelection = p->pNext;
            delete p;
        }
    }
    static void Select(std::initializer_list<int> which)
    {
        ClearSelection();
        for (int i : which) {
            BOXINST* p = Box(i);
            ASSERT_NE(p, nullptr);
            BoxLists().pSelection = new BOXSELNODE{p, BoxLists().pSelection};
        }
    }
    static std::vector<LONG> Xs()
    {
        std::vector<LONG> v;
        for (int i = 0; i < 3; ++i)
            v.push_back(Box(i) != nullptr ? LONG(Box(i)->working.position.wHorzOffset) : -1);
        return v;
    }
    int Run()
    {
        CQMToken tok(kCmdBoxAlignDistrDlgProc);
        return Align(&tok);
    }
    FMTPAGESTATE m_savedPage{};
};

TEST_F(AlignSelection, AGroupMovesAsOnePieceEvenWhereOneOfItsBoxesIsSelected)
{
    // The first two boxes are grouped; only the second of them and the third box are selected.
    Select({0, 1});
    BoxGroupListClear();
    for (int i : {0, 1})
        ASSERT_EQ(BoxGroupListAdd(Box(i)), 1);
    ASSERT_EQ(BoxGroupCreate(0), 1);
    BoxGroupListClear();
    ASSERT_EQ(Xs(), (std::vector<LONG>{3000, 5000, 7000}));
    Select({1, 2});
    g_dlgAlignDistrSeams.wAlign = kAlignLeft | kAlignRefMargins;
    g_fmt.settings.wMarginLeft = 1200;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(g_dlgAlignDistrSeams.cBoxesSeen, 3) << "the group brings its box that was not selected";
    EXPECT_EQ(Xs(), (std::vector<LONG>{1200, 3200, 1200})) << "the group keeps its inner distance";
    EXPECT_EQ(BoxGroupListHead(), nullptr) << "the group selection list is left empty";
}

TEST_F(AlignSelection, ColumnReferencesUseTheColumnEachBoxStandsIn)
{
    // Two columns of 3000 with a gutter of 600 from the left margin 1200: 1200-4200, 4800-7800.
    g_fmt.settings.wMarginLeft = 1200;
    g_fmt.settings.wMarginRight = 1200;
    g_fmtPg.colType = 1;
    g_fmtPg.colCount = 2;
    const BYTE spec[] = {kFmtColUnitAbsolute, 0xB8, 0x0B, kFmtColUnitAbsolute, 0x58, 0x02, kFmtColUnitAbsolute,
                         0xB8, 0x0B};
    std::copy(std::begin(spec), std::end(spec), g_fmtPg.columnSpec);
    struct Row {
        const char* name;
        WORD wAlign;
        WORD wDistribute;
        std::vector<BYTE> columns;   // each box's left column; 0 none (the margins, 1200 to 9000)
        std::vector<LONG> xs;
    };
    const Row rows[] = {
        {"right edge of the box's column", kAlignRight | kAlignRefColumn, 0, {1, 2, 0}, {3200, 6800, 8000}},
        {"centre of the box's column", kAlignHCentre | kAlignRefColumnCentre, 0, {1, 2, 0}, {2200, 5800, 4600}},
        // The first group is the third box (the selection's first): the first box shares its
        // column, the second stays where it is; the span is the column's.
        {"left edges over the first group's column", 0, kDistrLeft | kDistrRefColumn, {1, 2, 1}, {1200, 5000, 3200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (LONG n : {1, 2, 3}) {
            ASSERT_EQ(Send(kCmdTestBoxEdit, {n}), 0);
            BOXATTRS& a = BoxCurrent()->working;
            a.position.wHorzOffset = WORD(1000 + 2000 * n);
            a.position.wWidth = 1000;
            a.position.bLeftColumn = row.columns[size_t(n - 1)];
            a.position.wSubMask |= kBoxPosGroupHorz | kBoxPosGroupWidth;
            ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
        }
        ASSERT_EQ(Box(1)->working.position.bLeftColumn, 2) << "the column was saved";
        Select({0, 1, 2});
        g_dlgAlignDistrSeams.wAlign = row.wAlign;
        g_dlgAlignDistrSeams.wDistribute = row.wDistribute;
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(Xs(), row.xs);
    }
}

} // namespace
