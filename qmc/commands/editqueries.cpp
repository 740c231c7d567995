// editqueries.cpp: the character queries, the external function code, the numbering value of a
// text and the first cased letter.
#include "commands/editqueries.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/codetests.h"
#include "commands/formatcodes.h"
#include "core/charmap.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/numbering.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcmds.h"
#include "format/markgoto.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/strpool.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wutl/langnames.h"
#include "platform/win/heap.h"
#include "tools/findseams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A language's display name: at most 65 characters and the terminator.
constexpr size_t kEdtLanguageNameBytes = 66;
// A packet in a clip stream: the header that stores its number, and each reference's bytes.
constexpr DWORD kEdtPacketNumberHeader = 5;
constexpr DWORD kEdtPacketReferenceBytes = 4;

constexpr WCHAR16 kEdtSpaceChar = 0x0020;
constexpr BYTE kEdtGroupExternal = 0xE1;
constexpr BYTE kEdtSubExternal = 0x0B;
constexpr UINT kEdtExternalFrame = 10;          // flags byte, the id and the code's framing
constexpr UINT kEdtCodeSizeMax = 0xFFFF;
constexpr size_t kEdtBlockDataAt = 4;           // a counted block's bytes start here
constexpr UINT kEdtAlphabetLetters = 26;
constexpr WORD kEdtNoNumber = 0xFFFF;
constexpr BYTE kEdtNoResult = 0xFF;
// Or-ed with a run length of at most 0x7F, so the low seven bits of the result byte still hold the
// length.
constexpr BYTE kEdtRepeatFlag = 0x80;

// The character the code after the cursor stands for, as the character queries answer it.
WCHAR16 EqCharOfCodeAfter()
{
    BYTE bCode = 0;
    BYTE bSub = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent) != 0)
        return 0;
    if (bCode == kCodeSoftSpace)
        return kEdtSpaceChar;
    // The character's 16 bits lie low byte first in the data: the bytes 0x41 0x26 give 0x2641.
    // Shorter data falls through to the tests below.
    if (bCode == kCodeExtChar && cb >= 3 && pData != nullptr)
        return WCHAR16(pData[0] | (pData[1] << 8));
    if (bCode == kCodeEmpty || bCode > kCodeCharLast)
        return 0;
    // Without a character map the code's own value is taken as the character.
    const CHARMAP* pMap = g_eng.doc.pDocCharMap;
    return pMap != nullptr ? SysCharMapToChar(pMap, bCode) : WCHAR16(bCode);
}

// Whether every character of the text is ch's case partner or ch itself; the length in *pcch.
bool EqOneCharRepeated(LPCWSTR16 pwz, bool bIgnoreCase, UINT* pcch)
{
    // An empty text gives false. On a mismatch *pcch is left untouched, so callers may use the
    // length after a true answer only.
    UINT n = 0;
    for (; pwz[n] != 0; ++n) {
        const bool bSame = bIgnoreCase ? wtolower(pwz[n]) == wtolower(pwz[0]) : pwz[n] == pwz[0];
        if (!bSame)
            return false;
    }
    *pcch = n;
    return n > 0;
}

// The external function code after the cursor: its id and its caller's bytes.
bool EqDecodeExternal(WORD* pwId, const BYTE** ppBytes, UINT* pcbBytes)
{
    // On success *ppBytes points into the decoded code's data and is not a copy, so a caller that
    // keeps the bytes must copy them. The two id bytes are already taken off the count.
    EDTVARVIEW v{};
    if (!EdtVarCodeAfter(&v) || v.wCode != kCodeWordExternal || v.cbData < 2)
        return false;   // no room for the id: not a code this layer wrote
    // The flags byte stands before the data-size word; the data is the id and the bytes.
    *pwId = WORD(v.pData[0] | (v.pData[1] << 8));
    *ppBytes = v.pData + 2;
    *pcbBytes = v.cbData - 2;
    return true;
}

// Where a search of external function codes starts: the top of the text, or the saved position.
void EqSearchStart(LONG lFrom)
{
    if (lFrom == 0)
        (void)EngGotoTop();
    else
        FmtGotoSavedMark();
}

