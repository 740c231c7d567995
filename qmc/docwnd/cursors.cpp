// cursors.cpp: the mouse cursor service: the table of shapes, the operations on the current
// cursor and the shadow cursor's shape notice.
#include "docwnd/cursors.h"
#include "docwnd/shadowcursor.h"

#include "core/errclasses.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "frame/apprepost.h"
#include "platform/afx/winapp.h"
#include "platform/win/win32.h"

namespace {

inline constexpr DWORD kVwIdArrow = 32512;
inline constexpr DWORD kVwIdSizeAll = 32646;
inline constexpr DWORD kVwResNoDrop = 101;
inline constexpr DWORD kVwResDragMove = 102;
inline constexpr DWORD kVwResDragCopy = 103;
inline constexpr DWORD kVwShadowVariant = 0x08;       // removed while state bit 0x40 is set
inline constexpr BYTE kVwShadowStateHidden = 0x40;
inline constexpr BYTE kVwShadowClickType = 0x01;
inline constexpr BYTE kVwShadowModes = 0x03;
inline constexpr DWORD kVwClickTypeNoNotice = 0x1000;
inline constexpr DWORD kVwRestoreFlags = 0x0C;
inline constexpr WORD kVwKeyShift = 0x04;
inline constexpr WORD kVwKeyCtrl = 0x08;

// Kind, resource or system identifier, flags; system entries are loaded on every use.
struct VWCURSORSTART {
    bool fSystem;
    DWORD dwId;
    DWORD dwFlags;
};
constexpr VWCURSORSTART kVwCursorStart[kVwCursorShapes] = {
    {true, kVwIdArrow, 0x0C}, {true, kVwIdArrow, 0x04}, {false, 101, 0}, {false, 112, 0},
    {false, 105, 0x04}, {false, 111, 0x04}, {false, 102, 0}, {false, 120, 0x04},
    {false, 121, 0x04}, {false, 117, 0}, {true, kVwIdSizeAll, 0}, {true, kVwIdSizeAll, 0},
    {false, 109, 0}, {false, 110, 0}, {false, 106, 0x04}, {false, 118, 0x04},
    {false, 115, 0x04}, {false, 114, 0}, {false, 119, 0}, {false, 114, 0x10C},
    {false, 113, 0}, {false, 123, 0x0C}, {false, 126, 0}, {false, 127, 0},
    {false, 128, 0}, {false, 129, 0}, {false, 139, 0}, {false, 130, 0},
    {false, 131, 0}, {false, 132, 0}, {false, 133, 0}, {false, 134, 0},
    {false, 135, 0}, {false, 136, 0}, {false, 137, 0}, {false, 138, 0},
};

VWCURSORSTATE VwStartCursors()
{
    VWCURSORSTATE s{};
    for (int i = 0; i < kVwCursorShapes; ++i) {
        const VWCURSORSTART& r = kVwCursorStart[i];
        s.table[i] = VWCURSORREC{r.fSystem ? kVwSystemCursor : nullptr, r.dwId, r.dwFlags};
    }
    s.noDrop = VWCURSORREC{nullptr, kVwResNoDrop, 0};
    return s;
}

HCURSOR VwSystemCursor(DWORD dwId)
{
    return LoadCursorA(nullptr, MAKEINTRESOURCEA(dwId));
}

// A shape's handle: a system cursor loaded now, or the resource cursor loaded on first use.
// A resource that cannot be loaded is reported once and the arrow stands in for the run.
HCURSOR VwLoadRecord(VWCURSORREC& r)
{
    if (r.hCursor == kVwSystemCursor)
        return VwSystemCursor(r.dwId);
    if (r.hCursor != nullptr)
        return r.hCursor;
    r.hCursor = LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(r.dwId));
    if (r.hCursor == nullptr) {
        (void)EngCallHook(g_wndUpHooks.pfnAppErrorSet, 0, kErrClassStartup, ERROR_RESOURCE_NAME_NOT_FOUND, 0);
        r.hCursor = VwSystemCursor(kVwIdArrow);
    }
    return r.hCursor;
}

HCURSOR VwLoadResource(HCURSOR* phCache, DWORD dwId)
{
    if (*phCache == nullptr) {
        VWCURSORREC r{nullptr, dwId, 0};
        *phCache = VwLoadRecord(r);
    }
    return *phCache;
}

// The shadow cursor shows in click-and-type form: not suspended, not hidden, in one of its modes,
// and in click-and-type mode or with a click-and-type state.
bool VwShadowInClickType()
{
    const VWCURSORSTATE& c = g_vwCursor;
    return !c.fShadowSuspended && (c.bShadowState & kVwShadowStateHidden) == 0 &&
           (c.bShadowMode & kVwShadowModes) != 0 &&
           ((c.bShadowMode & kVwShadowClickType) != 0 || c.dwClickTypeState != 0);
}

// The handle a table kind shows (the kind-0 rule: the table's arrow only in click-and-type
// form, else the document window's class cursor, the I-beam).
HCURSOR VwShapeHandle(int nKind)
{
    if (nKind == kVwCursorArrow && !VwShadowInClickType())
        return LoadCursorA(nullptr, IDC_IBEAM);
    return VwLoadRecord(g_vwCursor.table[nKind]);
}

