// checkstate_test.cpp: the check and radio states of the switching commands over a given
// program state, and the one sort of the command list.
#include "bars/checkstate.h"

#include "cmdnumbers.h"
#include "codes/outline.h"
#include "codes/outlinecmds.h"
#include "core/itemstate.h"
#include "core/hidebars.h"
#include "core/settingreaders.h"
#include "docwnd/quickformat.h"
#include "docwnd/shadowcursor.h"
#include "engine/engstate.h"
#include "engine/cursorstate.h"
#include "engine/fmtstaterec.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/spans.h"
#include "frame/assistant/vantelmgr.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/seams.h"
#include "tables/tblpos.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/xcmds.h"
#include "tools/asyougo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A state put in place and the commands of a group it checks; the others of the group stay off.
struct CHECKROW {
    const char* name;
    // Changes only what differs from the reset state; it runs after the reset, so nothing carries
    // over from the row before.
    std::function<void()> set;
    // Must be a subset of the group: a command named here but missing from the group is never
    // asked, and the row would pass without testing it.
    std::vector<WORD> on;
};
// Each row from the state reset() leaves: its commands on, every other command of the group off.
void ExpectEachRowChecksItsOwn(const std::vector<WORD>& group, const std::vector<CHECKROW>& rows,
                               const std::function<void()>& reset)
{
    // The state of the last row is still in place on return, so the caller has to restore every
    // global that the rows or the reset write.
    for (const CHECKROW& r : rows) {
        SCOPED_TRACE(r.name);
        reset();
        r.set();
        for (const WORD w : group) {
            SCOPED_TRACE(w);
            const bool fOn = std::find(r.on.begin(), r.on.end(), w) != r.on.end();
            // Off is 0x01000000, not 0: a command that is not in the list answers 0 and so fails
            // here even when it is expected to be off.
            EXPECT_EQ(BarQueryCommandCheckNumber(w), fOn ? 0x10000000u : 0x01000000u);
        }
    }
}

