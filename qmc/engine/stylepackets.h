// stylepackets.h: the writing of style packets from a style record and the text of its four
// sections, held one after another in the engine's work buffer.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct STYRECORD;
struct PFXAREA;

// A style packet's type byte and the flags a new one gets.
inline constexpr BYTE kPfxStyleType = '0';
inline constexpr BYTE kPfxStyleNewFlags = 11;
// Answers of the style writers.
inline constexpr int kPfxErrNotCreated = 0x1B;   // no packet could be made
inline constexpr int kPfxErrShortWrite = 26;     // a write gave fewer bytes, or the record is
                                                 // damaged (sizes beyond the work buffer, a
                                                 // name beyond its field)
// The style header's size, ahead of the names.
inline constexpr LONG kPfxStyleHeaderBytes = 32;

// Writes the style: the record gets child count 1 and section count 4, a style of kind 1 loses
// its third and fourth sections, and its checksum is computed over the text in the work buffer.
// With *pwId 0 a new style packet (flags 11) is made and its id stored; otherwise the packet is
// resized. The 32-byte header and the names, then the four sections' text are written, the cache
// entry refreshed and the document's packets marked changed. 0, kPfxErrNotCreated or
// kPfxErrShortWrite.
int PfxStylePacketWrite(WORD* pwId, STYRECORD* pRec);
// PfxStylePacketWrite of packet wId (0: a new one, its id in *pwId), clearing the record's mark
// bit first when bClearMark is set.
int PfxStyleWrite(WORD wId, STYRECORD* pRec, WORD* pwId, BOOL bClearMark);

// The system style that holds a document's (and a template's) initial codes: the settings its
// text starts with, kept out of the text.
inline constexpr BYTE kPfxInitialCodesStyle = 33;

// The on codes (the first two sections) of style packet wId of pArea (a document's or a
// template's); empty when it has none, or when they cannot be read whole (sizes beyond the
// packet or the work buffer's size).
[[nodiscard]] std::vector<BYTE> PfxStyleOnCodes(PFXAREA* pArea, WORD wId);

// Makes [p, p + cb) the current document's initial codes: the on codes of its initial-codes
// style (made when the document lacks it); the style's other sections stay. 0, the maker's or
// the writer's error.
int PfxWriteInitialCodes(const BYTE* p, DWORD cb);
