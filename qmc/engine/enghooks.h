// enghooks.h: the routines of higher floors that the engine runs in the middle of an edit,
// reached through one record those floors fill at start-up (FmtConnectEngine in
// format/enginelink.h, DspConnectEngine in display/driver/enginelink.h, VwConnectEngine in
// docwnd/enginelink.h, EdtConnectEngine in commands/enginelink.h, BoxConnectEngine in
// boxes/enginelink.h), so that the engine and the floors below the box engine include none of
// them. An empty slot is skipped; one that answers then answers as its comment says. The
// document window's and the editing commands' groups name the routine each slot carries.
#pragma once

#include "engine/stylerefresh.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <string>
#include <type_traits>

class CQMToken;
class COFTDocument;
class CPrinterObject;
class DftList;
class IBoxShapeObject;
class PrfConverter;
struct CHARMAP;
struct COUNTERDEF;
struct CTRRECORD;
struct DOCPFXSTATE;
struct DOCSLOT;
struct FMTPAGEREC;
struct SCANCTX;
struct FONTSIZEENTRY;
struct FNTRECENTFACE;
struct FONTLISTS;
struct AFONTREC;
struct BOXBORDERSTYLE;
struct BOXFILL;
struct BOXLINEAPPLY;
struct BOXPLACEENTRY;
struct BOXRECORD;
struct FMTPAGEDEF;
struct FMTDROPCAPREC;
struct PRFREQUEST;
struct FMTHEADERREC;
struct DAMLIST;
struct FMTFONTREC;
struct ENGRECT;
struct ENGFMTPAIRREC;
struct DOCSTATE;
struct ENGDOCFLAGS;
struct DSPLINE;
struct DSPBOX;
struct EDTCELLRANGE;
struct DSPPAGE;
struct ENGPRINTPASS;
struct FILLREC;
struct FONTCACHE;
struct FMTCOUNTERENTRY;
struct MSG;
struct PFXAREA;
struct PFXIDMAP;
struct PRFRUN;
struct PRNRECORD;
struct RECT16;
struct REFENDNOTE;
struct STYLETREE;
struct STYOUTLINEREC;
struct STYRECORD;
struct TBLNAMELIST;
struct TBLSELBLOCK;
struct TOKENPARAM;
struct VIEWSTATE;
struct DSPLISTS;
struct VWSPREAD;
struct WFILE;

// The user's settings a new document takes its flags from: "Redline Method", "Redline
// Character", "Merge Codes" and "Show Hidden Text". The settings layer keeps them and hands them
// over through the engine's hooks (pfnNewDocumentSettings); with the slot empty all are 0.
struct ENGNEWDOCSETTINGS {
    int nRedlineMethod;
    WORD wRedlineChar;
    int nMergeCodes;
    int nShowHiddenText;
};