// The next external function code in the direction: the cursor before it, 0 when found.
int EqNextExternal(bool bBackward)
{
    // The answer is 0 for a hit and 1 for none, so callers compare with 0. Whether the search goes
    // round the end of the text depends on g_fFndSearchWrap, which callers set beforehand.
    const WCHAR16 awz[2] = {kFndExternalCode, 0};
    if (FndRunSearch(awz, bBackward ? kFndBackward : kFndForward) != 0)
        return 1;
    (void)FmtCodeRetreat();   // onto the code
    return 0;
}

// A missing argument reads as 0, which the searches below take as "from the top" and "forward".
LONG EqArgValue(const TOKENPARAM* pArgs, int nArgs, int i)
{
    return pArgs != nullptr && i < nArgs ? pArgs[i].GetValue() : 0;
}

// Finds the code of wId; the cursor before it when found, else back where it was.
bool EqFindExternalById(WORD wId, LONG lFrom, bool bBackward)
{
    // The wrap setting is shared with other searches, so it is saved here and put back once the
    // loop has ended, whatever the outcome.
    const BOOL fWrapWas = g_fFndSearchWrap;
    g_fFndSearchWrap = TRUE;
    const BYTE hHere = EngMarkSave();
    EqSearchStart(lFrom);
    bool bFound = false;
    // This value means that there has been no hit yet. With ids 5 and 7 at offsets 10 and 20 and
    // id 9 wanted, a forward search hits 10, 20 and 10 again; the third hit equals dwFirst and
    // ends the loop.
    DWORD dwFirst = 0xFFFFFFFF;
    while (EqNextExternal(bBackward) == 0) {
        // With wrapping on, codes of other ids alone would be found for ever: the search ends
        // when it comes round to its first hit.
        const DWORD dwAt = EngTextCursorOffset();
        if (dwAt == dwFirst)
            break;
        if (dwFirst == 0xFFFFFFFF)
            dwFirst = dwAt;
        WORD wFoundId = 0;
        const BYTE* pBytes = nullptr;
        UINT cbBytes = 0;
        if (EqDecodeExternal(&wFoundId, &pBytes, &cbBytes) && wFoundId == wId) {
            bFound = true;
            break;
        }
        // A backward search needs no step, because the cursor already stands before the code and
        // the search goes on from there.
        if (!bBackward)
            (void)FmtCodeAdvance();   // past it, or the next search finds it again
    }
    g_fFndSearchWrap = fWrapWas;
    // On success the cursor is left before the code: EdtThirdPartyFindById decodes it from there
    // and ThirdPartyDelete deletes it. The marker is freed in both cases.
    if (!bFound)
        EngMarkGoto(hHere);
    EngMarkFree(hHere);
    return bFound;
}

// Sets the result byte and returns the number that together mean "no usable value", so that each
// refusal in EdtParseNumberingValue is a single return.
WORD EqUnusable(BYTE* pbResult)
{
    *pbResult = kEdtNoResult;
    return kEdtNoNumber;
}

}  // namespace

// Answers the character before or after the saved position as a one-character string. The marker
// is taken after the move to the saved position, so the cursor ends there and not where it stood
// before the query.
TOKENPARAM* EdtCharQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    FmtGotoSavedMark();
    const BYTE hHere = EngMarkSave();
    WCHAR16 ch = 0;
    if (wNumber == kCmdEnvLeftChar) {
        // Past the skip codes, then onto the code before: the cursor stands before it.
        (void)EngSkipBackWhile();
        // At the start of the text there is no code to step back over, so ch stays 0. A zero from
        // the peek counts as that edge only together with bAtEnd.
        if (!(EngCodePeekBack() == 0 && g_eng.bAtEnd != 0) && FmtCodeRetreat() != 0)
            ch = EqCharOfCodeAfter();
    } else {
        (void)EngSkipForwardWhile();
        if (!EngTextCursorAtEnd())
            ch = EqCharOfCodeAfter();
    }
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    // When ch is 0 this is an empty string, so a place without a character still answers a cell; a
    // null answer before this point means there is no current text.
    const WCHAR16 awz[2] = {ch, 0};
    return EngParamCellString(awz, pnCount);
}

