// outlinestyles.h: the outline style commands: creating an outline style and changing its
// definition between OutlineStyleEditBegin and OutlineStyleEditEnd, on the one outline definition
// record (STYOUTLINEREC) that the packet reader and writer work on.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct STYOUTLINEREC;

// Flags of an outline definition (STYOUTLINEREC::bFlags).
inline constexpr BYTE kStyOutlineFlagWritten = 0x01;      // cleared when the record is written back
inline constexpr BYTE kStyOutlineFlagNumbersOnly = 0x04;
inline constexpr BYTE kStyOutlineFlagSingleLevel = 0x08;
inline constexpr BYTE kStyOutlineFlagBullets = 0x60;      // both bits: a bullet outline
inline constexpr BYTE kStyOutlineFlagBulletLow = 0x20;
inline constexpr BYTE kStyOutlineFlagKindHigh = 0x80;
// The values a new record is prepared with.
inline constexpr BYTE kStyOutlineInitCode = 255;
inline constexpr WORD kStyOutlineInitHeader = 32;
// Levels in commands are 1 to 9; number formats and names hold 20 characters.
inline constexpr LONG kStyOutlineLevelMax = 9;
inline constexpr size_t kStyOutlineTextChars = 20;
// The redraw mode OutlineStyleEditEnd uses when none is given.
inline constexpr LONG kStyOutlineRedrawDefault = 1;

// The open outline edit: the record being changed, its packet and its library (0 the document,
// 1 personal, 2 shared). Only one exists at a time, beside the named-style edit.
struct STYOUTLINEEDIT {
    STYOUTLINEREC* pRec;
    WORD wId;
    BYTE bLibrary;
};
// Null while no outline edit is open.
extern STYOUTLINEEDIT* g_pStyOutlineEdit;

// Frees the open outline edit (nothing when none is open).
void StyOutlineEditFree();
// Level n's (1 to 9) style id, number format and leading zeros in the record: levels 1 to 8 in
// the record's tables, the ninth in its companion fields. Null for a level outside 1 to 9.
WORD* StyOutlineLevelIdSlot(STYOUTLINEREC* pRec, LONG lLevel);
WCHAR16* StyOutlineFormatSlot(STYOUTLINEREC* pRec, LONG lLevel);
BYTE* StyOutlineZerosSlot(STYOUTLINEREC* pRec, LONG lLevel);

// The flags byte of the open outline edit set whole (nothing when none is open).
void StyOutlineSetFlags(BYTE bFlags);
void StyOutlineSetFlags28();
void StyOutlineSetFlags68();

// The state function of OutlineStyleLeadingZeros: 1 (unavailable) when Level is missing, 0 or
// above 9; 2 when Zeros is 4 or more; else 0.
[[nodiscard]] int OutlineStyleLeadingZerosState(CQMToken* pToken);

// The command handlers (dispatch type 5): they report through the engine's notices and answer 0.
int OutlineStyleCreate(CQMToken* pToken);
int OutlineStyleEditBegin(CQMToken* pToken);
int OutlineStyleRename(CQMToken* pToken);
int OutlineStyleDescription(CQMToken* pToken);
int OutlineStyleNumbersOnly(CQMToken* pToken);
int OutlineStyleNumberFormat(CQMToken* pToken);
int OutlineStyleLevel(CQMToken* pToken);
int OutlineStyleLeadingZeros(CQMToken* pToken);
int OutlineStyleType(CQMToken* pToken);
int OutlineStyleEditEnd(CQMToken* pToken);
// Command 919: with a parameter, its low byte becomes the formatter switch (g_bFmtSwitch).
int StyFormatterSwitch(CQMToken* pToken);

// The defaults of an outline definition whose companion is missing: a prepared record whose level
// 1 numbers "1."; the ninth level has no style, no leading zeros and no format.
void StyOutlineDefaults(STYOUTLINEREC* pRec);
// The outline definition of system number uNumber: the defaults above, the flags byte its
// descriptor gives (the kind bits, numbers only and single level), and the first level's format
// of the lists typed markers start ("i." for 46, "1" for 47, "a." for 109, else "1."); levels 2
// to 9 take the level strings of numbering style uNumber (EdtGetLevelStrings), or the first
// level's format when those strings are one format on every level. A bullet definition (kind
// 0x60: 48, 98 to 107) numbers with a bullet character on every level instead.
inline constexpr BYTE kStySystemOutlineFlags = 0xEC;
inline constexpr UINT kStySystemOutlineRoman = 46;
inline constexpr UINT kStySystemOutlineBare = 47;
inline constexpr UINT kStySystemOutlineLetters = 109;
void StySystemOutlineDefaults(UINT uNumber, BYTE bDescriptorFlags, STYOUTLINEREC* pRec);

// ---- The outline style information query ----------------------------------------------------

struct TOKENPARAM;
inline constexpr WORD kStyQueryOutlineInfo = 0x414F;
// The cells of its answer: the description, the flags byte, the nine level formats, the nine
// level style names and the nine leading-zero bytes.
inline constexpr int kStyOutlineInfoCells = 5;
enum : int {
    kStyOutlineInfoDescription = 0,
    kStyOutlineInfoFlags = 1,
    kStyOutlineInfoFormats = 2,
    kStyOutlineInfoStyles = 3,
    kStyOutlineInfoZeros = 4,
};
// Query 0x414F: parameters the style (name, or a system number) and the library (0 to 2). The
// formats and the style names are each one text cell holding nine terminated texts one after
// the other; the zeros are an 8-bit cell of nine bytes. The description cell is empty when it
// only repeats the packed name. No cells with notice 0x5002 for an unknown name, 0x5005 for a
// style that is no outline style (a system definition missing from the document is added).
TOKENPARAM* StyOutlineStyleInfoQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
