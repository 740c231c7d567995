// paper.h: paper definitions ("forms") as the settings object keeps them: the lookups by index,
// size and name, the unprintable margins of a paper, and the paper-size commands, over the
// 340-byte form record and its name rules (print/paperform.h).
#pragma once

#include "platform/win/wintypes.h"
#include "print/paperform.h"

#include <cstddef>
#include <string>
#include <vector>

class CQMToken;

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
