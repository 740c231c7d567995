// cmdstate.cpp: the per-command state tests. Each answers from the engine state, the windows
// and the neighbouring layers whether one dialog or extended command makes sense now; none
// changes anything but the blank-document flag that a playing macro may have left stale.
#include "core/cmdstate.h"
#include "boxes/model/boxlist.h"
#include "boxes/hidden/hiddentext.h"
#include "cmdnumbers.h"
#include "core/senders.h"   // kCmdTableConvertDlg, kCmdViewTwoPage

#include "bars/propbar/propbar.h"
#include "bars/propbar/outlinepal.h"
#include "bars/seams.h"
#include "boxes/drawobj/drawobj.h"
#include "boxes/groups/groups.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/seams.h"
#include "codes/seams.h"
#include "commands/glineedit.h"
#include "commands/seams.h"
#include "core/appseams.h"
#include "core/availability.h"
#include "core/cmdspace.h"
#include "core/regkey.h"
#include "core/token.h"
#include "dialogs/24/seams.h"
#include "engine/engstate.h"
#include "engine/docselect.h"
#include "engine/seams.h"
#include "engine/stepping.h"
#include "files/docname.h"
#include "files/macroproject.h"
#include "files/odmapath.h"
#include "files/versions.h"
#include "frame/seams.h"
#include "graphics/boxselect.h"
#include "graphics/seams.h"
#include "merge/seams.h"
#include "objects/seams.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wclp/wclp.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/win/clipboard.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "sgml/seams.h"
#include "tables/seams.h"
#include "tools/seams.h"

namespace {

// The commands the tests name.
enum : WORD {
    // The 0x85xx numbers here fall in 0x85BE-0x85FD, so they arrive as type 10; 0x8206 is type 2,
    // and 0x8628, 0x86BA and 0x86BB are type 11. The first group is answered in StateOfBatch, the
    // others in StateOfExtended.
    kCmd85D7 = 0x85D7,
    kCmd85E3 = 0x85E3,
    kCmd85E9 = 0x85E9,
    kCmd85EA = 0x85EA,
    kCmd86BA = 0x86BA,
    kCmd8206 = 0x8206,
    kCmd86BB = 0x86BB,
    kCmd8628 = 0x8628,
    // Both ends are included, so the range holds the six numbers 0x8578 to 0x857D; StateOfExtended
    // tests it before its switch.
    kCmdDrawingToolFirst = 0x8578,     // DrawingToolRectangle to DrawingToolPolyLine
    kCmdDrawingToolLast = 0x857D,
    kCmdSmartShapeFirst = 0x8680,      // SmartShapeLines to SmartShapeActions
    kCmdSmartShapeLast = 0x8686,
    kCmdPowerMacroFirst = 0x8657,      // PowerMacroRemove to PowerMacroClose
    kCmdPowerMacroLast = 0x8661,
};

// Product commands whose availability some extended commands follow.
enum : WORD {
    // A product number, below 0x047D, so it cannot be looked up among the tests here;
    // ProductAvailable wraps it in a token of its own.
    kProdInsertFilename = 0x0335,
};

// Sub-document kinds and pane kinds the tests name.
enum : WORD {
    kKindMain = 0,
    kKindComment = 13,
    kKindFormatter = 12,
    kKindPrintPreview = 11,
    kKindAnnotation = 21,
};

// The prefix packet type that a master document holds.
inline constexpr BYTE kPfxMasterDoc = 12;

// The box content types the query answers.
inline constexpr LONG kBoxContentImage = 3;
inline constexpr LONG kBoxContentEquation = 4;
// The line object kind of a table box's arrowed line.
inline constexpr LONG kBoxLineArrowed = 21;

// One view of the state, read once per test.
struct STATEVIEW {
    // Compared with the kKind values above and, in several tests, with plain numbers from 1 to 8.
    WORD wKind;
    // Zero means nothing is selected; the kEngSelCellKind bit marks a selection of table cells.
    WORD wSelection;
    BYTE bTable;
    // Zero and nonzero are told apart by some tests, while the footnote and endnote tests look at
    // bit 0x02 alone.
    BYTE bColumns;
    WORD wMac;
    HWND hWnd;
    bool bDoc;
    // Borrowed from the engine state and null when no box is being edited, so each test checks it
    // before reading through it.
    const ENGEDITEDBOX* pBox;
    // The tests tell apart 0, 1 and 2; several box commands depend on the value being exactly 2.
    int nGfx;
    bool NotInComment() const { return wKind != kKindComment; }
    bool Selected() const { return wSelection != 0; }
    // A cell selection is also a selection: with this bit set wSelection is nonzero, so Selected()
    // holds too.
    bool CellSelection() const { return (wSelection & kEngSelCellKind) != 0; }
    // Either bit is enough, so a floating cell outside a table counts as well. Tests that need a
    // real table look at kEngTableIn directly.
    bool InTableOrCell() const { return (bTable & (kEngTableIn | kEngTableFloatingCell)) != 0; }
    bool Playing() const { return (wMac & kMacPlaying) != 0; }
    bool Recording() const { return (wMac & kMacRecording) != 0; }
    // Either of the two flag bits makes the edited box a table box; with no edited box the answer
    // is false, so its negation also passes when there is no box.
    bool TableBox() const { return pBox != nullptr && (pBox->bFlags & (0x04 | 0x20)) != 0; }
};

// Copies the engine's context fields and asks the macro, frame and graphics layers once, so the
// tests of one query share the same values. The blank-document flag is left out on purpose of the
// copy: DocBlank may have to refresh it in the engine state itself.
STATEVIEW StateNow()
{
    STATEVIEW v{};
    v.wKind = g_eng.doc.wContextKind;
    v.wSelection = g_eng.doc.wSelection;
    v.bTable = g_eng.doc.bTableState;
    v.bColumns = g_eng.doc.bColumns;
    v.wMac = MacState();
    v.hWnd = FrmCurDocWnd();
    v.bDoc = g_eng.hDocCurrent != nullptr;
    v.pBox = g_eng.pEditedBox;
    v.nGfx = AppGraphicEditMode();
    return v;
}

// Turns a condition into exactly 1 or 0, the form in which the state functions answer.
int Yes(bool b) { return b ? 1 : 0; }

// Whether the document is blank; a playing macro may have changed it since the flag was kept.
bool DocBlank(const STATEVIEW& v)
{
    // Recomputed only during playback, and written back to the engine, so later readers see the
    // fresh value too. Callers place this test last in their conditions, so the document is
    // examined only when the cheaper tests have not already decided.
    if (v.Playing())
        g_eng.bBlankDoc = static_cast<BYTE>(EngDocIsBlank());
    return g_eng.bBlankDoc != 0;
}

// Whether the product command would be available now.
bool ProductAvailable(WORD wNumber)
{
    // A temporary token carries just the number, without the parameters of the command being asked
    // about. This lets an extended command follow a product command: the three view commands, for
    // instance, follow kCmdDisplayMode.
    CQMToken tok(wNumber);
    return TokProductAvailable(&tok) != 0;
}

// The window tests of the application and document windows.
enum WINTEST { kWinNotZoomed, kWinNotIconic, kWinNeither, kWinEither };

// Compares the window's present state with the one a command needs, for example kWinEither for a
// restore. For a null handle both system queries answer FALSE, so the first three tests give true
// and kWinEither gives false.
bool WindowTest(HWND hWnd, WINTEST test)
{
    const bool bZoomed = IsZoomed(hWnd) != FALSE;
    const bool bIconic = IsIconic(hWnd) != FALSE;
    switch (test) {
    case kWinNotZoomed: return !bZoomed;
    case kWinNotIconic: return !bIconic;
    case kWinNeither: return !bZoomed && !bIconic;
    case kWinEither: return bZoomed || bIconic;
    }
    return false;
}

// The result is null when the application has no main window yet or its window object has no
// handle; WindowTest copes with that.
HWND MainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
}

