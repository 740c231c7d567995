// bulnumsheet.cpp: the bullets and numbering sheet (template 250).
#include "dialogs/21/bulnumsheet.h"

#include "codes/autolist.h"
#include "codes/bulletsheet.h"
#include "codes/outlineform.h"
#include "codes/outlinepickers.h"
#include "engine/namedpackets.h"
#include "engine/outlineinfo.h"
#include "platform/maker/qstr/charset.h"
#include "platform/win/codepage.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"

#include <string>

// Runs a sheet whose three pages take turns over one set of controls. ShowPage builds the picker
// of the current kind into the shared table g_styBulletPages, Chosen turns the grid's selection
// into a list style record, and OnOK hands that record to the caller. Typed bullet characters,
// edits and new definitions all lead back through ShowPage, so the grid is rebuilt after each
// change.
IMPLEMENT_DYNAMIC(CBulNumSheet, CQMDialog)

BEGIN_MESSAGE_MAP(CBulNumSheet, CQMDialog)
END_MESSAGE_MAP()

namespace {

// Indexed by page kind: ShowPage and OnCommand use the position here as the kind, so the order
// must follow the kStyBulletPage values.
constexpr int kBnsKindButtons[kStyBulletPages] = {kBnsIdBullets, kBnsIdNumbers, kBnsIdText};

}  // namespace

CBulNumSheet::CBulNumSheet(LASTLISTSTYLE* pLast, CWnd* pParent) : CQMDialog(kBnsTemplate, pParent), m_pLast(pLast)
{
}

CBulNumSheet::~CBulNumSheet()
{
    // The pickers hang in the global page table, not in the sheet, so they would outlive it
    // without this.
    DropPickers();
}

void CBulNumSheet::DropPickers()
{
    for (STYBULLETPAGE& page : g_styBulletPages.aPages) {
        delete page.pPicker;
        // Cleared because Chosen tests for null and the next call walks the same pages again.
        page.pPicker = nullptr;
    }
}

BOOL CBulNumSheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    STYOUTLINEINFO info{};
    const bool fInList = StyOutlineCurrentInfo(&info) != 0;
    // Started from the property bar: the definition in effect, applied to the list it is in.
    const bool fFromBar = StyTakeCurrentBulletPage() == kStyBulletStartCurrent;
    // Creating and embedding are open in every case, resuming only inside a list. Inside a list
    // but not started from the bar, the mask is create, embed and resume, with create preselected.
    m_dwEnabled = kStyModeEnableCreate | kStyModeEnableEmbed;
    if (fInList)
        m_dwEnabled |= kStyModeEnableResume;
    if (fFromBar)
        m_dwEnabled |= kStyModeEnablePropertyBar;
    m_nModeButton = fFromBar ? kStyIdModePropertyBar : kStyIdModeCreate;
    (void)StyBulletPageApplyMode(hDlg, m_nModeButton, m_dwEnabled);
    m_dwKind = fInList && info.fBullets ? kStyBulletPageBullets : kStyBulletPageNumbers;
    ShowPage(m_dwKind);
    return TRUE;
}

void CBulNumSheet::ShowPage(DWORD dwKind)
{
    const HWND hDlg = GetSafeHwnd();
    m_dwKind = dwKind;
    // Must come before the new picker is stored, or the old pointer would be overwritten and its
    // object leaked.
    DropPickers();
    StyBulletPageClearNames(hDlg);
    STYBULLETPAGE& page = g_styBulletPages.aPages[dwKind];
    const HWND hNames = ::GetDlgItem(hDlg, int(page.dwNamesId));
    if (dwKind == kStyBulletPageBullets)
        page.pPicker = new BulletArrayBmp(hNames, int(page.dwNamesId), int(page.dwPickerId), nullptr);
    else if (dwKind == kStyBulletPageNumbers)
        page.pPicker = new OutlineArrayBmp(hNames, int(page.dwNamesId), int(page.dwPickerId), nullptr);
    else
        page.pPicker = new TextArrayBmp(hNames, int(page.dwNamesId), int(page.dwPickerId), nullptr);
    StyBulletPageSetup(hDlg, &page);
    StyBulletPageSelectCurrent(hDlg);
    for (DWORD k = 0; k < DWORD(kStyBulletPages); ++k)
        ::CheckDlgButton(hDlg, kBnsKindButtons[k], k == dwKind ? BST_CHECKED : BST_UNCHECKED);
    const int nShowBullet = dwKind == kStyBulletPageBullets ? SW_SHOW : SW_HIDE;
    for (const int nId : {kBnsIdBulletLabel, kBnsIdBulletChars, kBnsIdBulletClear})
        ::ShowWindow(::GetDlgItem(hDlg, nId), nShowBullet);
    ::EnableWindow(::GetDlgItem(hDlg, kBnsIdEdit), page.pPicker->Count() > 0);
}

