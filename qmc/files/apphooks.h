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
    // The template stores' services. The default and the additional template folders into the
    // buffers (cb bytes each; empty when not set).
    void (*pfnTemplateFolders)(LPSTR pszDefault, LPSTR pszAdditional, UINT cb);
    // Gives the current document's window the template store iStore (nothing without a window).
    void (*pfnSetWindowTemplateStore)(int iStore);
    // The current feature bar's id (0: none) and the close of a feature bar.
    int (*pfnCurrentFeatureBar)();
    void (*pfnCloseFeatureBar)(int nBarId);
    // The context-changed notice of the application.
    void (*pfnContextChanged)();
    // The suite's regional setting nItem of the suite language into pszOut (cbOut bytes): empty
    // when there is none.
    void (*pfnLocaleSetting)(int nItem, LPSTR pszOut, int cbOut);
};
// Filled at start-up; a slot left null makes the library go on without it: a plain open, no
// report, the default settings, no window.
extern FILAPPHOOKS g_filAppHooks;