// The notice goes out only with no mouse button held (or during a text drag) and while the
// click-and-type state allows it.
void VwNotifyShape(int nKind, DWORD dwFlags)
{
    if (nKind >= kVwCursorSavedQuery)
        return;
    const bool fButton = (GetKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetKeyState(VK_RBUTTON) & 0x8000) != 0;
    if (fButton && !g_vwCursor.fTextDrag)
        return;
    if ((g_vwCursor.dwClickTypeState & kVwClickTypeNoNotice) != 0)
        return;
    if ((g_vwCursor.bShadowState & kVwShadowStateHidden) != 0)
        dwFlags &= ~kVwShadowVariant;
    VwShadowCursorShape(dwFlags);
}

HCURSOR VwShow(HCURSOR h)
{
    g_vwCursor.hCurrent = h;
    return SetCursor(h);
}

ULONG_PTR VwAnswer(HCURSOR h)
{
    return reinterpret_cast<ULONG_PTR>(h);
}

}  // namespace

VWCURSORSTATE g_vwCursor = VwStartCursors();

void VwResetCursors()
{
    g_vwCursor = VwStartCursors();
}

ULONG_PTR VwSetMouseCursor(int nKind, ULONG_PTR uArg)
{
    VWCURSORSTATE& c = g_vwCursor;
    if (nKind == kVwCursorSavedQuery)
        return VwAnswer(c.hSaved);
    if (c.fOleDragFromDoc && nKind != kVwCursorSaveNoDrop && nKind != kVwCursorRestoreSaved)
        return 0;
    if (nKind == kVwCursorQuickFormat && (c.bShadowMode & kVwShadowClickType) != 0 && !c.fShadowSuspended)
        nKind = kVwCursorQuickFormatAlt;
    if (nKind >= 0 && nKind < kVwCursorTableKinds) {
        const HCURSOR hPrev = VwShow(VwShapeHandle(nKind));
        VwNotifyShape(nKind, c.table[nKind].dwFlags);
        return VwAnswer(hPrev);
    }
    HCURSOR hPrev = nullptr;
    switch (nKind) {
    case kVwCursorHide:
        hPrev = VwShow(nullptr);
        break;
    case kVwCursorStock:
        hPrev = VwShow(LoadCursorA(nullptr, MAKEINTRESOURCEA(LOWORD(uArg))));
        break;
    case kVwCursorSaveNoDrop:
        if (c.hSaved == nullptr) {
            c.hSaved = SetCursor(VwLoadRecord(c.noDrop));
            c.hCurrent = GetCursor();
        }
        return VwAnswer(c.hSaved);
    case kVwCursorRestoreSaved:
        hPrev = GetCursor();
        if (c.hSaved != nullptr) {
            hPrev = VwShow(c.hSaved);
            c.hSaved = nullptr;
        }
        VwNotifyShape(nKind, kVwRestoreFlags);
        return VwAnswer(hPrev);
    case kVwCursorShowCurrent:
        hPrev = SetCursor(c.hCurrent);
        break;
    case kVwCursorDragCopyMove: {
        WORD wKeys = 0;
        if (uArg != 0) {
            wKeys = *reinterpret_cast<const WORD*>(uArg);
        } else {
            wKeys |= (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? kVwKeyShift : 0;
            wKeys |= (GetKeyState(VK_CONTROL) & 0x8000) != 0 ? kVwKeyCtrl : 0;
        }
        const bool fCopy = (wKeys & kVwKeyCtrl) != 0 && (wKeys & kVwKeyShift) == 0;
        hPrev = VwShow(fCopy ? VwLoadResource(&c.hDragCopy, kVwResDragCopy)
                             : VwLoadResource(&c.hDragMove, kVwResDragMove));
        break;
    }
    case kVwCursorClass:
        hPrev = VwShow(reinterpret_cast<HCURSOR>(GetClassLongPtrA(reinterpret_cast<HWND>(uArg), GCL_HCURSOR)));
        break;
    case kVwCursorHandle:
        hPrev = VwShow(reinterpret_cast<HCURSOR>(uArg));
        break;
    case kVwCursorSelArrowQuery: {
        const HCURSOR h = GetCursor();
        if (h == nullptr)
            return 0;
        return (h == c.table[kVwCursorRowSelect].hCursor || h == c.table[kVwCursorColumnSelect].hCursor) ? 1 : 0;
    }
    case kVwCursorIsKind: {
        const int nAsk = static_cast<int>(uArg);
        if (nAsk == kVwCursorShowCurrent)
            return GetCursor() == c.hCurrent ? 1 : 0;
        if (nAsk < 0 || nAsk >= kVwCursorTableKinds)
            return 0;
        return GetCursor() == VwShapeHandle(nAsk) ? 1 : 0;
    }
    case kVwCursorIsSystem:
        return GetCursor() == LoadCursorA(nullptr, MAKEINTRESOURCEA(LOWORD(uArg))) ? 1 : 0;
    case kVwCursorReset:
        (void)AppRepostMouseMove();
        return 0;
    default:
        return 0;
    }
    VwNotifyShape(nKind, 0);
    return VwAnswer(hPrev);
}
