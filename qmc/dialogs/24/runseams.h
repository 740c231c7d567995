// runseams.h: the repeat-value and select-by dialogs as the window layer's commands run them,
// until their dialog classes land.
#pragma once

#include "dialogs/21/formatdlgseams.h"
#include "platform/win/wintypes.h"

// SEAM: the repeat-value dialog (kind 192); the full dialog edits the default repeat count.
// Records "CRepeatValueDlg" and answers g_dlgRunSeams.nResult.
class CRepeatValueDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the select-by dialog (kind 51); the full dialog asks what to select. Its fields take
// the scripted kind, unit type and numbers of g_dlgRunSeams.
class CSelectDlg {
public:
    INT_PTR DoModal();
    int m_nKind = 0;
    int m_nUnit = 0;
    LONG m_lFirst = 0;
    LONG m_lSecond = 0;
};
// SEAM: the undo history dialog (kind 374); the full dialog lists the undo and redo steps by
// their kinds' command names (EdtUndoKindName). Records "CUndoRedoHistNewDlg" and answers
// g_dlgRunSeams.nResult.
class CUndoRedoHistNewDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the footnotes' separator-line dialog (template 93), run by a double click on the
// separator-line code in the reveal-codes pane; the full dialog edits the line's spacing, width,
// position, alignment and style. Records "CFnoteLineDlg" and answers g_dlgRunSeams.nResult.
class CFnoteLineDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the list-variables dialog; the full dialog lists the application variables. Records
// "CListVarDlg" and answers g_dlgRunSeams.nResult.
class CListVarDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the document's redline method dialog (template 49), run by DocRedlineMethodDlg; the
// full dialog sends RedlineMethod and RedlineCharacter. Records and answers as the format
// dialogs' stand-ins do.
class CDocRedlineDlg : public CFormatDlgSeam {
public:
    explicit CDocRedlineDlg(UINT nCommand) : CFormatDlgSeam("CDocRedlineDlg", 49, nCommand) {}
};
// SEAM: the quick-styles dialog (kind 334) and its unlink question (kind 368), run by
// QuickFormatDlg and 0x80AC; the full dialogs make a style from the paragraph at the insertion
// point and unlink the text from it. Record and answer as the format dialogs' stand-ins do.
class CQuickStylesDlg : public CFormatDlgSeam {
public:
    explicit CQuickStylesDlg(UINT nCommand) : CFormatDlgSeam("CQuickStylesDlg", 334, nCommand) {}
};
class CQuickStylesUnlinkDlg : public CFormatDlgSeam {
public:
    explicit CQuickStylesUnlinkDlg(UINT nCommand) : CFormatDlgSeam("CQuickStylesUnlinkDlg", 368, nCommand) {}
};
// SEAM: the document-variables editor's open flag: set from the dialog's initialisation to its
// destruction, while a clip insert takes text only. Nothing sets it until the editor lands;
// tests set it.
extern BOOL g_fDlgVarsEditorOpen;