// Whether the help file the registry names exists. The key is only opened when it exists, so
// the test never creates it.
bool HelpFileExists()
{
    if (CSysRegKey::KeyExists(kAppHelpFileKey, KEY_READ) != ERROR_SUCCESS)
        return false;
    CSysRegKey key(kAppHelpFileKey, KEY_READ);
    char szPath[MAX_PATH + 1] = {};
    // One byte less than the buffer, so the value can never fill the last byte, which is kept for
    // the terminator.
    DWORD cb = MAX_PATH;
    if (key.QueryValue(kAppHelpFileValue, nullptr, nullptr, reinterpret_cast<BYTE*>(szPath), &cb, TRUE) !=
        ERROR_SUCCESS)
        return false;
    // A registry string need not be stored with its terminating zero, so one is forced here before
    // the path is used as a C string.
    szPath[MAX_PATH] = '\0';
    return WfsDoesFileExist(szPath) != FALSE;
}

// The selected cell range spans more columns (or rows) than one.
bool CellRangeSpans(bool bColumnsOnly)
{
    // Without a selected cell range the answer is false. With columns 2 to 2 and rows 1 to 3
    // selected, the plain test is true, since the rows differ, but the columns-only test is false:
    // there is a single column, and widths cannot be equalized.
    TBLCELLRANGE r{};
    if (!TblGetSelectedCellRange(&r))
        return false;
    const bool bCols = r.iLastCol > r.iFirstCol;
    return bColumnsOnly ? bCols : bCols || r.iLastRow > r.iFirstRow;
}

