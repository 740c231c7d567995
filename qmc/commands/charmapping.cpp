// charmapping.cpp: the document's character map: choosing it (which converts every text of the
// document), keeping it outside the document in a map file, reading and checking map files, and
// the two queries about maps.
#include "commands/charmapping.h"

#include "commands/apphooks.h"
#include "commands/statusdialog.h"
#include "core/charmap.h"
#include "core/token.h"
#include "engine/adoption.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/fonts/mapfontseams.h"
#include "engine/notices.h"
#include "merge/seams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Leads the 16-byte header of a map file: CreateMapFile writes these four bytes and EdtOpenMapFile
// compares them before it looks at the type bytes or the data offset.
constexpr BYTE kMapSignature[4] = {0xFF, 'Q', 'M', 'C'};
constexpr WORD kMapNoticeNoMemory = 1;
constexpr WORD kMapNoticeReadFailed = 25;
constexpr WORD kMapNoticeWriteFailed = 26;
constexpr WORD kMapNoticeSizeMismatch = 20481;
constexpr DWORD kMapModeCreateWrite = kWioRead | kWioWrite | kWioCreate | kWioTruncate;   // 1035
// Added to the text length and the packets' disk size, so the size EdtMapNamesQuery answers is an
// estimate and not an exact count.
constexpr LONG kMapSizeSlack = 512;
constexpr const char16_t kBuiltInName[] = u"US ASCII";
// Byte offsets of two u16 fields inside the map packet. Each field holds an offset counted from
// the packet's start, not from the file's.
constexpr LONG kMapOffName = 3;
constexpr LONG kMapOffTable = 5;

// Packet data passes through a stack buffer of this size, so a packet of 1200 bytes is copied as
// 512, 512 and 176.
constexpr LONG kMapCopyPiece = 512;
constexpr BYTE kMapPktFlagText = 0x02;

const WCHAR16* MapBuiltInName()
{
    // The cast below only reinterprets the literal's units, so both character types must have the
    // same width.
    static_assert(sizeof(char16_t) == sizeof(WCHAR16));
    return reinterpret_cast<const WCHAR16*>(kBuiltInName);
}

// Copies packet dwId of pFrom into pTo under the same id, type, flags, size, data and counts.
bool CopyPacket(PFXAREA* pFrom, PFXAREA* pTo, DWORD dwId)
{
    // A negative size or a refused id ends the copy before any data moves. A failure further on
    // leaves a partial packet in pTo, which EdtRebuildAreaForMap discards along with the whole new
    // area.
    const LONG cb = getPrefixSize(pFrom, dwId);
    if (cb < 0 || forceNewPrefix(pTo, dwId, BYTE(getPrefixType(pFrom, dwId)), BYTE(getPrefixFlags(pFrom, dwId)), cb) == 0)
        return false;
    BYTE ab[kMapCopyPiece];
    for (LONG off = 0; off < cb; off += kMapCopyPiece) {
        const LONG n = std::min(kMapCopyPiece, cb - off);
        if (readPrefixData(pFrom, dwId, off, ab, n) != n || writePrefixData(pTo, dwId, off, ab, n) != n)
            return false;
    }
    // The counts are carried over explicitly, because nothing in the new area has taken up a use
    // of the packet through this copy.
    return setHiddenPrefixCount(pTo, dwId, getHiddenPrefixCount(pFrom, dwId)) == 0 &&
           setPrefixCount(pTo, dwId, getPrefixCount(pFrom, dwId)) == 0;
}

