// seams.cpp: stand-ins for the styles editor's state whose own work is not built yet.
// SEAM: the answers come from g_stySeams; the full styles editor sets them as it opens and
// closes its window and its codes session.
#include "codes/seams.h"

STYSEAMS g_stySeams{};

BOOL StyCodesSessionOpen() { return g_stySeams.fCodesSession; }
HWND StyEditorWindow() { return g_stySeams.hStylesEditor; }
