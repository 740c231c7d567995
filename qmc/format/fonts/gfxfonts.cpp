// gfxfonts.cpp: the fonts of graphics text over a font document.
#include "format/fonts/gfxfonts.h"

#include "engine/fontlists.h"
#include "format/fonts/actualfont.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The font request of each attribute bit 7 to 15 (kind, code).
struct ATTRREQ {
    BYTE kind, code;
};
// Position i answers bit 0x80 << i, so the order of the rows must follow the attribute bits: bold
// is row 5, bit 0x1000, and small capitals are row 8, bit 0x8000.
constexpr ATTRREQ kAttrVariants[9] = {
    {kAfcLookAttr, kAfcOutline},   {kAfcLookAttr, kAfcItalic},  {kAfcLookAttr, kAfcShadow},
    {kAfcLookAttr, kAfcRedline},   {kAfcLookAttr, kAfcDblUnderline}, {kAfcLookAttr, kAfcBold},
    {kAfcLookAttr, kAfcStrikeout}, {kAfcLookAttr, kAfcUnderline}, {kAfcSizeAttr, kAfcSmallCaps},
};

// Every handle lookup goes through here. A null context or a handle past the end gives null, and
// kEngNoFont can't match because AddFont stops at 0xFFFF records.
ENGGFXFONT* Font(ENGFONTCTX* c, WORD w)
{
    return c != nullptr && w < c->fonts.size() ? c->fonts[w].get() : nullptr;
}

// Adds a font the library gave (with one use, given over to the context); its handle.
int AddFont(ENGFONTCTX* c, CActualFont* pFont, WORD wFace, WORD wSize, WORD wAttrs, WORD* pwHandle)
{
    // The library may give a font the context already holds. The extra use is given back at once,
    // so each record keeps exactly one use for the destructor to release. The record found keeps
    // its own face, size and attributes.
    for (size_t i = 0; i < c->fonts.size(); ++i)
        if (c->fonts[i]->pFont == pFont) {
            c->pDoc->DeleteActualFont(pFont);
            *pwHandle = WORD(i);
            return 0;
        }
    if (c->fonts.size() >= kEngNoFont) {
        c->pDoc->DeleteActualFont(pFont);
        return 1;
    }
    auto f = std::make_unique<ENGGFXFONT>();
    f->wFace = wFace;
    f->wSize = wSize;
    f->wAttrs = wAttrs;
    f->pFont = pFont;
    // Without metrics the height measures stay 0 and the font is still added.
    OFTMETRICS m{};
    QMFM q{};
    if (c->pDoc->GetFontMetrics(pFont, &m, &q, 0)) {
        OFTConvert conv;
        conv.Initialize(c->pDoc, pFont);
        const auto clampW = [](int v) { return WORD(std::clamp(v, 0, 0xFFFF)); };
        f->rec.wAscent = clampW(conv.ToVertQMUs(m.nAscent));
        f->rec.wDescent = clampW(conv.ToVertQMUs(m.nDescent));
        // The sum is taken as int before the cap, so 60000 + 10000 gives 65535 instead of wrapping
        // to 4464.
        f->rec.wHeight = WORD(std::min(0xFFFF, f->rec.wAscent + f->rec.wDescent));
        f->rec.wInternalLeading = clampW(conv.ToVertQMUs(m.nInternalLeading));
    }
    f->rec.wSize = wSize;
    // One slot for each value of a BYTE set number, so widths[bSet] needs no range check.
    f->widths.resize(256);
    // Records are held by pointer, so a record returned by EngFontLock keeps its address when this
    // vector grows.
    c->fonts.push_back(std::move(f));
    *pwHandle = WORD(c->fonts.size() - 1);
    return 0;
}

}  // namespace

// The font document must outlive the context, since each font's use is given back to it here.
ENGFONTCTX::~ENGFONTCTX()
{
    for (auto& f : fonts)
        if (f->pFont != nullptr && pDoc != nullptr)
            pDoc->DeleteActualFont(f->pFont);
}

WORD EngFontRegisterFace(ENGFONTCTX* c, const OFTFontDescriptor& desc)
{
    // The whole descriptor is compared, its size and the characters after the end of a name
    // included, so descriptors should start zeroed, as in EngFontDescFromEntry.
    for (size_t i = 0; i < c->faces.size(); ++i)
        if (std::memcmp(&c->faces[i], &desc, sizeof(desc)) == 0)
            return WORD(i);
    if (c->faces.size() >= kEngNoFont)
        return kEngNoFont;
    c->faces.push_back(desc);
    return WORD(c->faces.size() - 1);
}

int EngFontSelectFace(ENGFONTCTX* c, WORD wFace, WORD wSize, WORD* pwHandle)
{
    if (c == nullptr || c->pDoc == nullptr || wFace >= c->faces.size() || wSize == 0)
        return 1;
    for (size_t i = 0; i < c->fonts.size(); ++i) {
        const ENGGFXFONT& f = *c->fonts[i];
        if (f.wFace == wFace && f.wSize == wSize && f.wAttrs == 0) {
            *pwHandle = WORD(i);
            return 0;
        }
    }
    // A copy takes the size, leaving the registered descriptor as it was for requests at other
    // sizes.
    OFTFontDescriptor desc = c->faces[wFace];
    desc.fSize = float(wSize);
    desc.nSizeUnits = kOftSizeUnitsQMU;
    CActualFont* pFont = c->pDoc->GetActualFont(desc, 0);
    if (pFont == nullptr)
        return 1;
    return AddFont(c, pFont, wFace, wSize, 0, pwHandle);
}