// The new area's packet 6: the old ones go, the new map's comes unless it is the built-in one.
WORD PutMapPacket(PFXAREA* pArea, const CHARMAP* pMap, LPCWSTR16 pwzName)
{
    // The search starts from 0 again after each deletion, since the id just found no longer names
    // a packet to continue from.
    for (DWORD dwId = getPrefix(pArea, kCharMapPacketType, 0); dwId != 0; dwId = getPrefix(pArea, kCharMapPacketType, 0))
        (void)deleteSinglePrefix(pArea, dwId);
    // The name alone decides this, not the contents of pMap: under the built-in name the area ends
    // up with no map packet, which the rest of the file reads as "built-in map".
    if (wwstrcmp(pwzName, MapBuiltInName()) == 0)
        return 0;
    const std::vector<BYTE> bytes = EdtMapPacketBytes(pMap, pwzName);
    const DWORD dwId = newPrefix(pArea, kCharMapPacketType, kEdtMapPacketFlags, LONG(bytes.size()));
    if (dwId == 0)
        return kMapNoticeNoMemory;
    if (writePrefixData(pArea, dwId, 0, bytes.data(), LONG(bytes.size())) != LONG(bytes.size()))
        return kMapNoticeWriteFailed;
    return 0;
}

// The name of a checked map packet, its terminator included.
std::vector<WCHAR16> MapPacketName(const BYTE* p)
{
    // The loop has no bound of its own and stops only at the terminator, so p must have passed
    // EdtMapPacketValid first, as it has in both queries.
    std::vector<WCHAR16> name;
    for (LONG off = kEdtMapNameAt;; off += 2) {
        name.push_back(WdsGetU16(p + off));
        if (name.back() == 0)
            return name;
    }
}

// The document's packet 6 read whole (PfxReadWholePacket); false for none, or one that cannot
// be read.
bool MapReadPacket(PFXAREA* pArea, DWORD dwId, std::vector<BYTE>* pBytes)
{
    LONG cb = 0;
    // PfxReadWholePacket hands over a heap buffer that has to be released here. Copying it into
    // the vector spares the callers from freeing it on their several exits.
    BYTE* p = PfxReadWholePacket(pArea, dwId, &cb);
    if (p == nullptr)
        return false;
    pBytes->assign(p, p + cb);
    EngHeapFree(p);
    return true;
}

} // namespace

bool EdtMapPacketValid(const BYTE* p, LONG cb)
{
    // Nine bytes are the least that can hold the three u16 fields, the kind byte and an empty
    // name's terminator, so the reads below stay within cb.
    if (p == nullptr || cb < kEdtMapNameAt + 2)
        return false;
    // From here on the packet's own size word is the limit, not cb. Bytes after the packet are
    // allowed, but nothing inside it may reach past its stated total.
    const LONG cbTotal = WdsGetU16(p);
    if (cbTotal > cb || cbTotal < kEdtMapNameAt + 2 || WdsGetU16(p + kMapOffName) != kEdtMapNameAt)
        return false;
    LONG off = kEdtMapNameAt;
    while (off + 2 <= cbTotal && WdsGetU16(p + off) != 0)
        off += 2;
    if (off + 2 > cbTotal)
        return false;   // no terminator inside the packet
    const LONG offTable = WdsGetU16(p + kMapOffTable);
    // The table may start later than the name's end but may not overlap it. For "US ASCII" the
    // terminator stands at 7 + 16 = 23, so the table starts at 25 or later and the total is at
    // least 25 + 256 = 281.
    return offTable >= off + 2 && offTable + kCharMapPacketTable <= cbTotal;
}

int EdtOpenMapFile(const QMFNAME* pName, WFILE** ppFile)
{
    *ppFile = nullptr;
    // A null name takes the same way out as a file that cannot be opened. On success the open file
    // belongs to the caller, who must close it.
    WFILE* pFile = pName != nullptr ? wopen(pName, kWioRead) : nullptr;
    if (pFile == nullptr)
        return kEdtMapErrNotOpened;
    BYTE ab[kEdtMapHeaderBytes] = {};
    int nError = 0;
    // The tests run from the outside in and the first failure names the error: length, signature,
    // type, then data offset. The offset is compared unsigned with the file size before it is
    // narrowed to LONG for the seek. An offset equal to the file size passes here, and the packet
    // readers then find too few bytes.
    if (wread(pFile, ab, kEdtMapHeaderBytes) != LONG(kEdtMapHeaderBytes))
        nError = kEdtMapErrHeader;
    else if (!std::equal(std::begin(kMapSignature), std::end(kMapSignature), ab))
        nError = kEdtMapErrSignature;
    else if (ab[8] != kEdtMapProduct || ab[9] != kEdtMapFileType || ab[10] != 0 || ab[11] != 0)
        nError = kEdtMapErrType;
    else if (const DWORD dwData = WdsGetU32(ab + 4); dwData > DWORD(wfsize(pFile)) || wseek(pFile, LONG(dwData), 0) < 0)
        nError = kEdtMapErrHeader;
    if (nError != 0) {
        (void)wclose(pFile);
        return nError;
    }
    *ppFile = pFile;
    return 0;
}