struct ENGHOOKS {
    // Filled by the formatter.
    void (*pfnPageBreakCheck)();    // re-runs the pending page check for the text typed into
    void (*pfnRemeasureLine)();     // rebuilds the formatter's state for the current line
    // FmtPrepareDrawRange: moves the formatter to dwPos and prepares the lines from dwStart for
    // drawing; 0 when the range is ready (an empty slot answers 0).
    int (*pfnPrepareDrawRange)(DWORD dwPos, DWORD dwStart);
    // FmtDocumentLoaded: a document was read in and its whole text waits to be formatted.
    void (*pfnDocumentLoaded)();
    // TblIndexLoadedDocument (codes/cellindex.h): the tables and floating cells of a document just
    // read in get their key-index entries and calculation records from their codes.
    void (*pfnIndexLoadedTables)();
    // FmtCodeAdvance and FmtCodeRetreat (format/codestep.h): the formatter's single-code steps
    // over the text, forward and back, which the engine's walks run (EngCodeAdvance,
    // EngCodeRetreat below); an empty slot answers 0, as at the end and at the top.
    WORD (*pfnCodeAdvance)();
    WORD (*pfnCodeRetreat)();
    // FmtResetTopState: the formatter's running state reset for the top of the text.
    void (*pfnResetTopState)();
    // The formatter's routines the engine's bracket, code-list, code-search, numbering, import,
    // sub-document and word-scan steps run (format/: bracketseams.h, codesearch.h, codefind.h,
    // numwords.h, importseams.h, subdocseams.h, editsupport.h). An empty slot answers as its
    // comment says, else 0, false or nothing.
    int (*pfnReviewMarkTest)(WORD wCode);                 // FmtReviewMarkTest
    bool (*pfnCodeWordMatches)(WORD wCode, WORD wFind);   // EdtCodeWordMatches
    int (*pfnFindCodeForward)(WORD wCode);                // EngFindCodeForward; empty: 1, not found
    int (*pfnFindCodeBack)(WORD wCode);                   // EngFindCodeBack; empty: 1, not found
    // FmtNumberToWords, FmtNumberToOrdinalWords: the characters written (an empty slot writes
    // none and answers 0).
    UINT (*pfnNumberToWords)(UINT nValue, LPWSTR16 pwzOut, UINT cchOut, WCHAR16 chJoin);
    UINT (*pfnNumberToOrdinalWords)(UINT nValue, LPWSTR16 pwzOut, UINT cchOut, WCHAR16 chJoin);
    int (*pfnAcceptImportedPacket)(DWORD dwId);           // FmtAcceptImportedPacket: non-zero refuses
    void (*pfnLoadSubDocText)(WORD wPacketId);            // FmtLoadSubDocText
    void (*pfnFinishEditReset)();                         // FmtFinishEditReset
    void (*pfnRunToEnd)();                                // FmtRunToEnd: formats to the text's end
    WORD (*pfnPageCounter)();                             // FmtPageCounter: the running page number
    // Filled by the formatter: the routines the engine's stepping, pair walks, deletions, reformat,
    // font records, counters, markers, line and page records run midway (format/: fmtstate.h,
    // markgoto.h, state/, breaks/, editsupport.h, codesearch.h, editnotes.h, counterref.h and their
    // neighbours); each named after its routine. An empty slot answers 0, nullptr or FALSE, or does
    // nothing; the backward steps (FmtBackOneLine, FmtBackToRowStart, FmtBackToColumnStart,
    // FmtBackToBalancedStart, EdtFindCodeWordBack) answer 1 as at the top, FmtDeletePairedRegion 1
    // (nothing deleted), FmtScanToEndMark 1 (the text ended), FmtLoadFontData 1 (failure) and
    // FmtCounterArrayByRef 2 (no array), so that no loop runs on while they are empty.
    int (*pfnPairMatchTest)(WORD, BYTE);   // FmtPairMatchTest
    LONG (*pfnKindSixHook)(WORD, DWORD);   // FmtKindSixHook
    LONG (*pfnKindSevenHook)(WORD, BYTE);   // FmtKindSevenHook
    int (*pfnLoadFontData)(FMTFONTREC*);   // FmtLoadFontData
    void (*pfnFontMetricsCopy)(WORD);   // FmtFontMetricsCopy
    int (*pfnFontRecordCheck)(const FMTFONTREC*);   // FmtFontRecordCheck
    int (*pfnRefreshAtCursor)(int);   // FmtRefreshAtCursor
    int (*pfnBackOneLine)();   // FmtBackOneLine
    int (*pfnColumnRecheck)(BYTE);   // FmtColumnRecheck
    void (*pfnCurrentValuePair)(const ENGFMTPAIRREC*, SHORT*, SHORT*);   // FmtCurrentValuePair
    SHORT (*pfnCursorPositionValue)();   // FmtCursorPositionValue
    int (*pfnTableCheck)(WORD);   // FmtTableCheck
    void (*pfnAfterEditHook)();   // FmtAfterEditHook
    void (*pfnGotoSavedMark)();   // FmtGotoSavedMark
    void (*pfnRecordReformatStart)();   // FmtRecordReformatStart
    void (*pfnRevealRefresh)();   // FmtRevealRefresh
    void (*pfnStoreLineDiffs)();   // FmtStoreLineDiffs
    int (*pfnHyphZoneTest)();   // FmtHyphZoneTest
    int (*pfnLineStartTest)();   // FmtLineStartTest
    void (*pfnPageHook)();   // FmtPageHook
    void (*pfnRevealRunHook)();   // FmtRevealRunHook
    int (*pfnBackToRowStart)();   // FmtBackToRowStart
    DWORD (*pfnLineOffset)();   // FmtLineOffset
    void (*pfnDuplicateCode)();   // FmtDuplicateCode
    void (*pfnClearCell)();   // FmtClearCell
    int (*pfnDeletePairedRegion)(WORD);   // FmtDeletePairedRegion
    LONG (*pfnAvailableWidth)();   // FmtAvailableWidth
    void (*pfnOutlineHook)(BYTE);   // FmtOutlineHook
    void (*pfnSelectionOrderHook)(int);   // FmtSelectionOrderHook
    void (*pfnMarkGoto)(BYTE);   // EngMarkGoto
    void (*pfnSwitchToDocument)(WORD, int);   // FmtSwitchToDocument
    int (*pfnSyncAttrWord)();   // FmtSyncAttrWord
    WORD (*pfnPageIndex)();   // FmtPageIndex
    DWORD (*pfnLineIndex)();   // FmtLineIndex
    WORD (*pfnAdvanceWideChar)(WCHAR16);   // FmtAdvanceWideChar
    WORD (*pfnCharWidth)(BYTE);   // FmtCharWidth
    WORD (*pfnCharWidth2)(BYTE);   // FmtCharWidth2
    void (*pfnLineCountHook)();   // FmtLineCountHook
    void (*pfnLineHook)();   // FmtLineHook
    void (*pfnSeekLineSegments)();   // FmtSeekLineSegments
    BYTE (*pfnDeleteByteBefore)();   // EngDeleteByteBefore
    WCHAR16 (*pfnGetAdjacentChar)(int, int);   // EdtGetAdjacentChar
    int (*pfnFindCodeWordBack)(WORD);   // EdtFindCodeWordBack
    int (*pfnCodeIsRevisable)(WORD);   // EngCodeIsRevisable
    int (*pfnCodeKindAt)(BYTE*, BYTE*, BYTE*, BYTE*);   // EngCodeKindAt
    void (*pfnDeleteBackToBreak)();   // FmtDeleteBackToBreak
    DWORD (*pfnFlaggedLineCount)();   // FmtFlaggedLineCount
    void (*pfnRequestFinish)();   // FmtRequestFinish
    void (*pfnResetPairDirection)();   // FmtResetPairDirection
    void (*pfnBuiltInCountersUpdate)();   // FmtBuiltInCountersUpdate
    int (*pfnCounterArrayByRef)(WORD, WORD**);   // FmtCounterArrayByRef
    void (*pfnCodeContentStep)(WORD);   // FmtCodeContentStep
    void (*pfnSetLevelMethod)(UINT, UINT);   // FmtSetLevelMethod
    WORD (*pfnNoteNumberForDisplay)();   // FmtNoteNumberForDisplay
    int (*pfnScanToEndMark)();   // FmtScanToEndMark
    void (*pfnWrapLimits)(const ENGRECT&, const ENGRECT&, ENGRECT*);   // FmtWrapLimits
    LONG (*pfnNoteLayoutFinish)(LONG);   // FmtNoteLayoutFinish
    int (*pfnBackToBalancedStart)();   // FmtBackToBalancedStart
    int (*pfnBackToColumnStart)();   // FmtBackToColumnStart
    int (*pfnLeaveToParentAnchor)(int, int);   // FmtLeaveToParentAnchor
    int (*pfnRestateCodes)(const BYTE*, size_t, int (*)(void*, WORD, BYTE, const BYTE*, UINT), void*);   // EngRestateCodes
    WORD (*pfnSystemStyleId)(BYTE);   // FmtSystemStyleId
    BOOL (*pfnListPositionsAtPage)(DWORD, DWORD*);   // FmtListPositionsAtPage
    void (*pfnReleaseListRecord)(UINT, void*);   // FmtReleaseListRecord
    void (*pfnReleaseListRecords)(DAMLIST*, UINT);   // FmtReleaseListRecords
    void (*pfnCaretPosition)(LONG*, LONG*, DWORD*);   // FmtCaretPosition
    void (*pfnMarkDocumentChanged)();   // FmtMarkDocumentChanged
    void (*pfnNoteDeleted50D4)(DWORD);   // FmtNoteDeleted50D4
    void (*pfnPacketNotice)(WORD, BYTE);   // FmtPacketNotice
    void (*pfnRescanBrackets)(WORD);   // FmtRescanBrackets
    DSPLINE* (*pfnNoteChangedRange)();   // EdtNoteChangedRange
    void (*pfnReturnToMark)(BYTE);   // EdtReturnToMark
    void (*pfnAdjustHold)(int);   // EdtAdjustHold
    LONG (*pfnCurrentLineSpreadShare)();   // FmtCurrentLineSpreadShare
    LONG (*pfnOpenRunShift)();   // FmtOpenRunShift
    DWORD (*pfnPageNumber)();   // FmtPageNumber
    WORD (*pfnExtremesFromFont)();   // FmtExtremesFromFont
    void (*pfnResetLineExtremes)();   // FmtResetLineExtremes
    BYTE (*pfnAlignStateOf)(BYTE);   // FmtAlignStateOf
    void (*pfnSetJustification)(BYTE);   // FmtSetJustification
    LONG (*pfnCursorLineTop)();   // FmtCursorLineTop
    void (*pfnRepeatUpdate)();   // FmtRepeatUpdate
    // ... and the document set-up, sub-document, comment and insertion routines of the formatter.
    void (*pfnFreeDocumentFontLoader)(DOCSTATE*);   // FntFreeDocumentFontLoader
    BOOL (*pfnSetupPrintDevice)(VIEWSTATE*, VIEWSTATE*);   // FntSetupPrintDevice
    BOOL (*pfnSelectDocumentFonts)(VIEWSTATE*);   // FntSelectDocumentFonts
    void (*pfnSetOrientation)();   // FntSetOrientation
    UINT (*pfnCodeExtraLength)(WORD);   // FmtCodeExtraLength
    DWORD (*pfnFirstLineRecord)(LONG*, LONG*);   // FmtFirstLineRecord
    int (*pfnFormattingModeOn)();   // FmtFormattingModeOn
    void (*pfnLinePass)();   // FmtLinePass
    void (*pfnStateRefresh)();   // FmtStateRefresh
    LONG (*pfnWidestLine)();   // FmtWidestLine
    void (*pfnResetPageDefaults)(int, int);   // FmtResetPageDefaults
    void (*pfnForgetLaidOutLinesFromHere)();   // FmtForgetLaidOutLinesFromHere
    int (*pfnColumnStartTest)();   // FmtColumnStartTest
    void (*pfnTakeCursorState)();   // FmtTakeCursorState
    void (*pfnGotoCellStart)();   // FmtGotoCellStart
    int (*pfnCodeStackFind)(WORD, DWORD*, WORD*);   // FmtCodeStackFind
    WORD (*pfnDerivedValue)(WORD, const BYTE*);   // FmtDerivedValue
    int (*pfnFilterTest)(WORD);   // FmtFilterTest
    void (*pfnReinsertCollected)(BYTE);   // FmtReinsertCollected
    void (*pfnTakeCodeState)(WORD);   // FmtTakeCodeState
    void (*pfnFirstPass)();   // FmtFirstPass
    void (*pfnResetTopSettings)();   // FmtResetTopSettings
    void (*pfnStartTextAgain)();   // FmtStartTextAgain
    int (*pfnFontSetupDefault)();   // FmtFontSetupDefault
    void (*pfnResetDocFormatting)();   // FmtResetDocFormatting
    void (*pfnSgmlDocumentSetup)();   // FmtSgmlDocumentSetup
    void (*pfnBeginFirstPage)();   // FmtBeginFirstPage
    void (*pfnEndPacketEdit)();   // FmtEndPacketEdit
    void (*pfnSetInitialFont)(WORD, WORD);   // FmtSetInitialFont
    void (*pfnSelectSubDocEntry)(int);   // FmtSelectSubDocEntry
    LONG (*pfnAdjustHeaderSpacing)(LONG);   // FmtAdjustHeaderSpacing
    FMTHEADERREC* (*pfnCurrentHeaderRecord)();   // FmtCurrentHeaderRecord
    const FMTHEADERREC* (*pfnLockHeaderRecord)(WORD);   // FmtLockHeaderRecord
    FMTPAGEDEF* (*pfnLockPageDefinition)();   // FmtLockPageDefinition
    LONG (*pfnTextHeightMeasure)();   // FmtTextHeightMeasure
    // ... and the font cache's, font lists', scan context's, style sections' and page records' routines.
    int (*pfnBuildWidthRecord)(AFONTREC*, BOOL, const AFONTREC*, FONTCACHE*);   // FntBuildWidthRecord
    WORD (*pfnApplyAttributeVariants)(WORD*, WORD*, BOOL, FONTCACHE*);   // FntApplyAttributeVariants
    WORD (*pfnApplyOrientAndSetVariants)(WORD, int, int, FONTCACHE*);   // FntApplyOrientAndSetVariants
    FONTCACHE (*pfnCacheOfLists)(FONTLISTS*);   // FntCacheOfLists
    void (*pfnRefreshScreenRecord)(WORD, const VIEWSTATE*, FONTCACHE*);   // FmtRefreshScreenRecord
    int (*pfnReloadFontPackets)(FONTLISTS*);   // FntReloadFontPackets
    void (*pfnResetFontLists)(FONTCACHE*);   // FntResetFontLists
    int (*pfnSetupInitialFont2)(FONTLISTS*, BOOL);   // FntSetupInitialFont2
    void (*pfnFreeTempBlock)();   // FmtFreeTempBlock
    int (*pfnBuildSizeFont)(FONTLISTS*, WORD, WORD, WORD, WORD, WORD, VIEWSTATE*, FONTSIZEENTRY*);   // FntBuildSizeFont
    void (*pfnListsBookkeepingFree)(FONTLISTS*);   // FntListsBookkeepingFree
    void (*pfnListsBookkeepingInit)(FONTLISTS*);   // FntListsBookkeepingInit
    void (*pfnApplyCurrentFont)();   // FmtApplyCurrentFont
    void (*pfnSgmlFontSetup)();   // FmtSgmlFontSetup
    DWORD (*pfnListRecordSize)(int);   // FntListRecordSize
    DWORD (*pfnPairedCodeReach)(WORD, bool*);   // FmtPairedCodeReach
    int (*pfnSectionBoundary)(LONG*, BYTE*);   // FmtSectionBoundary
    void (*pfnSectionBoundsFree)();   // FmtSectionBoundsFree
    void (*pfnSectionBoundsSet)(const BYTE (&)[kFmtStyleBoundaries]);   // FmtSectionBoundsSet
    BOOL (*pfnPrepareScanContext)(SCANCTX*, int);   // FmtPrepareScanContext
    void (*pfnScanRebuildFirst)(SCANCTX*);   // FmtScanRebuildFirst
    DAMLIST* (*pfnDocumentFontList)();   // FntDocumentFontList
    void* (*pfnListAdvance)(UINT);   // FmtListAdvance
    LONG (*pfnPlacePageArea)(FMTPAGEREC*, int);   // FmtPlacePageArea
    void (*pfnBindingOffset)(DSPPAGE*);   // FmtBindingOffset
    void (*pfnLabelCellPlace)(DSPPAGE*, WORD);   // FmtLabelCellPlace
    void (*pfnSubdividedCellPlace)(DSPPAGE*, WORD);   // FmtSubdividedCellPlace
    void (*pfnPageNumberFill)(DSPPAGE*);   // FmtPageNumberFill
    void (*pfnPlacePageAreas)(DSPPAGE*);   // FmtPlacePageAreas
    int (*pfnStoreAreaLayout)(WORD wPacket);   // FmtStoreAreaLayout
    // Filled by the display: draws the current document's lines [dwFirstLine, dwLastLine] in
    // drawing mode wMode (DspDrawPages over a request of that range).
    void (*pfnDrawLines)(DWORD dwFirstLine, DWORD dwLastLine, WORD wMode);
    // Filled by the display: draws a print pass (display/driver/drivers.h) onto the current view and
    // answers the page drawer's result (an empty slot draws nothing and answers 0).
    int (*pfnDrawPrintPass)(const ENGPRINTPASS& pass);
    // Filled by the display: non-zero while painting is held (DSPSTATE::paintSuppressCount); an
    // empty slot answers 0.
    int (*pfnPaintSuppressed)();
    // Filled by the display: raises (0) or lowers (1, never below 0) the counter that keeps the
    // display update from being interrupted by pending input (DSPSTATE::inputTestHold); an empty
    // slot holds nothing.
    void (*pfnHoldInput)(int nLower);
    // Filled by the display: puts the display's own record back as at start-up; the engine's
    // shutdown runs it after resetting its own record.
    void (*pfnStateReset)();
    // Filled by the display (DspConnectEngine) with the display's routines the engine's edits,
    // records and document release run midway.
    void (*pfnAfterEditDisplay)();      // DspAfterEditHook: the end of an edit's walk
    // DspTakeRecordData: a display record's data (kind 1 of EngDispatchByKind); the display's
    // answer, -1 (handed to no one) from an empty slot.
    int (*pfnTakeRecordData)(const BYTE* pData, DWORD cbData);
    void (*pfnReleaseDocumentViews)(BYTE bDocNumber);   // DspReleaseDocumentViews
    // The off-screen picture a pending drag holds is freed (DspReleaseOffscreenDC), before a
    // deletion changes the text under it.
    void (*pfnReleaseDragPicture)();
    void (*pfnSubDocStateRestore)();    // DspSubDocStateRestore: the left sub-document's view
    // The text under the page point (x, y) becomes the cursor's place, y given in the page
    // layout's units (DspGotoPagePoint of DspPageLayoutY).
    void (*pfnGotoPagePoint)(LONG x, LONG y);
    // EngHeaderLineSync (display/viewcaret.h): the view's header line follows the cursor after a
    // sub-document's text changed.
    void (*pfnHeaderLineSync)(int fResync);
    // EngScrollViewBy (display/scrollby.h): scrolls the view by (dx, dy) within its document;
    // TRUE when it moved (an empty slot moves nothing and answers FALSE).
    BOOL (*pfnScrollViewBy)(VIEWSTATE* pView, LONG dx, LONG dy);
    // EngUpdateScrollRange (display/driver/drawformat.h): the view's scroll range follows the
    // formatted depth and page count, after the formatter's refresh.
    void (*pfnUpdateScrollRange)();
    // Filled by the formatter: FmtFontMetricsStep, the metrics of font wFont read into the cache.
    void (*pfnFontMetricsStep)(WORD wFont, FONTCACHE* pCache);
    // Filled at start-up (core/connect.h) with the current document window's services.
    void (*pfnMarkWindowChanged)();     // the current window's document is marked changed
    void (*pfnClearContextWord)();      // AppClearContextWord: the frame's saved context word
    void (*pfnNoteSubdocKind)(WORD wKind);   // the current window's record notes the sub-document kind
    // The current window's document kind and template store: FALSE without a current window
    // (an empty slot answers FALSE and sets nothing).
    BOOL (*pfnWindowTemplate)(BOOL* pfTemplateDoc, WORD* pwTemplateStore);
    // DlgAskReplaceNamed: asks whether a file's named packet replaces the document's packet of
    // the same name; kPfxAnswerReplace or kPfxAnswerKeep (engine/pfximport.h), or 0 from an empty
    // slot, which keeps the document's packet.
    int (*pfnAskReplaceNamed)(PFXAREA* pArea, WORD wDocId, WFILE* pFile, WORD wFileId, BYTE bType,
                              DWORD* pdwOptions);
    // AppAfterCommandCodes (core/aftercommand.h): the application's refresh after a command that
    // changed the document or the window, which EngAfterCommandCodes runs.
    void (*pfnAfterCommandCodes)();
    // The document windows' records, which the engine's typing and window activation read
    // (filled at start-up, core/connect.h). An empty slot answers FALSE or null and sets nothing.
    BOOL (*pfnBarPopupOpen)();          // BarPopupOpen: a bar's pop-up list is open
    BOOL (*pfnMarginIconsShown)();      // the display settings show the margin icons
    // AppLoadProofwell: the writing tools loaded for the document's language, 0 loaded (or loaded
    // already), 2 through the fallback library, 1 not available (also from an empty slot).
    int (*pfnLoadProofwell)();
    // AppSelectionEndsOrdered: the selection's end markers in document order (the later into
    // *pbLater, the earlier into *pbEarlier); answers pbEarlier (an empty slot sets nothing).
    BYTE* (*pfnSelectionEndsOrdered)(BYTE* pbLater, BYTE* pbEarlier);
    BOOL (*pfnReadingMode)();           // the current window is shown in a reading mode
    // AppIdleStep: runs the application's idle job nJob (kEngIdleJobFirst to kEngIdleJobLast),
    // which the recorder's wait and the hover display run; answers 0 for a number outside them,
    // else 1. An empty slot runs nothing and answers 0.
    int (*pfnIdleStep)(int nJob);
    // RefScanStyleActive: 1 when the reference tools' scan reports a kind-2 style with flag 0x40
    // in effect; an empty slot answers 0.
    int (*pfnScanStyleActive)();
    // The window's record: its zoom (0 the default view's) and its view's document (null none);
    // FALSE when hWnd has no document window record.
    BOOL (*pfnWindowDocument)(HWND hWnd, WORD* pwZoom, DOCSTATE** phDoc);
    BOOL (*pfnIsCurrentWindow)(HWND hWnd);    // hWnd's record is the current window's
    void (*pfnSetCurrentWindow)(HWND hWnd);   // hWnd's record becomes the current window's
    BOOL (*pfnWindowHasPanes)();        // FrmDocWndHasPanes: the current frame has panes
    // FrmGetDftList and FrmDftPreTranslate (frame/dftlist.h): a window's docking list, made when
    // fCreate asks for it, and a message offered to a document window's list.
    DftList* (*pfnGetDftList)(HWND hWnd, BOOL fCreate);
    BOOL (*pfnDftPreTranslate)(HWND hWndDoc, MSG* pMsg);
    // Filled by the document window: VwScrollAndRepaint, scrolls the view to dwStart and repaints
    // cb bytes from there in mode nMode.
    void (*pfnScrollAndRepaint)(DWORD dwStart, DWORD cb, int nMode);
    // Filled by the document window: VwFindLineAtPoint, the line of page iPage (its index in the
    // current view's page list) under the page-relative point (*px, *py), with the cell it lies
    // in (0xFFFFFFFF none); null when the page has no lines. An empty slot finds no line.
    DSPLINE* (*pfnFindLineAtPoint)(const DSPPAGE& page, DWORD iPage, LONG* px, LONG* py, DWORD* piLine,
                                   LONG* plSegment, DWORD* piCell, BYTE* pbFlags);
    // Filled by the editing commands: the typing step, which prepares each text of the token's
    // string cells and inserts it at the cursor cRepeat times.
    void (*pfnTypeTexts)(const CQMToken& tok, WORD cRepeat);
    // EdtSelectionAnchor: whether the selection layer gives an anchor for a new selection
    // (an empty slot answers 0).
    int (*pfnSelectionAnchor)();
    // Turns selection on for a movement command: word mode with the word anchor, extent 0
    // (EdtSelectOn(3, kSelWord, 0, kSelOptExtent | kSelOptWordAnchor)).
    void (*pfnSelectForMove)();
    // Filled by the outline commands (codes/outlinecmds.h: StyOutlineDrag): the outline family
    // drag of the document window's icons, its start (a token without parameters) and its drop
    // or cancel (the token the release builds). An empty slot drags nothing.
    void (*pfnOutlineDrag)(CQMToken* pToken);
    // Filled by the box engine (boxes/enginelink.h): the colour of a box fill record, its red,
    // green and blue bytes, in *pcr; TRUE when the record is given and enabled (an empty slot
    // answers FALSE, and the caller keeps its own colour).
    BOOL (*pfnFillRecColor)(const FILLREC* pFill, COLORREF* pcr);
    // Filled at start-up with the file layer's ObjLoadProjectPacket: the document open hands it
    // a macro-project packet (type 61) of the area just loaded. It answers 1 when nothing was
    // loaded, else 0; the open goes on either way (an empty slot loads nothing).
    int (*pfnLoadProjectPacket)(DWORD dwId);
    // Filled at start-up with EngSelectDocumentChain (codes/engservices.h): makes hDoc current and
    // then the sub-document in entry 0 of each list in turn; answers the last state made current,
    // or null when a step failed. An empty slot makes only hDoc current (EngSelectDocument).
    DOCSTATE* (*pfnSelectDocumentChain)(DOCSTATE* hDoc);
    // Filled at start-up with the executor's EngSwitchSelectionMode: writes the pending table
    // change unless the flag word's table kind is the pending one (0: any pending change).
    void (*pfnFlushTableChange)(DWORD dwFlags);
    // Filled by the editing commands with the table engine's EngKeyIndexDeleteDocument: deletes a
    // released document's key-index entries and its long texts (an empty slot leaves the
    // engine's own deletion of the document's classes, EngDeleteDocIndexRecords).
    void (*pfnDeleteDocumentKeys)(WORD wDocWord);
    // Filled at start-up with the colour list's lookup (bars/colornames.h, BarColorByName):
    // 1 with red, green and blue in abRgb when the name is a named colour, else 0 (the bytes
    // are then not a colour). An empty slot knows no names.
    int (*pfnColorByName)(LPCWSTR16 pwzName, BYTE abRgb[3]);
    // Filled at start-up: whether the window background is black (core/app.h,
    // g_bBlackWindowBackground), so that black lines are drawn white. An empty slot answers FALSE.
    BOOL (*pfnBlackWindowColourFlag)();
    // Filled at start-up with the frame's FrmReportFeatureBar: the feature bar that fits a box's
    // content (13 text, 14 image, 15 equation) is reported. An empty slot reports nothing.
    void (*pfnReportFeatureBar)(WORD wBar);
    // Filled by the document window (VwConnectEngine, docwnd/enginelink.h) with the Vw routine
    // of the same name, which its comment in docwnd/ describes. An empty slot does nothing and
    // answers 0.
    int (*pfnFlushDocumentChanged)();   // ends a change group: the update word and the undo step
    WORD (*pfnViewFlags)();             // the current view's flag word
    DWORD (*pfnDisplayOptions)();       // the current view's display options (kVwDisplay*)
    BOOL (*pfnMarginGuideOn)();         // the margin-guide switch
    void (*pfnRefreshSelectionExtent)(LONG xRight, LONG xColumnLeft, LONG lColumnRoom);
    void (*pfnSubDocViewScroll)();      // a sub-document's own view follows the cursor's line
    BOOL (*pfnFacingPagesShown)();      // the current frame shows facing pages
    void (*pfnScrollFacingToPage)(DWORD iPage);   // facing pages show page index iPage
    void (*pfnProofRunTake)(BYTE bTools);         // the view takes a proofing run
    DWORD (*pfnSelectionLength)();      // VwGetSelectionLength
    void (*pfnWindowActivating)(HWND hWnd);
    void (*pfnSelectWindowDocument)(HWND hWnd, DOCSTATE* hDoc);
    void (*pfnPostRefreshMessage)();    // the facing pages' refresh message
    int (*pfnFlushPendingRedraw)();     // draws what the shadow cursor held back
    BYTE (*pfnHoverState)();
    void (*pfnTakeHoverState)();
    BYTE (*pfnTracking)();
    void (*pfnSetTracking)(BYTE bMode);
    // VwModuleShutdown: frees the view tables, which live on the engine heap; the engine's
    // shutdown runs it before it releases that heap.
    void (*pfnModuleShutdown)();
    // Filled by the box engine (BoxConnectEngine) with BoxDropUsersOfLineStyle: a line style of
    // the document was saved (LineStyleEnd), so the taken-up boxes whose borders draw with it
    // are read again with its new look. An empty slot does nothing.
    void (*pfnLineStyleSaved)(WORD wLineStyle);
    // Filled by the box engine (BoxConnectEngine) with TblReadFormatBlock: the formatter passing a
    // table's definition code reads its format block (the border's and fills' parts, the ids the
    // border part names, the table's text offset). An empty slot reads nothing.
    void (*pfnReadTableFormatBlock)(const BYTE* pBlock, UINT cbBlock, const BYTE* pIds, UINT nIds, DWORD dwTableStart);
    // Filled by the box engine (BoxConnectEngine) with BoxScrollControls: the view scrolled by
    // (lDx, lDy) document units, so the document's controls move the other way. An empty slot
    // moves nothing.
    void (*pfnScrollControls)(const VIEWSTATE* pView, LONG lDx, LONG lDy);
    // Filled by the box engine (BoxConnectEngine) with BoxDropFormattedRenderings: a setting that
    // changes how text is laid out (the initial font) changed, so every box whose picture holds
    // formatted text is drawn again. An empty slot does nothing.
    void (*pfnFormattedBoxesChanged)();
    // Filled at start-up with the tables' CalcFreeAllTextLists: frees the long texts of every
    // document's calculation records; the engine's release sequence runs it (EngReleaseGlobals).
    // An empty slot does nothing.
    void (*pfnReleaseCalcTexts)();
    // Filled at start-up with the settings layer's AppNewDocumentSettings: the settings a new
    // document takes its flags from (engine/docdefaults.h). An empty slot leaves them 0.
    void (*pfnNewDocumentSettings)(ENGNEWDOCSETTINGS* pSettings);
    // Filled by the editing commands (EdtConnectEngine, commands/enginelink.h) with the table
    // layer's TblDocumentTableState (tables/doctablestate.h): the formatter's decoded table at
    // the insertion point goes with its document (kEngTableStateKeep as the document stops being
    // current, kEngTableStateTake as it is current again, kEngTableStateForget at its release).
    // An empty slot keeps nothing.
    void (*pfnDocumentTableState)(const DOCSTATE* hDoc, int nHow);
    // Filled by the editing commands (EdtConnectEngine, commands/enginelink.h) with the review's
    // RefReviewBracketCheck (reference/reviewseams.h). An empty slot answers 0.
    int (*pfnReviewBracketCheck)();     // the review layer's check before a backward bracket skip
    // The editing layer's state and steps that the engine's insertion, loading, counters, style
    // refresh, proofing and comments run midway (commands/: seams.h, attrwrite.h, highlight.h,
    // insseams.h, selection.h, stylecontent.h, charmapping.h, importseams.h, counters.h,
    // proofseams.h, stylerefreshedit.h, updateseams.h, commentseams.h). Where an empty slot's
    // answer is not 0 or nothing, its comment says it.
    BOOL (*pfnOutlineMode)();           // EdtOutlineMode: the editing layer is in outline mode
    BOOL (*pfnCode34D4Switch)();        // EdtCode34D4Switch: the switch bit of 0x34D4's state
    bool (*pfnAttrOnAhead)(BYTE bAttr, bool bOnAtCursor);   // empty: bOnAtCursor
    void (*pfnRetakeSelectionPlaces)();   // EdtRetakeSelectionPlaces: the highlight's ends anew
    int (*pfnApplyAttrCode)(BYTE bCode, BYTE bAttribute, BYTE hMark);
    BOOL (*pfnHighlightValueOption)();
    DWORD (*pfnHighlightCurrentValue)();
    void (*pfnResetPagePosition)();
    int (*pfnLineStepBack)();           // empty: 1, as at the top of the text
    void (*pfnMarkSelectionRedraw)();
    void (*pfnMoveAlongLine)(LONG x);
    int (*pfnNextLineAtX)(LONG x);      // empty: 1, as without a next line
    void (*pfnPrepareRectangle)();
    void (*pfnSnapshotCursorState)();
    void (*pfnBlockPositions)(LONG* pxAnchor, LONG* pxCursor);
    void (*pfnGotoSelectionStart)();
    int (*pfnPutCodeInStyle)(int nMode, WORD wStyle, BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData,
                             void (*pfnHook)(void*), void* pArg);   // empty: 1
    int (*pfnConvertAreaText)(const CHARMAP* pFrom);                  // empty: 1
    int (*pfnAcceptImportedNames)(BYTE bType, DWORD dwId);
    void (*pfnResetAfterLoad)();
    bool (*pfnCounterDefRead)(WORD wId, COUNTERDEF* pDef);            // empty: false
    CTRRECORD* (*pfnCounterEntryLoad)(WORD wId, const COUNTERDEF& def);
    void (*pfnCaseStep)(BOOL fForward);
    BOOL (*pfnCopyStopsAt)(WORD wCode);
    int (*pfnProofRunStart)(WORD wRequest);
    void (*pfnProofWordStep)();
    void (*pfnParagraphBoundary)(int fForward);
    void (*pfnSentenceEnd)();
    int (*pfnStyleRefreshPrepare)(WORD wId, const STYRECORD* pRec);   // empty: 1
    int (*pfnStyleFirstStale)(const STYRECORD* pRec, WORD* pwId);
    int (*pfnStyleRefreshWrite)(STYRECORD* pRec, BYTE bFlags);        // empty: 1
    int (*pfnUpdatePacketFrom)(DOCSLOT* pSlot, const CHARMAP* pMap, DWORD* pdwId, int nMode,
                               DWORD dwOptions);                      // empty: 1
    int (*pfnTextLayerAvailable)();
    void (*pfnNoteChange)(int nKind);   // CmdNoteChange: a command made a go-to target of kind nKind
    // The editing layer's state the display reads while it draws and scrolls.
    void (*pfnRefreshPrefixList)();     // EdtRefreshPrefixList
    int (*pfnHighlightHidden)();        // EdtHighlightHidden
    void (*pfnRedrawSelection)(int nWay);   // EdtRedrawSelection (kEdtSelRedraw*)
    BOOL (*pfnTableSelectionRange)(EDTCELLRANGE* pRange);   // EdtTableSelectionRange
    COLORREF (*pfnDragOutlineColor)();  // EdtDragOutlineColor; empty: black
    BOOL (*pfnSubstructContextPage)(DWORD* piPage);         // EdtSubstructContextPage
    // The editing layer's steps the display's object commands run.
    int (*pfnGotoCodeOfKind)(DWORD dwPosition, int iKind);   // EdtGotoCodeOfKind; empty: 1
    int (*pfnSubstructureEditState)();  // EdtSubstructureEditState (kEdtSubstruct*)
    int (*pfnResumeSubstructure)();     // EdtResumeSubstructure
    int (*pfnOpenSubdocAtCursor)();     // EdtOpenSubdocAtCursor; empty: 1
    // The editing layer's and the document window's routines the formatter runs midway (the
    // window's filled by VwConnectEngine).
    void (*pfnOutlineMarkRemoved)(WORD wPacket);   // EdtOutlineMarkRemoved
    void (*pfnEndCommand)(CQMToken* pToken);       // CmdEndCommand
    void (*pfnNoteLineCode)(WORD wCode);           // EdtNoteLineCode
    const BYTE* (*pfnCodeStackRecord)(WORD wCode, UINT* pcbRecord);   // EdtCodeStackRecord
    int (*pfnAddCounterEntry)(const FMTCOUNTERENTRY& entry);          // FmtAddCounterEntry
    WORD (*pfnViewModeWord)();                     // VwViewModeWord
    LONG (*pfnScreenExtentLimit)();                // VwScreenExtentLimit; empty: 0x7FFF
    void (*pfnNotifyViewsChanged)();               // VwNotifyViewsChanged
    void (*pfnConvertInserted)();                  // EngConvertInserted, the input layer's filter
    // VwSpreadJustification: lExtra units of a line's free room spread over its spaces or
    // characters in whole document units; an empty slot spreads nothing (all fields 0).
    void (*pfnSpreadJustification)(LONG lExtra, WORD cSpaces, WORD cChars, VWSPREAD* pOut);
    // The editing layer's steps around a typed character that the formatter's typed-text
    // inserter and its corrections run.
    BOOL (*pfnIsValidChar)(WCHAR16 ch);            // EdtIsValidChar; empty: TRUE
    void (*pfnAfterTypedChar)();                   // EdtAfterTypedChar
    void (*pfnWordEndHook)();                      // EdtWordEndHook
    WCHAR16 (*pfnSmartQuote)(WCHAR16 ch);          // EdtSmartQuote; empty: ch
    void (*pfnQuoteHook)(int n);                   // EdtQuoteHook
    void (*pfnTypeoverPrepare)(WCHAR16 ch);        // EdtTypeoverPrepare
    int (*pfnFindWord)(LPCWSTR16 pwzWord, int cch);    // EdtFindWord; empty: -1, not found
    int (*pfnReplaceWord)(LPCWSTR16 pwzText, int cch); // EdtReplaceWord
    void (*pfnDropUndoLevel)(WORD wSerial);
    void (*pfnDropEmptyUndoPair)();
    void (*pfnRedrawForCode)(WORD wCode);   // the redraw a shown or hidden code asks for
    void (*pfnChangeRecordFree)(DOCSTATE* hDoc);
    // Filled by the box engine (BoxConnectEngine) with BoxReleaseDocumentLists: the document is
    // being released, so its taken-up boxes and box lists are freed. An empty slot frees nothing.
    void (*pfnReleaseDocumentBoxes)(DOCSTATE* hDoc);
    // Filled by the box engine (BoxConnectEngine) with BoxFollowCurrentDocument: a document was
    // made or made current, so the box under edit is that document's own (none for a new one).
    // An empty slot changes nothing.
    void (*pfnFollowCurrentBox)();
    void (*pfnTruncateHistory)(DOCSTATE* hDoc);
    void (*pfnDelayCodesLeave)();
    int (*pfnFindStyleCodeBackward)(WORD* pwStyle, int nMode);   // EdtFindStyleCodeBackward
    void (*pfnRefreshAfterChange)();    // CmdRefreshAfterChange
    void (*pfnReviewHook)();            // RefReviewHook (reference/reviewseams.h)
    void (*pfnRequestLineRedraw)();
    int (*pfnApplyCompatibilityOption)(int nState, int nOption);   // EdtApplyCompatibilityOption (core/prefcommands.h)
    void (*pfnSyncSubdocState)();       // CmdSyncSubdocState
    BOOL (*pfnSubDocPageExtent)(LONG* plTop, LONG* plBottom);   // EdtSubDocPageExtent; empty: FALSE
    void (*pfnMoveByChars)(LONG n);
    BOOL (*pfnAutoCorrectOn)();
    void (*pfnAutoCorrect)(const WCHAR16 ach[4]);
    // engine/: the routines of the box, code, SGML, style, table and tools floors that the engine's
    // own units ask midway (filled at start-up, core/connect.h). An empty slot answers as its
    // comment says, else 0, FALSE or nothing.
    BOOL (*pfnRunPendingCorrection)();   // PrfRunPendingCorrection: TRUE when a correction ran
    int (*pfnTakeLinkedFileData)(const BYTE* pData, DWORD cbData);   // BoxTakeLinkedFileData; empty: 1
    int (*pfnTakeEquationData)(const BYTE* pData, DWORD cbData);     // BoxTakeEquationData; empty: 1
    void (*pfnReportInsertedCode)(WORD wCode);    // SgmReportInsertedCode
    BOOL (*pfnSgmlEditingActive)();               // SgmEditingActive
    void (*pfnSelectElementTree)(DOCPFXSTATE* pPfx);   // SgmSelectElementTree
    int (*pfnSgmlCodeKindHook)(WORD wCode, BYTE bFlags);   // SgmCodeKindHook
    BOOL (*pfnSgmlDocument)();                    // SgcIsSgmlDocument
    WORD (*pfnSgmlPendingWord)();                 // the SGML layer's pending word (non-zero: a change pending)
    void (*pfnStyleTreeTextClosed)(WORD wTextId); // StyTreeTextClosed
    int (*pfnBeginStylePass)();                   // StyBeginStylePass
    BYTE (*pfnStyleKind)(WORD wId);               // StyStyleKind
    BOOL (*pfnProofBridgeFree)();                 // PrfBridgeFree: TRUE when it left temporary files
    void (*pfnReportDuplicateName)(int nCode);    // TblReportDuplicateName
    int (*pfnNewNameSerial)(WORD wKind, WORD wOwner, WORD wHash);   // TblNewSerial; empty: -1, none free
    bool (*pfnLoadNumberWords)();                 // RvcLoadNumberWords: false, not loaded
    bool (*pfnLoadOrdinalWords)();                // RvcLoadOrdinalWords: false, not loaded
    DWORD (*pfnLanguageCharClass)(WCHAR16 ch);    // LngCharClass
    // The proofing layer's answers to the engine's proofing steps (tools/proofrun.h).
    int (*pfnProofCloseStretch)(PRFRUN* pRun);    // PrfCloseStretch
    void (*pfnProofTellBoxMask)(PRFRUN* pRun);    // PrfTellBoxMask
    void (*pfnProofLayerTakeRun)(PRFRUN* pRun);   // PrfRunTake
    void (*pfnProofTakeSerial)(PRFRUN* pRun, WORD wSerial);     // PrfTakeSerial
    void (*pfnProofTakePosition)(PRFRUN* pRun, DWORD dwOffset); // PrfTakePosition
    int (*pfnProofPageDialog)(PRFRUN* pRun);      // PrfPageDialog; empty: -1, cancelled
    PrfConverter* (*pfnProofCreateConverter)(WORD wTextKind);   // PrfCreateConverter; empty: null
    // The SGML element tree's sub-document mode around a box code (sgml/seams.h).
    BOOL (*pfnSgmlTreeShown)();                   // SgmTreeShown
    void (*pfnSgmlTreeLeaveSubDoc)();             // SgmTreeLeaveSubDoc
    void (*pfnSgmlTreeEnterSubDoc)();             // SgmTreeEnterSubDoc
    BOOL (*pfnQm9Selection)();                    // the "Use Quillmark 9 style selection" setting
    // The language module's boundary queries (objects/language.h).
    DWORD (*pfnLanguageBoundaryClass)(const WCHAR16 ach[7]);   // LngBoundaryClass
    BOOL (*pfnLanguageSpaceRule)();               // LngSpaceRule
    int (*pfnLanguageTypingCheck)(const WCHAR16 ach[7]);       // LngTypingCheck
    int (*pfnLaunchBrowser)(const char* pszAddress);   // WebLaunchBrowser: 0, nothing opened
    // The styles' built-in codes and system outline defaults a new style packet is made with
    // (codes/builtincodes.h, codes/outlinestyles.h).
    UINT (*pfnStyleBuiltinCodes)(DWORD dwCodes, BYTE* pDst, size_t cbAvail, DWORD* pcbFirst, DWORD* pcbSecond,
                                 DWORD* pcbThird);   // StyBuiltinCodes: 0, none
    void (*pfnSystemOutlineDefaults)(UINT uNumber, BYTE bDescriptorFlags, STYOUTLINEREC* pRec);
    // The file layer's loaders and the watched stores' reload (files/loaders.h, files/templatestores.h).
    int (*pfnConvertLoad)(WFILE* pFile, DWORD dwFlags, const CHARMAP* pMap);     // FilConvertLoad; empty: 3
    int (*pfnPlainTextLoad)(WFILE* pFile, DWORD dwFlags, const CHARMAP* pMap);   // FilPlainTextLoad; empty: 3
    void (*pfnReloadWatchedData)(int nMode);      // FilReloadWatchedData
    // The table names the key index's named entries ask (tables/tblnames.h).
    int (*pfnResolveNameLists)(TBLNAMELIST* pLists, int cLists);   // TblResolveNameLists
    void (*pfnDropTableNames)(WORD wTableId);     // TblDropNames
    WORD (*pfnCursorTablePacket)();               // TblCursorTablePacket: 0, outside a table
    void (*pfnRefreshNameAtCursor)(WORD wTableId);   // TblRefreshNameAtCursor
    // The styles subsystem's style tree (codes/styletree.h).
    BOOL (*pfnStyleTreeInUse)();                  // StyTreeInUse
    BYTE (*pfnStyleTreeState)();                  // StyTreeState
    STYLETREE* (*pfnStyleTreeCreate)();           // StyTreeCreate; empty: null
    STYLETREE* (*pfnStyleTreeRead)(DWORD dwId);   // StyTreeRead; empty: null
    int (*pfnStyleTreeWrite)(STYLETREE* pTree, PFXAREA* pArea, DWORD dwId);   // StyTreeWrite
    void (*pfnStyleTreeFree)(STYLETREE* pTree);   // StyTreeFree
    void (*pfnStyleTreeSetIncomplete)(BOOL fIncomplete);   // StyTreeSetIncomplete
    int (*pfnStyleTreeQueryPacket)(WORD wId);     // StyTreeQueryPacket
    void (*pfnStyleTreeSetCurrent)(WORD wId, WORD wCode, DWORD dwNamed, BOOL fEntering);   // StyTreeSetCurrent
    void (*pfnStyleTreeNoteNode)(STYLETREE* pTree, DWORD dwId);   // StyTreeNoteNode
    void (*pfnMergeStyleTree)(DWORD dwId);        // StyMergeStyleTree
    WORD (*pfnCreateStylePacket)(const WCHAR16* pwzName);   // StyCreateStylePacket: 0, none made
    void (*pfnSgmlPositionOnSubdoc)(WORD wPacketId);   // SgmPositionOnSubdoc
    void (*pfnTablePlaceAnchor)(WORD wPacketId, DWORD dwAnchor);   // TblPlaceAnchor
    int (*pfnSetFatalError)(int nIndex);          // AppErrorSetFatal (core/errreport.h)
    // The international services object (reference/intlsvc.h): EngCreateComHelper makes it (0, or
    // 1 when it cannot be made; also from an empty slot), and the 8-bit text of an item.
    int (*pfnCreateComHelper)();
    LPCSTR (*pfnIntlItemText)(UINT uItem, UINT uLanguage);   // null: no text
    LPWSTR16 (*pfnCodeNameText)(UINT uCode, BOOL bBracketed);   // FndCodeNameText; empty: null
    PRNRECORD* (*pfnCurrentPrinter)();            // PrnCurrentRecord (EngCurrentPrinter: empty, a blank record)
    int (*pfnActivateHypertext)();                // the "Activate Hypertext" setting
    void (*pfnSgmlNewDocumentFlags)(ENGDOCFLAGS* pFlags);   // SgmNewDocumentFlags
    // The tables' and the proofing tools' part in a range deletion (tables/: breaktests.h,
    // calc/calcrec.h, tblpos.h, tblkeys.h, tblstruct.h, editedcell.h, tblnav.h; tools/delseams.h).
    int (*pfnTableNotRowBreak)(WORD wCode);       // TblIsNotRowBreak; empty: 1, not a row end
    int (*pfnBreakKindsDisjoint)(WORD wCode, BYTE bClassMask, BYTE bPropMask);   // EngBreakKindsDisjoint
    void (*pfnDropCellReference)(WORD w0, WORD w1, WORD w2, WORD w3);   // TblDropCellReference
    int (*pfnSkipToNextCell)();                   // TblSkipToNextCell
    void (*pfnReleaseTable)(WORD wPacket);        // TblReleaseTable
    void (*pfnReleaseCellReference)(WORD wNameList);   // TblReleaseCellReference
    void (*pfnClearCellContents)();               // TblClearCellContents
    void (*pfnEnsureTablePacket)();               // TblEnsureTablePacket
    void (*pfnProofNoteRangeEdit)(BYTE hFirst, BYTE hSecond, BYTE bStateBefore, BYTE bStateAfter,
                                  WORD wSerial);  // PrfNoteRangeEdit
    void (*pfnProofInvalidateAll)();              // PrfInvalidateAllProofing
    void (*pfnProofEnsureRun)();                  // PrfEnsureProofRun
    // The tables', the SGML model's, the styles' and the proofing tools' part in an insertion
    // (tables/tblnav.h, tables/insseams.h, sgml/insseams.h, codes/insseams.h, tools/insseams.h).
    bool (*pfnTableInTable)();                    // TblInTable
    BOOL (*pfnTableSelectedBlock)(TBLSELBLOCK* pBlock);   // TblSelectedBlock
    int (*pfnTableGotoCell)(WORD wRow, WORD wColumn);     // TblGotoCell; empty: 1, the end came first
    void (*pfnTableNoteCode02D2)();               // TblNoteCode02D2
    int (*pfnSgmlCodeHook)(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData);   // SgmCodeHook
    void (*pfnStyleCodeInserted)(WORD wCode);     // StyNotifyCodeInserted
    BOOL (*pfnRevealCodeMayBeCollected)(WORD wCode);   // RvcCodeMayBeCollected
    void (*pfnProofNoteToolsPair)(BYTE bKind, BYTE bState);   // PrfNoteToolsPair
    // The SGML model's data of a document and its family, and its insertion hook (sgml/seams.h).
    void (*pfnSgmlFreeDocData)(DOCSTATE* hDoc, DOCPFXSTATE* pPfx);   // SgmFreeDocData
    void (*pfnSgmlFreeFamilyData)(DOCPFXSTATE* pPfx);   // SgmFreeFamilyData
    void (*pfnSgmlKeepInsertionHook)();           // SgmKeepInsertionHook
    WORD (*pfnMergeState)();                      // MrgState (merge/seams.h): 0, no merge runs
    void (*pfnEndSubDocTools)();                  // EngEndSubDocTools (core/subdoctools.h)
    int (*pfnBoxEnterCodeText)(WORD wCode);       // BoxEnterCodeText (boxes/seams.h)
    // Filled at start-up (core/connect.h) for the formatter (format/): the routines of the floors
    // above that the formatter runs as it steps, each named by the routine it carries. Where an
    // empty slot's answer is not 0 or nothing, its comment says it.
    LONG (*pfnMulViewUnit)(LONG n);             // VwMulViewUnit; empty: n (one unit a pixel)
    LONG (*pfnRoundToPixels)(LONG lDoc);        // VwRoundToPixels; empty: lDoc
    REFENDNOTE* (*pfnEndnoteRecord)(DWORD iNote);   // RefEndnoteRecord; empty: null, none
    TOKENPARAM* (*pfnBoxEnvQuery)(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount, int nSelector);
    void (*pfnSgmlTreeUpdate)();                // SgmTreeUpdate
    void (*pfnSgmlCloseOpenElements)();         // SgmCloseOpenElements
    void (*pfnStyleTreePassCode)(WORD wId, WORD wCode);   // StyTreeSetCurrent, the formatter's form
    WORD (*pfnStyleTreeStepBack)(WORD wId);     // StyTreeStepBack; empty: 0, no node current
    void (*pfnCloseFloatingCell)();             // TblCloseFloatingCell
    int (*pfnStylePacketCheck)(WORD wPacket, BYTE* pbKind);   // DlgStylePacketCheck; empty: 0, agrees
    DWORD (*pfnCurrentWindowDocSlot)();         // the current document window's binding slot
    LPCWSTR16 (*pfnMergeCodeName)(BYTE bSubgroup);   // EngMergeCodeName; empty: null, no names
    void (*pfnRunMergeHook)();                  // MrgRunMergeHook
    int (*pfnHyphBreakLine)();                  // HyphBreakLine; empty: 0, nothing done
    int (*pfnForcedBreakStays)();               // FmtForcedBreakStays; empty: 1, the break stays
    void (*pfnRequestWrap)();                   // FmtRequestWrap
    int (*pfnWrapPendingLine)();                // FmtWrapPendingLine; empty: 0, not broken
    void (*pfnSgmlPlacePositionMarker)();       // SgmPlacePositionMarker
    int (*pfnRowTest)(WORD wCode);              // TblRowTest
    BOOL (*pfnSgmlIsTextCode)(WORD wCode);      // SgmIsTextCode
    void (*pfnSgmlTreeNoteText)(DWORD dwOffset);    // SgmTreeNoteText
    int (*pfnSgmlTableTagOffer)(BYTE bSubgroup);    // SgmTableTagOffer
    int (*pfnWebHiddenCode)(BYTE bGroup, BYTE bSubgroup);   // WebIsHiddenCode
    void (*pfnRestoreTypingPage)();             // DspRestoreTypingPage
    BYTE (*pfnAsYouGoMode)();                   // g_prfAsYouGo.bMode, the as-you-go proofing kinds
    int (*pfnIsDrawing)();                      // DspIsDrawing
    BOOL (*pfnSgmlViewLocked)();                // SgmViewLocked
    LONG (*pfnViewDisplayUnit)(const VIEWSTATE* pView);   // the view's display unit; empty: 0
    WORD (*pfnBorderFromWidths)(WORD wTableBorder, WORD wCellBorder);   // BoxBorderFromWidths
    WORD (*pfnResolveBorderStyle)(SHORT nLength);   // BoxResolveBorderStyle of a built-in style
    void (*pfnSgmlTableTagStart)(BYTE bKind);   // SgmTableTagStart
    int (*pfnIsNotCellBreak)(WORD wCode);       // TblIsNotCellBreak; empty: 1, not a cell end
    int (*pfnIsNotTableEnd)(WORD wCode);        // TblIsNotTableEnd; empty: 1, not a table end
    int (*pfnBoxTextByteTest)(BYTE b);          // BoxTextByteTest
    int (*pfnApplyStyleOff)(BYTE* pData);       // TokApplyStyleOff
    int (*pfnSgmlApplyGroupE1)(int replay, BYTE* pFlags, BYTE* pData, BYTE bSubgroup);   // SgmApplyGroupE1
    int (*pfnGraphicEditMode)();                // AppGraphicEditMode; empty: 0, no graphic editing
    // The drawing layer's state of the box being edited (BoxDrawLayerState): a line object is
    // selected (awState[1]), the box is a drawing box, it holds a live shape. An empty slot
    // leaves the flags.
    void (*pfnDrawLayerFlags)(BOOL* pfLineObject, BOOL* pfHasLayer, BOOL* pfObjectHit);
    WORD (*pfnWindowViewMode)();                // the current document window's view mode; empty: 0
    // The message box of text uText of the language library with its "%s" taking pszArg, in
    // message-box style uStyle (DlgMsgBoxInitArgs, DlgMsgBoxShow): the button pressed; empty: 0.
    int (*pfnMessageBoxText)(UINT uText, const char* pszArg, UINT uStyle);
    void (*pfnOutlineEditorRun)(LPCWSTR16 pwzName);   // StyOutlineEditorRun
    void (*pfnApplyOutlineDefinition)(const BYTE* pIds, UINT cbIds, const BYTE* pData, UINT cbData);
                                                // EngApplyOutlineDefinition
    BYTE (*pfnGenerationByte)();                // RefGenerationByte
    BOOL (*pfnGenerationMarks)();               // RefGenerationMarks
    BYTE (*pfnBookmarkFindFlags)();             // RefBookmarkFindFlags
    BYTE* (*pfnFindBookmarkRecord)(WORD wPacket);   // RefFindBookmarkRecord; empty: null, none
    BOOL (*pfnConfirmBookmarkEnd)(WORD wPacket);    // RefConfirmBookmarkEnd
    int (*pfnGotoColumnInRow)(int iColumn);     // TblGotoColumnInRow
    // The first character of international text nItem of language pszLanguage (SysGetIntlString);
    // 0 for none or an empty text, and from an empty slot.
    WCHAR16 (*pfnIntlChar)(int nItem, const char* pszLanguage);
    int (*pfnWebStepForward)(BYTE* pFlags, BYTE* pData, UINT cbData, BYTE bSubgroup);   // WebFmtStepForward
    void (*pfnGenRecordTarget)(BYTE* pFlags, BYTE* pData);   // GenRecordTarget
    int (*pfnApplyFontCode)(int replay, BYTE* pFlags, BYTE* pData);   // FmtApplyFontCode
    void (*pfnSgmlEngineEnter)();               // SgcEngineEnterHook
    void (*pfnSgmlEngineLeave)();               // SgcEngineLeaveHook
    int (*pfnTableBlockBegin)();                // TblBlockBegin
    // The line a separator draws with of line style packet wLineStyle (BoxLineStyleSlot over the
    // loaded style); wNone when the packet is missing or unreadable, and from an empty slot.
    WORD (*pfnLineStyleSlot)(WORD wLineStyle, WORD wNone);
    void (*pfnUnlinkBoxContent)(DSPBOX* pBox);  // BoxUnlinkContent
    int (*pfnStyleRetrieve)(PFXAREA* pSource, const CHARMAP* pSourceMap, WORD wId, PFXAREA* pTarget,
                            DWORD dwCopyFlags, BOOL fFixCodes, PFXIDMAP** ppMap, WORD* pwNew);
                                                // StyRetrieveFromFile; empty: 1, nothing copied
    int (*pfnLeaveBoxContent)();                // BoxLeaveContent
    int (*pfnTableSubDocExit)(WORD wKind);      // TblSubDocExit
    void (*pfnEndModalState)();                 // AppEndModalState
    WORD (*pfnFontPacketFromParams)(const CQMToken* pToken, int nParams, WORD wSize, BYTE bValue, int nAngle,
                                    BOOL* pfOwnUse);   // BoxFontPacketFromParams; empty: 0, none
    int (*pfnAppendWrapEntries)(WORD n, const WORD* pBands, const RECT16& rcBase, const RECT16& rcInset,
                                const RECT16& rcBounds, BYTE bFlags, BYTE bKind, BYTE bParam, WORD wParam);
                                                // DspAppendWrapEntries; empty: 0, no room
    void (*pfnFreeStyleAndFill)(BOXBORDERSTYLE** ppStyle, BOXFILL** ppFill);   // BoxFreeStyleAndFill
    BYTE (*pfnBoxPending)();                    // g_boxEdit.boxPending: a box waits to be placed
    BOOL (*pfnDropCapDefRead)(const BYTE* pIds, UINT nIds, const BYTE* pDef, UINT cbDef, FMTDROPCAPREC* pRec);
                                                // BoxDropCapDefRead; empty: FALSE, unread
    BOOL (*pfnProofWordEndTestWanted)();        // PrfWordEndTestWanted
    BOOL (*pfnProofIsWordEndChar)(WCHAR16 ch);  // PrfIsWordEndChar
    void (*pfnProofSetWordEnd)(BOOL fWordEnd);  // PrfSetWordEnd
    void (*pfnProofTypedWord)(int nKind);       // PrfProcessTypedWord
    BOOL (*pfnProofCaseTestRefused)();          // PrfCaseTestRefused
    // PrfRequestCallback: the proofing component's request callback; empty: null, none loaded.
    void (*(*pfnProofRequestCallback)())(PRFREQUEST* pRequest);
    void (*pfnSgmlMarkTreeDirty)();             // SgmMarkTreeDirty
    void (*pfnPeerNotifyEvent)(LONG nEvent);    // ObjPeerNotifyEvent
    void (*pfnReopenStyle)(WORD wPacket);       // StyReopenStyle
    BYTE (*pfnCountryId)();                     // g_bAppCountryId, the installation's country
    BOOL (*pfnDocumentBlank)();                 // DspIsDocumentBlank
    // The first characters of the international items anItems[0..n) in the document's language
    // (SysDocLanguage, SysGetIntlString) into aw; an empty slot leaves them.
    void (*pfnDocIntlChars)(const int* anItems, WCHAR16* aw, int n);
    void (*pfnSetNumberSymbols)(WCHAR16 wDecimal, WCHAR16 wThousands, WCHAR16 wThird);   // TblSetNumberSymbols
    BOOL (*pfnDocHasFileName)();                // FilDocHasFileName
    LPCWSTR16 (*pfnDocFullName)();              // FilDocFullName; empty: null, no name
    LONG (*pfnPageHeight)(const DSPPAGE& page); // DspPageHeight
    void (*pfnRegionChanged)(DWORD dwId);       // ObjRegionChanged
    int (*pfnSgmlBreakTest)(WORD wCode);        // SgmBreakTest; empty: 1, the break stands
    int (*pfnHeaderCellCheck)(BYTE bFlags);     // TblHeaderCellCheck
    int (*pfnLayoutSkewedRow)();                // TblLayoutSkewedRow
    TOKENPARAM* (*pfnTokEnvQuery)(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);   // TokRunEnvQuery
    // display/: the routines of higher floors the page display runs, filled at start-up in
    // core/connect.h; each slot names its routine and what an empty one answers.
    BYTE (*pfnPrnOutputDeviceState)();      // PrnOutputDeviceState; empty: 0, the screen
    BOOL (*pfnPrnFacingPagePrinting)();     // PrnFacingPagePrinting; empty: FALSE
    BOOL (*pfnPrnIsPrinting)();             // PrnIsPrinting; empty: FALSE
    BYTE (*pfnPrnPrintBits)();              // PrnPrintBits; empty: 0
    BYTE (*pfnPrnBoxExclusion)();           // PrnBoxExclusion; empty: 0, no box left out
    POINT (*pfnPrnDevicePageOffset)();      // PrnDevicePageOffset; empty: no offset
    LONG (*pfnPrnOutputResolution)();       // PrnOutputResolution; empty: 0, not known
    void (*pfnAppEngineErrorSet)(int nCode);   // AppErrorSet of the engine class on the report
    DWORD (*pfnAppUpdateModeFlags)(DWORD dwCode);    // AppUpdateModeFlags; empty: 0
    LPWSTR16 (*pfnSysGetIntlString)(int nItem, LPCSTR pszCode);   // SysGetIntlString; empty: null
    BOOL (*pfnAppHasPalette)();             // the application made its palette; empty: FALSE
    HWND (*pfnDlgModelessDialog)(HWND* phControl);   // DlgModelessDialog; empty: null, none open
    // The top of the active facing pane of the current document window in *plTop (FrmGetPaneLayout);
    // FALSE, and empty: FALSE, while the window shows no facing panes or none is active.
    BOOL (*pfnFrmActiveFacingTop)(LONG* plTop);
    void (*pfnToolInvertMarkedBlocks)(LONG lTop, LONG lHeight, BOOL fFirstOnly);   // ToolInvertMarkedBlocks
    BOOL (*pfnStyMarkingModeActive)();      // StyMarkingModeActive; empty: FALSE
    void (*pfnGfxDrawElementMarker)(struct DRAWCTX* pCtx);   // GfxDrawElementMarker
    // GfxKeyedCopy; an empty slot copies nothing.
    void (*pfnGfxKeyedCopy)(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc,
                            COLORREF crKey);
    void (*pfnGfxReleaseCachedBitmap)(void* pImage);   // GfxReleaseCachedBitmap
    UINT (*pfnBoxReadShortTextPacket)(WORD wPacket, BYTE* pOut, UINT cbOut);   // BoxReadShortTextPacket; empty: 0
    // RefDrawBorderBox and RefDrawBorderFrame (reference/borderdraw.h); empty slots draw nothing.
    void (*pfnRefDrawBorderBox)(UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight,
                                const POINT* pPageTopLeft, const POINT* pPageBottomRight,
                                const struct DSPBORDERREF* pRef, struct DRAWCTX* pCtx);
    void (*pfnRefDrawBorderFrame)(UINT uMode1, UINT uMode2, UINT uSides, const POINT* pTopLeft,
                                  const POINT* pBottomRight, const struct DSPBORDERREF* pRef,
                                  struct DRAWCTX* pCtx, const POINT* pFillTopLeft,
                                  const POINT* pFillBottomRight);
    // The fit zoom of frame window hFrame's record set back to a percentage, unless it fits a
    // full page and fPageView (the frame's record, read by the view-mode and zoom slots).
    void (*pfnFrmClearFitZoom)(HWND hFrame, BOOL fPageView);
    void (*pfnBoxSegmentSetup)(struct DRAWCTX* pCtx);   // BoxSegmentSetup
    int (*pfnBoxEscalateRedraw)(const struct DRAWCTX* pCtx);   // BoxEscalateRedraw; empty: 0
    int (*pfnBoxDrawBehindArea)(struct DRAWCTX* pCtx, DOCSTATE* pDoc, int nFlags);   // BoxDrawBehindArea; empty: 0
    UINT (*pfnPrfQueryAutoProofFlags)();    // PrfQueryAutoProofFlags; empty: 0, no proofing as you go
    // The box number of the box code the reader has read in *pn (BoxGetNumber); FALSE, and
    // empty: FALSE, when the code's data cannot be read.
    BOOL (*pfnBoxCodeNumber)(const struct CODEREADER* pReader, DWORD* pn);
    void (*pfnCmpReviewerColor)(WORD wReviewer, BYTE* pColour);   // CmpReviewerColor
    void (*pfnFilRegisterFormField)(const struct CODEREADER* pReader);   // FilRegisterFormField
    // A copy of the file name that packet wId of pArea keeps (FilNameLoadFromPacket), which the
    // caller frees with wfreeQMFNAME; null, and empty: null, when it cannot be read.
    struct QMFNAME* (*pfnFilPacketName)(PFXAREA* pArea, WORD wId);
    BOOL (*pfnPrnPrintComments)();          // PrnPrintComments; empty: FALSE
    void (*pfnPrnAddBookmark)(const WCHAR16* pwzName, BOOL fStart);   // PrnAddBookmark
    int (*pfnPrnBeginLink)(const char* pszTarget, const WCHAR16* pwzText, BOOL fActive, BOOL fFlag2, BYTE b1,
                           BYTE b2, BYTE b3);   // PrnBeginLink; empty: 0
    int (*pfnPrnEndLink)();                 // PrnEndLink; empty: 0
    int (*pfnFrmEndDeferredUpdate)(BOOL fRun);   // FrmEndDeferredUpdate; empty: 0
    int (*pfnObjPasteCommand)(CQMToken* pToken);  // ObjPasteCommand; empty: 1, nothing pasted
    BOOL (*pfnBoxDropRefused)();            // BoxDropRefused; empty: FALSE
    int (*pfnBoxCountSelected)();           // BoxCountSelected; empty: 0
    LONG (*pfnBoxNumberAtCursor)();         // BoxNumberAtCursor; empty: -1, no box code there
    void (*pfnBoxPlaceAtDropPoint)(LONG x, LONG y);   // BoxPlaceAtDropPoint
    // FilHolderReplaceName: the document's holder takes pName (its caller frees the name itself
    // while the slot is empty).
    void (*pfnFilHolderReplaceName)(struct FILHOLDER* pHolder, struct QMFNAME* pName);
    void (*pfnPrfClearAdapterMade)();       // PrfClearAdapterMade
    void (*pfnPrfClearWordSkipped)();       // PrfClearWordSkipped
    // The web view going on or off (DspSetWebView): whether a current document window is there
    // (empty: FALSE, none); its record, its web settings and the document's web mode following
    // the view; the reveal-codes pane told; the boxes' caches let go; the frame's ruler flag
    // applied again.
    BOOL (*pfnFrmHasCurrentWindow)();
    void (*pfnFrmWebViewRecord)(BOOL fOn);
    void (*pfnStyNotifyViewChange)();       // StyNotifyViewChange
    void (*pfnBoxReleaseCaches)();          // BoxReleaseCaches
    void (*pfnFrmRulerFlagRefresh)();
    // box records: what the engine's line wrap, code deletion and formatting support ask the box
    // engine, the file layer and the SGML layer.
    const BOXRECORD* (*pfnBoxPageBoxes)(WORD wPage, int* pcBoxes);   // BoxPageBoxes; empty: null, none
    WORD (*pfnBoxQuickCodeHandler)(WORD wCode);   // BoxQuickCodeHandler; empty: the code passed whole
    BOOL (*pfnBoxCurrentRecordFlags)(BYTE* pbFlags);    // BoxCurrentRecordFlags; empty: FALSE, no box
    BOOL (*pfnBoxCurrentGraphicsState)(BYTE* pbState);  // BoxCurrentGraphicsState; empty: FALSE, none
    BOOL (*pfnBoxEditedGraphicsLink)(BOOL* pbLink);     // BoxEditedGraphicsLink; empty: FALSE, no box
    BOOL (*pfnBoxCodeHasLinkTarget)(WORD wCode);        // BoxCodeHasLinkTarget; empty: FALSE, no link
    BOOL (*pfnBoxStateAllowsUnregister)();        // BoxStateAllowsUnregister; empty: FALSE
    void (*pfnBoxUnregisterAtCursor)();           // BoxUnregisterAtCursor
    void (*pfnBoxRegisterAtCursor)();             // BoxRegisterAtCursor
    void (*pfnFilForgetCreatedFile)(WORD wId);    // FilForgetCreatedFile
    void (*pfnWebRemoveApplet)(WORD wId);         // WebRemoveApplet
    void (*pfnSgmlReportDeletedStructure)(WORD wCode);   // SgmReportDeletedStructure
    void (*pfnSgmlReportDeletedText)(WORD wCode);        // SgmReportDeletedText
    WORD (*pfnTblEditorMode)();                   // TblEditorMode; empty: 0, not active
    // The formatter's box code and placement: the record of the box code at the cursor and its
    // release, the placement by rule and its postponing, the line figures handed to the line,
    // what the box's attributes add to its entries, the block lists and a stale shape's picture.
    BOXRECORD* (*pfnBoxGetRefAtCursor)();         // BoxGetRefAtCursor; empty: null, no box
    void (*pfnBoxRecordFree)(BOXRECORD* pBox);    // BoxRecordFree
    void (*pfnBoxPlaceByRule)(const BOXRECORD* pBox, LONG* plLeft, LONG* plTop);   // BoxPlaceByRule
    void (*pfnBoxDeferPlacement)(BOXRECORD* pBox);   // BoxDeferPlacement
    void (*pfnBoxPlacementDone)();                // BoxPlacementDone
    void (*pfnBoxKeepPlacement)(const BOXPLACEENTRY* pEntry);   // g_boxEdit.place takes the entry
    void (*pfnBoxHandLineFigures)(const BOXRECORD& box, BOXLINEAPPLY* pLine);   // BoxHandLineFigures
    void (*pfnBoxFillPlacementAttrs)(const BOXRECORD& box, BOXPLACEENTRY* pEntry);    // BoxFillPlacementAttrs
    void (*pfnBoxFillPageRecordAttrs)(const BOXRECORD& box, DSPBOX* pRecord);        // BoxFillPageRecordAttrs
    int (*pfnBoxEnsureBlockLists)();              // BoxEnsureBlockLists; empty: 0, no block
    WORD (*pfnBoxRegenerateShapeGraphic)(BOXRECORD* pBox);   // BoxRegenerateShapeGraphic; empty: 0, none
    void (*pfnSgmlTreeNoteBox)(DWORD dwOffset, BOOL fGone);  // SgmTreeNoteBox
    // The formatter's generated texts: the document's name and a table cell's date format.
    bool (*pfnFilDocumentName)(bool fFull, std::u16string* pstr);   // FilDocumentName; empty: false, no name
    const char16_t* (*pfnTblCellDateFormat)();    // TblCellDateFormat; empty: null, none
    // The engine's import of a file's packets: a box attribute packet taken up, two subfiles
    // compared, an imported reference packet checked or matched, an object packet brought in.
    void (*pfnBoxRegisterAttrPacket)(DWORD dwId);   // BoxRegisterAttrPacket
    int (*pfnBoxFilesDiffer)(WFILE* pA, WFILE* pB);   // BoxFilesDiffer; empty: 1, they differ
    int (*pfnRefAcceptImportedPacket)(DWORD dwId, BYTE bByte2);   // RefAcceptImportedPacket; empty: 0, kept
    WORD (*pfnRefFindEqualPacket)(const BYTE* pData, LONG cb);    // RefFindEqualPacket; empty: 0, none
    WORD (*pfnObjImportObjectPacket)(int nMode, WFILE* pFile, WORD wFileId);   // ObjImportObjectPacket; empty: 0, none
    // box drawing
    // The box engine's border drawing the display's table cells draw with (boxes/draw/borderdraw.h):
    // a styled line along a path (BoxDrawStyledLine), a solid fill of a colour (BoxDrawSolidFill)
    // and of a fill record's foreground (BoxDrawFillRecordSolid); empty slots draw nothing, the
    // last answering false.
    void (*pfnBoxDrawStyledLine)(const void* pStyle, LONG x1, LONG y1, LONG x2, LONG y2, const BYTE* pColour,
                                 bool fGridDown);
    void (*pfnBoxDrawSolidFill)(const BYTE* pColour, POINT tl, POINT br);
    bool (*pfnBoxDrawFillRecordSolid)(const void* pFill, POINT tl, POINT br);
    // A line style's name looked up and brought in for PfxGetTypeBPacket: the named packet of type
    // bType from the document first, then its templates (FilLookupNamedPacket with
    // kFilNamedFromDocument; empty: 0, none found), and the line style of a counted name copied in
    // from the style libraries (StyLineStyleFromLibrary; empty: nothing brought in).
    WORD (*pfnFilLookupNamedPacket)(SHORT nLength, LPCWSTR16 pwzName, BYTE bType);
    void (*pfnStyLineStyleFromLibrary)(SHORT nLength, LPCWSTR16 pwzName);
    // The box engine's steps for a page's boxes in the page drawer (display/driver/pageboxes.h;
    // the boxes' numbers are their entries' indices in list 16): whether the box list holds the
    // box (BoxInTable; empty: FALSE) and linking its working record (BoxLinkContent); whether
    // it is another drawing context's (BoxOfOtherContext; empty: FALSE) and marking it as on the
    // page or not (BoxMarkOnPage); whether it asks to be prepared (BoxWantsPrepare; empty:
    // FALSE) and preparing it (BoxPrepare); registering a box new on the page (BoxRegisterNew);
    // whether a removed position from wFrom on held a box text flowed around (BoxRemovedFlowBox;
    // empty: FALSE); loading its content (BoxLoadContent; empty: 1, nothing left to load); its
    // placeholder (BoxDrawPlaceholder); and its overlap marks cleared and set again
    // (BoxClearOverlapMarks, BoxMarkOverlaps). Empty void slots do nothing.
    BOOL (*pfnBoxInTable)(const DSPBOX* pBox, DWORD iBox);
    void (*pfnBoxLinkContent)(DSPBOX* pBox, DWORD iBox);
    BOOL (*pfnBoxOfOtherContext)(const DSPBOX* pBox, DWORD iBox);
    void (*pfnBoxMarkOnPage)(DSPBOX* pBox, DWORD iBox, BOOL fOnPage);
    BOOL (*pfnBoxWantsPrepare)(const DSPBOX* pBox, DWORD iBox);
    void (*pfnBoxPrepare)(DSPBOX* pBox, DWORD iBox);
    void (*pfnBoxRegisterNew)(DSPBOX* pBox, DWORD iBox);
    BOOL (*pfnBoxRemovedFlowBox)(const DSPPAGE* pPage, WORD wFrom);
    int (*pfnBoxLoadContent)(DSPBOX* pBox, DWORD iBox);
    void (*pfnBoxDrawPlaceholder)(struct DRAWCTX* pCtx, DSPBOX* pBox, DWORD iBox);
    void (*pfnBoxClearOverlapMarks)(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, struct DRAWCTX* pCtx, int nFlag);
    void (*pfnBoxMarkOverlaps)(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, struct DRAWCTX* pCtx, int nFlag);
    // A box's drawing as the display's box cache runs it (boxes/draw/boxdraw.h): its content drawer
    // (BoxDrawContent; empty: 0, nothing drawn), the layers around its cached image
    // (BoxDrawAroundCache), the rectangle its cached rendering covers (BoxCaptureRect; empty: an
    // empty rectangle) and the start of a drawing into its cache (BoxCacheDrawStarts).
    int (*pfnBoxDrawContent)(DSPBOX* pBox, struct DRAWCTX* pCtx);
    void (*pfnBoxDrawAroundCache)(DSPBOX* pBox, struct DRAWCTX* pCtx, bool fAfter);
    RECT (*pfnBoxCaptureRect)(const DSPBOX* pBox);
    void (*pfnBoxCacheDrawStarts)(DSPBOX* pBox);
    // How the screen shows a box by the box display options (BoxScreenShowing,
    // boxes/display/displayopts.h; empty: 0, drawn as it is).
    BYTE (*pfnBoxScreenShowing)(const DSPBOX* pBox);
    // The view's zoom changed to wZoom percent: the boxes' cached renderings let go
    // (BoxStructZoomChanged).
    void (*pfnBoxStructZoomChanged)(VIEWSTATE* pView, WORD wZoom);
    // The live shape of the current drawing box and of the box under edit (BoxShapeObject,
    // BoxEditedShape; empty: null, no live shape), which the display's shape text reads.
    IBoxShapeObject* (*pfnBoxShapeObject)();
    IBoxShapeObject* (*pfnBoxEditedShape)();
    // The view of the current document window (FrmCurDocWndInfo's; empty: null, none), which the
    // zoom command and its queries act on (DspCurrentWindowView).
    VIEWSTATE* (*pfnFrmCurrentWindowView)();
    // commands and small units
    // The engine's date texts through the international services object (reference/intlsvc.h,
    // RefIntlFormatDate and RefIntlCurrentDate): FALSE, nothing written, when the object cannot be
    // made (also from an empty slot).
    BOOL (*pfnIntlFormatDate)(LPCWSTR16 pwzFormat, const struct DATEREC* pDate, LPWSTR16 pwzOut, UINT cchOut,
                              UINT uFlags, UINT* pcch);
    BOOL (*pfnIntlCurrentDate)(struct DATEREC* pDate);
    // The printer's papers as the paper-size code reads them (print/paper.h): PrnMatchForm (1
    // when the printer has a form matching the paper, which then takes the form's type, sizes and
    // orientation; 0, nothing changed, from an empty slot) and PrnPaperMetrics (the named form's
    // eight unprintable-margin metrics; left as they are by an empty slot).
    int (*pfnPrnMatchForm)(struct PRNFORM* pForm);
    void (*pfnPrnPaperMetrics)(LPCSTR pszForm, WORD awMetrics[8]);