bool CBulNumSheet::Chosen(LASTLISTSTYLE* pOut) const
{
    const STYBULLETPAGE& page = g_styBulletPages.aPages[m_dwKind];
    if (page.pPicker == nullptr)
        return false;
    const HWND hGrid = ::GetDlgItem(GetSafeHwnd(), int(page.dwPickerId));
    // Gives -1 when nothing is selected; a null entry or item data of 0 then counts as no choice.
    const int i = int(::SendMessageA(hGrid, LB_GETCURSEL, 0, 0));
    const PICKERENTRY* p = page.pPicker->Entry(i);
    if (p == nullptr || p->dwItemData == 0)
        return false;
    std::u16string name;
    // Takes the first field only: the name stops at the separator or at the terminator, whichever
    // comes first.
    for (const WCHAR16* pwz = p->pwzName; pwz != nullptr && *pwz != 0 && *pwz != kOfFieldSeparator; ++pwz)
        name.push_back(char16_t(*pwz));
    const bool fSystem = p->dwItemData != kPickerUserStyle;
    // A system style is named by its number, packed into a single character that replaces the text
    // read from the list.
    if (fSystem) {
        WCHAR16 wz[2] = {};
        PfxPackedName(UINT(p->dwItemData), wz);
        name.assign(1, char16_t(wz[0]));
    }
    // Nothing is written before this point, so a false result leaves *pOut as it was; OnOK relies
    // on that when it passes the caller's record directly.
    pOut->name = name;
    pOut->dwSysOrUser = fSystem ? 1 : 0;
    pOut->dwStyleId = fSystem ? p->dwItemData : 0;
    pOut->dwBullets = (p->bFlags & kOfKindMask) == kOfKindBullets ? 1 : 0;
    return true;
}

void CBulNumSheet::BulletCharsTyped()
{
    const HWND hDlg = GetSafeHwnd();
    char sz[64] = "";
    (void)GetDlgItemTextA(hDlg, kBnsIdBulletChars, sz, int(sizeof sz));
    // The characters as the program holds them: a character of its sets by its set and index.
    std::u16string chars;
    // The count includes the terminator: 0 is a failure, 1 an empty text. A bullet sign of three
    // UTF-8 bytes gives 2, and the resize below cuts that to one character.
    const int cch = MultiByteToWideChar(CP_UTF8, 0, sz, -1, nullptr, 0);
    if (cch > 1) {
        std::u16string wide(size_t(cch), u'\0');
        (void)MultiByteToWideChar(CP_UTF8, 0, sz, -1, reinterpret_cast<WCHAR*>(wide.data()), cch);
        wide.resize(size_t(cch - 1));
        for (const char16_t ch : wide) {
            // ASCII passes unchanged; a character that maps to 0 is dropped, and if none is left
            // the typed text stays in the field.
            const WCHAR16 w = ch >= 0x80 ? CsFromUnicode(char32_t(ch)) : WCHAR16(ch);
            if (w != 0)
                chars.push_back(char16_t(w));
        }
    }
    if (chars.empty())
        return;
    std::u16string name;
    if (StyBulletNameFromChar(chars, &name) == 0) {
        // Rebuilds the list first, so that a definition made just now can be found in it; this
        // also deletes the old picker, so the page's picker is read only afterwards.
        ShowPage(kStyBulletPageBullets);
        const STYBULLETPAGE& page = g_styBulletPages.aPages[kStyBulletPageBullets];
        for (int i = 0; page.pPicker != nullptr && i < page.pPicker->Count(); ++i) {
            const PICKERENTRY* p = page.pPicker->Entry(i);
            std::u16string entry;
            for (const WCHAR16* pwz = p != nullptr ? p->pwzName : nullptr;
                 pwz != nullptr && *pwz != 0 && *pwz != kOfFieldSeparator; ++pwz)
                entry.push_back(char16_t(*pwz));
            if (entry == name) {
                (void)::SendDlgItemMessageA(hDlg, int(page.dwPickerId), LB_SETCURSEL, WPARAM(i), 0);
                break;
            }
        }
        ::EnableWindow(::GetDlgItem(hDlg, IDOK), TRUE);
    } else {
        ::MessageBeep(0);
    }
    // Setting the text can send EN_CHANGE back into OnCommand before the call returns; the flag
    // keeps that from passing as typing.
    m_fClearing = true;
    (void)SetDlgItemTextA(hDlg, kBnsIdBulletChars, "");
    m_fClearing = false;
}

