// appbarseams.h: a stand-in for the application bar's geometry, which the bar computes from
// its settings and its window once it is built.
#pragma once

// Pixels, as the application bar lays out its document buttons.
struct BARAPPGEOMETRY {
    int left;
    int top;
    int cxTotal;       // the width the document buttons share
    int cy;
    int cxItemMin;     // the narrowest and widest a document button may be
    int cxItemMax;
    int cxGap;         // between two buttons
    int cxBorder;
};
// SEAM: the application bar fills it when it lays itself out; tests set it.
extern BARAPPGEOMETRY g_barAppGeometry;

// SEAM: asks the application bar's lock-key indicator object to refresh one of its items; the
// bar will redraw the item from the state it shows. Records the item.
void BarLockKeysRefreshItem(int nItem);
