// outlineform.cpp: the working record of the outline definition dialog, its loading, the split
// of level formats, the change tracking and the commit through the outline style commands.
#include "codes/outlineform.h"

#include "cmdnumbers.h"
#include "codes/libraryseams.h"
#include "codes/outlinestyles.h"
#include "codes/styledlg.h"
#include "core/cmdspace.h"
#include "core/dispatch.h"
#include "core/exec.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/21/outlineformatdlg.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/nametable.h"
#include "engine/resstring.h"
#include "engine/tokenparam.h"
#include "format/fonts/quickfont.h"
#include "platform/win/msgbox.h"

#include <algorithm>
#include <initializer_list>
#include <string>

// Carries an outline definition from its style into the dialog and back. A load fills
// g_styOutlineForm from an environment query, StyOutlineFormInitDialog spreads it over nine dialog
// levels, change bits gather while the dialog runs, and the commit sends commands for the marked
// parts, updating the record after each success. The load must therefore come before the init, and
// the init before any change bit is set. The StyOutlineEdit functions open and close the edit
// around the dialog themselves, while StyOutlineEditorRun works inside one already open. The
// record and the joined formats are global, so they serve one definition at a time.
OUTLINEFORM g_styOutlineForm{};
WCHAR16 g_aszStyOutlineWorkFormats[kOfLevels][kOfFormatChars]{};

namespace {

// Stands in only when a loaded definition has no format at any level; one that formats some levels
// keeps its blank ones blank.
constexpr const char16_t* kDefaultFormats[kOfLevels] = {u"1.", u"a.", u"i.", u"(1)", u"(a)", u"(i)", u"1)", u"a)", u"i)"};
constexpr char16_t kPlaceholders[] = u"1aAiI0OF";
constexpr char16_t kTempName[] = u"???????????";
constexpr LONG kDeleteLeavingCodes = 5;
constexpr LONG kEditEndSave = 1;
constexpr LONG kEditEndCancel = 0;

// The engine texts of the records, as 16-bit strings.
const auto& Text = StyText;

// The pointer lasts only as long as s does: a temporary may be passed inside a call, but the
// result must not be kept beyond it.
LPCWSTR16 W(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}

// Copies at most cch - 1 characters of s into a slot of cch, ended and zero-filled.
void Put(WCHAR16* pwzSlot, size_t cch, const std::u16string& s)
{
    // Writing the test as i + 1 < cch rather than i < cch - 1 keeps a cch of 0 from wrapping
    // around. With cch 21, a text of 30 characters is cut to 20 and slot 20 gets the terminator.
    size_t i = 0;
    for (; i < s.size() && i + 1 < cch; ++i)
        pwzSlot[i] = WCHAR16(s[i]);
    for (; i < cch; ++i)
        pwzSlot[i] = 0;
}

// Takes the size from the array itself. A slot known only by pointer needs the three-argument
// form.
template <size_t N>
void Put(WCHAR16 (&slot)[N], const std::u16string& s)
{
    Put(slot, N, s);
}

// The packed name of a system style number.
std::u16string Packed(UINT uNumber)
{
    // The name is one character long, and NameLevelStyle relies on that length to tell a packed
    // number from an ordinary name.
    WCHAR16 wz[2] = {};
    PfxPackedName(uNumber, wz);
    return Text(wz, 1);
}

// The nine texts of a cell that holds them one after the other; fewer when the cell is short.
void NineTexts(const TOKENPARAM& cell, std::u16string (&out)[kOfLevels])
{
    // A cell that is no string leaves out untouched, so callers pass fresh, empty strings.
    if (!cell.IsString())
        return;
    const auto* p = static_cast<const WCHAR16*>(cell.GetPointer());
    for (int i = 0; p != nullptr && i < kOfLevels; ++i) {
        out[i] = Text(p, 0xFFFF);
        // Steps over the text and its terminator. An empty level still takes up one character:
        // with "1.", "" and "i." the third text starts at offset 4.
        p += out[i].size() + 1;
    }
}

bool IsPlaceholder(WCHAR16 ch)
{
    // The end is moved back by one to leave out the array's terminator; otherwise a zero character
    // would pass as a placeholder.
    return std::find(std::begin(kPlaceholders), std::end(kPlaceholders) - 1, char16_t(ch)) != std::end(kPlaceholders) - 1;
}

// A placeholder other than '1' counts only when no letter stands on either side of it.
bool CountsAsPlaceholder(const std::u16string& s, size_t i)
{
    // In "Item 1" the 'I' is refused because a 't' follows it, while the '1' counts. In "(a)" the
    // 'a' counts, since brackets are no letters; in "(ii)" neither 'i' does, as each has the other
    // beside it.
    if (!IsPlaceholder(WCHAR16(s[i])))
        return false;
    if (s[i] == u'1')
        return true;
    const bool fLetterBefore = i > 0 && StyIsNotLetter(WCHAR16(s[i - 1])) == 0;
    const bool fLetterAfter = i + 1 < s.size() && StyIsNotLetter(WCHAR16(s[i + 1])) == 0;
    return !fLetterBefore && !fLetterAfter;
}

// 1 when the library's record lacks its ready flag.
DWORD LibraryNeedsWarning(int nLibrary)
{
    return (StyLibraryRecordFlags(nLibrary) & kStyLibraryReady) == 0 ? 1 : 0;
}

// Message 2349 (OK and Cancel, a question, task-modal, caption 2352): true for OK.
bool LibraryWarningAccepted()
{
    WCHAR16* pwzText = EngLoadStringW(kIdsOfLibraryWarning);
    WCHAR16* pwzCaption = EngLoadStringW(kIdsOfLibraryWarningCaption);
    // Both texts are converted into local strings before the resources are freed. The box is given
    // pointers into these strings, so they have to live until it has been shown.
    const std::string text = FntUtf8(Text(pwzText, 0xFFFF));
    const std::string caption = FntUtf8(Text(pwzCaption, 0xFFFF));
    EngFreeStringW(pwzText);
    EngFreeStringW(pwzCaption);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, text.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL, nullptr);
    // Only IDCANCEL refuses; any other result goes on with the load.
    return DlgMsgBoxShow(&box) != IDCANCEL;
}

