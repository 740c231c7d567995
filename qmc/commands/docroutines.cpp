// docroutines.cpp: small whole-document and editing routines: the default level strings of the
// numbering styles, the text written as codes, the guarded code deletion, the marker helpers, the
// change-group reset and the copy of a text run.
#include "commands/docroutines.h"

#include "docwnd/docchange.h"
#include "codes/outlinerecord.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/paragraphs.h"
#include "engine/pfxcache.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "engine/notices.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

std::vector<WCHAR16> g_edtUserLevelStrings;

namespace {

constexpr int kDocLevels = 9;

constexpr WCHAR16 DocSetChar(int nSet, int nNumber)
{
    return WCHAR16((nSet << 8) | nNumber);
}

void DocPutString(std::vector<WCHAR16>* pOut, const char* psz)
{
    for (; *psz != 0; ++psz)
        pOut->push_back(WCHAR16(BYTE(*psz)));
    pOut->push_back(0);
}

void DocPutChar(std::vector<WCHAR16>* pOut, WCHAR16 ch)
{
    pOut->push_back(ch);
    pOut->push_back(0);
}

void DocPutStrings(std::vector<WCHAR16>* pOut, std::initializer_list<const char*> strings)
{
    for (const char* psz : strings)
        DocPutString(pOut, psz);
}

void DocPutRepeated(std::vector<WCHAR16>* pOut, const char* psz)
{
    for (int i = 0; i < kDocLevels; ++i)
        DocPutString(pOut, psz);
}

// Level n of an outline style: n parts joined by dots, the first "1" and the others psTail.
void DocPutOutline(std::vector<WCHAR16>* pOut, const char* pszTail)
{
    for (int nLevel = 1; nLevel <= kDocLevels; ++nLevel) {
        std::string s = "1";
        for (int i = 1; i < nLevel; ++i)
            s += std::string(".") + pszTail;
        DocPutString(pOut, s.c_str());
    }
}

// The one bullet of each of the bullet styles 98 to 107.
constexpr WCHAR16 kDocBullets[10] = {
    DocSetChar(4, 3),  DocSetChar(4, 0),   DocSetChar(6, 96), DocSetChar(4, 2),  DocSetChar(6, 27),
    DocSetChar(4, 38), DocSetChar(5, 111), DocSetChar(5, 51), DocSetChar(5, 72), DocSetChar(5, 8),
};

bool DocIsBulletStyle(int nStyle)
{
    return nStyle == 48 || (nStyle >= 98 && nStyle <= 107);
}

// The styles that give "1." nine times in a web document.
bool DocIsWebNumbered(int nStyle)
{
    switch (nStyle) {
    case 45: case 46: case 47: case 50: case 51: case 108: case 116: case 117: case 236:
    case 237:
        return true;
    default:
        return false;
    }
}

}  // namespace

void EdtGetLevelStrings(int nStyle, std::vector<WCHAR16>* pOut)
{
    pOut->clear();
    if ((g_eng.doc.bDocMode & kEngDocModeWeb) != 0) {
        if (DocIsWebNumbered(nStyle)) {
            DocPutRepeated(pOut, "1.");
            return;
        }
        if (DocIsBulletStyle(nStyle)) {
            DocPutChar(pOut, DocSetChar(4, 0));
            DocPutChar(pOut, DocSetChar(5, 24));
            for (int i = 2; i < kDocLevels; ++i)
                DocPutChar(pOut, DocSetChar(4, 2));
            return;
        }
    }
    switch (nStyle) {
    case 45:
    case 51:
        DocPutStrings(pOut, {"1.", "a.", "i.", "(1)", "(a)", "(i)", "1)", "a)", "i)"});
        return;
    case 46:
        DocPutStrings(pOut, {"I.", "A.", "1.", "a.", "(1)", "(a)", "i)", "a)", "1)"});
        return;
    case 47:
    case 116:
        DocPutOutline(pOut, "1");
        return;
    case 50:
    case 117:
        DocPutOutline(pOut, "0");
        return;
    case 48:
        DocPutChar(pOut, DocSetChar(4, 0));
        DocPutChar(pOut, DocSetChar(4, 1));
        DocPutString(pOut, "-");
        DocPutChar(pOut, DocSetChar(4, 2));
        DocPutStrings(pOut, {"*", "+"});
        DocPutChar(pOut, DocSetChar(4, 3));
        DocPutString(pOut, "x");
        DocPutChar(pOut, DocSetChar(4, 10));
        return;
    case 49:
        DocPutStrings(pOut, {"", "", "", "", "", "1.", "a.", "1)", "a)"});
        return;
    case 108: DocPutRepeated(pOut, "1."); return;
    case 109: DocPutRepeated(pOut, "A."); return;
    case 110: DocPutRepeated(pOut, "I."); return;
    case 236: DocPutRepeated(pOut, "O"); return;
    case 237: DocPutRepeated(pOut, "F"); return;
    default: break;
    }
    if (nStyle >= 98 && nStyle <= 107) {
        for (int i = 0; i < kDocLevels; ++i)
            DocPutChar(pOut, kDocBullets[nStyle - 98]);
        return;
    }
    *pOut = g_edtUserLevelStrings;
}

