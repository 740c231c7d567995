// labels.h: the labels commands. A labels file's prefix holds at most one description (type 1,
// a zero-terminated 16-bit text) and one 102-byte definition (type 2) per label, found by its
// name with case ignored; selecting a label inserts the labels code 0xD1 subgroup 18 carrying
// the definition's bytes 2 to 101. A changing command that fails leaves the file as it was.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

inline constexpr BYTE kEngLabelsDescType = 1;
inline constexpr BYTE kEngLabelsDefType = 2;
inline constexpr UINT kEngLabelsDefBytes = 102;
inline constexpr UINT kEngLabelsNameOffset = 28;
inline constexpr UINT kEngLabelsNameChars = 36;     // and the terminator: 74 bytes
// The labels code: no packet list, a flags byte and 100 data bytes; size argument 108.
inline constexpr BYTE kEngLabelsGroup = 0xD1;
inline constexpr BYTE kEngLabelsSubgroup = 18;
inline constexpr UINT kEngLabelsCodeSizeArg = 108;
// Bit of ENGSTATE::bCodeInsertState while the labels-off code goes in.
inline constexpr BYTE kEngInsertLabelsOff = 0x01;
// The longest current labels file path, bytes.
inline constexpr UINT kEngLabelsPathBytes = 260;

// Notices of the labels commands.
enum : WORD {
    kEngNoticeLabelsNoArea = 2,
    kEngNoticeLabelsRead = 25,
    kEngNoticeLabelsWrite = 26,
    kEngNoticeLabelsNoPacket = 27,
    kEngNoticeLabelsNotWritten = 20497,
    kEngNoticeLabelsNotOpened = 20498,
    kEngNoticeLabelsDamaged = 20499,
    kEngNoticeLabelsReadOnly = 20500,
    kEngNoticeLabelsNoName = 20501,
    kEngNoticeLabelsMarginsWide = 20502,
    kEngNoticeLabelsMarginsLong = 20503,
    kEngNoticeLabelsSheetWidth = 20504,
    kEngNoticeLabelsSheetLength = 20505,
};

int LabelsFileCreate(CQMToken* pToken);
int LabelsFileDescription(CQMToken* pToken);
int LabelsDefine(CQMToken* pToken);
int LabelsDelete(CQMToken* pToken);
int LabelsSelect(CQMToken* pToken);
int LabelsOff(CQMToken* pToken);
int LabelsFileSelect(CQMToken* pToken);

// The state checks (validators: 0 allows, else the 1-based index of the refused parameter).
// LabelsDefine: exactly 17 parameters (else 1), LabelFlags with printer bits 1 to 3 and no bit
// but 0x200 besides (else 3), measures of 0 to 65535 units and counts of 1 to 255 (else their
// index), then the geometry in 32 bits: the margins' sums strictly below the label's width and
// length (notices 20502, 20503), the columns across and the rows down within the sheet (20504,
// 20505; 0 columns or rows fail there too); a failed geometry check refuses with 1.
int LabelsDefineCheck(CQMToken* pToken);
// Exactly two parameters, a file name and a text (else 1 or 2).
int LabelsNameCheck(CQMToken* pToken);
// Exactly one parameter, a file name.
int LabelsFileCheck(CQMToken* pToken);

// The labels queries. A label is answered as 17 cells in the order of LabelsDefine's parameters:
// an empty file name, the name, LabelFlags, the sheet's width and length (measures), the columns
// and rows (integers) and the ten measures.
// envCurrentLabel (0x412C): the labels state in force (the formatter's), LabelFlags 0; null with
// notice 1 and count 0 when memory runs out.
TOKENPARAM* EngQueryCurrentLabel(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The definitions of the labels file that the file-name cell names, 17 cells each in packet
// order, LabelFlags as an enumeration cell; a definition shorter than 102 bytes is left out.
// Null and count 0 for a file that cannot be opened or has none; notice 1 when memory runs out.
[[nodiscard]] TOKENPARAM* EngLabelsListDefinitions(const TOKENPARAM* pFileName, int* pnCount);
// The description of that labels file as one text cell, read within its packet; null and count
// 0 without a file or a description (notice 1 when memory runs out).
[[nodiscard]] TOKENPARAM* EngLabelsReadDescription(const TOKENPARAM* pFileName, int* pnCount);