// A command of the commit, run as an internal token straight through its handler: the outline
// style commands report a failure only as a notice, which the dispatcher would report and drop
// before the sender could see it. True when it ran without a failure (its answer 0 and no
// notice queued); the notices stay for the command the dialog runs under to report.
struct ARG {
    // Selects the member that counts: text when true, lValue when false. Send turns it into a
    // string or an integer parameter.
    bool fText;
    std::u16string text;
    LONG lValue;
};
ARG S(const std::u16string& s) { return {true, s, 0}; }
ARG I(LONG l) { return {false, {}, l}; }

bool Send(WORD wNumber, std::initializer_list<ARG> args)
{
    CQMToken tok(wNumber);
    if (tok.SetParamCount(UINT(args.size())) == 0)
        return false;
    UINT i = 0;
    for (const ARG& a : args) {
        // The texts belong to args, which outlives the handler's run, so the pointers handed over
        // here stay valid throughout.
        if (a.fText)
            (void)tok.SetParamString(i++, W(a.text));
        else
            (void)tok.SetParamInteger(i++, a.lValue);
    }
    const TOKHANDLER pfn = TokHandlerOf(wNumber, kTokTypeProduct);
    if (pfn == nullptr)
        return false;
    // Notices may already be waiting from earlier work, so the count is compared with its value
    // before the call and not with zero.
    const WORD cBefore = g_eng.cNotices;
    tok.m_lResult = pfn(&tok);
    return tok.m_lResult == 0 && g_eng.cNotices == cBefore;
}

