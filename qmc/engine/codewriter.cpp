// codewriter.cpp: the raw writers, the 0xDD pair templates, the packet text writer and the code
// image writer. Every code is built by the one code layout writer (codes.h) into a buffer and
// then laid after the cursor in one piece, which leaves the same bytes as writing it from its
// last byte to its first and needs one room check only.
#include "engine/codewriter.h"

#include "core/charmap.h"
#include "core/qmexception.h"
#include "engine/afteredit.h"
#include "engine/anchors.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/keyindex.h"
#include "engine/markers.h"
#include "engine/sgmlactive.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"

#include <cstring>
#include <vector>

namespace {

constexpr BYTE kFmtStateWritten = 0x05;
constexpr BYTE kLineStateWritten = 0x03;
constexpr BYTE kCodeStateStepOver = 0x95;
constexpr BYTE kFlagsClosing = 3;
constexpr WORD kCode34D4 = 0x34D4;
constexpr WORD kCode36D4 = 0x36D4;
constexpr BYTE kGroupNote = 0xD7;
constexpr BYTE kGroupDD = 0xDD;
constexpr BYTE kCodeB9 = 0xB9;
constexpr WORD kCode2AD4 = 0x2AD4;
constexpr BYTE kBreakCellBit = 0x10;
constexpr BYTE kExtCharLead = kCodeExtChar;

// The templates of the 0xDD pair writers, as engine data: group, subgroup, flags, list, data.
struct DDTEMPLATE {
    BYTE bSubgroup;
    BYTE bFlags;
    UINT nIds;
    BYTE abData[3];
    UINT cbData;
};
constexpr DDTEMPLATE kTemplate0ADD{0x0A, 0x83, 1, {0x00, 0x00, 0xFF}, 3};
constexpr DDTEMPLATE kTemplate06DD{0x06, 0x82, 1, {0x00, 0x00, 0x00}, 2};
constexpr DDTEMPLATE kTemplate08DD{0x08, 0x83, 1, {0x00, 0x00, 0x00}, 2};

// What every write asks of the formatter: reformat the current line.
void RaiseReformat()
{
    g_eng.bFmtStateBits |= kFmtStateWritten;
    if (g_eng.fKeepLines != 0)
        g_eng.bLineStateBits |= kLineStateWritten;
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

// Lays n bytes after the cursor, markers moved first; answers where they went. Throws
// CQuillmarkException(1), nothing changed, when no room can be made.
BYTE* LayAfter(const BYTE* p, DWORD n)
{
    if (EngMarksShiftForInsert(n) != 0)
        throw CQuillmarkException(1);
    BYTE* pAt = EngCurText().pGapEnd;
    std::memcpy(pAt, p, n);
    return pAt;
}

// Builds a variable-length code from a flags byte and a source that begins with the list (when
// the flags have 0x80) and then holds the data; cbSource is the list and data together. Empty
// when the list does not fit the source or the code cannot be built.
std::vector<BYTE> BuildVarCode(BYTE bGroup, BYTE bSubgroup, BYTE bFlags, const BYTE* pSource, UINT cbSource)
{
    VARCODEDEF def{bGroup, bSubgroup, bFlags};
    std::vector<WORD> ids;
    UINT cbList = 0;
    if ((bFlags & kVarFlagHasIds) != 0) {
        if (cbSource < 1 || pSource == nullptr)
            return {};
        const UINT n = pSource[0];
        cbList = 1 + 2 * n;
        if (cbList > cbSource)
            return {};
        ids.resize(n);
        for (UINT i = 0; i < n; ++i)
            ids[i] = WORD(pSource[1 + 2 * i] | (pSource[2 + 2 * i] << 8));
        def.pIds = ids.data();
        def.nIds = n;
    }
    def.cbData = cbSource - cbList;
    def.pData = def.cbData == 0 ? nullptr : pSource + cbList;
    return EngVarCodeMake(def);
}

void PutTemplate(const DDTEMPLATE& t)
{
    VARCODEDEF def{kGroupDD, t.bSubgroup, t.bFlags};
    const WORD wId = 0;
    def.pIds = &wId;
    def.nIds = t.nIds;
    def.pData = t.abData;
    def.cbData = t.cbData;
    const std::vector<BYTE> v = EngVarCodeMake(def);
    LayAfter(v.data(), DWORD(v.size()));
}

}  // namespace

// ---- Raw writers ----------------------------------------------------------------------------------

BYTE* EngPutVarCode(WORD wCode, BYTE bFlags, const BYTE* pSource, UINT n)
{
    const std::vector<BYTE> v = BuildVarCode(BYTE(wCode), BYTE(wCode >> 8), bFlags, pSource, n);
    if (v.empty() || v.size() != n + kVarCodeMinSize)
        return nullptr;
    BYTE* pAt = LayAfter(v.data(), DWORD(v.size()));
    RaiseReformat();
    return pAt + v.size() - kVarTrailerSize;
}

BYTE* EngPutVarCodeClosing(WORD wCode, UINT n, const BYTE* pSource)
{
    return EngPutVarCode(wCode, kFlagsClosing, pSource, n);
}

BYTE* EngPutVarCodePlain(WORD wCode, UINT n, const BYTE* pSource)
{
    return EngPutVarCode(wCode, 0, pSource, n);
}

int EngPutCode5FD4(BYTE bKind, BYTE bValue)
{
    return EngPutCode5FD4From(TOOLSSTATECODE{bKind, bValue, g_eng.wToolsSerial, g_eng.wToolsSerial});
}

int EngPutCode5FD4From(const TOOLSSTATECODE& rec)
{
    const BYTE ab[6] = {rec.bKind,
                        BYTE(rec.wFirstSerial), BYTE(rec.wFirstSerial >> 8),
                        BYTE(rec.wSecondSerial), BYTE(rec.wSecondSerial >> 8),
                        rec.bValue};
    EngPutVarCodePlain(kCodeWordToolsState, sizeof ab, ab);
    return 1;
}

void EngPutCode54D4(WORD wFirst, WORD wSecond)
{
    (void)incrementPrefixCount(g_eng.pfx.pArea, wFirst);
    while ((g_fmt.bCodeState & kCodeStateStepOver) != 0) {
        if (EngCodeAdvance() == 0)
            break;
    }
    EngAfterEditUpdate();
    const WORD aw[2] = {wFirst, wSecond};
    VARCODEDEF def{BYTE(kCodeWordSkip54), BYTE(kCodeWordSkip54 >> 8), kVarFlagHasIds};
    def.pIds = aw;
    def.nIds = 2;
    const std::vector<BYTE> v = EngVarCodeMake(def);
    // Before the cursor, from the first byte on, so that the cursor ends after the code.
    if (EngReserveBytes(DWORD(v.size())) != 0)
        throw CQuillmarkException(1);
    std::memcpy(EngCurText().pGapStart - v.size(), v.data(), v.size());
    RaiseReformat();
}

BYTE* EngInsertRawBytes(const BYTE* pSource, DWORD n)
{
    BYTE* pAt = LayAfter(pSource, n);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    return pAt + n;
}

void EngInsertCharCode(WORD wChar)
{
    EngInsertCharBytes(wChar);
    if (wChar != 0x20)
        RaiseReformat();
}

WORD EngDocCharCode(WORD wChar)
{
    const WORD wCode = g_eng.doc.pDocCharMap == nullptr ? wChar : SysCharMapFromChar(g_eng.doc.pDocCharMap, wChar);
    return wCode >= kCodeCharFirst && wCode <= kCodeCharLast ? wCode : WORD(0);
}

void EngInsertCharBytes(WORD wChar)
{
    if (wChar == 0x20) {
        EngInsertByte(kCodeSoftSpace);
        return;
    }
    const WORD wCode = EngDocCharCode(wChar);
    if (wCode != 0) {
        EngInsertByte(BYTE(wCode));
    } else {
        const BYTE ab[4] = {kExtCharLead, BYTE(wChar), BYTE(wChar >> 8), kExtCharLead};
        LayAfter(ab, sizeof ab);
    }
}

// ---- Templates ------------------------------------------------------------------------------------

void EngInsertCodeDDClose(BYTE bSubgroup)
{
    const std::vector<BYTE> v = EngVarCodeMake(VARCODEDEF{kGroupDD, bSubgroup, kFlagsClosing});
    LayAfter(v.data(), DWORD(v.size()));
    RaiseReformat();
}

void EngInsertCodePairDD0A(BYTE bValue)
{
    EngInsertCodeDDClose(BYTE(kTemplate0ADD.bSubgroup + 1));
    PutTemplate(kTemplate0ADD);
    // The listed id's low byte: the count byte at 5, the id at 6.
    EngCurText().pGapEnd[kVarOffIds] = bValue;
}

void EngInsertCodePairDD06()
{
    EngInsertCodeDDClose(BYTE(kTemplate06DD.bSubgroup + 1));
    PutTemplate(kTemplate06DD);
}

void EngInsertCodePairDD08()
{
    DWORD cbPassed = 0;
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0 || EngIsNotCellBreak(wCode) != 0)
            break;
        if ((EngBreakFlags(EngBreakIndex(wCode)) & kBreakCellBit) != 0 && EngBreakIndex(wCode) != kEngNoBreak)
            break;
        const DWORD cb = EngTextSkipCode();
        if (cb == 0)
            break;
        cbPassed += cb;
        if (wCode != kCode2AD4)
            break;
    }
    EngInsertCodeDDClose(0x09);
    EngInsertByte(kCodeSkip8C);
    EngTextMoveBackLong(LONG(cbPassed));
    (void)EngMarkFreezeSides();
    EngInsertByte(kCodeSkip8C);
    PutTemplate(kTemplate08DD);
    EngMarkThawSides();
    RaiseReformat();
}

