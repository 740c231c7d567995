// listentry.h: what a labelled entry of a property-bar palette or drop list does when chosen:
// its value (mostly the number of its own text) turned into commands, and evenly spaced columns.
#pragma once

#include "platform/win/wintypes.h"

// Entry values that are not text numbers: a tag in the low word, the value in the high word.
enum : WORD {
    kBarEntryCustomSpacing = 3,     // high word: the spacing's 16.16 value shifted right by 8
    kBarEntryCustomZoom = 4,        // high word: the per cent
};
// Text numbers of the entries the palettes build (their item data).
enum : WORD {
    kBarTextSpacing10 = 3624, kBarTextSpacing15 = 3625, kBarTextSpacing20 = 3626, kBarTextSpacingDlg = 3627,
    kBarTextColumnsOff = 5500, kBarTextColumns2 = 5501, kBarTextColumns5 = 5504, kBarTextColumnsDlg = 5505,
    kBarTextColumnBreak = 5506,
    kBarTextZoomMargin = 5507, kBarTextZoomPageWidth = 5508, kBarTextZoomFullPage = 5509,
    kBarTextZoom50 = 5510, kBarTextZoom200 = 5514, kBarTextZoomDlg = 5515,
    kBarTextDropCapSize2 = 3610, kBarTextDropCapSizeDlg = 3618, kBarTextDropCapLeft = 3619,
    kBarTextDropCapMargin = 3620, kBarTextDropCapPosDlg = 3621,
};

// The envelope palettes' entries: stored return addresses 31920 + i, no return address, a
// return address from the address book, stored mailing addresses 31936 + i, a mailing address
// from the address book; at most ten stored addresses of each kind.
enum : WORD {
    kBarEntryReturnFirst = 31920, kBarEntryNoReturn = 31930, kBarEntryReturnBook = 31931,
    kBarEntryMailingFirst = 31936, kBarEntryMailingBook = 31946,
};
inline constexpr int kBarEnvelopeAddressMax = 10;
// The envelope-size palette's entries: printer form n of the palette's table 31952 + n, at most
// 31 of them, then the page setup.
enum : WORD { kBarEntryEnvelopeSizeFirst = 31952, kBarEntryPageSetup = 31983 };
inline constexpr int kBarEnvelopeSizeMax = 31;
// The printer form numbers of the envelope-size palette's entries as its last build listed them
// (the choice of entry n takes form g_barEnvelopeForms[n]), and how many it listed.
extern LONG g_barEnvelopeForms[kBarEnvelopeSizeMax];
extern int g_cBarEnvelopeForms;

// The program's record of the last whole-page zoom choice (0 none, 1 margin width, 2 page
// width, 3 full page); the zoom palette marks its entry from it.
extern int g_barZoomMode;

// The number of text columns in force at the cursor; 0 when columns are off.
[[nodiscard]] int BarTextColumnCount();

// Sends what the entry value stands for (wHigh: the value of a tagged entry), every token as the
// user's, then refreshes the current document window. Values that stand for nothing send nothing.
// Always 1; the commands' own results are ignored.
int BarApplyListItem(WORD wValue, WORD wHigh);
// n evenly spaced columns over the room between the margins (ColumnsOff below 2); nothing
// without an open document.
void BarApplyColumns(WORD nColumns);

// The column widths and gutter BarApplyColumns uses for n columns over lRoom document units: the
// gutter starts at half an inch and halves while the width stays below 1 and the gutter is 76 or
// more; a width still below 1 becomes 600.
struct BARCOLUMNFIT {
    LONG lWidth;
    LONG lGutter;
};
[[nodiscard]] BARCOLUMNFIT BarFitColumns(int nColumns, LONG lRoom);
