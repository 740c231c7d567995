// caseconv.cpp: case conversion of the selection: upper case, lower case, initial capitals with
// the exception list of the current language, and the run over a table selection's cells.
#include "commands/caseconv.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/moves.h"
#include "commands/selection.h"
#include "commands/selqueries.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/redrawflags.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/windowglue.h"
#include "engine/wordscan.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "objects/language.h"
#include "platform/maker/qstr/wstr.h"
#include "tables/seams.h"
#include "tools/capsseams.h"
#include "tools/delseams.h"
#include "tools/findseams.h"

#include <string>
#include <vector>

namespace {

constexpr WORD kCaseCmdUpper = 0x0019;
constexpr WORD kCaseCmdLower = 0x001A;
constexpr UINT kCapsListMax = 150;
constexpr UINT kCapsWordMax = 80;
constexpr BYTE kCapsOptionsStart = 7;
constexpr BYTE kCapsLowerRest = 0x04;        // the option bit: the rest of a word to lower case
constexpr DWORD kCapsPairCapitalise = 0x80;  // the language module asks for a capital
constexpr DWORD kCapsPairWordEnds = 0x18;
constexpr WCHAR16 kCapsHyphen = 0xFB05;
constexpr DWORD kCapsClassCapital = 0x04;    // the character class: always a capital at a word start
constexpr BYTE kCaseSoftSpace = 0x80;
constexpr BYTE kCaseSoftHyphen = 0x82;
constexpr BYTE kCaseHardHyphen = 0x84;
constexpr WORD kCaseCodeWordBreak = 0x5FD4;

// A character of the code stream: a byte below 0x80 through the character map, or a 16-bit
// character; every other code (the soft space among them) stands for no letter.
bool CaseIsCharCode(WORD wCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    return (bLead != 0 && bLead < 0x80) || bLead == kCodeExtChar;
}

// The character a code stands for in the walks: letters as they are, the soft space as a space;
// 0 for every other code.
WCHAR16 CaseChar(WORD wCode)
{
    if (BYTE(wCode) == kCaseSoftSpace)
        return 0x20;
    return CaseIsCharCode(wCode) ? EdtCodeToChar(wCode) : 0;
}

bool CaseIsWordChar(WCHAR16 ch)
{
    return ch != 0 && (EngLanguageCharPairQuery(&ch, 1) & kLngPairWord) != 0;
}

// The frame both walks run in: the selection (or the word at the insertion point) ordered, the
// insertion point at its first end; the end puts the insertion point back where it stood (the
// walk leaves it at the last end) and ends a temporary word selection.
struct CASEFRAME {
    bool bTemporary = false;
    bool bCursorFirst = false;   // the insertion point stood at the selection's first end
    BYTE hLast = kEngMarkNone;
    DWORD dwStart = 0;
};

bool CaseBegin(CASEFRAME* pFrame)
{
    if (g_eng.pText == nullptr)
        return false;
    PrfInvalidateAllProofing();
    if (g_eng.doc.wSelection == 0)
        pFrame->bTemporary = EngSelectStart(0, 0) != 0;
    BYTE hFirst = kEngMarkNone;
    if (EdtOrderSelectionMarks(&hFirst, &pFrame->hLast) != 0 || hFirst == kEngMarkNone) {
        if (pFrame->bTemporary)
            CmdAppEndModalState();
        return false;
    }
    (void)EngRequestRedisplay();
    pFrame->bCursorFirst = EngMarkCompare(hFirst) == 2;
    if (!pFrame->bCursorFirst)
        EngMarkGoto(hFirst);
    // A replacement leaves the markers on the sides of its character (the first end's among
    // them); the first end's offset from the top stays too, as every change lies after it.
    pFrame->dwStart = EngTextCursorOffset();
    return true;
}

void CaseEnd(const CASEFRAME& frame)
{
    // The walk moved the insertion point to the far end: back to the first end when it stood
    // there (a selection made backwards, a word selected for the command). Made forwards, the
    // selection keeps its insertion point at the far end, where the walk stopped.
    if (frame.bCursorFirst || frame.bTemporary) {
        while (EngTextCursorOffset() > frame.dwStart && FmtCodeRetreat() != 0) {
        }
    }
    g_eng.doc.bSelFlags |= kEngSelFlagDamaged;
    if (frame.bTemporary) {
        CmdAppEndModalState();
        return;
    }
    // The selected text changed width (capitals are wider): the window is drawn again, the
    // highlight from where the selection's ends now stand.
    EdtRetakeSelectionPlaces();
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

// Replaces the character after the cursor by chNew when it differs; the cursor stays before it.
void CaseReplace(WCHAR16 ch, WCHAR16 chNew)
{
    if (chNew != ch)
        EdtReplaceCodeWithChar(chNew);
}

// Every letter up to the last mark through the case function.
void CaseMapWalk(const CASEFRAME& frame, WCHAR16 (*pfnCase)(WCHAR16))
{
    while (EngMarkCompare(frame.hLast) == 4) {
        const WORD wCode = EngCodePeek();
        if (CaseIsCharCode(wCode)) {
            const WCHAR16 ch = EdtCodeToChar(wCode);
            const WCHAR16 chNew = pfnCase(ch);
            if (chNew != ch) {
                EdtReplaceCodeWithChar(chNew);
                continue;
            }
        }
        if (FmtCodeAdvance() == 0)
            break;
    }
}

// ---- The capitalisation exception list -----------------------------------------------------

struct CAPSLIST {
    std::vector<std::u16string> words;   // lower case, at most kCapsListMax of kCapsWordMax
    char achLanguage[2] = {};
    bool bLoaded = false;
    bool bFailed = false;                // no list for the language: no word is excepted
};
CAPSLIST g_capsList;

void CapsCurrentLanguage(char ach[2])
{
    ach[0] = char(g_fmt.settings.abLanguage[0]);
    ach[1] = char(g_fmt.settings.abLanguage[1]);
}

// The seven-character window: the last characters seen, oldest first.
struct CAPSWINDOW {
    WCHAR16 ach[7] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    void Push(WCHAR16 ch)
    {
        std::copy(ach + 1, ach + 7, ach);
        ach[6] = ch;
    }
    // The next character starts a word: the last one seen is no word character.
    bool AtWordStart() const { return !CaseIsWordChar(ach[6]); }
    // The language module's class of the newest character in the company of those before it.
    DWORD Query() const { return EngLanguageCharPairQuery(ach + 2, 5); }
};

// The word after the cursor as the exception list compares it: lower case, at most 80
// characters; hyphen codes as the hyphen character. The cursor stays.
std::u16string CapsWordAtCursor()
{
    std::u16string word;
    const BYTE h = EngMarkSave();
    while (word.size() < kCapsWordMax) {
        const WORD wCode = EngCodePeek();
        const BYTE bLead = BYTE(wCode);
        if (wCode == 0 || wCode == kCaseCodeWordBreak)
            break;
        WCHAR16 ch = 0;
        if (bLead == kCaseSoftHyphen || bLead == kCaseHardHyphen)
            ch = kCapsHyphen;
        else if (CaseIsCharCode(wCode))
            ch = EdtCodeToChar(wCode);
        if (ch == 0 || (ch != kCapsHyphen && !CaseIsWordChar(ch)))
            break;
        word.push_back(char16_t(wtolower(ch)));
        if (FmtCodeAdvance() == 0)
            break;
    }
    EngMarkReturn(h);
    return word;
}

} // namespace

void EdtCapsListFree()
{
    g_capsList.words.clear();
    g_capsList.bLoaded = false;
    g_capsList.bFailed = false;
}

void EdtCapsListOpen()
{
    EdtCapsListFree();
    CAPSLIST& l = g_capsList;
    CapsCurrentLanguage(l.achLanguage);
    l.bLoaded = true;
    const WCHAR16* p = PrfCapsExceptionDocument(l.achLanguage);
    if (p == nullptr) {
        l.bFailed = true;
        return;
    }
    while (*p != 0 && l.words.size() < kCapsListMax) {
        std::u16string word;
        for (; *p != 0 && CaseIsWordChar(*p); ++p) {
            if (word.size() < kCapsWordMax)
                word.push_back(char16_t(wtolower(*p)));
        }
        if (!word.empty())
            l.words.push_back(word);
        while (*p != 0 && !CaseIsWordChar(*p))
            ++p;
    }
}

int EdtCapsIsException()
{
    CAPSLIST& l = g_capsList;
    char ach[2];
    CapsCurrentLanguage(ach);
    if (!l.bLoaded || ach[0] != l.achLanguage[0] || ach[1] != l.achLanguage[1])
        EdtCapsListOpen();
    if (l.bFailed)
        return 0;
    const std::u16string word = CapsWordAtCursor();
    if (word.empty())
        return 0;
    for (const std::u16string& w : l.words) {
        if (w == word)
            return 1;
    }
    // A full list may not hold every word of the document: the document itself is searched.
    if (l.words.size() < kCapsListMax)
        return 0;
    const BYTE h = EngMarkSave();
    const int r = FndRunSearch(reinterpret_cast<LPCWSTR16>(word.c_str()), kFndExceptionSearch);
    EngMarkReturn(h);
    return r == 0 ? 1 : 0;
}

namespace {

// Upper or lower case: the table run for a cell selection, else the walk in the frame.
int CaseMapCommand(CQMToken* pToken, WORD wCommand, WCHAR16 (*pfnCase)(WCHAR16))
{
    if ((g_eng.doc.wSelection & kEngSelCellKind) != 0)
        return EdtCaseTableCells(pToken != nullptr ? pToken->m_wNumber : wCommand);
    CASEFRAME frame;
    if (!CaseBegin(&frame))
        return 0;
    CaseMapWalk(frame, pfnCase);
    CaseEnd(frame);
    return 0;
}

} // namespace

int EdtCaseUpper(CQMToken* pToken)
{
    return CaseMapCommand(pToken, kCaseCmdUpper, wtoupper);
}

int EdtCaseLower(CQMToken* pToken)
{
    return CaseMapCommand(pToken, kCaseCmdLower, wtolower);
}

int EdtCaseInitialCaps(CQMToken* pToken)
{
    if ((g_eng.doc.wSelection & kEngSelCellKind) != 0)
        return EdtCaseTableCells(pToken != nullptr ? pToken->m_wNumber : kEdtCmdInitialCaps);
    CASEFRAME frame;
    if (!CaseBegin(&frame))
        return 0;
    EdtCapsListOpen();
    const BYTE bOptions = kCapsOptionsStart;
    CAPSWINDOW win;
    while (EngMarkCompare(frame.hLast) == 4) {
        // To the next word start, the characters passed entering the window.
        const WCHAR16 ch = CaseChar(EngCodePeek());
        if (!CaseIsWordChar(ch)) {
            if (ch != 0)
                win.Push(ch);
            if (FmtCodeAdvance() == 0)
                break;
            continue;
        }
        const bool bWordStart = win.AtWordStart();
        win.Push(ch);
        // A capital when the language module asks for one, when the engine's character class
        // calls for one at a word start, or when the word is no exception.
        if ((win.Query() & kCapsPairCapitalise) != 0 ||
            (bWordStart && (EngCharCallback(ch) & kCapsClassCapital) != 0) || EdtCapsIsException() == 0)
            CaseReplace(ch, wtoupper(ch));
        if (FmtCodeAdvance() == 0)
            break;
        // The rest of the word. The undo brackets the replacement of a letter leaves beside it
        // are no part of the text: stepped over, they end no word (taken for its end, they made
        // every later letter of the word a word start of its own, capitalised).
        while (EngMarkCompare(frame.hLast) == 4) {
            const WORD wCode = EngCodePeek();
            if (BYTE(wCode) == kCodeBracket) {
                if (FmtCodeAdvance() == 0)
                    break;
                continue;
            }
            const WCHAR16 chRest = CaseChar(wCode);
            if (!CaseIsWordChar(chRest))
                break;
            win.Push(chRest);
            if ((win.Query() & kCapsPairWordEnds) != 0)
                break;
            if ((bOptions & kCapsLowerRest) != 0)
                CaseReplace(chRest, wtolower(chRest));
            if (FmtCodeAdvance() == 0)
                break;
        }
    }
    EdtCapsListFree();
    CaseEnd(frame);
    return 0;
}

int EdtCaseTableCells(WORD wCommand)
{
    TBLCELLRANGE range{};
    if (TblGetSelectedCellRange(&range) == FALSE)
        return 0;
    const WORD wKind = g_eng.doc.wSelection;
    const BYTE hCursor = EngMarkSave();
    for (int iRow = range.iFirstRow; iRow <= range.iLastRow; ++iRow) {
        for (int iColumn = range.iFirstCol; iColumn <= range.iLastCol; ++iColumn) {
            if (TblSelectCellText(iColumn, iRow) == FALSE)
                continue;
            CQMToken tok(wCommand);
            switch (wCommand) {
            case kCaseCmdUpper: (void)EdtCaseUpper(&tok); break;
            case kCaseCmdLower: (void)EdtCaseLower(&tok); break;
            default: (void)EdtCaseInitialCaps(&tok); break;
            }
        }
    }
    // The cell selections go; the table selection and the insertion point come back.
    CQMToken off(kCmdSelectOff);
    CmdEndCommand(&off);
    EngMarkReturn(hCursor);
    g_eng.doc.wSelection = wKind;
    g_eng.doc.bSelFlags |= kEngSelFlagDamaged;
    (void)EngRequestRedisplay();
    return 0;
}