TEST(CheckState, EachRuleAnswersItsWordForTheStateItReads)
{
    // These states are handed straight to BarCommandCheckOf, so this test neither reads nor
    // changes the program's globals for them. The default-built one serves the rows where nothing
    // is on, selected or open.
    BARCHECKSTATE none;
    BARCHECKSTATE page;
    page.bViewMode = 2;
    page.nJustification = 2;
    // The two bits make the bold and italic rows answer on while shadow stays off.
    page.wAttributes = 0x1000 | 0x0100;
    // One bit of the 0x4800 mask is enough: 0x0800 & 0x4800 is 0x0800, not zero.
    page.wUnderline = 0x0800;
    page.fPropertyBarShown = TRUE;
    page.nProofMode = 2;
    page.bTableTools = 0x04;
    page.on.insert(kCmdTypeoverKey);
    // The states build on each other by copying, so a field set on page after this line would not
    // reach the copies.
    BARCHECKSTATE twoPages = page;
    twoPages.fTwoPagePanes = TRUE;
    BARCHECKSTATE viewFlag = twoPages;
    // Both the two-page panes and the full-page zoom are set in this state as well, so its two
    // rows show that bit 0 overrides them.
    viewFlag.bViewFlags = 0x01;
    viewFlag.wFullPageZoom = 1;
    BARCHECKSTATE zoomed = page;
    zoomed.wFullPageZoom = 1;
    BARCHECKSTATE selected;
    selected.fSelection = TRUE;
    struct ROW {
        const char* name;
        WORD wCommand;
        const BARCHECKSTATE* pState;
        DWORD dwExpected;
    } rows[] = {
        {"FileSave is not listed", kCmdFileSave, &page, 0},
        {"bold on", kCmdBoldKey, &page, 0x10000000},
        {"italic on", kCmdFontItalicToggle, &page, 0x10000000},
        {"shadow off", kCmdFontShadowToggle, &page, 0x01000000},
        {"underline: 0x4800 of the underline word", kCmdFontUnderlineToggle, &page, 0x10000000},
        {"underline off", kCmdFontUnderlineToggle, &none, 0x01000000},
        {"page view selected", kCmdViewPage, &page, 0x11100000},
        {"draft view not selected", kCmdViewDraft, &page, 0x01100000},
        {"page view unselected while two pages show", kCmdViewPage, &twoPages, 0x01100000},
        {"two pages selected", kCmdViewTwoPage, &twoPages, 0x11100000},
        {"two pages unselected under view-flags bit 0, panes or not", kCmdViewTwoPage, &viewFlag, 0x01100000},
        {"full page zoom", kCmdPageZoomFull, &zoomed, 0x10000000},
        {"full page zoom off under view-flags bit 0", kCmdPageZoomFull, &viewFlag, 0x01000000},
        {"centre justification", kCmdJustifyCenter, &page, 0x10000000},
        {"left justification off", kCmdJustifyLeft, &page, 0x01000000},
        {"the property bar shown", kCmdPowerBarShow, &page, 0x10000000},
        {"grammar as you go", kCmdProofReadGrammar, &page, 0x11100000},
        {"spelling as you go unselected", kCmdSpellAsYouGo, &page, 0x01100000},
        {"split row tool", kCmdTableSplitRowTool, &page, 0x10000000},
        {"join cell tool off", kCmdTableJoinCellTool, &page, 0x01000000},
        {"typeover on", kCmdTypeoverKey, &page, 0x10000000},
        {"HighlightRemove with nothing to remove", kCmdHighlightRemove, &none, 0x00020000},
        {"HighlightRemove with a selection", kCmdHighlightRemove, &selected, 0x01000000},
        {"0x8B73 has no rule", 0x8B73, &page, 0xFFFFFFFF},
        {"a window item without a window", 0xFF00, &none, 0x01000000},
        {"past the window items", 0xFF09, &none, 0},
    };
    // A plain item answers 0x10000000 when checked and 0x01000000 when not. A radio item adds
    // 0x00100000 and keeps 0x01000000 when selected, giving 0x01100000 and 0x11100000. Zero means
    // the command is not listed, and 0xFFFFFFFF that it is listed but has no rule, so the two must
    // not be confused.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(BarCommandCheckOf(r.wCommand, *r.pState), r.dwExpected);
    }
}

TEST(CheckState, TheShadowCursorAndHideBarsReadTheirOwnSettings)
{
    const DWORD dwOn = g_vwShadow.dwOn;
    const BOOL fHidden = g_appHideBars.fActive;
    // All four pairs are tried, so a rule that read the other one's setting would fail in the two
    // mixed cases.
    for (const DWORD dw : {0u, 1u}) {
        for (const BOOL f : {FALSE, TRUE}) {
            g_vwShadow.dwOn = dw;
            g_appHideBars.fActive = f;
            EXPECT_EQ(BarQueryCommandCheckNumber(kCmdShadowCursorShow), dw != 0 ? 0x10000000u : 0x01000000u);
            EXPECT_EQ(BarQueryCommandCheckNumber(kCmdHideBars), f ? 0x10000000u : 0x01000000u);
        }
    }
    // The checks above are EXPECTs, which do not leave the test, so the saved values are put back
    // after a failure too.
    g_vwShadow.dwOn = dwOn;
    g_appHideBars.fActive = fHidden;
}

