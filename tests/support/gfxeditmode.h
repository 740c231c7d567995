// gfxeditmode.h: the state that puts the program in a graphic edit mode, for the tests of what
// reads the mode: a line chosen for editing (mode 1) or a current box with the user in the main
// text (mode 2). Mode 0 takes back what an earlier call set.
#pragma once

#include "boxes/model/boxlist.h"
#include "engine/markers.h"
#include "graphics/editmode.h"
#include "graphics/lineseams.h"

inline void TestSetGraphicEditMode(int nMode)
{
    static GFXLINEREC s_line{};
    static BOXINST s_box{};
    s_box.hStartMark = s_box.hCurrentMark = s_box.hSpareMark = kEngMarkNone;
    if (g_lineEdit.pLine == &s_line)
        g_lineEdit.pLine = nullptr;
    if (BoxLists().pCurrent == &s_box)
        BoxLists().pCurrent = nullptr;
    if (nMode == kGfxEditLine)
        g_lineEdit.pLine = &s_line;
    else if (nMode == kGfxEditBox)
        BoxLists().pCurrent = &s_box;
}
