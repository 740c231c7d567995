// outlinepal.cpp: the outline and bullet palettes of the property bar: their samples drawn from
// the style library's list definitions, a choice or the face applying one as the user's
// OutlineApply, and the more-button opening the bullets and numbering sheet.
#include "bars/propbar/outlinepal.h"

#include "bars/propbar/palettes.h"
#include "cmdnumbers.h"
#include "codes/bulletsheet.h"
#include "codes/outlinepickers.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/outlineinfo.h"
#include "engine/tokenparam.h"
#include "frame/dockseams.h"
#include "graphics/gfxseams.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <array>
#include <string>

LASTLISTSTYLE g_barOutlineChoice{};
int g_barBulletPosition = -1;

namespace {

// The samples' pictures, and the colour their background is drawn in.
constexpr int kSampleSize = 32;
constexpr COLORREF kSampleTransparent = 0xFFFFFF;
constexpr int kSamplesWhenEmpty = 6;
constexpr WORD kSampleColumns = 3, kSampleRows = 2;
// The bullet sheet's pages: the outline page and the bullet page.
constexpr int kSheetOutlinePage = 0;
constexpr int kSheetBulletPage = 1;
// A definition's kind in its flags byte; bullets are kind 0x60.
constexpr BYTE kKindMask = 0xE0;
constexpr BYTE kKindBullets = 0x60;

std::array<LASTLISTSTYLE, kBarOutlineSamples> s_samples{};
int s_cSamples = 0;

LRESULT Msg(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0)
{
    return SendMessageA(h, m, w, l);
}

bool Bullets(WORD wCommand)
{
    return wCommand == kCmdPowerBulletMru;
}

// The list record an entry carries as its item data (one of the samples), or null.
const LASTLISTSTYLE* EntryRecord(HWND h, LONG nPos)
{
    PALETTEITEM it;
    if (nPos < 0 || Msg(h, kPalMsgGetItem, MAKEWPARAM(WORD(nPos), kPalFieldData), reinterpret_cast<LPARAM>(&it)) == 0)
        return nullptr;
    for (int i = 0; i < s_cSamples; ++i)
        if (reinterpret_cast<DWORD_PTR>(&s_samples[size_t(i)]) == it.dwData)
            return &s_samples[size_t(i)];
    return nullptr;
}

// Sends OutlineApply for the record as the user's and remembers it as the last list of its kind.
void Apply(const LASTLISTSTYLE& rec)
{
    g_styLastListStyle = rec;
    StyApplyLastListStyle();
}

std::string Narrow(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s)
        out.push_back(c < 0x100 ? char(c) : '?');
    return out;
}

// The kind of the definition in effect at the cursor: whether one is, and whether it is bullets.
bool CurrentIsBullets(bool* pfPresent)
{
    STYOUTLINEINFO info{};
    *pfPresent = StyOutlineCurrentInfo(&info) != 0;
    return *pfPresent && (info.bFlags & kKindMask) == kKindBullets;
}

// The last list of the palette's kind that was applied, or, when none has a name yet, the
// palette's own entry (outlines: the first; bullets: the one chosen last).
LASTLISTSTYLE LastChoice(HWND h, bool fBullets)
{
    LASTLISTSTYLE rec = fBullets ? g_styLastBulletList : g_styLastNumberedList;
    if (!rec.name.empty())
        return rec;
    const LASTLISTSTYLE* p = EntryRecord(h, fBullets ? g_barBulletPosition : 0);
    if (p == nullptr)
        return rec;
    rec = *p;
    rec.dwBullets = fBullets ? 1 : 0;
    return rec;
}

// The face pressed in or out: outside a list paragraph the last list of the kind is started;
// inside one of the other kind the list changes to this kind; inside one of this kind the
// paragraph goes back to body text.
void FaceToggle(HWND h, bool fBullets)
{
    if (!fBullets || g_barBulletPosition < 0)
        BarFillOutlineSamples(h, fBullets ? kBarSamplesBullets : kBarSamplesOutlines);
    int cCells = 0;
    TOKENPARAM* p = TokRunEnvQuery(kCmdEnvCurrentParagraphLevel, nullptr, 0, &cCells);
    if (p == nullptr) {
        CQMToken tok(kCmdOutlineBodyTextToggle);
        tok.SetInternal(kTokOriginUser);
        (void)tok.Send();
        return;
    }
    const LONG lLevel = cCells > 0 ? p[0].GetValue() : 0;
    (void)EngParamArrayFree(p);
    bool fPresent = false;
    const bool fCurrentBullets = CurrentIsBullets(&fPresent);
    if (lLevel == 0) {
        g_barOutlineChoice = LastChoice(h, fBullets);
        // A new list unless one of this kind is in effect here already, which is resumed.
        const bool fOtherKind = fBullets ? !fCurrentBullets : fCurrentBullets;
        g_barOutlineChoice.bApplyMode = !fPresent || fOtherKind ? kStyApplyCreate : kStyApplyResume;
        Apply(g_barOutlineChoice);
        return;
    }
    if (fBullets ? !fCurrentBullets : fCurrentBullets) {
        g_barOutlineChoice = LastChoice(h, fBullets);
        g_barOutlineChoice.bApplyMode = kStyApplyPropertyBar;
        Apply(g_barOutlineChoice);
        return;
    }
    CQMToken tok(kCmdOutlineBodyTextToggle);
    tok.SetInternal(kTokOriginUser);
    (void)tok.Send();
}

}  // namespace