bool EdtMappingBlocked()
{
    return g_eng.doc.wContextKind != 0 || MrgState() != 0;
}

int CreateMapFileState(CQMToken* pToken)
{
    return pToken->m_cParams > 0 && pToken->HasParam(0) && pToken->ParamIsFileName(0) ? 0 : 1;
}

int CreateMapFile(CQMToken* pToken)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    // The state function is asked again here, so a call that skipped it still cannot reach
    // ParamPointer(0) without a file name. Every path answers 0; failures show only as queued
    // notices.
    if (pArea == nullptr || EdtMappingBlocked() || CreateMapFileState(pToken) != 0)
        return 0;
    const DWORD dwId = getPrefix(pArea, kCharMapPacketType, 0);
    if (dwId == 0)
        return 0;   // the built-in map lives in no file
    if (getPrefixSize(pArea, dwId) < 1) {
        (void)EngQueueNoticeCode(kMapNoticeNoMemory);
        return 0;
    }
    // The packet is read before the file is made, so a packet that cannot be read leaves no file.
    std::vector<BYTE> bytes;
    if (!MapReadPacket(pArea, dwId, &bytes)) {
        (void)EngQueueNoticeCode(kMapNoticeReadFailed);
        return 0;
    }
    WFILE* pFile = wopen(static_cast<const QMFNAME*>(pToken->ParamPointer(0)), kMapModeCreateWrite);
    if (pFile == nullptr) {
        (void)EngQueueNoticeCode(kEdtMapErrNotOpened);
        return 0;
    }
    BYTE abHeader[kEdtMapHeaderBytes] = {};
    std::copy(std::begin(kMapSignature), std::end(kMapSignature), abHeader);
    // The data offset is the header's own size, 16, because the packet follows directly.
    // EdtOpenMapFile seeks to this value instead of assuming it.
    WdsPutU32(abHeader + 4, kEdtMapHeaderBytes);
    abHeader[8] = kEdtMapProduct;
    abHeader[9] = kEdtMapFileType;
    const bool fWritten = wwrite(pFile, abHeader, kEdtMapHeaderBytes) == LONG(kEdtMapHeaderBytes) &&
                          wwrite(pFile, bytes.data(), DWORD(bytes.size())) == LONG(bytes.size());
    // wclose stands first in the condition so that the file is closed even when a write fell
    // short. A failing close counts as a failed write too.
    if (wclose(pFile) != 0 || !fWritten)
        (void)EngQueueNoticeCode(kMapNoticeWriteFailed);
    return 0;
}

TOKENPARAM* EdtMapNamesQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || g_eng.pText == nullptr || EdtMappingBlocked())
        return nullptr;
    // std::size of the literal counts its terminator, so the vector is a terminated string like
    // the one MapPacketName returns.
    std::vector<WCHAR16> name(MapBuiltInName(), MapBuiltInName() + std::size(kBuiltInName));
    if (const DWORD dwId = getPrefix(pArea, kCharMapPacketType, 0); dwId != 0) {
        std::vector<BYTE> bytes;
        if (!MapReadPacket(pArea, dwId, &bytes) || !EdtMapPacketValid(bytes.data(), LONG(bytes.size())))
            return nullptr;
        name = MapPacketName(bytes.data());
    }
    const LONG lSize = LONG(EngTextLength()) + diskPrefixSize(pArea) + kMapSizeSlack;
    TOKENPARAM* pCells = EngParamCells(3, pnCount);
    // One condition covers the missing array and either failed string. pnCount is cleared again
    // below because EngParamCells was given it to fill.
    if (pCells == nullptr || pCells[0].SetString(MapBuiltInName(), 0) == 0 || pCells[1].SetString(name.data(), 0) == 0) {
        EngParamArrayFree(pCells);
        *pnCount = 0;
        (void)EngQueueNoticeCode(kMapNoticeNoMemory);
        return nullptr;
    }
    (void)pCells[2].SetTypeF(lSize, 0);
    return pCells;
}