// Inserts an external function code made of an id (parameter 0, or 0 when missing) and the
// caller's bytes (parameter 1, a counted block whose first two bytes are the length, low byte
// first).
int ThirdPartyCreate(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const WORD wId = WORD(tok.HasParam(0) ? tok.ParamValue(0) : 0);
    const auto* pBlock = tok.HasParam(1) ? static_cast<const BYTE*>(tok.ParamPointer(1)) : nullptr;
    const UINT cbBytes = pBlock != nullptr ? UINT(pBlock[0] | (pBlock[1] << 8)) : 0;
    // The whole code, framing included, must fit a 16-bit size, so at most 65525 caller's bytes
    // are taken. A longer block inserts nothing, and the answer is still 0.
    if (cbBytes + kEdtExternalFrame > kEdtCodeSizeMax)
        return 0;
    // The flags byte comes first, then the id low byte first: id 0x1234 starts the data as 00 34
    // 12. EqDecodeExternal reads the id back in the same order.
    std::vector<BYTE> data{0, BYTE(wId), BYTE(wId >> 8)};
    if (cbBytes != 0)
        data.insert(data.end(), pBlock + kEdtBlockDataAt, pBlock + kEdtBlockDataAt + cbBytes);
    (void)EdtInsertCodeAndPass(kEdtGroupExternal, kEdtSubExternal, cbBytes + kEdtExternalFrame, data.data());
    return 0;
}

// Finds the overstrike code nearest to the saved position and answers its characters as a string.
// The cursor is put back at the saved position before any answer is built.
TOKENPARAM* EdtOverstrikeQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    FmtGotoSavedMark();
    const BYTE hHere = EngMarkSave();
    const bool bFound = EdtFindNearestOverstrike() != FALSE;
    std::vector<WCHAR16> wz;
    EDTVARVIEW v{};
    if (bFound && EdtVarCodeAfter(&v)) {
        // The characters up to their terminator, never past the code's data.
        for (UINT i = 0; i + 1 < v.cbData; i += 2) {
            const WCHAR16 ch = WCHAR16(v.pData[i] | (v.pData[i + 1] << 8));
            if (ch == 0)
                break;
            wz.push_back(ch);
        }
    }
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    // No code found gives no cell; a code that was found but holds no characters gives an empty
    // string.
    if (!bFound)
        return nullptr;
    wz.push_back(0);
    return EngParamCellString(wz.data(), pnCount);
}

// Answers the document's language code as a string. Each char goes through BYTE first, so that one
// above 0x7F is not sign-extended: 0xC4 becomes 0x00C4, not 0xFFC4.
TOKENPARAM* EdtLanguageQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    const std::string strCode = CmdAppDocLanguage();
    std::vector<WCHAR16> wz;
    for (char c : strCode)
        wz.push_back(WCHAR16(BYTE(c)));
    wz.push_back(0);
    return EngParamCellString(wz.data(), pnCount);
}

// Answers four cells: the language's display name, then the code's two letters and a zero byte.
// The name is kept between calls and looked up again when the code differs from the last one.
TOKENPARAM* EdtLanguageNameQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText != nullptr)
        FmtGotoSavedMark();
    // The name is asked once per code.
    static std::string s_strCode;
    // Starts as an empty string to match the empty s_strCode, so an empty language code answers an
    // empty name without a lookup.
    static std::vector<WCHAR16> s_wzName{0};
    char szCode[3] = {};
    const std::string strCode = CmdAppDocLanguage();
    for (size_t i = 0; i < 2 && i < strCode.size(); ++i)
        szCode[i] = strCode[i];
    if (s_strCode != szCode) {
        char szName[kEdtLanguageNameBytes] = {};
        (void)WutlGetLanguageName(szCode, szName, int(sizeof szName));
        s_wzName.assign(sizeof szName, 0);
        (void)Q6azTowzN(s_wzName.data(), szName, UINT(s_wzName.size() - 1));
        // The code is remembered whatever the lookup answered, so a code without a name is not
        // asked for again on every query.
        s_strCode = szCode;
    }
    TOKENPARAM* pCells = EngParamCellsWithString(4, s_wzName.data(), pnCount);
    if (pCells == nullptr)
        return nullptr;
    for (int i = 0; i < 3; ++i)
        (void)pCells[1 + i].SetEnum(BYTE(szCode[i]), 0);
    return pCells;
}

