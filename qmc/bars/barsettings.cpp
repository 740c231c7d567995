// barsettings.cpp: the bar table's records in the registry and the quick characters' writer.
#include "bars/barsettings.h"

#include "core/errreport.h"
#include "core/hidebars.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/wndhelpers.h"
#include "engine/docslots.h"
#include "objects/slotstores.h"
#include "platform/maker/qmid/barwnd/barwnd.h"

#include <cstring>
#include <string>

BARSETTINGSSTATE g_barSettings{};

namespace {

// Offsets of the stored part's fields.
enum : size_t {
    kOffSize = 0,
    kOffName = 2,
    kOffShown = 130,
    kOffStyle = 134,
    kOffLocation = 136,
    kOffPalette = 138,
    kOffRows = 154,
    kOffTextSize = 156,
    kOffScrollBar = 158,
    kOffToolTips = 162,
    kOffTemplate = 166,
    kOffLarge = 466,
};
static_assert(kOffLarge + 4 == kBarStoredSize, "the stored part ends with the large-buttons word");
static_assert(kOffTemplate + kBarTemplateChars == kOffLarge);

constexpr int kFatalRegistry = 1;        // the fatal error a key that cannot be opened records

void Put16(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}
void Put32(BYTE* p, DWORD d)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(d >> (8 * i));
}
WORD Get16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
DWORD Get32(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }

// "Toolbar n Attributes" for slots 0 to 9, "Attributes" for the property bar.
std::string SlotValueName(int iSlot)
{
    if (iSlot == kBarPropertySlot)
        return "Attributes";
    return "Toolbar " + std::to_string(iSlot + 1) + " Attributes";
}

// The bar's name as 8-bit text (UTF-8), the value name of a named toolbar.
std::string NameAsText(const WCHAR16* pwsz)
{
    std::string s;
    for (int i = 0; i < kBarNameChars && pwsz[i] != 0; ++i) {
        const unsigned c = pwsz[i];
        if (c < 0x80) {
            s += char(c);
        } else if (c < 0x800) {
            s += char(0xC0 | (c >> 6));
            s += char(0x80 | (c & 0x3F));
        } else {
            s += char(0xE0 | (c >> 12));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        }
    }
    return s;
}

BOOL WriteRecord(CSysRegKey& key, const char* pszName, const BARINFO& bar)
{
    std::array<BYTE, kBarStoredSize> data{};
    BarStoredWrite(bar, data);
    return SysRegWriteValue(key, pszName, kBarStoredType, data.data(), kBarStoredSize);
}

// Reads the value into the record; false (record unchanged) when it is missing, of another
// size or its first word is not the stored size.
bool ReadRecord(CSysRegKey& key, const char* pszName, BARINFO& bar)
{
    std::array<BYTE, kBarStoredSize> data{};
    DWORD cb = kBarStoredSize;
    DWORD dwType = 0;
    if (key.QueryValue(pszName, &dwType, nullptr, data.data(), &cb, FALSE) != ERROR_SUCCESS)
        return false;
    return BarStoredRead(data.data(), cb, bar);
}

// The placement and shown rules of a write: a docked bar keeps no placement, a live palette
// takes the one its window has now, and while hide-bars mode is on the shown word written is
// what the mode saved. Answers the record's own shown word, which the caller puts back.
DWORD PrepareWrite(BARINFO& bar, int iSlot)
{
    if (bar.wLocation != kBarLocPalette)
        std::fill(std::begin(bar.alPalette), std::end(bar.alPalette), 0);
    else if (bar.fCreated != 0 && bar.hWnd != nullptr && IsWindow(bar.hWnd) && bar.pBarObject != nullptr &&
             bar.pBarObject->pBar != nullptr) {
        BARWNDINFO info;
        if (bar.pBarObject->pBar->GetBarInfo(&info) == S_OK)
            std::copy(std::begin(info.alPalette), std::end(info.alPalette), bar.alPalette);
    }
    const DWORD fOwn = bar.fShown;
    if (g_appHideBars.fActive) {
        if (iSlot >= 0 && iSlot < kBarToolbarSlots)
            bar.fShown = g_appHideBars.afToolbarsHidden[iSlot] ? 1 : 0;
        else if (iSlot == kBarPropertySlot)
            bar.fShown = g_appHideBars.fPropertyBarShown ? 1 : 0;
    }
    return fOwn;
}

