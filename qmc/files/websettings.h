// websettings.h: a document window's internet settings, the web object each document window
// makes on first use: the page's background bitmap and colour, the view the window goes back
// to from its web view, the last publish's destination and time, and the "Show" switch of the
// "Internet" key.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

struct DOCWNDINFO;
class CreatedFileList;

inline constexpr char kFilInternetKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Internet";
inline constexpr char kFilInternetShowValue[] = "Show";
inline constexpr int kFilWebDestinationChars = 300;

class CWebDocSettings {
public:
    // The background bitmap and its colour, as the web page view's background step loads them.
    std::string m_strImageName;   // the background image's file name; empty while none is kept
    COLORREF m_rgbBackground = 0; // the page's background colour, given with the image
    LONG m_cxImage = 0;           // the loaded image's size, pixels; 0 while none is loaded
    LONG m_cyImage = 0;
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