namespace {

constexpr WCHAR16 kDocHardReturnChar = 0xFB16;
constexpr WCHAR16 kDocCodeC7Char = 0xFB1B;
constexpr WCHAR16 kDocHardLeftTabChar = 0xFC3B;
constexpr BYTE kDocCodeHardReturn = 0xCC;
constexpr BYTE kDocCodeC7 = 0xC7;
constexpr BYTE kDocGroupTab = 0xE0;
constexpr WORD kDocCodeTab = 0x11E0;          // 0xE0/0x11, group in the low byte
constexpr WORD kDocCodeHardLeftTab = 0x10E0;  // 0xE0/0x10
constexpr WORD kDocCodeDD06 = 0x06DD;          // stops the walk back of EdtInsertCodeBytes
// The two 0xE2 codes the guarded deletion leaves in place.
constexpr WORD kDocCodeE201 = 0x01E2;
constexpr WORD kDocCodeE202 = 0x02E2;

bool DocIsTabChar(WCHAR16 ch)
{
    return ch == 0xF909 || ch == 0xFC42 || ch == 0xFC45;
}

}  // namespace

DWORD EdtWriteTextCodes(LPCWSTR16 pwzText)
{
    if (pwzText == nullptr)
        return 0;
    const DWORD cbBefore = EngTextLength();
    for (LPCWSTR16 p = pwzText; *p != 0; ++p) {
        const WCHAR16 ch = *p;
        // Each writer leaves the insertion point before what it wrote; the step over it puts
        // the next code after it.
        if (ch == kDocHardReturnChar)
            EngInsertByte(kDocCodeHardReturn);
        else if (ch == kDocCodeC7Char)
            EngInsertByte(kDocCodeC7);
        else if (DocIsTabChar(ch))
            (void)EngPutVarCodePlain(kDocCodeTab, 0, nullptr);
        else if (ch == kDocHardLeftTabChar)
            (void)EngPutVarCodePlain(kDocCodeHardLeftTab, 0, nullptr);
        else
            EngInsertCharBytes(ch);
        (void)EngTextSkipCode();
    }
    return EngTextLength() - cbBefore;
}

WORD EdtDeleteCodeHere()
{
    if (EngTextEnsure(1) != 0)
        return 0;
    const WORD wCode = EngCodePeek();
    if (BYTE(wCode) == kCodeBracket || wCode == kDocCodeE201 || wCode == kDocCodeE202)
        return 0;
    ++g_eng.cSilent;
    ++g_eng.wUndoChange;
    const WORD wDeleted = EngDeleteCode();
    --g_eng.wUndoChange;
    --g_eng.cSilent;
    return wDeleted;
}

