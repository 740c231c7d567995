// stylelib.cpp: deleting named styles and copying them within a style library or between the
// document and the libraries.
#include "codes/stylelib.h"

#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/stylecreate.h"
#include "engine/stylepackets.h"
#include "engine/systemstyles.h"
#include "format/notices.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr BYTE kSlOutlineType = '1';
constexpr BYTE kSlFlagSystem = 0x02;           // byte 27 of a style: a system style
constexpr int kSlFlagChildren = 0x08;          // the prefix flag cleared before a deletion
constexpr BYTE kSlStyleEditing = 0x02;         // g_styTree.bStyleEdit: styles are being edited

bool SlSystemNumber(LONG l)
{
    return (l >= 16 && l <= 126) || l == 236 || l == 237;
}

char16_t SlFold(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

bool SlSameName(const std::u16string& a, const WCHAR16* pwzB)
{
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (pwzB[i] == 0 || SlFold(a[i]) != SlFold(char16_t(pwzB[i])))
            return false;
    }
    return pwzB[i] == 0;
}

LPCWSTR16 SlW(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}

// The library a parameter names, the innermost context's when it names none.
BYTE SlLibraryOf(const CQMToken* pToken, UINT i)
{
    if (pToken->HasParam(i) && !pToken->ParamIsString(i)) {
        const LONG l = pToken->ParamValue(i);
        if (l >= 0 && l <= 2)
            return BYTE(l);
    }
    return EngCurrentContextKind();
}

// Resets a system style of the document to its built-in definition under its own id: its uses
// and flags stay, its children and contents go.
int SlResetSystemStyle(WORD wId, UINT uNumber)
{
    const PFXSYSSTYLE* pDesc = PfxSystemStyleDescriptor(uNumber);
    if (pDesc == nullptr)
        return kStyNoticeNoMemory;
    (void)deleteChildren(PfxBoundArea(), wId);
    g_eng.wChainedStyle = wId;
    STYRECORD rec{};
    WORD wNew = 0;
    const int n = PfxStyleFromDescriptor(&rec, pDesc, &wNew);
    g_eng.wChainedStyle = 0;
    return n;
}

// Gives a copy its name: the description stays unless it only repeated a system style's name;
// the saved and system marks go.
int SlNameCopy(STYRECORD* pRec, const std::u16string& newName)
{
    std::u16string desc = StyDefDescription(*pRec);
    if ((pRec->bFlags & kSlFlagSystem) != 0 && desc == StyDefName(*pRec))
        desc.clear();
    const int n = StyDefSetText(pRec, SlW(newName), SlW(desc));
    pRec->bFlags = BYTE(pRec->bFlags & ~(kStyFlagSaved | kSlFlagSystem));
    return n;
}

}   // namespace

void StyDeleteStyle(CQMToken* pToken, UINT iLibrary)
{
    if ((g_styTree.bStyleEdit & kSlStyleEditing) != 0) {
        (void)EngQueueNoticeCode(kStyNoticeNotNow);
        return;
    }
    const StyLibraryScope library(pToken, iLibrary);
    if (!library.ok() || !pToken->HasParam(0))
        return;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return;
    const bool bInDocument = EngCurrentContextKind() == kPfxKeyOwn;
    WORD wId = 0;
    if (!pToken->ParamIsString(0)) {
        const LONG lNumber = pToken->ParamValue(0);
        if (!SlSystemNumber(lNumber) || PfxFindFontByCode(UINT(lNumber), &wId) != 0 || wId == 0)
            return;
        STYRECORD rec{};
        if (bInDocument && getPrefixType(pArea, wId) == kPfxStyleType && PfxReadEntryDescriptor(wId, &rec) == 0 &&
            (rec.bFlags & kSlFlagSystem) != 0) {
            // The document keeps its system styles: the style gets its default definition back.
            if (const int n = SlResetSystemStyle(wId, UINT(lNumber)); n != 0)
                (void)EngQueueNoticeCode(WORD(n));
            g_eng.doc.bPfxChange |= kEngPfxChanged | kEngPfxStylesChanged;
            return;
        }
    } else {
        const std::u16string name = StyNameParam(pToken, 0);
        if (name.empty())
            return;
        wId = StyFindStyleByName(SlW(name));
        if (wId == 0) {
            (void)EngQueueNoticeCode(WORD(kPfxErrNoStyle));
            return;
        }
    }
    const int nType = getPrefixType(pArea, wId);
    LONG lCodes = pToken->HasParam(1) && !pToken->ParamIsString(1) ? pToken->ParamValue(1) : kStyDeleteLeavingCodes;
    if (nType == kSlOutlineType || lCodes != kStyDeleteWithCodes)
        lCodes = kStyDeleteLeavingCodes;
    // Codes in the text still name the packet: it stays, retired, and says what its codes do.
    if (getPrefixCount(pArea, wId) > 1 || getHiddenPrefixCount(pArea, wId) > 0) {
        if (nType == kPfxStyleType) {
            const BYTE b = BYTE(lCodes);
            (void)writePrefixData(pArea, wId, kStyKindByte, &b, 1);
        }
        (void)setPrefixType(pArea, wId, kStyRetiredType);
    }
    (void)setPrefixFlags(pArea, wId, getPrefixFlags(pArea, wId) & ~kSlFlagChildren);
    if (deletePrefix(pArea, wId) != 0)
        (void)EngQueueNoticeCode(kStyNoticeNoMemory);
    g_eng.doc.bPfxChange |= kEngPfxChanged | kEngPfxStylesChanged;
}

