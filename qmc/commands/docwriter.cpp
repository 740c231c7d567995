// docwriter.cpp: the document options' commands and queries, the option packets written before
// the prefix is saved, the save stamp, and the writer of a document's prefix and text.
#include "commands/docwriter.h"
#include "platform/win/clock.h"

#include "cmdnumbers.h"
#include "codes/styletree.h"
#include "commands/undo.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/docload.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "files/signatures.h"
#include "format/codefind.h"
#include "format/editsupport.h"
#include "format/state/refresh.h"
#include "graphics/gfxseams.h"
#include "graphics/lineseams.h"
#include "graphics/seams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/version.h"

#include <array>
#include <cstdio>
#include <vector>

EDTWRITESTATE g_edtWrite{};

namespace {

constexpr BYTE kPktFlagsPlain = 8;
constexpr BYTE kPktFlagsWeb = 9;            // 0x01: the packet starts with a list of child ids
constexpr BYTE kPktFlagChildList = 0x01;
constexpr BYTE kPktType58 = 58;
constexpr BYTE kPktFlag58Written = 0x08;
constexpr int kEdtWriteEditBox = 2;          // AppGraphicEditMode: a graphics box is being edited
constexpr WORD kWebVersionNew = 2;
constexpr LONG kWebKeptBytes = 6;           // version and the two ids
constexpr LONG kWebSettingsAt = 8;
constexpr BYTE kModifiedPairBits = 0x08 | 0x04;

// The options-byte bits of redline methods 0 to 3.
constexpr std::array<BYTE, 4> kRedlineBits = {0x00, 0x04, 0x06, 0x02};

int RedlineMethodOf(BYTE bOptions)
{
    const BYTE bBits = bOptions & kEdtOptRedlineMask;
    for (size_t i = 0; i < kRedlineBits.size(); ++i) {
        if (kRedlineBits[i] == bBits)
            return int(i);
    }
    return 0;
}

// The first packet of the type, made with the flags and size when there is none; an existing one
// is made at least cbMin bytes long. 0 when it cannot be made or grown.
DWORD FixedPacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, LONG cbNew, LONG cbMin, bool* pfNew)
{
    *pfNew = false;
    DWORD dwId = getPrefix(pArea, bType, 0);
    if (dwId == 0) {
        *pfNew = true;
        return newPrefix(pArea, bType, bFlags, cbNew);
    }
    if (getPrefixSize(pArea, dwId) < cbMin && setPrefixSize(pArea, dwId, cbMin) != 0)
        return 0;
    return dwId;
}

bool WriteAll(PFXAREA* pArea, DWORD dwId, LONG lOffset, const BYTE* p, LONG cb)
{
    return writePrefixData(pArea, dwId, lOffset, p, cb) == cb;
}

// Packet 52: the two engine values. A packet the writer makes is 20 zero bytes before the eight
// are written, so nothing unset reaches the file; one read from a file keeps its other bytes.
bool WriteEngineValues(PFXAREA* pArea)
{
    bool fNew = false;
    const DWORD dwId = FixedPacket(pArea, kEdtPktEngineValues, kPktFlagsPlain, kEdtEngineValuesBytes,
                                   kEdtEngineValuesWritten, &fNew);
    if (dwId == 0)
        return false;
    BYTE ab[kEdtEngineValuesWritten];
    WdsPutU32(ab, g_eng.pfx.adwFileValues[0]);
    WdsPutU32(ab + 4, g_eng.pfx.adwFileValues[1]);
    return WriteAll(pArea, dwId, 0, ab, kEdtEngineValuesWritten);
}

// Packet 2: the options byte and the redline character. FIXME: bytes 1 and 4-14 belong to the
// formatter and the file layer, which keep no state of their own for them yet; an existing
// packet keeps what it holds there, a new one holds zeros.
bool WriteSettings(PFXAREA* pArea)
{
    bool fNew = false;
    const DWORD dwId = FixedPacket(pArea, kEdtPktSettings, kPktFlagsPlain, kEdtSettingsBytes, kEdtSettingsBytes, &fNew);
    if (dwId == 0)
        return false;
    const BYTE ab[3] = {g_eng.doc.bRedlineFlags, BYTE(g_eng.doc.wRedlineChar), BYTE(g_eng.doc.wRedlineChar >> 8)};
    return WriteAll(pArea, dwId, 0, ab, 1) && WriteAll(pArea, dwId, 2, ab + 1, 2);
}

bool WritePageCount(PFXAREA* pArea)
{
    bool fNew = false;
    const DWORD dwId = FixedPacket(pArea, kEdtPktPageCount, kPktFlagsPlain, 2, 2, &fNew);
    if (dwId == 0)
        return false;
    BYTE ab[2];
    WdsPutU16(ab, FmtPageCounter());
    return WriteAll(pArea, dwId, 0, ab, 2);
}