TOKENPARAM* EdtMapFileNameQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (EdtMappingBlocked() || pArgs == nullptr || nArgs < 1 || pArgs[0].dwType != kTpFileName)
        return nullptr;
    WFILE* pFile = nullptr;
    if (const int nError = EdtOpenMapFile(static_cast<const QMFNAME*>(pArgs[0].GetPointer()), &pFile); nError != 0) {
        (void)EngQueueNoticeCode(WORD(nError));
        return nullptr;
    }
    // The buffer is as long as the longest packet that is read back, so a longer one is cut at 647
    // bytes and its size word no longer matches the count.
    std::vector<BYTE> bytes(kEdtMapPacketMax, 0);
    const LONG cbRead = wread(pFile, bytes.data(), DWORD(bytes.size()));
    (void)wclose(pFile);
    // This is stricter than EdtReadMapFromFile: a packet of 281 bytes followed by 10 more reads as
    // 291 and is refused here, while the other reader accepts it.
    if (cbRead < 2 || WdsGetU16(bytes.data()) != cbRead) {
        (void)EngQueueNoticeCode(kMapNoticeSizeMismatch);
        return nullptr;
    }
    if (!EdtMapPacketValid(bytes.data(), cbRead)) {
        (void)EngQueueNoticeCode(kEdtMapErrDamaged);
        return nullptr;
    }
    const std::vector<WCHAR16> name = MapPacketName(bytes.data());
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr && pCells[0].SetString(name.data(), 0) == 0) {
        EngParamArrayFree(pCells);
        *pnCount = 0;
        return nullptr;
    }
    return pCells;
}

const WCHAR16* EdtMapBuiltInName()
{
    return MapBuiltInName();
}

std::vector<BYTE> EdtMapPacketBytes(const CHARMAP* pMap, LPCWSTR16 pwzName)
{
    // A null name is stored as an empty one. The limit works out as (647 - 7 - 2 - 256) / 2 = 191
    // characters, and a name that long gives a packet of exactly 647 bytes.
    const size_t cch = std::min<size_t>(pwzName != nullptr ? wstrlen(pwzName) : 0, kEdtMapNameMaxChars);
    // For the 8 characters of "US ASCII" the table lands at 7 + 16 + 2 = 25. The buffer starts
    // zeroed, which supplies both the name's terminator and the table's last entry.
    const size_t offTable = size_t(kEdtMapNameAt) + 2 * cch + 2;
    std::vector<BYTE> ab(offTable + kCharMapPacketTable, 0);
    WdsPutU16(ab.data(), WORD(ab.size()));
    ab[kCharMapPacketKind] = pMap->bKind;
    WdsPutU16(ab.data() + kMapOffName, WORD(kEdtMapNameAt));
    WdsPutU16(ab.data() + kMapOffTable, WORD(offTable));
    for (size_t i = 0; i < cch; ++i)
        WdsPutU16(ab.data() + kEdtMapNameAt + 2 * i, pwzName[i]);
    // Entry i of the table is the character of code i + 1; code 128 has none.
    for (int i = 1; i < kCharMapCodes; ++i)
        WdsPutU16(ab.data() + offTable + 2 * size_t(i - 1), pMap->awForward[i]);
    return ab;
}

int EdtReadMapFromFile(WFILE* pFile, CHARMAP* pMap)
{
    // The file must already stand at the packet, where EdtOpenMapFile leaves it. It is not closed
    // here.
    std::vector<BYTE> bytes(kEdtMapPacketMax, 0);
    const LONG cbRead = wread(pFile, bytes.data(), DWORD(bytes.size()));
    if (cbRead < 2 || !EdtMapPacketValid(bytes.data(), cbRead))
        return kEdtMapErrDamaged;
    // The map is built from the size the packet states, so bytes read beyond its end play no part.
    return SysCharMapBuild(pMap, bytes.data(), WdsGetU16(bytes.data())) ? 0 : kEdtMapErrDamaged;
}

