// saveprep.cpp: the current document's prefix made ready for a native write and put back after
// it: embedded objects write themselves or are held back as placeholders, the header's minor
// version, and style names shortened (and level marks put in) for the file only.
#include "files/saveprep.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/markers.h"
#include "engine/pfxlayout.h"
#include "engine/reformat.h"
#include "files/apphooks.h"
#include "objects/saveobjseams.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Packet types and flags the preparation reads.
inline constexpr BYTE kObjectPacketType = 112;
inline constexpr BYTE kFirstListingType = 0x40;
inline constexpr int kListingFlag = 0x01;
inline constexpr BYTE kStyleType = '0';
inline constexpr LONG kPlaceholderBytes = 10;

// Errors, recorded with class 4.
inline constexpr int kErrClass = 4;
inline constexpr int kErrObjectNotWritten = 4162;
inline constexpr int kErrFontMemory = 256;
inline constexpr int kErrFontRead = 280;
inline constexpr int kErrFontWrite = 281;

// The header bytes FilSetHeaderMinor reads and writes, and where the minor version lies.
inline constexpr DWORD kHeaderHead = 16;
inline constexpr size_t kHeaderMinorAt = 11;

// A style name longer than this many bytes is shortened for the file to kShortChars characters.
inline constexpr size_t kLongNameBytes = 24;
inline constexpr size_t kShortChars = 12;
// The level mark: a 0xDB code of subgroup 6 with one data byte, put before the first 0xD4 code
// of subgroup 0x32 of the style's first code area, else of its second.
inline constexpr BYTE kMarkGroup = 0xDB;
inline constexpr BYTE kMarkSubgroup = 0x06;
inline constexpr BYTE kMarkBeforeGroup = 0xD4;
inline constexpr BYTE kMarkBeforeSubgroup = 0x32;
inline constexpr BYTE kMarkKindLow = 1;
inline constexpr BYTE kMarkKindHigh = 2;

void Report(int nCode)
{
    if (g_filAppHooks.pfnReportError != nullptr)
        g_filAppHooks.pfnReportError(kErrClass, nCode, 0, nullptr);
}

void ClearPendingError()
{
    if (g_filAppHooks.pfnClearError != nullptr)
        g_filAppHooks.pfnClearError();
}

void PutU16(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

void PutU32(BYTE* p, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(dw >> (8 * i));
}

// A packet's data read whole; false when it cannot be read.
bool ReadWhole(PFXAREA* pArea, WORD wId, std::vector<BYTE>* pData)
{
    const LONG cb = getPrefixSize(pArea, wId);
    if (cb < 0)
        return false;
    pData->assign(size_t(cb), 0);
    return cb == 0 || readPrefixData(pArea, wId, 0, pData->data(), cb) == cb;
}

// Writes pData as the packet's whole data (size first, so a shorter packet loses its tail).
bool WriteWhole(PFXAREA* pArea, WORD wId, const std::vector<BYTE>& data)
{
    const LONG cb = LONG(data.size());
    if (setPrefixSize(pArea, wId, cb) != 0)
        return false;
    return cb == 0 || writePrefixData(pArea, wId, 0, data.data(), cb) == cb;
}

// The entry count of a listing packet's data, or -1 when its entries (2 + 4n bytes) run past
// the data: such a list is damaged and left as it is.
LONG ListCount(const std::vector<BYTE>& data)
{
    if (data.size() < 2)
        return -1;
    const LONG n = WdsGetU16(data.data());
    return 2 + 4 * size_t(n) <= data.size() ? n : -1;
}

// Removes entry i of a listing packet that holds n entries: true with the entry's value.
bool RemoveEntry(PFXAREA* pArea, WORD wReferrer, WORD n, WORD i, WORD* pwValue)
{
    std::vector<BYTE> data;
    if (!ReadWhole(pArea, wReferrer, &data) || ListCount(data) != LONG(n) || i >= n)
        return false;
    const size_t atNumber = 2 + 2 * size_t(i);
    const size_t atValue = 2 + 2 * size_t(n) + 2 * size_t(i);
    *pwValue = WdsGetU16(data.data() + atValue);
    // The value goes first, so the number's offset still holds.
    data.erase(data.begin() + ptrdiff_t(atValue), data.begin() + ptrdiff_t(atValue) + 2);
    data.erase(data.begin() + ptrdiff_t(atNumber), data.begin() + ptrdiff_t(atNumber) + 2);
    PutU16(data.data(), WORD(n - 1));
    return WriteWhole(pArea, wReferrer, data);
}

void FreeHeld(FILHELDOBJECT* pHeld)
{
    if (pHeld == nullptr)
        return;
    delete[] pHeld->pData;
    delete pHeld;
}

// Puts a held packet back as the record says.
void PutBack(PFXAREA* pArea, WORD wPacket, const FILHELDOBJECT& held, BOOL fRestore)
{
    (void)setPrefixSize(pArea, wPacket, LONG(held.cbData));
    (void)setPrefixType(pArea, wPacket, held.bType);
    (void)setPrefixFlags(pArea, wPacket, held.bFlags);
    if (held.cbData != 0)
        (void)writePrefixData(pArea, wPacket, 0, held.pData, LONG(held.cbData));
    (void)setPrefixCount(pArea, wPacket, fRestore ? held.wCount : 1);
    (void)setHiddenPrefixCount(pArea, wPacket, fRestore ? held.wHiddenCount : 0);
}

}  // namespace