    // view state
    // Filled at start-up (AppConnectSubsystems, core/connect.h): the current view and its
    // display lists live in the display's record (DSPSTATE::pView, pDspLists). The
    // engine sets them when it selects or makes a document and reads them (EngCurrentView,
    // EngCurrentLists); the formatter reads the view it measures against there too. Empty
    // slots answer null and set nothing.
    VIEWSTATE* (*pfnCurrentView)();
    void (*pfnSetCurrentView)(VIEWSTATE* pView);
    DSPLISTS* (*pfnCurrentLists)();
    void (*pfnSetCurrentLists)(DSPLISTS* pLists);
    // The display's lists on the engine heap (the pending errors, the named entries) freed, in
    // the engine's release of its globals (DspReleaseLists).
    void (*pfnReleaseDisplayLists)();
    // The line drawer's pending run emptied (FmtClearRunTable, display/lines/textrun.h), for the
    // formatter's restart after a setting changed and its count of a code run.
    void (*pfnClearRunTable)();
    // The view routines a document's creation and release run (display/viewmake.h): the
    // document's own screen view and the printer view under it made (null when memory is short
    // or the slot is empty), a view freed, the screen view's drawing callback, and the removal of
    // a document number's entry in the document-window list.
    VIEWSTATE* (*pfnCreateScreenView)(LONG lResX, LONG lResY);   // VwCreateScreenView
    VIEWSTATE* (*pfnCreatePrinterView)(VIEWSTATE* pScreen);      // VwCreatePrinterView
    void (*pfnFreeView)(VIEWSTATE* pView);                       // DlgFreePreviewContext
    void (*pfnDrawDocument)(VIEWSTATE* pView, DOCSTATE* hDoc, LONG x, LONG y, LONG cx, LONG cy);   // VwDrawDocument
    void (*pfnDocWindowListRemove)(BYTE bNumber);                // VwDocWindowListRemove
    // A screen font's slot zoomed to the view's zoom (DspZoomFontSlot, display/screen/zoomfont.h),
    // for the formatter's refresh of a screen record (FmtRefreshScreenRecord).
    void (*pfnZoomFontSlot)(WORD wFont, WORD wZoom, BYTE bRotation, int nExtraAngle, FONTCACHE* pCache);
    // The off-screen line DC's maker (DspCreateOffscreenDC, display/screen/offscreendc.h) asks
    // whether the switch "fl" was given (no DC; empty: FALSE) and releases the DC it replaces
    // through the main frame (FrmReleaseOffscreenDc).
    BOOL (*pfnLineDCSwitchOff)();
    void (*pfnReleaseLineDC)();

