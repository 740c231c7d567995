// lastlist.cpp: the last list style's record (see lastlist.h).
#include "codes/lastlist.h"

LASTLISTSTYLE g_styLastListStyle{};
LASTLISTSTYLE g_styLastBulletList{};
LASTLISTSTYLE g_styLastNumberedList{};

void StyRecordLastListStyle(const LASTLISTSTYLE& style)
{
    g_styLastListStyle = style;
    (style.dwBullets != 0 ? g_styLastBulletList : g_styLastNumberedList) = style;
}