int EngFontSelectVariant(ENGFONTCTX* c, WORD wHandle, WORD wAttrs, WORD* pwHandle)
{
    const ENGGFXFONT* base = Font(c, wHandle);
    if (base == nullptr)
        return 1;
    wAttrs &= kEngFontAttrMask;
    *pwHandle = wHandle;
    if (wAttrs == 0 || wAttrs == base->wAttrs)
        return 0;
    for (size_t i = 0; i < c->fonts.size(); ++i) {
        const ENGGFXFONT& f = *c->fonts[i];
        if (f.wFace == base->wFace && f.wSize == base->wSize && f.wAttrs == wAttrs) {
            *pwHandle = WORD(i);
            return 0;
        }
    }
    // Each attribute asked in turn of the font the one before gave.
    CActualFont* pFont = base->pFont;
    // The base font's use belongs to its record and must not be released here; only fonts obtained
    // in this loop may be.
    bool fOwned = false;
    // For 0x1100, italic (i = 1) is asked of the base font, then bold (i = 5) of the italic one,
    // which is released once the bold italic is held. An attribute the library refuses is skipped
    // and the chain goes on from the last font.
    for (int i = 0; i < 9; ++i) {
        if ((wAttrs & (0x80u << i)) == 0)
            continue;
        QMFMAFC req{};
        req.b[0] = kAttrVariants[i].kind;
        req.b[1] = kAttrVariants[i].code;
        CActualFont* pNext = c->pDoc->GetAFCFont(pFont, req);
        if (pNext == nullptr)
            continue;
        if (fOwned)
            c->pDoc->DeleteActualFont(pFont);
        pFont = pNext;
        fOwned = true;
    }
    if (!fOwned)
        return 0;
    // A new record carries all the bits asked for, refused ones too, so the same request is found
    // by the search above next time.
    return AddFont(c, pFont, base->wFace, base->wSize, wAttrs, pwHandle);
}

const ENGFONTRECORD* EngFontLock(ENGFONTCTX* c, WORD wHandle)
{
    ENGGFXFONT* f = Font(c, wHandle);
    return f != nullptr ? &f->rec : nullptr;
}

CActualFont* EngFontActual(ENGFONTCTX* c, WORD wHandle)
{
    ENGGFXFONT* f = Font(c, wHandle);
    return f != nullptr ? f->pFont : nullptr;
}

int EngFontLoadWidths(ENGFONTCTX* c, WORD wHandle, BYTE bSet)
{
    ENGGFXFONT* f = Font(c, wHandle);
    if (f == nullptr)
        return 1;
    auto& table = f->widths[bSet];
    if (table != nullptr)
        return 0;
    auto t = std::make_unique<std::array<int, 256>>();
    t->fill(0);
    // The widths of a set are those of the font's variant for the set (set 0: the font).
    CActualFont* pSetFont = f->pFont;
    if (bSet != 0) {
        QMFMAFC req{};
        req.b[0] = kAfcSet;
        req.b[2] = bSet;
        pSetFont = c->pDoc->GetAFCFont(f->pFont, req);
    }
    // With no font for the set, the zero-filled table is still stored, so the library isn't asked
    // again.
    if (pSetFont != nullptr) {
        c->pDoc->GetFontWidthsInUnits(pSetFont, t->data(), 256);
        if (pSetFont != f->pFont)
            c->pDoc->DeleteActualFont(pSetFont);
    }
    table = std::move(t);
    return 0;
}

int EngFontSetCodePage(ENGFONTCTX* c, WORD wHandle, WORD wCodePage)
{
    ENGGFXFONT* f = Font(c, wHandle);
    if (f == nullptr)
        return 1;
    f->rec.wCodePage = wCodePage;
    return 0;
}

int EngFontDescFromEntry(const FONTENTRY& entry, WORD wSize, OFTFontDescriptor* pDesc)
{
    OFTFontDescriptor d{};
    FntJoinNames(entry, d.szFace, kOftFaceChars);
    // On this failure the caller's descriptor is left untouched.
    if (d.szFace[0] == 0)
        return 1;
    std::copy(std::begin(entry.abHeader), std::end(entry.abHeader), d.desc);
    d.fSize = float(wSize);
    d.nSizeUnits = kOftSizeUnitsQMU;
    *pDesc = d;
    return 0;
}

int EngFontCharWidth(ENGFONTCTX* c, WORD wHandle, WCHAR16 ch, LONG* plWidth)
{
    ENGGFXFONT* f = Font(c, wHandle);
    // The character test comes first, so no table is loaded for a missing character. For 0x0141
    // the set is 1 and the code 0x41.
    if (f == nullptr || !c->pDoc->HasCharacter(f->pFont, ch) || EngFontLoadWidths(c, wHandle, BYTE(ch >> 8)) != 0)
        return 1;
    *plWidth = (*f->widths[BYTE(ch >> 8)])[ch & 0xFF];
    return 0;
}

int EngFontNextFallback(ENGFONTCTX* c, WORD wHandle, WCHAR16 ch, WORD* pwHandle)
{
    const ENGGFXFONT* f = Font(c, wHandle);
    if (f == nullptr)
        return 1;
    CActualFont* pNext = c->pDoc->GetSubstituteFont(f->pFont, ch);
    if (pNext == nullptr)
        return 1;
    // A new fallback record is filed under the replaced font's face, size and attributes. Searches
    // take the first match, so they still stop no later than the original.
    const WORD wFace = f->wFace, wSize = f->wSize, wAttrs = f->wAttrs;
    return AddFont(c, pNext, wFace, wSize, wAttrs, pwHandle);
}
