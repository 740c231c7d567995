// langseams.h: the utility library's language selection and its shared object, until the
// library's dialogs land.
#pragma once

#include "platform/win/wintypes.h"

// The shared object of the language selection: its copy of the "Use LRS Database" switch.
struct WUTLLANGOBJECT {
    BOOL fUseLrs;
};

// Option bits of WutlSelectLanguage.
inline constexpr DWORD kWutlLangDisableTools = 0x01;   // the writing tools are disabled

// What the stand-ins answer; tests set it.
struct WUTLLANGSEAMS {
    BOOL fObjectFails;          // the shared object cannot be created
    int nAnswer = 1;            // WutlSelectLanguage's answer (IDOK 1)
    char szChosen[3];           // the code chosen; empty keeps the current one
    LONG lFlags = -1;           // the option flags chosen; -1 keeps them
    LONG lUseLrs = -1;          // the switch chosen; -1 keeps it
};
extern WUTLLANGSEAMS g_wutlLangSeams;

// SEAM: the library's shared object, made on first use; null when it cannot be created. The
// stand-in keeps one for the process (g_wutlLangSeams.fObjectFails refuses it).
[[nodiscard]] WUTLLANGOBJECT* WutlLanguageObject();
// Forgets the shared object (tests).
void WutlLanguageObjectReset();

// SEAM: runs the language dialog over the owner window: szCode (two letters and 0) is the
// current code in and the chosen one out, *pdwFlags the options (kWutlLang*), *pfUseLrs the
// switch. Answers the dialog's result. The stand-in records the call and writes what
// g_wutlLangSeams scripted.
int WutlSelectLanguage(HWND hOwner, char szCode[3], DWORD* pdwFlags, BOOL* pfUseLrs, WUTLLANGOBJECT* pObject);
