// editshared.h: editing routines that other subsystems share: paragraphs inserted from a document
// stream, and the step back over the spaces that end a sentence.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct WFILE;

inline constexpr DWORD kEdtStreamFromFile = 0x2000;   // the codes come from the file
inline constexpr DWORD kEdtStreamSelect = 0x0004;     // the inserted text stays selected
inline constexpr UINT kEdtStreamHeader = 16;
inline constexpr UINT kEdtStreamBuffer = 1024;
inline constexpr WORD kEdtSelKindNormal = 1;
inline constexpr WORD kEdtSelKindAfterStream = 32;

// A paragraph stream read from a file through a 1,024-byte buffer.
struct EDTSTREAM {
    WFILE* pFile = nullptr;
    BYTE abBuffer[kEdtStreamBuffer] = {};
    UINT cbBuffer = 0;         // bytes in the buffer
    UINT iNext = 0;            // the next byte to hand out
};

// Opens the code stream of a document file: reads the 16-byte header and seeks to the stream
// offset (the 32-bit value at byte 4). 0, or kWioErrDamaged when the header is short or the offset
// does not lie inside the file (nothing is read then); a failed seek answers its error.
int EdtOpenParagraphStream(WFILE* pFile, EDTSTREAM* pStream);
// The next byte of the stream into *pb; FALSE at its end or when a read fails.
BOOL EdtReadStreamByte(EDTSTREAM* pStream, BYTE* pb);

// Steps back over the soft (0x80) and hard (0x81) spaces before the insertion point; with fEnd
// also over the sentence end ('.', '!' or '?') before them.
void EdtStepBackOverSpaces(BOOL fEnd);

// Steps forward over the punctuation characters after the insertion point (not the soft and hard
// spaces); with fStopAtEnd it stops right after a sentence end ('.', '!' or '?').
void EdtStepOverPunctuation(BOOL fStopAtEnd);

// Inserts the codes of a document stream at the insertion point, one paragraph at a time (each
// ends after its hard return 0xCC or with the stream), each after a step back over the spaces
// before the insertion point. The codes come from the file's stream with kEdtStreamFromFile,
// else from the cbSource bytes at pSource. Codes are copied whole; a code that runs past the
// stream ends the insertion. With kEdtStreamSelect the inserted text is left selected (kind 1,
// the anchor at its start), otherwise the selection kind is 32 afterwards. Answers 0, or the
// stream's error (nothing inserted).
int EdtInsertParagraphStream(const BYTE* pSource, DWORD cbSource, WFILE* pFile, DWORD dwOptions);

// The sort commands' paragraph edges: at the selection's start (Before) or at both its ends
// (Around), the insertion point steps back over skip codes and, unless the text there already
// begins a paragraph (the top of the text, or a paragraph end before it), a hard return (0xCC)
// goes in and that end of the selection moves after it. The insertion point ends at the
// selection's start. Answers the number of hard returns inserted; 0 without a selection or a
// current text.
// FIXME: in parallel columns the column codes (0x02D2) are not passed and no column group end
// (0xC8) is inserted: when a group must end is not said.
int EdtParagraphBreakBeforeSelection();
int EdtParagraphBreakAroundSelection();
