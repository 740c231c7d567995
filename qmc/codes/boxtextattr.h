// boxtextattr.h: the text attributes of a text box (content types 1 and 2): the packets of its
// text, default font and text file, the rotation and layout flags of its text and its measures,
// kept in the text part of the box record. The operations the box's content family calls on them.
//
// Fields of BOXRECORD as this record reads them:
//   group mask         bChanged, the mask's high byte: kBoxTextGroupPackets >> 8 (0x80, the
//                      packet group is given), kBoxTextGroupFlags >> 8 (0x40, the flag group)
//   packet set bits    abChangeMask[0]: kBoxMaskText, kBoxMaskStyle, kBoxMaskFile
//   packet present     abChangeMask[1], the same bits
//   text stream        wTextId;  default font wStyleFont;  text file wContentFile
//   flag set bits      bAngleSet
//   flags              bRotation: bits 2-3 (kBoxRotationBits) the quarter turns, the others the
//                      box layout's flags
//   layout values      awLayout;  measures awMeasure
#pragma once

#include "boxes/families/boxstream.h"
#include "platform/win/wintypes.h"

#include <climits>
#include <cstddef>

class CQMToken;
struct BOXRECORD;

// Bits of the group mask.
inline constexpr WORD kBoxTextGroupPackets = 0x8000;
inline constexpr WORD kBoxTextGroupFlags = 0x4000;
// Bytes of the packed form.
inline constexpr int kBoxTextPackedBytes = 4;
// The kind codes BoxTextInit takes: none given, and a text box.
inline constexpr int kBoxTextNoKind = INT_MIN;
inline constexpr int kBoxTextKindTextBox = -2;
// The text style whose font is a text box's default font.
inline constexpr UINT kBoxTextDefaultStyleNumber = 34;

// 4, the bytes of the packed form; *pcNamed goes up by one when the default font is present.
int BoxTextPackedSize(const BOXRECORD& rec, BYTE* pcNamed);
// Writes the packed form at pOut: u16 2, the present bits and 0x02, the flags. When the default
// font is present its id is written at *ppList first, which moves on by one id. Answers pOut + 4.
BYTE* BoxTextWritePacked(const BOXRECORD& rec, BYTE* pOut, WORD** ppList);
// Reads a change record from pIn (its bytes end at pEnd): u16 length L, then, when L is at least
// 2, the group mask and the groups its bits name from 0x8000 down; the ids the packet group turns
// on are taken from *pIds (text stream, then text file). Answers pIn + L + 2. A record that
// claims more bytes than the input holds, whose groups need more than L bytes or that needs more
// ids than the list has throws CQuillmarkException(3) and leaves the record and the list as they
// were.
const BYTE* BoxTextReadChanges(BOXRECORD* pRec, const BYTE* pIn, const BYTE* pEnd, BOXIDLIST* pIds);
// The number of named-packet ids the change record at pIn (ending at pEnd) takes when read: one
// for each of the text stream and the text file that its packet group turns on. 0 for a record
// whose groups do not fit, which the reader refuses.
[[nodiscard]] size_t BoxTextChangeIdCount(const BYTE* pIn, const BYTE* pEnd);
// The destination keeps its packet fields and its ownership bit (mask 0x8000) and takes the
// source's mask bits, flag set bits and flags.
void BoxTextCopy(BOXRECORD* pDst, const BOXRECORD& src);
// Applies a change record: the mask becomes the record's; the flag group and the packet group
// merge where the record's set bits say, the ids of packets turned on coming with them.
void BoxTextMerge(BOXRECORD* pDst, const BOXRECORD& change);
// Clears the record and takes the font of text style 34 as its default font (added when missing;
// 0 when that fails). For a text box (nKind kBoxTextKindTextBox) the record counts one use of it
// and marks it present.
void BoxTextInit(BOXRECORD* pRec, int nKind);
// Keeps only the mask's ownership bit; clears the flag set bits and the flags.
void BoxTextReset(BOXRECORD* pRec);
// 1 when the record has a text stream, else 0.
[[nodiscard]] int BoxTextHasStream(const BOXRECORD& rec);
// 1 when the 16-bit id is the text stream, default font or text file of the record; id 0 never.
[[nodiscard]] int BoxTextUsesPacket(const BOXRECORD& rec, DWORD dwId);
// Makes the packet the record's own text stream; the old one is deleted when the record held it
// as a use and it is another packet. Answers the id.
DWORD BoxTextSetStream(BOXRECORD* pRec, DWORD dwId);
// Measures the current document (the box's text) into awMeasure: the four measures of its first
// line (FmtMeasureFirstLine with 0 characters: width, how far it reaches below the page top, its
// height, half the page body's top), the text formatted to its end; when the measurement changed
// the document's packets (bits 0x02 or 0x04 of its change byte) and a box is being edited, that
// box is brought up to date.
void BoxTextMeasure(BOXRECORD* pRec);
// 0 when the box text command of the token is available, 1 when not: BoxTextAngle for an Angle
// of 0 to 3, BoxTextDefaultStyle when bit 0 of the current box's flags is clear,
// BoxTextFilename when it is set; any other command never.
[[nodiscard]] int BoxTextCheckCommand(const BOXRECORD& rec, const CQMToken& tok);
