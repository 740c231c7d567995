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
#include <type_traits>

class CQMToken;
class DftList;
struct CHARMAP;
struct COUNTERDEF;
struct CTRRECORD;
struct DOCSLOT;
struct FMTPAGEREC;
struct SCANCTX;
struct FONTSIZEENTRY;
struct FONTLISTS;
struct AFONTREC;
struct FMTPAGEDEF;
struct FMTHEADERREC;
struct DAMLIST;
struct FMTFONTREC;
struct ENGRECT;
struct ENGFMTPAIRREC;
struct DOCSTATE;
struct DSPLINE;
struct EDTCELLRANGE;
struct DSPPAGE;
struct ENGPRINTPASS;
struct FILLREC;
struct FONTCACHE;
struct FMTCOUNTERENTRY;
struct MSG;
struct PFXAREA;
struct STYRECORD;
struct VIEWSTATE;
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
    // Filled by the box engine (BoxConnectEngine) with BoxClearCurrent: a new document is made,
    // so no box is its current one. An empty slot clears nothing.
    void (*pfnResetCurrentBox)();
    void (*pfnTruncateHistory)(DOCSTATE* hDoc);
    void (*pfnDelayCodesLeave)();
    int (*pfnFindStyleCodeBackward)(WORD* pwStyle, int nMode);   // EdtFindStyleCodeBackward
    void (*pfnRefreshAfterChange)();    // CmdRefreshAfterChange
    void (*pfnReviewHook)();            // RefReviewHook (reference/reviewseams.h)
    void (*pfnRequestLineRedraw)();
    int (*pfnApplyCompatibilityOption)(int nState, int nOption);
    void (*pfnSyncSubdocState)();       // CmdSyncSubdocState
    BOOL (*pfnSubDocPageExtent)(LONG* plTop, LONG* plBottom);   // EdtSubDocPageExtent; empty: FALSE
    void (*pfnMoveByChars)(LONG n);
    BOOL (*pfnAutoCorrectOn)();
    void (*pfnAutoCorrect)(const WCHAR16 ach[4]);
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
    LPCWSTR16 (*pfnEngMergeCodeName)(BYTE bSubgroup);   // EngMergeCodeName; empty: null, no name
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
