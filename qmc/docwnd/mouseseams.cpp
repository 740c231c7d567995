// mouseseams.cpp: stand-ins of the document window's later pieces the mouse code calls.
#include "docwnd/mouseseams.h"

#include "core/token.h"
#include "engine/seamlog.h"
#include "engine/tokenparam.h"

VWMOUSESEAMS g_vwMouseSeams{-1, 0, FALSE};

