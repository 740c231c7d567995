// outlinepal.h: the property bar's outline and bullet palettes: pictures of the list definitions
// the style library offers, the choice and the face that apply one, and the more-button that opens
// the bullets and numbering sheet.
#pragma once

#include "codes/lastlist.h"
#include "platform/win/wintypes.h"

struct PALETTENOTIFY;

// The kinds of sample the palettes show.
inline constexpr int kBarSamplesBullets = 1;
inline constexpr int kBarSamplesOutlines = 2;
// At most this many samples are kept (one per palette entry).
inline constexpr int kBarOutlineSamples = 8;

// Builds the palette's samples of the kind: as many pictures of 32 x 32 as the palette has
// entries (6 when it has none, at most kBarOutlineSamples), grid 3 x 2; entry i becomes sample i
// with its picture, its name as text and its list record as item data. The samples of the last
// fill are freed first.
void BarFillOutlineSamples(HWND hPalette, int nKind);
// Frees the samples (the palette window is going away).
void BarFreeOutlineSamples();
// The record of sample i of the last fill, or null.
[[nodiscard]] const LASTLISTSTYLE* BarOutlineSample(int i);

// The events of PowerOutlineMru and PowerBulletMru (the event and value after the preview step).
void BarOutlinePaletteEvent(const PALETTENOTIFY& n, UINT uEvent, LONG nValue);

// Whether the outline and bullet palettes have their lists (their buttons' availability). The
// samples come from the style list each time a palette opens, so they are always to be had.
[[nodiscard]] BOOL BarOutlineListLoaded();

// The record the two palettes share: the choice applied last through them.
extern LASTLISTSTYLE g_barOutlineChoice;
// The bullet palette's last chosen position (-1: none yet).
extern int g_barBulletPosition;
