// paperform.h: a paper definition ("form") as the settings object keeps and exchanges it: the
// 340-byte form record, its bytes and name, and the rules by which a paper's name carries its
// orientation. Plain record routines over the platform, which the formatter's paper-size code
// and the print settings share.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <string>

inline constexpr size_t kPrnFormBytes = 340;     // a form record as exchanged and stored
inline constexpr size_t kPrnFormNameBytes = 260; // its name field, the zero included

// Paper types (PRNFORM::lType).
enum : LONG {
    kPrnPaperOther = 0,
    kPrnPaperStandard = 1,
    kPrnPaperLabels = 4,
    kPrnPaperEnvelope = 5,
};
// Orientations (PRNFORM::lOrientation).
enum : LONG {
    kPrnPortrait = 1,
    kPrnLandscape = 2,
    kPrnEnvelopeUnset = 255,   // an envelope whose orientation is not set
};
// Paper sources (PRNFORM::lLocation).
inline constexpr LONG kPrnLocationContinuous = 0;
inline constexpr LONG kPrnLocationManual = 32;
inline constexpr LONG kPrnLocationUnknown = 7;   // a paper the printer does not know

// A form record. The fields keep the record's order; sizes are 1/1200 inch and stored as the
// paper lies (a landscape paper has its two sizes swapped). The reserved bytes are passed through.
// On disk and in the job it is written by PrnFormWrite, field by field.
struct PRNFORM {
    char szName[kPrnFormNameBytes];   // 0: 8-bit, zero-terminated
    LONG lLength;                     // 260
    LONG lWidth;                      // 264
    BYTE abReserved268[8];
    LONG lWidthAdjust;                // 276
    LONG lLengthAdjust;               // 280
    LONG lType;                       // 284: kPrnPaper*, 2 bond ... 9 clay-based, 255 other
    LONG lOrientation;                // 288: kPrnPortrait, kPrnLandscape or kPrnEnvelopeUnset
    BYTE abReserved292[4];
    LONG lCallerValue;                // 296: the paper code's value, given by the margin lookup's caller
    LONG lLocation;                   // 300: paper source
    BYTE abReserved304[16];
    LONG lReturnX;                    // 320: return address, horizontal position
    LONG lReturnY;                    // 324
    LONG lMailX;                      // 328: mailing address, horizontal position
    LONG lMailY;                      // 332
    BYTE bUse;                        // 336: 0 none, 1 US, 2 Europe, 4 Latin America, 8 Japan
    BYTE abReserved337[3];
};
static_assert(sizeof(PRNFORM) == kPrnFormBytes, "a form record is 340 bytes in memory too");

// Writes the record into 340 bytes, little-endian, field by field (reserved bytes as held).
void PrnFormWrite(const PRNFORM& form, BYTE* pb);
// Reads a record from 340 bytes; the name is cut at its field's end so it is always terminated.
void PrnFormRead(const BYTE* pb, PRNFORM* pForm);
// The record's name as a std::string, and a name set into it (cut to 259 bytes).
[[nodiscard]] std::string PrnFormName(const PRNFORM& form);
void PrnFormSetName(PRNFORM* pForm, const std::string& strName);

// ---- Names and orientation ----
// Whether the paper carries its orientation in its name: the name ends in "Landscape" and the
// word is not at its start, or it is an envelope whose orientation is not set.
[[nodiscard]] bool PrnIsLandscapeName(const PRNFORM& form);
// A landscape-named paper becomes its base paper in landscape orientation: an envelope keeps its
// name (an unset orientation becomes landscape and the sizes swap); any other paper loses the
// word and the spaces before it, and turns landscape with its sizes swapped. Others: unchanged.
void PrnStripLandscapeName(PRNFORM* pForm);
// The reverse: a landscape paper gets " Landscape" after its name unless it is an envelope, and
// its sizes swap. A paper that is not landscape is unchanged.
void PrnAddLandscapeName(PRNFORM* pForm);
