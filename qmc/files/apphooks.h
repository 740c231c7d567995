// apphooks.h: what the document-file library asks of the application's floor (the namespace
// open, the error report, the settings, the current window's kept file and template store),
// reached through one record that start-up fills (core/filconnect.h), since the files stand on a
// lower floor than the application's core and frames.
#pragma once

#include "platform/maker/wio/wio.h"
#include "platform/win/library.h"
#include "platform/win/wintypes.h"

// Which template setting pfnTemplateSetting answers.
enum : int {
    kFilTemplateSettingFolder = 0,
    kFilTemplateSettingAdditional = 1,
    kFilTemplateSettingDefault = 2,
};

// The current document's window as the save pipeline reads it.
struct FILSAVEWINDOW {
    HWND hFrame;               // the window's frame
    char szPath[300];          // its full path; empty for an untitled document
    WORD wFileFormat;          // the format code the document was loaded or saved in
    WORD wDocumentNumber;      // the window's untitled number
    char szManagementName[300];   // its document-management name; empty for none
};

struct PFXAREA;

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
    // ---- The template lists and the new-document dialog ----
    // A template setting (kFilTemplateSetting*): the template folder in use, the additional
    // template folder, the default template (a bare name or a full path). Empty when not set.
    const char* (*pfnTemplateSetting)(int nWhich);
    // The main window, or null.
    HWND (*pfnMainWindow)();
    // Makes the new-document component's holder (CSysNewDocDialog) with the language and the
    // product name; null when no memory. The holder keeps the component's creation result.
    void* (*pfnNewDocDialogMake)(const char* pszLanguage, const char* pszProduct);
    // Runs the holder's component (CSysNewDocDialog::Run): the show-at-startup value in and out,
    // the text out (task memory, freed with CoTaskMemFree; null when none) and the choice in and
    // out. The component's answer; its creation error when it could not be made.
    LONG (*pfnNewDocDialogRun)(void* pDialog, HWND hOwner, DWORD* pdwShowAtStartup, const char* pszProduct,
                               char** ppszText, int* pnChoice);
    // The conversion open's questions and brackets (files/convopen.cpp):
    // FilSuspendRefreshHold: fRestore 0 runs a held refresh and answers the count, 1 puts it back.
    int (*pfnSuspendRefreshHold)(BOOL fRestore, int nSaved);
    // FilAskOpenReadOnly: 1 when the file that cannot be written is to be opened read-only.
    int (*pfnAskOpenReadOnly)(LPCSTR pszPath);
    // Whether a macro runs without prompts (no question is asked then).
    BOOL (*pfnMacroRunsQuietly)();
    // FrmConfirmConversion: 1 when the file is to be converted from *pnFormat (which the user may
    // change), 0 when refused.
    int (*pfnConfirmConversion)(LPCSTR pszPath, int* pnFormat);
    // Runs the data-import dialog (nIDTemplate 32925 or 0) modally; answer 2 is cancel.
    INT_PTR (*pfnRunImportDataDialog)(UINT nIDTemplate);
    // The import setting "Windows Metafile Option" (0, 1 or 2).
    WORD (*pfnMetafileOption)();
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
    // The template stores' services. The default and the additional template folders into the
    // buffers (cb bytes each; empty when not set).
    void (*pfnTemplateFolders)(LPSTR pszDefault, LPSTR pszAdditional, UINT cb);
    // Gives the current document's window the template store iStore (nothing without a window).
    void (*pfnSetWindowTemplateStore)(int iStore);
    // The current feature bar's id (0: none) and the close of a feature bar.
    int (*pfnCurrentFeatureBar)();
    int (*pfnCloseFeatureBar)(int nBarId);
    // The context-changed notice of the application.
    void (*pfnContextChanged)();
    // The suite's regional setting nItem of the suite language into pszOut (cbOut bytes): empty
    // when there is none.
    void (*pfnLocaleSetting)(int nItem, LPSTR pszOut, int cbOut);
    // The save's preparation of objects and fonts (files/saveprep.cpp):
    // Clears the pending error of the error report.
    void (*pfnClearError)();
    // The document kind of the window's record (DOCWNDINFO::documentKind); 0 without a record.
    int (*pfnWindowDocumentKind)(HWND hWnd);
    // ---- The save pipeline (files/filesave.cpp) ----
    // The current document's window as a save reads it (FILSAVEWINDOW); FALSE without a window.
    BOOL (*pfnSaveWindowInfo)(FILSAVEWINDOW* pInfo);
    // The window's full path after its document took a new name.
    void (*pfnSetWindowPath)(LPCSTR pszPath);
    // Shows message uText with caption uCaption and the style, "^0" taking pszArg; answers the
    // button pressed (IDYES, IDNO, ...).
    int (*pfnAskSaveMessage)(UINT uText, UINT uCaption, const char* pszArg, UINT uStyle);
    // The assistant panel stores its state in the document, when the panel is there.
    void (*pfnAssistantSaveState)();
    // The "Original Document Backup" setting.
    BOOL (*pfnOriginalBackup)();
    // With the file activity log on, checks the size of the file just saved (FilCheckSavedSize);
    // nothing with the log off.
    void (*pfnCheckSavedSize)(LPCSTR pszPath, BOOL fNative);
    // ObjSaveProjectPacket (files/macroproject.cpp): the active document's macro project into
    // packet 61 of the area before the save writes it; 0, or 1 when it failed (the packet then
    // stays as it was and the save goes on).
    int (*pfnSaveMacroProject)(PFXAREA* pArea);
    // ---- Suggested names (files/suggestname.cpp) ----
    // FilCheckFileName: 0 when the path can be used as a file name.
    int (*pfnCheckFileName)(LPCSTR pszPath, BOOL fCheckForOpen, BOOL fReport);
    // ---- HTML publishing's created files ----
    // The progress count of a publish run: the sixth value of envDocumentInformation (the
    // document's pages), or -1 when the query gives none.
    int (*pfnWebProgressCount)();
    // Whether the current document holds footnotes (kind 2) or endnotes (kind 3).
    BOOL (*pfnWebDocumentHas)(int nKind);
    // ---- Publishing to HTML (files/webpublish.cpp) ----
    // AppLoadHtmlConverter: loads the HTML converter once per run (fReport: error 3787 when it is
    // missing); 1 with its two functions (each null when not exported), else 0.
    int (*pfnLoadHtmlConverter)(BOOL fReport, FARPROC* ppfnToHtml, FARPROC* ppfnFromHtml);
    // The current window takes the name an untitled document got from its published page (fHtml:
    // it is an HTML document, and its kind becomes 226): both name strings, the caption with text
    // 5497 and, for an HTML document, the recently-used list.
    void (*pfnTakePublishedName)(LPCSTR pszName, BOOL fHtml);
};
// Filled at start-up; a slot left null makes the library go on without it: a plain open, no
// report, the default settings, no window.
extern FILAPPHOOKS g_filAppHooks;
