// spans.h: the span and mark codes of group 0xD4: review spans A and B, the generation work
// codes, bookmarks and block protection.
#pragma once

#include "platform/win/wintypes.h"

// Code words.
inline constexpr WORD kFmtSpanABegin = 0x56D4;
inline constexpr WORD kFmtSpanAEnd = 0x57D4;
inline constexpr WORD kFmtSpanBBegin = 0x58D4;
inline constexpr WORD kFmtSpanBEnd = 0x59D4;
inline constexpr WORD kFmtBlockBegin = 0x26D4;
inline constexpr WORD kFmtBlockEnd = 0x27D4;
// The bracket codes span B keeps around its text.
inline constexpr BYTE kFmtSpanBracketOpen = 0x8D;
inline constexpr BYTE kFmtSpanBracketClose = 0x8E;
// Bit of g_eng.bInsMode while the engine keeps span B open itself.
inline constexpr BYTE kEngInsModeSpanB = 0x04;
// Bits of the block state (FMTSETTINGS::bProtect).
enum : BYTE {
    kFmtBlockOpen = 0x01,
    kFmtBlockUncrossed = 0x02,    // no column or page end since the block began
    kFmtBlockInColumns = 0x04,
};

// Review spans. Outside replay, a begin right after the end of its pair with the same first data
// word, or an end right after its begin with the same word, is merged away with it: both codes go
// and the answer is 7. Span A begin opens span A (its word, the current object number); its end
// closes it. Span B begin while the engine keeps span B (kEngInsModeSpanB) opens it; otherwise,
// outside replay, it makes sure that 0x8D follows the begin (after the skip codes) and 0x8E
// stands before the matching end, inserting what is missing, and answers 6 with the cursor where
// it was when it inserted one (1 when the text ends before the end code); with both in place
// (and in replay) it opens span B and answers 0. Span B end closes span B and keeps spanAId in
// its saved area. Every span code raises bit 0x01 of bDisplayChange.
int FmtSpanABegin(int replay, BYTE* pFlags, BYTE* pData);
int FmtSpanAEnd(int replay, BYTE* pFlags, BYTE* pData);
int FmtSpanBBegin(int replay, BYTE* pFlags, BYTE* pData);
int FmtSpanBEnd(int replay, BYTE* pFlags, BYTE* pData);
// The generation work codes 0xD4/0x12-0x14: deleted (1) unless GenerateDoc runs.
int FmtGenerateOnlyCode(int replay, BYTE* pFlags, BYTE* pData);
// The bookmark code, both directions (backward while step flag 0x01 is set): a code without its
// packet is deleted, and so is every bookmark code while GenerateDoc runs with its mark flag.
// Without a record (or while a bookmark search runs, or in sub-document kind 15) a forward code
// is deleted unless it is a selection end (kind 6) that the reference tools confirm. Otherwise the
// record is marked met (in a sub-document, or in the main text: a selection end sets and clears
// its own flag; another kind met twice deletes the second code).
int FmtBookmarkCode(int replay, BYTE* pFlags, BYTE* pData);
// The outline mark 0xD4/0x46: outside replay, while no code is shown as text, a mark that names
// its packet is deleted, the packet's owner told and the packet deleted from the prefix (5).
int FmtPacketMarkCode(int replay, BYTE* pFlags, BYTE* pData);
// Whether a block of wHeight is taller than the current page's body (less the notes' room): it
// does not move to the next page, and breaks where the page fills.
[[nodiscard]] bool FmtBlockTallerThanPage(WORD wHeight);
// At a page end (the cursor before the line's break): whether the open protected block goes to
// the next page whole (the page ends before its first line): it has crossed no page or column
// end, it begins below the page body's top, it is not taller than a page as recorded, its end
// does not follow this line's break, and it stands outside tables and columns, not in view-page
// mode (the page held).
[[nodiscard]] bool FmtBlockGoesToNextPage();
// Block protect begin: outside replay an open block makes it ineffective (3), and a block whose
// recorded height no longer fits below vPos (and is not taller than a page) forces a page end
// (not in view-page mode); records the block's height (the code's first word), its start (vPos)
// and the state (7 in columns, else 3). A begin kept for undo opens nothing; at the start of a
// page's first line it asks that line's end to take the page end before it back.
int FmtBlockProtectBegin(int replay, BYTE* pFlags, BYTE* pData);
// Block protect end: without an open block it is deleted (1). Keeps the block state in its saved
// area (height, state, start), measures the block (from its start down to the bottom of the line
// the end stands in, unless the end begins its line) and, outside replay, writes a changed
// height into the begin code while the block did not cross a column or page end; closes the
// block and keeps the measure in its data word.
int FmtBlockProtectEnd(int replay, BYTE* pFlags, BYTE* pData);
// Writes wHeight into the block's begin code, found back from the cursor, and returns the cursor:
// 0 when it was written (inside a table the row goes to its first column and the line is laid
// out again when the table layer asks; elsewhere a block that no longer fits asks for a full
// reformat, step flag 0x08; the line is redrawn); 1 when nothing changed (no begin code, or the
// update runs already).
int FmtBlockProtectUpdate(WORD wHeight);