int EngInsertTextFromPacket()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    // A sub-document shares its parent's number: its text is the packet of its text id.
    const DWORD dwId = g_eng.doc.wTextId;
    // The text's length is what came in: the header may stand behind a child list, and a text
    // of several sections has no one length word.
    const DWORD cbBefore = EngTextLength();
    if (EngInsertPacketText(pArea, dwId) == 0)
        return 0;
    const DWORD cbText = EngTextLength() - cbBefore;
    EngShiftAnchorPositions(cbText, /*fFromZero=*/false);
    return 1;
}

// ---- Code image writer ---------------------------------------------------------------------------

void EngWritePairPartner(const BYTE* pData, WORD wCode)
{
    const BYTE bGroup = BYTE(wCode);
    if (EngCodeClass(bGroup) != kCodeClassVar || pData == nullptr)
        return;
    const BYTE bKind = pData[0] & kVarFlagKindMask;
    if (bKind != kVarKindPairOpen && bKind != kVarKindPairClose)
        return;
    const BYTE bFlags = bKind == kVarKindPairOpen && (wCode == kCode34D4 || wCode == kCode36D4) ? kVarKindPairOpen
                                                                                                 : kFlagsClosing;
    const std::vector<BYTE> v = EngVarCodeMake(VARCODEDEF{bGroup, BYTE((wCode >> 8) + 1), bFlags});
    LayAfter(v.data(), DWORD(v.size()));
}