TEST(CheckState, TheSwitchesOfOneProgramSettingReadIt)
{
    // The switches whose state is one setting of the program: each answers on and off with it.
    struct SWITCH {
        const char* name;
        WORD wCommand;
        std::function<void(bool)> set;
    } switches[] = {
        {"print preview", kCmdPrintPreview, [](bool f) { g_appPreview.fOn = f ? TRUE : FALSE; }},
        {"Display Quicktips", kCmdToggleToolTips, [](bool f) { g_appEnvSettings.fDisplayQuicktips = f ? 1 : 0; }},
        {"drag to create tables", kCmdTableDragToCreate, [](bool f) { g_appTableSettings.fDragToCreate = f ? 1 : 0; }},
        {"the outline's level icons", kCmdPropOutlShowIcons,
         [](bool f) { g_styOutline.bDisplay = BYTE(f ? 0x03 : 0x01); }},
        {"the table guides setting", kCmdTableGridLinesToggle,
         [](bool f) { g_eng.bTableGuides = BYTE(f ? 0x03 : 0x02); }},
    };
    const BYTE bGuides = g_eng.bTableGuides;
    const BOOL fPreview = g_appPreview.fOn;
    const DWORD fTips = g_appEnvSettings.fDisplayQuicktips;
    const DWORD fDrag = g_appTableSettings.fDragToCreate;
    const BYTE bDisplay = g_styOutline.bDisplay;
    // The two byte settings keep another bit set in both states: the icons go from 0x01 to 0x03
    // and the guides from 0x02 to 0x03. A rule that only asked whether the byte is zero would fail
    // on the off case.
    for (const SWITCH& sw : switches) {
        SCOPED_TRACE(sw.name);
        for (const bool f : {false, true}) {
            sw.set(f);
            EXPECT_EQ(BarQueryCommandCheckNumber(sw.wCommand), f ? 0x10000000u : 0x01000000u);
        }
    }
    g_appPreview.fOn = fPreview;
    g_appEnvSettings.fDisplayQuicktips = fTips;
    g_appTableSettings.fDragToCreate = fDrag;
    g_styOutline.bDisplay = bDisplay;
    g_eng.bTableGuides = bGuides;
    // The as-you-go proofing items are one radio group over the mode bits.
    const BYTE bMode = g_prfAsYouGo.bMode;
    struct ROW {
        BYTE bMode;
        WORD wSelected;
    } rows[] = {{0, kCmdProofReadAsYouGoOff}, {1, kCmdSpellAsYouGo}, {3, kCmdProofReadGrammar}, {2, kCmdProofReadGrammar}};
    // Modes 2 and 3 both select the grammar item, so 0x02 decides before 0x01 is looked at. In
    // every mode one item of the three is selected and the other two are not.
    for (const ROW& r : rows) {
        SCOPED_TRACE(int(r.bMode));
        g_prfAsYouGo.bMode = r.bMode;
        for (const WORD w : {kCmdProofReadAsYouGoOff, kCmdSpellAsYouGo, kCmdProofReadGrammar})
            EXPECT_EQ(BarQueryCommandCheckNumber(w), w == r.wSelected ? 0x11100000u : 0x01100000u);
    }
    g_prfAsYouGo.bMode = bMode;
    // The assistant is on while its panel is open.
    ASSERT_EQ(FrmAssistantManager(), nullptr);
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdOmniguide), 0x01000000u);
    alignas(16) static unsigned char s_panel[8];   // never used through the pointer: only its presence counts
    FrmSetAssistantManager(reinterpret_cast<CVantelManager*>(s_panel));
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdOmniguide), 0x10000000u);
    // Null is what the assert above found, so this restores the old value. The buffer is no real
    // manager and must not stay set for later code that would call through it.
    FrmSetAssistantManager(nullptr);
    // The active window fitted to its full page checks the full-page zoom; any other fit does not.
    DOCWNDINFO info{};
    DOCWNDINFO* const pSavedInfo = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&info);
    const BYTE bFlags = g_eng.doc.bViewFlags;
    // Bit 0 of the view flags turns the full-page zoom mark off, so it is cleared before the fit
    // alone can decide the answer.
    g_eng.doc.bViewFlags = 0;
    for (const WORD wFit : {kFitPercentage, kFitMarginWidth, kFitFullPage}) {
        info.fitZoom = wFit;
        EXPECT_EQ(BarQueryCommandCheckNumber(kCmdPageZoomFull), wFit == kFitFullPage ? 0x10000000u : 0x01000000u);
    }
    // The window's table indicators: shown checks the item; hidden by the formula bar does not.
    for (const DWORD dwState : {kIndicatorsNone, kIndicatorsShown, kIndicatorsHiddenByFormulaBar}) {
        info.indicatorState = dwState;
        EXPECT_EQ(BarQueryCommandCheckNumber(kCmdTableRowColIndicators),
                  dwState == kIndicatorsShown ? 0x10000000u : 0x01000000u) << dwState;
    }
    // The fit loop ended on kFitFullPage and info still holds it, so the mark would show without
    // this bit. Reordering that loop would take the meaning out of the next check.
    g_eng.doc.bViewFlags = 0x01;
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdPageZoomFull), 0x01000000u) << "bit 0 of the view flags";
    g_eng.doc.bViewFlags = bFlags;
    // info is a local, so the pointer to it has to be replaced before the test returns.
    FrmSetCurDocWndInfo(pSavedInfo);
}

