// stylelib.cpp: deleting named styles and copying them within a style library or between the
// document and the libraries.
#include "codes/stylelib.h"

#include "codes/outlinerecord.h"
#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "engine/pfximport.h"
#include "engine/stylecreate.h"
#include "engine/styleonoff.h"
#include "engine/stylepackets.h"
#include "engine/systemstyles.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr BYTE kSlOutlineType = '1';
constexpr BYTE kSlFlagSystem = 0x02;           // byte 27 of a style: a system style
constexpr int kSlFlagChildren = 0x08;          // the prefix flag cleared before a deletion
constexpr BYTE kSlStyleEditing = 0x02;         // g_styTree.bStyleEdit: styles are being edited
constexpr WORD kSlMapStart = 16;               // the room a renumbering map starts with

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
    // The document's initial-codes style: copied into the personal library it keeps its role.
    const WORD wInitialCodes = EngSystemStyleId(kPfxInitialCodesStyle);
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
            // Into another library: the style and the packets it names are copied with new ids;
            // a style of the target name there takes the copy under its own id.
            PFXAREA* pSource = PfxBoundArea();
            const bool bInitialCodes = bFrom == kPfxKeyOwn && wSource == wInitialCodes;
            const std::u16string targetName = newName.empty() ? StyDefName(rec) : newName;
            const StyLibraryScope to(pToken, 2);
            if (!to.ok())
                return 0;
            PFXAREA* pTarget = PfxBoundArea();
            WORD wTarget = StyFindStyleByName(SlW(targetName));
            if (wTarget != 0 && getPrefixType(pTarget, wTarget) != kPfxStyleType)
                nError = kStyNoticeNameTaken;
            const DWORD dwFlags = bInitialCodes && bTo == kPfxKeyDefaultTemplate ? kStyCopyInitialCodes : kStyCopyRetrieve;
            // A style of the document replaced by the copy: the text in it follows.
            const bool bReplaced = nError == 0 && wTarget != 0 && bTo == kPfxKeyOwn;
            const std::vector<BYTE> oldOn = bReplaced ? EngStyleOnCodes(wTarget) : std::vector<BYTE>();
            const std::vector<BYTE> oldOff = bReplaced ? EngStyleOffCodes(wTarget) : std::vector<BYTE>();
            if (nError == 0)
                nError = StyRetrieveFromFile(pSource, nullptr, wSource, pTarget, dwFlags, TRUE, nullptr, &wTarget);
            // With a new name the copy is read back, named and written again.
            if (nError == 0 && !newName.empty()) {
                STYRECORD copy{};
                std::vector<BYTE> copyCodes;
                if (PfxReadEntryDescriptor(wTarget, &copy) != 0 || !StyReadStyleCodes(wTarget, copy, &copyCodes))
                    nError = kStyNoticeNoMemory;
                if (nError == 0)
                    nError = SlNameCopy(&copy, newName);
                if (nError == 0)
                    nError = StyWriteStyle(&copy, copyCodes, &wTarget, FALSE);
            }
            if (nError == 0 && bReplaced)
                StyRestateInText(wTarget, oldOn, oldOff);
            if (nError == 0)
                g_eng.doc.bPfxChange |= kEngPfxChanged | kEngPfxStylesChanged;
        }
    }
    if (nError != 0)
        (void)EngQueueNoticeCode(WORD(nError));
    return 0;
}

