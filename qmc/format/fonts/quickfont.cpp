// quickfont.cpp: the current-font queries and the quick-font record of the recent-font list.
#include "format/fonts/quickfont.h"

#include "cmdnumbers.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "format/fonts/cursorstate.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/wingdi.h"

#include <cstring>

namespace {

// The record's fields.
constexpr LONG kQfBoldWeight = 700;

constexpr WORD kAttrSizeAndPosition = 0x007F;   // attributes 0 to 6

// Runs the query a font question goes to; the caller frees the cells.
TOKENPARAM* AskFont(WORD wWhich, WORD wText, WORD wDialog, int* pnCount)
{
    if (wWhich == kFntWhichEquationBox)
        return EngCallHook(g_engHooks.pfnBoxEnvQuery, nullptr, kCmdEnvBoxEquationFont, nullptr, 0, pnCount, 0);
    return EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, wWhich == kFntWhichEquationDialog ? wDialog : wText, nullptr,
                       0, pnCount);
}

size_t Length16(const char16_t* p, size_t cchMax)
{
    size_t n = 0;
    while (n < cchMax && p[n] != 0)
        ++n;
    return n;
}


}  // namespace

std::string FntUtf8(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

BOOL FntQueryFontName(std::u16string* pFace, std::u16string* pStyle, WORD wWhich)
{
    pFace->clear();
    pStyle->clear();
    int n = 0;
    TOKENPARAM* pCells = AskFont(wWhich, kCmdEnvFont, kCmdEnvBoxEquationFont, &n);
    if (pCells == nullptr)
        return FALSE;
    BOOL fCopied = FALSE;
    if (n > 0 && pCells[0].dwType == kTpString && pCells[0].GetPointer() != nullptr) {
        // Two strings back to back; the block holds both terminators.
        const auto* p = static_cast<const char16_t*>(pCells[0].GetPointer());
        const size_t cchFace = Length16(p, 0x7FFF);
        pFace->assign(p, cchFace);
        const char16_t* pSecond = p + cchFace + 1;
        pStyle->assign(pSecond, Length16(pSecond, 0x7FFF));
        fCopied = cchFace != 0 ? TRUE : FALSE;
    }
    // The box's answer may name the actual font, whose own names stand then.
    if (wWhich == kFntWhichEquationBox && n > 1) {
        std::u16string face;
        std::u16string style;
        if (DspGetFontFaceNames(WORD(pCells[1].GetValue()), &face, &style) != 0 && !face.empty()) {
            *pFace = face;
            *pStyle = style;
            fCopied = TRUE;
        }
    }
    EngParamArrayFree(pCells);
    return fCopied;
}

WORD FntQueryFontSize(WORD wWhich)
{
    int n = 0;
    const WORD wQuery = wWhich == kFntWhichEquationDialog ? WORD(kCmdEnvBoxEquationFontSize) : WORD(kCmdEnvFontSize);
    TOKENPARAM* pCells =
        wWhich == kFntWhichEquationBox
            ? EngCallHook(g_engHooks.pfnBoxEnvQuery, nullptr, kCmdEnvBoxEquationFontSize, nullptr, 0, &n, 0)
            : EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, wQuery, nullptr, 0, &n);
    if (pCells == nullptr)
        return kFntQueryDefaultSize;
    LONG lSize = n > 0 ? LONG(pCells[0].GetMeasure()) * 3 : 0;
    EngParamArrayFree(pCells);
    if (lSize <= 0)
        return kFntQueryDefaultSize;
    return WORD(lSize > 0xFFFF ? 0xFFFF : lSize);
}

QUICKFONT FntQuickFontRecord(BOOL fSecondChannel)
{
    QUICKFONT r{};
    std::u16string face;
    std::u16string style;
    // The queries answer the main channel; the second channel's font is its own font in force.
    if (!fSecondChannel)
        (void)FntQueryFontName(&face, &style, 0);
    // The library's own face of the font in force (at the selection start with a selection)
    // stands when the query gave no name or the query's name begins with it.
    QMFM q{};
    LOGFONTA lf{};
    const int nKind = g_eng.doc.wSelection != 0 ? kFntStartFont : kFntCurrentFont;
    const BOOL fMetrics = FntFontMetrics(FntChannelCursorFont(fSecondChannel != FALSE, nKind), &q, &lf);
    if (fMetrics) {
        const std::u16string libFace = FntQmfmFace(q);
        if (!libFace.empty() && (face.empty() || face.compare(0, libFace.size(), libFace) == 0))
            face = libFace;
    }
    std::string face8 = FntUtf8(face);
    if (face8.size() > kQfFaceBytes - 1)
        face8.resize(kQfFaceBytes - 1);
    std::memcpy(r.data() + kQfFace, face8.data(), face8.size());
    const WORD wQueried = fSecondChannel ? (g_eng.curFont2.wSize != 0 ? g_eng.curFont2.wSize : kFntQueryDefaultSize)
                                         : FntQueryFontSize(0);
    const WORD wSize = WORD((wQueried + 3) / 5 * 5);
    WdsPutU16(r.data() + kQfSize, wSize);
    // The size and position attributes are the text's, not the font's; the platform font adds
    // italic (bit 8) and bold from a weight of 700 (bit 12).
    WORD wAttrs = WORD(g_eng.doc.attrOnMask & ~kAttrSizeAndPosition);
    if (fMetrics && lf.lfItalic != 0)
        wAttrs |= kQfAttrItalic;
    if (fMetrics && lf.lfWeight >= kQfBoldWeight)
        wAttrs |= kQfAttrBold;
    WdsPutU16(r.data() + kQfAttrs, wAttrs);
    const FMTSETTINGS& s = g_fmt.settings;
    for (size_t i = 0; i < 3; ++i)
        r[kQfColor + i] = s.abTextColor[i];
    // Without a library font these stay 0.
    r[kQfPitchFamily] = fMetrics ? lf.lfPitchAndFamily : 0;
    r[kQfCharSet] = fMetrics ? lf.lfCharSet : 0;
    r[kQfPrecision] = fMetrics ? lf.lfOutPrecision : 0;
    r[kQfFontType] = fMetrics ? q.bFaceType : 0;   // the library's face types are the Type values
    r[kQfUnderline] = s.bUnderlineStyle;
    for (size_t i = 0; i < 4; ++i)
        r[kQfUnderlineColor + i] = s.abUnderlineColor[i];
    return r;
}
