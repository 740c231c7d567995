// styledefs.cpp: creating a named style and editing its definition: the name checks, the kinds
// and flags a style gets, the codes taken from the current formatting, and the style edit with
// its copy of the definition as it was.
#include "codes/styledefs.h"

#include "codes/styletree.h"
#include "commands/cmdframe.h"
#include "commands/counters.h"
#include "commands/subdocstate.h"
#include "core/token.h"
#include "engine/brackets.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/codeat.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/pairdelete.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/styleonoff.h"
#include "engine/stylepackets.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "core/qmexception.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

#include "cmdnumbers.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

STYEDIT* g_pStyEdit = nullptr;
BYTE g_bStyNewStyleSetting = 0;

namespace {

constexpr BYTE kSdAttrCode = 0xF2;        // a one-byte attribute code: 0xF2, bit, 0xF2
constexpr UINT kSdAttrCodeSize = 3;
constexpr BYTE kSdKindOutline = 255;      // the cached kind of an outline style
constexpr LONG kSdCreateFromCurrent = 1;
constexpr LONG kSdCreateBullet = 2;
constexpr BYTE kSdOutlineType = '1';
constexpr BYTE kSdFlagSystem = 0x02;      // a style's flags: a system style
constexpr BYTE kSdFlagVariable = 0x80;    // a style's flags: a document variable, hidden
constexpr LONG kSdOutlineNameAt = 47;     // an outline style's name in its packet
constexpr size_t kSdNameChars = 265;      // a name read from a packet: at most 530 bytes
constexpr LONG kSdCreateNumber = 3;
constexpr LONG kSdCreateOutline = 4;
constexpr LONG kSdCreateFromCurrentHs = 5;

// A name or system style number parameter as text; empty when the cell is missing.
std::u16string SdNameParam(const CQMToken* pToken, UINT i)
{
    if (!pToken->HasParam(i))
        return {};
    if (pToken->ParamIsString(i)) {
        const auto* pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(i));
        std::u16string s;
        for (size_t c = 0; pwz != nullptr && pwz[c] != 0 && c < 255; ++c)
            s.push_back(char16_t(pwz[c]));
        return s;
    }
    // The integer 0 is no style (the style lists' no-style entry), not a packed number.
    if (pToken->ParamValue(i) == 0)
        return {};
    WCHAR16 wz[2] = {};
    PfxPackedName(UINT(pToken->ParamValue(i)), wz);
    return wz[0] != 0 ? std::u16string(1, char16_t(wz[0])) : std::u16string();
}

LPCWSTR16 SdW(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}

char16_t SdFold(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

bool SdSameName(const std::u16string& a, const WCHAR16* pwzB)
{
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (pwzB[i] == 0 || SdFold(a[i]) != SdFold(char16_t(pwzB[i])))
            return false;
    }
    return pwzB[i] == 0;
}

// Whether the name is a system style's: its packed number, or the name text of a number.
bool SdIsReserved(const std::u16string& name)
{
    UINT uNumber = 0;
    if (PfxPackedSystemNumber(SdW(name), &uNumber) != 0)
        return true;
    auto check = [&](UINT u) {
        WCHAR16 wz[kPfxNameBuffer] = {};
        PfxSystemNameText(u, wz);
        return wz[0] != 0 && u >= kPfxSystemTextFirst && SdSameName(name, wz);
    };
    for (UINT u = 16; u <= 126; ++u) {
        if (check(u))
            return true;
    }
    return check(236) || check(237);
}

void SdNotice(WORD w)
{
    (void)EngQueueNoticeCode(w);
}

// The codes of a style from the current formatting: the attributes in force, one code each.
std::vector<BYTE> SdCodesFromCurrent(BYTE bKind)
{
    std::vector<BYTE> codes;
    if (bKind != kStyKindCharacter && bKind != kStyKindParagraph)
        return codes;
    StyAppendAttributeCodes(&codes, g_fmt.wAttrMask);
    return codes;
}

// Writes the record and its codes as style packet *pwId (0: a new one) through the work buffer.
int SdWrite(STYRECORD* pRec, const std::vector<BYTE>& codes, WORD* pwId, BOOL bClearMark)
{
    if (EngAllocWorkBuffer() != 0 || codes.size() > kEngWorkBufferSize)
        return kStyNoticeNoMemory;
    if (!codes.empty())
        std::memcpy(g_eng.pWorkBuffer, codes.data(), codes.size());
    return PfxStyleWrite(*pwId, pRec, pwId, bClearMark);
}

void SdTakeLink(const STYRECORD& rec)
{
    if (rec.awLead[1] != 0 && PfxBoundArea() != nullptr)
        (void)incrementPrefixCount(PfxBoundArea(), rec.awLead[1]);
}

void SdDropLink(const STYRECORD& rec)
{
    if (rec.awLead[1] != 0 && PfxBoundArea() != nullptr)
        (void)deletePrefix(PfxBoundArea(), rec.awLead[1]);
}

