// paperlookupseams.h: the printing front end's paper definitions as the paper-size command asks
// for them, until the front end is built.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// A paper definition: name (8-bit), sizes in 1/1200 inch, type (1 standard ... 4 labels, 5
// envelope, ..., 255 other) and orientation (1 portrait, 2 landscape, 255 automatic).
struct PAPERDEF {
    std::string strName;
    LONG lHeight;
    LONG lWidth;
    BYTE bType;
    BYTE bOrientation;
};
inline constexpr BYTE kPaperTypeLabels = 4;
inline constexpr BYTE kPaperTypeEnvelope = 5;
inline constexpr BYTE kPaperPortrait = 1;
inline constexpr BYTE kPaperLandscape = 2;

// The stand-in's paper list (the current printer's papers).
struct PRNPAPERSEAMS {
    std::vector<PAPERDEF> papers;
};
extern PRNPAPERSEAMS g_prnPaperSeams;

// SEAM: the current printer's paper of that name (letter case ignored), a labels paper only when
// fLabels; true with *pDef filled when found. The stand-in searches g_prnPaperSeams.papers and
// records its call; the front end will ask the printer's form list.
bool PrnFindPaperByName(const std::string& strName, BOOL fLabels, PAPERDEF* pDef);
// SEAM: the current printer's paper definitions in the front end's order; the stand-in answers
// g_prnPaperSeams.papers.
[[nodiscard]] const std::vector<PAPERDEF>& PrnPaperList();
// SEAM: the name of the current printer's paper of those sizes and orientation; empty when none.
// The stand-in searches g_prnPaperSeams.papers.
std::string PrnPaperNameForSize(LONG lWidth, LONG lHeight, BYTE bOrientation);
// SEAM: whether a name ends in "Landscape"; the name without that word and the spaces before it;
// the name with a space and "Landscape" appended. The front end keeps the word in its resources.
bool PrnIsLandscapeName(const std::string& strName);
std::string PrnStripLandscapeName(const std::string& strName);
std::string PrnAppendLandscapeName(const std::string& strName);