int OutlineStyleCopy(CQMToken* pToken)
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
        PFXAREA* pSource = PfxBoundArea();
        const WORD wSource = StyFindStyleByName(SlW(name));
        if (wSource == 0 || getPrefixType(pSource, wSource) != kSlOutlineType) {
            (void)EngQueueNoticeCode(WORD(kPfxErrNoStyle));
            return 0;
        }
        const WORD wCompanion = WORD(PfxOutlineFindCompanion(wSource));
        const std::u16string targetName = newName.empty() ? name : newName;
        if (bFrom == bTo && g_pStyEdit != nullptr)
            nError = kStyNoticeNotNow;
        else if (bFrom == bTo && newName.empty())
            nError = kStyNoticeNoName;
        else if (bFrom == bTo)
            nError = StyCheckStyleName(SlW(newName), 0);
        if (nError != 0) {
            (void)EngQueueNoticeCode(WORD(nError));
            return 0;
        }
        // The target: the same library, or the other one made current. An outline style of the
        // target name there takes the copy under its own id.
        const StyLibraryScope to(pToken, bFrom == bTo ? 1 : 2);
        if (!to.ok())
            return 0;
        PFXAREA* pTarget = PfxBoundArea();
        WORD wTarget = bFrom == bTo ? 0 : StyFindStyleByName(SlW(targetName));
        if (wTarget != 0 && getPrefixType(pTarget, wTarget) != kSlOutlineType)
            nError = kStyNoticeNameTaken;
        PFXIDMAP* pMap = EngSmallTableAlloc(kSlMapStart);
        if (nError == 0 && pMap == nullptr)
            nError = kStyNoticeNoMemory;
        if (nError == 0)
            nError = StyRetrieveFromFile(pSource, nullptr, wSource, pTarget, bFrom == bTo ? kStyCopyWithin : kStyCopyRetrieve,
                                         TRUE, &pMap, &wTarget);
        // The companion holding the ninth level names the definition: it comes along (once).
        if (nError == 0 && wCompanion != 0 && PfxOutlineFindCompanion(wTarget) == 0) {
            WORD wNewCompanion = 0;
            nError = StyRetrieveFromFile(pSource, nullptr, wCompanion, pTarget, kStyCopyRetrieve, TRUE, &pMap, &wNewCompanion);
        }
        PfxIdMapFree(&pMap);
        // A new name goes into the copy's definition; its written and system marks go.
        if (nError == 0 && !newName.empty()) {
            STYOUTLINEREC rec{};
            nError = PfxLoadDefinitionPacket(wTarget, &rec);
            if (nError == 0) {
                const size_t c = std::min(newName.size(), kStyOutlineName - 1);
                std::fill(std::begin(rec.szName), std::end(rec.szName), WCHAR16(0));
                for (size_t i = 0; i < c; ++i)
                    rec.szName[i] = WCHAR16(newName[i]);
                rec.bFlags = BYTE(rec.bFlags & ~(kStyFlagSaved | kSlFlagSystem));
                nError = PfxOutlineWrite(&rec, &wTarget);
            }
        }
        if (nError == 0)
            g_eng.doc.bPfxChange |= kEngPfxChanged | kEngPfxStylesChanged;
    }
    if (nError != 0)
        (void)EngQueueNoticeCode(WORD(nError));
    return 0;
}

// ---- Style files and the copy between areas ---------------------------------------------------

