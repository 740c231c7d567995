// resetfontsseams.h: the reset of the open documents' fonts after the installed fonts changed,
// until the font dialogs' work lands.
#pragma once

#include "frame/enumerators.h"

// SEAM: raised while the font dialogs install or remove fonts themselves, so the main frame's
// WM_FONTCHANGE resets nothing; the font dialogs' issue keeps it with its own state.
extern BOOL g_fDlgFontResetsSuppressed;

// SEAM: visits every document frame and resets its document's fonts (the screen fonts are
// matched again and the document reformatted); the stand-in records each frame it visits.
class CResetDocFontsEnumerator : public CDocFrameEnumerator {
public:
    BOOL OnDocFrame(CDocFrame* pFrame) override;
};