TEST(CheckState, MacroOutlineBodyAndDesignModeSwitchesReadTheirOwnState)
{
    // Each state checks exactly its own commands: the others of the group stay off.
    DOCWNDINFO info{};
    DOCWNDINFO* const pSavedInfo = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&info);
    const WORD wMacState = g_objSeams.wMacState;
    const BOOL fPaused = g_objSeams.fPaused;
    const BYTE bBody = g_bBodyShown;
    // This number has to answer as kCmdPropOutlShowHideBody does; both follow the one body flag.
    constexpr WORD kShowHideBody2 = 0x8602;
    // kCmdMacroPlayDlg is in no row's list of checked commands: it has to stay off throughout,
    // even while a macro is playing.
    const std::vector<WORD> group = {kCmdMacroRecordStartDlg, kCmdTemplateMacroRecordStartDlg, kCmdMacroRecordQuick,
                                     kCmdMacroPause,          kCmdPropOutlShowHideBody,       kShowHideBody2,
                                     kCmdVisualBasicMode,     kCmdMacroPlayDlg};
    const std::vector<CHECKROW> rows = {
        {"nothing set", [] {}, {}},
        {"recording", [] { g_objSeams.wMacState = kMacRecording; },
         {kCmdMacroRecordStartDlg, kCmdTemplateMacroRecordStartDlg, kCmdMacroRecordQuick}},
        {"playing is not recording", [] { g_objSeams.wMacState = kMacPlaying; }, {}},
        {"paused", [] { g_objSeams.fPaused = TRUE; }, {kCmdMacroPause}},
        {"body text shown", [] { g_bBodyShown = 1; }, {kCmdPropOutlShowHideBody, kShowHideBody2}},
        {"design mode", [&info] { info.switchLock = 1; }, {kCmdVisualBasicMode}},
    };
    // Clears everything the rows can set, so "nothing set" really starts from nothing and a paused
    // macro does not leak into the body text row.
    ExpectEachRowChecksItsOwn(group, rows, [&info] {
        g_objSeams.wMacState = 0;
        g_objSeams.fPaused = FALSE;
        g_bBodyShown = 0;
        info.switchLock = 0;
    });
    g_objSeams.wMacState = wMacState;
    g_objSeams.fPaused = fPaused;
    g_bBodyShown = bBody;
    FrmSetCurDocWndInfo(pSavedInfo);
}

