// clipseams.h: the clipboard layer's services that the window layer's clip file routines use,
// until the clipboard layer lands: the file a new clip is written to, the hand-over of a
// finished clip to the system clipboard.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;
class COleDataSource;

// What the stand-ins answer from; tests set it.
struct OBJCLIPSEAMS {
    BOOL fDragging;            // a drag is running: its clip file is the one to write
    WFILE* pDragClip;          // the drag's clip file
    BOOL fNoFile;              // no fresh clip file can be had
    int nHandOver;             // ObjClipHandOver's answer: 0 taken, else it failed
};
extern OBJCLIPSEAMS g_objClipSeams;

// SEAM: the file a new clip goes to: during a drag the drag's clip file, else a fresh temporary
// clip file made after the previous clipboard data is released (the stand-in makes a temporary
// file). Null when none can be had. Records its call.
[[nodiscard]] WFILE* ObjClipFileForWrite();
// SEAM: whether a drag is running.
[[nodiscard]] BOOL ObjClipDragging();
// SEAM: the clip file a paste reads: the system clipboard's data converted to a clip file, or
// the program's own current clip file. The stand-in answers the current clip file (null when
// there is none). Records its call.
[[nodiscard]] WFILE* ObjGetPasteClipFile();
// SEAM: hands the finished clip to the system clipboard through the window layer's clipboard;
// answers 0 when it was taken. Records its call.
[[nodiscard]] int ObjClipHandOver(WFILE* pFile);
