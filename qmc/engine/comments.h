// comments.h: comments. A comment is a 0x1DD4 code in the text (flags 0x80, one or two children:
// the comment record packet and the comment's style packet) whose record packet (type 27, a child
// list) names the text packet (type 8) holding the comment's words, with who wrote it and when,
// and a colour. The text is edited as a sub-document of kind 13 that measures itself when it is
// left and writes its geometry into the first four words of the code's extra area.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct DOCSTATE;
struct PFXAREA;

// The comment code and its packets.
inline constexpr BYTE kEngCommentGroup = 0xD4;
inline constexpr BYTE kEngCommentSubgroup = 29;
inline constexpr WORD kEngCommentCode = 0x1DD4;
inline constexpr BYTE kEngCommentRecordType = 27;
inline constexpr BYTE kEngCommentTextType = 8;
// The record's fixed part: 23 bytes with author data (the name's and initials' characters added),
// 5 in the short form.
inline constexpr UINT kEngCommentRecordFixed = 23;
inline constexpr UINT kEngCommentRecordShort = 5;
// The narrowest comment, 1/1200 inch.
inline constexpr LONG kEngCommentMinWidth = 1200;
// The four geometry words at the start of the code's extra area.
inline constexpr UINT kEngCommentGeometryBytes = 8;
// Notices: a comment that cannot be made, no temporary file, no comment at the cursor.
inline constexpr WORD kEngNoticeCommentNotMade = 27;
inline constexpr WORD kEngNoticeNoTempFile = 6;
inline constexpr WORD kEngNoticeNoComment = 0x501F;

// A new text packet (type 8, flags 0x02) holding the empty text; 0 (nothing left behind) when it
// cannot be made. Comments and box texts start from it.
[[nodiscard]] WORD EngNewEmptyTextPacket(PFXAREA* pArea);

// Builds a comment record into pOut (room for cbOut bytes): the short form {1, wText, 0} without
// initials, else the full record with today's date (EngGetCurrentDate), the colour's first three
// bytes, the name and the initials (16-bit characters with terminators) and a spare byte. Answers
// its length; 0 when it does not fit.
UINT EngCommentRecordBuild(BYTE* pOut, UINT cbOut, WORD wText, const BYTE* pColour, LPCWSTR16 pwzName, LPCWSTR16 pwzInitials);

// Creates a comment at the cursor: notes a change of kind 5, makes the text packet (the empty
// text), the style packet when pwzStyle is not null, the record packet, and inserts the code.
// Answers the text packet's id; 0, with every packet made deleted, when a step fails (notice 27
// when the text packet cannot be made).
[[nodiscard]] WORD EngCreateComment(const BYTE* pColour, LPCWSTR16 pwzName, LPCWSTR16 pwzInitials, LPCWSTR16 pwzStyle);

// Opens the sub-document of the comment code after the cursor (kind 13), wrapping a code that
// names a packet of another type in a new short record first, and formats it at the comment's
// width. In outline mode a code with two children makes its second (the comment's style) the open
// style (g_eng.wOpenStyle). Answers the sub-document, current; null when the cursor is not before a comment code,
// the text layer is not available, the record is damaged (shorter than 4 bytes or naming no text)
// or the sub-document cannot be opened.
[[nodiscard]] DOCSTATE* EngCommentOpen();
// The formatting width of the comment text: end - start, at least kEngCommentMinWidth; clears
// the formatter's line and position counters, sets the printer record's two resolution bytes to
// 120 and resets the page defaults.
void EngCommentSetWidth(LONG lStart, LONG lEnd);
// The formatting width of the current sub-document's text (a comment's, a box's): lWidth, the
// formatter's line and position counters cleared and the page defaults reset.
void EngSubDocSetWidth(LONG lWidth);
// The leave of a comment (kind 13): saves and measures the text, makes the parent current and
// writes the line height + 2, the top, the measured width and the final width into the code's
// extra area (brought to the listed length, and to at least 8 bytes, first), then releases the
// sub-document. A text that cannot be saved stays open and current.
void EngCommentLeave();