// The codes of a numbered (or outline) style: a counter named after the style (found, or made by
// CounterCreate) is shown and raised at the style's start and raised again at its end. Area 2:
// the counter's display code (0x00DA, naming it), its end (0x01DA), a period and the bullet code
// (0x30E0); area 3: the counter's increment (0x00DB, naming it; for an outline style its data byte
// 0xCC and one byte more, so that the code is the area's 15 bytes). The counter takes one use per
// code that names it. 0, or the notice to report.
int SdCounterCodes(const std::u16string& name, bool bOutline, STYRECORD* pRec, std::vector<BYTE>* pCodes)
{
    WCHAR16 wz[kEdtCounterNameChars + 1] = {};
    for (size_t i = 0; i < name.size() && i < kEdtCounterNameChars; ++i)
        wz[i] = WCHAR16(name[i]);
    COUNTERDEF def{};
    WORD wCounter = EdtFindCounterByName(&def, wz);
    if (wCounter == 0) {
        CQMToken tok(kCmdCounterCreate);
        if (tok.SetParamCount(1) == 0 || tok.SetParamString(0, wz) == 0)
            return kStyNoticeNoMemory;
        (void)EdtCounterCommand(&tok);
        wCounter = EdtFindCounterByName(&def, wz);
        if (wCounter == 0)
            return kStyNoticeNoMemory;
    }
    const BYTE bStart = 0;
    const BYTE bEnd = bOutline ? 0xCC : 0;
    const std::vector<BYTE> display = EngVarCodeMake(VARCODEDEF{0xDA, 0x00, 0x83, &wCounter, 1, &bStart, 1});
    const std::vector<BYTE> displayEnd = EngVarCodeMake(VARCODEDEF{0xDA, 0x01, 0x03});
    const std::vector<BYTE> bullet = EngVarCodeMake(VARCODEDEF{0xE0, 0x30, 0});
    const std::vector<BYTE> raise = EngVarCodeMake(VARCODEDEF{0xDB, 0x00, 0x80, &wCounter, 1, &bEnd, 1, bOutline ? 1u : 0u});
    pCodes->clear();
    for (const std::vector<BYTE>* p : {&display, &displayEnd})
        pCodes->insert(pCodes->end(), p->begin(), p->end());
    pCodes->push_back(BYTE('.'));
    pCodes->insert(pCodes->end(), bullet.begin(), bullet.end());
    pRec->acbSection[1] = DWORD(pCodes->size());
    pCodes->insert(pCodes->end(), raise.begin(), raise.end());
    pRec->acbSection[2] = DWORD(raise.size());
    if (bOutline)
        pRec->bKind = kStyKindCharacter;
    // The counter lives where the counter commands keep counters: the document's area.
    for (int i = 0; i < 2; ++i)
        (void)incrementPrefixCount(g_eng.pfx.pArea, wCounter);
    return 0;
}

// The open style edit, or null with notice 20 queued.
STYEDIT* SdOpenEdit()
{
    if (g_pStyEdit == nullptr)
        SdNotice(kStyNoticeNotNow);
    return g_pStyEdit;
}

}   // namespace

StyLibraryScope::StyLibraryScope(CQMToken* pToken, UINT i)
{
    const BYTE cBefore = BYTE(g_eng.pfxStack.cEntries);
    m_nResult = EngPushContextFromParam(i, pToken, pToken->m_cParams);
    m_bPushed = g_eng.pfxStack.cEntries > cBefore;
}

StyLibraryScope::~StyLibraryScope()
{
    if (m_bPushed)
        EngPopDocumentContext();
}

std::vector<BYTE> StyCodesFromCurrent(BYTE bKind)
{
    return SdCodesFromCurrent(bKind);
}

std::u16string StyNameParam(const CQMToken* pToken, UINT i)
{
    return SdNameParam(pToken, i);
}

int StyWriteStyle(STYRECORD* pRec, const std::vector<BYTE>& codes, WORD* pwId, BOOL bClearMark)
{
    return SdWrite(pRec, codes, pwId, bClearMark);
}

void StyRestateInText(WORD wId, const std::vector<BYTE>& oldOn, const std::vector<BYTE>& oldOff)
{
    if (EngRestateStyleCodes(wId, oldOn, oldOff) != 0)
        g_eng.bEditFlags |= kEngEditFlagReformat;
}

bool StyReadStyleCodes(WORD wId, const STYRECORD& rec, std::vector<BYTE>* pCodes)
{
    DWORD cb = 0;
    for (DWORD c : rec.acbSection)
        cb += c;
    pCodes->clear();
    if (cb > kEngWorkBufferSize || PfxBoundArea() == nullptr)
        return false;
    pCodes->assign(cb, 0);
    const LONG lAt = kPfxStyleHeaderBytes + LONG(rec.cbName);
    return cb == 0 || readPrefixData(PfxBoundArea(), wId, lAt, pCodes->data(), LONG(cb)) == LONG(cb);
}

void StyKindOfType(LONG lType, BYTE* pbKind, BYTE* pbAutomatic)
{
    *pbAutomatic = 0;
    switch (lType) {
    case 1: *pbKind = kStyKindOpen; return;
    case 2: *pbKind = kStyKindCharacter; return;
    case 4: *pbKind = kStyKindParagraph; *pbAutomatic = kStyFlagAutomatic; return;
    case 6: *pbKind = kStyKindCharacter; *pbAutomatic = kStyFlagAutomatic; return;
    default: *pbKind = kStyKindParagraph; return;
    }
}

BYTE StyNewStyleFlags(BYTE bKind)
{
    const BYTE bFlags = g_bStyNewStyleSetting != 0 ? 0x14 : 0x1C;
    return bKind == kStyKindCharacter ? BYTE(bFlags & kStyFlagEnterMask) : bFlags;
}

int StyDefSetText(STYRECORD* pRec, LPCWSTR16 pwzName, LPCWSTR16 pwzDescription)
{
    size_t cchName = 0;
    while (pwzName[cchName] != 0)
        ++cchName;
    // The name, its terminator and at least an empty description must fit.
    const size_t cbName = (cchName + 1) * 2;
    if (cchName == 0 || cbName + 2 > kStyRecordNameText)
        return kStyNoticeNameTaken;
    size_t cchDesc = 0;
    while (pwzDescription != nullptr && pwzDescription[cchDesc] != 0)
        ++cchDesc;
    cchDesc = std::min(cchDesc, (kStyRecordNameText - cbName) / 2 - 1);
    std::memset(pRec->abNameText, 0, sizeof pRec->abNameText);
    for (size_t i = 0; i < cchName; ++i)
        WdsPutU16(pRec->abNameText + 2 * i, pwzName[i]);
    for (size_t i = 0; i < cchDesc; ++i)
        WdsPutU16(pRec->abNameText + cbName + 2 * i, pwzDescription[i]);
    pRec->wSecondName = WORD(cbName);
    pRec->cbName = DWORD(cbName + (cchDesc + 1) * 2);
    return 0;
}