// ---- The header -------------------------------------------------------------------------------

int FilSetHeaderMinor(WFILE* pFile, BYTE bMinor)
{
    if (pFile == nullptr)
        return 1;
    // The caller writes on from where it stands (right after the header), so the position is
    // given back on every path.
    const LONG lPos = wtell(pFile);
    if (lPos < 0)
        return commonerr;
    auto fail = [&]() {
        const int nError = commonerr != 0 ? commonerr : kWioErrDamaged;
        (void)wseek(pFile, lPos, 0);
        return nError;
    };
    BYTE ab[kHeaderHead] = {};
    commonerr = 0;
    if (wseek(pFile, 0, 0) != 0 || wread(pFile, ab, kHeaderHead) != LONG(kHeaderHead))
        return fail();
    if (ab[kHeaderMinorAt] != bMinor) {
        ab[kHeaderMinorAt] = bMinor;
        if (wseek(pFile, 0, 0) != 0 || wwrite(pFile, ab, kHeaderHead) != LONG(kHeaderHead))
            return fail();
    }
    if (wseek(pFile, lPos, 0) != lPos)
        return fail();
    return 0;
}

// ---- Objects ----------------------------------------------------------------------------------

WORD FilRemoveReference(PFXAREA* pArea, WORD wReferrer, WORD n, WORD i)
{
    WORD wValue = 0;
    return RemoveEntry(pArea, wReferrer, n, i, &wValue) ? wValue : 0;
}

int FilAddReference(PFXAREA* pArea, WORD wReferrer, WORD wPacket, WORD wValue)
{
    std::vector<BYTE> data;
    if (pArea == nullptr || !ReadWhole(pArea, wReferrer, &data))
        return 1;
    if (data.empty())
        data.assign(2, 0);   // a packet without a list yet: an empty one
    const LONG n = ListCount(data);
    if (n < 0 || n == 0xFFFF)
        return 1;
    const size_t atNumber = 2 + 2 * size_t(n);
    const size_t atValue = 2 + 4 * size_t(n) + 2;   // behind the numbers, the new one included
    const BYTE abNumber[2] = {BYTE(wPacket), BYTE(wPacket >> 8)};
    const BYTE abValue[2] = {BYTE(wValue), BYTE(wValue >> 8)};
    data.insert(data.begin() + ptrdiff_t(atNumber), abNumber, abNumber + 2);
    data.insert(data.begin() + ptrdiff_t(atValue), abValue, abValue + 2);
    PutU16(data.data(), WORD(n + 1));
    if (!WriteWhole(pArea, wReferrer, data))
        return 1;
    return setPrefixFlags(pArea, wReferrer, getPrefixFlags(pArea, wReferrer) | kListingFlag) == 0 ? 0 : 1;
}