// The name of a level style as the dialog shows it: a packed system number by its name from
// the string table, or in decimal when it has none.
void NameLevelStyle(STYOUTLINELEVEL* pLevel, const std::u16string& style)
{
    UINT uNumber = 0;
    // Both tests are needed: a style may have a real name of one character, which is then treated
    // as a name below.
    if (style.size() == 1 && PfxPackedSystemNumber(W(style), &uNumber) != 0) {
        pLevel->bStyleNumber = BYTE(uNumber);
        const char* psz = EngGetCachedString(uNumber);
        std::u16string name;
        // The cast through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9 and not
        // 0xFFE9. A number without a name, such as 70, is shown as "70".
        if (psz != nullptr && *psz != 0)
            for (; *psz != 0; ++psz)
                name.push_back(char16_t(static_cast<unsigned char>(*psz)));
        else
            for (const char c : std::to_string(uNumber))
                name.push_back(char16_t(c));
        Put(pLevel->szStyle, name);
        return;
    }
    // The marker tells the commit to send szStyle as text; for a system style it sends the number
    // and ignores the shown name.
    pLevel->bStyleNumber = kOfStyleNamed;
    Put(pLevel->szStyle, style);
}

// Runs the dialog on pDlg; on OK its changes are committed. The result, 1 for OK.
int RunDialog(STYOUTLINEDLG* pDlg)
{
    // Owned by the window in front (the bullets and numbering sheet when its buttons open it).
    const HWND hActive = GetActiveWindow();
    CCreateFormatDialog dlg(pDlg, hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr);
    if (dlg.DoModal() != IDOK)
        return 0;
    // A failed commit gives 0 just like Cancel, so callers that close the edit on this result
    // cancel it, and commands already sent are not saved.
    return StyOutlineFormCommit(pDlg) != 0 ? 1 : 0;
}

// Opens the edit, runs the dialog, and saves (OK) or cancels the edit.
int EditAround(STYOUTLINEDLG* pDlg, const ARG& style, int nLibrary)
{
    // The dialog needs both a successful command and an edit object that is really there; without
    // them it is not shown and no end command is sent.
    if (!Send(kCmdOutlineStyleEditBegin, {style, I(nLibrary)}) || g_pStyOutlineEdit == nullptr)
        return 0;
    const int nResult = RunDialog(pDlg);
    (void)Send(kCmdOutlineStyleEditEnd, {I(nResult == 1 ? kEditEndSave : kEditEndCancel)});
    return nResult;
}

}  // namespace

// Only the plain letters A to Z count. 'q' (0x71) becomes 0x51, 'Q', and gives 0, while an
// accented letter such as 0xE9 gives 1. The split of formats therefore treats accented letters
// like punctuation.
int StyIsNotLetter(WCHAR16 ch)
{
    if (ch > 0xFF)
        return 1;
    const WCHAR16 up = ch >= u'a' && ch <= u'z' ? WCHAR16(ch - 32) : ch;
    return up >= u'A' && up <= u'Z' ? 0 : 1;
}

// Changes the entry in place: afterwards pwzEntry reads as its first field alone, so a caller that
// needs the whole entry must copy it first. Null gives 0.
int StyMatchLibraryName(WCHAR16* pwzEntry, int* pnLibrary)
{
    int nLibrary = 0;
    if (pwzEntry != nullptr) {
        const WCHAR16* apField[4] = {pwzEntry, nullptr, nullptr, nullptr};
        int cFields = 1;
        for (WCHAR16* p = pwzEntry; *p != 0; ++p) {
            if (*p != kOfFieldSeparator)
                continue;
            *p = 0;
            // Separators after the fourth field are still replaced by terminators, so the file
            // name ends where its own field ends even in a longer entry.
            if (cFields < 4)
                apField[cFields++] = p + 1;
        }
        auto upper = [](std::u16string s) {
            for (char16_t& c : s)
                if (c >= u'a' && c <= u'z')
                    c = char16_t(c - 32);
            return s;
        };
        if (cFields == 4) {
            const std::u16string file = upper(Text(apField[3], 0xFFFF));
            // An empty field is refused first, or it would match a library whose file name is
            // empty. The personal library is tried first and wins if both have the same name.
            if (!file.empty() && file == upper(StyLibraryFileName(1)))
                nLibrary = 1;
            else if (!file.empty() && file == upper(StyLibraryFileName(2)))
                nLibrary = 2;
        }
    }
    if (pnLibrary != nullptr)
        *pnLibrary = nLibrary;
    return nLibrary;
}