namespace {

constexpr BYTE kSfStyleType = '0';
constexpr BYTE kSfOutlineType = '1';
constexpr BYTE kSfOutlineCompanionType = '7';
constexpr LONG kSfStyleFlagsAt = 27;          // a style's flags byte
constexpr LONG kSfOtherFlagsAt = 18;          // the flags byte of the other style packets
constexpr BYTE kSfFlagSystem = 0x02;
constexpr BYTE kSfFlagVariable = 0x80;        // a style packet that is a document variable
constexpr LONG kSfStyleNameAt = 32;
constexpr LONG kSfOutlineNameAt = 47;
constexpr LONG kSfNameBytesMax = 530;         // a name read from a packet ends here at the latest
constexpr BYTE kSfStyleEditing = 0x02;        // g_styTree.bStyleEdit: styles are being edited
constexpr WORD kSfMapStart = 16;              // the room a renumbering map starts with

bool SfEditing()
{
    if ((g_styTree.bStyleEdit & kSfStyleEditing) == 0)
        return false;
    (void)EngQueueNoticeCode(kStyNoticeNotNow);
    return true;
}

// The packet's flags byte that holds the system and variable marks; -1 when it cannot be read.
int SfStyleFlags(PFXAREA* pArea, WORD wId, int nType)
{
    BYTE b = 0;
    const LONG at = nType == kSfStyleType ? kSfStyleFlagsAt : kSfOtherFlagsAt;
    return readPrefixData(pArea, wId, at, &b, 1) == 1 ? b : -1;
}

// The name in cb bytes of a packet's name field: UTF-16 little-endian, ending at a 0 or the bytes.
std::u16string SfDecodeName(const BYTE* ab, LONG cb)
{
    std::u16string s;
    for (LONG i = 0; i + 1 < cb; i += 2) {
        const char16_t c = char16_t(ab[i] | (ab[i + 1] << 8));
        if (c == 0)
            break;
        s += c;
    }
    return s;
}

// A style or outline style's name read from its packet, bounded by the packet and 530 bytes.
std::u16string SfPacketName(PFXAREA* pArea, WORD wId, int nType)
{
    const LONG at = nType == kSfStyleType ? kSfStyleNameAt : kSfOutlineNameAt;
    BYTE ab[kSfNameBytesMax] = {};
    return SfDecodeName(ab, readPrefixData(pArea, wId, at, ab, kSfNameBytesMax));
}

// The name of a style or outline style of the area attached to a file, read as SfPacketName.
std::u16string SfNameInFile(WFILE* pFile, WORD wId, int nType)
{
    const LONG at = nType == kSfStyleType ? kSfStyleNameAt : kSfOutlineNameAt;
    BYTE ab[kSfNameBytesMax] = {};
    return SfDecodeName(ab, readFilePrefixData(pFile, wId, at, ab, kSfNameBytesMax));
}

}   // namespace

WORD StyMatchByName(WFILE* pSource, WORD wId, BYTE bType, PFXAREA* pTarget)
{
    if (bType != kSfStyleType && bType != kSfOutlineType)
        return 0;
    const std::u16string name = SfNameInFile(pSource, wId, bType);
    if (name.empty())
        return 0;
    const WORD wSame = StyFindStyleByName(reinterpret_cast<LPCWSTR16>(name.c_str()));
    return wSame != 0 && getPrefixType(pTarget, wSame) == bType ? wSame : 0;
}

const QMFNAME* StyFileNameParam(const CQMToken* pToken, UINT i, QMFNAME** ppOwned)
{
    *ppOwned = nullptr;
    if (!pToken->HasParam(i))
        return nullptr;
    if (pToken->ParamIsFileName(i))
        return static_cast<const QMFNAME*>(pToken->ParamPointer(i));
    if (!pToken->ParamIsString(i) || pToken->ParamPointer(i) == nullptr)
        return nullptr;
    *ppOwned = WioQMFNameAlloc(4, pToken->ParamPointer(i));
    return *ppOwned;
}

