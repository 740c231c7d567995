// inplaceframe.h: CInPlaceFrame, the frame of a document that a client shows in place in its
// own window.
#pragma once

#include "platform/afx/frame.h"

// Made by the document template for a client's in-place activation (dynamic creation);
// deletes itself when its window is gone.
class CInPlaceFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CInPlaceFrame)
public:
    CInPlaceFrame() = default;
};
