// rawcommands.h: product commands run while entity text goes straight into the text, and the
// font command built from a font description.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CQMToken;

// A font as the font library describes it to the commands that choose one.
struct EDTFONTDESC {
    std::u16string strFace;    // the face name
    std::u16string strStyle;   // the style name; empty for none
    BYTE bFamilyStyle;         // the family and its style bits
    BYTE fFixedPitch;          // 1 for a fixed-pitch face
    int nWeight;               // 100 (thin) to 900 (black); 400 normal
    BYTE bFontType;            // the font library's type of the face
    BYTE bSubtype;
    BYTE bLast;                // the description's last byte, passed on as it stands
};

// Bit of EdtSendFontCommand's flags: the token opens with a cell holding 1.
inline constexpr DWORD kEdtFontLeadingOne = 0x01;
// The cells of a font command's token.
inline constexpr UINT kEdtFontCells = 11;

// Builds a token of command wCommand with kEdtFontCells cells from *pFont: a leading cell 1 with
// kEdtFontLeadingOne; the face name with a space and the style name after it; for BoxEquationFont
// one empty cell; then seven integers: family style, pitch flag, the weight as the font
// library's weight code (OftCodeFromWeight), 0, font type, subtype and the last byte. In an SGML
// document while the engine passes codes on (ENGSTATE::bPassOn) the Font handler runs with the
// token directly (its answer is answered); otherwise the token is sent under the wait cursor
// (the dispatcher's answer). 0 for no description.
int EdtSendFontCommand(const EDTFONTDESC* pFont, WORD wCommand, DWORD dwFlags);

// Runs a product command while entity text is put straight into the text: KeyType writes its
// text as codes (EdtWriteTextCodes) and its parameters become one integer cell with the bytes
// written; Font sends the font command of the font description its parameter 0 points to
// (EdtSendFontCommand); any other command's handler from the product-command table runs with
// the token directly (no validation, no recording). Answers the handler's answer; 0 for a
// command without a handler.
int EdtRunRawCommand(CQMToken* pToken);