int FilHoldObjectPacket(PFXAREA* pArea, WORD wPacket, FILHOLDLIST* pList)
{
    if (pArea == nullptr || pList == nullptr)
        return 1;
    auto* pHeld = new (std::nothrow) FILHELDOBJECT{};
    std::vector<BYTE> data;
    if (pHeld == nullptr || !ReadWhole(pArea, wPacket, &data)) {
        delete pHeld;
        return 0;
    }
    pHeld->bType = BYTE(getPrefixType(pArea, wPacket));
    pHeld->bFlags = BYTE(getPrefixFlags(pArea, wPacket));
    pHeld->wCount = WORD(getPrefixCount(pArea, wPacket));
    pHeld->wHiddenCount = WORD(getHiddenPrefixCount(pArea, wPacket));
    pHeld->cbData = DWORD(data.size());
    pHeld->pData = new (std::nothrow) BYTE[std::max<size_t>(data.size(), 1)];
    if (pHeld->pData == nullptr) {
        delete pHeld;
        return 0;
    }
    std::copy(data.begin(), data.end(), pHeld->pData);

    const std::vector<BYTE> placeholder(kPlaceholderBytes, 0);
    (void)WriteWhole(pArea, wPacket, placeholder);
    (void)setPrefixType(pArea, wPacket, 0);
    (void)setPrefixFlags(pArea, wPacket, 0);
    (void)setHiddenPrefixCount(pArea, wPacket, 0);
    (void)setPrefixCount(pArea, wPacket, 0);

    bool fRecordTaken = false;
    const DWORD dwFirst = getPrefix(pArea, kFirstListingType, 0);
    const DWORD dwBound = DWORD(getPrefixCount(pArea, 0));
    for (DWORD id = dwFirst; id != 0 && id < dwBound; ++id) {
        if ((getPrefixFlags(pArea, id) & kListingFlag) == 0)
            continue;
        std::vector<BYTE> list;
        if (!ReadWhole(pArea, WORD(id), &list))
            continue;
        LONG n = ListCount(list);
        for (LONG i = 0; i < n;) {
            if (WdsGetU16(list.data() + 2 + 2 * i) != wPacket) {
                ++i;
                continue;
            }
            WORD wValue = 0;
            auto* pEntry = new (std::nothrow) _OLE2BACKUP{wPacket, WORD(id), nullptr, pHeld->cbData, 0};
            if (pEntry == nullptr || !RemoveEntry(pArea, WORD(id), WORD(n), WORD(i), &wValue)) {
                delete pEntry;
                break;   // this list stays as it is; its entry keeps pointing at the placeholder
            }
            pEntry->wValue = wValue;
            if (!fRecordTaken) {
                pEntry->pHeld = pHeld;
                fRecordTaken = true;
            }
            pList->AddTail(pEntry);
            if (!ReadWhole(pArea, WORD(id), &list))
                break;
            n = ListCount(list);
        }
    }
    if (!fRecordTaken) {
        // Nothing refers to the object: it is put back whole rather than lost as a placeholder,
        // so it keeps the data it was last written with.
        PutBack(pArea, wPacket, *pHeld, TRUE);
        FreeHeld(pHeld);
        return 0;
    }
    ClearPendingError();
    return 1;
}

void FilRestoreObjects(PFXAREA* pArea, FILHOLDLIST* pList, BOOL fRestore)
{
    if (pList == nullptr)
        return;
    while (!pList->IsEmpty()) {
        _OLE2BACKUP* pEntry = pList->RemoveHead();
        if (pEntry == nullptr)
            continue;
        if (pArea != nullptr && pEntry->pHeld != nullptr) {
            PutBack(pArea, pEntry->wHeld, *pEntry->pHeld, fRestore);
            if (!fRestore)
                (void)deletePrefix(pArea, pEntry->wHeld);
        }
        if (pArea != nullptr && fRestore)
            (void)FilAddReference(pArea, pEntry->wReferrer, pEntry->wHeld, pEntry->wValue);
        FreeHeld(pEntry->pHeld);
        delete pEntry;
    }
}