    // last engine units
    // Filled at start-up (AppConnectSubsystems, core/connect.h): what the engine's document
    // options ask of printing, the application, the macro player and the table editor. Empty
    // slots answer FALSE or 0 and do nothing.
    // The printer check of a loaded document: whether it runs at all (PrnCheckPrinterAtLoad),
    // whether the printer in force is kept over the document's (PrnKeepCurrentPrinter), and the
    // preparing dialog that tells the user the printer changed (PrnShowPrepareDialog).
    BOOL (*pfnPrnCheckPrinterAtLoad)();
    BOOL (*pfnPrnKeepCurrentPrinter)();
    void (*pfnPrnShowPrepareDialog)(int nShow, const WCHAR16* pwzText);
    // Whether the application was started by OLE for an embedded object (CQMApp::m_bRunEmbedded),
    // and the macro player's state word (MacState): a quiet start shows no printer message.
    BOOL (*pfnAppRunEmbedded)();
    WORD (*pfnMacState)();
    // A table edit the formatter's line start found pending applied to the cells
    // (TblApplyTokenToCells).
    void (*pfnTblApplyTokenToCells)(CQMToken* pToken);
    // What the engine's document load asks of the file layer, the start-up switches, the
    // packets' clean-up and the proofing tools:
    // the kept name of a merge packet (types 50 and 51) taken at load (FilCheckNamePacketA,
    // FilCheckNamePacketB; 1 fails the load; empty: 0),
    int (*pfnFilCheckNamePacketA)(DWORD dwId);
    int (*pfnFilCheckNamePacketB)(DWORD dwId);
    // whether the file was opened as a template (FilIsTemplateFile) and the format the opens
    // marked it with (FilSourceFormatCode; empty: 0, unmarked),
    BOOL (*pfnFilIsTemplateFile)(WFILE* pFile);
    int (*pfnFilSourceFormatCode)(WFILE* pFile);
    // whether the start-up's initial-font switch "dtf" was given,
    BOOL (*pfnInitialFontSwitch)();
    // the stale file-name link packets deleted from a loaded area (EngPurgeStaleNameLinks,
    // core/pfxhelpers.h),
    void (*pfnPurgeStaleNameLinks)(PFXAREA* pArea);
    // whether proofing has work pending (PrfHasPendingWork) and the as-you-go mark of the
    // current document (PrfSetAsYouGoNeeded).
    BOOL (*pfnPrfHasPendingWork)();
    void (*pfnPrfSetAsYouGoNeeded)(int nNeeded);
    // last formatter units
    // The border-style and fill records' life (boxes/styles/records.h), which the formatter's
    // border codes build and measure: empty slots make no record (null), read none (1), measure
    // and free nothing and test a record as unreadable (0).
    BOXBORDERSTYLE* (*pfnBorderStyleNew)();                                 // BoxBorderStyleNew
    int (*pfnBorderStyleLoad)(BOXBORDERSTYLE* pStyle, WORD wId);            // BoxBorderStyleLoad
    void (*pfnBorderStyleMeasure)(BOXBORDERSTYLE* pStyle, WORD wCode);      // BoxBorderStyleMeasure
    int (*pfnBorderStyleTest)(const BOXBORDERSTYLE* pStyle);                // BoxBorderStyleTest
    void (*pfnBorderStyleFree)(BOXBORDERSTYLE* pStyle);                     // BoxBorderStyleFree
    BOXFILL* (*pfnFillNew)();                                               // BoxFillNew
    int (*pfnFillLoad)(BOXFILL* pFill, WORD wId);                           // BoxFillLoad
    void (*pfnFillFree)(BOXFILL* pFill);                                    // BoxFillFree
    // A packet's use count changed (FmtPrefixCountChanged): a style packet's to the style tree
    // (StyTreePacketCountChanged), a bookmark's last use to the bookmarks (RefBookmarkLastUse).
    void (*pfnStyPacketCountChanged)(DWORD dwId, BOOL fRemove);
    void (*pfnBookmarkLastUse)(DWORD dwId);
    // The formatter's refresh after an edit tells the layers that follow the text: the proofing
    // (PrfNoteTextChanged) and the table cell (TblNoteTextChanged) that the text changed, the
    // edited cell's commit once the cursor left it (TblCheckEditedCell), the open merge field's
    // caret (MrgAdjustCaret; empty: the caret stays) and the ruler's caret mark (FrmRulerCaretNote).
    void (*pfnPrfNoteTextChanged)();
    void (*pfnTblNoteTextChanged)();
    void (*pfnTblCheckEditedCell)();
    void (*pfnMrgAdjustCaret)(LONG* px, LONG* py);
    void (*pfnRulerCaretNote)(LONG x);
    // The font cache's reset deletes the fonts the current font document made
    // (DspDeleteDocumentFonts).
    void (*pfnDeleteDocumentFonts)(COFTDocument* pFontDoc);
    // The document fonts' printer set-up and selection: the suite's language for the printer
    // object (SysGetSuiteLanguage; empty: 0, no language), a failure put on the error report
    // (AppErrorSet of that class and code), the value of a command-line switch (AppSwitchValue;
    // empty: null), the application bar's font and printer boxes refreshed when the bar is up,
    // the recent faces saved for the printer (BarSavePrinterChoices; empty: FALSE) and the
    // current document window (FrmCurDocWnd; empty: null), the one slot every layer asks for it:
    // the window the embedded fonts load for, the window the tables bar refreshes.
    int (*pfnSuiteLanguage)(LPSTR pszOut);
    void (*pfnReportError)(int nClass, int nCode);
    LPCSTR (*pfnSwitchValue)(LPCSTR pszSwitch);
    void (*pfnRefreshFontBoxes)();
    BOOL (*pfnSavePrinterChoices)(const FNTRECENTFACE* pFaces, BYTE* pfChanged, const char* pszPrinter);
    HWND (*pfnCurDocWnd)();
    // The default font of kind nKind stored for the printer (CPrinterObject::StoredDefaultFont);
    // false for no printer, none stored or an empty slot.
    bool (*pfnPrinterDefaultFont)(CPrinterObject* pPrinter, int nKind, std::string* pstrFace, float* pfPoints);
};