std::u16string StyDefName(const STYRECORD& rec)
{
    std::u16string s;
    const size_t cb = std::min<size_t>(rec.wSecondName, kStyRecordNameText);
    for (size_t i = 0; i + 1 < cb; i += 2) {
        const WCHAR16 c = WdsGetU16(rec.abNameText + i);
        if (c == 0)
            break;
        s.push_back(char16_t(c));
    }
    return s;
}

std::u16string StyDefDescription(const STYRECORD& rec)
{
    std::u16string s;
    const size_t cbEnd = std::min<size_t>(rec.cbName, kStyRecordNameText);
    for (size_t i = rec.wSecondName; i + 1 < cbEnd; i += 2) {
        const WCHAR16 c = WdsGetU16(rec.abNameText + i);
        if (c == 0)
            break;
        s.push_back(char16_t(c));
    }
    return s;
}

WORD StyFindStyleByName(LPCWSTR16 pwzName, WORD wExcluded)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || pwzName == nullptr || pwzName[0] == 0)
        return 0;
    // The whole name from each style packet: the cached names are cut short.
    const BYTE type = kPfxStyleType;
    for (DWORD id = getPrefixList(pArea, &type, 1, 1); id != 0; id = getPrefixList(pArea, &type, 1, id + 1)) {
        STYRECORD rec{};
        if (id == wExcluded || PfxReadEntryDescriptor(id, &rec) != 0)
            continue;
        if (SdSameName(StyDefName(rec), pwzName))
            return WORD(id);
    }
    // Outline definitions by their cached names.
    const WORD wFound = PfxFindFontByName(pwzName);
    return wFound != wExcluded ? wFound : WORD(0);
}

int StyCheckStyleName(LPCWSTR16 pwzName, WORD wExcluded)
{
    if (StyFindStyleByName(pwzName, wExcluded) != 0)
        return kStyNoticeNameTaken;
    std::u16string name;
    for (size_t i = 0; pwzName[i] != 0; ++i)
        name.push_back(char16_t(pwzName[i]));
    return SdIsReserved(name) ? kStyNoticeNameTaken : 0;
}

void StyAppendAttributeCodes(std::vector<BYTE>* pCodes, WORD wAttrs)
{
    for (BYTE n = 0; n < 16; ++n) {
        if ((wAttrs & (1u << n)) == 0)
            continue;
        // Below the limit less one code, so the code added never passes it.
        if (pCodes->size() >= kStyCodesMax - kSdAttrCodeSize)
            return;
        pCodes->insert(pCodes->end(), {kSdAttrCode, n, kSdAttrCode});
    }
}

void StyEditFree()
{
    STYEDIT* p = g_pStyEdit;
    if (p == nullptr)
        return;
    SdDropLink(p->def);
    SdDropLink(p->backup);
    delete p;
    g_pStyEdit = nullptr;
    g_styTree.bStyleEdit &= BYTE(~0x04);
}

// ---- Commands ----------------------------------------------------------------------------------

int StyleCreate(CQMToken* pToken)
{
    if (g_pStyEdit != nullptr || (g_styTree.bStyleEdit & 0x02) != 0) {
        SdNotice(kStyNoticeEditOpen);
        return 0;
    }
    const StyLibraryScope library(pToken, 3);
    if (!library.ok())
        return 0;
    const std::u16string name = SdNameParam(pToken, 0);
    const bool bFlagInteger = pToken->HasParam(2) && !pToken->ParamIsString(2);
    const LONG lCreate = bFlagInteger ? pToken->ParamValue(2) : 0;
    int nError = 0;
    STYRECORD rec{};
    std::vector<BYTE> codes;
    if (name.empty()) {
        // Nothing to create.
    } else if (StyCheckStyleName(SdW(name), 0) != 0) {
        // A style that exists already is what a caller making bullet, number or outline styles
        // wants: nothing is made and nothing reported.
        nError = lCreate > 1 ? 0 : kStyNoticeNameTaken;
    } else {
        BYTE bKind = kStyKindParagraph, bAuto = 0;
        StyKindOfType(pToken->HasParam(1) ? pToken->ParamValue(1) : 0, &bKind, &bAuto);
        rec.bKind = bKind;
        rec.bFlags = BYTE(StyNewStyleFlags(bKind) | bAuto);
        nError = StyDefSetText(&rec, SdW(name), nullptr);
        if (nError == 0 && EngAllocWorkBuffer() != 0)
            nError = kStyNoticeNoMemory;
        if (nError == 0 && (lCreate == kSdCreateFromCurrent || lCreate == kSdCreateFromCurrentHs)) {
            codes = SdCodesFromCurrent(bKind);
            if (lCreate == kSdCreateFromCurrent)
                rec.bFlags |= kStyFlagAutomatic;
        } else if (nError == 0 && lCreate == kSdCreateBullet) {
            // The bullet: the name's first character, then the bullet code (0x30E0, no data).
            const char16_t c = name[0];
            if (c < 0x80)
                codes.push_back(BYTE(c));
            else
                codes.insert(codes.end(), {0xF0, BYTE(c), BYTE(c >> 8), 0xF0});
            const std::vector<BYTE> bullet = EngVarCodeMake(VARCODEDEF{0xE0, 0x30, 0});
            codes.insert(codes.end(), bullet.begin(), bullet.end());
            rec.acbSection[1] = DWORD(codes.size());
        } else if (nError == 0 && (lCreate == kSdCreateNumber || lCreate == kSdCreateOutline)) {
            nError = SdCounterCodes(name, lCreate == kSdCreateOutline, &rec, &codes);
        }
        if (nError == 0) {
            if (lCreate != kSdCreateBullet && lCreate != kSdCreateNumber && lCreate != kSdCreateOutline)
                rec.acbSection[0] = DWORD(codes.size());
            WORD wId = 0;
            nError = SdWrite(&rec, codes, &wId, FALSE);
        }
    }
    if (nError != 0)
        SdNotice(WORD(nError));
    return 0;
}

