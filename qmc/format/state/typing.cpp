// typing.cpp: typed text at the cursor and the formatting keys' private characters.
#include "format/state/typing.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "engine/afteredit.h"
#include "engine/codes.h"
#include "engine/codestepping.h"
#include "engine/codewriter.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/pagefind.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/state/refresh.h"
#include "tools/prfrequest.h"
#include "platform/win/codepage.h"

#include <algorithm>
#include <vector>

namespace {

// Kinds of typed-word processing.
constexpr int kTypedWordSpace = 1;
constexpr int kTypedWordReturn = 3;
constexpr int kTypedWordPageKey = 4;

constexpr BYTE kCodeTypedBreakC7 = 0xC7;   // the break the keys 0xF90C and 0xFB1B insert

// Quote results after which the quote hook runs.
constexpr WCHAR16 kQuoteHookAfterA = 0x040A;
constexpr WCHAR16 kQuoteHookAfterB = 0x0424;
constexpr WCHAR16 kQuoteHookLastA = 0x0409;
constexpr WCHAR16 kQuoteHookLastB = 0x0423;
constexpr int kQuoteHookFlag = 0x80;

// The attribute commands a formatting key sends: the command and its parameter.
struct TYPEDCMD {
    WORD wCommand;
    LONG lValue;
};

// The command of a formatting key; false for other characters.
bool FormattingKeyCommand(WCHAR16 ch, TYPEDCMD* pCmd)
{
    if (ch >= 0xFC66 && ch <= 0xFC6A) {
        *pCmd = {kCmdAttributeRelativeSize, LONG(ch - 0xFC66)};
        return true;
    }
    if (ch == 0xFC6B || ch == 0xFC6C) {
        *pCmd = {kCmdAttributePosition, LONG(ch - 0xFC6B + 5)};
        return true;
    }
    if (ch >= 0xFC6D && ch <= 0xFC75) {
        *pCmd = {kCmdAttributeAppearanceOn, LONG(ch - 0xFC6D + 7)};
        return true;
    }
    if (ch >= 0xFC76 && ch <= 0xFC7A) {
        *pCmd = {kCmdAttributeRelativeSize, 5};
        return true;
    }
    if (ch == 0xFC7B || ch == 0xFC7C) {
        *pCmd = {kCmdAttributePosition, 7};
        return true;
    }
    if (ch >= 0xFC7D && ch <= 0xFC85) {
        *pCmd = {kCmdAttributeAppearanceOff, LONG(ch - 0xFC7D + 7)};
        return true;
    }
    return false;
}

void SendTypedCommand(WORD wCommand, bool fParam, LONG lValue)
{
    CQMToken token(wCommand);
    if (fParam) {
        token.SetParamCount(1);
        token.SetParamInteger(0, lValue);
    }
    (void)token.Send();
}

// Whether skipping the skip codes after the cursor stops at a code (rather than the end); the
// cursor is put back where it was.
bool SkipCodesStopAtCode()
{
    const DWORD dwStart = EngTextCursorOffset();
    bool fStops = false;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0)
            break;
        if (EngIsSkipCode(w) == 0) {
            fStops = true;
            break;
        }
        EngStepCodeForward(w);
    }
    EngTextMoveBack(EngTextCursorOffset() - dwStart);
    return fStops;
}

// Range mode: a typed character can change no more than its own stretch of text, so only the
// reformat range is stretched over it instead of a full reformat.
bool TypingUsesRangeMode()
{
    const FMTSTATE& f = g_fmt;
    if ((f.lineHeightFlags & 0x03) != 0)
        return false;
    // On the text's last page.
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (pPages->pCurrent != nullptr && EngLastPageIndex(pPages) == pPages->iCurrent)
        return true;
    if ((f.pageState & 0x02) != 0)
        return true;
    if (g_eng.doc.wContextKind != 0)
        return true;
    if (f.lineTextChars != 0 || f.marginChangeKind != 0)
        return true;
    return SkipCodesStopAtCode();
}

// The range step (EngClampDirtyRange) stretches the range back to a cursor before it; a key typed
// after the range's end (the range's point left at its line's start, the key typed into a
// laid-out line at the end of a paragraph that another follows, or in a table cell) is brought
// into the range here, on to the cursor, or its line would be replayed from its stored break: it
// would never wrap and would run on over the next cell. Distances count to the text's end, the
// range ending at start - extent (FmtPastDirtyRange).
void StretchRangeOverCursor()
{
    DOCSTATE& d = g_eng.doc;
    if ((d.bFmtFlags & kEngFmtReformat) != 0 || (d.dwDirtyStart == 0 && d.dwDirtyExtent == 0))
        return;
    const DWORD c = EngTextCursorDistance();
    const DWORD dwEnd = d.dwDirtyStart - std::min(d.dwDirtyStart, d.dwDirtyExtent);
    if (c < dwEnd)
        d.dwDirtyExtent = d.dwDirtyStart - c;
}

