// fontseams.h: the formatter's font state and routines that quick font and the system style
// copier use, until the formatter's font work lands: the font packet builder, the built-in
// face names, the current face and size of each script, the attribute byte, the text angle,
// the alternate-face flag and the TextColor handler.
#pragma once

#include "format/docfonts.h"

#include <string>

class CQMToken;

// The packet type of a font packet ("U").
inline constexpr BYTE kFntPacketType = 85;


// Makes (or finds) the font packet that the token's first nParams parameters describe in the
// current document's prefix area, prepared for the size, attribute byte and angle; answers its
// id with one use for the caller, or 0 when none could be made.
WORD FntMakeFontPacket(const CQMToken* pToken, int nParams, int nSize, BYTE bAttr, int nAngle);
// The face names of the built-in fonts by number, ordinary and alternate script.
std::u16string FntBuiltInFaceName(WORD wNumber);
std::u16string FntBuiltInAltFaceName(WORD wNumber);

struct FONTSAMPLE;
// SEAM: reads the metrics of the current font into the font dialog's sample record; the font
// library will fill the face, size and measures. Records its call with the record's kind.
void FntGetFontMetrics(FONTSAMPLE* pSample);