int StyleEditBegin(CQMToken* pToken)
{
    if (g_pStyEdit != nullptr || (g_styTree.bStyleEdit & 0x02) != 0) {
        SdNotice(kStyNoticeEditOpen);
        return 0;
    }
    const StyLibraryScope library(pToken, 1);
    if (!library.ok())
        return 0;
    const std::u16string name = SdNameParam(pToken, 0);
    int nError = 0;
    if (!name.empty()) {
        WORD wId = 0;
        BYTE bKind = 0;
        nError = PfxFontGetOrAdd(SdW(name), &wId, &bKind);
        if (nError == 0 && bKind == kSdKindOutline)
            nError = kStyNoticeOutline;
        auto* p = nError == 0 ? new (std::nothrow) STYEDIT{} : nullptr;
        if (nError == 0 && p == nullptr)
            nError = kStyNoticeNoMemory;
        if (p != nullptr && PfxReadEntryDescriptor(wId, &p->def) != 0)
            nError = kStyNoticeNoMemory;
        if (p != nullptr && nError == 0 && !StyReadStyleCodes(wId, p->def, &p->codes))
            nError = kStyNoticeNoMemory;
        if (p != nullptr && nError == 0) {
            p->wId = wId;
            p->bLibrary = BYTE(pToken->HasParam(1) && !pToken->ParamIsString(1) ? pToken->ParamValue(1) : 0);
            p->backup = p->def;
            p->backupCodes = p->codes;
            // The copy holds a use of the link of its own, given back with it.
            SdTakeLink(p->backup);
            g_pStyEdit = p;
            g_styTree.bStyleEdit |= 0x04;
        } else {
            delete p;
        }
    }
    if (nError != 0)
        SdNotice(WORD(nError));
    return 0;
}

namespace {

constexpr BYTE kSdStylesEdited = 0x02;      // g_styTree.bStyleEdit: styles are being edited
constexpr BYTE kSdEditOpen = 0x04;          // a style edit is open
constexpr BYTE kSdParagraphCodes = 0x10;    // the codes edited are a paragraph style's
constexpr UINT kSdSections = kStyRecordSections;
constexpr UINT kSdShownWithoutOff = 2;      // the on codes: sections 1 and 2

// The open codes edit: the sub-document, the markers at the boundaries of the sections shown,
// the sections kept aside, and the edit flags as they were.
struct SDCODESEDIT {
    DOCSTATE* hSubDoc = nullptr;
    DOCSTATE* hParent = nullptr;
    UINT cShown = 0;                        // sections shown in the text
    BYTE ahMarks[kSdSections - 1] = {};     // after sections 1 .. cShown - 1
    BYTE hOwnStart = kEngMarkNone;          // after the initial codes shown ahead, when shown
    std::vector<BYTE> initial;              // the initial codes shown ahead, as they were shown
    std::vector<BYTE> hidden;               // the codes of the sections not shown
    BYTE bFlagsBefore = 0;
    bool fOwnBuffer = false;
};
SDCODESEDIT* g_pSdCodesEdit = nullptr;

// The document's initial codes, shown ahead of another style's own in its codes edit: the on
// codes of the initial-codes style; none for that style itself, or when the document has none.
std::vector<BYTE> SdInitialCodesAhead(WORD wEdited)
{
    const WORD wInitial = EngSystemStyleId(kPfxInitialCodesStyle);
    if (wInitial == 0 || wInitial == wEdited)
        return {};
    return PfxStyleOnCodes(PfxBoundArea(), wInitial);
}

// The codes present in a codes edit's text: the deletion brackets, and the codes they keep for
// undo, are the edit's own and not the style's (copied into a document they would take part in
// its undo). Each offset in *pBounds (ascending) becomes the present codes' length before it.
std::vector<BYTE> SdPresentCodes(const std::vector<BYTE>& all, std::vector<DWORD>* pBounds)
{
    std::vector<BYTE> out;
    std::vector<DWORD> none;
    std::vector<DWORD>& bounds = pBounds != nullptr ? *pBounds : none;
    size_t iBound = 0;
    const auto settle = [&](size_t at) {
        for (; iBound < bounds.size() && bounds[iBound] <= at; ++iBound)
            bounds[iBound] = DWORD(out.size());
    };
    int nKept = 0;
    size_t at = 0;
    while (at < all.size()) {
        settle(at);
        const UINT cb = EngRawCodeSize(all.data() + at, all.size() - at);
        if (cb == 0)
            break;   // a damaged code ends the codes
        if (all[at] == kCodeBracket && cb == kEngBracketSize) {
            if (all[at + 1] == kEngBrOpen)
                ++nKept;
            else if (all[at + 1] == kEngBrClose && nKept > 0)
                --nKept;
        } else if (nKept == 0) {
            out.insert(out.end(), all.begin() + ptrdiff_t(at), all.begin() + ptrdiff_t(at + cb));
        }
        at += cb;
    }
    for (; iBound < bounds.size(); ++iBound)
        bounds[iBound] = DWORD(out.size());
    return out;
}

void SdCodesEditFree()
{
    SDCODESEDIT* e = g_pSdCodesEdit;
    if (e == nullptr)
        return;
    for (UINT i = 0; i + 1 < e->cShown; ++i)
        EngMarkFree(e->ahMarks[i]);
    if (e->hOwnStart != kEngMarkNone)
        EngMarkFree(e->hOwnStart);
    if (e->fOwnBuffer)
        EngFreeWorkBuffer();
    g_styTree.bStyleEdit = e->bFlagsBefore;
    delete e;
    g_pSdCodesEdit = nullptr;
}

}   // namespace

bool StyCodesEditCurrent()
{
    return g_pSdCodesEdit != nullptr && g_eng.hDocCurrent == g_pSdCodesEdit->hSubDoc;
}

