// recentfonts.h: stand-in for the property bar's recent-font list, which keeps quick-font records
// (144 bytes each) newest first.
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <vector>

inline constexpr size_t kBarQuickFontBytes = 144;
inline constexpr size_t kBarRecentFontsMax = 10;
using BARQUICKFONT = std::array<BYTE, kBarQuickFontBytes>;

// The list as the stand-in keeps it; tests read it.
extern std::vector<BARQUICKFONT> g_barRecentFonts;

// SEAM: hands a quick-font record to the recent-font list: a record equal byte for byte to one
// listed moves that one to the front, a new one goes in at the front, and at most ten are kept.
// The property bar will also store each record as a registry value and refresh its face box.
void BarRecentFontsAdd(const BARQUICKFONT& record);