int SettingsSlotOf(const BARINFO* pBar)
{
    const BARTABLE& t = BarTable();
    if (pBar < t.aBars || pBar >= t.aBars + kBarRecords)
        return -1;
    return int(pBar - t.aBars);
}

}  // namespace

void BarStoredWrite(const BARINFO& bar, std::array<BYTE, kBarStoredSize>& out)
{
    out.fill(0);
    BYTE* p = out.data();
    Put16(p + kOffSize, bar.cbStored);
    for (int i = 0; i < kBarNameChars; ++i)
        Put16(p + kOffName + 2 * i, bar.szName[i]);
    Put32(p + kOffShown, bar.fShown);
    Put16(p + kOffStyle, bar.wStyle);
    Put16(p + kOffLocation, bar.wLocation);
    for (int i = 0; i < 4; ++i)
        Put32(p + kOffPalette + 4 * i, DWORD(bar.alPalette[i]));
    Put16(p + kOffRows, bar.cRows);
    Put16(p + kOffTextSize, bar.wTextSize);
    Put32(p + kOffScrollBar, bar.fScrollBar);
    Put32(p + kOffToolTips, bar.fToolTips);
    std::memcpy(p + kOffTemplate, bar.szTemplate, kBarTemplateChars);
    Put32(p + kOffLarge, bar.fLargeButtons);
}

bool BarStoredRead(const BYTE* p, size_t cb, BARINFO& bar)
{
    if (p == nullptr || cb != kBarStoredSize || Get16(p + kOffSize) != kBarStoredSize)
        return false;
    bar.cbStored = kBarStoredSize;
    for (int i = 0; i < kBarNameChars; ++i)
        bar.szName[i] = Get16(p + kOffName + 2 * i);
    bar.szName[kBarNameChars - 1] = 0;
    bar.fShown = Get32(p + kOffShown);
    bar.wStyle = Get16(p + kOffStyle);
    bar.wLocation = Get16(p + kOffLocation);
    for (int i = 0; i < 4; ++i)
        bar.alPalette[i] = LONG(Get32(p + kOffPalette + 4 * i));
    bar.cRows = Get16(p + kOffRows);
    bar.wTextSize = Get16(p + kOffTextSize);
    bar.fScrollBar = Get32(p + kOffScrollBar);
    bar.fToolTips = Get32(p + kOffToolTips);
    std::memcpy(bar.szTemplate, p + kOffTemplate, kBarTemplateChars);
    bar.szTemplate[kBarTemplateChars - 1] = 0;
    bar.fLargeButtons = Get32(p + kOffLarge);
    return true;
}

int BarTextPointSize(WORD wTextSize)
{
    switch (wTextSize) {
    case 0: return 7;
    case 2: return 10;
    default: return 8;      // 1, and anything out of range
    }
}

BARBUTTONSIZE BarButtonSize(DWORD fLargeButtons)
{
    if (fLargeButtons == 1)
        return BARBUTTONSIZE{40, 40, 32, 32};
    return BARBUTTONSIZE{21, 20, 16, 16};
}

void BarSetDefaultToolbar(int iSlot)
{
    if (iSlot < 0 || iSlot >= kBarRecords)
        return;
    BARINFO& bar = BarTable().aBars[iSlot];
    (void)QmidBarName(0, 1, bar.szName, kBarNameChars);
    const DOCSLOT& personal = EngDocSlotTable()[kEngSlotDefault];
    std::memcpy(bar.szTemplate, personal.szName, kBarTemplateChars);
    bar.szTemplate[kBarTemplateChars - 1] = 0;
    bar.wStore = personal.wDataStore;
    bar.fMarkedForSave = TRUE;
}

