// outlineformatdlg.cpp: the outline definition dialog (template 584).
#include "dialogs/21/outlineformatdlg.h"

#include "codes/bulletsheet.h"
#include "codes/styledlg.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/21/stylecombo.h"
#include "platform/maker/qstr/charset.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <string>
#include <vector>

// Lets the user edit an outline definition directly in the caller's STYOUTLINEDLG, translating
// between stored level fields and what the controls show. OnInitDialog fills the fixed controls
// and then calls ShowLevel, which loads the level at m_iLevel and rebuilds the level list. After
// that OnCommand drives the work: an edit is written to the data, marked through
// StyOutlineFormNoteChange and followed by whatever redraw it needs. m_fFilling must be set while
// code fills controls, or their notifications would count as edits. OnOK checks name and lengths
// before it changes any level, then sets off the leading texts and closes.
IMPLEMENT_DYNAMIC(CCreateFormatDialog, CQMDialog)

BEGIN_MESSAGE_MAP(CCreateFormatDialog, CQMDialog)
END_MESSAGE_MAP()

namespace {

// Each entry has room for three characters and the terminator, so a longer format does not fit
// this table or the next.
constexpr char16_t kParagraphFormats[kOfLevels][4] = {u"1.", u"a.", u"i.", u"(1)", u"(a)", u"(i)", u"1)", u"a)", u"i)"};
constexpr char16_t kOutlineFormats[kOfLevels][4] = {u"I.", u"A.", u"1.", u"a.", u"(1)", u"(a)", u"i)", u"a)", u"1)"};
// The bullets preset: the program's characters of set 4 (0x0400 on) and three ASCII ones.
constexpr char16_t kBulletFormats[kOfLevels] = {0x0400, 0x0401, u'-', 0x0402, u'*', u'+', 0x0403, u'x', 0x040A};
// The four bullets the number part offers after its presets.
constexpr char16_t kOfferedBullets[] = {0x0400, 0x0401, 0x0402, 0x0403};
// The language's two sequences and the words that stand for them.
constexpr UINT kIdsFirstCardinal = 2286;
constexpr UINT kIdsFirstOrdinal = 2318;

// Stops at the terminator or at cchMax, whichever comes first, so a field filled to its last
// character is still read within bounds.
std::u16string Text(const WCHAR16* pwz, size_t cchMax)
{
    std::u16string s;
    for (size_t i = 0; i < cchMax && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}

// Cuts s to the slot and terminates it in every case. cchSlot must be at least 1, because 0 would
// wrap round in the subtraction.
void Put(WCHAR16* pwz, size_t cchSlot, const std::u16string& s)
{
    const size_t n = std::min(s.size(), cchSlot - 1);
    for (size_t i = 0; i < n; ++i)
        pwz[i] = WCHAR16(s[i]);
    pwz[n] = 0;
}

// The program's characters as the controls show them (UTF-8), and back.
std::string Shown(const std::u16string& s)
{
    std::u16string u;
    for (const char16_t ch : s) {
        // ASCII passes unchanged and other characters go through the program's character table.
        // One with no Unicode value, or one beyond 0xFFFF that a single UTF-16 unit cannot hold,
        // keeps its own code instead of vanishing.
        const char32_t c = ch < 0x80 ? char32_t(ch) : CsToUnicode(WCHAR16(ch));
        u.push_back(c != 0 && c <= 0xFFFF ? char16_t(c) : ch);
    }
    return PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(u.data()), u.size());
}

std::u16string Read(const std::string& s)
{
    // The first call only measures. The length is passed explicitly, so no terminator is counted,
    // and empty or failed input gives 0 and thus an empty string.
    const int cch = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::u16string u(size_t(std::max(cch, 0)), u'\0');
    if (cch > 0)
        (void)MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), reinterpret_cast<WCHAR*>(u.data()), cch);
    // Maps back to the program's characters. A character with no counterpart there stays as its
    // Unicode value, so typed text keeps its length.
    for (char16_t& ch : u)
        if (ch >= 0x80)
            if (const WCHAR16 w = CsFromUnicode(char32_t(ch)); w != 0)
                ch = char16_t(w);
    return u;
}

