// codeplaceholder.h: codes without visible text of their own (comments, sound clips, included
// documents, objects) shown as a code icon at the line's end or as a box with a caption.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

// Kinds of placeholder.
enum : BYTE {
    kDspPlaceComment = 0x01,     // a comment whose text is shown in place
    kDspPlaceFile = 0x02,        // the caption is followed by the packet's file name
    kDspPlaceNote = 0x04,        // the caption is followed by the packet's first text
};
inline constexpr LONG kDspPlaceNarrow = 1200;   // a normal-view line narrower than this takes icons
inline constexpr WORD kDspCodeComment = 0x14D3; // its box is 8 units taller
inline constexpr UINT kDspPlaceTextChars = 80;  // characters of a packet's first text shown

// The placeholder of the code whose lead byte the context's reader has just read: caption text
// uCaption (0 none), kind bKind (kDspPlace*), code word wCode; its packet is the word at data
// offset 5 and its height the word after its data. Nothing while placeholders are not shown or
// drawing is suppressed; when printing only with comments printed and a kind without
// kDspPlaceFile and kDspPlaceNote. In page view, the web view, and the normal view on a line
// narrower than 1200 or of a table or columns, the code becomes the line's code icon (iconCode
// and iconParam: the code and its packet, from a second code on 0xFFFF and the count); on a
// normal-view line that starts a text area above its column set's top the pen moves down (slot
// 20) by the code's height plus the line height plus twice the view's icon margin. Otherwise a
// box across the line's inner limits, as high as the code plus twice the margin: on screen a
// raised frame (slot 68) with the caption and its file name or first text, or the comment's
// text drawn in it as a printed comment (kDspPlaceComment, and every code when printing, then
// between slots 74 and 75); outside printing the pen then moves down past the box and baselineY
// grows by its height.
void DspDrawCodePlaceholder(DRAWCTX* pCtx, UINT uCaption, BYTE bKind, WORD wCode);
struct DSPLINE;
// Whether the codes of the line show as one code icon at the line's end (page and web view, and
// in the normal view a narrow, table or column line) rather than as boxes; never when printing.
[[nodiscard]] bool DspLineTakesCodeIcons(const DSPLINE& line);
// The width, in document units, of the code icon drawn over a line lHeight high: the marker
// cell's width, narrowed in proportion when the line is lower than the cell (the icon is scaled
// down to it). The icon ends at the line's right edge, so that the icon of a line reaching the
// page's edge stands on the page, in its right margin; a click finds it there.
[[nodiscard]] LONG DspCodeIconWidth(LONG lHeight);
// The placeholder display switch: code placeholders and margin icons are shown while the display
// settings show margin icons (View settings, ShowMarginIcons).
[[nodiscard]] bool DspPlaceholdersShown();
// The text of comment packet wPacket drawn into (left, top, width, height) as a sub-document
// area of kind 13 (DspDrawSubDocArea, with the context's area request when it has one) after the
// page origin is set there (slot 15); the origin then moves back by left (slot 14).
void DspDrawPrintedComment(DRAWCTX* pCtx, WORD wPacket, LONG left, LONG top, LONG width, LONG height);