PFXAREA* EdtRebuildAreaForMap(PFXAREA* pOld, LPCWSTR16 pwzName, const CHARMAP* pFrom, const CHARMAP* pTo, WORD* pwNotice)
{
    *pwNotice = 0;
    // All work is done in a separate area while pOld is only read, so a failure at any step costs
    // no more than freeing the new area.
    PFXAREA* pNew = newPrefixArea();
    if (pNew == nullptr) {
        *pwNotice = kMapNoticeNoMemory;
        return nullptr;
    }
    // Every later failure leaves through this helper, which frees the half-built area, sets the
    // notice and yields the null to return.
    const auto fail = [pNew, pwNotice](WORD wNotice) {
        freePrefixArea(pNew);
        *pwNotice = wNotice;
        return nullptr;
    };
    // For id 0 the count serves as the upper bound of the ids, not as the uses of a packet, and so
    // the walk starts at 1.
    const DWORD cIds = DWORD(getPrefixCount(pOld, 0));
    for (DWORD dwId = 1; dwId < cIds; ++dwId) {
        // Packets with neither kind of use are left behind. The ids they had stay as gaps, since
        // the others are not renumbered.
        if (getPrefixCount(pOld, dwId) == 0 && getHiddenPrefixCount(pOld, dwId) == 0)
            continue;
        if (!CopyPacket(pOld, pNew, dwId))
            return fail(kMapNoticeNoMemory);
    }
    // This follows the copying so that the old map packets are there to be deleted, and so that
    // newPrefix picks an id when all the kept ones are already taken.
    if (const WORD wNotice = PutMapPacket(pNew, pTo, pwzName); wNotice != 0)
        return fail(wNotice);
    // The copies are still in the old map's codes and are converted last. The new map packet is
    // passed over, as its flags (8) do not include the text flag 0x02.
    if (const int n = EdtConvertAreaTexts(pNew, pFrom, pTo); n != 0)
        return fail(WORD(n));
    return pNew;
}

int EdtConvertAreaTexts(PFXAREA* pArea, const CHARMAP* pFrom, const CHARMAP* pTo)
{
    const DWORD cIds = DWORD(getPrefixCount(pArea, 0));
    for (DWORD dwId = 1; dwId < cIds; ++dwId) {
        // Only packets flagged as text hold character codes to convert; other data must keep its
        // bytes.
        if ((getPrefixFlags(pArea, dwId) & kMapPktFlagText) == 0)
            continue;
        // The walk stops at the first failure with the earlier packets already converted.
        // EdtRebuildAreaForMap can afford that because it throws the area away.
        if (const int n = EngConvertPacketTextMap(pArea, WORD(dwId), pFrom, pTo); n != 0)
            return n;
    }
    return 0;
}

int EdtConvertAreaText(const CHARMAP* pFrom)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || pFrom == nullptr)
        return 1;
    // The target map is needed only during the call, so it lives on the stack and is never
    // attached to the document.
    CHARMAP builtIn{};
    SysCharMapSetDefault(&builtIn);
    return EdtConvertAreaTexts(pArea, pFrom, &builtIn) == 0 ? 0 : 1;
}

namespace {

// The new map SetDocumentMapping asks for, or null with the notice queued.
CHARMAP* MapAskedFor(const CQMToken& tok)
{
    // The result belongs to the caller. It starts as the built-in map, which is already the answer
    // when Location is 0 or missing; any other value asks for a file.
    CHARMAP* pMap = SysCharMapNewDefault();
    if (pMap == nullptr) {
        (void)EngQueueNoticeCode(kEdtMapNoticeNoMemory);
        return nullptr;
    }
    const LONG lLocation = tok.m_cParams > 1 && tok.HasParam(1) ? tok.ParamValue(1) : 0;
    if (lLocation == 0)
        return pMap;
    // This error stands unless parameter 2 turns out to be a file name; from then on the opener's
    // and the reader's answers replace it.
    int nError = kEdtMapNoticeNotAFile;
    if (tok.m_cParams > 2 && tok.HasParam(2) && tok.ParamIsFileName(2)) {
        WFILE* pFile = nullptr;
        nError = EdtOpenMapFile(static_cast<const QMFNAME*>(tok.ParamPointer(2)), &pFile);
        if (nError == 0) {
            nError = EdtReadMapFromFile(pFile, pMap);
            (void)wclose(pFile);
        }
    }
    if (nError == 0)
        return pMap;
    (void)EngQueueNoticeCode(WORD(nError));
    SysCharMapFree(pMap);
    return nullptr;
}

} // namespace