// The flags belong to the place last formatted, hence the move to the saved position first.
// Without a current text the cell is still answered, with the flags as they stand.
TOKENPARAM* EdtInterpFlagsQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText != nullptr)
        FmtGotoSavedMark();
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr)
        (void)pCells[0].SetByte(g_fmt.interpFlags, 0);
    return pCells;
}

// Answers six cells: face name, family, attributes, weight, width and size. Argument 0 equal to 1
// asks for the font in effect at the saved position; other values, or no argument, ask for the
// document's initial font.
TOKENPARAM* EdtDocumentFontQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    FmtGotoSavedMark();
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    if (pList == nullptr)
        return nullptr;
    // The font: the entry in effect, or the entry of the initial font's packet.
    const bool fSecond = g_fntCmd.secondFontMode != 0;
    FONTENTRY entry{};
    WORD wSize = 0;
    if (EqArgValue(pArgs, nArgs, 0) == 1) {
        const ENGCURFONT& cur = fSecond ? g_eng.curFont2 : g_eng.curFont;
        // 0xFFFF marks that no list entry is in effect. The entry is copied out of the list, so
        // the code below works on its own record.
        if (cur.iEntry == 0xFFFF || !DAMcopy(pList, cur.iEntry, &entry))
            return nullptr;
        wSize = cur.wSize;
    } else {
        const BYTE bRef = fSecond ? kFntSecondFontPacket : kEngInitialFontPacket;
        const DWORD dwRef = getPrefix(g_eng.pfx.pArea, bRef, 0);
        ENGFONTREF ref{};
        if (dwRef == 0 || EngFontRefRead(g_eng.pfx.pArea, dwRef, &ref) != 0)
            return nullptr;
        const int iEntry = EdtFindFontIndex(ref.wPacketId);
        // EdtFindFontIndex answers -1 on failure and the record count when no entry matches; both
        // must be refused before the copy.
        if (iEntry < 0 || DWORD(iEntry) >= pList->cRecords || !DAMcopy(pList, DWORD(iEntry), &entry))
            return nullptr;
        wSize = ref.wSize;
    }
    // The face: the first text of the entry's names.
    std::vector<WCHAR16> wzFace;
    UINT cb = 0;
    const BYTE* pNames = EngStringPoolData(entry.names, &cb);
    for (UINT i = 0; pNames != nullptr && i + 1 < cb; i += 2) {
        const WCHAR16 ch = WCHAR16(pNames[i] | (pNames[i + 1] << 8));
        if (ch == 0)
            break;
        wzFace.push_back(ch);
    }
    wzFace.push_back(0);
    TOKENPARAM* pCells = EngParamCellsWithString(6, wzFace.data(), pnCount);
    if (pCells == nullptr)
        return nullptr;
    (void)pCells[1].SetTypeU(WdsGetU16(entry.abHeader + kOftDescFamily), 0);
    (void)pCells[2].SetEnum(entry.abHeader[kOftDescAttributes], 0);
    (void)pCells[3].SetEnum(entry.abHeader[kOftDescWeight], 0);
    (void)pCells[4].SetEnum(entry.abHeader[kOftDescWidth], 0);
    (void)pCells[5].SetTypeU(wSize, 0);
    return pCells;
}

TOKENPARAM* EdtCursorXQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    FmtGotoSavedMark();
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr)
        (void)pCells[0].SetTypeW(FmtCursorX(), 0);
    return pCells;
}

