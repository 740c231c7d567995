// paper.h: paper definitions ("forms") as the settings object keeps them: the 340-byte form
// record, the rules by which a paper's name carries its orientation, the lookups by index, size
// and name, the unprintable margins of a paper, and the paper-size commands.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <string>
#include <vector>

class CQMToken;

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

// ---- Lookups on the current settings object (all answer 0 when there is none) ----
// The form of that index: 1 with *pOut filled, else 0.
int PrnGetFormByIndex(LONG nIndex, PRNFORM* pOut);
// The printer's form of the record's size: its found flag, 0 on failure.
int PrnFindForm(const PRNFORM& form, PRNFORM* pOut);
// 1 when the printer has no form of the paper's size. An unnamed paper (not labels) is looked
// up as "Generic W x L in" (whole inches); pWork receives what was looked up and found.
int PrnPrinterLacksForm(const PRNFORM& form, PRNFORM* pWork);
// 1 when the printer has a form matching the paper, whose type, width, length and (unless the
// paper was landscape-named) orientation the paper then takes; else 0.
int PrnMatchForm(PRNFORM* pForm);
// The unprintable margins of a paper on the current printer (1/1200 inch, each cut to 16 bits;
// 0 when they cannot be had). bOrientation is a page record's byte: 1 landscape. An empty name
// looks up Letter. The outputs are the engine's left, right, top and bottom.
void PrnGetPaperMargins(LPCSTR pszName, LONG lCallerValue, LONG lWidth, LONG lLength, BYTE bOrientation,
                        WORD awMargins[4]);
// ---- Papers as the paper-size code and the window-data query read them ----
// A paper definition: name (8-bit), sizes in 1/1200 inch, type and orientation (as PRNFORM's).
struct PAPERDEF {
    std::string strName;
    LONG lHeight;
    LONG lWidth;
    BYTE bType;
    BYTE bOrientation;
};
inline constexpr BYTE kPaperTypeLabels = BYTE(kPrnPaperLabels);
inline constexpr BYTE kPaperTypeEnvelope = BYTE(kPrnPaperEnvelope);
inline constexpr BYTE kPaperPortrait = BYTE(kPrnPortrait);
inline constexpr BYTE kPaperLandscape = BYTE(kPrnLandscape);

// The printer's paper of that name (letter case ignored; a labels paper only when fLabels):
// true with *pDef filled from the matched form.
bool PrnFindPaperByName(const std::string& strName, BOOL fLabels, PAPERDEF* pDef);
// The current printer's forms in their index order (rebuilt at each call).
[[nodiscard]] const std::vector<PAPERDEF>& PrnPaperList();
// The name of the printer's form of those sizes (as the paper lies) and orientation; empty when
// it has none.
std::string PrnPaperNameForSize(LONG lWidth, LONG lHeight, BYTE bOrientation);
// The name rules on a bare name (a paper that is not an envelope): whether it is landscape-named,
// the name without the word and the spaces before it, the name with " Landscape" appended.
bool PrnIsLandscapeName(const std::string& strName);
std::string PrnStripLandscapeName(const std::string& strName);
std::string PrnAppendLandscapeName(const std::string& strName);
// The eight paper metrics (16-bit, 1/1200 inch) of the named form for the formatter's cache:
// the unprintable margins left, right, top, bottom (PrnGetPaperMargins, portrait), then the
// same turned a quarter for landscape: top, bottom, right, left.
void PrnPaperMetrics(LPCSTR pszForm, WORD awMetrics[8]);

// ---- The paper-size commands sent from a form record (the page-size dialogs' way) ----
// 1 when the command answered 0.
int PrnSendPaperSizeAdd(const PRNFORM& form);
int PrnSendPaperSizeResave(const PRNFORM& form);

// ---- Commands ----
int PaperSizeAdd(CQMToken* pToken);       // 33433
int PaperSizeResave(CQMToken* pToken);    // 33397
int PaperSizeDelete(CQMToken* pToken);    // 33434