BOOL CBulNumSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const HWND hDlg = GetSafeHwnd();
    for (DWORD k = 0; k < DWORD(kStyBulletPages); ++k) {
        if (nId == kBnsKindButtons[k] && HIWORD(wParam) == BN_CLICKED) {
            ShowPage(k);
            return TRUE;
        }
    }
    switch (nId) {
    case kStyIdModeResume:
    case kStyIdModeCreate:
    case kStyIdModeEmbed:
    case kStyIdModePropertyBar:
        if (HIWORD(wParam) != BN_CLICKED)
            break;
        m_nModeButton = nId;
        (void)StyBulletPageApplyMode(hDlg, m_nModeButton, m_dwEnabled);
        return TRUE;
    case kBnsIdEdit: {
        // A local record, so editing leaves the caller's list style alone until OK.
        LASTLISTSTYLE chosen{};
        if (Chosen(&chosen)) {
            std::u16string fields = chosen.name;
            // With the string's own terminator the buffer ends in two zeros: "ab" becomes a, b, 0,
            // 0.
            fields.push_back(u'\0');
            int nLibrary = 0;
            (void)StyMatchLibraryName(reinterpret_cast<WCHAR16*>(fields.data()), &nLibrary);
            // Only a result of 1 rebuilds the page; after any other the grid and its selection
            // stay as they are.
            if (StyEditListDefinition(chosen, nLibrary) == 1)
                ShowPage(m_dwKind);
        }
        return TRUE;
    }
    case kBnsIdBulletChars:
        // Changes are acted on only on the bullets page, and each one counts, so the first usable
        // character already selects a bullet.
        if (HIWORD(wParam) == EN_CHANGE && !m_fClearing && m_dwKind == kStyBulletPageBullets)
            BulletCharsTyped();
        return TRUE;
    case kBnsIdBulletClear:
        if (HIWORD(wParam) != BN_CLICKED)
            break;
        m_fClearing = true;
        (void)SetDlgItemTextA(hDlg, kBnsIdBulletChars, "");
        m_fClearing = false;
        ::SetFocus(::GetDlgItem(hDlg, IDOK));
        return TRUE;
    case kBnsIdCreate: {
        STYOUTLINEDLG data{};
        // The numbers and text pages both ask for a definition that is not a bullet list.
        data.fBulletRequest = m_dwKind == kStyBulletPageBullets ? TRUE : FALSE;
        WCHAR16 wzName[kOfNameChars] = {};
        if (StyOutlineEditNew(&data, wzName) == 1)
            ShowPage(m_dwKind);
        return TRUE;
    }
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBulNumSheet::OnOK()
{
    // Nothing chosen: the sheet stays open.
    if (!Chosen(m_pLast)) {
        ::MessageBeep(0);
        return;
    }
    // Chosen does not set the apply mode, so it is taken from the global last list style.
    m_pLast->bApplyMode = g_styLastListStyle.bApplyMode;
    EndDialog(kDlgBulNumApply);
}

// Leaves the caller's record untouched, since only OnOK writes through m_pLast.
void CBulNumSheet::OnCancel()
{
    CDialog::OnCancel();
}