int StyCodesEditLeave()
{
    SDCODESEDIT* e = g_pSdCodesEdit;
    if (e == nullptr)
        return 0;
    STYEDIT* p = g_pStyEdit;
    int nError = 0;
    // Only the codes' own text is left: another text current now (the codes' window gone, or
    // another sub-document entered) is not this edit's to release.
    const bool fCurrent = g_eng.hDocCurrent != nullptr && g_eng.hDocCurrent == e->hSubDoc;
    if (p != nullptr && fCurrent) {
        // The style's own codes start after the initial codes shown ahead; the sections shown
        // end at the markers, the last at the text's end.
        std::vector<DWORD> bounds;
        if (e->hOwnStart != kEngMarkNone) {
            EngMarkSeek(e->hOwnStart);
            bounds.push_back(EngTextCursorOffset());
        }
        for (UINT i = 0; i + 1 < e->cShown; ++i) {
            EngMarkSeek(e->ahMarks[i]);
            bounds.push_back(EngTextCursorOffset());
        }
        std::sort(bounds.begin(), bounds.end());
        const DWORD cbAll = EngTextLength();
        std::vector<BYTE> all(cbAll);
        DWORD cbCopied = cbAll;
        (void)EngTextMoveForwardLong(LONG(cbAll - EngTextCursorOffset()));
        if (cbAll != 0)
            EngTextCopyBefore(all.data(), 0, &cbCopied);
        std::vector<BYTE> present = SdPresentCodes(all, &bounds);
        bounds.push_back(DWORD(present.size()));
        // The initial codes shown ahead are the document's and go back out; a code the edit put
        // among them (typed at the start of the style's own, placed ahead of codes it sorts
        // before) stays with the style. Initial codes edited there are not taken in either.
        size_t iFirst = 0;
        std::vector<BYTE> text;
        if (e->hOwnStart != kEngMarkNone) {
            const DWORD dwOwn = bounds[0];
            std::vector<BYTE> prefix(present.begin(), present.begin() + ptrdiff_t(dwOwn));
            const std::vector<BYTE> shown = SdPresentCodes(e->initial, nullptr);
            const auto it = shown.empty() ? prefix.end() : std::search(prefix.begin(), prefix.end(), shown.begin(), shown.end());
            if (it != prefix.end())
                prefix.erase(it, it + ptrdiff_t(shown.size()));
            else
                prefix.clear();
            text = prefix;
            text.insert(text.end(), present.begin() + ptrdiff_t(dwOwn), present.end());
            // Section ends counted in the style's own codes.
            for (size_t i = 1; i < bounds.size(); ++i)
                bounds[i] = DWORD(bounds[i] - dwOwn + prefix.size());
            iFirst = 1;
        } else {
            text = std::move(present);
        }
        if (cbCopied != cbAll || text.size() + e->hidden.size() > kStyCodesMax) {
            nError = 1;
        } else {
            DWORD dwFrom = 0;
            for (UINT i = 0; i < e->cShown; ++i) {
                const DWORD dwEnd = std::max(bounds[iFirst + i], dwFrom);
                p->def.acbSection[i] = dwEnd - dwFrom;
                dwFrom = dwEnd;
            }
            text.insert(text.end(), e->hidden.begin(), e->hidden.end());
            p->codes = std::move(text);
        }
    }
    SdCodesEditFree();
    if (fCurrent && EngCurrentParent() != nullptr)
        (void)EngSubDocLeaveToParent(/*bSave=*/false);
    EdtFollowSubstructEdit();
    return nError;
}

int StyleCodes(CQMToken* pToken)
{
    STYEDIT* p = SdOpenEdit();
    if (p == nullptr)
        return 0;
    if (g_pSdCodesEdit != nullptr || g_eng.doc.wContextKind == kEngKindStyle) {
        SdNotice(kStyNoticeNotNow);
        return 0;
    }
    const bool bWithOff = pToken != nullptr && pToken->HasParam(0) && !pToken->ParamIsString(0)
                              ? pToken->ParamValue(0) == 1
                              : p->def.acbSection[2] != 0;
    // The codes open at the insertion point: a selection ends first (it stayed on in the text
    // behind the codes and came back with it).
    if (g_eng.hDocCurrent != nullptr && g_eng.doc.wSelection != 0) {
        CQMToken end(kCmdSelectOff);
        CmdEndCommand(&end);
    }
    auto* e = new (std::nothrow) SDCODESEDIT{};
    if (e == nullptr || g_eng.hDocCurrent == nullptr) {
        delete e;
        SdNotice(kStyNoticeNoMemory);
        return 0;
    }
    // The sections shown: the on codes, and with the off codes every section.
    e->cShown = bWithOff && p->def.bKind != kStyKindOpen ? kSdSections : kSdShownWithoutOff;
    DWORD cbShown = 0;
    for (UINT i = 0; i < e->cShown; ++i)
        cbShown += p->def.acbSection[i];
    cbShown = std::min<DWORD>(cbShown, DWORD(p->codes.size()));
    e->hidden.assign(p->codes.begin() + cbShown, p->codes.end());
    e->bFlagsBefore = g_styTree.bStyleEdit;
    e->hParent = g_eng.hDocCurrent;
    e->hSubDoc = EngSubDocOpenHere(p->wId, kEngKindStyle);
    if (e->hSubDoc == nullptr) {
        delete e;
        return 0;   // the open queued its notice
    }
    // The document's initial codes go ahead of the style's own, so that the style's codes are
    // seen in the formatting they take effect in.
    const std::vector<BYTE> initial = SdInitialCodesAhead(p->wId);
    UINT cMarks = 0;
    bool fOwnMarked = initial.empty();
    try {
        // Each insertion leaves the cursor before what it put in: the style's codes first, then
        // the initial codes ahead of them.
        if (cbShown != 0)
            EngInsertBytes(p->codes.data(), cbShown, 0);
        if (!initial.empty())
            EngInsertBytes(initial.data(), DWORD(initial.size()), 0);
        // A marker at each boundary, after the text is in: the edits move them with the text,
        // and text typed at a boundary goes after its marker, into the section that follows.
        EngTextMoveBackLong(LONG(EngTextCursorOffset()));
        if (!initial.empty()) {
            (void)EngTextMoveForwardLong(LONG(initial.size()));
            e->hOwnStart = EngMarkHere();
            fOwnMarked = e->hOwnStart != kEngMarkNone;
        }
        for (; fOwnMarked && cMarks + 1 < e->cShown; ++cMarks) {
            (void)EngTextMoveForwardLong(LONG(p->def.acbSection[cMarks]));
            e->ahMarks[cMarks] = EngMarkHere();
            if (e->ahMarks[cMarks] == kEngMarkNone)
                break;
        }
    } catch (const CQuillmarkException&) {
    }
    // The cursor at the start of the style's own codes.
    EngTextMoveBackLong(LONG(EngTextCursorOffset()));
    (void)EngTextMoveForwardLong(LONG(std::min<size_t>(initial.size(), EngTextLength())));
    if (!fOwnMarked || cMarks + 1 < e->cShown) {
        for (UINT i = 0; i < cMarks; ++i)
            EngMarkFree(e->ahMarks[i]);
        if (e->hOwnStart != kEngMarkNone)
            EngMarkFree(e->hOwnStart);
        delete e;
        (void)EngSubDocLeaveToParent(/*bSave=*/false);
        SdNotice(kStyNoticeNoMemory);
        return 0;
    }
    e->initial = initial;
    g_pSdCodesEdit = e;
    EdtFollowSubstructEdit();
    g_styTree.bStyleEdit = BYTE((g_styTree.bStyleEdit | kSdStylesEdited |
                                 (p->def.bKind == kStyKindParagraph ? kSdParagraphCodes : 0)) &
                                ~kSdEditOpen);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    return 0;
}