void StyLoadNumberWords(UINT uFirst, WCHAR16 (*paszOut)[10])
{
    for (UINT i = 0; i < 4; ++i) {
        WCHAR16* pwz = EngLoadStringW(uFirst + i);
        std::u16string word = Text(pwz, 9);
        EngFreeStringW(pwz);
        // Only a to z are raised; an accented first letter stays as it is.
        if (!word.empty() && word[0] >= u'a' && word[0] <= u'z')
            word[0] = char16_t(word[0] - 32);
        Put(paszOut[i], 10, word);
    }
}

int StyOutlineFormLoad(OUTLINEFORM* pForm, LPCWSTR16 pwzName, UINT uNumber, int nLibrary)
{
    TOKENPARAM* pArgs = EngParamArrayAlloc(2);
    if (pArgs == nullptr)
        return 1;
    // For a system style the record's name becomes the packed one-character form, not a readable
    // one.
    const std::u16string name = pwzName != nullptr ? Text(pwzName, 0xFFFF) : Packed(uNumber);
    if (pwzName != nullptr)
        (void)pArgs[0].SetString(pwzName, 0);
    else
        (void)pArgs[0].SetInteger(LONG(uNumber), 0);
    (void)pArgs[1].SetInteger(nLibrary, 0);
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kStyQueryOutlineInfo, pArgs, 2, &cCells);
    EngParamArrayFree(pArgs);
    if (pCells == nullptr || cCells <= 0) {
        EngParamArrayFree(pCells);
        return 1;
    }
    OUTLINEFORM& f = *pForm;
    // The record is cleared only once the query has answered, so a failed query leaves the old
    // contents. Declining the library warning further down also returns 1, but by then the record
    // holds the new style.
    f = OUTLINEFORM{};
    Put(f.szName, name);
    if (cCells > 0 && pCells[kStyOutlineInfoDescription].IsString())
        Put(f.szDescription, Text(static_cast<const WCHAR16*>(pCells[0].GetPointer()), 0xFFFF));
    if (cCells > 1 && pCells[kStyOutlineInfoFlags].IsSet())
        f.bFlags = BYTE(pCells[kStyOutlineInfoFlags].GetValue());
    std::u16string formats[kOfLevels];
    if (cCells >= 3)
        NineTexts(pCells[kStyOutlineInfoFormats], formats);
    // A single non-empty format is enough to keep the nine as they are. Only when they are all
    // empty do the defaults "1.", "a.", "i." and so on fill the slots, with the flag at 0 to show
    // that they are not the definition's own.
    f.dwFormatsPresent = std::any_of(std::begin(formats), std::end(formats), [](const std::u16string& s) { return !s.empty(); }) ? 1 : 0;
    for (int i = 0; i < kOfLevels; ++i)
        Put(f.aszFormats[i], f.dwFormatsPresent != 0 ? formats[i] : std::u16string(kDefaultFormats[i]));
    if (cCells >= 4) {
        std::u16string styles[kOfLevels];
        NineTexts(pCells[kStyOutlineInfoStyles], styles);
        for (int i = 0; i < kOfLevels; ++i)
            Put(f.aszStyles[i], styles[i]);
        // A numbers-only definition uses no level styles.
        f.dwStylesPresent = (f.bFlags & kOfFlagNumbersOnly) == 0 ? 1 : 0;
    } else {
        // Without a styles cell, levels 1 to 9 get the packed numbers 68 to 76, and the flag stays
        // 0.
        for (int i = 0; i < kOfLevels; ++i)
            Put(f.aszStyles[i], Packed(kOfDefaultLevelStyle + UINT(i)));
        f.dwStylesPresent = 0;
    }
    if (cCells > 4 && pCells[kStyOutlineInfoZeros].GetPointer() != nullptr) {
        const auto* pb = static_cast<const BYTE*>(pCells[kStyOutlineInfoZeros].GetPointer());
        std::copy(pb, pb + kOfLevels, f.abLeadingZeros);
    }
    EngParamArrayFree(pCells);
    // Comes after the query's cells are freed, so declining the warning has nothing left to
    // release.
    f.dwLibraryWarning = LibraryNeedsWarning(nLibrary);
    if (f.dwLibraryWarning != 0 && !LibraryWarningAccepted())
        return 1;
    return 0;
}