// Packet 109: a new one starts with version 2 and both ids 0 (its child list of two empty
// entries); an existing one keeps its child list. The web flags (the low half of the web state
// word) follow the child list, and the fifteen option bytes follow them, where the loader reads
// them (EngWebSettingsOffset): at 8 in a new packet, at 2n + 4 in one whose first word is n,
// which is grown to hold them.
bool WriteWebOptions(PFXAREA* pArea)
{
    constexpr LONG cbSettings = LONG(sizeof(g_eng.doc.abFileSettings));
    static_assert(cbSettings == kEdtWebBytes - kWebSettingsAt);
    bool fNew = false;
    const DWORD dwId = FixedPacket(pArea, kEdtPktWeb, kPktFlagsWeb, kEdtWebBytes, 2, &fNew);
    if (dwId == 0)
        return false;
    if (fNew) {
        BYTE abHead[kWebKeptBytes] = {};
        WdsPutU16(abHead, kWebVersionNew);
        if (!WriteAll(pArea, dwId, 0, abHead, kWebKeptBytes))
            return false;
    }
    const LONG lAt = EngWebSettingsOffset(pArea, dwId);
    if (lAt < 0)
        return false;
    if (getPrefixSize(pArea, dwId) < lAt + cbSettings && setPrefixSize(pArea, dwId, lAt + cbSettings) != 0)
        return false;
    BYTE abFlags[2];
    WdsPutU16(abFlags, WORD(g_eng.doc.bDocMode));
    if (!WriteAll(pArea, dwId, lAt - LONG(sizeof abFlags), abFlags, LONG(sizeof abFlags)))
        return false;
    return WriteAll(pArea, dwId, lAt, g_eng.doc.abFileSettings, cbSettings);
}

// The file layer's last error, never 0 for a failure it reported.
int FileError()
{
    return commonerr != 0 ? commonerr : kWioErrIo;
}

bool WriteBytes(WFILE* pFile, const BYTE* p, size_t cb)
{
    return cb == 0 || wwrite(pFile, p, DWORD(cb)) == LONG(cb);
}

int WriteText(WFILE* pFile)
{
    const int n = EdtWalkTextParts([pFile](const BYTE* p, size_t cb) { return WriteBytes(pFile, p, cb) ? 0 : FileError(); });
    return n == kEdtTextUnreadable ? kWioErrIo : n;
}

// Clears the undo levels when the document was not made by the program's own creation (its
// created flag is clear) or the save options ask for it; answers whether it did.
bool ClearUndoWhenAsked()
{
    if ((g_eng.doc.bDocFlags & kEngDocFlagCreated) != 0 && (g_edtWrite.bSaveOptions & kEdtSaveClearUndo) == 0)
        return false;
    CQMToken token(kCmdClearUndoLevels);
    (void)ClearUndoLevels(&token);
    return true;
}

} // namespace

int EdtWalkTextParts(const std::function<int(const BYTE*, size_t)>& fnPart)
{
    TEXTBUF* pText = g_eng.pText;
    if (pText == nullptr)
        return 0;
    std::vector<BYTE> block(pText->cbBlock);
    for (DWORD i = 0; i < pText->front.cRecords; ++i) {
        if (!DAMcopy(&pText->front, i, block.data()))
            return kEdtTextUnreadable;
        if (const int n = fnPart(block.data(), block.size()); n != 0)
            return n;
    }
    if (const int n = fnPart(pText->pBufStart, size_t(pText->pGapStart - pText->pBufStart)); n != 0)
        return n;
    if (const int n = fnPart(pText->pGapEnd, size_t(pText->pBufEnd - pText->pGapEnd)); n != 0)
        return n;
    for (DWORD i = 0; i < pText->cBlocksAfter; ++i) {
        BYTE* pData = nullptr;
        if (EngTextPendingBlock(i, &pData) == nullptr || pData == nullptr)
            return kEdtTextUnreadable;
        if (const int n = fnPart(pData, pText->cbBlock); n != 0)
            return n;
    }
    return 0;
}

int EdtTextInReadingOrder(std::vector<BYTE>* pText)
{
    pText->clear();
    return EdtWalkTextParts([pText](const BYTE* p, size_t cb) {
        pText->insert(pText->end(), p, p + cb);
        return 0;
    });
}

