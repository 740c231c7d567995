// fontpacket.cpp: the font packet of a Font command's parameters: the entry built from the
// parameters, found or listed with its packet, a new packet's descriptor completed from the
// library font it opens.
#include "boxes/fontpacket.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/strpool.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcmds.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

// The Font command's parameters: 0 Name, 1 Family, then one byte each.
constexpr int kParamFamily = 1;
// Where the byte parameters 2 to 7 (Attributes, Weight, Width, Source, Type, CharacterSet) go
// in the descriptor: the library keeps the character set before the type.
constexpr UINT kByteParamAt[] = {kOftDescAttributes, kOftDescWeight, kOftDescWidth,
                                 kOftDescSource,     kOftDescType,   kOftDescCharSet};
constexpr int kFirstByteParam = 2;

// The parameter i is given: inside the count the caller names and filled in the token.
bool Given(const CQMToken& tok, int nParams, int i)
{
    return i < nParams && UINT(i) < tok.m_cParams && tok.HasParam(UINT(i));
}

// Puts the given values over the header: the family word when parameter 1 is an integer or
// enumeration cell, each given byte parameter.
void PutGivenValues(const CQMToken& tok, int nParams, BYTE* pHeader)
{
    if (Given(tok, nParams, kParamFamily) && (tok.IsParamIntType(kParamFamily) || tok.IsParamEnum(kParamFamily)))
        WdsPutU16(pHeader + kOftDescFamily, WORD(tok.GetParamShort(kParamFamily)));
    for (int i = 0; i < int(std::size(kByteParamAt)); ++i) {
        if (Given(tok, nParams, kFirstByteParam + i))
            pHeader[kByteParamAt[i]] = tok.GetParamByte(UINT(kFirstByteParam + i));
    }
}

// Completes a new entry's header from the library font its descriptor opens: the font's own
// descriptor bytes, with the command's given values put back. Nothing changes when no font can
// be opened (no font document, no face).
void CompleteFromLibrary(FONTENTRY* pEntry, const CQMToken& tok, int nParams, WORD wSize, BYTE bValue, int nAngle)
{
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    AFONTREC rec{};
    if (pDoc == nullptr || FntOpenActualFont(*pEntry, wSize, bValue, WORD(nAngle), &rec, 0) == 0)
        return;
    OFTFontDescriptor d{};
    if (rec.font != nullptr && pDoc->GetFontDescriptor(rec.font, &d)) {
        std::copy(std::begin(d.desc), std::end(d.desc), pEntry->abHeader);
        PutGivenValues(tok, nParams, pEntry->abHeader);
    }
    if (rec.font != nullptr)
        pDoc->DeleteActualFont(rec.font);
}

// Writes the entry's packet image over packet wId. False when the image cannot be made or
// written (the packet keeps what it had).
bool RewritePacket(const FONTENTRY& entry, WORD wId, PFXAREA* pArea)
{
    std::vector<BYTE> image(EngFontPacketSize(&entry));
    if (image.empty() || EngFontRecordToPacket(&entry, image.data(), UINT(image.size())) != image.size())
        return false;
    if (setPrefixSize(pArea, wId, LONG(image.size())) != 0)
        return false;
    return writePrefixData(pArea, wId, 0, image.data(), LONG(image.size())) == LONG(image.size());
}

}  // namespace

int BoxFontEntryFromParams(const CQMToken* pToken, int nParams, FONTENTRY* pEntry)
{
    *pEntry = FONTENTRY{};
    if (pToken == nullptr || !Given(*pToken, nParams, 0) || !pToken->ParamIsString(0))
        return 0;
    const auto* pwzFace = static_cast<const WCHAR16*>(pToken->ParamPointer(0));
    if (pwzFace == nullptr || pwzFace[0] == 0)
        return 0;
    // The face, then the empty style and the two empty texts, 16-bit, low byte first.
    std::vector<BYTE> names;
    for (const WCHAR16* p = pwzFace; *p != 0; ++p) {
        names.push_back(BYTE(*p));
        names.push_back(BYTE(*p >> 8));
    }
    names.insert(names.end(), kEngFontEmptyNames, 0);   // the face's terminator and three empty texts
    if (names.size() > kEngPoolMaxData)
        return 0;
    PutGivenValues(*pToken, nParams, pEntry->abHeader);
    return EngStringPoolIntern(nullptr, names.data(), UINT(names.size()), &pEntry->names, TRUE);
}

WORD BoxFontPacketFromParams(const CQMToken* pToken, int nParams, WORD wSize, BYTE bValue, int nAngle, BOOL* pfOwnUse)
{
    if (pfOwnUse != nullptr)
        *pfOwnUse = FALSE;
    PFXAREA* pArea = g_eng.pfx.pArea;
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    FONTENTRY entry{};
    WORD iEntry = 0;
    const int nFound = pArea == nullptr || BoxFontEntryFromParams(pToken, nParams, &entry) == 0
                           ? 2
                           : EngFontPacketGetOrAdd(&entry, &iEntry, pList, pArea);
    if (nFound == 2)
        return FntChannelPacket(g_fntCmd.secondFontMode != 0);
    const WORD wId = entry.wPacketId;
    if (nFound == 0) {
        // An equal font is listed with its packet: the caller's use is one more of it.
        if (incrementPrefixCount(pArea, wId) != 0)
            return FntChannelPacket(g_fntCmd.secondFontMode != 0);
    } else {
        // A new packet: its descriptor is completed from the font it opens, in the list and in
        // the packet alike.
        CompleteFromLibrary(&entry, *pToken, nParams, wSize, bValue, nAngle);
        auto* pListed = static_cast<FONTENTRY*>(DAMlock(pList, iEntry));
        if (pListed != nullptr)
            std::copy(std::begin(entry.abHeader), std::end(entry.abHeader), pListed->abHeader);
        (void)RewritePacket(entry, wId, pArea);
    }
    if (pfOwnUse != nullptr)
        *pfOwnUse = TRUE;
    return wId;
}