class CTypedInserter {
public:
    explicit CTypedInserter(bool fRangeMode) : m_fRangeMode(fRangeMode) {}

    // After every inserted code: formats over it.
    void Formatted()
    {
        if (m_fRangeMode) {
            StretchRangeOverCursor();
            (void)FmtInvalidateStep();
        } else {
            (void)FmtInvalidateAll();
        }
    }
    void InsertCode(BYTE b)
    {
        EngInsertByte(b);
        Formatted();
    }
    // An inserted break that always reformats fully, then the word before it is processed.
    void InsertBreak(BYTE b, int nKind)
    {
        EngInsertByte(b);
        (void)FmtInvalidateAll();
        EngCallHook(g_engHooks.pfnProofTypedWord, nKind);
    }
    void InsertOrdinary(WCHAR16 ch)
    {
        if (!EngCallHook(g_engHooks.pfnIsValidChar, TRUE, ch))
            return;
        m_chLastOrdinary = ch;
        EngInsertCharBytes(ch);
        Formatted();
        EngCallHook(g_engHooks.pfnAfterTypedChar);
    }
    void Type(WCHAR16 ch);

    WCHAR16 m_chLast = 0;

private:
    bool m_fRangeMode;
    WCHAR16 m_chLastOrdinary = 0;
};

void CTypedInserter::Type(WCHAR16 ch)
{
    TYPEDCMD cmd{};
    if (FormattingKeyCommand(ch, &cmd)) {
        SendTypedCommand(cmd.wCommand, true, cmd.lValue);
        return;
    }
    switch (ch) {
    case 0x0020:
    case 0x0080:
    case 0xF90D:
    case 0xFB13:
        InsertCode(kCodeSoftSpace);
        EngCallHook(g_engHooks.pfnProofTypedWord, int(kTypedWordSpace));
        EngCallHook(g_engHooks.pfnWordEndHook);
        return;
    case 0x0022:
    case 0x0027: {
        const WCHAR16 chQuote = EngCallHook(g_engHooks.pfnSmartQuote, ch, ch);
        if (chQuote == kQuoteHookAfterA || chQuote == kQuoteHookAfterB)
            EngCallHook(g_engHooks.pfnQuoteHook, int(kQuoteHookFlag));
        m_chLast = chQuote;
        InsertOrdinary(chQuote);
        return;
    }
    case 0x002D:
    case 0xFB05:
        InsertCode(kCodeHyphenChar);
        return;
    case 0xFB02:
        InsertCode(kCodeHardSpace);
        EngCallHook(g_engHooks.pfnProofTypedWord, int(kTypedWordSpace));
        return;
    case 0xFB03:
        InsertCode(kCodeSoftHyphen);
        return;
    case 0xFB07:
        InsertCode(kCodeHyphenSoftReturn);
        return;
    case 0xF909:
    case 0xFC45:
        SendTypedCommand(kCmdTab, false, 0);
        return;
    case 0xF90C:
    case 0xFB1B:
        InsertBreak(kCodeTypedBreakC7, kTypedWordPageKey);
        EngCallHook(g_engHooks.pfnRequestLineRedraw);
        return;
    case 0xF90A:
    case 0xFB16:
        InsertBreak(kCodeHardReturn, kTypedWordReturn);
        return;
    default:
        InsertOrdinary(ch);
        return;
    }
}

// Whether Type() takes ch as an ordinary character of the text: no formatting key and no code of
// its own.
bool TypedAsOrdinary(WCHAR16 ch)
{
    TYPEDCMD cmd{};
    if (FormattingKeyCommand(ch, &cmd))
        return false;
    switch (ch) {
    case 0x0020: case 0x0080: case 0xF90D: case 0xFB13: case 0x0022: case 0x0027: case 0x002D:
    case 0xFB05: case 0xFB02: case 0xFB03: case 0xFB07: case 0xF909: case 0xFC45: case 0xF90C:
    case 0xFB1B: case 0xF90A: case 0xFB16:
        return false;
    default:
        return true;
    }
}