// Finds the next external function code of whatever id and answers that id. Argument 0 chooses the
// start (0 the top, else the saved position) and argument 1 the direction (non-zero backward).
// After a hit the cursor stays before the code.
TOKENPARAM* EdtThirdPartyFind(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    const BOOL fWrapWas = g_fFndSearchWrap;
    g_fFndSearchWrap = TRUE;
    EqSearchStart(EqArgValue(pArgs, nArgs, 0));
    WORD wId = 0;
    const BYTE* pBytes = nullptr;
    UINT cbBytes = 0;
    const bool bFound = EqNextExternal(EqArgValue(pArgs, nArgs, 1) != 0) == 0 && EqDecodeExternal(&wId, &pBytes, &cbBytes);
    g_fFndSearchWrap = fWrapWas;
    return bFound ? EngParamCellInt(wId, pnCount) : nullptr;
}

// Takes the id, the start and the direction as arguments 0 to 2 and answers the found code's bytes
// as a counted block, in the layout ThirdPartyCreate accepts.
TOKENPARAM* EdtThirdPartyFindById(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    const WORD wId = WORD(EqArgValue(pArgs, nArgs, 0));
    if (!EqFindExternalById(wId, EqArgValue(pArgs, nArgs, 1), EqArgValue(pArgs, nArgs, 2) != 0))
        return nullptr;
    WORD wFoundId = 0;
    const BYTE* pBytes = nullptr;
    UINT cbBytes = 0;
    // The finder reports success and a cursor position, not the data, so the code is decoded again
    // here.
    if (!EqDecodeExternal(&wFoundId, &pBytes, &cbBytes))
        return nullptr;
    auto* pBlock = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kEdtBlockDataAt + cbBytes));
    if (pBlock == nullptr)
        return nullptr;
    // The length goes in low byte first and the other two header bytes stay zero from the
    // allocation: 300 bytes give the header 2C 01 00 00.
    pBlock[0] = BYTE(cbBytes);
    pBlock[1] = BYTE(cbBytes >> 8);
    std::copy(pBytes, pBytes + cbBytes, pBlock + kEdtBlockDataAt);
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    // Until SetPointer hands the block to the cell with kTpfOwnBlock, it belongs to this function
    // and must be freed here.
    if (pCells == nullptr) {
        EngHeapFree(pBlock);
        return nullptr;
    }
    (void)pCells[0].SetPointer(pBlock, kTpfOwnBlock);
    return pCells;
}

// Relies on EqFindExternalById leaving the cursor before the code, so that the forward delete
// takes that code. Without an id nothing is deleted, unlike ThirdPartyCreate, which takes a
// missing id as 0.
int ThirdPartyDelete(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (g_eng.pText == nullptr || !tok.HasParam(0))
        return 0;
    const WORD wId = WORD(tok.ParamValue(0));
    const LONG lFrom = tok.HasParam(1) ? tok.ParamValue(1) : 0;
    const bool bBackward = tok.HasParam(2) && tok.ParamValue(2) != 0;
    if (EqFindExternalById(wId, lFrom, bBackward))
        (void)EngDeleteForward();
    return 0;
}