// Dialog commands (type 0).
int StateOfDialog(WORD w, const STATEVIEW& v, bool* pbListed)
{
    *pbListed = true;
    // A number found here leaves *pbListed true, and its answer is final even when it is 0. The
    // default case clears the flag so that TokCommandState goes on to the next group.
    switch (w) {
    case kCmdUndeleteDlg: return Yes(DlgUndeleteAvailable() && !v.Selected());
    case kCmdOldPrintDlg:
    case kCmdPrintDlg:
    case kCmdQMPrint: return Yes(v.wKind != kKindPrintPreview);
    // Choosing a printer is refused in a comment as well, whereas the print commands above are
    // refused in print preview only.
    case kCmdOldPrinterSelectDlg:
    case kCmdPrinterSelectDlg:
    case kCmdPrinterSelectByName: return Yes(v.wKind != kKindPrintPreview && v.NotInComment());
    // This long group shares one rule: the dialogs are refused while the context is a comment and
    // for no other reason tested here.
    case kCmdEnvelopeDlg:
    case kCmdDocSummaryDlg:
    case kCmdHeaderFooterDlg:
    case kCmdSortDlg:
    case kCmdAdvanceDlg:
    case kCmdWordLetterspaceDlg:
    case kCmdKeepTextTogetherDlg:
    case kCmdPageNumberingDlg:
    case kCmdDocRedlineMethodDlg:
    case kCmdPageSuppressDlg:
    case kCmdFootnoteOptionsDlg:
    case kCmdDelayCodesDlg:
    case kCmdEndnoteSetNumberDlg:
    case kCmdEndnoteOptionsDlg:
    case kCmdFootnoteNewNumberDlg:
    case kCmdDocCompareAddMarkingsDlg:
    case kCmdDocCompareRemoveMarkingsDlg:
    case kCmdOverstrikeCreateDlg:
    case kCmdGenerateDlg:
    case kCmdWordCountDlg:
    case kCmdPrinterCommandDlg:
    case kCmdBookmarkDlg:
    case kCmdInternetPublisherDlg:
    case kCmdSubdividePageDlg:
    case kCmdWatermarkDlg:
    case kCmdDocInitialFontDlg:
    case kCmdNumberingOptionDlg:
    case kCmdOldBindingOptionsDlg:
    case kCmdLabelsDlg:
    case kCmdOldPageBorderDlg:
    case kCmdCharMappingDlg:
    case kCmdOldTemplateDlg:
    case kCmdMergeDlg:
    case kCmdBindingOptionsDlg:
    case kCmdPageBorderDlg: return Yes(v.NotInComment());
    case kCmdOldTableNumberTypeDlg: return Yes(v.InTableOrCell());
    case kCmdTableCreateNewDlg: return Yes(!v.InTableOrCell());
    case kCmdExpandDlg:
    // The order matters: the packet search is reached only when a current document exists.
    case kCmdMasterDocCondenseDlg: return Yes(v.NotInComment() && v.bDoc && EngHasPacketOfType(kPfxMasterDoc));
    case kCmdColumnDefineDlg: return Yes(v.wKind != 1 && v.wKind != 2);
    case kCmdOLE1PasteDlg: return Yes(MrgClipboardHasObject(v.hWnd));
    // Links are looked for in two places, the document's own and the linked objects, and one of
    // either kind is enough.
    case kCmdOLE1LinksDlg: return Yes(ObjDocHasLinks(v.hWnd) || ObjCountLinkedObjects() != 0);
    case kCmdTableMoveCopyDlg: {
        // Without a cell selection the command is always offered. Once cells are selected, the
        // selection has to cover the whole table.
        if (!v.CellSelection())
            return 1;
        TBLCELLRANGE r{};
        if (!TblGetSelectedCellRange(&r))
            return 0;
        // The indexes start at 0 and the last ones are inclusive: in a table of 3 columns and 4
        // rows this needs columns 0 to 2 and rows 0 to 3. Leaving out one row or column gives 0.
        return Yes(r.iFirstCol == 0 && r.iLastCol == r.cCols - 1 && r.iFirstRow == 0 && r.iLastRow == r.cRows - 1);
    }
    case kCmdButtonBarOptionsDlg:
    case kCmdButtonBarCreateDlg: return Yes(!BarAnyHasFocus());
    case kCmdEquationBaseFontDlg:
        // Holds in the formatter context, or when an equation is being edited and the box content
        // type agrees.
        return Yes(v.wKind == kKindFormatter ||
                   (GfxEquationEdited() && BoxQueryValue(kCmdEnvBoxContentType) == kBoxContentEquation));
    case kCmdStylesListDlg:
        // A box being edited in an open document refuses the list outright; otherwise only macro
        // recording does.
        if (v.bDoc && v.pBox != nullptr)
            return 0;
        return Yes(!v.Recording());
    case kCmdCenterPageDlg: return Yes(!(v.wKind >= 3 && v.wKind <= 6) && v.NotInComment());
    case kCmdForcePageDlg:
        // Stricter than the centring rule above: kinds 7, 8 and the annotation are excluded too,
        // and so is any nonzero column state.
        return Yes(!(v.wKind >= 3 && v.wKind <= 8) && v.wKind != kKindAnnotation && v.NotInComment() &&
                   v.bColumns == 0);
    case kCmdFootnoteEditDlg:
    case kCmdEndnoteEditDlg: return Yes(v.NotInComment() && StyEditorWindow() == nullptr);
    case kCmdWatermarkShadingDlg: return Yes(v.wKind == 7 || v.wKind == 8);
    case kCmdTableConvertDlg: return Yes((v.bTable & kEngTableIn) != 0 || v.Selected());
    case kCmdGraphicsStylesDlg: return Yes(StyEditorWindow() == nullptr);
    case kCmdLineEditDlg: return Yes(EdtGraphicsLineCount() != 0 && v.nGfx != 2);
    case kCmdGraphicsFigureEditAllDlg:
        // An image box is refused unless an equation is under edit; boxes with other content need
        // only the graphic edit mode 2.
        return Yes(v.nGfx == 2 &&
                   (BoxQueryValue(kCmdEnvBoxContentType) != kBoxContentImage || GfxEquationEdited()));
    case kCmdTemplateDlg:
    case kCmdPrintTwoSidedDocCodesDlg:
    case kCmdHypertextStyleEdit: return Yes(!(v.bDoc && v.pBox != nullptr));
    // In web publishing mode the command is available even inside a comment.
    case kCmdWebPublishDlg: return Yes((g_eng.doc.bDocMode & kEngDocModeWebPublish) != 0 || v.NotInComment());
    // The returned 1 is not an answer: the caller sees the cleared flag and drops the value.
    default: *pbListed = false; return 1;
    }
}