int SetDocumentMapping(CQMToken* pToken)
{
    PFXAREA* pOldArea = g_eng.pfx.pArea;
    if (pOldArea == nullptr || EdtMappingBlocked() || pToken->m_cParams < 1 || !pToken->ParamIsString(0))
        return 0;
    const auto pwzName = static_cast<LPCWSTR16>(pToken->ParamPointer(0));
    // The old map by value: the document's map record is overwritten in place below.
    CHARMAP oldMap{};
    if (g_eng.doc.pDocCharMap != nullptr)
        oldMap = *g_eng.doc.pDocCharMap;
    else
        SysCharMapSetDefault(&oldMap);
    // The new map and then the new area are completed before the document is touched, so both
    // early returns below find it unchanged.
    CHARMAP* pNewMap = MapAskedFor(*pToken);
    if (pNewMap == nullptr)
        return 0;
    (void)CmdStatusDialog(kCmdStatusOpen, 0, 0);
    WORD wNotice = 0;
    PFXAREA* pNewArea = EdtRebuildAreaForMap(pOldArea, pwzName, &oldMap, pNewMap, &wNotice);
    if (pNewArea == nullptr) {
        (void)EngQueueNoticeCode(wNotice);
        // Once the status dialog has been opened, this exit and the normal one both run the
        // deferred idle work.
        CmdAppRunDeferredIdle();
        SysCharMapFree(pNewMap);
        return 0;
    }
    // The new area takes the old one's place wherever the document names it; packet ids are
    // kept, so everything that names a packet still finds it.
    PfxBindCacheReaders(nullptr);
    // The order matters: the cache readers are detached, both references move to the new area, the
    // readers are bound again, and only then is the old area freed, when none of these still
    // points into it.
    g_eng.pfx.pArea = pNewArea;
    g_eng.pfx.fonts.pArea = pNewArea;
    PfxBindCacheReaders(pNewArea);
    freePrefixArea(pOldArea);
    // The map record is shared by the document, its prefix context and its sub-documents: it
    // takes the new map's contents, so that none of them is left naming a freed record.
    if (g_eng.doc.pDocCharMap != nullptr) {
        *const_cast<CHARMAP*>(g_eng.doc.pDocCharMap) = *pNewMap;
        // The contents have been copied into the shared record, so the separate one is no longer
        // needed. In the other branch the document keeps the new record itself, and it must not be
        // freed.
        SysCharMapFree(pNewMap);
    } else {
        g_eng.doc.pDocCharMap = pNewMap;
    }
    g_eng.pfx.context.pCharMap = g_eng.doc.pDocCharMap;
    // The font records are derived again from the map, so the document's record must hold the new
    // map by this point.
    FntRederiveFontRecords(g_eng.doc.pDocCharMap);

    // The conversion has to start at the top of the text, so the insertion point is held in a mark
    // that is returned to and released afterwards.
    const BYTE hMark = EngMarkHere();
    EngTextMoveRawTo(0);
    // The length is taken after the move to the top, so the conversion covers the whole text. It
    // is given the saved oldMap because the document's record already holds the new map.
    DWORD cbText = EngTextLength();
    DWORD dwOptions = 0;
    (void)EngConvertInsertedText(/*pFile=*/nullptr, &cbText, &oldMap, &dwOptions, /*nMode=*/1);
    EngMarkSeekFree(hMark);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    CmdAppRunDeferredIdle();
    return 0;
}