// Turns a number's text back into its value for the given numbering type. *pbResult is 0 on
// success, or 0x80 with the run length for a custom set; a refusal gives 0xFFFF with *pbResult
// 0xFF.
WORD EdtParseNumberingValue(LPCWSTR16 pwzText, UINT uType, LPCWSTR16 pwzCustom, BYTE* pbResult)
{
    *pbResult = 0;
    if (pwzText == nullptr || pwzText[0] == 0)
        return EqUnusable(pbResult);
    UINT cch = 0;
    switch (uType) {
    case kEngNumDigits:
    case kEngNumRomanLower:
    case kEngNumRomanUpper: {
        WORD nValue = 0;
        LPCWSTR16 p = pwzText;
        // A value of 0 is refused along with text that does not convert, so a usable number starts
        // at 1.
        if (EngTextToNumber(uType, &nValue, &p) != 0 || nValue == 0)
            return EqUnusable(pbResult);
        return nValue;
    }
    case kEngNumLower:
    case kEngNumUpper: {
        const WCHAR16 ch = wtolower(pwzText[0]);
        if (!EqOneCharRepeated(pwzText, true, &cch) || ch < u'a' || ch > u'z')
            return EqUnusable(pbResult);
        // Letters repeat after z: "a" is 1, "z" 26, "aa" 27 and "bbb" 2 * 26 + 2 = 54. Case plays
        // no part, so "aA" is also 27.
        const DWORD dw = DWORD(cch - 1) * kEdtAlphabetLetters + DWORD(ch - u'a' + 1);
        return dw < kEdtNoNumber ? WORD(dw) : EqUnusable(pbResult);
    }
    case kEngNumCustomSet: {
        // Here the characters must match exactly, case included, and the run length must fit in
        // the seven bits beside kEdtRepeatFlag.
        if (pwzCustom == nullptr || !EqOneCharRepeated(pwzText, false, &cch) || cch > 0x7F)
            return EqUnusable(pbResult);
        const UINT cList = wwstrlen(pwzCustom) / sizeof(WCHAR16);
        UINT i = 0;
        while (i < cList && pwzCustom[i] != pwzText[0])
            ++i;
        // This also refuses an empty set, where both i and cList are 0.
        if (i == cList)
            return EqUnusable(pbResult);
        // With the set "*+#", the text "++" has i = 1 and cch = 2, so the value is 1 + 1 * 3 + 1 =
        // 5 and the result byte is 0x82.
        const DWORD dw = i + DWORD(cch - 1) * cList + 1;
        if (dw >= kEdtNoNumber)
            return EqUnusable(pbResult);
        *pbResult = BYTE(kEdtRepeatFlag | cch);
        return WORD(dw);
    }
    default:
        return EqUnusable(pbResult);
    }
}

// Computes how many bytes the packet takes in a clip stream: its data, the optional header and
// four bytes for each reference. 0 means there is no such packet or its size cannot be had.
DWORD EdtPacketStreamSize(DWORD dwPacket, BOOL fWithNumber)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || getPrefixType(pArea, dwPacket) == 0)
        return 0;
    const LONG cbData = getPrefixSize(pArea, dwPacket);
    if (cbData < 0)
        return 0;
    DWORD cb = DWORD(cbData) + (fWithNumber ? kEdtPacketNumberHeader : 0);
    // The child list's ids are the packet's references; only those its data holds count.
    BYTE abCount[2] = {};
    if ((getPrefixFlags(pArea, dwPacket) & kPfxFlagChildList) != 0 && cbData >= 2 &&
        readPrefixData(pArea, dwPacket, 0, abCount, 2) == 2) {
        // After the two count bytes each id takes two bytes, so 10 bytes of data hold at most 4
        // ids. A stored count of 9 then adds 4 * 4 = 16 bytes, not 36.
        const DWORD cHeld = DWORD(cbData - 2) / 2;
        cb += kEdtPacketReferenceBytes * std::min<DWORD>(WdsGetU16(abCount), cHeld);
    }
    return cb;
}

// Maps a font's packet id to its place in the font list. No match answers the record count and a
// missing list or unreadable entry answers -1, so callers must test both ends.
int EdtFindFontIndex(WORD wFont)
{
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    if (pList == nullptr)
        return -1;
    for (DWORD i = 0; i < pList->cRecords; ++i) {
        const auto* pEntry = static_cast<const FONTENTRY*>(DAMlock(pList, i));
        if (pEntry == nullptr)
            return -1;
        if (pEntry->wPacketId == wFont)
            return int(i);
    }
    return int(pList->cRecords);
}

// Looks from iFrom (a negative value counts as 0) up to cch or the terminator, whichever comes
// first. 0 means either a lower-case letter or none at all; *piPos, which is -1 when there is
// none, tells the two apart.
int EdtFirstCasedLetterIsUpper(LPCWSTR16 pwz, int cch, int iFrom, int* piPos)
{
    *piPos = -1;
    if (pwz == nullptr)
        return 0;
    for (int i = iFrom < 0 ? 0 : iFrom; i < cch && pwz[i] != 0; ++i) {
        const WCHAR16 ch = pwz[i];
        // Digits, spaces and signs are the same in both cases and are passed over: in "12 ab" the
        // letter found is at 3.
        if (wtoupper(ch) == wtolower(ch))
            continue;
        *piPos = i;
        return wtoupper(ch) == ch ? 1 : 0;
    }
    return 0;
}