std::u16string LoadText(UINT uNumber)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uNumber);
    // The text is copied into s before the resource string is released; a string that cannot be
    // loaded reads as empty text.
    const std::u16string s = psz != nullptr ? Read(psz) : std::u16string();
    WresFreeString(psz);
    return s;
}

// A word of a language sequence with its first letter in upper case.
std::u16string Capitalised(UINT uNumber)
{
    std::u16string s = LoadText(uNumber);
    // Only a to z are raised, by the ASCII distance of 32; a word that starts with any other
    // letter keeps it. Showing and reading a number part both use this function, so the two
    // spellings agree.
    if (!s.empty() && s[0] >= u'a' && s[0] <= u'z')
        s[0] = char16_t(s[0] - 32);
    return s;
}

std::string DlgText(HWND hDlg, int nId)
{
    // The buffer starts empty, so a failed read gives empty text. At most 255 bytes of UTF-8 are
    // taken, which covers the 53 characters of a description even at three bytes each.
    char sz[256] = "";
    (void)GetDlgItemTextA(hDlg, nId, sz, int(sizeof sz));
    return sz;
}

void AddItem(HWND hCombo, const std::u16string& text, LPARAM lData = 0)
{
    const std::string s = Shown(text);
    // The data is attached by the index the control answers, as a sorting combo box may place the
    // item elsewhere than last. A negative answer means that nothing was added.
    const LRESULT i = SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    if (i >= 0)
        (void)SendMessageA(hCombo, CB_SETITEMDATA, WPARAM(i), lData);
}

// Shows message box uText with the dialog's caption; the dialog stays.
void Refuse(HWND hDlg, UINT uText)
{
    LPSTR pszText = WresLoadString(kWresModuleLanguage, uText);
    LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kIdsOfdCaption);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, pszText != nullptr ? pszText : "", pszCaption != nullptr ? pszCaption : "",
                             MB_OK | MB_ICONINFORMATION, hDlg);
    (void)DlgMsgBoxShow(&box);
    // Released only after the box has closed, so the pointers given to it stay valid while it is
    // on screen.
    WresFreeString(pszText);
    WresFreeString(pszCaption);
}

}  // namespace

std::u16string DlgOutlinePresetFormat(int nPreset, int iLevel)
{
    // Guards the table lookups below; a level out of range has an empty format.
    if (iLevel < 0 || iLevel >= kOfLevels)
        return {};
    switch (nPreset) {
    case kOfdPresetOutline: return kOutlineFormats[iLevel];
    case kOfdPresetLegal: {
        // One more ".1" for each level down: level 0 gives "1" and level 2 gives "1.1.1". The
        // ninth level comes to 17 characters, within the 20 a level may hold.
        std::u16string s = u"1";
        for (int i = 0; i < iLevel; ++i)
            s += u".1";
        return s;
    }
    case kOfdPresetBullets: return std::u16string(1, kBulletFormats[iLevel]);
    default: return kParagraphFormats[iLevel];
    }
}

int DlgOutlinePresetOf(const STYOUTLINEDLG& data)
{
    // The user preset is left out of the comparison because it has the same formats as the
    // paragraph preset and could never be told from it. All nine levels are compared, even when
    // the definition uses one.
    for (int nPreset = kOfdPresetParagraph; nPreset < kOfdPresetUser; ++nPreset) {
        bool fSame = true;
        for (int i = 0; i < kOfLevels && fSame; ++i) {
            // Joined in a copy, so that asking for the preset leaves the caller's data unchanged.
            STYOUTLINELEVEL level = data.aLevels[i];
            StyOutlineFormatJoin(&level);
            fSame = Text(level.szFormat, kOfFormatChars) == DlgOutlinePresetFormat(nPreset, i);
        }
        if (fSame)
            return nPreset;
    }
    return kOfdPresetUser;
}