void StyOutlineFormInitDialog(STYOUTLINEDLG* pDlg, BOOL fExisting)
{
    const OUTLINEFORM& f = g_styOutlineForm;
    STYOUTLINEDLG& d = *pDlg;
    // These two members are the caller's input and must be set before this call. The rest of *pDlg
    // is cleared, including change bits set earlier.
    const BOOL fBullets = d.fBulletRequest;
    const BYTE bLibrary = d.bLibrary;
    d = STYOUTLINEDLG{};
    d.fBulletRequest = fBullets;
    d.bLibrary = bLibrary;
    // A new definition still takes its formats, styles and description from g_styOutlineForm; only
    // the flags and the name differ.
    if (!fExisting) {
        d.bFlags = kOfFlagNumbersOnly;
        d.dwFormatsPresent = 1;
        d.dwStylesPresent = 0;
    } else {
        d.bFlags = f.bFlags;
        d.dwFormatsPresent = f.dwFormatsPresent;
        d.dwStylesPresent = f.dwStylesPresent;
    }
    // A bullet list asked for (Create... on the bullets page) is a single-level bullet
    // definition, new or not: made of the numbers-only kind it would not show on that page.
    if (fBullets) {
        // Marking the type as changed makes the commit send it even if the user touches nothing.
        // This must precede the level count below: 0x68 includes the single-level bit 0x08, so
        // cLevels becomes 1.
        d.dwChanged |= kOfChangeType;
        d.bFlags = kOfBulletRequestFlags;
    }
    Put(d.szName, fExisting ? Text(f.szName, kOfNameChars) : std::u16string());
    Put(d.szDescription, Text(f.szDescription, kOfDescriptionChars));
    d.cLevels = (d.bFlags & kOfFlagSingleLevel) != 0 ? 1 : kOfLevels;
    for (int i = 0; i < kOfLevels; ++i) {
        STYOUTLINELEVEL& l = d.aLevels[i];
        Put(l.szFormat, Text(f.aszFormats[i], kOfFormatChars));
        // Needs szFormat filled first, since the two parts are cut from it.
        StyOutlineFormatSplit(&l);
        l.bLeadingZeros = f.abLeadingZeros[i];
        NameLevelStyle(&l, Text(f.aszStyles[i], kOfStyleChars));
    }
}

void StyOutlineFormNoteChange(STYOUTLINEDLG* pDlg, int nId, int iLevel)
{
    STYOUTLINEDLG& d = *pDlg;
    // Index 2, the third level, gives bit 0x04. An index outside 0 to 8 gives 0, so a level
    // control then marks no level.
    const DWORD dwLevel = iLevel >= 0 && iLevel < kOfLevels ? 1u << iLevel : 0;
    switch (nId) {
    case kOfIdName: d.dwChanged |= kOfChangeName; break;
    case kOfIdDescription: d.dwChanged |= kOfChangeDescription; break;
    case kOfIdTypeOutline:
    case kOfIdTypeBullets: d.dwChanged |= kOfChangeType; break;
    case kOfIdAllFormats: d.dwFormatsChanged = kOfAllLevels; d.dwFormatsPresent = 1; break;
    case kOfIdBefore:
    case kOfIdNumber: d.dwFormatsChanged |= dwLevel; d.dwFormatsPresent = 1; break;
    case kOfIdLevelStyle: d.dwStylesChanged |= dwLevel; break;
    case kOfIdLeadingZeros: d.dwZerosChanged |= dwLevel; break;
    case kOfIdGeneral: d.dwChanged |= kOfChangeGeneral; break;
    case kOfIdNumbersOnly:
        // Marks the nine formats as well, so the commit sends them again along with the switch.
        d.dwChanged |= kOfChangeNumbersOnly;
        d.dwFormatsChanged = kOfAllLevels;
        break;
    default: break;
    }
}