// Batch dialog and extended table 10 commands (types 1 and 10).
int StateOfBatch(WORD w, const STATEVIEW& v, bool* pbListed)
{
    *pbListed = true;
    // Asked once for the document window, before the switch, because several groups below combine
    // it with the comment rule.
    const bool bInUse = MacWindowInUse(v.hWnd) != FALSE;
    switch (w) {
    case kCmdMailDlg:
    case kCmdTypesetManualKerningDlg:
    case kCmdInitialCodesStyleDlg:
    case kCmdSeekwellDlg:
    case kCmdFileOpenDlg:
    case kCmdMasterDocSubdocDlg:
    case kCmdRouteDocDlg: return Yes(v.NotInComment() && !bInUse);
    case kCmdTableCreateDlg: return Yes(!v.InTableOrCell());
    case kCmdPrefButtonBar: return Yes(!BarAnyHasFocus());
    case kCmdEndnotePlacementDlg:
        // Only bit 0x02 of the column state refuses: a value of 1 passes, while 2 or 3 does not.
        return Yes(!(v.bColumns != 0 && (v.bColumns & 0x02) != 0) && v.NotInComment() &&
                   StyEditorWindow() == nullptr);
    case kCmdMacroEditDlg:
    case kCmdTemplateMacroEditDlg:
        // Needs an idle macro system, with none of the three bits set, and room for one more
        // document window below kMaxDocWindows. It also has to be the main text with no codes
        // session open.
        return Yes((v.wMac & (kMacRecording | kMacPlaying | kMacStateBusy)) == 0 && AppDocWindowCount() < kMaxDocWindows &&
                   !StyCodesSessionOpen() && v.wKind == kKindMain);
    case kCmdMacroRecordStartDlg:
    case kCmdTemplateMacroRecordStartDlg: {
        if (v.Playing() || MrgState() != 0 || StyCodesSessionOpen())
            return 0;
        // When no recording runs, both commands are free to start one. The rest of the case deals
        // with a recording already in progress.
        if (!v.Recording())
            return 1;
        const MACRECORDER* pRec = MacRecorder();
        if (pRec == nullptr || pRec->fToDialog || pRec->wPlaying != 0)
            return 0;
        const bool bDocumentKind = pRec->wKind == 0 || pRec->wKind == 1;
        // While recording, only the command matching the recorder's kind stays available: kinds 0
        // and 1 belong to kCmdMacroRecordStartDlg, every other kind to the template command. The
        // two are therefore never both enabled during a recording.
        return Yes(w == kCmdMacroRecordStartDlg ? bDocumentKind : !bDocumentKind);
    }
    case kCmdMacroPlayDlg:
    case kCmdTemplateMacroPlayDlg: return Yes(!StyCodesSessionOpen());
    case kCmdFileSaveAsDlg:
    case kCmd85D7:
        // With a box under edit, its kind alone decides; the preview, comment and in-use tests
        // below are not reached.
        if (v.pBox != nullptr)
            return Yes(v.pBox->bKind == 3);
        // Print preview is checked both as the context kind and as the pane kind of the document
        // window; either one refuses.
        return Yes(v.wKind != kKindPrintPreview && FrmDocWndPaneKind() != kKindPrintPreview && v.NotInComment() &&
                   !bInUse);
    case kCmdMakeItFitDlg: return Yes(v.NotInComment() && !bInUse && !DocBlank(v));
    case kCmdTwainSelectSourceDlg: return Yes(GfxScannerReady());
    case kCmdPaperSizeDlg: return Yes(v.NotInComment());
    case kCmdTableNumberTypeDlg:
    case kCmdPowerTableMenu:
    case kCmdSelectTableMenu: return Yes(v.InTableOrCell());
    case kCmdBoxBorderDlg: return Yes(!v.TableBox());
    case kCmd85E3: return Yes(!v.Recording());
    case kCmd85E9:
    case kCmd85EA: {
        WORD wReady = 0;
        // Only 0x85E9 depends on the assistant panel; 0x85EA goes straight to the shared
        // conditions.
        if (w == kCmd85E9 && !FrmAssistantPanel(&wReady))
            return 0;
        return Yes(FrmDocWndInPlace() == 0 && FrmResourceHookLoaded() && !SgcIsSgmlDocument() && v.NotInComment());
    }
    case kCmdSmartShapeDialog: return Yes((v.wMac & (kMacRecording | kMacPlaying)) == 0);
    default: *pbListed = false; return 1;
    }
}