std::u16string DlgOutlineNumberShown(const std::u16string& number)
{
    std::u16string shown;
    // Only the character at the placeholder's position is turned into a word. An "O" or "F"
    // elsewhere in the number part is plain text and must stay so.
    const int iCode = StyOutlineFindPlaceholder(reinterpret_cast<LPCWSTR16>(number.c_str()));
    for (size_t i = 0; i < number.size(); ++i) {
        if (int(i) == iCode && (number[i] == u'O' || number[i] == u'F'))
            shown += Capitalised(number[i] == u'O' ? kIdsFirstCardinal : kIdsFirstOrdinal);
        else
            shown.push_back(number[i]);
    }
    return shown;
}

std::u16string DlgOutlineNumberRead(const std::u16string& shown)
{
    std::u16string number = shown;
    // Replaces the first match of each word by its one-character code: with "One" as the cardinal
    // word, "(One)" becomes "(O)". The search is case-sensitive.
    for (const auto& [uText, ch] : {std::pair{kIdsFirstCardinal, u'O'}, std::pair{kIdsFirstOrdinal, u'F'}}) {
        const std::u16string word = Capitalised(uText);
        // An empty word, from a string that did not load, must be skipped: find would match it at
        // position 0 and the code would be inserted before the text.
        if (const size_t at = word.empty() ? std::u16string::npos : number.find(word); at != std::u16string::npos)
            number.replace(at, word.size(), 1, ch);
    }
    return number;
}

std::u16string DlgOutlineLeadingText(const std::u16string& before, const std::u16string& number)
{
    // Only a word is set off, and only where no space parts it from the number yet: a leading
    // text of higher levels' numbers ("1.1" before ".1" in the legal preset) runs into its
    // number as it stands.
    if (before.empty() || StyIsNotLetter(WCHAR16(before.back())) != 0 || (!number.empty() && number[0] == u' '))
        return before;
    // "Chapter" before "1." becomes "Chapter ", while "Chapter" before " 1" was returned unchanged
    // above. OnOK relies on this rule twice, to measure a level and then to store it.
    return before + u' ';
}

// Keeps the pointer, not a copy: edits reach the caller's data at once, and this class holds no
// earlier state to restore. The data must outlive the dialog.
CCreateFormatDialog::CCreateFormatDialog(STYOUTLINEDLG* pData, CWnd* pParent)
    : CQMDialog(kOfdTemplate, pParent), m_pData(pData)
{
}

