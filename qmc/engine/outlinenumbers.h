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
// Sets kEngPfxOutlineCodeChanged. 0; 1 when the definition cannot be read or the code after the
// cursor is no code of nine children with 22 bytes of content (nothing changes).
int EngRefreshOutlineCode(WORD wDefinition);
