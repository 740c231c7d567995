// outlinenumbers.h: paragraph numbers rebuilt from the current outline definition, and outline
// definition codes brought in line with their definition.
#pragma once

#include "platform/win/wintypes.h"

struct STYOUTLINEREC;

// Bits of ENGSTATE::bOutlineNumbering, set by the outline subsystem; clear by default.
enum : BYTE {
    kEngOutlineRecordHeld = 0x02,   // g_eng.pOutlineRecord is the current definition, in memory
    kEngOutlineSingleFormat = 0x01, // definitions without flags 0x01 and 0x02 number with 0x0400
};
// The format of a definition numbered by one character, and the definition flags that keep the
// levels' own formats.
inline constexpr WORD kEngOutlineSingleChar = 0x0400;
inline constexpr BYTE kEngOutlineOwnFormats = 0x03;
// The definition code's content behind its nine child ids, and the level entries.
inline constexpr UINT kEngOutlineCodeIds = 9;
inline constexpr UINT kEngOutlineNumberLevels = 9;   // levels 0 to 8, the ninth in the companion
inline constexpr UINT kEngOutlineCodeContent = 22;
// Bit of DOCSTATE::bPfxChange: an outline definition code took its definition's settings.
inline constexpr BYTE kEngPfxOutlineCodeChanged = 0x08;

// The outline definition code 0xD3/0x0E, one layout for every reader (the formatter, the
// outline engine, the refresh below): flags byte 0x80 (a list of ids) with the code's kind in its
// low three bits (0 starts an outline, 6 and 7 continue the one around it); ten packet ids, the
// outline definition's packet first, then the nine level styles (levels 1 to 8 and the ninth
// from the companion); 40 data bytes: the definition's content (22 bytes, as the refresh writes
// it) and the nine 16-bit level numbers at 22, which the formatter keeps.
inline constexpr WORD kEngOutlineDefCode = 0x0ED3;
inline constexpr UINT kEngOutlineDefIds = 10;
inline constexpr UINT kEngOutlineDefData = 40;
inline constexpr UINT kEngOutlineDefNumbersAt = 22;
inline constexpr BYTE kEngOutlineDefKindMask = 0x07;
inline constexpr BYTE kEngOutlineDefStarts = 0;      // a new outline
inline constexpr BYTE kEngOutlineDefContinues = 7;   // continues the outline around it

// Builds the outline definition code of definition packet wDefinition with the definition's
// content and level styles (each listed packet gains a use) and inserts it at the cursor
// (EngInsertCode; a paragraph-level code, it goes to the paragraph's start): of kind 0 when
// bStarts is 1, else of kind 7. 0; 1 when the definition cannot be read (nothing inserted), else
// the insertion's status.
int EngInsertOutlineDefinition(WORD wDefinition, BYTE bStarts);

// Rewrites the number after the paragraph number code after the cursor, whose data (cbData
// bytes) holds its level at offset 2 (9 or more is taken as 8): the codes up to its partner are
// deleted, and the level's format of the current outline definition (the record in memory with
// kEngOutlineRecordHeld, else the definition read from its packet; 0x0400 with
// kEngOutlineSingleFormat for a definition without flags 0x01 and 0x02) is inserted for it
// (EngInsertNumberFormat). When the definition cannot be read nothing is inserted. The cursor
// ends before the begin code. 0, or 1 when no code follows the cursor.
int EngRebuildParagraphNumber(const BYTE* pData, UINT cbData);
// Copies outline definition wDefinition's settings into the definition code after the cursor:
// its header word, the eight code bytes, flags, 1 when flag 0x08 is clear (else 0), the nine
// option bytes and the ninth code byte; each of the nine child ids that differs from the
// definition's level style is replaced (the old packet loses a use, the new one gains one).
// Sets kEngPfxOutlineCodeChanged. The nine children are the ids after the definition's own in
// a code of ten ids, the whole list in an old code of nine. 0; 1 when the definition cannot be
// read or the code after the cursor has no such list or less than 22 bytes of content (nothing
// changes).
int EngRefreshOutlineCode(WORD wDefinition);