BOOL CCreateFormatDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    STYOUTLINEDLG& d = *m_pData;
    // Setting the text of an edit control sends EN_CHANGE, which OnCommand would otherwise store
    // and mark as a change by the user.
    m_fFilling = true;
    (void)SendDlgItemMessageA(hDlg, kOfIdName, EM_LIMITTEXT, kOfdNameMax, 0);
    (void)SendDlgItemMessageA(hDlg, kOfIdDescription, EM_LIMITTEXT, kOfdDescriptionMax, 0);
    (void)SendDlgItemMessageA(hDlg, kOfIdBefore, CB_LIMITTEXT, kOfdLevelTextMax, 0);
    (void)SendDlgItemMessageA(hDlg, kOfIdNumber, CB_LIMITTEXT, kOfdLevelTextMax, 0);
    // A system definition goes under its packed one-character name; the user reads its own.
    (void)SetDlgItemTextA(hDlg, kOfIdName, Shown(StyListShownName(Text(d.szName, kOfNameChars))).c_str());
    (void)SetDlgItemTextA(hDlg, kOfIdDescription, Shown(Text(d.szDescription, kOfDescriptionChars)).c_str());
    const bool fSingle = (d.bFlags & kOfFlagSingleLevel) != 0;
    ::CheckRadioButton(hDlg, kOfdIdSingleLevel, kOfdIdAllLevels, fSingle ? kOfdIdSingleLevel : kOfdIdAllLevels);
    const HWND hPreset = ::GetDlgItem(hDlg, kOfIdAllFormats);
    // Items go in by preset number, because OnCommand hands the chosen index straight to
    // ApplyPreset. The text numbers run differently: bullets take 3473, the presets before it 3474
    // to 3476, and the user preset, number 4, takes 3474 + 3 = 3477.
    for (int n = kOfdPresetParagraph; n <= kOfdPresetUser; ++n) {
        const UINT uText = n == kOfdPresetBullets ? kIdsOfdBulletsPreset
                                                  : kIdsOfdParagraphPreset + UINT(n < kOfdPresetBullets ? n : n - 1);
        AddItem(hPreset, LoadText(uText), n);
    }
    (void)SendMessageA(hPreset, CB_SETCURSEL, WPARAM(DlgOutlinePresetOf(d)), 0);
    const HWND hMode = ::GetDlgItem(hDlg, kOfIdNumbersOnly);
    for (UINT i = 0; i < 3; ++i)
        AddItem(hMode, LoadText(kIdsOfdModeFirst + i), LPARAM(i));
    // Item 0 is both, 1 numbers only, 2 styles only. With neither present, -1 leaves the box
    // without a selection.
    const int iMode = d.dwFormatsPresent != 0 && d.dwStylesPresent != 0   ? 0
                      : d.dwFormatsPresent != 0 && d.dwStylesPresent == 0 ? 1
                      : d.dwFormatsPresent == 0 && d.dwStylesPresent != 0 ? 2
                                                                          : -1;
    (void)SendMessageA(hMode, CB_SETCURSEL, WPARAM(iMode), 0);
    const HWND hZeros = ::GetDlgItem(hDlg, kOfIdLeadingZeros);
    for (UINT i = 0; i < 4; ++i)
        AddItem(hZeros, LoadText(kIdsOfdZerosFirst + i), LPARAM(i));
    const HWND hList = ::GetDlgItem(hDlg, kOfdIdLevels);
    // Two stops for the three tab-separated columns that FillLevelList writes.
    const int aStops[2] = {105, 156};
    (void)SendMessageA(hList, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(aStops));
    // A definition being edited keeps its name and description; a new one is named here.
    const bool fExisting = d.szName[0] != 0;
    ::EnableWindow(::GetDlgItem(hDlg, kOfIdName), fExisting ? FALSE : TRUE);
    ::EnableWindow(::GetDlgItem(hDlg, kOfIdDescription), fExisting ? FALSE : TRUE);
    ::EnableWindow(::GetDlgItem(hDlg, IDOK), fExisting ? TRUE : FALSE);
    // ShowLevel raises and clears the flag itself, and clears it without restoring an earlier
    // value, so it comes after this fill and not within it.
    m_fFilling = false;
    m_iLevel = 0;
    ShowLevel();
    return TRUE;
}

// Rebuilds the rows from the data and selects m_iLevel again. LB_SETCURSEL sends no LBN_SELCHANGE,
// so OnCommand can call this without being entered again.
void CCreateFormatDialog::FillLevelList()
{
    const HWND hList = ::GetDlgItem(GetSafeHwnd(), kOfdIdLevels);
    const STYOUTLINEDLG& d = *m_pData;
    (void)SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < kOfLevels; ++i) {
        std::u16string row;
        // Levels beyond cLevels get an empty row, so the list keeps its nine rows; OnCommand does
        // not let such a row be chosen.
        if (i < d.cLevels) {
            const STYOUTLINELEVEL& l = d.aLevels[i];
            row = Text(l.szBefore, kOfFormatChars) + u'\t';
            if (d.dwFormatsPresent != 0)
                row += DlgOutlineNumberShown(Text(l.szNumber, kOfNumberChars));
            // The tab is added even when the number is left out, or the style would slip into the
            // number column.
            row += u'\t';
            if (d.dwStylesPresent != 0)
                row += Text(l.szStyle, kOfStyleChars);
        }
        const std::string s = Shown(row);
        (void)SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    (void)SendMessageA(hList, LB_SETCURSEL, WPARAM(m_iLevel), 0);
}

