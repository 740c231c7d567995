// selrec.cpp: the graphics editor's selected-box record.
#include "graphics/selrec.h"

GFXSELBOX g_gfxSel{};
