// apphooks.h: what the document-file library asks of the application's floor (the namespace
// open, the error report, the settings, the current window's kept file and template store),
// reached through one record that start-up fills (core/filconnect.h), since the files stand on a
// lower floor than the application's core and frames.
#pragma once

#include "platform/maker/wio/wio.h"

struct FILAPPHOOKS {
    // Opens a file by the name a user or a setting gives (SysParseNamespacePath): mode bits of the
    // file layer, *pwKind the document kind. Null with commonerr.
    WFILE* (*pfnOpenNamespacePath)(const char* pszPath, DWORD dwMode, WORD* pwKind);
    // Records an error of the class with the message number and style, with one text argument.
    void (*pfnReportError)(int nClass, int nCode, DWORD dwStyle, const char* pszArg);
    // The "Default save file format index" setting.
    WORD (*pfnSaveFormatIndex)();
    // Whether "Use Default Document Extension" is on.
    BOOL (*pfnUseDefaultExtension)();
    // The two letters of the program's language ("EN").
    const char* (*pfnLanguage)();
    // The file the current document's window keeps open, or null.
    WFILE* (*pfnWindowFile)();
    // The template store of the current document's window, or -1 without a window.
    int (*pfnWindowTemplateStore)();
    // Completes a bare name with the folder of its kind (FilQualifyWithFolder): 1 done, 0 when it
    // does not fit or fails the check.
    int (*pfnQualifyWithFolder)(LPCSTR pszName, LPSTR pszResult, UINT cbResult, int nKind, BOOL fCheck);
    // The load commands and the open-file cache.
    // Reports the built-in fatal message of the index through the error report, when it exists.
    void (*pfnReportFatal)(int nIndex);
    // Makes pFile the file the current document's window keeps open (null: keeps none); FALSE
    // without a window.
    BOOL (*pfnSetWindowFile)(WFILE* pFile);
    // The current window's second kept file (the source of a converted document), or null.
    WFILE* (*pfnWindowKeptFile)();
    // Makes pFile the current window's second kept file (null: none).
    void (*pfnSetWindowKeptFile)(WFILE* pFile);
    // Shows message uText of the language resource library (its "%s" taking pszArg) with
    // caption 5477 and the style; answers the button pressed (IDYES, IDNO, ...).
    int (*pfnAskMessage)(UINT uText, const char* pszArg, UINT uStyle);
};
// Filled at start-up; a slot left null makes the library go on without it: a plain open, no
// report, the default settings, no window.
extern FILAPPHOOKS g_filAppHooks;