int BarLoadBarSettings()
{
    // 1. The quick characters, and every record back to its defaults without its save mark.
    (void)AppReadQuickChars();
    BarResetBarRecords();
    g_barSettings.fLoaded = TRUE;
    // 2. The keys.
    CSysRegKey toolbars(kBarToolbarKey, kSysRegDefaultAccess);
    if (!toolbars.IsOpen()) {
        AppErrorSetFatal(kFatalRegistry);
        return 0;
    }
    CSysRegKey property(kBarPropertyKey, kSysRegDefaultAccess);
    if (!property.IsOpen()) {
        AppErrorSetFatal(kFatalRegistry);
        return 0;
    }
    // 3. Each stored record; one missing or malformed is replaced by the defaults at once.
    BARTABLE& t = BarTable();
    bool fAnyScrollBar = false;
    for (int i = 0; i < kBarSlots; ++i) {
        BARINFO& bar = t.aBars[i];
        CSysRegKey& key = i == kBarPropertySlot ? property : toolbars;
        const std::string strName = SlotValueName(i);
        if (ReadRecord(key, strName.c_str(), bar)) {
            bar.wStore = ObjSlotStoreByFileName(bar.szTemplate);
        } else {
            BarResetRecord(&bar);
            (void)WriteRecord(key, strName.c_str(), bar);
            if (i == 0)
                BarSetDefaultToolbar(0);
        }
        fAnyScrollBar = fAnyScrollBar || bar.fScrollBar != 0;
    }
    // 4. One bar with a scroll bar gives every bar one.
    if (fAnyScrollBar)
        g_barSettings.fAnyScrollBars = TRUE;
    // 5. A live toolbar left without its template starts over.
    bool fAnyReset = false;
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        BARINFO& bar = t.aBars[i];
        if (bar.fCreated == 0 || bar.wStore != 0)
            continue;
        BarResetRecord(&bar);
        bar.fMarkedForSave = TRUE;
        fAnyReset = true;
    }
    if (fAnyReset)
        BarSetDefaultToolbar(0);
    // 6. Everything marked goes back.
    (void)BarSaveAllBarSettings();
    return 1;
}

BOOL BarSaveAllBarSettings()
{
    // 1. The quick characters first; a key that cannot be opened is reported there.
    const BOOL fQuick = BarSaveQuickChars();
    CSysRegKey toolbars(kBarToolbarKey, kSysRegDefaultAccess);
    CSysRegKey property(kBarPropertyKey, kSysRegDefaultAccess);
    if (!toolbars.IsOpen() || !property.IsOpen())
        return FALSE;
    // 2. Every marked record of slots 0 to 10.
    BARTABLE& t = BarTable();
    BOOL fAll = fQuick;
    for (int i = 0; i < kBarSlots; ++i) {
        BARINFO& bar = t.aBars[i];
        if (bar.fMarkedForSave == 0)
            continue;
        if (bar.fReleased != 0)
            (void)BarDetachToolbar(&bar);
        const DWORD fOwn = PrepareWrite(bar, i);
        bar.fMarkedForSave = 0;
        CSysRegKey& key = i == kBarPropertySlot ? property : toolbars;
        if (!WriteRecord(key, SlotValueName(i).c_str(), bar))
            fAll = FALSE;
        bar.fShown = fOwn;
    }
    return fAll;
}

BOOL BarSaveBarSettings(BARINFO* pBar)
{
    if (pBar == nullptr || pBar->fMarkedForSave == 0 || pBar->szName[0] == 0)
        return FALSE;
    CSysRegKey key(kBarToolbarKey, kSysRegDefaultAccess);
    if (!key.IsOpen()) {
        AppErrorSetFatal(kFatalRegistry);
        return FALSE;
    }
    const DWORD fOwn = PrepareWrite(*pBar, SettingsSlotOf(pBar));
    pBar->fMarkedForSave = 0;
    const BOOL f = WriteRecord(key, NameAsText(pBar->szName).c_str(), *pBar);
    pBar->fShown = fOwn;
    return f;
}

int BarLoadSettingsByName(BARINFO* pBar)
{
    if (pBar == nullptr || pBar->szName[0] == 0)
        return 0;
    CSysRegKey key(kBarToolbarKey, kSysRegDefaultAccess);
    if (!key.IsOpen()) {
        AppErrorSetFatal(kFatalRegistry);
        return 0;
    }
    BARINFO stored = *pBar;
    if (!ReadRecord(key, NameAsText(pBar->szName).c_str(), stored))
        return 0;
    *pBar = stored;
    pBar->wStore = ObjSlotStoreByFileName(pBar->szTemplate);
    if (pBar->fScrollBar != 0)
        g_barSettings.fAnyScrollBars = TRUE;
    (void)BarSaveBarSettings(pBar);
    return 1;
}

BOOL BarSaveQuickChars()
{
    CSysRegKey key(kBarQuickCharsKey, kSysRegDefaultAccess);
    if (!key.IsOpen()) {
        AppErrorSetFatal(kFatalRegistry);
        return FALSE;
    }
    std::array<BYTE, 2 * kAppQuickChars> data{};
    for (int i = 0; i < kAppQuickChars; ++i)
        Put16(data.data() + 2 * i, g_awAppQuickChars[i]);
    return SysRegWriteValue(key, "Characters", REG_BINARY, data.data(), DWORD(data.size()));
}
