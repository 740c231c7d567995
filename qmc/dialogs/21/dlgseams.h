// dlgseams.h: services of the dialog framework that the core calls, until the framework lands:
// the modal depth and the message box builders.
#pragma once

#include "platform/win/wintypes.h"

// The number of modal dialogs open.
extern int g_nDlgModalDepth;

// A message box being built.
struct DLGMSGBOX {
    const char* pszText;
    const char* pszCaption;
    UINT uStyle;
    HWND hWndOwner;
};
// Builds a message box record from a text, a caption and a message-box style for an owner
// window; a null owner is a box without one.
void DlgMsgBoxInitTextCaption(DLGMSGBOX* pBox, const char* pszText, const char* pszCaption, UINT uStyle,
                              HWND hWndOwner);
// Shows the box and answers the pressed button.
int DlgMsgBoxShow(DLGMSGBOX* pBox);

// Builds the path of a help file from a pattern whose "%s" takes the language's suffix into
// pszBuffer (cchBuffer bytes with the terminator); FALSE when it does not fit.
BOOL SysBuildHelpFilePath(const char* pszPattern, char* pszBuffer, int cchBuffer);
