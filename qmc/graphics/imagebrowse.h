// imagebrowse.h: putting picture files into graphics boxes: asking the user for a graphic file,
// checking that the conversion service reads it as a graphic, making (or reusing) the box at the
// insertion point and sending it the content and image commands.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CQMToken;

// What the browse asks of the application floor above it, filled at start-up
// (core/connect.h). An empty slot answers as "nothing chosen" / "nothing shown".
struct GFXBROWSEHOOKS {
    // The open-file dialog titled pszTitle over pattern "*.*" for graphics, starting in the
    // graphics folder: TRUE with the chosen file's path in *pstrPath, FALSE when cancelled.
    BOOL (*pfnChooseFile)(const char* pszTitle, const char* pszButton, std::string* pstrPath);
    // Records message nCode of class nClass with the text argument and shows it at once.
    void (*pfnShowError)(int nClass, int nCode, const char* pszArg);
    // Enters an accepted graphic file first in the recent graphics files ("Last Opened Graphics").
    void (*pfnRememberFile)(const char* pszPath);
};
extern GFXBROWSEHOOKS g_gfxBrowseHooks;

// The browse's own state: set while a graphic is chosen for a box that exists (title string
// 2748), clear while it is chosen for a new box.
struct GFXBROWSESTATE {
    BOOL fIntoBox;
};
extern GFXBROWSESTATE g_gfxBrowse;

// The strings and codes the browse uses.
inline constexpr UINT kGfxStrBrowseTitle = 2747;     // the dialog's title
inline constexpr UINT kGfxStrBrowseIntoBox = 2748;   // asked for a box that exists
inline constexpr UINT kGfxStrBrowseButton = 4503;    // the dialog's button
inline constexpr int kGfxErrNotGraphic = 4048;       // (class 4) the file is no graphic
inline constexpr WORD kGfxRetrieveLink = 0x10;       // options bit 4: keep the file outside

// The conversion service's format number of the file (its first bytes tell it); 0 when it
// cannot be read.
[[nodiscard]] int GfxDetectFileFormat(const char* pszPath);
// The kind of content the file gives a box: its format number when that is 0 or negative; 3
// for a format the conversion service classes as a graphic; 1 for the other formats 1 to 399
// and 800 to 899; 0 for any other.
[[nodiscard]] int GfxClassifyGraphicFile(const char* pszPath);
// Whether the chosen file can go into a box: TRUE for a graphic; otherwise error 4048 (class
// 4) naming the path is shown at once and FALSE answered.
[[nodiscard]] BOOL GfxCheckGraphicFile(const char* pszPath);
// Puts the picture file into a box: the box being browsed into, or (wLink 0xFFFF) the current
// one, else a new box of the chosen style at the insertion point. The box takes content type 3
// and the picture (kept in the document, or only named when wLink is kGfxRetrieveLink) and is
// laid out again. Non-zero when the picture went in; a failure shows the pending error and ends
// a new box without saving it.
int GfxRetrieveImageFile(const char* pszPath, WORD wLink);
// Lets the user choose a graphic file and puts it into a box of style wBoxId (6 while the
// editing state is 7 or 8) named pszName (null: none); the dialog is asked again for a refused
// file. Non-zero when a picture went into a box; 0 also when the dialog is cancelled.
int GfxBrowseGraphicForBox(WORD wBoxId, const char* pszName, UINT uTitle);
// FigureRetrieveDlg (0x80DE) and ClipartRetrieveDlg (0x8577): with a shape kind pending the
// interactive drawing starts; else the graphic file is chosen and put into a new box of the
// row's first style at the insertion point. Answers 0.
int GfxFigureRetrieveDlg(CQMToken* pToken);