DWORD EdtInsertCodeBytes(const BYTE* pList, UINT n)
{
    if (pList == nullptr || n == 0)
        return 0;
    const DWORD dwStart = EngTextCursorOffset();
    // Back over the codes before the text; the first code that is text, a hard break or
    // 0xDD/0x06 stays before the new codes.
    while (EngTextStepBackRaw() != 0) {
        const WORD wCode = EngCodePeek();
        if (EngIsParagraphEnd(wCode) != 0 || wCode == kDocCodeDD06 || EngCodePermissionClass(wCode) == 1) {
            (void)EngTextSkipCode();
            break;
        }
    }
    const DWORD cbBefore = EngTextLength();
    for (UINT i = 0; i < n; ++i) {
        const BYTE b = pList[i];
        if (b == kCodeSoftSpace || b == 0x81)
            EngInsertByte(b);
        else
            (void)EngPutVarCodePlain(WORD((b << 8) | kDocGroupTab), 0, nullptr);
        (void)EngTextSkipCode();
    }
    const DWORD cbWritten = EngTextLength() - cbBefore;
    const DWORD dwNow = EngTextCursorOffset();
    if (dwStart + cbWritten > dwNow)
        (void)EngTextMoveForwardLong(LONG(dwStart + cbWritten - dwNow));
    return cbWritten;
}

WORD EdtGetLevelFont(int nLevel)
{
    const int iLevel = std::clamp(nLevel, 0, kStyOutlineLevels);
    const WORD wId = EngOutlineLevelStyleId(iLevel);
    WCHAR16 wzName[kPfxNameBuffer];
    // An entry whose packet went (or became something else) is looked up again.
    if (wId != 0 && PfxFontRecordGet(wId, wzName) == 1)
        return wId;
    const BYTE bNumber = EngOutlineLevelSystemNumber(iLevel);
    if (bNumber == 0)
        return 0;
    WCHAR16 wzPacked[2];
    PfxPackedName(bNumber, wzPacked);
    WORD wFound = 0;
    BYTE bKind = 0;
    if (PfxFontGetOrAdd(wzPacked, &wFound, &bKind) != 0)
        return 0;
    return wFound;
}

namespace {

constexpr WORD kDocCode3CD4 = 0x3CD4;
constexpr BYTE kDocGroupStyle = 0xDD;
constexpr BYTE kDocStyleDeleted = 0x02;     // cached flags of a style
constexpr BYTE kDocStyleParagraph = 0x01;

}  // namespace

int EdtSkipToCode3CD4(BOOL fStop)
{
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0 || EngTextCursorAtEnd())
            return 0;
        if (wCode == kDocCode3CD4 && fStop)
            return 1;
        if (EngIsSkipCode(wCode) != 0) {
            if (EngTextSkipCode() == 0)
                return 0;
            continue;
        }
        const DWORD dwBefore = EngTextCursorOffset();
        const WORD wStepped = FmtCodeAdvance();
        if (wStepped == kDocCode3CD4)
            return 1;
        // A step that stood still (the interpreter stopped) is made raw, so the walk ends.
        if (EngTextCursorOffset() == dwBefore && EngTextSkipCode() == 0)
            return 0;
    }
}