int InitialCodesDoc(CQMToken* /*pToken*/)
{
    CQMToken begin(kCmdStyleEditBegin);
    if (begin.SetParamCount(1) == 0 || begin.SetParamInteger(0, kPfxInitialCodesStyle) == 0)
        return 0;
    (void)begin.Send();
    if (g_pStyEdit == nullptr)
        return 0;
    return StyleCodes(nullptr);
}

int StyleEditEnd(CQMToken* pToken)
{
    STYEDIT* p = g_pStyEdit;
    if (p == nullptr)
        return 0;
    // Codes still being edited go back into the edit first.
    if (g_pSdCodesEdit != nullptr && StyCodesEditLeave() != 0)
        SdNotice(kStyNoticeNoMemory);
    const bool bSave = pToken->HasParam(0) && pToken->ParamValue(0) == 1;
    int nError = 0;
    if (EngPushDocumentContext(p->bLibrary) == 0) {
        // The copy not kept gives back its use of the link; the kept one's use passes to the
        // packet written.
        if (bSave) {
            SdDropLink(p->backup);
            p->backup = STYRECORD{};
        } else {
            SdDropLink(p->def);
            p->def = p->backup;
            p->codes = p->backupCodes;
            p->backup = STYRECORD{};
        }
        STYRECORD kept = p->def;
        p->def = STYRECORD{};
        WORD wId = p->wId;
        const std::vector<BYTE> oldOn = EngStyleOnCodes(wId);
        const std::vector<BYTE> oldOff = EngStyleOffCodes(wId);
        nError = SdWrite(&kept, p->codes, &wId, bSave ? TRUE : FALSE);
        EngPopDocumentContext();
        // A style of the document: the text in the style takes its codes as saved.
        if (nError == 0 && p->bLibrary == 0)
            StyRestateInText(wId, oldOn, oldOff);
    }
    StyEditFree();
    if (nError != 0)
        SdNotice(WORD(nError));
    return 0;
}

int StyleRename(CQMToken* pToken)
{
    STYEDIT* p = SdOpenEdit();
    if (p == nullptr)
        return 0;
    const std::u16string name = SdNameParam(pToken, 0);
    if (name.empty())
        return 0;
    const std::u16string desc = StyDefDescription(p->def);
    int nError = StyCheckStyleName(SdW(name), p->wId);
    if (nError == 0)
        nError = StyDefSetText(&p->def, SdW(name), SdW(desc));
    if (nError != 0)
        SdNotice(WORD(nError));
    return 0;
}

int StyleDescription(CQMToken* pToken)
{
    STYEDIT* p = SdOpenEdit();
    if (p == nullptr)
        return 0;
    const std::u16string desc = pToken->HasParam(0) && pToken->ParamIsString(0) ? SdNameParam(pToken, 0) : std::u16string();
    const std::u16string name = StyDefName(p->def);
    (void)StyDefSetText(&p->def, SdW(name), SdW(desc));
    return 0;
}

int StyleType(CQMToken* pToken)
{
    STYEDIT* p = SdOpenEdit();
    if (p == nullptr || !pToken->HasParam(0))
        return 0;
    BYTE bKind = 0, bAuto = 0;
    StyKindOfType(pToken->ParamValue(0), &bKind, &bAuto);
    p->def.bKind = bKind;
    p->def.bFlags = BYTE((p->def.bFlags & ~kStyFlagAutomatic) | bAuto);
    return 0;
}

int StyleEnterKeySetting(CQMToken* pToken)
{
    STYEDIT* p = SdOpenEdit();
    if (p == nullptr || !pToken->HasParam(0) || p->def.bKind == kStyKindOpen)
        return 0;
    p->def.bFlags = BYTE((p->def.bFlags & ~kStyFlagEnterMask) | (pToken->ParamValue(0) & kStyFlagEnterMask));
    // Enter now acts by itself: the link goes, with the use it held.
    SdDropLink(p->def);
    p->def.awLead[1] = 0;
    return 0;
}

int StyleLinkTo(CQMToken* pToken)
{
    STYEDIT* p = SdOpenEdit();
    if (p == nullptr)
        return 0;
    const std::u16string name = SdNameParam(pToken, 0);
    if (name.empty()) {
        SdNotice(kStyNoticeNotNow);
        return 0;
    }
    WORD wLink = 0;
    BYTE bKind = 0;
    if (const int n = PfxFontGetOrAdd(SdW(name), &wLink, &bKind); n != 0 || wLink == 0) {
        SdNotice(WORD(n != 0 ? n : kPfxErrNoStyle));
        return 0;
    }
    // The new link takes its use before the old one gives its back: linking to the same style
    // again never lets the packet's count touch 0.
    (void)incrementPrefixCount(PfxBoundArea(), wLink);
    SdDropLink(p->def);
    p->def.awLead[1] = wLink;
    return 0;
}

