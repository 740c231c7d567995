// lookup.h: small services of the box engine: the box count at the cursor, walking to the box
// code of a number and taking that box up, the box at a position, the line end after a
// line-anchored box, comparing two open files and reading short text packets.
#pragma once

#include "boxes/edit/shorttext.h"
#include "boxes/model/boxlist.h"
#include "platform/win/wintypes.h"

struct WFILE;

// Box codes (group 0xDF, subgroups other than kBoxCodeHiddenSubgroup) before the cursor in the
// current text: the number the box code after the cursor has, counted from 0.
[[nodiscard]] WORD BoxCountAtCursor();
// A box code of this subgroup is no box of the numbering: walks pass over it.
inline constexpr BYTE kBoxCodeHiddenSubgroup = 3;

// Walks the cursor to the box code numbered wNumber (from 0): backwards when the number is
// below the count at the cursor, else forwards. 0 with the cursor before the code and the
// formatter's state flag kFmtStateBoxFound raised; 1 when no further box code is found (the
// cursor where the walk ended).
int BoxSeekCode(WORD wNumber);
inline constexpr BYTE kFmtStateBoxFound = 0x04;

// The box of the listed node at pos, or, when none holds one, the box read from the code after
// the cursor (which stands at pos), listed in the node or in a new node; null when the code
// gives no box.
[[nodiscard]] BOXINST* BoxAtPosition(const BOXPOS& pos);
// The box whose code is numbered wNumber: BoxSeekCode, then BoxAtPosition at the cursor; null
// when there is no such code or it gives no box.
[[nodiscard]] BOXINST* BoxAtNumber(WORD wNumber);

// Brings the box list up to date with the current text: a listed node takes the position of the
// box code of its number (positions go stale as text is edited on either side of them), and a
// box code the list does not hold gets a node with the code's attribute packet and number and no
// box taken up. The cursor stays.
void BoxListAllBoxes();

// Inserts one soft line end (0xBC) at the cursor with marker hAnchor held before it (its gravity
// cleared for the insertion and given back) and raises formatter flag 0x08.
void BoxInsertLineEnd(BYTE hAnchor);

// 0 when both open files have the same size and the same bytes (compared 512 at a time from
// where each stands); 1 when the sizes differ, a read fails, two reads of a chunk give
// different counts or the chunks differ.
[[nodiscard]] int BoxFilesDiffer(WFILE* pA, WFILE* pB);

// The short text packet reader's longest text and default text: boxes/edit/shorttext.h.
// Reads the short 16-bit text packet wPacket of the current prefix area into pOut (cbOut bytes
// of room) and answers the count of bytes the buffer holds: the default text (2 bytes) for
// packet 0, an empty packet or a read that comes short; else the packet's first bytes, at most
// kBoxShortTextMax and at most cbOut; 0 only for a buffer of fewer than 2 bytes. The buffer gets
// no terminator: callers read it by the count.
UINT BoxReadShortTextPacket(WORD wPacket, BYTE* pOut, UINT cbOut);
