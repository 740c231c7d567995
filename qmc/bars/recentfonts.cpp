// recentfonts.cpp: stand-in for the property bar's recent-font list.
#include "bars/recentfonts.h"

#include <algorithm>

// Adding a record first erases its equal, so a repeat moves to the front without growing the list,
// and the trim past ten drops the oldest.
std::vector<BARQUICKFONT> g_barRecentFonts;

void BarRecentFontsAdd(const BARQUICKFONT& record)
{
    auto it = std::find(g_barRecentFonts.begin(), g_barRecentFonts.end(), record);
    if (it != g_barRecentFonts.end())
        g_barRecentFonts.erase(it);
    g_barRecentFonts.insert(g_barRecentFonts.begin(), record);
    if (g_barRecentFonts.size() > kBarRecentFontsMax)
        g_barRecentFonts.resize(kBarRecentFontsMax);
}