int BaselinePlacement(CQMToken* pToken)
{
    if (g_eng.hDocCurrent == nullptr)
        return 1;
    const bool fOn = pToken->m_cParams > 0 && pToken->HasParam(0) && pToken->ParamValue(0) != 0;
    g_eng.doc.bRedlineFlags = BYTE(fOn ? g_eng.doc.bRedlineFlags | kEdtOptBaseline : g_eng.doc.bRedlineFlags & ~kEdtOptBaseline);
    return 0;
}

int RedlineMethod(CQMToken* pToken)
{
    if (g_eng.hDocCurrent == nullptr)
        return 1;
    const LONG lMethod = pToken->m_cParams > 0 && pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    const BYTE bNew = lMethod >= 0 && lMethod < LONG(kRedlineBits.size()) ? kRedlineBits[size_t(lMethod)] : 0;
    DOCSTATE& d = g_eng.doc;
    const BYTE bOld = d.bRedlineFlags & kEdtOptRedlineMask;
    d.bRedlineFlags = BYTE((d.bRedlineFlags & ~kEdtOptRedlineMask) | bNew);
    if (bNew == 0 && bOld == 0)
        return 0;
    d.bModified |= kEngModifiedChanged;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

int EdtSetRedlineCharCommand(CQMToken* pToken)
{
    if (g_eng.hDocCurrent == nullptr)
        return 1;
    if (pToken->m_cParams == 0 || !pToken->ParamIsString(0))
        return 1;
    const auto pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(0));
    if (pwz == nullptr || pwz[0] == 0)
        return 1;
    g_eng.doc.wRedlineChar = pwz[0];
    g_eng.doc.fRedlineCharSet = 1;
    return 0;
}

TOKENPARAM* EdtBaselineModeQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return EngParamCellInt(g_eng.doc.bRedlineFlags & kEdtOptBaseline, pnCount);
}

TOKENPARAM* EdtRedlineMethodQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return EngParamCellInt(RedlineMethodOf(g_eng.doc.bRedlineFlags), pnCount);
}

TOKENPARAM* EdtRedlineCharQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr)
        (void)pCells[0].SetTypeU(g_eng.doc.wRedlineChar, 0);
    return pCells;
}

TOKENPARAM* EdtWebBaseUrlQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return nullptr;
    DWORD dwId = 0;
    BYTE ab[4] = {};
    for (DWORD dwFrom = 1; (dwId = getPrefix(pArea, kEdtPktWeb, dwFrom)) != 0; dwFrom = dwId + 1) {
        if ((getPrefixFlags(pArea, dwId) & kPktFlagChildList) != 0 && readPrefixData(pArea, dwId, 0, ab, 4) == 4 &&
            WdsGetU16(ab) >= 1)
            break;
    }
    if (dwId == 0)
        return nullptr;
    QMFNAME* pName = readPrefixFilename(pArea, WdsGetU16(ab + 2));
    if (pName == nullptr)
        return nullptr;
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr && pCells[0].SetFileName(pName, 0) == 0) {
        (void)EngParamArrayFree(pCells);
        pCells = nullptr;
        *pnCount = 0;
    }
    wfreeQMFNAME(pName);
    return pCells;
}

DWORD EdtPackDosDateTime(const std::tm& t)
{
    const int nYear = std::max(t.tm_year + 1900 - 1980, 0);
    const DWORD dwDate = DWORD((nYear & 0x7F) << 9 | ((t.tm_mon + 1) & 0x0F) << 5 | (t.tm_mday & 0x1F));
    const DWORD dwTime = DWORD((t.tm_hour & 0x1F) << 11 | (t.tm_min & 0x3F) << 5 | ((t.tm_sec / 2) & 0x1F));
    return dwDate << 16 | dwTime;
}

bool EdtModuleFileVersion(DWORD* pdwMost, DWORD* pdwLeast)
{
    *pdwMost = *pdwLeast = 0;
    // The program's module is its own library, which carries the version information.
    const char* szPath = PlatOwnLibraryPath();
    if (szPath == nullptr)
        return false;
    DWORD dwHandle = 0;
    const DWORD cb = GetFileVersionInfoSizeA(szPath, &dwHandle);
    if (cb == 0)
        return false;
    std::vector<BYTE> info(cb);
    void* pValue = nullptr;
    UINT cch = 0;
    if (!GetFileVersionInfoA(szPath, dwHandle, cb, info.data()) ||
        !VerQueryValueA(info.data(), "\\StringFileInfo\\040904E4\\FileVersion", &pValue, &cch) || pValue == nullptr)
        return false;
    unsigned a = 0, b = 0, c = 0, e = 0;
    if (std::sscanf(static_cast<const char*>(pValue), "%u.%u.%u.%u", &a, &b, &c, &e) != 4)
        return false;
    *pdwMost = DWORD((a & 0xFFFF) << 16 | (b & 0xFFFF));
    *pdwLeast = DWORD((c & 0xFFFF) << 16 | (e & 0xFFFF));
    return true;
}

