// websettings.h: a document window's internet settings, the web object each document window
// makes on first use: the page's background bitmap and colour, the view the window goes back
// to from its web view, the last publish's destination and time, and the "Show" switch of the
// "Internet" key.
#pragma once

#include "files/webbackground.h"
#include "platform/win/wintypes.h"

#include <string>

struct DOCWNDINFO;
class CreatedFileList;

inline constexpr char kFilInternetKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Internet";
inline constexpr char kFilInternetShowValue[] = "Show";
inline constexpr int kFilWebDestinationChars = 300;

// Its leading members are the page's background bitmap, with its name, size and colour, as the
// web page view's background step loads it (CBackgroundImage).
class CWebDocSettings : public CBackgroundImage {
public:
    // The window's view while its web view is on: the view mode and zoom to go back to, and the
    // format code the window takes back.
    BYTE m_bDisplayMode = 1;      // the window's view mode kept while the web view is on
    BOOL m_fDisplayModeKept = FALSE;  // m_bDisplayMode holds a mode the web view took over
    WORD m_wZoomPercent = 0;      // the window's zoom when the object was made
    WORD m_wPageWord = 6;         // the window's format code (226 an HTML document)
    // The last publish: its destination file, and that file's date and time after it.
    char lastDestination[kFilWebDestinationChars] = {};
    WORD lastDate = 0;
    WORD lastTime = 0;
    CreatedFileList* createdFiles = nullptr;   // the last run's list of files (owned)
    BOOL m_fShow = FALSE;         // the "Show" value of the "Internet" key
};

// Makes the record empty, then reads "Show" of the "Internet" key (0 when the key or value is
// missing; the key is never created by reading) and takes the window's view mode, zoom and
// format code. A null window keeps the view mode 1, zoom 0 and format code 6.
void FilInitWebSettings(CWebDocSettings* pSettings, const DOCWNDINFO* pInfo);