WORD EdtFindLiveStyleCode()
{
    ++g_eng.cSilent;
    WORD wFound = 0;
    for (WORD wCode = EngCodePeek(); wCode != 0; wCode = EngCodePeek()) {
        const bool bStyle = BYTE(wCode) == kDocGroupStyle && ((wCode >> 8) & 0x01) == 0;
        VARCODEVIEW v{};
        if (bStyle && EngVarCodeAtCursor(&v) && v.nIds != 0) {
            const WORD wId = WdsGetU16(v.pIds);
            const PFXCACHEENTRY* pEntry = PfxCacheGet(wId);
            if (pEntry != nullptr && (pEntry->bFlags & kDocStyleDeleted) != 0) {
                if (EngDeleteCode() == 0)
                    break;
                continue;
            }
            if (pEntry != nullptr && (pEntry->bFlags & kDocStyleParagraph) == 0) {
                wFound = wId;
                break;
            }
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    --g_eng.cSilent;
    return wFound;
}

namespace {

void DocMarkClearFlag(BYTE h, BYTE bFlag)
{
    if (ENGMARK* pMark = EngMarkSlot(h))
        pMark->bFlags = BYTE(pMark->bFlags & ~bFlag);
}

} // namespace

BYTE EdtRenewMark(BYTE* pbMark)
{
    EngMarkFree(*pbMark);
    *pbMark = EngMarkSave();
    EngMarkSetFlag40(*pbMark);
    return *pbMark;
}

void EdtMarkClearFlag40(BYTE h)
{
    DocMarkClearFlag(h, kEngMarkFound);
}

void EdtMarkClearFlag08(BYTE h)
{
    DocMarkClearFlag(h, kEngMarkReselect);
}

int EdtMarksRenumberDocument(WORD wOld, WORD wNew)
{
    ENGMARKTABLE& t = g_eng.pfx.marks;
    int cChanged = 0;
    // The used chain holds every marker in use; the count bounds a damaged chain.
    BYTE h = t.bUsedHead;
    for (int i = 0; h != kEngMarkChainEnd && h < kEngMarkSlots && i < kEngMarkSlots; ++i, h = t.abLink[h]) {
        ENGMARK& m = t.aMarks[h];
        if ((m.bFlags & kEngMarkInUse) != 0 && m.wTextId == wOld) {
            m.wTextId = wNew;
            ++cChanged;
        }
    }
    return cChanged;
}

void EdtResetChangeGroup()
{
    g_eng.wChangeGroup = 0;
    g_eng.fDocChanged |= 0x01;
    (void)VwFlushDocumentChanged();
}

namespace {

constexpr DWORD kDocCopyPiece = 1024;
constexpr WORD kDocNoticeNoCopyBuffer = 2;

// Puts the current text back and the copied text's cursor in place, on every way out.
class DocCopyScope {
public:
    DocCopyScope(TEXTBUF* pText, BYTE* pBuffer)
        : m_pSaved(g_eng.pText), m_pText(pText), m_pBuffer(pBuffer)
    {
        if (m_pText != m_pSaved)
            EngTextBufSetCurrent(m_pText);
        m_dwCursor = EngTextCursorOffset();
    }
    ~DocCopyScope()
    {
        EngTextMoveRawTo(m_dwCursor);
        if (m_pText != m_pSaved && m_pSaved != nullptr)
            EngTextBufSetCurrent(m_pSaved);
        HeapFree(EngHeap(), 0, m_pBuffer);
    }
    DocCopyScope(const DocCopyScope&) = delete;
    DocCopyScope& operator=(const DocCopyScope&) = delete;
    // n bytes went in at dwAt: the cursor moves on with the old bytes after it.
    void Inserted(DWORD dwAt, DWORD n)
    {
        if (dwAt < m_dwCursor)
            m_dwCursor += n;
    }

private:
    TEXTBUF* m_pSaved;
    TEXTBUF* m_pText;
    BYTE* m_pBuffer;
    DWORD m_dwCursor = 0;   // where the cursor stands among the old bytes, the copy counted
};

} // namespace

DWORD EdtCopyTextRun(TEXTBUF* pText, DWORD dwFrom, DWORD dwTo, DWORD cb)
{
    if (pText == nullptr || cb == 0)
        return 0;
    HANDLE hHeap = EngHeap();
    BYTE* pBuffer = hHeap == nullptr ? nullptr
                                     : static_cast<BYTE*>(HeapAlloc(hHeap, 0, std::min(cb, kDocCopyPiece)));
    if (pBuffer == nullptr) {
        (void)EngQueueNoticeCode(kDocNoticeNoCopyBuffer);
        return 0;
    }
    DocCopyScope scope(pText, pBuffer);
    const DWORD cbText = EngTextLength();
    if (dwFrom > cbText || dwTo > cbText)
        return 0;
    cb = std::min(cb, cbText - dwFrom);
    DWORD cCopied = 0;
    while (cCopied < cb) {
        // Each byte of the run is read where it stands now: the pieces already inserted at dwTo
        // moved the bytes at and after dwTo on. A piece never straddles dwTo.
        const DWORD dwOld = dwFrom + cCopied;
        DWORD n = std::min(kDocCopyPiece, cb - cCopied);
        if (dwOld < dwTo)
            n = std::min(n, dwTo - dwOld);
        const DWORD dwNow = dwOld < dwTo ? dwOld : dwOld + cCopied;
        EngTextMoveRawTo(dwNow);
        if (EngTextEnsure(n) != 0)
            break;
        std::memcpy(pBuffer, g_eng.pText->pGapEnd, n);
        EngTextMoveRawTo(dwTo + cCopied);
        EngInsertBytes(pBuffer, n, 0);
        scope.Inserted(dwTo + cCopied, n);
        cCopied += n;
    }
    return cCopied;
}
