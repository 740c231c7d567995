// shapenotify.h: the document frames' client of the shapes library: the end of a shape's edit in
// place brought back into the box and the window.
#pragma once

#include "platform/maker/shapekit/shapenotify.h"
#include "platform/win/wintypes.h"

// The client the frames keep (one for the program). Active only while a shape is edited in place
// (BoxEditedShape) and the editing state takes notifications, and never inside itself. Kind 3 (the
// edit is over): the shape finishes its edit, the box takes redraw bits 0x50, the edit is counted,
// the box state loses kGfxBoxShapeEdited, the box is drawn again and the editing state ends;
// kinds 2 and 3 answer 1, other kinds (and an inactive client) 0.
class CShapeNotifyClient : public ISkNotifyClient {
public:
    LONG OnShapeNotify(int nKind) override;

private:
    BOOL m_fInside = FALSE;
};

// The frames' client; registered with the shapes library by FrmRegisterShapeNotifyClient, which a
// document frame's creation calls (once is enough; again changes nothing).
[[nodiscard]] CShapeNotifyClient& FrmShapeNotifyClient();
void FrmRegisterShapeNotifyClient();
