// boxcode.h: BOXCODEDATA, the data of a box code (group 0xDF): its packet-id list (the box's
// attribute packet first, then the override block's ids) and the data that follows it: the box
// number, reserved bytes, the override length, the override block and the closing word.
#pragma once

#include "boxes/model/boxattrs.h"

#include <vector>

struct PFXAREA;

inline constexpr BYTE kBoxCodeGroup = 0xDF;
inline constexpr BYTE kBoxCodeIdFlag = 0x80;

// Offsets in the code data, counted from its first byte (the flags). The same byte is the
// code's sixth byte when counted from the code's group byte (group, subgroup, size word, flags).
enum : UINT {
    kBoxCodeOffFlags = 0,
    kBoxCodeOffIdCount = 1,
    kBoxCodeOffIds = 2,
};
inline constexpr UINT kBoxCodeLeadBytes = 4;   // group, subgroup, size word before the flags
// Bytes of the data after the id list, before the override length: box number, reserved word,
// ten reserved bytes.
inline constexpr UINT kBoxCodeHeadBytes = 14;

// The parts of a code's data as the one code layout carries them: the packet ids (flags 0x80 and
// the count are the code's own) and the data from the box number to the closing word.
struct BOXCODEPARTS {
    std::vector<WORD> ids;
    std::vector<BYTE> data;
};

// The subgroup of the box's code: its anchor kind, a table cell's character box written as a
// character box. Throws CQuillmarkException 3 for an anchor kind the code cannot carry.
[[nodiscard]] BYTE BoxCodeSubgroup(const BOXATTRS& attrs);
// The code data of a box: flags 0x80, id count n + 1, the ids, box number, reserved, override
// length, override block, closing word. Its size is S + 4 + 2n + 18 for an override block of S
// bytes with n ids.
[[nodiscard]] std::vector<BYTE> BoxBuildCodeData(const BOXATTRS& attrs, WORD wBoxNumber);
// The same split for the code writer: the ids and the data from the box number on.
[[nodiscard]] BOXCODEPARTS BoxBuildCodeParts(const BOXATTRS& attrs, WORD wBoxNumber);
// Reads the header of code data laid out as BoxBuildCodeData writes it: 0 with the attribute
// packet and box number, 1 when the bytes do not hold a whole header.
[[nodiscard]] int BoxCodeDataHeader(const BYTE* p, size_t cb, WORD* pwPacket, WORD* pwNumber);
// Reads the overrides of code data (as BoxBuildCodeData writes it) into a block that holds its
// style's values: the override ids are the code's ids after the first. Throws
// CQuillmarkException 3 for damaged data.
void BoxReadCodeData(BOXATTRS* pAttrs, const BYTE* p, size_t cb);
// As BoxReadCodeData for the parts of a code in the text.
void BoxReadCodeParts(BOXATTRS* pAttrs, const WORD* pIds, size_t cIds, const BYTE* pData, size_t cbData);
// Loads the attributes of a box code from its packet ids (the style packet first, a packet of
// pArea) and its data (from the box number on), as the code's own copies: the style packet's
// full form, then the code's overrides. 0; 1 (block empty) without ids or for a style packet that is missing or not a
// box style; 3 (block empty) for damaged packet or code data.
int BoxLoadCodeAttrs(BOXATTRS* pAttrs, PFXAREA* pArea, const std::vector<WORD>& ids, const std::vector<BYTE>& data);
// Loads the attributes of the box code (0xDF) after the cursor into a fresh block: its style
// packet's full form, then the code's overrides. 0; 1 (block empty) at the end of the text, for
// any other code, a code without its packet list or a packet that is missing or not a box
// style; 3 (block empty) for damaged packet or code data.
int BoxLoadAttrsAtCursor(BOXATTRS* pAttrs);
