// uphooks.h: what the document window asks of the floors above it (the editing commands and
// their subsystems, the core's loop, executors and settings, the frame's window records, the bars
// and the dialogs), through a record that start-up fills (core/connect.h), so that the window
// includes none of them. An empty slot answers as its comment says: the "nothing there" answer.
#pragma once

#include "core/cmdtables.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/shellapi.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;
struct BOXRECORD;
struct DOCSTATE;
struct DOCWNDINFO;
struct EDTUNDOSTEP;
struct GFXSHAPEHIT;
struct TASKCALLBACK;
struct TBLCELLPOS;
struct TBLCELLRANGE;
struct TBLQFCELL;
struct TBLQFSTRUCT;
struct TOKENPARAM;
struct VIEWSTATE;
struct WFILE;

struct WNDUPHOOKS {
    // The slots of the window's units from balloons to ime.
    // AppErrorSet on the program's error report (core/errreport.h): records message nCode of
    // class nClass with extra style bits; 0: nothing recorded.
    int (*pfnAppErrorSet)(int nClass, int nCode, DWORD dwStyle);
    // The frame's feature preview and the ruler's in-document tab bar (frame/docwndseams.h):
    // whether a preview is open (FALSE: none); the tab bar's window (null: none).
    BOOL (*pfnFrmPreviewActive)();
    // FrmDdeCallActive (frame/wndhelpers.h): whether the object layer waits in a DDE request,
    // while which the document window and the reveal-codes pane paint nothing (FALSE: none waits).
    BOOL (*pfnFrmDdeCallActive)();
    // FrmSyncPaneDocument (frame/viewhooks.h): brings the engine's pane document up to date for
    // the view being drawn, fFirstPass on a drawing's begin; nothing: no pane document is kept.
    void (*pfnFrmSyncPaneDocument)(BOOL fFirstPass);
    HWND (*pfnFrmFloatingTabRow)();
    // EdtOpenUndoStep (commands/undo.h): opens the next undo step; nothing: no step opens.
    void (*pfnEdtOpenUndoStep)();
    // The clip file's owners (objects/clipseams.h, commands/cmdseams.h): the file a new clip
    // goes to (null: none can be had), whether a drag runs (FALSE), the hand-over of a finished
    // clip to the clipboard (0 taken; 1: not taken) and the current clip opened for reading
    // (null: no clip).
    WFILE* (*pfnObjClipFileForWrite)();
    BOOL (*pfnObjClipDragging)();
    int (*pfnObjClipHandOver)(WFILE* pFile);
    WFILE* (*pfnEdtOpenClipForRead)();
    // The frame's window services (frame/seams.h): whether the current window edits a part a
    // container embeds (FALSE: a plain window); the table corner state the frame shows the corner
    // drag's cursor from (nothing: no cursor changes).
    BOOL (*pfnFrmDocWndIsSpecial)();
    void (*pfnFrmTableCornerState)(BOOL fOn);
    // GfxShapeHandleAt (graphics/seams.h): the shape editor's handle under a point in the view's
    // pixels; {kGfxShapeNone, 0}: on no handle.
    GFXSHAPEHIT (*pfnGfxShapeHandleAt)(const BOXRECORD& box, POINT ptPixels);
    // The editing layer's steps that click and type runs (commands/undo.h, commands/ctseams.h,
    // commands/cmdframe.h): the top undo step's number (0: an empty list), its undo, the kind the
    // next step records, the class-8 nesting raised and lowered, the drop marker gone to and moved
    // to the cursor, the refresh hold and its release; an empty one does nothing.
    LONG (*pfnEdtUndoTopStepNumber)();
    void (*pfnEdtUndoTopStep)();
    void (*pfnEdtSetCommandMark)(WORD wCommand);
    void (*pfnEdtNestClass8Raise)();
    void (*pfnEdtNestClass8Lower)();
    void (*pfnEdtGoToDropMarker)();
    void (*pfnEdtUpdateDropMarker)();
    void (*pfnEdtRefreshHold)();
    void (*pfnEdtRefreshRelease)(int fRefresh);
    // TblSelectedTools (tables/toolkeyseams.h): the table tools switched on; 0: none.
    WORD (*pfnTblSelectedTools)();
    // The frame's window records (frame/seams.h, frame/paneseams.h): the current document
    // window's record (null: none; the window itself is the engine's slot pfnCurDocWnd) and the
    // record of document window hWnd or of the window it lies in (null).
    DOCWNDINFO* (*pfnCurDocWndInfo)();
    DOCWNDINFO* (*pfnGetDocWndInfo)(HWND hWnd);
    // CmdLeaveSubdocState (commands/subdocstate.h): window hWnd leaves its recorded
    // substructure state; 0: no record, nothing left.
    int (*pfnCmdLeaveSubdocState)(HWND hWnd, int nArgument);
    // TblCellAtPoint (tables/cellseams.h): the table cell under a window point of the active view;
    // FALSE: outside tables.
    BOOL (*pfnTblCellAtPoint)(POINT pt, TBLCELLPOS* pPos);
    // EdtDeselectForCommand (core/predispatch.h): a selection that the command of the token
    // replaces ends first; nothing: the selection stays.
    void (*pfnEdtDeselectForCommand)(CQMToken* pToken);
    // DlgStylesEditorActive (dialogs/24/seams.h): whether the styles editor is open; FALSE: not.
    BOOL (*pfnDlgStylesEditorActive)();
    // A message box of text pszText under caption pszCaption in message-box style uStyle
    // (dialogs/21/dlgseams.h: DlgMsgBoxInitTextCaption, DlgMsgBoxShow): the button pressed; 0:
    // none shown.
    int (*pfnDlgMessageBox)(LPCSTR pszText, LPCSTR pszCaption, UINT uStyle);
    // The window title's mode text (commands/wintitle.h): the title suffix of string uText set
    // or cleared (0: no window), and the title's update for that mode (nothing).
    int (*pfnCmdSetTitleSuffix)(UINT uText, BOOL fSet);
    void (*pfnEdtTitleUpdateMode)(UINT uText, BOOL fApply);
    // BarShowContextBar (bars/bartable.h): the property bar of editing context nContext
    // (bars/barcontexts.h) shown; 0: nothing shown.
    int (*pfnBarShowContextBar)(int nContext, BOOL fForce);
    // DlgRunCommentInfoDlg (dialogs/24/seams.h): the comment information dialog run modally with
    // the token; 0: none shown.
    INT_PTR (*pfnDlgRunCommentInfoDlg)(CQMToken* pToken, BOOL fFromBalloon);
    // The graphics layer (graphics/mouseseams.h, graphics/gfxseams.h): the box dialog of command
    // wCommand run and the selection handles hidden; nothing.
    void (*pfnGfxRunBoxDialog)(WORD wCommand);
    void (*pfnGfxHideSelectionHandles)();
    // TblFormulaBarShown (tables/barstate.h): whether the formula bar shows; FALSE: not.
    BOOL (*pfnTblFormulaBarShown)();
    // The graphics editor's box selection (graphics/boxselect.h): box wBox of the hit list added to
    // the selection or selected alone at the point, and image editing ended; nothing.
    void (*pfnGfxAddBoxToSelection)(WORD wBox, LONG x, LONG y);
    void (*pfnGfxSelectBoxAt)(WORD wBox, LONG x, LONG y);
    void (*pfnGfxEndImageEditMode)();
    // The frame's drag feedback and tip (frame/dragseams.h): the end of a drag told with its
    // effect, the tip shown over window hWnd and closed; nothing.
    void (*pfnFrmDragFeedbackEnded)(HWND hFrame, int nEffect);
    void (*pfnFrmDragTipWindow)(HWND hWnd);
    void (*pfnFrmDragTipClose)();
    // The box editor in a drag (graphics/ctxseams.h, graphics/dragseams.h, graphics/lineseams.h):
    // whether a box is being edited (FALSE), whether it takes data of format uFormat (FALSE), the
    // drop that ends its edit and the end of its box drag (nothing), the box drag's outline drawn
    // (nothing), a dropped corner snapped to the page (the point as it is) and box wNumber
    // selected for editing (nothing).
    BOOL (*pfnGfxBoxEditing)();
    BOOL (*pfnGfxBoxEditorTakesFormat)(UINT uFormat);
    void (*pfnGfxBoxEditDropped)();
    void (*pfnGfxEndBoxDrag)();
    void (*pfnGfxDragOutline)(HWND hWnd, const RECT& rc);
    POINT (*pfnGfxSnapDropToPage)(POINT pt);
    void (*pfnGfxSelectBoxByNumber)(WORD wNumber);
    // AppEndLineEdit (core/lineedit.h): graphic-line editing ended in place; nothing.
    void (*pfnAppEndLineEdit)();
    // ObjRenderClipAs (objects/dragseams.h): the clip converted to clipboard format uFormat as a
    // new global block; null: none.
    HGLOBAL (*pfnObjRenderClipAs)(WFILE* pClip, UINT uFormat);
    // AppErrorSetWithArgs (core/errreport.h) with one number argument: records message nCode of
    // class nClass with lNumber for its first argument; 0: nothing recorded.
    int (*pfnAppErrorSetWithNumber)(int nClass, int nCode, LONG lNumber);
    // A product command run by a command hook (core/exec.h, core/dispatch.h): TokExecProductCommand
    // between the saved and restored window-lock state; 0: nothing run.
    int (*pfnRunProductCommand)(CQMToken* pToken);
    // The dispatcher's command hooks bound to the current window (core/predispatch.h): a handler
    // registered (null: none) and unregistered (nothing).
    TASKCALLBACK* (*pfnAppRegisterTaskCallback)(int (*pfnHandler)(CQMToken* pToken));
    void (*pfnAppUnregisterTaskCallback)(TASKCALLBACK* pTask);
    // The document frame's bars and panes around the two-page view (frame/dragseams.h,
    // frame/featbar/featbar.h): whether the group shows (FALSE), the review pane (null), whether
    // the indicators show and their bar comes first (FALSE), the indicators shown or hidden, a
    // pane registered with the object list, the docked bars told and the property bar refreshed
    // (nothing).
    BOOL (*pfnFrmGroupShowFlag)(HWND hGroup);
    HWND (*pfnFrmReviewPane)(HWND hFrame);
    BOOL (*pfnFrmIndicatorsShown)(HWND hFrame);
    BOOL (*pfnFrmIndicatorsBarFirst)(HWND hFrame);
    void (*pfnFrmShowIndicators)(HWND hFrame, BOOL fShow);
    void (*pfnFrmObjectListRegister)(HWND hFrame, HWND hWnd, BOOL fRegister);
    void (*pfnFrmNotifyDockedBars)(HWND hFrame);
    void (*pfnFrmPropertyBarRefresh)();
    // The ruler (frame/ruler/rulerframe.h, frame/ruler/marginscale.h): the band it takes at the
    // frame's top (0: none), whether its drag feedback shows (FALSE), the feedback erased and
    // redrawn (nothing).
    LONG (*pfnFrmRulerBand)(HWND hFrame);
    BOOL (*pfnFrmRulerFeedbackActive)();
    void (*pfnFrmRulerFeedbackErase)();
    void (*pfnFrmRulerFeedbackRedraw)();
    // The document frame's layout (frame/doclayout.h): whether the ruler shows (FALSE), the ruler
    // and the scroll bars shown or hidden (the frame's answer; FALSE: nothing changed).
    BOOL (*pfnFrmRulerShown)(HWND hFrame);
    BOOL (*pfnFrmShowRuler)(HWND hFrame, BOOL fShow);
    BOOL (*pfnFrmShowScrollBars)(HWND hFrame, BOOL fActivate);
    // The mapped menus (core/ctxmaps.h): whether a mapped menu is open (FALSE), the command of
    // its item run (0: not taken) and the menu popped (nothing).
    BOOL (*pfnAppMappedMenuOpen)();
    int (*pfnAppMappedMenuCommand)(UINT uItem, LPARAM lParam);
    void (*pfnAppPopMappedMenu)();
    // AppDropFiles (core/drops.h): files dropped on window hTarget opened or inserted; 0: none.
    LRESULT (*pfnAppDropFiles)(HWND hTarget, HDROP hDrop);
    // QMCharSetRecipient (core/charrecipient.h): window hWnd takes the characters sent as message
    // uMsg; nothing.
    void (*pfnQMCharSetRecipient)(HWND hWnd, UINT uMsg);
    // The document frame around the window (frame/docwndseams.h, frame/docwndrecord.h): the
    // in-document tab bar opened again, the window of an item active in place (null), the focus
    // told to the in-place object and to the docked bars, the feature preview redrawn (nothing),
    // and the frame opened for a view (null: none).
    void (*pfnFrmShowDocTabBar)();
    HWND (*pfnFrmInPlaceItemWindow)(const DOCWNDINFO* pInfo);
    void (*pfnFrmDocFocusNotice)(BOOL fFocus);
    void (*pfnFrmDockedBarsFocus)();
    void (*pfnFrmPreviewRedraw)();
    HWND (*pfnFrmOpenDocumentFrame)(VIEWSTATE* pView);
    // GfxEraseBoxFrame (graphics/boxframeseams.h): the edited box's frame erased; nothing.
    void (*pfnGfxEraseBoxFrame)();
    // GfxPaintSelectionHandles (graphics/boxselect.h): the selected boxes' handles painted on
    // hdc; nothing.
    void (*pfnGfxPaintSelectionHandles)(HDC hdc);
    // The context menu's calls (commands/subdocstate.h, merge/noteseams.h): the window title of
    // substructure code wCode set and the note of kind wKind left; nothing. Whether the document
    // is an SGML document it asks the engine's slot (ENGHOOKS::pfnSgmlDocument).
    void (*pfnCmdSetSubdocTitle)(WORD wCode);
    void (*pfnFnoteLeaveNote)(WORD wKind, int nFlags);
    // SysLoadFeatureLibrary of the help feature (core/optlibs.h): its answer (2: not installed);
    // 0: nothing loaded.
    int (*pfnSysLoadHelpLibrary)();
    // ObjSoundClipAction (dialogs/22/soundseams.h): the sound clip edited (0) or played (1);
    // nothing.
    void (*pfnObjSoundClipAction)(int nAction, const TOKENPARAM* pClip, int cCells);
    // The frame's menus' state (frame/ctxseams.h, frame/featbar/featbar.h, frame/featbar/tablebar.h):
    // frame hWnd activated (nothing), whether the indicators can show (FALSE), the print preview's
    // window (null), whether the first feature bar of window hWnd is the formula bar (FALSE) and
    // whether the table tools dialog is open (FALSE).
    void (*pfnFrmActivateDocFrame)(HWND hWnd);
    BOOL (*pfnFrmIndicatorsAvailable)();
    HWND (*pfnFrmPrintPreviewWindow)();
    BOOL (*pfnFrmFormulaBarFirst)(HWND hWnd);
    BOOL (*pfnFrmTableToolsDialogOpen)();
    // The graphics editor's context menus (graphics/ctxmenuseams.h, graphics/lineseams.h): the box
    // choices appended, a box menu's command run, the edited box's frame (FALSE: none), the part
    // of the edited line at a point (0: none), whether the line has a change pending (FALSE), line
    // wNumber selected, a graphics menu tracked (nothing), the current box's number (0: none) and
    // the graphics tool window (null: closed).
    void (*pfnGfxAppendBoxChoiceItems)(HMENU hMenu);
    void (*pfnGfxContextCommand)(UINT uItem);
    BOOL (*pfnGfxEditedBoxFrame)(RECT* prc);
    int (*pfnGfxLineEditPartAt)(DWORD dwPacked);
    BOOL (*pfnGfxLinePendingChange)();
    void (*pfnGfxSelectLineByNumber)(WORD wNumber);
    void (*pfnGfxTrackContextMenu)(UINT uMenu, HWND hWnd, int x, int y);
    WORD (*pfnEdtGetCurrentBoxNumber)();
    HWND (*pfnGfxToolWindow)();
    // TblToolsBarRelease (tables/ctxseams.h): the table tools wTools released; nothing.
    void (*pfnTblToolsBarRelease)(WORD wTools, BOOL fKeep);
    // The proofing tools' context menu (tools/ctxseams.h): whether as-you-go proofing allows its
    // items (FALSE), its action run, its menu at a point (FALSE: none), the menu closed and the
    // pointer moved told (nothing).
    BOOL (*pfnPrfAsYouGoAllows)();
    void (*pfnPrfContextAction)(UINT uItem);
    BOOL (*pfnPrfContextMenuAt)(DWORD dwPoint, int* pnSubMenu, DWORD* pdwHelp);
    void (*pfnPrfMenuClosed)();
    void (*pfnPrfPointerMoved)();
    // The slots of the window's units from keyboard to zoomdrag.
    // EngQueryEnvValue (core/exec.h): a system-variable query's first cell as an integer (box
    // nSelector's value when not 0); 0 from an empty slot.
    LONG (*pfnQueryEnvValue)(WORD wNumber, int nSelector);
    // The SGML element list (sgml/elemlistseams.h): whether the document has an element list
    // (FALSE from an empty slot), the name of element wIndex (null) and the filling of the empty
    // element popup (nothing).
    BOOL (*pfnSgcHasElementList)(DOCSTATE* hDoc);
    LPCWSTR16 (*pfnSgcElementName)(DOCSTATE* hDoc, WORD wIndex);
    void (*pfnSgcFillElementPopup)(HMENU hPopup);
    // EngPumpMessages (core/appstate.h): one nested round of the message loop; answers its
    // depth at the end (0 from an empty slot, which pumps nothing).
    int (*pfnPumpMessages)(int nWait, int nIdle);
    // The modeless status box of long operations (dialogs/25/statusseams.h): whether status
    // boxes are switched off (FALSE from an empty slot), the box made (null) and closed
    // (nothing).
    BOOL (*pfnStatusBoxesOff)();
    HWND (*pfnCreateStatusBox)();
    void (*pfnCloseStatusBox)(HWND hBox);
    // ObjStatusCallback (objects/cancelseams.h): the automation client's status callback; TRUE
    // with its answer in *pnAnswer when one is registered, FALSE from an empty slot.
    BOOL (*pfnStatusCallback)(DWORD dwFlags, ULONG_PTR uText, DWORD dwValue, int* pnAnswer);
    // MrgInsertFieldCode (merge/seams.h): the merge field code named pwzName inserted at the
    // cursor; 0 from an empty slot, which inserts nothing.
    int (*pfnMrgInsertFieldCode)(LPCWSTR16 pwzName);
    // The bar-code dialog (dialogs/23/runseams.h, CBarCodeDlg) run modally; an empty slot shows
    // nothing and answers 0.
    INT_PTR (*pfnBarCodeDialog)();
    // The current window's internet settings (files/webseams.h, WebGetDocInternetSettings(1),
    // made when missing): whether they are there and keep no background image yet (FALSE from
    // an empty slot), and the named image loaded as their page background with the colour
    // (WebLoadBackgroundImage; nothing from an empty slot).
    BOOL (*pfnWebBackgroundWanted)();
    void (*pfnWebLoadBackground)(LPCSTR pszName, COLORREF rgbBackground);
    // PrfAsYouGoHold (tools/ctxseams.h): holds (TRUE) or releases as-you-go proofing; nothing
    // from an empty slot.
    void (*pfnAsYouGoHold)(BOOL fHold);
    // FrmCreateDocTabBar (frame/docwndseams.h): opens the in-document tab bar above line lLine;
    // whether the bar exists (FALSE from an empty slot).
    BOOL (*pfnCreateDocTabBar)(LONG lLine, BOOL fReset);
    // RvcDescribeTextCodeWide (codes/rvcdesc.h): the description of the code at text offset
    // lOffset into pwOut; the characters written (0 from an empty slot, which writes none).
    int (*pfnDescribeTextCodeWide)(LONG lOffset, WCHAR16* pwOut, int cchOut);
    // CmdSelectOn (commands/selection.h): ends any selection and starts one in mode nMode (a
    // table's with nTable); nothing from an empty slot.
    void (*pfnSelectOn)(int nMode, int nTable);
    // GfxCloseToolWindow (graphics/lineseams.h): the graphics tool window closed when it is
    // open; nothing from an empty slot.
    void (*pfnCloseGfxToolWindow)();
    // AppFreezeMarkRepaint (core/freeze.h): notes that a frozen window's picture is out of date;
    // FALSE when the window is not frozen (also from an empty slot).
    BOOL (*pfnFreezeMarkRepaint)(HWND hWnd);
    // AppRefreshDocWindow (core/wndhelpers.h): the document frame hWnd's panes brought up to date
    // with its view; nothing from an empty slot.
    void (*pfnRefreshDocWindow)(HWND hWnd);
    // FrmPaneScrollBar (core/wndhelpers.h): the scroll bar control of a pane's record; null from
    // an empty slot.
    HWND (*pfnPaneScrollBar)(HWND hPane);
    // FrmRulerScrollTo (frame/docwndseams.h): the ruler of window hWnd follows the view's origin
    // (lOrigin -1: where the view stands); nothing from an empty slot.
    void (*pfnRulerScrollTo)(HWND hWnd, LONG lOrigin);
    // The box layer's drawing around a scroll (graphics/boxframeseams.h, graphics/lineseams.h):
    // an object drag's feedback moved by the scrolled pixels, the handles that wait for the end
    // of a drawing, the box frame redrawn and the selection handles drawn; nothing from an empty
    // slot.
    void (*pfnGfxScrollDragFeedback)(HWND hWnd, int dx, int dy);
    void (*pfnGfxDrawPendingHandles)();
    void (*pfnGfxRedrawBoxFrame)();
    void (*pfnGfxDrawBoxHandles)();
    // The document frames' chrome (frame/ctxseams.h, frame/docwndseams.h, frame/enumerators.h):
    // whether the vertical bar shows (FALSE from an empty slot), the frame laid out again and the
    // reveal-codes pane shown or closed (nothing), the frame windows (none), whether a frame's
    // horizontal bar is to show (FALSE) and the vertical bar's browse buttons (FALSE, none).
    BOOL (*pfnVBarShown)();
    void (*pfnRecalcDocFrame)(HWND hFrame);
    void (*pfnShowRevealPane)(HWND hFrame, BOOL fShow);
    std::vector<HWND> (*pfnDocFrameWindows)();
    BOOL (*pfnBarWantsShow)(HWND hBar);
    BOOL (*pfnVBarButtons)(HWND hFrame, HWND ahButtons[5]);
    // BarRefreshAppBarItem (bars/ctxbarseams.h): item nItem of the application bar refreshed;
    // nothing from an empty slot.
    void (*pfnRefreshAppBarItem)(int nItem);
    // GfxEndBoxEditing (graphics/boxend.h) and AppEndLineEditMode (graphics/gfxseams.h): the box
    // being edited ended (the command's result; 0 from an empty slot, no box) and graphic-line
    // editing left (nothing).
    int (*pfnGfxEndBoxEditing)();
    void (*pfnEndLineEditMode)();
    // TblPositionQuery and TblPositionRestore (tables/ctxseams.h): the table selection's
    // position read (FALSE from an empty slot, none) and put back (nothing).
    BOOL (*pfnTblPositionQuery)(DWORD* pdwPosition);
    void (*pfnTblPositionRestore)(DWORD dwPosition);
    // TokQueryCommandState (core/itemstate.h): a command's state bits (core/itemstatebits.h); 0
    // from an empty slot.
    DWORD (*pfnQueryCommandState)(WORD wNumber);
    // The rubber band of a zoom drag (graphics/zoomseams.h): started at a window point, its
    // corner moved to two position cells, its rectangle (empty from an empty slot) and its end;
    // an empty slot draws nothing.
    void (*pfnGfxRubberBandAnchor)(POINT pt);
    void (*pfnGfxRubberBandUpdate)(const TOKENPARAM* pCells);
    RECT (*pfnGfxRubberBandRect)();
    void (*pfnGfxRubberBandEnd)();
    // The graphics editor's steps around a zoom (graphics/zoomseams.h, graphics/gfxseams.h): the
    // frame's figure palette ended, the edited box's text left for the page and gone back to, the
    // shape drawing mode ended; nothing from an empty slot.
    void (*pfnFigurePaletteEnd)(HWND hPalette);
    void (*pfnGfxLeaveBoxText)();
    void (*pfnGfxReturnToBoxText)();
    void (*pfnGfxEndShapeDrawMode)();
    // The frame's zoom services (frame/zoomseams.h): the assistant told of the zoom mode's start
    // (0) and end (1) (nothing from an empty slot); the window's display mode (FALSE, none);
    // whether the window's document is a special one that takes no zoom command (FALSE); the
    // rectangle scrolled into view in mode nMode (nothing).
    void (*pfnAssistantZoomNotice)(int nWhat);
    BOOL (*pfnDisplayMode)(const DOCWNDINFO* pInfo, WORD* pwMode);
    BOOL (*pfnIsSpecialDocument)(const DOCWNDINFO* pInfo);
    void (*pfnScrollRectIntoView)(HWND hWnd, const RECT& rc, int nMode);
    // FrmUpdateBarControls (frame/featbar/tablebar.h): the feature bars' controls brought up to
    // date; nothing from an empty slot.
    void (*pfnUpdateBarControls)(int nFlags);
    // The keyboard's calls up: a live preview's drag cancelled (FrmCancelPreviewDrag,
    // frame/keyseams.h; the undo step to go back to, null from an empty slot) and the undo gone
    // back to it (EngUndoBackTo, core/undoback.h; 0, nothing); a ruler drag ended
    // (FrmEndRulerDrag; FALSE, none ran); the review bar's mnemonic (FrmReviewBarMnemonic; FALSE,
    // not taken); the lock-key indicators refreshed (FrmRefreshLockKeys, frame/appbar/statusarea.h;
    // 0, nothing).
    EDTUNDOSTEP* (*pfnCancelPreviewDrag)();
    int (*pfnUndoBackTo)(EDTUNDOSTEP* pStep, BOOL fRefresh);
    BOOL (*pfnEndRulerDrag)();
    BOOL (*pfnReviewBarMnemonic)(UINT uChar);
    int (*pfnRefreshLockKeys)();
    // The box editor's hold of the keys (graphics/keyseams.h): GfxBoxEditorTakesKey (FALSE from an
    // empty slot, the key goes on) and GfxShiftRefreshesCursor (FALSE).
    BOOL (*pfnGfxBoxEditorTakesKey)(UINT uKey);
    BOOL (*pfnGfxShiftRefreshesCursor)();
    // TblActiveTool (tables/toolkeyseams.h): the table tool value in effect; 0 from an empty slot.
    WORD (*pfnTblActiveTool)();
    // The typed characters gathered so far sent as one KeyType (VwFlushTypedChars,
    // core/senders.h; 0 from an empty slot, nothing sent).
    int (*pfnFlushTypedChars)();
    // The bars' keys (bars/propbar/propbar.h): a typed character offered to the shown bars
    // (BarOfferChar) and an Alt key to them (BarKeyToBars); 0 from an empty slot, not taken.
    int (*pfnBarOfferChar)(UINT uChar);
    int (*pfnBarKeyToBars)(HWND hWnd, UINT uChar);
    // BarAddTypedCharacter (bars/propbar/palettes.h): a character chosen in a characters palette
    // or dialog goes to the front of the bars' recent characters; nothing from an empty slot.
    void (*pfnBarAddTypedCharacter)(WORD wChar);
    // PrfAskRecheck (tools/delseams.h): a key asks the proofing for a re-check; nothing from an
    // empty slot.
    void (*pfnPrfAskRecheck)();
    // The keyboard's input language changed (core/settings.h): the character set of a locale
    // (AppCharsetForLocale; 0 from an empty slot) and the keyboard's row set to it
    // (AppSetKeyboardCodePage; 0, nothing set).
    UINT (*pfnCharsetForLocale)(WORD wLocale);
    int (*pfnSetKeyboardCodePage)(UINT uCharset);
    // QuickFormat's table steps (tables/qfseams.h, tables/tblnav.h): a cell's record (FALSE from
    // an empty slot, outside the table) and its writing (nothing), whether the selection is one
    // block (FALSE), whether the table's structure can be copied (FALSE), the structure read
    // (nothing, left as given) and written (nothing), and the selected cells (FALSE, none).
    BOOL (*pfnTblQfCellRecord)(int iRow, int iCol, TBLQFCELL* pCell);
    void (*pfnTblQfWriteCellRecord)(int iRow, int iCol, const TBLQFCELL& cell);
    BOOL (*pfnTblQfSelectionIsOneBlock)();
    BOOL (*pfnTblQfStructureAvailable)();
    void (*pfnTblQfReadStructure)(TBLQFSTRUCT* pStruct);
    void (*pfnTblQfWriteStructure)(const TBLQFSTRUCT& st);
    BOOL (*pfnTblGetSelectedCellRange)(TBLCELLRANGE* pRange);
    // QuickFormat's style steps (codes/quickstyles.h): whether a name is a document style (FALSE
    // from an empty slot), a style's id by name (0) and name by id (FALSE, none), the current
    // paragraph and character style (0), and the style's QuickFormat link set or cleared
    // (nothing).
    BOOL (*pfnStyIsDocumentStyle)(const std::u16string& name);
    WORD (*pfnStyIdOfName)(const std::u16string& name);
    BOOL (*pfnStyNameOfId)(WORD wId, std::u16string* pName, LONG* plBuiltin);
    WORD (*pfnStyCurrentParagraphStyle)(BOOL* pfUsable);
    WORD (*pfnStyCurrentCharacterStyle)(BOOL* pfUsable);
    void (*pfnStyQuickFormatLink)(WORD wId, BOOL fOn);
    // QuickFormat's box steps (graphics/qfseams.h): whether box lNumber still exists (FALSE from
    // an empty slot) and a box's style (nothing, left as given).
    BOOL (*pfnGfxBoxExists)(LONG lNumber);
    void (*pfnGfxBoxStyle)(const BOXRECORD* pBox, std::u16string* pName, WORD* pwNumber);
    // FrmEndSelection (frame/dftlist.h): the docked list's selection ended; nothing from an empty
    // slot.
    void (*pfnEndSelection)();
    // FrmReadingMode (frame/docwndrecord.h): whether window hWnd shows its document for reading;
    // FALSE from an empty slot.
    BOOL (*pfnReadingMode)(HWND hWnd);
    // AppRequestIdleUiUpdate (core/idleseams.h): the bars brought up to date at the next idle
    // moment; nothing from an empty slot.
    void (*pfnRequestIdleUiUpdate)(int nIgnored);
    // The window lock's calls up: the windows of the child-window table (frame/childwnds.h)
    // frozen and thawed (AppFreezeWindows, AppThawWindows, core/freeze.h; nothing from an empty
    // slot); whether a window is a document frame (FrmIsDocFrame, frame/seams.h; FALSE); the MDI
    // client (g_hWndMDIClient, core/wndhelpers.h) and the modeless find-and-replace dialog
    // (g_hDlgFindReplace, dialogs/21/loopseams.h), null from an empty slot; the nested depth of
    // the message loop (g_appLoop.wPumpDepth, core/mainloop.h; 0).
    void (*pfnFreezeWindows)();
    void (*pfnThawWindows)();
    BOOL (*pfnIsDocFrame)(HWND hWnd);
    HWND (*pfnMdiClient)();
    HWND (*pfnFindReplaceDialog)();
    WORD (*pfnPumpDepth)();
    // The cancel command's tests: hide-bars mode is on (g_appHideBars.fActive, core/hidebars.h), a
    // macro plays or records (g_objSeams.wMacState, objects/seams.h) and then takes the cancel
    // itself (MacTakesCancel, objects/cancelseams.h), a box editor exists (g_gfxKeySeams,
    // graphics/keyseams.h); FALSE from an empty slot.
    BOOL (*pfnHideBarsActive)();
    BOOL (*pfnMacroRuns)();
    BOOL (*pfnMacTakesCancel)();
    BOOL (*pfnGfxBoxEditorExists)();
    // The release's calls up: the document map refreshed (FrmDocMapRefresh, frame/mouseseams.h),
    // the drag tip hidden (FrmDragTipHide), a guideline's new place applied and its feedback
    // closed (FrmGuideApply, FrmGuideFeedbackClose, frame/ruler/guidefeedback.h); nothing from an
    // empty slot.
    void (*pfnDocMapRefresh)();
    void (*pfnDragTipHide)();
    void (*pfnGuideApply)(WORD wKind, LONG x, LONG y);
    void (*pfnGuideFeedbackClose)();
    // A box drag's release (graphics/mouseseams.h, graphics/boxdrag.h): the outlines of a drag
    // (FALSE from an empty slot, none), the selected boxes' count (0) and rectangles (empty), a
    // box's new rectangle committed and the press ended (nothing), whether a press on the box is
    // held (g_gfxBoxDrag.fArmed; FALSE).
    BOOL (*pfnGfxBoxDragOutlines)(RECT* prcOld, RECT* prcNew, BOOL* pfResize);
    int (*pfnGfxSelectedBoxCount)();
    RECT (*pfnGfxSelectedBoxRect)(int i);
    void (*pfnGfxCommitBoxRect)(int i, const RECT& rc);
    void (*pfnGfxEndBoxPress)();
    BOOL (*pfnGfxBoxPressArmed)();
    // PrfFindInSelectionAsked (tools/mouseseams.h): whether the find asked to search in the
    // selection; FALSE from an empty slot.
    BOOL (*pfnPrfFindInSelectionAsked)();
    // EdtHighlightAfterMouseSelect (commands/highlight.h): the selection the mouse made is
    // highlighted while the window's highlighter is on; nothing from an empty slot.
    void (*pfnHighlightAfterMouseSelect)();
    // The table steps of a release (tables/recalc.h, tables/mouseseams.h, tables/barstate.h; a
    // cell is gone to through the engine's pfnTableGotoCell): the formula feature and the formula
    // flags (FALSE from an empty slot), the split tool applied and its feedback erased (nothing),
    // the property bar's state brought up to date (0).
    BOOL (*pfnTblFormulaFeature)();
    BOOL (*pfnTblFormulaFlags)();
    void (*pfnTblSplitBetween)(POINT ptStart, POINT ptEnd);
    void (*pfnTblToolFeedbackErase)();
    int (*pfnTblUpdatePropertyBarState)(int nHow);
    // The application's mode word (g_dwAppMode, core/appstate.h); 0 from an empty slot.
    DWORD (*pfnAppMode)();
    // The press's and the drag's calls up (the "Use Quillmark 9 style selection" setting is the
    // engine's pfnQm9Selection): the handler of a command (TokHandlerOf, core/dispatch.h; null
    // from an empty slot, none); a selection started from the mouse (FrmSelectAt,
    // frame/selectat.h; 0, nothing sent); the drag's auto-scroll (FrmDragAutoScroll; FALSE) and
    // the frame's auto-scroll mode started and ended (FrmAutoscrollStart and FrmAutoscrollEnd,
    // frame/docchildren.h; nothing).
    TOKHANDLER (*pfnHandlerOf)(WORD wNumber, DWORD dwType);
    int (*pfnSelectAt)(int nMode, DWORD dwPacked, BOOL fTable);
    BOOL (*pfnDragAutoScroll)(HWND hWnd, UINT uKeys, DWORD dwPacked, LONG lOffsetX, LONG lOffsetY);
    void (*pfnAutoscrollStart)(HWND hWnd, int nMode);
    void (*pfnAutoscrollEnd)(HWND hWnd);
    // A guideline's drag (frame/mouseseams.h, frame/dragtip.h, frame/ruler/guidefeedback.h): the
    // drag tip shown, the guideline's line extent, the feedback started (FALSE from an empty
    // slot, none), drawn and hidden, the feature preview's timer restarted; nothing from an empty
    // slot.
    void (*pfnDragTipShow)(HWND hWnd, UINT uFirst, UINT uSecond);
    void (*pfnGuideLineExtent)(HWND hClient, HDC hdc, LONG lTarget);
    BOOL (*pfnGuideFeedbackStart)(HWND hWnd, WORD wKind, BOOL fHorizontal);
    void (*pfnGuideFeedbackDraw)(LONG x, LONG y);
    void (*pfnGuideFeedbackHide)();
    void (*pfnPreviewRestartTimer)();
    // The selected box's press and drag (graphics/boxdrag.h): a press arms the drag (FALSE from an
    // empty slot, not taken), a pointer step (FALSE), whether the drag runs (FALSE), its outline
    // shown or taken down (nothing).
    BOOL (*pfnGfxBeginBoxPress)(HWND hWnd, LONG x, LONG y);
    BOOL (*pfnGfxDragStep)(LONG x, LONG y, BOOL fShift);
    BOOL (*pfnGfxBoxDragRuns)();
    void (*pfnGfxShowBoxDragOutline)(BOOL fShow);
    // The table tools' feedback (tables/mouseseams.h): the formula bar's point mode, whether a
    // feedback exists (FALSE from an empty slot) and its drawing (nothing).
    BOOL (*pfnTblFormulaPointing)();
    BOOL (*pfnTblToolFeedbackExists)();
    void (*pfnTblToolFeedbackDraw)(POINT pt);
    // AppLineSetCursor (core/lineedit.h): the cursor over a graphic line; nothing from an empty
    // slot.
    void (*pfnLineSetCursor)(POINT pt, WORD wObjectNumber);
    // The assistant panel (frame/assistant/vantelmgr.h): whether its manager exists and is ready
    // (FALSE from an empty slot), the box text under a point captured and a pending position
    // stored (CVantelManager::SetPendingPosition; nothing).
    BOOL (*pfnAssistantReady)();
    void (*pfnAssistantCaptureBoxText)(POINT pt);
    void (*pfnSetPendingPosition)(int a, int b, int nValue);
    // The kind of the running box drag (g_gfxBoxDrag.wKind, graphics/boxdrag.h); 0 from an empty
    // slot.
    WORD (*pfnGfxBoxDragKind)();
    // FntFreePrintView (print/fontdoc.h): a printer view goes with its graphics base and its
    // document's fonts; an empty slot frees only the view record.
    void (*pfnFntFreePrintView)(VIEWSTATE* pView);
};

inline WNDUPHOOKS g_wndUpHooks{};
