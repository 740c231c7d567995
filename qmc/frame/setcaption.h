// setcaption.h: CSetCaptionEnumerator, the walk over the document frames that gives the current
// document window its caption back from a frame of the same document, used after a title change
// left the current window's caption empty.
#pragma once

#include "frame/enumerators.h"

struct DOCSTATE;

class CSetCaptionEnumerator : public CDocFrameEnumerator {
public:
    CSetCaptionEnumerator() { m_fIncludeInPlace = 1; }
    // When a current document exists, visits the document frames with it; nothing otherwise.
    void SetCaptions();
    // A frame whose view draws the current document (or a document it is a sub-document of) and
    // whose caption is not empty gives that caption to the current document window and ends the
    // walk (0); any other frame lets the walk go on (1).
    BOOL OnDocFrame(CDocFrame* pFrame) override;

private:
    DOCSTATE* m_hDoc = nullptr;   // the current document when the walk started
};
