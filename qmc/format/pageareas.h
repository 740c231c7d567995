// pageareas.h: the header and footer areas of a page: their heights from their texts as last
// laid out, their records in the area list (list 8) and the body they leave between them.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// The gap between the headers and the text below them, and between the text and the footers,
// while no distance code sets one: 1/6 inch.
inline constexpr WORD kFmtAreaGapDefault = 200;
// Bits of a header or footer slot's occurrence: the odd pages, the even pages.
inline constexpr WORD kFmtOccurrenceOdd = 0x01;
inline constexpr WORD kFmtOccurrenceEven = 0x02;

// The depth of the laid-out text of header, footer or note packet wPacket (its parked text's
// lines on the pages it was last laid out on, pages 0 to its parked page position; the records
// a longer layout left past them do not count): from the first line's top to the lowest line
// bottom, page view measures. 0 when the packet has no parked text or no line with a height.
[[nodiscard]] LONG FmtAreaTextHeight(WORD wPacket);

// Places the header and footer areas of the slots in force on a page being filled, after its
// margins: for each of headers A and B, footers A and B whose slot names a text laid out with a
// height and whose occurrence takes the page (odd or even, kDp2OddPage), an area record
// {text packet, height, top, 0, 0} in the current document's list 8 (an equal record there is used
// again, so filling a page again adds nothing) and its index in the page's areaIds. Headers stand
// at the top margin, footers end at the bottom margin; the body starts below the taller header
// and the header distance (kFmtAreaGapDefault while none is set), and ends above the taller
// footer and the footer distance, never leaving less than one unit of body. A page without
// such slots is left as it is. Nothing in a sub-document (its areas are its parent's).
void FmtPlacePageAreas(DSPPAGE* pPage);

// Stores the layout of header or footer packet wPacket, just edited and left, into every laid-out
// page of the current document that shows it: each of the page's header and footer areas that
// names the packet takes the text's new height (FmtAreaTextHeight; a header keeps its top, a footer
// its bottom edge; a text with no height left leaves the page without the area), the body's top
// (bodyOffset) moves by what the taller header grew or shrank, its bottom (bodyBottom) likewise
// for the footers, never leaving less than one unit of body, and the page's laid-out lines (and
// the running line, on the current page) move with the body's top. Answers the number of pages
// changed. Nothing in a sub-document, for packet 0, or for a packet no page shows. The text of a
// page whose body changed is laid out again by the next formatting (the caller asks for it).
int FmtStoreAreaLayout(WORD wPacket);

// Places the footnote whose text is packet wPacket on the current page (FmtCurrentPage), as the
// main text's formatter meets its note code: a note entry in list 9 {its text's height
// (FmtAreaTextHeight), offset below the separator space, the packet as its note number, area
// kind 3}, in the page's range (firstFootnote, footnoteCount). Meeting the note again (a replay
// or a second walk over the page) finds its entry in the page's range and only refreshes it, so
// the page's entries stay contiguous and are never doubled. The page's footnote zone then ends at
// the body's bottom: footnoteTop is the body's bottom less the zone's depth (the separator space,
// noteSep's space above and below, and each note with the footnote spacing between notes), the
// separator runs from bodyLeft for noteSep's length (within the body), and the formatter's
// noteReserve keeps the lines after the note clear of the zone. Nothing in a sub-document, for a
// packet without laid-out text, or without a current page.
void FmtPlaceFootnote(WORD wPacket);
// A footnote whose code lies in deleted text kept for undo stands on no page: its entry leaves
// the current page's range (the later ones move up) and the page's zone is laid out again; with
// no note left the page's foot is a page's without notes. Nothing for a note the page does not
// hold, in a sub-document, or without a current page. Undo brings the code back and the layout
// places the note again.
void FmtDropFootnote(WORD wPacket);