int EngWriteCodeImage(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData, BOOL fFlaggedOnly, BYTE hMark)
{
    const int nClass = EngCodeClass(bGroup);
    // The code's bytes, built first so that a code that cannot be built changes nothing.
    std::vector<BYTE> code;
    std::vector<WORD> ids;
    if (nClass == kCodeClassVar) {
        if (pData == nullptr || wSizeArg + 2 < kVarCodeMinSize)
            return 1;
        code = BuildVarCode(bGroup, bSubgroup, pData[0], pData + 1, wSizeArg + 2 - kVarCodeMinSize);
        if (code.empty() || code.size() != wSizeArg + 2)
            return 1;
        if ((pData[0] & kVarFlagHasIds) != 0) {
            for (UINT i = 0; i < pData[1]; ++i)
                ids.push_back(WORD(pData[2 + 2 * i] | (pData[3 + 2 * i] << 8)));
        }
    } else if (nClass == kCodeClassFixed) {
        const UINT cb = CrbctSize(bGroup);
        code.resize(cb == 0 ? 1 : cb);
        if (EngFixedCodeWrite(bGroup, pData, code.data(), code.size()) == 0)
            return 1;
    } else {
        code.push_back(bGroup);
    }

    const WORD wCode = EngMakeCodeWord(bGroup, nClass == kCodeClassVar ? bSubgroup : 0);
    // (1) A marker standing at the cursor is remembered.
    const BYTE hAt = hMark != 255 && hMark < 64 && EngMarkSlot(hMark) != nullptr && EngMarkCompare(hMark) == 2
                         ? hMark
                         : BYTE(255);
    // (2) The after-edit update, with the review bit raised for a revisable code.
    const BYTE bEditMode = g_eng.bEditMode;
    if ((bEditMode & kEngEditModeRevisions) != 0 && EngCallHook(g_engHooks.pfnCodeIsRevisable, 0, wCode) != 0)
        g_eng.bEditMode |= kEngEditModeReview;
    EngAfterEditUpdate();
    // (3)-(4)
    if (hAt != 255)
        EngMarkUpdate(hAt);
    if (g_engHooks.pfnRedrawForCode != nullptr)
        g_engHooks.pfnRedrawForCode(wCode);
    // (5) The partner, so that it ends directly after the code.
    if (bGroup != kGroupNote && nClass == kCodeClassVar)
        EngWritePairPartner(pData, wCode);
    // (6) The code, and one use for each listed id it counts.
    LayAfter(code.data(), DWORD(code.size()));
    for (WORD wId : ids) {
        if (wId == 0)
            continue;
        if (fFlaggedOnly && (getPrefixFlags(g_eng.pfx.pArea, wId) & 0x08) == 0)
            continue;
        (void)incrementPrefixCount(g_eng.pfx.pArea, wId);
    }
    g_eng.bEditMode = BYTE((g_eng.bEditMode & ~kEngEditModeReview) | (bEditMode & kEngEditModeReview));
    // (7) The SGML tree hears of a variable-length code.
    if (nClass == kCodeClassVar && EngSgmlActive() != 0)
        EngCallHook(g_engHooks.pfnReportInsertedCode, wCode);
    // (8)
    RaiseReformat();
    return 0;
}

int EngWriteCodeImageFlagged(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData)
{
    return EngWriteCodeImage(bGroup, bSubgroup, wSizeArg, pData, TRUE, 255);
}

int EngWriteCodeImageAll(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData)
{
    return EngWriteCodeImage(bGroup, bSubgroup, wSizeArg, pData, FALSE, 255);
}

int EngWriteCodeImageAtMark(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData, BYTE hMark)
{
    return EngWriteCodeImage(bGroup, bSubgroup, wSizeArg, pData, FALSE, hMark);
}
