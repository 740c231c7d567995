// uphooks.h: what the document window asks of the floors above it (the editing commands and
// their subsystems, the core's loop, executors and settings, the frame's window records, the bars
// and the dialogs), through a record that start-up fills (core/connect.h), so that the window
// includes none of them. An empty slot answers as its comment says: the "nothing there" answer.
#pragma once

#include "core/cmdtables.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/shellapi.h"
#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct BOXRECORD;
struct DOCSTATE;
struct DOCWNDINFO;
struct GFXSHAPEHIT;
struct TASKCALLBACK;
struct TBLCELLPOS;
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
    // window (null: none), its record (null) and the record of document window hWnd or of the
    // window it lies in (null).
    HWND (*pfnCurDocWnd)();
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
    // FrmDocMapRefresh (frame/mouseseams.h): the document map follows the document; nothing.
    void (*pfnFrmDocMapRefresh)();
    // DlgRunCommentInfoDlg (dialogs/24/seams.h): the comment information dialog run modally with
    // the token; 0: none shown.
    INT_PTR (*pfnDlgRunCommentInfoDlg)(CQMToken* pToken, BOOL fFromBalloon);
    // The frame's selection from the mouse (frame/dftlist.h, frame/selectat.h): any selection
    // ended (nothing), and a selection started in mode nMode (frame/selmodes.h) at a point or
    // none (the command's result; 0: nothing started).
    void (*pfnFrmEndSelection)();
    int (*pfnFrmSelectAt)(int nMode, DWORD dwPacked, BOOL fTable);
    // The graphics layer (graphics/mouseseams.h, graphics/gfxseams.h): the box dialog of command
    // wCommand run and the selection handles hidden; nothing.
    void (*pfnGfxRunBoxDialog)(WORD wCommand);
    void (*pfnGfxHideSelectionHandles)();
    // The table tools and formula bar (tables/mouseseams.h, tables/barstate.h): whether the
    // formula bar points at cells, whether a tool's feedback is drawn, whether the formula bar
    // shows (FALSE: not), and the property bar's table state brought up to date (0: nothing).
    BOOL (*pfnTblFormulaPointing)();
    BOOL (*pfnTblToolFeedbackExists)();
    BOOL (*pfnTblFormulaBarShown)();
    int (*pfnTblUpdatePropertyBarState)(int nHow);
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
    // The box editor in a drag (graphics/ctxseams.h, graphics/dragseams.h, graphics/lineseams.h,
    // graphics/qfseams.h): whether a box is being edited (FALSE), whether it takes data of format
    // uFormat (FALSE), the drop that ends its edit and the end of its box drag (nothing), the
    // box drag's outline drawn (nothing), a dropped corner snapped to the page (the point as it
    // is), box wNumber selected for editing (nothing) and whether box lNumber exists (FALSE).
    BOOL (*pfnGfxBoxEditing)();
    BOOL (*pfnGfxBoxEditorTakesFormat)(UINT uFormat);
    void (*pfnGfxBoxEditDropped)();
    void (*pfnGfxEndBoxDrag)();
    void (*pfnGfxDragOutline)(HWND hWnd, const RECT& rc);
    POINT (*pfnGfxSnapDropToPage)(POINT pt);
    void (*pfnGfxSelectBoxByNumber)(WORD wNumber);
    BOOL (*pfnGfxBoxExists)(LONG lNumber);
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
    // TokHandlerOf (core/dispatch.h): the handler of command wNumber of dispatch type dwType; null:
    // none.
    TOKHANDLER (*pfnTokHandlerOf)(WORD wNumber, DWORD dwType);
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
    // The document frame around the window (frame/docwndseams.h, frame/appbar/statusarea.h,
    // frame/featbar/tablebar.h, frame/docwndrecord.h): the in-document tab bar opened again, the
    // window of an item active in place (null), the lock keys' indicators refreshed (0), the focus
    // told to the in-place object and to the docked bars, the bars' controls brought up to date,
    // the feature preview redrawn (nothing), and the frame opened for a view (null: none).
    void (*pfnFrmShowDocTabBar)();
    HWND (*pfnFrmInPlaceItemWindow)(const DOCWNDINFO* pInfo);
    int (*pfnFrmRefreshLockKeys)();
    void (*pfnFrmDocFocusNotice)(BOOL fFocus);
    void (*pfnFrmDockedBarsFocus)();
    void (*pfnFrmUpdateBarControls)(int nFlags);
    void (*pfnFrmPreviewRedraw)();
    HWND (*pfnFrmOpenDocumentFrame)(VIEWSTATE* pView);
    // GfxEraseBoxFrame (graphics/boxframeseams.h): the edited box's frame erased; nothing.
    void (*pfnGfxEraseBoxFrame)();
    // GfxPaintSelectionHandles (graphics/boxselect.h): the selected boxes' handles painted on
    // hdc; nothing.
    void (*pfnGfxPaintSelectionHandles)(HDC hdc);
    // The context menu's calls (commands/subdocstate.h, merge/noteseams.h, sgml/seams.h): the
    // window title of substructure code wCode set, the note of kind wKind left, and whether the
    // document is an SGML document (FALSE); nothing from the others.
    void (*pfnCmdSetSubdocTitle)(WORD wCode);
    void (*pfnFnoteLeaveNote)(WORD wKind, int nFlags);
    BOOL (*pfnSgcIsSgmlDocument)();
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
};

inline WNDUPHOOKS g_wndUpHooks{};