void StyDeleteNamed(CQMToken* pToken, BYTE bType)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || !pToken->HasParam(0))
        return;
    DWORD dwId = 0;
    if (bType == kPfxTypeLineStyle) {
        // A counted name: a name's bytes, or a built-in style's number as a length of 0 or less.
        WCHAR16 wz[kLineStyleNameChars + 1] = {};
        SHORT nLength = 0;
        if (pToken->ParamIsString(0)) {
            const std::u16string name = StyNameParam(pToken, 0);
            const size_t c = std::min(name.size(), kLineStyleNameChars);
            for (size_t i = 0; i < c; ++i)
                wz[i] = WCHAR16(name[i]);
            nLength = SHORT(2 * c);
            if (nLength == 0)
                return;
        } else {
            const LONG l = pToken->ParamValue(0);
            nLength = SHORT(l > 0 ? -l : l);
        }
        dwId = EngLineStyleFind(nLength, wz);
    } else {
        const std::u16string name = StyNameParam(pToken, 0);
        for (DWORD id = getPrefix(pArea, bType, 1); id != 0 && !name.empty(); id = getPrefix(pArea, bType, id + 1)) {
            WCHAR16 wz[kPfxNameBuffer] = {};
            if (PfxFontRecordGet(id, wz) != 0 && SlSameName(name, wz)) {
                dwId = id;
                break;
            }
        }
    }
    if (dwId == 0)
        return;
    (void)setPrefixFlags(pArea, dwId, getPrefixFlags(pArea, dwId) & ~kSlFlagChildren);
    if (deletePrefix(pArea, dwId) != 0)
        (void)EngQueueNoticeCode(kStyNoticeNoMemory);
}

int StyleDelete(CQMToken* pToken)
{
    StyDeleteStyle(pToken, 2);
    return 0;
}

int OutlineStyleDelete(CQMToken* pToken)
{
    StyDeleteStyle(pToken, 1);
    return 0;
}

int StyleCopy(CQMToken* pToken)
{
    if ((g_styTree.bStyleEdit & kSlStyleEditing) != 0) {
        (void)EngQueueNoticeCode(kStyNoticeNotNow);
        return 0;
    }
    const BYTE bFrom = SlLibraryOf(pToken, 1);
    const BYTE bTo = SlLibraryOf(pToken, 2);
    const std::u16string newName = pToken->HasParam(3) && pToken->ParamIsString(3) ? StyNameParam(pToken, 3) : std::u16string();
    int nError = 0;
    {
        const StyLibraryScope from(pToken, 1);
        if (!from.ok())
            return 0;
        const std::u16string name = StyNameParam(pToken, 0);
        if (name.empty()) {
            (void)EngQueueNoticeCode(kStyNoticeNoName);
            return 0;
        }
        WORD wSource = 0;
        BYTE bKind = 0;
        nError = PfxFontGetOrAdd(SlW(name), &wSource, &bKind);
        STYRECORD rec{};
        std::vector<BYTE> codes;
        if (nError == 0 && (PfxReadEntryDescriptor(wSource, &rec) != 0 || !StyReadStyleCodes(wSource, rec, &codes)))
            nError = kStyNoticeNoMemory;
        if (nError == 0 && bFrom == bTo) {
            // A copy within the library needs a name of its own.
            if (g_pStyEdit != nullptr)
                nError = kStyNoticeNotNow;
            else if (newName.empty())
                nError = kStyNoticeNoName;
            else
                nError = StyCheckStyleName(SlW(newName), 0);
            if (nError == 0)
                nError = SlNameCopy(&rec, newName);
            if (nError == 0) {
                WORD wCopy = 0;
                nError = StyWriteStyle(&rec, codes, &wCopy, FALSE);
                // The copy holds a use of the link of its own.
                if (nError == 0 && rec.awLead[1] != 0)
                    (void)incrementPrefixCount(PfxBoundArea(), rec.awLead[1]);
            }
        } else if (nError == 0) {
            // Into another library: packet ids do not carry over, so the link goes; a style of the
            // same name there takes the new definition under its own id.
            rec.awLead[1] = 0;
            const std::u16string targetName = newName.empty() ? StyDefName(rec) : newName;
            if (!newName.empty())
                nError = SlNameCopy(&rec, newName);
            const StyLibraryScope to(pToken, 2);
            if (!to.ok())
                return 0;
            if (nError == 0) {
                WORD wTarget = StyFindStyleByName(SlW(targetName));
                STYRECORD old{};
                if (wTarget != 0 && getPrefixType(PfxBoundArea(), wTarget) != kPfxStyleType)
                    nError = kStyNoticeNameTaken;
                else if (wTarget != 0 && PfxReadEntryDescriptor(wTarget, &old) != 0)
                    nError = kStyNoticeNoMemory;
                if (nError == 0)
                    nError = StyWriteStyle(&rec, codes, &wTarget, FALSE);
                // The definition replaced gives back the use its link held.
                if (nError == 0 && old.awLead[1] != 0)
                    (void)deletePrefix(PfxBoundArea(), old.awLead[1]);
            }
        }
    }
    if (nError != 0)
        (void)EngQueueNoticeCode(WORD(nError));
    return 0;
}