void CCreateFormatDialog::ShowLevel()
{
    const HWND hDlg = GetSafeHwnd();
    const STYOUTLINELEVEL& l = m_pData->aLevels[m_iLevel];
    m_fFilling = true;
    const HWND hBefore = ::GetDlgItem(hDlg, kOfIdBefore);
    (void)SendMessageA(hBefore, CB_RESETCONTENT, 0, 0);
    // The level's own text goes in first and is then selected as item 0, so the box shows it even
    // when it matches none of the presets that follow. The number box below works the same way.
    AddItem(hBefore, Text(l.szBefore, kOfFormatChars));
    for (UINT i = 0; i < UINT(kOfdBeforePresets); ++i)
        AddItem(hBefore, LoadText(kIdsOfdBeforeFirst + i));
    (void)SendMessageA(hBefore, CB_SETCURSEL, 0, 0);
    const HWND hNumber = ::GetDlgItem(hDlg, kOfIdNumber);
    (void)SendMessageA(hNumber, CB_RESETCONTENT, 0, 0);
    AddItem(hNumber, DlgOutlineNumberShown(Text(l.szNumber, kOfNumberChars)));
    for (UINT i = 0; i < UINT(kOfdNumberPresets); ++i)
        AddItem(hNumber, LoadText(kIdsOfdNumberFirst + i));
    for (const char16_t ch : kOfferedBullets)
        AddItem(hNumber, std::u16string(1, ch));
    AddItem(hNumber, Capitalised(kIdsFirstCardinal));
    AddItem(hNumber, Capitalised(kIdsFirstOrdinal));
    (void)SendMessageA(hNumber, CB_SETCURSEL, 0, 0);
    // The styles a level can take (the heading styles and the document's own), the level's
    // selected; a style the list lacks (a system level style) heads it.
    const HWND hStyle = ::GetDlgItem(hDlg, kOfIdLevelStyle);
    (void)DlgFillStyleCombo(hStyle, FALSE);
    const std::string style = Shown(Text(l.szStyle, kOfStyleChars));
    // A level without a style skips the search and stays at CB_ERR, which clears the selection
    // further down.
    LRESULT iStyle = style.empty() ? CB_ERR
                                   : SendMessageA(hStyle, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(style.c_str()));
    if (iStyle < 0 && !style.empty()) {
        iStyle = SendMessageA(hStyle, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(style.c_str()));
        // The item data tells OnCommand how to store a choice: a system style carries its number,
        // and a named style carries the marker that makes the item's text count.
        const DWORD dwData = l.bStyleNumber == kOfStyleNamed ? kStyComboNamedItem : DWORD(l.bStyleNumber);
        (void)SendMessageA(hStyle, CB_SETITEMDATA, WPARAM(iStyle), LPARAM(dwData));
    }
    (void)SendMessageA(hStyle, CB_SETCURSEL, WPARAM(iStyle), 0);
    (void)SendDlgItemMessageA(hDlg, kOfIdLeadingZeros, CB_SETCURSEL, WPARAM(std::min<BYTE>(l.bLeadingZeros, 3)), 0);
    // Still under m_fFilling, and after the controls, so that list and controls show the same
    // level.
    FillLevelList();
    m_fFilling = false;
}

std::u16string CCreateFormatDialog::ComboText(int nId, bool fSelection) const
{
    const HWND hCombo = ::GetDlgItem(GetSafeHwnd(), nId);
    if (fSelection) {
        // During CBN_SELCHANGE the edit field still holds the previous text, so the new choice has
        // to be read from the list. With nothing selected, the edit field's text is used after
        // all.
        const LRESULT i = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
        if (i >= 0) {
            // One byte more than the reported length for the terminator; an error answer counts as
            // length 0.
            std::vector<char> buf(size_t(std::max<LRESULT>(SendMessageA(hCombo, CB_GETLBTEXTLEN, WPARAM(i), 0), 0)) + 1);
            (void)SendMessageA(hCombo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buf.data()));
            return Read(buf.data());
        }
    }
    return Read(DlgText(GetSafeHwnd(), nId));
}

void CCreateFormatDialog::Note(int nId)
{
    // Marks the change for the current level, so m_iLevel must still be the level that was edited.
    // OnOK, which walks through all levels, calls the function directly with its own index.
    StyOutlineFormNoteChange(m_pData, nId, m_iLevel);
}