TEST(CheckState, TheTableToolsQuickFormatBlockAndLockSwitchesReadTheirOwnState)
{
    // Each state checks exactly its own commands: the others of the group stay off.
    DOCSTATE doc{};
    DOCSTATE* const pSavedDoc = g_eng.pDocCur;
    const BYTE bTools = g_bTblTools;
    const DWORD dwQf = g_vwQf.dwMode;
    const BYTE bProtect = g_fmt.settings.bProtect;
    const BYTE bTableFlags = g_fmtTbl.tableFlags;
    const BYTE bTableState = g_eng.doc.bTableState;
    // The split-row and split-column tools are checked in no row. They are here to show that the
    // join and split-both tools do not mark them as well.
    const std::vector<WORD> group = {kCmdTableJoinCellTool,       kCmdTableSplitRowTool,  kCmdTableSplitColumnTool,
                                     kCmdTableSplitColumnsAndRowsTool, kCmdQuickFormatToggle, kCmdBlockProtectToggle,
                                     kCmdTableDisableLocksToggle};
    // Block protection and the cell locks each depend on more than one condition, so their rows
    // come with counterparts that lack one. Protection needs a document and the open bit; the
    // locks item needs the setting and a table.
    const std::vector<CHECKROW> rows = {
        {"nothing set", [] {}, {}},
        {"the join tool", [] { g_bTblTools = kTblToolJoinCells; }, {kCmdTableJoinCellTool}},
        {"the split-both tool", [] { g_bTblTools = kTblToolSplitBoth; }, {kCmdTableSplitColumnsAndRowsTool}},
        {"the formula bar's point mode is no tool", [] { g_bTblTools = kTblToolPointMode; }, {}},
        {"QuickFormat copying attributes", [] { g_vwQf.dwMode = kVwQfAttributes; }, {kCmdQuickFormatToggle}},
        {"a block protection open", [&doc] { g_eng.pDocCur = &doc; g_fmt.settings.bProtect = kFmtBlockOpen | kFmtBlockUncrossed; },
         {kCmdBlockProtectToggle}},
        {"a block state without an open block", [&doc] { g_eng.pDocCur = &doc; g_fmt.settings.bProtect = kFmtBlockInColumns; },
         {}},
        {"an open block without a document", [] { g_fmt.settings.bProtect = kFmtBlockOpen; }, {}},
        {"the cell locks off in a table",
         [&doc] {
             g_eng.pDocCur = &doc;
             g_eng.doc.bTableState = kEngTableIn;
             g_fmtTbl.tableFlags = kTblOptLocksOff;
         },
         {kCmdTableDisableLocksToggle}},
        {"the locks setting outside a table", [&doc] { g_eng.pDocCur = &doc; g_fmtTbl.tableFlags = kTblOptLocksOff; },
         {}},
    };
    ExpectEachRowChecksItsOwn(group, rows, [] {
        // No document by default: a row that needs one sets it itself, and the row for an open
        // block without a document relies on this.
        g_eng.pDocCur = nullptr;
        g_bTblTools = 0;
        g_vwQf.dwMode = kVwQfOff;
        g_fmt.settings.bProtect = 0;
        g_fmtTbl.tableFlags = 0;
        g_eng.doc.bTableState = 0;
    });
    // The last row leaves the engine pointing at the local doc, so this must happen before the
    // test returns.
    g_eng.pDocCur = pSavedDoc;
    g_bTblTools = bTools;
    g_vwQf.dwMode = dwQf;
    g_fmt.settings.bProtect = bProtect;
    g_fmtTbl.tableFlags = bTableFlags;
    g_eng.doc.bTableState = bTableState;
}

TEST(CheckState, TheJustificationItemsFollowTheCursorStateRecord)
{
    DOCSTATE doc{};
    DOCSTATE* const pSaved = g_eng.pDocCur;
    const WORD wSaved = g_engCursorState.wJustify;
    g_eng.pDocCur = &doc;
    g_eng.doc.wSelection = 0;
    g_engCursorState.wJustify = 2;
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdJustifyCenter), 0x10000000u);
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdJustifyLeft), 0x01000000u);
    g_engCursorState.wJustify = 0;
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdJustifyLeft), 0x10000000u);
    // wJustify is still 0, which marked the left item one line earlier, so the lost mark comes
    // from the missing document alone.
    g_eng.pDocCur = nullptr;
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdJustifyLeft), 0x01000000u) << "no document, no mark";
    g_eng.pDocCur = pSaved;
    g_engCursorState.wJustify = wSaved;
}