int FilCheckObjects(WFILE* /*pFile*/, HWND /*hWnd*/, BOOL fFail, FILHOLDLIST* pList)
{
    OBJCONTAINER* pContainer = ObjGetActiveContainer();
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pContainer == nullptr || pArea == nullptr)
        return 0;
    bool fHeld = false;
    for (DWORD id = getPrefix(pArea, kObjectPacketType, 1); id != 0;
         id = getPrefix(pArea, kObjectPacketType, id + 1)) {
        BOOL fMust = FALSE;
        if (ObjMustWriteObject(pContainer, WORD(id), &fMust) != 0) {
            Report(kErrObjectNotWritten);
            fMust = FALSE;
        }
        if (!fMust)
            continue;
        OBJITEM* pItem = ObjFindObjectItem(pContainer, WORD(id), FALSE);
        if (pItem != nullptr
            && ((pItem->bFlags & kObjItemNoWrite) != 0 || ObjWriteObjectToDocument(pContainer, pItem) == 0))
            continue;
        if (pList != nullptr) {
            ClearPendingError();
            if (FilHoldObjectPacket(pArea, WORD(id), pList) != 0)
                fHeld = true;
            continue;
        }
        if (fFail) {
            Report(kErrObjectNotWritten);
            return 1;
        }
    }
    return fHeld && fFail ? 1 : 0;
}

int FilWriteObjectsToStorage(PFXAREA* pArea, WFILE* pFile)
{
    OBJCONTAINER* pContainer = ObjGetActiveContainer();
    if (pContainer == nullptr || pArea == nullptr)
        return 0;
    void* pStorage = wWFPtoOLEstg(pFile);
    for (DWORD id = getPrefix(pArea, kObjectPacketType, 1); id != 0;
         id = getPrefix(pArea, kObjectPacketType, id + 1)) {
        OBJITEM* pItem = ObjFindObjectItem(pContainer, WORD(id), TRUE);
        if (pItem == nullptr)
            continue;
        if (pStorage == nullptr)
            return 1;
        (void)ObjWriteObjectToStorage(pContainer, pItem, pStorage);
    }
    return 0;
}

int FilPrepareObjects(WFILE* pFile, BOOL /*fTimedBackup*/, HWND hWnd, BOOL fFonts, BOOL* pfHeldOut, FILHOLDLIST* pList)
{
    if (pfHeldOut != nullptr)
        *pfHeldOut = FALSE;
    if (FilSetHeaderMinor(pFile, 1) != 0)
        return 1;
    if (FilCheckObjects(pFile, hWnd, TRUE, pList) == 1) {
        if (pfHeldOut != nullptr && pList != nullptr && !pList->IsEmpty())
            *pfHeldOut = TRUE;
        return 1;
    }
    if (fFonts && FilShortenFontNames(hWnd) == 0)
        return 1;
    return 0;
}

int FilPrepareCompoundObjects(WFILE* pFile, WORD cbPassword, BOOL fTimedBackup, HWND hWnd)
{
    if (pFile == nullptr || wIsDocFile(pFile) == 0 || FilSetHeaderMinor(pFile, 2) != 0)
        return 1;
    if (fTimedBackup || (g_eng.doc.bDocMode & kEngDocModeWebPublish) != 0)
        return 0;
    const int nKind = g_filAppHooks.pfnWindowDocumentKind != nullptr ? g_filAppHooks.pfnWindowDocumentKind(hWnd) : 0;
    if (cbPassword != 0 || nKind != 0)
        (void)FilCheckObjects(pFile, hWnd, FALSE, nullptr);
    else
        (void)FilWriteObjectsToStorage(g_eng.pfx.pArea, pFile);
    return 0;
}

// ---- Style names and level marks --------------------------------------------------------------