int StyleUpdate(CQMToken* /*pToken*/)
{
    if (g_pStyEdit != nullptr || (g_styTree.bStyleEdit & 0x02) != 0) {
        SdNotice(kStyNoticeEditOpen);
        return 0;
    }
    PFXAREA* pArea = PfxBoundArea();
    auto isStyle = [pArea](WORD w, STYRECORD* pRec) {
        return w != 0 && pArea != nullptr && getPrefixType(pArea, w) == kPfxStyleType && PfxReadEntryDescriptor(w, pRec) == 0;
    };
    // The innermost character style on at the cursor, else the paragraph style in force.
    WORD wId = 0;
    STYRECORD rec{};
    for (auto it = g_fmt.openStyles.rbegin(); it != g_fmt.openStyles.rend() && wId == 0; ++it) {
        if (isStyle(it->wStyle, &rec) && rec.bKind == kStyKindCharacter)
            wId = it->wStyle;
    }
    if (wId == 0 && isStyle(g_fmt.wOpenStyle, &rec))
        wId = g_fmt.wOpenStyle;
    if (wId == 0) {
        SdNotice(kStyNoticeNothingToUpdate);
        return 0;
    }
    // The codes are built again from the current formatting; the automatic flag stays as it was.
    (void)deleteChildren(pArea, wId);
    for (DWORD& cb : rec.acbSection)
        cb = 0;
    const std::vector<BYTE> oldOn = EngStyleOnCodes(wId);
    const std::vector<BYTE> oldOff = EngStyleOffCodes(wId);
    const std::vector<BYTE> codes = SdCodesFromCurrent(rec.bKind);
    rec.acbSection[0] = DWORD(codes.size());
    if (const int n = SdWrite(&rec, codes, &wId, FALSE); n != 0) {
        SdNotice(WORD(n));
        return 0;
    }
    StyRestateInText(wId, oldOn, oldOff);
    g_eng.bEditFlags |= kEngEditFlagReformat;
    return 0;
}

namespace {

// Whether w is a character style packet of pArea.
bool SdIsCharacterStyle(PFXAREA* pArea, WORD w)
{
    STYRECORD rec{};
    return w != 0 && getPrefixType(pArea, w) == kPfxStyleType && PfxReadEntryDescriptor(w, &rec) == 0 &&
           rec.bKind == kStyKindCharacter;
}

// The styles switched on in the paragraph before the cursor and not off again, outermost first,
// as the text holds them: their on codes (kEngStyleOnCode) with no off code of the style after
// them. Codes kept for undo (deleted) are passed over. The cursor stays.
std::vector<WORD> SdStylesOnBefore()
{
    const DWORD dwHere = EngTextCursorOffset();
    for (WORD w = EngCodePeekBack(); w != 0 && EngIsNotHardBreak(w) != 0; w = EngCodePeekBack()) {
        if (EngTextStepBackRaw() == 0)
            break;
    }
    std::vector<WORD> on;
    int nKept = 0;
    while (EngTextCursorOffset() < dwHere) {
        const WORD w = EngCodePeek();
        if (BYTE(w) == kCodeBracket) {
            BYTE bKind = 0;
            WORD wSerial = 0;
            if (EngBracketAfter(&bKind, &wSerial))
                nKept += bKind == kEngBrOpen ? 1 : (bKind == kEngBrClose && nKept > 0 ? -1 : 0);
        } else if (nKept == 0 && (w == kEngStyleOnCode || w == kEngStyleOffCode)) {
            VARCODEVIEW v{};
            if (EngVarCodeAtCursor(&v) && v.nIds > 0) {
                const WORD wId = WORD(v.pIds[0] | (v.pIds[1] << 8));
                if (w == kEngStyleOnCode) {
                    on.push_back(wId);
                } else if (const auto it = std::find(on.rbegin(), on.rend(), wId); it != on.rend()) {
                    on.erase(std::next(it).base());
                }
            }
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return on;
}

}   // namespace

int StySwapStylePackets(WORD wA, WORD wB)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || wA == 0 || wB == 0 || getPrefixType(pArea, wA) == 0 || getPrefixType(pArea, wB) == 0)
        return 1;
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wA);
    const LONG lPosition = pEntry != nullptr ? pEntry->lPosition : -1;
    if (swapPrefixes(pArea, wA, wB) != 0)
        return 1;
    PfxCacheRefresh(wA);
    PfxCacheRefresh(wB);
    if (PFXCACHEENTRY* p = PfxCacheGet(wA); p != nullptr)
        p->lPosition = lPosition;
    g_eng.bEditFlags |= kEngEditFlagReformat;
    return 0;
}

int StySwapDefinitionPackets(PFXAREA* pArea, WORD wFirst, WORD wSecond)
{
    if (pArea == nullptr)
        return 1;
    PFXAREA* pBound = PfxBoundArea();
    if (pBound != pArea)
        PfxBindCacheReaders(pArea);
    const int n = StySwapStylePackets(wFirst, wSecond);
    if (pBound != pArea)
        PfxBindCacheReaders(pBound);
    return n;
}

WORD StyCharacterStyleAtCursor()
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    auto characterStyle = [pArea](WORD w) { return SdIsCharacterStyle(pArea, w); };
    // Among the formatter's open styles, else among those the paragraph switched on before the
    // cursor and did not end.
    for (auto it = g_fmt.openStyles.rbegin(); it != g_fmt.openStyles.rend(); ++it) {
        if (characterStyle(it->wStyle))
            return it->wStyle;
    }
    const std::vector<WORD> onBefore = SdStylesOnBefore();
    for (auto it = onBefore.rbegin(); it != onBefore.rend(); ++it) {
        if (characterStyle(*it))
            return *it;
    }
    return 0;
}