void CCreateFormatDialog::ApplyPreset(int nPreset)
{
    // Also catches the -1 that CB_GETCURSEL answers when nothing is selected.
    if (nPreset < kOfdPresetParagraph || nPreset > kOfdPresetUser)
        return;
    // All nine levels are overwritten, even in a single-level definition. The split follows each
    // new format because the controls and the list show the two parts, not the joined text.
    for (int i = 0; i < kOfLevels; ++i) {
        STYOUTLINELEVEL& l = m_pData->aLevels[i];
        Put(l.szFormat, kOfFormatChars, DlgOutlinePresetFormat(nPreset, i));
        StyOutlineFormatSplit(&l);
    }
    Note(kOfIdAllFormats);
    m_iLevel = 0;
    ShowLevel();
}

void CCreateFormatDialog::SetLevels(bool fSingle)
{
    STYOUTLINEDLG& d = *m_pData;
    // The flag and cLevels describe the same choice and have to change together. The other eight
    // levels keep their data, so going back to nine levels shows them again.
    d.bFlags = fSingle ? BYTE(d.bFlags | kOfFlagSingleLevel) : BYTE(d.bFlags & ~kOfFlagSingleLevel);
    d.cLevels = fSingle ? 1 : kOfLevels;
    // Only the first level remains in use, so a selection further down would point at an empty
    // row.
    if (fSingle)
        m_iLevel = 0;
    // The change is marked under these two ids, not under those of the radio buttons that were
    // clicked.
    Note(fSingle ? kOfIdTypeOutline : kOfIdTypeBullets);
    ShowLevel();
}

BOOL CCreateFormatDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    // Notifications caused by filling go to the base class without touching the data.
    if (m_fFilling)
        return CDialog::OnCommand(wParam, lParam);
    const HWND hDlg = GetSafeHwnd();
    STYOUTLINEDLG& d = *m_pData;
    // Bound to the level current on entry. The cases that move m_iLevel do not use it afterwards.
    STYOUTLINELEVEL& l = d.aLevels[m_iLevel];
    switch (nId) {
    case kOfIdName:
    case kOfIdDescription:
        if (uCode != EN_CHANGE)
            break;
        if (nId == kOfIdName) {
            const std::u16string name = Read(DlgText(hDlg, nId));
            // Stored on each keystroke, so OnOK can check the data instead of the control. OK is
            // available only while the name has 1 to 12 characters.
            Put(d.szName, kOfNameChars, name);
            ::EnableWindow(::GetDlgItem(hDlg, IDOK), !name.empty() && name.size() <= size_t(kOfdNameMax));
        } else {
            Put(d.szDescription, kOfDescriptionChars, Read(DlgText(hDlg, nId)));
        }
        Note(nId);
        return TRUE;
    case kOfdIdSingleLevel:
    case kOfdIdAllLevels:
        if (uCode != BN_CLICKED)
            break;
        SetLevels(nId == kOfdIdSingleLevel);
        return TRUE;
    case kOfIdAllFormats:
        if (uCode != CBN_SELCHANGE)
            break;
        ApplyPreset(int(SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0)));
        return TRUE;
    case kOfIdBefore:
    case kOfIdNumber:
        if (uCode != CBN_SELCHANGE && uCode != CBN_EDITCHANGE)
            break;
        if (nId == kOfIdBefore)
            Put(l.szBefore, kOfFormatChars, ComboText(nId, uCode == CBN_SELCHANGE));
        else
            Put(l.szNumber, kOfNumberChars, DlgOutlineNumberRead(ComboText(nId, uCode == CBN_SELCHANGE)));
        // The joined format must follow the changed part before the change is marked. Only the
        // list is rebuilt afterwards: ShowLevel would refill the combo box while the user is
        // typing in it.
        StyOutlineFormatJoin(&l);
        Note(nId);
        FillLevelList();
        return TRUE;
    case kOfIdLevelStyle: {
        if (uCode != CBN_SELCHANGE)
            break;
        const LRESULT i = SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0);
        if (i < 0)
            return TRUE;
        const DWORD dwData = DWORD(SendDlgItemMessageA(hDlg, nId, CB_GETITEMDATA, WPARAM(i), 0));
        // A system style by its number, a named one by the item's text.
        l.bStyleNumber = dwData == kStyComboNamedItem || dwData > 0xFF ? kOfStyleNamed : BYTE(dwData);
        Put(l.szStyle, kOfStyleChars, ComboText(nId, true));
        Note(nId);
        FillLevelList();
        return TRUE;
    }
    case kOfIdLeadingZeros:
        if (uCode != CBN_SELCHANGE)
            break;
        // No selection (-1) counts as item 0.
        l.bLeadingZeros = BYTE(std::clamp<LRESULT>(SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0), 0, 3));
        Note(nId);
        return TRUE;
    case kOfIdNumbersOnly: {
        if (uCode != CBN_SELCHANGE)
            break;
        const LRESULT i = SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0);
        if (i < 0 || i > 2)
            return TRUE;
        // The reverse of the choice in OnInitDialog: item 0 sets both flags, item 1 only the
        // formats, item 2 only the styles.
        d.dwFormatsPresent = i != 2 ? 1 : 0;
        d.dwStylesPresent = i != 1 ? 1 : 0;
        Note(nId);
        FillLevelList();
        return TRUE;
    }
    case kOfdIdLevels:
        if (uCode != LBN_SELCHANGE)
            break;
        // With a single level only row 0 passes. A click on an empty row puts the selection back
        // on the current level.
        if (const LRESULT i = SendDlgItemMessageA(hDlg, nId, LB_GETCURSEL, 0, 0); i >= 0 && i < d.cLevels) {
            m_iLevel = int(i);
            ShowLevel();
        } else {
            (void)SendDlgItemMessageA(hDlg, nId, LB_SETCURSEL, WPARAM(m_iLevel), 0);
        }
        return TRUE;
    default:
        break;
    }
    // Whatever no case has consumed goes on to the base class, including the OK button, which
    // reaches OnOK that way.
    return CDialog::OnCommand(wParam, lParam);
}

