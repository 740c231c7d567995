// formatfont.h: the font current for formatting: its actual font chosen for a view, its width
// record locked as both width sources, and its metrics loaded into the formatter's state.
#pragma once

#include "platform/win/wintypes.h"

struct FONTCACHE;
struct VIEWSTATE;

// Makes actual font wFont (the index that the font id and size resolved to in the document's
// actual-font list) the font for formatting in pView: when the list has no entry at that index
// the first entry is used, and when even that is missing CQuillmarkException(1) is thrown. The
// index goes to *pwOut and the font's flags word is kept; its width records are built when its
// index is not below the count held, the record is locked into both width sources; a display
// slot made for another zoom than the view's, or for a rotation, is made again for the view's
// zoom without rotation; then FmtLoadFontMetrics.
void FmtSelectFormatFont(WORD wFont, VIEWSTATE* pView, WORD* pwOut, FONTCACHE* pCache);
// The display device of a view is its zoom: the display slot (screen record) of actual font
// wFont that was made for another zoom than pView's (100 without a view), or for a rotation, is
// made again for the view's zoom upright. Nothing without a separate screen list or an entry.
void FmtRefreshScreenRecord(WORD wFont, const VIEWSTATE* pView, FONTCACHE* pCache);
// FmtSelectFormatFont for the formatter's current font (g_fmt.currentFont) over the current
// document's font lists and view; nothing while no font is current.
void FmtSelectCurrentFont();
// Loads the metrics of actual font wFont: the metrics step (FmtFontMetricsStep: the extremes
// brought up to date, the line values per channel, the spacing values of both width sources),
// then the font's above and below values from the first list and its two leading values from the
// second list into the formatter's state. A list without an entry for the font leaves its values.
void FmtLoadFontMetrics(WORD wFont, FONTCACHE* pCache);
// The spacing words of 0xD4/0x23 changed: the metrics step of the current font runs again and,
// with a nonzero country code, its metrics are loaded again.
void FmtSpacingWordsChanged();
