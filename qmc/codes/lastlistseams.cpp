// lastlistseams.cpp: the stand-in of the last list style's record (see lastlistseams.h).
#include "codes/lastlistseams.h"

#include "engine/seamlog.h"

LASTLISTSTYLE g_styLastListStyle{};
LASTLISTSTYLE g_styLastBulletList{};
LASTLISTSTYLE g_styLastNumberedList{};

// SEAM: see lastlistseams.h.
void StyRecordLastListStyle(const LASTLISTSTYLE& style, BOOL fApply)
{
    EngSeamRecord("StyRecordLastListStyle", fApply);
    g_styLastListStyle = style;
    (style.dwBullets != 0 ? g_styLastBulletList : g_styLastNumberedList) = style;
}