int StyOutlineFindPlaceholder(LPCWSTR16 pwzFormat)
{
    const std::u16string s = Text(pwzFormat, 0xFFFF);
    // Runs from the end and tests before decrementing, so an empty format ends at once without the
    // unsigned index wrapping. "1.a." gives 2, the 'a', and not 0.
    for (size_t i = s.size(); i-- > 0;)
        if (CountsAsPlaceholder(s, i))
            return int(i);
    return -1;
}

void StyOutlineFormatSplit(STYOUTLINELEVEL* pLevel)
{
    const std::u16string s = Text(pLevel->szFormat, kOfFormatChars);
    // Without a placeholder the split stays at the end: the whole format goes to szBefore and
    // szNumber is empty.
    size_t iSplit = s.size();
    if (const int i = StyOutlineFindPlaceholder(pLevel->szFormat); i >= 0) {
        // The character before the number goes with it unless it is a letter.
        iSplit = size_t(i);
        // "Part (1)" has its '1' at 6 and splits at 5 into "Part " and "(1)"; "Part1" splits at 4
        // into "Part" and "1". In "1.1" the last '1' takes the dot along, giving "1" and ".1".
        if (i > 0 && StyIsNotLetter(WCHAR16(s[size_t(i) - 1])) != 0)
            iSplit = size_t(i) - 1;
    }
    Put(pLevel->szBefore, s.substr(0, iSplit));
    Put(pLevel->szNumber, s.substr(iSplit, kOfNumberMax));
}

void StyOutlineFormatJoin(STYOUTLINELEVEL* pLevel)
{
    // Gives back the original text after an unedited split. Two edited parts can together exceed
    // the slot; the result is then cut to 20 characters.
    Put(pLevel->szFormat, Text(pLevel->szBefore, kOfFormatChars) + Text(pLevel->szNumber, kOfNumberChars));
}

void StyOutlineFormatsToWork(STYOUTLINEDLG* pDlg)
{
    // szFormat is rebuilt from its two parts, so a change made to szFormat alone is lost here.
    // Edits belong in szBefore and szNumber.
    for (int i = 0; i < kOfLevels; ++i) {
        StyOutlineFormatJoin(&pDlg->aLevels[i]);
        Put(g_aszStyOutlineWorkFormats[i], Text(pDlg->aLevels[i].szFormat, kOfFormatChars));
    }
}

void StyOutlineFormatsCopy(const WCHAR16 (*paszSlots)[kOfFormatChars], WCHAR16* const apDest[kOfLevels])
{
    // A null destination skips its level, so a caller can fetch just some of the formats.
    for (int i = 0; i < kOfLevels; ++i)
        if (apDest[i] != nullptr)
            Put(apDest[i], kOfFormatChars, Text(paszSlots[i], kOfFormatChars));
}

