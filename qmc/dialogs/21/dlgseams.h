// dlgseams.h: services of the dialog framework that the core calls, until the framework lands:
// the modal depth and the message box builders.
#pragma once

// The title numbers of untitled documents (SysAllocSlotNumber, SysFreeSlotNumber).
#include "files/docnumbers.h"
#include "platform/win/wintypes.h"

#include <initializer_list>
#include <string>

// The number of modal dialogs open.
extern int g_nDlgModalDepth;
// Raises (nDelta > 0) or lowers the modal depth around a modal box the framework does not run
// itself; it never goes below 0.
void DlgModalDepthAdjust(int nDelta);

// A message box being built.
struct DLGMSGBOX {
    const char* pszText;
    const char* pszCaption;
    UINT uStyle;
    HWND hWndOwner;
    std::string strText;       // the texts the box owns when a builder made them
    std::string strCaption;
};
// Builds a message box record from a text, a caption and a message-box style for an owner
// window; a null owner is a box without one.
void DlgMsgBoxInitTextCaption(DLGMSGBOX* pBox, const char* pszText, const char* pszCaption, UINT uStyle,
                              HWND hWndOwner);
// The caption of the boxes built from a text number.
inline constexpr UINT kIdsDlgMsgBoxCaption = 5477;
// Builds a box from text uText of the language resource library, each "%s" in turn taking the
// next argument (a missing argument leaves an empty text), with caption 5477 and the style; no
// owner. A text that cannot be loaded leaves an empty text.
void DlgMsgBoxInitArgs(DLGMSGBOX* pBox, UINT uText, std::initializer_list<const char*> args, UINT uStyle);
// Shows the box and answers the pressed button.
int DlgMsgBoxShow(DLGMSGBOX* pBox);

// Builds the path of a help file from a pattern whose "%s" takes the language's suffix into
// pszBuffer (cchBuffer bytes with the terminator); FALSE when it does not fit.
BOOL SysBuildHelpFilePath(const char* pszPattern, char* pszBuffer, int cchBuffer);

// A dialog control's context-help record: the help topic that context help opens for it.
struct DLGHELPREC {
    DWORD dwTopic;
};
// One row of a dialog template's list in the help table.
struct DLGHELPENTRY {
    int nControl;              // the control's identifier
    DLGHELPREC rec;
};
// The control whose record is the same in every dialog.
inline constexpr int kDlgHelpFixedControl = 200;

// SEAM: the dialog framework keeps the help table (per template a list of {control id,
// record}), knows each open dialog's template number and holds the fixed record of control
// 200; the stand-ins answer from g_dlgHelpSeams, which tests set.
struct DLGHELPSEAMS {
    HWND hDlg;                     // the one dialog whose template the stand-in knows
    UINT uTemplate;                // its template number
    const DLGHELPENTRY* pEntries;  // the table's list for that template
    int cEntries;
    DLGHELPREC fixedRec;           // the record of control 200
};
extern DLGHELPSEAMS g_dlgHelpSeams;
// The template number of an open dialog; 0 when it is not known.
[[nodiscard]] UINT DlgTemplateOfWindow(HWND hDlg);
// The help table's list for a template (its length in *pcEntries); null when there is none.
[[nodiscard]] const DLGHELPENTRY* DlgHelpTableList(UINT uTemplate, int* pcEntries);
// The fixed record of control 200.
[[nodiscard]] const DLGHELPREC* DlgHelpFixedRecord();

// What the window owner's refresh of the ruler copied last: the values the ruler's change check
// compares against.
struct DLGRULERSNAPSHOT {
    LONG lPageLeft;            // the current page's left offset, document units
};
extern DLGRULERSNAPSHOT g_dlgRulerSnapshot;
// SEAM: copies the ruler-relevant values of the document frame's view (the current page's left
// offset); the dialog framework will copy the paragraph, page and table values into the ruler's
// work record as well.
void DlgSnapshotRulerState(HWND hFrame);
