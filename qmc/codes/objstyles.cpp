// objstyles.cpp: box, line, fill, border and table styles moved between the document, the style
// libraries and style files: one copied (under a new name within its library, or into another
// library), or all of one kind saved and retrieved.
#include "codes/objstyles.h"

#include "boxes/styles/fillstyle.h"
#include "boxes/support/support.h"
#include "codes/levelstyles.h"
#include "codes/styledefs.h"
#include "codes/stylelib.h"
#include "core/token.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/notices.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "engine/pfximport.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "cmdnumbers.h"

#include <vector>

namespace {

constexpr WORD kObjMapStart = 16;            // the room the renumbering map starts with
constexpr LONG kObjNameLengthAfterList = 6;  // the name's length field: after two sizes and two bytes
constexpr LONG kObjSizeFieldAfterList = 0;   // the size of the rest
constexpr LONG kObjSecondSizeAfterList = 2;  // the second size
constexpr WORD kObjCopyFlags = WORD(kStyCopyRetrieve & 0x7FFF);

constexpr WORD kObjNoticeNoLibrary = 13;      // the library cannot be opened

enum class ObjAction { Copy, Save, Retrieve };

// The area parameter i names (EngSavePrefixAreaFile); a library that is not open, for which the
// opener says nothing, is reported here with 13.
PFXAREA* ObjOpenArea(CQMToken* pToken, UINT i, CHARMAP** ppMap, int fCreate)
{
    const DWORD cBefore = g_eng.noticeList.cRecords;
    PFXAREA* pArea = EngSavePrefixAreaFile(pToken, i, ppMap, fCreate);
    if (pArea == nullptr && g_eng.noticeList.cRecords == cBefore)
        (void)EngQueueNoticeCode(kObjNoticeNoLibrary);
    return pArea;
}

ObjAction ObjActionOf(WORD wCmd)
{
    switch (wCmd) {
    case kCmdBoxStyleCopy:
    case kCmdLineStyleCopy:
    case kCmdFillStyleCopy:
    case kCmdBorderStyleCopy:
        return ObjAction::Copy;
    case kCmdBoxStyleSave:
    case kCmdLineStyleSave:
    case kCmdFillStyleSave:
    case kCmdBorderStyleSave:
    case kCmdTableStyleSave:
        return ObjAction::Save;
    default:
        return ObjAction::Retrieve;
    }
}

char16_t ObjFold(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

bool ObjSameName(const STYOBJNAME& a, const STYOBJNAME& b)
{
    if (a.nLength <= 0 || b.nLength <= 0)
        return a.nLength == b.nLength;
    if (a.text.size() != b.text.size())
        return false;
    for (size_t i = 0; i < a.text.size(); ++i) {
        if (ObjFold(a.text[i]) != ObjFold(b.text[i]))
            return false;
    }
    return true;
}

// Where the two sizes start: after the list of named packets when the packet carries one.
// -1 when the list's count cannot be read or the list runs past the packet.
LONG ObjFieldsAt(const std::vector<BYTE>& b, int nFlags)
{
    if ((nFlags & kStyObjFlagList) == 0)
        return 0;
    if (b.size() < 2)
        return -1;
    const LONG at = 2 + 2 * LONG(WdsGetU16(b.data()));
    return at <= LONG(b.size()) ? at : -1;
}

// The counted name in a packet's bytes; 3 when its length or characters lie past them.
int ObjNameOf(const std::vector<BYTE>& b, int nFlags, STYOBJNAME* pName, LONG* plFields = nullptr)
{
    const LONG at = ObjFieldsAt(b, nFlags);
    if (at < 0 || at + kObjNameLengthAfterList + 2 > LONG(b.size()))
        return kPfxCopyDamaged;
    const SHORT n = SHORT(WdsGetU16(b.data() + at + kObjNameLengthAfterList));
    const LONG lName = at + kObjNameLengthAfterList + 2;
    if (n > 0 && ((n & 1) != 0 || lName + n > LONG(b.size())))
        return kPfxCopyDamaged;
    pName->nLength = n;
    pName->text.clear();
    for (LONG i = 0; i < n; i += 2)
        pName->text += char16_t(WdsGetU16(b.data() + lName + i));
    if (plFields != nullptr)
        *plFields = at;
    return 0;
}

bool ObjReadWhole(PFXAREA* pArea, WORD wId, std::vector<BYTE>* pBytes)
{
    const LONG cb = getPrefixSize(pArea, wId);
    if (cb < 0)
        return false;
    pBytes->assign(size_t(cb), 0);
    return cb == 0 || readPrefixData(pArea, wId, 0, pBytes->data(), cb) == cb;
}

bool ObjIsObjectType(int nType)
{
    return nType == kStyObjBoxType || nType == kStyObjLineType || nType == kStyObjFillType || nType == kStyObjBorderType ||
           nType == kStyObjTableType;
}

// The renumbering map's match: a named object packet that a copy names stands for itself in
// the target when the target has one of its type and name; styles as the style copies match.
WORD ObjMatchByName(WFILE* pSource, WORD wId, BYTE bType, PFXAREA* pTarget)
{
    if (!ObjIsObjectType(bType))
        return StyMatchByName(pSource, wId, bType, pTarget);
    const LONG cb = getFilePrefixSize(pSource, wId);
    if (cb <= 0)
        return 0;
    std::vector<BYTE> b(size_t(cb), 0);
    STYOBJNAME name;
    if (readFilePrefixData(pSource, wId, 0, b.data(), cb) != cb ||
        ObjNameOf(b, getFilePrefixFlags(pSource, wId), &name) != 0 || (name.nLength > 0 && name.text.empty()))
        return 0;
    return StyObjFindByName(pTarget, bType, name);
}

// Copies packet wId of pSource into pTarget (over packet *pwNew when it is not 0), through the
// map: 0 with the copy's id in *pwNew, else the copy's failure.
int ObjCopyPacket(PFXAREA* pSource, WORD wId, PFXAREA* pTarget, PFXIDMAP** ppMap, WORD* pwNew)
{
    WFILE* pFile = wopen(nullptr, kWioTemporary);
    if (pFile == nullptr) {
        (void)EngQueueNoticeCode(kStyNoticeNoMemory);
        return kPfxCopyNoMemory;
    }
    (void)wSetFilePrefixArea(pFile, pSource);
    const WORD cBefore = *ppMap != nullptr ? (*ppMap)->wUsed : 0;
    PFXAREA* pBound = PfxBoundArea();
    PfxBindCacheReaders(pTarget);
    const int n = PfxCopyPacketMapped(pFile, wId, ppMap, pTarget, pwNew, FALSE, kObjCopyFlags, ObjMatchByName);
    if (n == 0 && *ppMap != nullptr) {
        for (WORD i = cBefore; i < (*ppMap)->wUsed; ++i)
            PfxCacheRefresh(PfxIdMapEntries(*ppMap)[i].wTo);
    }
    PfxBindCacheReaders(pBound);
    (void)wSetFilePrefixArea(pFile, nullptr);
    (void)wclose(pFile);
    return n;
}

// The counted name of parameter i: a text, or a built-in number given as an integer.
bool ObjNameParam(const CQMToken* pToken, UINT i, STYOBJNAME* pName)
{
    if (!pToken->HasParam(i))
        return false;
    if (!pToken->ParamIsString(i)) {
        const LONG l = pToken->ParamValue(i);
        pName->nLength = SHORT(l > 0 ? -l : l);
        pName->text.clear();
        return true;
    }
    const auto* pw = static_cast<const char16_t*>(pToken->ParamPointer(i));
    pName->text = pw != nullptr ? std::u16string(pw) : std::u16string();
    pName->nLength = SHORT(2 * pName->text.size());
    return !pName->text.empty();
}

// Marks the area's owner changed: a library slot's template is written back by its store, the
// document's packets are marked for the next save.
void ObjMarkChanged(PFXAREA* pArea)
{
    g_eng.doc.bPfxChange |= kEngPfxChanged;
    for (int key = 1; key <= 2; ++key) {
        const int iSlot = EngSlotOfKey(BYTE(key));
        if (iSlot >= 0 && EngDocSlotTable()[iSlot].pArea == pArea)
            EngDocSlotTable()[iSlot].fChanged = 1;
    }
}

// The packet renamed: the name field takes the new counted name and both sizes change by the
// difference of the name lengths.
bool ObjRename(std::vector<BYTE>* pBytes, int nFlags, const STYOBJNAME& newName)
{
    STYOBJNAME old;
    LONG at = 0;
    if (ObjNameOf(*pBytes, nFlags, &old, &at) != 0)
        return false;
    const LONG lOld = old.nLength > 0 ? old.nLength : 0;
    const LONG lNew = newName.nLength > 0 ? newName.nLength : 0;
    std::vector<BYTE> name(size_t(lNew), 0);
    for (LONG i = 0; i < lNew / 2; ++i)
        WdsPutU16(name.data() + 2 * i, WORD(newName.text[size_t(i)]));
    BYTE* p = pBytes->data() + at;
    WdsPutU16(p + kObjSizeFieldAfterList, WORD(WdsGetU16(p + kObjSizeFieldAfterList) + (lNew - lOld)));
    WdsPutU16(p + kObjSecondSizeAfterList, WORD(WdsGetU16(p + kObjSecondSizeAfterList) + (lNew - lOld)));
    WdsPutU16(p + kObjNameLengthAfterList, WORD(newName.nLength));
    const auto itName = pBytes->begin() + at + kObjNameLengthAfterList + 2;
    pBytes->erase(itName, itName + lOld);
    pBytes->insert(pBytes->begin() + at + kObjNameLengthAfterList + 2, name.begin(), name.end());
    return true;
}

// The source style of a copy in the bound area: a predefined line, fill or border style the
// area lacks is made from its number first (a named one is never made up).
WORD ObjFindSource(BYTE bType, const STYOBJNAME& name)
{
    PFXAREA* pArea = PfxBoundArea();
    WORD wId = StyObjFindByName(pArea, bType, name);
    if (wId != 0 || name.nLength > 0)
        return wId;
    switch (bType) {
    case kStyObjLineType:
        return WORD(PfxGetTypeBPacket(name.nLength, nullptr, FALSE));
    case kStyObjFillType:
        return BoxResolveFillStyle(name.nLength, nullptr, FALSE);
    case kStyObjBorderType:
        return BoxResolveBorderStyle(name.nLength, nullptr, FALSE);
    default:
        return 0;
    }
}

// Copy one: parameter 0 the style, 1 the library it is in, 2 the library it goes to, 3 a new
// name (the copy then stays in its own library under that name).
int ObjCopyOne(CQMToken* pToken, BYTE bType)
{
    STYOBJNAME name;
    if (!ObjNameParam(pToken, 0, &name))
        return kStyNoticeNoName;
    STYOBJNAME dest;
    const bool bRename = ObjNameParam(pToken, 3, &dest);
    // The library the style goes to, found before the source's library is made current.
    CHARMAP* pToMap = nullptr;
    PFXAREA* pTo = bRename ? nullptr : ObjOpenArea(pToken, 2, &pToMap, 0);
    if (!bRename && pTo == nullptr)
        return 0;                              // the opener queued its notice
    int nError = 0;
    {
        const StyLibraryScope library(pToken, 1);
        PFXAREA* pFrom = PfxBoundArea();
        if (!library.ok() || pFrom == nullptr) {
            PfxReleaseAreaIfUnused(pTo, pToMap);
            return 0;
        }
        const WORD wSource = ObjFindSource(bType, name);
        if (bRename) {
            std::vector<BYTE> b;
            const int nFlags = getPrefixFlags(pFrom, wSource);
            if (StyObjFindByName(pFrom, bType, dest) != 0)
                nError = kStyNoticeNameTaken;
            else if (wSource == 0)
                nError = kStyNoticeNoStyle;
            else if (!ObjReadWhole(pFrom, wSource, &b) || !ObjRename(&b, nFlags, dest))
                nError = kPfxCopyDamaged;
            if (nError == 0) {
                const DWORD id = newPrefix(pFrom, bType, BYTE(nFlags), LONG(b.size()));
                if (id == 0 || writePrefixData(pFrom, id, 0, b.data(), LONG(b.size())) != LONG(b.size())) {
                    if (id != 0)
                        (void)deletePrefix(pFrom, id);
                    nError = kStyNoticeNoMemory;
                } else {
                    // The copy holds one use of each packet its list names.
                    const LONG c = (nFlags & kStyObjFlagList) != 0 ? LONG(WdsGetU16(b.data())) : 0;
                    for (LONG i = 0; i < c; ++i)
                        (void)incrementPrefixCount(pFrom, WdsGetU16(b.data() + 2 + 2 * i));
                    PfxCacheRefresh(id);
                    ObjMarkChanged(pFrom);
                }
            }
        } else if (wSource == 0) {
            nError = kStyNoticeNoStyle;
        } else if (pTo != pFrom) {
            PFXIDMAP* pMap = EngSmallTableAlloc(kObjMapStart);
            WORD wNew = StyObjFindByName(pTo, bType, name);
            nError = pMap == nullptr ? kStyNoticeNoMemory : ObjCopyPacket(pFrom, wSource, pTo, &pMap, &wNew);
            PfxIdMapFree(&pMap);
            if (nError == 0)
                ObjMarkChanged(pTo);
        }
    }
    PfxReleaseAreaIfUnused(pTo, pToMap);
    return nError;
}

// Save all and retrieve all: the packets of the type go from the source's area into the
// target's; a file target is written anew as a document file holding its packets.
int ObjMoveAll(CQMToken* pToken, BYTE bType, bool bSave)
{
    const UINT iFile = 0;
    const UINT iLibrary = 1;
    CHARMAP* pFileMap = nullptr;
    CHARMAP* pLibMap = nullptr;
    PFXAREA* pLibrary = ObjOpenArea(pToken, iLibrary, &pLibMap, 0);
    if (pLibrary == nullptr)
        return 0;
    PFXAREA* pFile = ObjOpenArea(pToken, iFile, &pFileMap, bSave ? 1 : 0);
    if (pFile == nullptr) {
        PfxReleaseAreaIfUnused(pLibrary, pLibMap);
        return 0;                              // the opener queued its notice
    }
    PFXAREA* pSource = bSave ? pLibrary : pFile;
    PFXAREA* pTarget = bSave ? pFile : pLibrary;
    int nError = pSource == pTarget ? 0 : StyCopyAllOfType(pSource, pTarget, bType);
    if (nError == 0 && pSource != pTarget) {
        if (bSave) {
            QMFNAME* pOwned = nullptr;
            const QMFNAME* pName = StyFileNameParam(pToken, iFile, &pOwned);
            WFILE* pOut = pName != nullptr ? createQMCFile(pName, kEngAreaFileProduct, kEngAreaFileKind, kEngAreaFileMajor,
                                                           kEngAreaFileMinor)
                                           : nullptr;
            if (pOut == nullptr) {
                nError = kStyNoticeNotDocument;
            } else {
                if (savePrefix(pTarget, pOut) != 0 || updateFileHeader(pOut, wfsize(pOut)) != 0)
                    nError = kStyNoticeNotDocument;
                (void)wclose(pOut);
            }
            WioQMFNameFree(pOwned);
        } else {
            ObjMarkChanged(pTarget);
        }
    }
    PfxReleaseAreaIfUnused(pFile, pFileMap);
    PfxReleaseAreaIfUnused(pLibrary, pLibMap);
    return nError;
}

}   // namespace

int StyObjReadName(PFXAREA* pArea, WORD wId, STYOBJNAME* pName)
{
    std::vector<BYTE> b;
    if (!ObjReadWhole(pArea, wId, &b))
        return kPfxCopyDamaged;
    return ObjNameOf(b, getPrefixFlags(pArea, wId), pName);
}

WORD StyObjFindByName(PFXAREA* pArea, BYTE bType, const STYOBJNAME& name)
{
    if (pArea == nullptr)
        return 0;
    for (DWORD id = getPrefix(pArea, bType, 1); id != 0 && id <= 0xFFFF; id = getPrefix(pArea, bType, id + 1)) {
        STYOBJNAME have;
        if (StyObjReadName(pArea, WORD(id), &have) == 0 && ObjSameName(have, name))
            return WORD(id);
    }
    return 0;
}

int StyCopyAllOfType(PFXAREA* pSource, PFXAREA* pTarget, BYTE bType)
{
    if (pSource == nullptr || pTarget == nullptr)
        return kPfxCopyNoMemory;
    std::vector<WORD> ids;
    for (DWORD id = getPrefix(pSource, bType, 1); id != 0 && id <= 0xFFFF; id = getPrefix(pSource, bType, id + 1))
        ids.push_back(WORD(id));
    PFXIDMAP* pMap = EngSmallTableAlloc(kObjMapStart);
    if (pMap == nullptr)
        return kPfxCopyNoMemory;
    int nError = 0;
    for (const WORD wId : ids) {
        // A style that came along with one copied before (a line style a border names) is there.
        WORD wKnown = 0;
        if (PfxIdMapLookup(pMap, wId, &wKnown) != 0)
            continue;
        STYOBJNAME name;
        if (StyObjReadName(pSource, wId, &name) != 0) {
            nError = kPfxCopyDamaged;
            break;
        }
        WORD wNew = StyObjFindByName(pTarget, bType, name);
        nError = ObjCopyPacket(pSource, wId, pTarget, &pMap, &wNew);
        if (nError != 0)
            break;
    }
    PfxIdMapFree(&pMap);
    return nError;
}

BYTE StyObjectStyleType(WORD wCmd)
{
    switch (wCmd) {
    case kCmdBoxStyleCopy:
    case kCmdBoxStyleSave:
    case kCmdBoxStyleRetrieve:
        return kStyObjBoxType;
    case kCmdLineStyleCopy:
    case kCmdLineStyleSave:
    case kCmdLineStyleRetrieve:
        return kStyObjLineType;
    case kCmdFillStyleCopy:
    case kCmdFillStyleSave:
    case kCmdFillStyleRetrieve:
        return kStyObjFillType;
    case kCmdBorderStyleCopy:
    case kCmdBorderStyleSave:
    case kCmdBorderStyleRetrieve:
        return kStyObjBorderType;
    case kCmdTableStyleSave:
    case kCmdTableStyleRetrieve:
        return kStyObjTableType;
    default:
        return 0;
    }
}

int StyObjectStyleLibrary(CQMToken* pToken)
{
    const BYTE bType = StyObjectStyleType(pToken->m_wNumber);
    if (bType == 0)
        return 0;
    const ObjAction action = ObjActionOf(pToken->m_wNumber);
    const int nError = action == ObjAction::Copy ? ObjCopyOne(pToken, bType) : ObjMoveAll(pToken, bType, action == ObjAction::Save);
    if (nError != 0)
        (void)EngQueueNoticeCode(WORD(nError));
    return 0;
}

void StyLineStyleFromLibrary(SHORT nLength, LPCWSTR16 pwzName)
{
    PFXAREA* pDoc = PfxBoundArea();
    if (pDoc == nullptr || nLength <= 0 || pwzName == nullptr)
        return;
    STYOBJNAME name;
    name.nLength = nLength;
    for (SHORT i = 0; i + 1 < nLength && pwzName[i / 2] != 0; i = SHORT(i + 2))
        name.text += char16_t(pwzName[i / 2]);
    for (BYTE key = 1; key <= 2; ++key) {
        const int iSlot = EngSlotOfKey(key);
        const DOCSLOT* pSlot = iSlot >= 0 ? &EngDocSlotTable()[iSlot] : nullptr;
        if (pSlot == nullptr || pSlot->wDataStore == 0 || pSlot->pArea == nullptr || pSlot->pArea == pDoc)
            continue;
        const WORD wId = StyObjFindByName(pSlot->pArea, kStyObjLineType, name);
        if (wId == 0)
            continue;
        PFXIDMAP* pMap = EngSmallTableAlloc(kObjMapStart);
        WORD wNew = 0;
        const int n = pMap == nullptr ? kStyNoticeNoMemory : ObjCopyPacket(pSlot->pArea, wId, pDoc, &pMap, &wNew);
        PfxIdMapFree(&pMap);
        if (n != 0)
            (void)EngQueueNoticeCode(WORD(n));
        else
            g_eng.doc.bPfxChange |= kEngPfxChanged;
        return;
    }
}