namespace {

LONG SfIntParam(const CQMToken* pToken, UINT i, LONG lDefault)
{
    return pToken->HasParam(i) && !pToken->ParamIsString(i) && !pToken->ParamIsFileName(i) ? pToken->ParamValue(i)
                                                                                          : lDefault;
}

// The ids of the packets of the source that a save chooses: of the selected type, in use (not
// held only by hidden uses), and by StyleType: the document variables alone with 0x80, else no
// variable and the system or user styles asked for.
std::vector<WORD> SfSaveChoice(PFXAREA* pSource, BYTE bSelect, LONG lStyles)
{
    std::vector<WORD> ids;
    const BYTE bType = bSelect == kStySelectOutline ? kSfOutlineType : kSfStyleType;
    for (DWORD id = getPrefix(pSource, bType, 1); id != 0; id = getPrefix(pSource, bType, id + 1)) {
        if (getPrefixCount(pSource, id) == 0)
            continue;
        const int nFlags = SfStyleFlags(pSource, WORD(id), bType);
        if (nFlags < 0)
            continue;
        const bool bVariable = bType == kSfStyleType && (nFlags & kSfFlagVariable) != 0;
        if ((lStyles & kStyStylesVariables) != 0) {
            if (bVariable)
                ids.push_back(WORD(id));
            continue;
        }
        if (!bVariable && StyRetrieveFilter(pSource, WORD(id), bSelect, lStyles))
            ids.push_back(WORD(id));
    }
    return ids;
}

// The companion of outline style wId of an area: the first type-'7' packet whose word at 2 names
// it; 0 when none.
WORD SfCompanionOf(PFXAREA* pArea, WORD wId)
{
    for (DWORD id = getPrefix(pArea, kSfOutlineCompanionType, 1); id != 0;
         id = getPrefix(pArea, kSfOutlineCompanionType, id + 1)) {
        BYTE ab[2] = {};
        if (readPrefixData(pArea, id, 2, ab, 2) == 2 && WdsGetU16(ab) == wId)
            return WORD(id);
    }
    return 0;
}

// Copies the chosen packets of the source into the target, one map for all, each named style
// written over a style of its name and type there when bReplaceByName is set. 0 or the first
// failure's code (the packets of that one copy are gone again).
int SfCopyAll(PFXAREA* pSource, const CHARMAP* pSourceMap, const std::vector<WORD>& ids, PFXAREA* pTarget,
              DWORD dwFlags, bool bReplaceByName)
{
    PFXIDMAP* pMap = EngSmallTableAlloc(kSfMapStart);
    if (pMap == nullptr)
        return kStyNoticeNoMemory;
    int nError = 0;
    for (WORD wId : ids) {
        // A style that came along with one copied before is there already, with its own use;
        // only one that stood in by its name is now written over.
        bool bDone = false;
        for (WORD i = 0; i < pMap->wUsed && !bDone; ++i) {
            const PFXIDMAPENTRY& e = PfxIdMapEntries(pMap)[i];
            bDone = e.wFrom == wId && (!bReplaceByName || (e.wFlags & kPfxMapMatched) == 0);
        }
        if (bDone)
            continue;
        WORD wNew = 0;
        const int nType = getPrefixType(pSource, wId);
        if (bReplaceByName && (nType == kSfStyleType || nType == kSfOutlineType)) {
            const std::u16string name = SfPacketName(pSource, wId, nType);
            PFXAREA* pBound = PfxBoundArea();
            PfxBindCacheReaders(pTarget);
            const WORD wSame = name.empty() ? 0 : StyFindStyleByName(reinterpret_cast<LPCWSTR16>(name.c_str()));
            PfxBindCacheReaders(pBound);
            if (wSame != 0 && getPrefixType(pTarget, wSame) == nType)
                wNew = wSame;
        }
        // A style of the document written over: the text in it follows.
        const bool bRestate = wNew != 0 && nType == kSfStyleType && pTarget == PfxBoundArea()
                              && EngCurrentContextKind() == kPfxKeyOwn;
        const std::vector<BYTE> oldOn = bRestate ? EngStyleOnCodes(wNew) : std::vector<BYTE>();
        const std::vector<BYTE> oldOff = bRestate ? EngStyleOffCodes(wNew) : std::vector<BYTE>();
        nError = StyRetrieveFromFile(pSource, pSourceMap, wId, pTarget, dwFlags, TRUE, &pMap, &wNew);
        if (nError == 0 && bRestate)
            StyRestateInText(wNew, oldOn, oldOff);
        // An outline style's companion (its ninth level) names the definition: it comes along.
        const WORD wCompanion = nType == kSfOutlineType && nError == 0 ? SfCompanionOf(pSource, wId) : WORD(0);
        WORD wKnown = 0;
        if (wCompanion != 0 && PfxIdMapLookup(pMap, wCompanion, &wKnown) == 0) {
            WORD wNewCompanion = 0;
            nError = StyRetrieveFromFile(pSource, pSourceMap, wCompanion, pTarget, dwFlags, TRUE, &pMap, &wNewCompanion);
        }
        if (nError != 0)
            break;
    }
    PfxIdMapFree(&pMap);
    return nError;
}

}   // namespace

