// fontboxes.h: the texts of the property bar's boxes that show the formatting at the cursor:
// the font face, the font size and the style.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// The boxes and what their refresh answers.
inline constexpr WORD kBarBoxPowerFont = 0x84E7;
inline constexpr WORD kBarBoxPowerSize = 0x84E9;
inline constexpr WORD kBarBoxPowerStyle = 0x84EB;
inline constexpr WORD kBarBoxPowerStyleCB = 0x84EC;
inline constexpr WORD kBarBoxPromptAsYouGo = 0x8554;
inline constexpr WORD kBarBoxSgmlElements = 0x8668;
inline constexpr int kBarBoxTextShown = 0x8000;
inline constexpr int kBarBoxStylesDlg = 0x8049;
inline constexpr int kBarBoxProofList = 0x8628;
inline constexpr int kBarBoxElementsDlg = 0x80F0;
// The face box shows at most this many characters.
inline constexpr size_t kBarFaceChars = 48;

// A box refresh: the box's command number in, its text out.
struct FNTBOXREQUEST {
    WORD wBox;
    std::string text;          // 8-bit (UTF-8) text of the box; empty when it shows none
};

// The property bar's refresh of one box. The face box gets the face name at the cursor (cut to
// 48 characters) and the size box the size in points (12 when the query gives 0), both stored
// in the box's item record with the bar told, answering 0x8000; the style boxes get the current
// style name and answer 0x8049; the as-you-go box answers 0x8628 and the SGML element list
// 0x80F0. Other boxes answer 0.
int DspFontBoxText(FNTBOXREQUEST* pRequest);
