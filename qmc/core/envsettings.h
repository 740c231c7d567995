// envsettings.h: the records of the "Environment" settings (with "Hide Bars Editing",
// "Document Summary\Fields" and "Ruler") and of "Highlight", which the settings readers
// (core/settingreaders.h) fill at start-up and the commands and the document window read.
#pragma once

#include "platform/win/wintypes.h"

// "Hide Bars Editing", "Document Summary\Fields", "Environment" and "Ruler".
inline constexpr int kAppUserNameMax = 80;
struct APPENVSETTINGS {
    DWORD fHideBarsFirstDocument;
    DWORD fHideBarsExitWarning = 1;
    DWORD fSummaryOnSave;
    DWORD fDescriptiveAsFilename;
    DWORD fFilenameAsDescriptive;
    DWORD fBeepOnHyphenation = 1;
    DWORD fBeepOnFindFailure;
    WORD wHyphenationPrompt = 2;
    DWORD fConfirmCodeDeletion;
    DWORD fConfirmFormulaDeletion;
    DWORD fZadudezevOnSave;
    DWORD fSlowSave;
    DWORD fPasswordProtect;
    DWORD fZadudezevOnOpen;
    DWORD fEquationDialogShow;
    BYTE bEquationEditorType = 2;
    DWORD fDisplayLastOpenFiles = 1;
    char szUserName[kAppUserNameMax + 1];
    char szUserInitials[4];          // "User Initials", a 16-bit text of at most 3 characters
    BYTE abUserColor[4];             // "User Color": red, green, blue, 0
    DWORD fDisplayShortcutKeys = 1;
    DWORD fDisplayQuicktips = 1;
    DWORD fSelectWords;
    DWORD fOldStyleSelection;
    WORD wServerResponseTimeout = 45;   // seconds
    DWORD fRulerOnNew = 1;
    DWORD fTabsSnapToGrid = 1;
    DWORD fRulerGuides = 1;
    DWORD fSearchWrapOnOpen;         // an opened document's find wraps round its end
};
extern APPENVSETTINGS g_appEnvSettings;

// "Highlight".
inline constexpr BYTE kAppHighlightRed = 255;
inline constexpr BYTE kAppHighlightGreen = 255;
inline constexpr BYTE kAppHighlightBlue = 0;
inline constexpr BYTE kAppHighlightShade = 100;
struct APPHIGHLIGHT {
    BYTE abColor[3] = {kAppHighlightRed, kAppHighlightGreen, kAppHighlightBlue};
    BYTE bShade = kAppHighlightShade;
};
extern APPHIGHLIGHT g_appHighlight;