// A key that stands for no character of the text (Esc, a Ctrl+letter that no key definition
// takes) types nothing: it must not reach the pre-insert step either, which would replace the
// selection with nothing.
bool TypedCharDropped(WCHAR16 ch)
{
    return TypedAsOrdinary(ch) && !EngCallHook(g_engHooks.pfnIsValidChar, TRUE, ch);
}

}  // namespace

void FmtInsertTypedText(LPCWSTR16 pwzText)
{
    if (pwzText == nullptr || pwzText[0] == 0)
        return;
    // The editing layer sees the first key even when no text is current to take it.
    const bool fFirstDropped = TypedCharDropped(pwzText[0]);
    if (!fFirstDropped)
        EngCallHook(g_engHooks.pfnTypeoverPrepare, pwzText[0]);
    if (g_eng.pText == nullptr)
        return;
    EngCallHook(g_engHooks.pfnRequestLineRedraw);
    CTypedInserter inserter(TypingUsesRangeMode());
    for (LPCWSTR16 p = pwzText; *p != 0; ++p) {
        const WCHAR16 ch = *p;
        if (p == pwzText ? fFirstDropped : TypedCharDropped(ch))
            continue;
        if (p != pwzText)
            EngCallHook(g_engHooks.pfnTypeoverPrepare, ch);
        if (EngCallHook(g_engHooks.pfnProofWordEndTestWanted, FALSE))
            EngCallHook(g_engHooks.pfnProofSetWordEnd, EngCallHook(g_engHooks.pfnProofIsWordEndChar, FALSE, ch));
        EngAfterEditUpdate();
        inserter.m_chLast = ch;
        inserter.Type(ch);
    }
    EngCallHook(g_engHooks.pfnProofSetWordEnd, FALSE);
    EngCallHook(g_engHooks.pfnRequestLineRedraw);
    if (EngCallHook(g_engHooks.pfnRunPendingCorrection, FALSE))
        EngCallHook(g_engHooks.pfnRequestLineRedraw);
    if (EngCallHook(g_engHooks.pfnSgmlDocument, FALSE))
        EngCallHook(g_engHooks.pfnSgmlMarkTreeDirty);
    if (inserter.m_chLast == kQuoteHookLastA || inserter.m_chLast == kQuoteHookLastB)
        EngCallHook(g_engHooks.pfnQuoteHook, int(kQuoteHookFlag));
}

bool FmtTextTypesNothing(LPCWSTR16 pwzText)
{
    for (LPCWSTR16 p = pwzText; p != nullptr && *p != 0; ++p)
        if (!TypedCharDropped(*p))
            return false;
    return true;
}

void FmtInsertConverted(const PRFCONVERTER* pConverter, LPCWSTR16 pwzSource, int cch)
{
    if (pConverter == nullptr || pConverter->pfnConvert == nullptr || pwzSource == nullptr || cch <= 0)
        return;
    const bool fWide = pConverter->nKind == kPrfConverterWide;
    std::vector<BYTE> piece(size_t(fWide ? 2 * cch + 2 : cch + 2));
    std::vector<WCHAR16> text;
    int iFrom = 0;
    while (iFrom < cch) {
        int cchUsed = 0;
        const int cb = pConverter->pfnConvert(pConverter, pwzSource + iFrom, cch - iFrom, piece.data(),
                                              int(piece.size()), &cchUsed);
        if (cchUsed <= 0 || cb < 0 || cb > int(piece.size()))
            break;
        if (fWide) {
            for (int i = 0; i + 1 < cb; i += 2)
                text.push_back(WCHAR16(piece[size_t(i)] | (piece[size_t(i + 1)] << 8)));
        } else if (cb > 0) {
            std::vector<WCHAR16> wide(static_cast<size_t>(cb));
            const int n = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCSTR>(piece.data()), cb,
                                              reinterpret_cast<LPWSTR>(wide.data()), cb);
            text.insert(text.end(), wide.begin(), wide.begin() + (n > 0 ? n : 0));
        }
        iFrom += cchUsed;
    }
    if (text.empty())
        return;
    text.push_back(0);
    // The converted text is already what the user meant: the automatic correction stays out.
    const BYTE bAuto = g_eng.bAutoFlags1;
    g_eng.bAutoFlags1 = BYTE(bAuto & ~kEngAuto1Capitalize);
    FmtInsertTypedText(text.data());
    g_eng.bAutoFlags1 = BYTE((g_eng.bAutoFlags1 & ~kEngAuto1Capitalize) | (bAuto & kEngAuto1Capitalize));
}