// Extended commands of tables 2, 9 and 11.
int StateOfExtended(CQMToken* pToken, const STATEVIEW& v)
{
    const WORD w = pToken->m_wNumber;
    const bool bInUse = MacWindowInUse(v.hWnd) != FALSE;
    // True when no merge is running, or when the running one has the kMrgUserCommands bit and so
    // admits commands from the user.
    const bool bMergeAllows = MrgState() == 0 || (MrgState() & kMrgUserCommands) != 0;
    // Both ranges are answered before the switch, so a case label for a number inside them would
    // not be reached.
    if ((w >= kCmdDrawingToolFirst && w <= kCmdDrawingToolLast) ||
        (w >= kCmdSmartShapeFirst && w <= kCmdSmartShapeLast))
        return Yes((v.wMac & (kMacRecording | kMacPlaying)) == 0);
    // The macro layer receives the whole token, not just the number, and decides for the whole
    // range.
    if (w >= kCmdPowerMacroFirst && w <= kCmdPowerMacroLast)
        return Yes(MacCommandEnabled(*pToken));
    switch (w) {
    case kCmdMacroRecordQuick: return Yes(!v.Playing());
    case kCmdMacroExecuteQuick: {
        const MACRECORDER* pRec = MacRecorder();
        return Yes(pRec != nullptr && !pRec->fToDialog && MacHasQuickMacro());
    }
    case kCmdFontHiddenToggle: return Yes(v.Selected() || BoxHiddenTextShown());
    case kCmdViewPage:
    case kCmdViewTwoPage:
    case kCmdViewDraft: return Yes(ProductAvailable(kCmdDisplayMode));
    // The counterpart of kCmdGraphicEditBox in table 4: in edit mode 2 that one needs the box
    // dialog closed, this one needs it open.
    case kCmdEditBoxDlgClose: return Yes(v.nGfx == 2 && g_boxUi.fBoxDialogOpen);
    case kCmdEditCut:
    // A box a click selected is the graphic they take, as one taken up for editing is.
    case kCmdEditCopy: return Yes(v.Selected() || v.nGfx != 0 || GfxSelectedBoxNumber() != 0);
    case kCmdEditPaste:
    case kCmdEditPasteSimple: return Yes(MrgClipboardHasObject(v.hWnd));
    case kCmdViewOutline:
    case kCmdMarkList:
    case kCmdMarkIndex:
    case kCmdMarkTableOfAuthorities:
    case kCmdMarkTableOfContents:
    case kCmdMarkCrossRef:
    case kCmdEnvelopeCreate: return Yes(v.NotInComment());
    case kCmdTableDataFill:
    case kCmdTableJoinCells: return Yes(CellRangeSpans(false));
    // Within a comment the break is still allowed if columns are in force.
    case kCmdHardPageBreak: return Yes(v.NotInComment() || v.bColumns != 0);
    case kCmdExitQuillmarkInterface: return Yes(!bInUse && !MacPaused() && v.wMac == 0);
    // Playback is tested first in all the window commands, so a playing macro may issue them
    // whatever state the window is in. For a user, maximizing is offered only when the window is
    // not already maximized.
    case kCmdAppMaximize: return Yes(v.Playing() || WindowTest(MainWindow(), kWinNotZoomed));
    case kCmdAppMinimize: return Yes(v.Playing() || WindowTest(MainWindow(), kWinNotIconic));
    case kCmdAppMove:
    case kCmdAppSize: return Yes(v.Playing() || WindowTest(MainWindow(), kWinNeither));
    case kCmdAppRestore: return Yes(v.Playing() || WindowTest(MainWindow(), kWinEither));
    // The document commands look at the frame under the mouse, which may belong to a window other
    // than the current one.
    case kCmdDocMaximize: return Yes(v.Playing() || WindowTest(AppDocFrameAtCursor(), kWinNotZoomed));
    case kCmdDocMinimize: return Yes(v.Playing() || WindowTest(AppDocFrameAtCursor(), kWinNotIconic));
    case kCmdDocMove:
    case kCmdDocSize: return Yes(v.Playing() || WindowTest(AppDocFrameAtCursor(), kWinNeither));
    case kCmdDocRestore: return Yes(v.Playing() || WindowTest(AppDocFrameAtCursor(), kWinEither));
    case kCmdHideBars: return 1;
    case kCmdMacroEditControlBar:
    case kCmdTemplateMacroEditControlBar:
        return Yes(!v.Recording() && FrmDocWndPaneKind() != 1 && !StyCodesSessionOpen());
    case kCmdConvertCaseInitialCaps:
    case kCmdConvertCaseLowercase:
    case kCmdConvertCaseUppercase: return Yes(v.Selected());
    case kCmdPosCellUp:
    case kCmdPosCellDown:
    case kCmdPosCellPrevious:
    case kCmdPosCellNext: return Yes((v.bTable & kEngTableIn) != 0 || (g_edtSeams.dwTableKeys & 0x01) != 0);
    case kCmdAppend:
        // The clipboard must already hold this program's own document format, and the selection
        // must be something other than table cells.
        return Yes(IsClipboardFormatAvailable(WclpCf_qm10doc()) && !g_edtSeams.fTransferRuns && v.Selected() &&
                   !v.CellSelection());
    case kCmdQMDraw: return Yes(ObjDrawAvailable());
    case kCmdFileNew:
        return Yes(bMergeAllows && !bInUse && (g_eng.bDragSelect & 0x01) == 0 && v.NotInComment());
    case kCmdFileSave: return Yes(v.NotInComment() && !bInUse);
    // With parameters the command is available even while the bar is being customised; without
    // them it has to wait until that ends.
    case kCmdPrefPowerBarEdit: return Yes(pToken->m_cParams != 0 || !BarPowerBarCustomising());
    // Refuses only a selection that is not of cells; no selection at all is accepted.
    case kCmdGraphicCreateChart: return Yes(!v.Selected() || v.CellSelection());
    case kCmdInsertFilename:
    case kCmdInsertFilenameWithPath: return Yes(ProductAvailable(kProdInsertFilename));
    case kCmdPasteLink: return Yes(ObjCanPasteLink());
    case kCmdClose:
        return Yes(bMergeAllows && !bInUse && !FrmClosePending() && !MacRecordsWindow(v.hWnd));
    case kCmdQMSpeller:
    case kCmdQMThesaurus:
    case kCmdQMParsewell:
    case kCmd86BA: return Yes(FrmToolAvailable(w));
    case kCmdFootnoteCreate:
        return Yes(!(v.bColumns != 0 && (v.bColumns & 0x02) != 0) && v.NotInComment() &&
                   StyEditorWindow() == nullptr);
    case kCmdEndnoteCreate:
    case kCmdFootnoteEndnoteDlg: return Yes(v.NotInComment() && StyEditorWindow() == nullptr);
    // There has to be a box numbered above the current one: with 3 boxes, box 2 gives 1 and box 3
    // gives 0. The cast keeps the comparison between signed values.
    case kCmdBoxEditNext: return Yes(BoxQueryValue(kBoxQueryCount) > static_cast<LONG>(BoxLists().wCurrentBox));
    case kCmdBoxEditPrevious: return Yes(BoxLists().wCurrentBox > 1 || BoxQueryValue(kBoxQueryCount) > 0);
    case kCmdMacroPause: return Yes((v.wMac & (kMacRecording | kMacPlaying)) != 0);
    case kCmdSearchNext:
    case kCmdSearchPrevious:
        if (!PrfFindIsSet())
            return 0;
        // The blank test matters only in the main text; in any other kind a search is allowed
        // without it.
        return Yes(v.wKind != kKindMain || !DocBlank(v));
    case kCmdSearchNextCurrentWord:
    case kCmdSearchPreviousCurrentWord: return Yes(v.wKind != kKindMain || !DocBlank(v));
    case kCmdTableRowColIndicators: return Yes(!FrmDocWndHasPanes() && !TblIndicatorsLocked());
    case kCmdBoxCaptionEdit:
    case kCmdPowerGraphicBorderStyle:
    case kCmdPowerBoxFill: return Yes(!v.TableBox() && BoxHasFrame());
    case kCmdHelpWhatIs: return Yes(GetSystemMetrics(SM_MOUSEPRESENT) != 0);
    case kCmdFigurePaletteDlg: return Yes(v.nGfx == 2 && BoxQueryValue(kCmdEnvBoxContentType) == kBoxContentImage);
    case kCmdCommentCreate:
        return Yes(v.wKind == kKindMain || (v.wKind != kKindAnnotation && v.wKind != 7 && v.wKind != 8));
    case kCmdCommentEdit:
        // In the main text the command needs a comment to act on: one at or next to the cursor
        // (the two bits the cursor refresh keeps) or a selection to turn into one.
        if (v.wKind == kKindMain)
            return Yes(v.Selected() || (g_eng.doc.bCommentNear & (kEngCommentNearAfter | kEngCommentNearBefore)) != 0);
        // Outside the main text neither a selection nor a nearby comment is needed; only kinds 7,
        // 8 and the annotation refuse.
        return Yes(v.wKind != 7 && v.wKind != 8 && v.wKind != kKindAnnotation);
    case kCmdMacroCommandInserter: return Yes(MacCommandEnabled(*pToken));
    case kCmd8206: return Yes(HelpFileExists());
    case kCmdTwainAcquire: return Yes(GfxScannerReady());
    case kCmdTabulon: return Yes(ObjSpreadsheetAvailable());
    case kCmdOLEDeactivate: return Yes(ObjFindBoxObject(0) != nullptr && ObjCanDeactivate());
    case kCmdPdfDlg: return Yes(v.NotInComment() && !DocBlank(v));
    case kCmdWebViewInWebBrowser:
    case kCmdWebPublish:
    case kCmd86BB: return Yes((g_eng.doc.bDocMode & kEngDocModeWebPublish) != 0 || v.NotInComment());
    case kCmdSpellAsYouGo:
    case kCmdPromptAsYouGoSwitch: return Yes(PrfToolState(1));
    case kCmdProofReadGrammar: return Yes(PrfToolState(2));
    case kCmdProofReadNextError:
    case kCmdProofReadAsYouGoOff: return Yes(PrfToolState(255));
    case kCmd8628: return Yes(PrfComponentPresent() && PrfToolState(4));
    case kCmdAddressBookInsertAddr: return Yes(MrgAddressBookAvailable());
    case kCmdTableColumnWidthEqualize: return Yes(CellRangeSpans(true));
    case kCmdBoxToBack:
    case kCmdBoxBackwardOne:
    case kCmdBoxToFront:
    case kCmdBoxForwardOne:
    case kCmdBoxAboveText:
    // The low three bits are compared as one value, so other bits do not matter: flags 0x22 give 2
    // and refuse, while 0x06 gives 6 and passes.
    case kCmdBoxBelowText: return Yes(v.pBox != nullptr && (v.pBox->bFlags & 0x07) != 2);
    // Boxes selected together in the window stand for the box being edited: the group tests
    // read the selection the window made.
    case kCmdBoxGroup: GfxSyncSelectionList(); return Yes(BoxGroupCanGroup());
    // Ungrouping reads the same list as grouping, so the list has to be brought up to date before
    // the question is asked.
    case kCmdBoxSeparate: GfxSyncSelectionList(); return Yes(BoxGroupCanUngroup());
    case kCmdBoxFlipLeftRight:
    case kCmdBoxFlipTopBottom: return Yes(v.pBox != nullptr && v.pBox->bKind == 3 && BoxShapeCanFlip());
    case kCmdBoxProperties:
        // A box in edit mode 2 with its dialog closed is accepted at once. Otherwise a box must
        // exist or be current, and mode 1 refuses.
        if (v.nGfx == 2 && !g_boxUi.fBoxDialogOpen)
            return 1;
        return Yes((BoxQueryValue(kBoxQueryCount) > 0 || BoxLists().wCurrentBox != 0) && v.nGfx != 1);
    case kCmdLineProperties: return Yes(EdtGraphicsLineCount() != 0 && v.nGfx != 2);
    case kCmdDrawingToolPolygon:
    case kCmdDrawingToolCircle:
    case kCmdPowerDrawObject:
    case kCmdSmartShapes: return Yes((v.wMac & (kMacRecording | kMacPlaying)) == 0);
    case kCmdTableJoinCellTool:
    case kCmdTableSplitRowTool:
    case kCmdTableSplitColumnTool:
    case kCmdTableSplitColumnsAndRowsTool: return Yes((g_eng.bDragSelect & 0x01) == 0);
    case kCmdTavixVersionArchiveCurrentDlg:
    case kCmdTavixVersionRetrieveDocumentDlg: return Yes(FilVersionsInstalled());
    case kCmdTavixVersionRetrieveCurrentDlg: return Yes(FilVersionsInstalled() && FilDocHasFileName());
    case kCmdFlushRightWithDotLeaders: return Yes(ProductAvailable(kCmdFlushRight));
    case kCmdPowerOutlineMru:
    case kCmdPowerBulletMru: return Yes(BarOutlineListLoaded());
    case kCmdPowerArrowEnd:
    case kCmdPowerArrowFront: return Yes(v.TableBox() && g_boxUi.lTableLineKind == kBoxLineArrowed);
    // Available with no box under edit, but once a box is being edited it has to be a table box.
    case kCmdPowerFillStyle: return Yes(v.pBox == nullptr || v.TableBox());
    case kCmdPowerLineHorizontal:
    case kCmdPowerLineVertical: return Yes(BarLineToolsLoaded());
    // An extended command without a rule of its own counts as available, so a new command that
    // needs a restriction must be given a case here.
    default: return 1;
    }
}

