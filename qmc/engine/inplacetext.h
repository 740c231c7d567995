// inplacetext.h: a box's text typed in place: the sub-document the user types in is drawn inside
// its box on the parent's page, and its caret and drawing are placed by the box's room there.
#pragma once

#include "platform/win/wintypes.h"

struct DAMLIST;
struct DOCSTATE;
struct DSPPAGE;

struct ENGINPLACETEXT {
    DOCSTATE* hText = nullptr;   // the box text typed in place; null: none
    WORD wBox = 0xFFFF;          // the box's number: its entry in the parent's box list (16)
    LONG dx = 0, dy = 0;         // the text's room inside the box: its corner from the box's
    LONG lRoomWidth = 0;         // the room's width the text is laid out at; 0 not yet drawn
    LONG lTextHeight = 0;        // the text's laid-out height the box was last laid out with
    void (*pfnEnded)() = nullptr;   // run once typing in place ends (the parent's formatting back)
};
extern ENGINPLACETEXT g_engInPlace;

// The place of a box in the parent's view: document units, x from the page's left, y from the
// top of the page stack in the view's measure (page view, else normal), less the draft view's
// shift (EngBoxDraftShift).
struct ENGINPLACERECT {
    LONG left, top, width, height;
};

// How far a view of mode wViewMode (the view record's mode word) stands a page's graphics boxes
// above their place on the page: the draft view leaves the page's top margin out (its lines stand
// from the page body's top), so a box stands where it does on the page less that margin, beside
// the lines it stands beside there; 0 in every other view. The drawing of the boxes, the caret of
// a box's text typed in place and the presses on the box all take this one shift.
[[nodiscard]] LONG EngBoxDraftShift(const DSPPAGE& page, WORD wViewMode);

// Starts typing the current document in place inside box wBox of its parent.
void EngInPlaceBegin(WORD wBox);
// Ends it when hDoc is the text typed in place (its sub-document leaves or is released), running
// its pfnEnded.
void EngInPlaceEnd(const DOCSTATE* hDoc);
// The parent of the current document when the current document is a box text typed in place;
// null otherwise.
[[nodiscard]] DOCSTATE* EngInPlaceParent();
// The box's rectangle in the parent's view of mode wViewMode (page view measures its page
// fields, the draft view takes the box's shift); false when the current document is not typed
// in place or its box stands on no laid-out page of the parent.
[[nodiscard]] bool EngInPlaceBoxRect(ENGINPLACERECT* pRect, WORD wViewMode);
// Where the box's text room stands on the parent's page that holds the box, in document units
// from that page's corner (*px from its left edge, *py from its top edge), and that page's top in
// the parent's view (*plPageTop, the measure as for EngInPlaceBoxRect); false as for
// EngInPlaceBoxRect. The text's positions on the page are its own positions from this corner.
[[nodiscard]] bool EngInPlaceRoomOnPage(LONG* px, LONG* py, LONG* plPageTop, bool fPageView);
// Where the text's own origin (its page's top left) stands in the parent's view of mode
// wViewMode, moving with the box's rectangle; false as for EngInPlaceBoxRect.
[[nodiscard]] bool EngInPlaceOrigin(LONG* px, LONG* py, WORD wViewMode);
// The height a text's laid-out lines (a line list, DSPLINE records) take in page view, from the
// first line's top to the last line's bottom; 0 without lines.
[[nodiscard]] LONG EngLinesExtent(DAMLIST* pLines);