int StyleOff(CQMToken* pToken)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    auto characterStyle = [pArea](WORD w) { return SdIsCharacterStyle(pArea, w); };
    WORD wId = 0;
    if (pToken->HasParam(0)) {
        // A style named (a document variable is a style packet too, found by the same name): only
        // a character style is ended, and without a selection only one that is on at the cursor.
        const std::u16string name = SdNameParam(pToken, 0);
        wId = name.empty() ? 0 : StyFindStyleByName(SdW(name));
        if (!characterStyle(wId))
            return 0;
        const std::vector<WORD> onBefore = SdStylesOnBefore();
        const bool bOnHere = std::any_of(g_fmt.openStyles.begin(), g_fmt.openStyles.end(),
                                         [wId](const FMTSTATE::OPENSTYLE& o) { return o.wStyle == wId; }) ||
                             std::find(onBefore.begin(), onBefore.end(), wId) != onBefore.end();
        if (g_eng.doc.wSelection == 0 && !bOnHere)
            return 0;
    } else {
        wId = StyCharacterStyleAtCursor();
        if (wId == 0)
            return 0;
    }
    if (EngStyleOnOff(wId, kEngStyleOff, kEngStyleNoLevel, 0) != 0)
        SdNotice(kStyNoticeNoMemory);
    return 0;
}

TOKENPARAM* StyStyleListQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return nullptr;
    LONG lSelect = pArgs != nullptr && nArgs > 0 && pArgs[0].IsSet() ? pArgs[0].GetValue() : kStyListUser;
    if (pArgs != nullptr && nArgs > 1 && pArgs[1].IsSet() && pArgs[1].GetValue() != 0)
        lSelect &= ~kStyListSystem;
    std::vector<std::u16string> names;
    const BYTE types[] = {kPfxStyleType, kSdOutlineType};
    for (DWORD id = getPrefixList(pArea, types, 2, 1); id != 0; id = getPrefixList(pArea, types, 2, id + 1)) {
        bool bChosen = false;
        if (getPrefixType(pArea, id) == kSdOutlineType) {
            bChosen = (lSelect & kStyListOutline) != 0;
        } else {
            STYRECORD rec{};
            if (PfxReadEntryDescriptor(id, &rec) != 0)
                continue;
            const bool bHidden = (rec.bFlags & kSdFlagVariable) != 0;
            const bool bSystem = (rec.bFlags & kSdFlagSystem) != 0;
            bChosen = (!bHidden || (lSelect & kStyListHidden) != 0) &&
                      ((bSystem && (lSelect & kStyListSystem) != 0) || (!bSystem && (lSelect & kStyListUser) != 0));
        }
        if (!bChosen)
            continue;
        WCHAR16 wz[kSdNameChars + 1] = {};
        const LONG at = getPrefixType(pArea, id) == kSdOutlineType ? kSdOutlineNameAt : kPfxStyleHeaderBytes;
        const LONG cb = readPrefixData(pArea, id, at, wz, LONG(sizeof wz) - 2);
        std::u16string name;
        for (LONG i = 0; i < cb / 2 && wz[i] != 0; ++i)
            name.push_back(char16_t(wz[i]));
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return EngParamTextArray(names, pnCount);
}

TOKENPARAM* StyStyleInfoQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (pArgs == nullptr || nArgs < 1)
        return nullptr;
    LPWSTR16 pwzName = nullptr;
    pArgs[0].StringOrChar(&pwzName);
    if (pwzName == nullptr || pwzName[0] == 0)
        return nullptr;
    const std::u16string name(reinterpret_cast<const char16_t*>(pwzName));
    // The library asked for is made current for the lookup and left again.
    const LONG lLibrary = nArgs > 1 && pArgs[1].IsSet() ? pArgs[1].GetValue() : -1;
    const bool bPushed = lLibrary >= 0 && lLibrary <= 2 && EngPushDocumentContext(BYTE(lLibrary)) == 0;
    if (lLibrary >= 0 && lLibrary <= 2 && !bPushed)
        return nullptr;                                   // the push queued its notice
    TOKENPARAM* pCells = nullptr;
    WORD wId = 0;
    BYTE bKind = 0;
    STYRECORD rec{};
    int nError = PfxFontGetOrAdd(SdW(name), &wId, &bKind);
    if (nError == 0 && bKind == kSdKindOutline)
        nError = kStyNoticeOutline;
    if (nError == 0 && PfxReadEntryDescriptor(wId, &rec) != 0)
        nError = kStyNoticeNoMemory;
    if (nError == 0) {
        std::u16string desc = StyDefDescription(rec);
        if ((rec.bFlags & kSdFlagSystem) != 0 && desc == StyDefName(rec))
            desc.clear();
        STYRECORD link{};
        const std::u16string linkName =
            rec.awLead[1] != 0 && PfxReadEntryDescriptor(rec.awLead[1], &link) == 0 ? StyDefName(link) : std::u16string();
        const bool bAuto = (rec.bFlags & kStyFlagAutomatic) != 0;
        LONG lType = rec.bKind;
        if (rec.bKind == kStyKindCharacter && bAuto)
            lType = 6;
        else if (rec.bKind == kStyKindParagraph && bAuto)
            lType = 4;
        pCells = EngParamArrayAlloc(kStyInfoCells);
        const bool bFilled = pCells != nullptr && pCells[0].SetString(SdW(desc), 0) != 0 &&
                             pCells[1].SetInteger(lType, 0) != 0 && pCells[2].SetInteger(rec.bFlags, 0) != 0 &&
                             pCells[3].SetString(SdW(linkName), 0) != 0 &&
                             pCells[4].SetInteger(rec.bFlags & kStyFlagEnterMask, 0) != 0 &&
                             pCells[5].SetInteger(rec.acbSection[2] != 0 ? 1 : 0, 0) != 0;
        if (!bFilled) {
            (void)EngParamArrayFree(pCells);
            pCells = nullptr;
            nError = kStyNoticeNoMemory;
        }
    }
    if (bPushed)
        EngPopDocumentContext();
    if (nError != 0) {
        SdNotice(WORD(nError));
        return nullptr;
    }
    *pnCount = kStyInfoCells;
    return pCells;
}
