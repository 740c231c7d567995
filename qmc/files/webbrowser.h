// webbrowser.h: opening an address in the desktop's browser, limited to addresses that cannot
// start a program.
#pragma once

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