TEST(CheckState, HiddenTextIsCheckedAsTheDocumentShowsIt)
{
    // The view flags' 0x02 hides hidden text (the formatter reads it): Show Hidden Text is checked
    // while it is clear, with a document. The hidden attribute's item is the attribute at the
    // insertion point, which the display says nothing of (the attribute list marks by it).
    DOCSTATE doc{};
    DOCSTATE* const pSaved = g_eng.pDocCur;
    const BYTE bFlags = g_eng.doc.bViewFlags;
    g_eng.pDocCur = &doc;
    struct ROW {
        const char* name;
        BYTE bViewFlags;
        DWORD dwExpected;
    } rows[] = {
        {"hidden text not shown", 0x02, 0x01000000u},
        {"hidden text shown", 0x00, 0x10000000u},
        {"the hypertext bit says nothing of it", 0x03, 0x01000000u},
    };
    // Only bit 0x02 counts: 0x03 answers as 0x02 does. The hidden attribute's own item stays off
    // in all three rows, which shows that it does not follow the display flag.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.bViewFlags = r.bViewFlags;
        EXPECT_EQ(BarQueryCommandCheckNumber(kCmdShowHiddenText), r.dwExpected);
        EXPECT_EQ(BarQueryCommandCheckNumber(kCmdFontHiddenToggle), 0x01000000u);
    }
    // With the flags at 0 and a document the item was checked above, so here only the missing
    // document can turn it off.
    g_eng.doc.bViewFlags = 0;
    g_eng.pDocCur = nullptr;
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdShowHiddenText), 0x01000000u) << "no document, no mark";
    g_eng.pDocCur = pSaved;
    g_eng.doc.bViewFlags = bFlags;
}

TEST(CheckState, TheListIsSortedOnceAndAnswersEveryCommandInIt)
{
    // Being listed is not the same as having a rule: 0x8B73 is in the list although its rule
    // answer is 0xFFFFFFFF. 0xFF00 and 0xFF08 are the two ends of the window items; 0xFF09 is
    // already outside.
    const WORD listed[] = {kCmdHypertext, kCmdVisualBasicMode, 0x8602, 0x8B73, 0xFF00, 0xFF08,
                           kCmdTableSplitColumnsAndRowsTool, kCmdPrintPreview};
    for (WORD w : listed)
        EXPECT_TRUE(BarIsCheckableCommand(w)) << std::hex << w;
    EXPECT_FALSE(BarIsCheckableCommand(kCmdFileOpenDlg));
    EXPECT_FALSE(BarIsCheckableCommand(0));
    // The count runs for the whole process. It is 1 whether the questions above caused the sort or
    // an earlier test did, so the test passes alone as well as after the others.
    EXPECT_EQ(BarCheckListSorts(), 1) << "sorted on the first question only";
}

TEST(CheckState, TheCommandStateJoinsAvailabilityAndTheCheckBits)
{
    // A scripted answer stands for the whole query; the program's own joins the check bits.
    g_pfnTokStateSeam = nullptr;
    const DWORD dw = TokQueryCommandState(kCmdFileSave);
    // Only the check bits are masked out and compared, since the rest of the word carries the
    // command's availability, which this test does not fix.
    EXPECT_EQ(dw & (kTokStateOn | kBarCheckHasState), 0u) << "FileSave has no check state";
    // The no-rule answer has every bit set, so joining it unfiltered would turn on
    // kBarCheckHasState along with all the others.
    EXPECT_EQ(TokQueryCommandState(0x8B73) & kBarCheckHasState, 0u) << "no rule adds nothing";
}

}  // namespace
