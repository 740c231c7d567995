// inplaceframe.cpp: the in-place frame's class record.
#include "frame/inplaceframe.h"

// SEAM: the object layer makes this the framework's in-place frame (its resize bar, the
// client's tool space, the merged menus); until OLE clients can reach the program it is a
// plain frame that nothing creates.
IMPLEMENT_DYNCREATE(CInPlaceFrame, CFrameWnd)
