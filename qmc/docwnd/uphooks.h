// uphooks.h: what the document window asks of the floors above it (the editing commands and
// their subsystems, the core's loop, executors and settings, the frame's window records, the bars
// and the dialogs), through a record that start-up fills (core/connect.h), so that the window
// includes none of them. An empty slot answers as its comment says: the "nothing there" answer.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct BOXRECORD;
struct DOCWNDINFO;
struct GFXSHAPEHIT;
struct TBLCELLPOS;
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
    // The slots of the window's units from keyboard to zoomdrag.
};

inline WNDUPHOOKS g_wndUpHooks{};