// Extended table 4 commands.
int StateOfTable4(WORD w, const STATEVIEW& v)
{
    switch (w) {
    case kCmdGraphicEditBox:
        // The reveal codes pane refuses first, before the state of the box is considered.
        if (FrmDocWndPaneKind() == kFrmPaneRevealCodes)
            return 0;
        if (v.nGfx == 2)
            return Yes(!g_boxUi.fBoxDialogOpen);
        return Yes(BoxQueryValue(kBoxQueryCount) > 0 && v.nGfx != 1);
    case kCmdHeaderFooterPlacement: return Yes((v.wKind >= 3 && v.wKind <= 8) || v.wKind == kKindAnnotation);
    case kCmdHeaderA:
    case kCmdHeaderB:
    case kCmdFooterA:
    case kCmdFooterB:
    case kCmdWatermarkA:
    case kCmdWatermarkB:
    case kCmdFancyPageBorder:
    case kCmdFancyPageBorderOff: return Yes(v.NotInComment());
    case kCmdButtonBarShow: return Yes(BarButtonBarExists());
    case kCmdOLEVerb: return Yes(ObjFindBoxObject(0) != nullptr);
    default: return 1;
    }
}

}  // namespace

// Answers 1 or 0 for a token whose number and dispatch type are already set; the type picks the
// group of rules, the number the rule within it. For example 0x85D7 of type 10 is not listed by
// StateOfDialog, and StateOfBatch then answers it.
int TokCommandState(CQMToken* pToken)
{
    const STATEVIEW v = StateNow();
    const WORD w = pToken->m_wNumber;
    bool bListed = false;
    switch (pToken->m_dwType) {
    case kTokTypeOleVerb: return Yes(ObjVerbAvailable(*pToken));
    case kTokTypeExt4: return StateOfTable4(w, v);
    case kTokTypeDialog:
    case kTokTypeBatchDialog:
    case kTokTypeExt2:
    case kTokTypeExt9:
    case kTokTypeBatchExt10:
    case kTokTypeExt11: {
        // A few commands of the dialog rules have numbers of the other tables; each number is
        // named once, so the three groups are asked in turn.
        int n = StateOfDialog(w, v, &bListed);
        if (bListed)
            return n;
        n = StateOfBatch(w, v, &bListed);
        if (bListed)
            return n;
        // Reached only when neither earlier group listed the number. This last group has no listed
        // flag, so its default of 1 is the final answer.
        return StateOfExtended(pToken, v);
    }
    // Product, range, dynamic, application setting, reserved and not sendable types have no rules
    // in this function and always get 0, so they must not be judged by this answer.
    default: return 0;
    }
}

