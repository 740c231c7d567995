// outlinedef.h: the outline definition code 0xD3/0x0E.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr UINT kFmtOutlineDefData = 40;     // data bytes of a definition code
inline constexpr UINT kFmtOutlineDefIds = 10;
inline constexpr UINT kFmtOutlineLevelsAt = 22;    // the nine level bytes / numbers in the data
inline constexpr UINT kFmtOutlineDefSaved = 58;
inline constexpr UINT kFmtOutlineSavedIdsAt = 38;
inline constexpr BYTE kFmtOutlineStyleType = 0x31; // packet type of outline styles
inline constexpr UINT kIdsOutlineConverted = 6902;
inline constexpr UINT kIdsOutlineConvertedName = 6903;

// 0 with the font of character ch in *pwFont (below 16 the character is its own font index;
// else the document's current font), 1 when none is known.
[[nodiscard]] int FmtFontForChar(WCHAR16 ch, WORD* pwFont);
// Handler of 0xD3/0x0E. Inside the reformat range a code of nine packet ids gets a tenth (a zero
// id after the fifth); a code whose first packet is no outline style becomes the named outline
// style of text 6903, made once (the user is told with text 6902); a code whose data is not 40
// bytes gets 40 with the current level numbers at 22. Then the break before a setting, the
// numbering font, the packet check; the level numbers in force are written into the code; the
// 58-byte saved area takes the state in force; an unchanged definition is deleted unless
// redundant codes are kept; else the definition becomes current.
int FmtApplyOutlineDefinition(int replay, BYTE* pFlags, BYTE* pData);
// 0xD3/0x0E after the cursor stepped back over: the state its 58-byte saved area kept (the
// definition's settings and ids, the level numbers) is in force again, with the paragraph-number
// byte taken from it, and the count of definitions met goes back (an end code raises it again);
// a code whose area is shorter changes nothing.
void FmtOutlineDefinitionBack();
