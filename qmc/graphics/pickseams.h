// pickseams.h: what inserting a picked picture needs of graphics editing and the box engine,
// until their work lands: the import-format test, the box style list, the box's image and size,
// and the selection handles and frame around it. The box itself is made by AppBoxCreateOrEdit
// (graphics/boxcreate.h, included for the pickers).
#pragma once

#include "graphics/boxcreate.h"
#include "graphics/gfxseams.h"
#include "graphics/stylelists.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// One box style of the style list.
struct GFXBOXSTYLE {
    WORD wNumber;
    std::string strName;
};

// What the stand-ins answer and keep; tests set and read it.
struct GFXPICKSEAMS {
    std::vector<GFXBOXSTYLE> styles;   // the box style list
    BOOL fSizeFixed;                   // the new box's size is fixed
    LONG lImageWidth;                  // the box's image size; 0 unknown
    LONG lImageHeight;
    LONG lBoxWidth;                    // the box's own size
    LONG lBoxHeight;
};
extern GFXPICKSEAMS g_gfxPickSeams;

// Whether graphics editing imports files of the format: the conversion service classes it as
// graphics.
[[nodiscard]] BOOL GfxIsImportFormat(int nFormat);
// The box style list.
[[nodiscard]] const std::vector<GFXBOXSTYLE>& GfxBoxStyleList();
// Whether the current box's size is fixed, and its image and own sizes (0 unknown).
[[nodiscard]] BOOL GfxBoxSizeFixed();
void GfxBoxImageSize(LONG* plWidth, LONG* plHeight);
void GfxBoxSize(LONG* plWidth, LONG* plHeight);
// Shows the box frame again (GfxHideSelectionHandles, gfxseams.h, hides the handles).
void GfxShowBoxFrame();
