// boxqueries.h: the envBox system-variable queries: the state of the current box (or, while its
// content is edited in a sub-document, of the second box) as arrays of answer cells.
#pragma once

#include "boxes/model/boxlist.h"
#include "platform/win/wintypes.h"

struct TOKENPARAM;

// Query numbers the box queries answer themselves.
enum : WORD {
    kBoxQueryStyleList = 0x409D,
    kBoxQueryCounterValue = 0x40A1,
    kBoxQueryImageValue = 0x40D6,
    kBoxQueryContentPacket = 0x4222,
    kBoxQuerySelectionSize = 0x4235,
};
// The box count of the availability tests (envBoxCount).
inline constexpr WORD kBoxQueryCount = 0x40A0;

// The value function of the envBox queries and the query function of the attribute handler stack
// while a box is under edit: a new counted cell array and its count in *pnCount, or null with
// count 0 when the query gives no answer (no current box and no second box, a family that
// answers nothing, another number).
TOKENPARAM* BoxQueryValue(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The first cell of a box query as a number, for the availability tests of the commands and
// the box steps that read one value: kBoxQueryCount is the document's box count whether or not
// a box is current (the cell form answers only with one); any other query is the first cell
// of BoxQueryValue's answer, 0 when it answers none.
[[nodiscard]] LONG BoxQueryValue(WORD wNumber);
// Whether the edited box (the current box, or the box whose caption or text is the current
// sub-document) has a frame: a caption with a text of its own, or a border style its border
// family draws from. FALSE without such a box.
[[nodiscard]] BOOL BoxHasFrame();
// The query asked of one working attribute block: the family that owns it answers.
TOKENPARAM* BoxQueryAttrs(const BOXATTRS& working, WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// One integer cell ('I'), or one 32-bit 'F' cell; null with notice 1 and count 0 when the array
// cannot be made.
TOKENPARAM* BoxAnswerInteger(LONG lValue, int* pnCount);
TOKENPARAM* BoxAnswerFixed(LONG lValue, int* pnCount);
// One file-name cell ('V') of the name that name packet wPacket records (its long name kept in
// mode 1); null with count 0 when the name cannot be loaded, with notice 1 when the cell cannot
// be made.
TOKENPARAM* BoxAnswerPacketName(WORD wPacket, int* pnCount);
// One cell of the style that style packet wId names: the predefined style's number as an integer,
// else its name; null with count 0 when the packet cannot be read. Throws CQuillmarkException 1
// when the cell cannot be made.
TOKENPARAM* BoxAnswerStyle(WORD wId, int* pnCount);

// The box the family queries ask of: the current box, else the second box; null for neither.
[[nodiscard]] BOXINST* BoxQueryTarget();
// The position record of the box the queries ask of, copied to *pAttr; FALSE when there is none.
BOOL BoxPositionAttributes(BOXPOSITIONATTR* pAttr);
// The number of boxes in the document (envBoxCount), from the uses of the box style packets.
[[nodiscard]] WORD BoxCountDocument();
// 1 when a listed box opened from the text holds packet wPacket, else 0.
[[nodiscard]] int BoxPacketInEdit(WORD wPacket);