void CCreateFormatDialog::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    STYOUTLINEDLG& d = *m_pData;
    // A new definition's name is typed here (1 to 12 characters); one being edited keeps its own.
    const std::u16string name = Text(d.szName, kOfNameChars);
    // The name field is enabled only for a new definition, so its state tells which kind this is.
    // The length limit applies to typed names alone; an empty name is refused for both.
    const bool fTyped = ::IsWindowEnabled(::GetDlgItem(hDlg, kOfIdName)) != FALSE;
    if (name.empty() || (fTyped && name.size() > size_t(kOfdNameMax))) {
        Refuse(hDlg, kIdsOfdNoName);
        ::SetFocus(::GetDlgItem(hDlg, kOfIdName));
        return;
    }
    // Each level's leading text is set off from its number by a space, and both fit the format.
    for (int i = 0; i < kOfLevels; ++i) {
        const STYOUTLINELEVEL& l = d.aLevels[i];
        const std::u16string number = Text(l.szNumber, kOfNumberChars);
        const std::u16string before = DlgOutlineLeadingText(Text(l.szBefore, kOfFormatChars), number);
        // Measured with the space that will be added: "Chapter" counts 8, so a number part of 12
        // characters just fits and one of 13 is refused.
        if (before.size() + number.size() > size_t(kOfdLevelTextMax)) {
            // Brings up the level at fault first, so the user sees it behind the message and can
            // correct it.
            m_iLevel = i;
            ShowLevel();
            Refuse(hDlg, kIdsOfdTooLong);
            return;
        }
    }
    for (int i = 0; i < kOfLevels; ++i) {
        STYOUTLINELEVEL& l = d.aLevels[i];
        const std::u16string before = Text(l.szBefore, kOfFormatChars);
        const std::u16string spaced = DlgOutlineLeadingText(before, Text(l.szNumber, kOfNumberChars));
        // Only levels whose text really gains a space are stored and marked; the others do not
        // count as changed.
        if (spaced != before) {
            Put(l.szBefore, kOfFormatChars, spaced);
            StyOutlineFormatJoin(&l);
            StyOutlineFormNoteChange(m_pData, kOfIdBefore, i);
        }
    }
    CDialog::OnOK();
}