int StyRetrieveFromFile(PFXAREA* pSource, const CHARMAP* /*pSourceMap*/, WORD wId, PFXAREA* pTarget,
                        DWORD dwCopyFlags, BOOL /*fFixCodes*/, PFXIDMAP** ppMap, WORD* pwNew)
{
    if (pSource == nullptr || pTarget == nullptr)
        return kStyNoticeNoMemory;
    // The source is read through a file record holding its area, as a style file is.
    WFILE* pFile = wopen(nullptr, kWioTemporary);
    if (pFile == nullptr) {
        (void)EngQueueNoticeCode(kStyNoticeNoMemory);
        return kStyNoticeNoMemory;
    }
    (void)wSetFilePrefixArea(pFile, pSource);
    PFXIDMAP* pOwn = ppMap == nullptr ? EngSmallTableAlloc(kSfMapStart) : nullptr;
    PFXIDMAP** ppUse = ppMap != nullptr ? ppMap : &pOwn;
    const WORD cBefore = *ppUse != nullptr ? (*ppUse)->wUsed : 0;
    PFXAREA* pBound = PfxBoundArea();
    PfxBindCacheReaders(pTarget);
    // The map's flag word keeps the copy flags' low half.
    const int n = PfxCopyPacketMapped(pFile, wId, ppUse, pTarget, pwNew, FALSE, WORD(dwCopyFlags & 0x7FFF), StyMatchByName);
    // The cache learns the packets made or rewritten.
    if (n == 0 && *ppUse != nullptr) {
        for (WORD i = cBefore; i < (*ppUse)->wUsed; ++i)
            PfxCacheRefresh(PfxIdMapEntries(*ppUse)[i].wTo);
    }
    PfxBindCacheReaders(pBound);
    PfxIdMapFree(&pOwn);
    (void)wSetFilePrefixArea(pFile, nullptr);
    (void)wclose(pFile);
    return n;
}

bool StyRetrieveFilter(PFXAREA* pArea, WORD wId, BYTE bSelect, LONG lStyles)
{
    const int nType = getPrefixType(pArea, wId);
    const bool bType = ((bSelect & kStySelectNamed) != 0 && nType == kSfStyleType) ||
                       ((bSelect & kStySelectOutline) != 0 && (nType == kSfOutlineType || nType == kSfOutlineCompanionType));
    if (!bType)
        return false;
    const int nFlags = SfStyleFlags(pArea, wId, nType);
    if (nFlags < 0)
        return false;
    // The document variables are chosen alone, by their own selection, as the save writes them;
    // a retrieval of styles leaves them out.
    const bool bVariable = nType == kSfStyleType && (nFlags & kSfFlagVariable) != 0;
    if ((lStyles & kStyStylesVariables) != 0 || bVariable)
        return bVariable && (lStyles & kStyStylesVariables) != 0;
    return (nFlags & kSfFlagSystem) != 0 ? (lStyles & kStyStylesSystem) != 0 : (lStyles & kStyStylesUser) != 0;
}

void StySaveStyles(CQMToken* pToken, BYTE bSelect)
{
    if (SfEditing())
        return;
    const StyLibraryScope library(pToken, 2);
    PFXAREA* pSource = PfxBoundArea();
    if (!library.ok() || pSource == nullptr)
        return;
    QMFNAME* pOwned = nullptr;
    const QMFNAME* pName = StyFileNameParam(pToken, 0, &pOwned);
    if (pName == nullptr) {
        (void)EngQueueNoticeCode(kStyNoticeNoName);
        return;
    }
    // The styles go into an area of their own first: nothing is written unless all of them copy.
    PFXAREA* pSaved = newPrefixArea();
    int nError = pSaved == nullptr ? kStyNoticeNoMemory : 0;
    if (nError == 0) {
        const std::vector<WORD> ids = SfSaveChoice(pSource, bSelect, SfIntParam(pToken, 1, kStyStylesUser | kStyStylesSystem));
        if (SfCopyAll(pSource, g_eng.pfx.context.pCharMap, ids, pSaved, kStyCopySave, false) != 0)
            nError = kStyNoticeNoMemory;
    }
    if (nError == 0) {
        // The style file is made anew: a document file holding only the saved packets.
        WFILE* pFile = createQMCFile(pName, kEngAreaFileProduct, kEngAreaFileKind, kEngAreaFileMajor, kEngAreaFileMinor);
        if (pFile == nullptr) {
            nError = kStyNoticeNotDocument;
        } else {
            if (savePrefix(pSaved, pFile) != 0 || updateFileHeader(pFile, wfsize(pFile)) != 0)
                nError = commonerr != 0 ? commonerr : kStyNoticeNotDocument;
            (void)wclose(pFile);
        }
    }
    freePrefixArea(pSaved);
    WioQMFNameFree(pOwned);
    if (nError != 0)
        (void)EngQueueNoticeCode(WORD(nError));
}