namespace {

// The offset of the first 0xD4/0x32 code in [lFrom, lFrom + cb) of the packet, or -1 when there
// is none or a damaged code comes first.
LONG FindMarkPlace(const BYTE* p, LONG lFrom, LONG cb)
{
    const LONG lEnd = lFrom + cb;
    for (LONG at = lFrom; at < lEnd;) {
        const UINT cbCode = EngRawCodeSize(p + at, size_t(lEnd - at));
        if (cbCode == 0)
            return -1;
        if (p[at] == kMarkBeforeGroup && cbCode >= 2 && p[at + 1] == kMarkBeforeSubgroup)
            return at;
        at += LONG(cbCode);
    }
    return -1;
}

// The short name's characters: the first ones of the name and the save's number, at least two
// digits ("01" ... "99", "100" ...), twelve characters in all.
std::u16string ShortName(const BYTE* pName, int nNumber)
{
    std::string digits = std::to_string(nNumber);
    if (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    std::u16string s;
    for (size_t i = 0; i + digits.size() < kShortChars; ++i)
        s += char16_t(WdsGetU16(pName + 2 * i));
    for (char c : digits)
        s += char16_t(c);
    return s;
}

// What one style needs for the file, worked out on its data.
class CStyleRewrite {
public:
    explicit CStyleRewrite(std::vector<BYTE>& data) : m_data(data) {}

    // Cuts a name longer than 24 bytes to its short form with the save's next number; false
    // when it needs no cut (or the name has no end inside the packet).
    bool CutName(int* pcShortened)
    {
        const LONG cb = LONG(m_data.size());
        if (cb < kStyleNameAt + 2)
            return false;
        const BYTE bKind = m_data[kStyleKindAt];
        if (bKind == kStyleKindNameless1 || bKind == kStyleKindNameless2)
            return false;
        // The name lies between offset 32 and the code areas: a packet whose text offset says
        // otherwise, or whose name has no end before it, is left alone.
        const DWORD dwText = WdsGetU32(m_data.data() + kStyleTextAt);
        if (dwText < DWORD(kStyleNameAt) + 2 || dwText > DWORD(cb))
            return false;
        const LONG lLimit = LONG(dwText);
        LONG lEnd = kStyleNameAt;
        while (lEnd + 1 < lLimit && WdsGetU16(m_data.data() + lEnd) != 0)
            lEnd += 2;
        if (lEnd + 1 >= lLimit || size_t(lEnd - kStyleNameAt) <= kLongNameBytes)
            return false;
        const std::u16string shortName = ShortName(m_data.data() + kStyleNameAt, *pcShortened + 1);
        ++*pcShortened;
        const LONG lNewEnd = kStyleNameAt + LONG(2 * shortName.size());
        const DWORD cbRemoved = DWORD(lEnd - lNewEnd);
        for (size_t i = 0; i < shortName.size(); ++i)
            PutU16(m_data.data() + kStyleNameAt + 2 * i, WORD(shortName[i]));
        m_data.erase(m_data.begin() + lNewEnd, m_data.begin() + lEnd);
        // The offsets of what lay behind the name move up with it.
        PutU32(m_data.data() + kStyleTextAt, dwText - cbRemoved);
        const WORD wAfter = WdsGetU16(m_data.data() + kStyleSecondNameAt);
        if (wAfter >= lEnd)
            PutU16(m_data.data() + kStyleSecondNameAt, WORD(wAfter - cbRemoved));
        return true;
    }

    // Puts the level mark with the index before the first 0xD4/0x32 code of the first code area,
    // else of the second; false when neither has one or the areas do not lie in the packet.
    bool InsertMark(BYTE bIndex)
    {
        const DWORD cb = DWORD(m_data.size());
        if (cb < DWORD(kStyleNameAt))
            return false;
        const DWORD dwText = WdsGetU32(m_data.data() + kStyleTextAt);
        const DWORD cb1 = WdsGetU32(m_data.data() + kStyleSection1At);
        const DWORD cb2 = WdsGetU32(m_data.data() + kStyleSection2At);
        if (dwText < DWORD(kStyleNameAt) || dwText > cb || cb1 > cb - dwText || cb2 > cb - dwText - cb1)
            return false;
        LONG lSizeField = kStyleSection1At;
        LONG at = FindMarkPlace(m_data.data(), LONG(dwText), LONG(cb1));
        if (at < 0) {
            lSizeField = kStyleSection2At;
            at = FindMarkPlace(m_data.data(), LONG(dwText + cb1), LONG(cb2));
        }
        if (at < 0)
            return false;
        VARCODEDEF def{kMarkGroup, kMarkSubgroup, 0};
        def.pData = &bIndex;
        def.cbData = 1;
        const std::vector<BYTE> mark = EngVarCodeMake(def);
        if (mark.empty())
            return false;
        m_data.insert(m_data.begin() + at, mark.begin(), mark.end());
        PutU32(m_data.data() + lSizeField, WdsGetU32(m_data.data() + lSizeField) + DWORD(mark.size()));
        return true;
    }

private:
    std::vector<BYTE>& m_data;
};

}  // namespace

int FilShortenFontNames(HWND /*hWnd*/)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    std::vector<WORD> marks;
    if (pArea == nullptr || getPrefix(pArea, kStyleType, 0) == 0)
        return 1;
    (void)EngFontMarkList(pArea, &marks);
    int cShortened = 0;
    try {
        std::vector<BYTE> data;
        std::vector<BYTE> former;
        for (DWORD id = getPrefix(pArea, kStyleType, 1); id != 0; id = getPrefix(pArea, kStyleType, id + 1)) {
            if (!ReadWhole(pArea, WORD(id), &former)) {
                Report(kErrFontRead);
                return 0;
            }
            data = former;
            CStyleRewrite rewrite(data);
            const bool fCut = rewrite.CutName(&cShortened);
            const BYTE bKind = former.size() > size_t(kStyleKindAt) ? former[kStyleKindAt] : 0;
            const auto it = std::find(marks.begin(), marks.end(), WORD(id));
            const bool fMarked = (bKind == kMarkKindLow || bKind == kMarkKindHigh) && it != marks.end()
                                 && rewrite.InsertMark(BYTE(it - marks.begin()));
            if (!fCut && !fMarked)
                continue;
            if (EngFontRewriteAppend(pArea, WORD(id), former.data(), DWORD(former.size())) == nullptr) {
                Report(kErrFontMemory);
                return 0;
            }
            if (setPrefixSize(pArea, id, LONG(data.size())) != 0) {
                Report(kErrFontMemory);
                return 0;
            }
            if (writePrefixData(pArea, id, 0, data.data(), LONG(data.size())) != LONG(data.size())) {
                Report(kErrFontWrite);
                return 0;
            }
            EngFontPacketChanged(pArea, WORD(id));
        }
    } catch (const std::bad_alloc&) {
        Report(kErrFontMemory);
        return 0;
    }
    return 1;
}

void FilRestoreFontPackets()
{
    if (g_eng.pFontRewrites == nullptr)
        return;
    const BYTE hMark = EngMarkSaveBefore();
    int nFirstError = 0;
    // Every record is put back even after a failure, so that no shortened name or level mark is
    // left in the document; the first failure is reported once.
    while (ENGFONTREWRITE* pRec = EngFontRewriteTake()) {
        const LONG cb = LONG(pRec->cbData);
        int nError = 0;
        if (setPrefixSize(pRec->pArea, pRec->wPacket, cb) != 0)
            nError = kErrFontMemory;
        else if (cb != 0 && writePrefixData(pRec->pArea, pRec->wPacket, 0, pRec->pData, cb) != cb)
            nError = kErrFontWrite;
        if (nError != 0 && nFirstError == 0)
            nFirstError = nError;
        EngFontPacketChanged(pRec->pArea, pRec->wPacket);
        EngHeapFree(pRec);
    }
    if (nFirstError != 0)
        Report(nFirstError);
    (void)EngGotoTop();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    EngMarkReturn(hMark);
}
