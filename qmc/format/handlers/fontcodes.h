// fontcodes.h: the font codes of group 0xD4: face and size changes of the main font (0x1A,
// 0x1B) and of the second font (0x4E, 0x4F), forward and back.
#pragma once

#include "platform/win/wintypes.h"

struct FMTCODEVIEW;

// The channels: the main font (g_eng.curFont) and the second font (g_eng.curFont2).
enum : int {
    kFmtFontMain = 0,
    kFmtFontSecond = 1,
};
// The saved area of a font code: the font entry, the attribute word, the font packet, the size
// and the actual-font number that were in force.
inline constexpr UINT kFmtFontSaved = 10;

// A face (fFace) or size change on a channel. Outside replay: a change to the font in force is
// redundant (1, unless FmtKeepRedundantCodes; see FmtFontCodeRepeats); else the five values in
// force go into the saved area.
// Both modes: the code's packet becomes the channel's font entry (listed from the prefix when
// new) at the code's size (a face change keeps the size), its actual font found or made (one of
// the same size and angle, or angle + 3600, is reused) and applied; outside replay its number is
// written into the code; docCharCount is raised. A code whose packet cannot be listed or whose
// font cannot be made moves on without effect.
int FmtFontChangeCode(int iChannel, bool fFace, int replay);
// Whether the face (fFace) or size change decoded in v asks for what the channel has in force: a
// face whose packet is the font's, a size equal to the font's that names the font's packet or
// none. False for a code too short for its kind.
[[nodiscard]] bool FmtFontCodeRepeats(int iChannel, bool fFace, const FMTCODEVIEW& v);
// The size codes of the two channels.
int FmtFontSizeCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtFont2SizeCode(int replay, BYTE* pFlags, BYTE* pData);
// The second font's face code (the face change of FmtApplyFontCode on the second channel).
int FmtFont2FaceCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward over a font code of a channel: the five saved values come back and the font is made
// current again.
int FmtFontCodeBack(int iChannel);
int FmtFont2Back(BYTE* pData);