void StyRetrieveStyles(CQMToken* pToken, BYTE bSelect)
{
    pToken->SetResult(kStyRetrieveResultKind, 0);
    if (SfEditing())
        return;
    const LONG lStyles = SfIntParam(pToken, 1, kStyStylesUser | kStyStylesSystem);
    const StyLibraryScope library(pToken, 2);
    PFXAREA* pTarget = PfxBoundArea();
    if (!library.ok() || pTarget == nullptr)
        return;
    CHARMAP* pMap = nullptr;
    PFXAREA* pSource = EngSavePrefixAreaFile(pToken, 0, &pMap, 0);
    if (pSource == nullptr)
        return;                                       // the opener queued its notice
    int nResult = 0;
    if (pSource != pTarget) {
        std::vector<WORD> ids;
        for (DWORD id = getPrefix(pSource, kPfxAnyType, 1); id != 0; id = getPrefix(pSource, kPfxAnyType, id + 1)) {
            if (StyRetrieveFilter(pSource, WORD(id), bSelect, lStyles))
                ids.push_back(WORD(id));
        }
        // A trial copy into a scratch area finds damage before the library changes: a file with
        // a damaged style is refused whole.
        PFXAREA* pScratch = newPrefixArea();
        nResult = pScratch == nullptr ? kStyNoticeNoMemory : SfCopyAll(pSource, pMap, ids, pScratch, kStyCopyRetrieve, false);
        freePrefixArea(pScratch);
        if (nResult == 0 && !ids.empty()) {
            nResult = SfCopyAll(pSource, pMap, ids, pTarget, kStyCopyRetrieve, true);
            g_eng.doc.bPfxChange |= kEngPfxChanged | kEngPfxStylesChanged;
        }
    }
    PfxReleaseAreaIfUnused(pSource, pMap);
    pToken->SetResult(kStyRetrieveResultKind, nResult);
    if (nResult != 0)
        (void)EngQueueNoticeCode(WORD(nResult));
}

void StyCopyLibraryPacket(WORD wPacket, int nLibrary, int /*nStartLibrary*/)
{
    const int iSlot = EngSlotOfKey(BYTE(nLibrary));
    PFXAREA* pTarget = PfxBoundArea();
    if (iSlot < 0 || pTarget == nullptr)
        return;
    PFXAREA* pSource = EngDocSlotTable()[iSlot].pArea;
    if (pSource == nullptr || pSource == pTarget)
        return;
    WORD wNew = 0;
    if (const int n = StyRetrieveFromFile(pSource, nullptr, wPacket, pTarget, kStyCopyRetrieve, TRUE, nullptr, &wNew); n != 0)
        (void)EngQueueNoticeCode(WORD(n));
}

int StyleSave(CQMToken* pToken)
{
    StySaveStyles(pToken, kStySelectNamed);
    return 0;
}

int OutlineStyleSave(CQMToken* pToken)
{
    StySaveStyles(pToken, kStySelectOutline);
    return 0;
}

int StyleRetrieve(CQMToken* pToken)
{
    StyRetrieveStyles(pToken, kStySelectNamed);
    return 0;
}

int OutlineStyleRetrieve(CQMToken* pToken)
{
    StyRetrieveStyles(pToken, kStySelectOutline);
    return 0;
}
