// enghooks.h: the routines of higher floors that the engine runs in the middle of an edit,
// reached through one record those floors fill at start-up (FmtConnectEngine in
// format/enginelink.h, DspConnectEngine in display/driver/enginelink.h, VwConnectEngine in
// docwnd/enginelink.h, EdtConnectEngine in commands/enginelink.h, BoxConnectEngine in
// boxes/enginelink.h), so that the engine and the floors below the box engine include none of
// them. An empty slot is skipped; one that answers then answers as its comment says. The
// document window's and the editing commands' groups name the routine each slot carries.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct DOCSTATE;
struct DSPLINE;
struct DSPPAGE;
struct ENGPRINTPASS;
struct FILLREC;

struct ENGHOOKS {
    // Filled by the formatter.
    void (*pfnPageBreakCheck)();    // re-runs the pending page check for the text typed into
    void (*pfnRemeasureLine)();     // rebuilds the formatter's state for the current line
    // FmtPrepareDrawRange: moves the formatter to dwPos and prepares the lines from dwStart for
    // drawing; 0 when the range is ready (an empty slot answers 0).
    int (*pfnPrepareDrawRange)(DWORD dwPos, DWORD dwStart);
    // FmtDocumentLoaded: a document was read in and its whole text waits to be formatted.
    void (*pfnDocumentLoaded)();
    // Filled by the display: draws the current document's lines [dwFirstLine, dwLastLine] in
    // drawing mode wMode (DspDrawPages over a request of that range).
    void (*pfnDrawLines)(DWORD dwFirstLine, DWORD dwLastLine, WORD wMode);
    // Filled by the display: draws a print pass (engine/drivers.h) onto the current view and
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
    // Filled by the editing commands (EdtConnectEngine, commands/enginelink.h) with the routine of
    // the same name, which its comment in commands/ describes. An empty slot does nothing and
    // answers 0.
    int (*pfnReviewBracketCheck)();     // the review layer's check before a backward bracket skip
    void (*pfnDropUndoLevel)(WORD wSerial);
    void (*pfnDropEmptyUndoPair)();
    void (*pfnRedrawForCode)(WORD wCode);   // the redraw a shown or hidden code asks for
    void (*pfnChangeRecordFree)(DOCSTATE* hDoc);
    void (*pfnTruncateHistory)(DOCSTATE* hDoc);
    void (*pfnDelayCodesLeave)();
    int (*pfnFindStyleCodeBackward)(WORD* pwStyle, int nMode);   // EdtFindStyleCodeBackward
    void (*pfnRefreshAfterChange)();    // CmdRefreshAfterChange
    void (*pfnReviewHook)();
    void (*pfnRequestLineRedraw)();
    int (*pfnApplyCompatibilityOption)(int nState, int nOption);
    void (*pfnSyncSubdocState)();       // CmdSyncSubdocState
    void (*pfnMoveByChars)(LONG n);
    BOOL (*pfnAutoCorrectOn)();
    void (*pfnAutoCorrect)(const WCHAR16 ach[4]);
};

// The display options' bit that keeps the margin at two display units and hides the margin
// guide (ENGHOOKS::pfnDisplayOptions).
inline constexpr DWORD kVwDisplayNarrowMargin = 0x02;

inline ENGHOOKS g_engHooks{};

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