HWND AppDocFrameAtCursor()
{
    // This is the cursor position at the time of the last message retrieved, not the present one,
    // so the result fits the click being handled even if the mouse has moved since.
    const DWORD dwPos = GetMessagePos();
    // The halves are signed: on a monitor left of or above the primary one the coordinates are
    // negative. 0xFFF6 has to become -10; without the SHORT cast it would be 65526 and miss the
    // window.
    const POINT pt{static_cast<SHORT>(LOWORD(dwPos)), static_cast<SHORT>(HIWORD(dwPos))};
    // The point usually hits a child window, so the search climbs through the parents until one is
    // a document frame.
    for (HWND h = WindowFromPoint(pt); h != nullptr; h = GetParent(h)) {
        if (FrmIsDocFrame(h))
            return h;
    }
    // The cursor is over no document frame, so the current document window stands in.
    return FrmCurDocWnd();
}

void AppEnableWindowListItems(HMENU hMenu)
{
    // One availability check serves the whole list: the items are enabled or greyed together.
    CQMToken tok(kAppWindowListCommand);
    const UINT uState = TokCheckAvailable(&tok) != 0 ? MF_ENABLED : MF_GRAYED | MF_DISABLED;
    const int cWindows = AppDocWindowCount();
    // Item identifiers run consecutively from kAppWindowListFirst, one for each document window: 3
    // windows cover the first identifier to the first plus 2. With no windows the menu is left
    // untouched.
    for (int i = 0; i < cWindows; ++i)
        EnableMenuItem(hMenu, kAppWindowListFirst + static_cast<UINT>(i), MF_BYCOMMAND | uState);
}