BOOL BarOutlineListLoaded()
{
    return TRUE;
}

void BarFreeOutlineSamples()
{
    for (LASTLISTSTYLE& s : s_samples)
        s = LASTLISTSTYLE{};
    s_cSamples = 0;
}

const LASTLISTSTYLE* BarOutlineSample(int i)
{
    return i >= 0 && i < s_cSamples ? &s_samples[size_t(i)] : nullptr;
}

void BarFillOutlineSamples(HWND h, int nKind)
{
    BarFreeOutlineSamples();
    int cWanted = int(Msg(h, kPalMsgCount));
    if (cWanted <= 0)
        cWanted = kSamplesWhenEmpty;
    cWanted = std::min(cWanted, kBarOutlineSamples);
    std::array<HBITMAP, kBarOutlineSamples> ahPictures{};
    std::array<PICKERITEM, kBarOutlineSamples> items{};
    const bool fBullets = nKind == kBarSamplesBullets;
    const int cMade = fBullets ? StyRenderBulletBitmaps(ahPictures.data(), cWanted, kSampleSize, kSampleSize, items.data())
                               : StyRenderOutlineBitmaps(ahPictures.data(), cWanted, kSampleSize, kSampleSize, items.data());
    Msg(h, kPalMsgGrid, MAKEWPARAM(kSampleColumns, kSampleRows));
    Msg(h, kPalMsgTransparent, kSampleTransparent);
    Msg(h, kPalMsgCellSize, MAKEWPARAM(kSampleSize, kSampleSize));
    for (int i = 0; i < cMade && i < kBarOutlineSamples; ++i) {
        LASTLISTSTYLE& s = s_samples[size_t(i)];
        s.dwStyleId = items[size_t(i)].dwItemData;
        if (items[size_t(i)].pwzName != nullptr)
            s.name = reinterpret_cast<const char16_t*>(items[size_t(i)].pwzName);
        s.dwSysOrUser = items[size_t(i)].dwSystem;
        s.bApplyMode = items[size_t(i)].bOne;
        s.dwBullets = fBullets ? 1 : 0;
        s_cSamples = i + 1;
        const std::string strName = Narrow(s.name);
        Msg(h, kPalMsgDelete, WPARAM(i));
        PALETTEITEM it;
        it.hBitmap = ahPictures[size_t(i)];
        it.pszText = strName.c_str();
        it.dwData = reinterpret_cast<DWORD_PTR>(&s);
        Msg(h, kPalMsgInsert, WPARAM(i), reinterpret_cast<LPARAM>(&it));
    }
    Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
    for (int i = 0; i < cMade && i < kBarOutlineSamples; ++i)
        if (ahPictures[size_t(i)] != nullptr)
            DeleteObject(ahPictures[size_t(i)]);
    StyFreePickerItems(items.data(), std::min(cMade, kBarOutlineSamples));
}

void BarOutlinePaletteEvent(const PALETTENOTIFY& n, UINT uEvent, LONG nValue)
{
    const HWND h = n.hdr.hwndFrom;
    const bool fBullets = Bullets(WORD(n.hdr.idFrom));
    switch (uEvent) {
    case kPalEvOpening:
        Msg(h, kPalMsgDeleteAll);
        if (LPSTR psz = WresLoadString(kWresModuleLanguage, kBarTextMore); psz != nullptr) {
            Msg(h, kPalMsgMoreText, 0, reinterpret_cast<LPARAM>(psz));
            WresFreeString(psz);
        }
        BarFillOutlineSamples(h, fBullets ? kBarSamplesBullets : kBarSamplesOutlines);
        return;
    case kPalEvMore: {
        StySetCurrentBulletPage(fBullets ? kSheetBulletPage : kSheetOutlinePage);
        CQMToken tok(kCmdBulletDlg);
        tok.SetInternal(kTokOriginUser);
        (void)GfxSendTokenRecordResult(&tok);
        return;
    }
    case kPalEvGone:
        BarFreeOutlineSamples();
        return;
    case kPalEvChoose:
    case kPalEvTimer: {
        const LASTLISTSTYLE* p = EntryRecord(h, nValue);
        if (p == nullptr)
            return;
        if (fBullets) {
            if (uEvent == kPalEvChoose)
                g_barBulletPosition = nValue;
            LASTLISTSTYLE rec = *p;
            rec.bApplyMode = kStyApplyPropertyBar;
            g_barOutlineChoice = rec;
            Apply(rec);
            return;
        }
        g_barOutlineChoice = *p;
        if (uEvent == kPalEvChoose) {
            FrmRestoreDocFocus();
            // Asks whether to go on with the list in effect when it is the one chosen.
            if (StyListResumeOrCreate(&g_barOutlineChoice) == 0)
                return;
        }
        Apply(g_barOutlineChoice);
        return;
    }
    case kPalEvFaceIn:
    case kPalEvFaceOut:
        FaceToggle(h, fBullets);
        return;
    default:
        return;
    }
}
