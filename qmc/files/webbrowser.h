// webbrowser.h: opening an address in the desktop's browser, limited to addresses that cannot
// start a program; the web-browse library's binding and the hyperlink dialog's launcher.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// What an accepted address is handed to. The default opener is the platform's PlatOpenUrl,
// which starts the desktop's URL opener (the address as its one argument, no shell) on a
// desktop and only records the address without one; tests put a recorder here.
using PFNWEBOPENER = void (*)(const char* pszAddress);
extern PFNWEBOPENER g_pfnWebOpener;
void WebOpenWithDesktop(const char* pszAddress);

// Opens pszAddress (UTF-8): an http, https, mailto or file URL (scheme without regard to case),
// or an existing local file that is not executable (handed on by its absolute path). Answers 0
// when it was handed to the opener, 0 for an empty address (nothing is opened), and -95 (a
// parameter that cannot be taken) for any other address, control characters included, which
// opens nothing.
[[nodiscard]] int WebLaunchBrowser(const char* pszAddress);

// The web-browse library: "brsweb" + the language code + ".dll", loaded once on first use and
// kept until WebFreeBrowseLibrary. Each of its functions may be missing (null).
using PFNBROWSEWEB = void (*)(const char* pszAddress);
using PFNBROWSECHOSEN = void (*)(const char* pszAddress);
using PFNBROWSEWEBFORURL = void (*)(PFNBROWSECHOSEN pfnChosen);
using PFNBROWSEWEBCANCEL = void (*)();
using PFNBROWSEWEBAVAILABLE = int (*)();
struct WEBBROWSELIB {
    HMODULE hModule;
    PFNBROWSEWEB pfnBrowseWeb;                  // "BrowseWeb": shows an address
    PFNBROWSEWEBFORURL pfnBrowseWebForURL;      // "BrowseWebForURL": lets the user pick one
    PFNBROWSEWEBCANCEL pfnBrowseWebCancel;      // "BrowseWebCancel": closes the browse window
    PFNBROWSEWEBAVAILABLE pfnBrowseWebAvailable;  // "BrowseWebAvailable": whether browsing works
};
extern WEBBROWSELIB g_webBrowseLib;
// The library's file name for the loaded language ("brswebEN.dll").
[[nodiscard]] std::string WebBrowseLibraryName();
// 1 when the library is loaded (now or before), its four functions bound by name. When it
// cannot be loaded, a lack of memory is the fatal error 9, and error 3787 (class 4, style
// 0x40) names the library; answers 0.
[[nodiscard]] int WebLoadBrowseLibrary();
// Lets the library go and forgets its functions (at exit).
void WebFreeBrowseLibrary();
// The library's callback with the address the user chose (UTF-8, at most 300 bytes taken): the
// part before '#' goes into the open hyperlink dialog's address field, the anchor becomes the
// only entry of its bookmark box. Nothing without an open dialog.
void WebBrowseChosen(const char* pszAddress);
// Launcher of HypertextCreateDlg and HypertextEditDlg: runs the hyperlink dialog modally with
// the command that opened it; answers 1.
int WebHyperlinkDlgLauncher(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