int StyOutlineFormCommit(STYOUTLINEDLG* pDlg)
{
    STYOUTLINEDLG& d = *pDlg;
    OUTLINEFORM& f = g_styOutlineForm;
    // Must come first, as the format commands below read their texts from the working block.
    StyOutlineFormatsToWork(pDlg);
    // Restores only the record on failure. Commands that already ran stay in the open edit until
    // its owner cancels it.
    const OUTLINEFORM saved = f;
    auto fail = [&]() {
        f = saved;
        return 0;
    };
    if ((d.dwChanged & kOfChangeName) != 0) {
        const std::u16string name = Text(d.szName, kOfNameChars);
        if (!Send(kCmdOutlineStyleRename, {S(name)}))
            return fail();
        Put(f.szName, name);
    }
    if ((d.dwChanged & kOfChangeDescription) != 0) {
        const std::u16string desc = Text(d.szDescription, kOfDescriptionChars);
        if (!Send(kCmdOutlineStyleDescription, {S(desc)}))
            return fail();
        Put(f.szDescription, desc);
    }
    if ((d.dwChanged & kOfChangeType) != 0) {
        // The flags 0x68 send 1 and 1: both bits of 0x60 are set, and so is 0x08.
        const LONG lBullets = (d.bFlags & kOfKindBullets) == kOfKindBullets ? 1 : 0;
        const LONG lSingle = (d.bFlags & kOfFlagSingleLevel) != 0 ? 1 : 0;
        if (!Send(kCmdOutlineStyleType, {I(lBullets), I(lSingle)}))
            return fail();
        f.bFlags = d.bFlags;
    }
    if (d.dwFormatsChanged != 0) {
        // With no formats present an empty text is sent for the marked levels.
        auto format = [&](int i) {
            return d.dwFormatsPresent != 0 ? Text(g_aszStyOutlineWorkFormats[i], kOfFormatChars) : std::u16string();
        };
        for (int i = 0; i < kOfLevels; ++i) {
            // A single-level definition numbers every level with its one format.
            const bool fSingle = d.cLevels == 1;
            // In a single-level definition bit 0 alone decides: when set, the first format goes to
            // levels 1 to 9, otherwise none is sent. With nine levels and a mask of 0x04, only
            // level 3 is sent.
            if (fSingle ? (d.dwFormatsChanged & 1u) == 0 : (i >= d.cLevels || (d.dwFormatsChanged & (1u << i)) == 0))
                continue;
            const std::u16string text = format(fSingle ? 0 : i);
            if (!Send(kCmdOutlineStyleNumberFormat, {I(i + 1), S(text)}))
                return fail();
            Put(f.aszFormats[i], text);
        }
        f.dwFormatsPresent = d.dwFormatsPresent;
    }
    // Style changes are left out while the definition uses no level styles, even if their bits are
    // set.
    if (d.dwStylesChanged != 0 && d.dwStylesPresent != 0) {
        for (int i = 0; i < kOfLevels; ++i) {
            if ((d.dwStylesChanged & (1u << i)) == 0)
                continue;
            const STYOUTLINELEVEL& l = d.aLevels[i];
            std::u16string style = Text(l.szStyle, kOfStyleChars);
            // A style picked from the list may carry its whole entry; only the first field is the
            // name.
            if (const size_t iCut = style.find(char16_t(kOfFieldSeparator)); iCut != std::u16string::npos)
                style.resize(iCut);
            const bool ok = l.bStyleNumber != kOfStyleNamed ? Send(kCmdOutlineStyleLevel, {I(i + 1), I(l.bStyleNumber)})
                                                             : Send(kCmdOutlineStyleLevel, {I(i + 1), S(style)});
            if (!ok)
                return fail();
            // Keeps the packed form for a system style, so that a later init recognises the number
            // again.
            Put(f.aszStyles[i], l.bStyleNumber != kOfStyleNamed ? Packed(l.bStyleNumber) : style);
        }
    }
    if (d.dwZerosChanged != 0) {
        for (int i = 0; i < kOfLevels; ++i) {
            if ((d.dwZerosChanged & (1u << i)) == 0)
                continue;
            if (!Send(kCmdOutlineStyleLeadingZeros, {I(i + 1), I(d.aLevels[i].bLeadingZeros)}))
                return fail();
            f.abLeadingZeros[i] = d.aLevels[i].bLeadingZeros;
        }
    }
    if ((d.dwChanged & kOfChangeNumbersOnly) != 0) {
        // The command's sense is opposite to the flag's: no styles present sends 1, numbers only.
        if (!Send(kCmdOutlineStyleNumbersOnly, {I(d.dwStylesPresent == 0 ? 1 : 0)}))
            return fail();
        f.dwStylesPresent = d.dwStylesPresent;
    }
    return 1;
}

