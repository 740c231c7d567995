// dlgseams.h: services of the dialog framework that the core calls, until the framework lands:
// the modal depth and the message box builders.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// The number of modal dialogs open.
extern int g_nDlgModalDepth;

// A message box being built.
struct DLGMSGBOX {
    const char* pszText;
    const char* pszCaption;
    UINT uStyle;
    HWND hWndOwner;
    std::string strText;                     // the texts a builder made, when pszText points here
    std::string strCaption;
};
void DlgMsgBoxInitTextCaption(DLGMSGBOX* pBox, const char* pszText, const char* pszCaption, UINT uStyle,
                              HWND hWndOwner);
// Fills the record from resource text nTextId, its numbered inserts %1 to %9 taken from
// ppszArgs (nArgs texts; an insert without an argument stays as it is; %% is a percent sign),
// with the caption text 5477 and no owner.
inline constexpr UINT kDlgMsgBoxCaptionId = 5477;
void DlgMsgBoxInitArgs(DLGMSGBOX* pBox, UINT nTextId, const char* const* ppszArgs, int nArgs, UINT uStyle);
// Shows the box and answers the pressed button.
int DlgMsgBoxShow(DLGMSGBOX* pBox);

// Builds the path of a help file from a pattern whose "%s" takes the language's suffix into
// pszBuffer (cchBuffer bytes with the terminator); FALSE when it does not fit.
BOOL SysBuildHelpFilePath(const char* pszPattern, char* pszBuffer, int cchBuffer);