int EdtWriteSaveStamp(PFXAREA* pArea)
{
    bool fNew = false;
    const DWORD dwId = FixedPacket(pArea, kEdtPktSaveStamp, kPktFlagsPlain, kEdtSaveStampBytes, kEdtSaveStampBytes, &fNew);
    if (dwId == 0)
        return 1;
    // Later stamps with one use are copies a merge or insertion brought in; only the first counts.
    for (DWORD dwNext = getPrefix(pArea, kEdtPktSaveStamp, dwId + 1); dwNext != 0;) {
        const DWORD dwAfter = getPrefix(pArea, kEdtPktSaveStamp, dwNext + 1);
        if (getPrefixCount(pArea, dwNext) == 1)
            (void)deletePrefix(pArea, dwNext);
        dwNext = dwAfter;
    }
    const std::time_t now = PlatWallClockNow();
    std::tm local{};
    (void)localtime_r(&now, &local);
    DWORD dwMost = 0;
    DWORD dwLeast = 0;
    (void)EdtModuleFileVersion(&dwMost, &dwLeast);
    BYTE ab[kEdtSaveStampBytes];
    WdsPutU32(ab, EdtPackDosDateTime(local));
    WdsPutU32(ab + 4, dwLeast);
    WdsPutU32(ab + 8, dwMost);
    return WriteAll(pArea, dwId, 0, ab, kEdtSaveStampBytes) ? 0 : 1;
}

namespace {

// The body writer's steps 2 to 6.
int WriteBody(WFILE* pFile, BOOL fWhole)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 1;
    DOCSTATE& d = g_eng.doc;
    if ((d.bModified & kModifiedPairBits) == kModifiedPairBits)
        d.bRedlineFlags |= kEdtOptModifiedPair;
    else
        d.bRedlineFlags &= BYTE(~kEdtOptModifiedPair);
    if (EdtSaveUndoTable() != 0 || !WriteEngineValues(pArea) || !WriteSettings(pArea) || !WritePageCount(pArea) ||
        !WriteWebOptions(pArea))
        return 1;
    StyWriteStylePackets(pArea);
    if (fWhole)
        FilSigResignOnSave();
    if (savePrefix(pArea, pFile) != 0)
        return FileError();
    if (fWhole) {
        const DWORD dw58 = getPrefix(pArea, kPktType58, 0);
        if (dw58 != 0) {
            (void)setPrefixFlags(pArea, dw58, getPrefixFlags(pArea, dw58) & ~kPktFlag58Written);
            (void)deletePrefix(pArea, dw58);
        }
    }
    return WriteText(pFile);
}

}  // namespace

int EdtWriteDocumentBody(WFILE* pFile, BOOL fWhole)
{
    // A graphics box being edited has its edit committed first, inside an update batch, so the
    // file holds it; it is selected again afterwards, whatever the write answered.
    const bool fBox = AppGraphicEditMode() == kEdtWriteEditBox;
    WORD wBox = 0;
    if (fBox) {
        wBox = EdtGetCurrentBoxNumber();
        (void)EngBatchBegin();
        GfxEndBoxEditing();
    }
    const int nResult = WriteBody(pFile, fWhole);
    if (fBox) {
        GfxSelectBoxByNumber(wBox);
        (void)EngBatchEnd();
    }
    return nResult;
}

int EdtWriteDocumentFromSave(WFILE* pFile, BOOL fWhole)
{
    if (g_edtWrite.fFullPass != 0) {
        (void)EngGotoTop();
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    }
    if (!ClearUndoWhenAsked()) {
        // The page count written with the document is the formatter's once it reaches the end.
        const BYTE hMark = EngMarkSave();
        FmtRunToEnd();
        EngMarkReturn(hMark);
    }
    g_eng.doc.bRedlineFlags &= BYTE(~kEdtOptWrittenFromSave);
    return EdtWriteDocumentBody(pFile, fWhole);
}

int EdtWriteCurrentDocument(WFILE* pFile, BOOL fWhole)
{
    (void)ClearUndoWhenAsked();
    const TEXTBUF* pText = g_eng.pText;
    const bool fAfter = pText != nullptr && (pText->pGapEnd < pText->pBufEnd || pText->cBlocksAfter != 0);
    if (fAfter)
        g_eng.doc.bDocState |= kEdtDocStateTextAfter;
    else
        g_eng.doc.bDocState &= BYTE(~kEdtDocStateTextAfter);
    return EdtWriteDocumentBody(pFile, fWhole);
}