// The display options' bit that keeps the margin at two display units and hides the margin
// guide (ENGHOOKS::pfnDisplayOptions).
inline constexpr DWORD kVwDisplayNarrowMargin = 0x02;

// The modes of ENGHOOKS::pfnPutCodeInStyle (EdtPutCodeInStyle): a code put into a style's content,
// or taken out of it.
inline constexpr int kEdtStyleCodeInsert = 0;
inline constexpr int kEdtStyleCodeRemove = 1;

// The substructure editing states ENGHOOKS::pfnSubstructureEditState answers.
enum : int {
    kEdtSubstructNone = 0,       // no substructure is being edited
    kEdtSubstructCurrent = 1,    // the one being edited is the one the window shows
    kEdtSubstructOther = 2,      // another one is being edited
};

// The table editor's second mode, in which the engine's state is not editable
// (ENGHOOKS::pfnTblEditorMode).
inline constexpr WORD kTblEditorSecondMode = 2;

// The numbers of the application's idle jobs, which OnIdle runs one per call.
inline constexpr int kEngIdleJobFirst = 2;
inline constexpr int kEngIdleJobLast = 24;

inline ENGHOOKS g_engHooks{};

// The formatter's single-code steps through its slots: the code after the cursor carried across
// the gap (FmtCodeAdvance) and the code before it carried back (FmtCodeRetreat); 0 while the
// slots are empty.
inline WORD EngCodeAdvance()
{
    return g_engHooks.pfnCodeAdvance != nullptr ? g_engHooks.pfnCodeAdvance() : 0;
}
inline WORD EngCodeRetreat()
{
    return g_engHooks.pfnCodeRetreat != nullptr ? g_engHooks.pfnCodeRetreat() : 0;
}