int StyOutlineEditExisting(STYOUTLINEDLG* pDlg, LPCWSTR16 pwzName, int nLibrary)
{
    // A style that cannot be loaded, or a declined library warning, ends here with 0 before any
    // edit is opened.
    if (pwzName == nullptr || StyOutlineFormLoad(&g_styOutlineForm, pwzName, 0, nLibrary) != 0)
        return 0;
    g_styOutlineForm.dwEditingExisting = 1;
    pDlg->bLibrary = BYTE(nLibrary);
    StyOutlineFormInitDialog(pDlg, TRUE);
    return EditAround(pDlg, S(Text(pwzName, 0xFFFF)), nLibrary);
}

int StyOutlineEditSystem(STYOUTLINEDLG* pDlg, UINT uNumber, int nLibrary)
{
    if (StyOutlineFormLoad(&g_styOutlineForm, nullptr, uNumber, nLibrary) != 0)
        return 0;
    g_styOutlineForm.dwEditingExisting = 1;
    pDlg->bLibrary = BYTE(nLibrary);
    StyOutlineFormInitDialog(pDlg, TRUE);
    // The style is passed on as an integer, unlike the name in StyOutlineEditExisting, because a
    // system definition is found by its number.
    return EditAround(pDlg, I(LONG(uNumber)), nLibrary);
}

// Works on a temporary style that the commit renames. It does not use EditAround because each
// failure after the creation must also delete that style.
int StyOutlineEditNew(STYOUTLINEDLG* pDlg, WCHAR16* pwzOutName)
{
    const std::u16string temp(kTempName);
    // A temporary style left by an earlier run goes first.
    if (PfxFindFontByName(W(temp)) != 0)
        (void)Send(kCmdStyleDelete, {S(temp), I(kDeleteLeavingCodes)});
    if (!Send(kCmdOutlineStyleCreate, {S(temp), I(0)}))
        return 0;
    if (StyOutlineFormLoad(&g_styOutlineForm, W(temp), 0, 0) != 0) {
        (void)Send(kCmdStyleDelete, {S(temp), I(kDeleteLeavingCodes)});
        return 0;
    }
    g_styOutlineForm.dwEditingExisting = 1;
    pDlg->bLibrary = 0;
    // FALSE leaves the name field empty, so the temporary name is not shown. The call also clears
    // the change bits, which is why the name bit is set only after it.
    StyOutlineFormInitDialog(pDlg, FALSE);
    if (!Send(kCmdOutlineStyleEditBegin, {S(temp), I(0)}) || g_pStyOutlineEdit == nullptr) {
        (void)Send(kCmdStyleDelete, {S(temp), I(kDeleteLeavingCodes)});
        return 0;
    }
    // A new definition always takes the name the dialog gives it.
    pDlg->dwChanged |= kOfChangeName;
    const int nResult = RunDialog(pDlg);
    (void)Send(kCmdOutlineStyleEditEnd, {I(nResult == 1 ? kEditEndSave : kEditEndCancel)});
    // Reached after the edit has been closed, for Cancel and for a failed commit alike; the
    // temporary style must not remain in the document.
    if (nResult != 1) {
        (void)Send(kCmdStyleDelete, {S(temp), I(kDeleteLeavingCodes)});
        return nResult;
    }
    // The commit stored the accepted name in the record. On any other result pwzOutName is left
    // untouched.
    if (pwzOutName != nullptr)
        Put(pwzOutName, kOfNameChars, Text(g_styOutlineForm.szName, kOfNameChars));
    return nResult;
}

// Neither opens nor ends the edit and drops the dialog's result, so closing it remains with
// whoever opened it.
void StyOutlineEditorRun(LPCWSTR16 pwzName)
{
    // The formatter has opened the edit; the dialog's changes go into it.
    if (pwzName == nullptr || g_pStyOutlineEdit == nullptr || StyOutlineFormLoad(&g_styOutlineForm, pwzName, 0, 0) != 0)
        return;
    g_styOutlineForm.dwEditingExisting = 1;
    // Starts zeroed because the init reads fBulletRequest and bLibrary: here no bullet list is
    // asked for and the style is the document's.
    STYOUTLINEDLG dlg{};
    StyOutlineFormInitDialog(&dlg, TRUE);
    (void)RunDialog(&dlg);
}
