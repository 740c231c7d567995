// fontcmds.h: the product commands that change fonts in the text: Font (face), FontSize, and the
// switch that sends both to the second font channel.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The font-command state: while secondFontMode is set, Font and FontSize change the second
// channel (g_eng.curFont2, subgroups 0x4E and 0x4F) instead of the main one (0x1A, 0x1B).
struct FNTCMDSTATE {
    BYTE secondFontMode;
};
extern FNTCMDSTATE g_fntCmd;

// Subgroups of the font-change codes (group 0xD4).
inline constexpr BYTE kFntSubFace = 0x1A;
inline constexpr BYTE kFntSubSize = 0x1B;
inline constexpr BYTE kFntSubFace2 = 0x4E;
inline constexpr BYTE kFntSubSize2 = 0x4F;

// The font packet of the channel's current font (g_eng.curFont, or curFont2 with fSecond); 0
// when it has none.
[[nodiscard]] WORD FntChannelPacket(bool fSecond);
// The bytes EngInsertCode takes for a face change naming font packet wPacket and for a size
// change to wSize (1/3600 inch): flags 0x80, one listed id (the face's packet; 0 for a size,
// which keeps the face in force), then eight data bytes {size or 0, 0, actual font 0xFFFF, used
// size 0}; the formatter writes the actual font and the size it has into the last two.
inline constexpr UINT kFntFaceCodeBytes = 12;
inline constexpr UINT kFntSizeCodeBytes = 12;
void FntFaceCodeData(WORD wPacket, BYTE* pOut);
void FntSizeCodeData(WORD wSize, BYTE* pOut);
// A measure in document units as a font size in 1/3600 inch, a multiple of 5:
// ((measure + 1) x 3 / 5) x 5, held to 0..0xFFFF.
[[nodiscard]] WORD FntSizeFromMeasure(LONG lMeasure);

// The handler of Font (0x00BF), named apart from the platform's X11 type Font: nothing without parameters. The packet of the parameters (name, family,
// attributes, weight, width, source, type, character set) at the channel's size and angle, or
// the channel's current packet when none can be made. While an attribute-edit context is open
// the record's packet is replaced by it (the old one deleted) and nothing is inserted;
// otherwise the channel's face-change code is inserted inside the selection bracket and the
// command's own use of the packet is dropped (the code holds one). Answers 0, or the
// insertion's failure.
int FntFont(CQMToken* pToken);
// FontSize (0x00C0): nothing without parameters or while an attribute-edit context is open;
// else the channel's size-change code of FntSizeFromMeasure(parameter 0) naming the channel's
// current packet, inside the selection bracket. Answers 0, or the insertion's failure.
int FontSize(CQMToken* pToken);
// 0x034A: secondFontMode becomes (parameter 0 == 1); answers it.
int FntSetSecondFontMode(CQMToken* pToken);