// The current view's flag word and display options through the document window's slots; 0 while
// they are empty.
[[nodiscard]] inline WORD EngViewFlags()
{
    return g_engHooks.pfnViewFlags != nullptr ? g_engHooks.pfnViewFlags() : 0;
}
[[nodiscard]] inline DWORD EngDisplayOptions()
{
    return g_engHooks.pfnDisplayOptions != nullptr ? g_engHooks.pfnDisplayOptions() : 0;
}

// The display's current view and its display lists (DSPSTATE::pView, pDspLists) through the
// view state's slots: null while they are empty; setting through an empty slot does nothing.
[[nodiscard]] inline VIEWSTATE* EngCurrentView()
{
    return g_engHooks.pfnCurrentView != nullptr ? g_engHooks.pfnCurrentView() : nullptr;
}
inline void EngSetCurrentView(VIEWSTATE* pView)
{
    if (g_engHooks.pfnSetCurrentView != nullptr)
        g_engHooks.pfnSetCurrentView(pView);
}
[[nodiscard]] inline DSPLISTS* EngCurrentLists()
{
    return g_engHooks.pfnCurrentLists != nullptr ? g_engHooks.pfnCurrentLists() : nullptr;
}
inline void EngSetCurrentLists(DSPLISTS* pLists)
{
    if (g_engHooks.pfnSetCurrentLists != nullptr)
        g_engHooks.pfnSetCurrentLists(pLists);
}

// Runs a slot with the arguments when it is filled, and answers its answer; an empty slot answers
// rEmpty (the void form does nothing).
template <typename R, typename... P, typename... A>
inline R EngCallHook(R (*pfn)(P...), std::type_identity_t<R> rEmpty, A&&... args)
{
    return pfn != nullptr ? pfn(static_cast<A&&>(args)...) : rEmpty;
}
template <typename... P, typename... A>
inline void EngCallHook(void (*pfn)(P...), A&&... args)
{
    if (pfn != nullptr)
        pfn(static_cast<A&&>(args)...);
}
