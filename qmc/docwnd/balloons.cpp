// balloons.cpp: tool prompts and the program's own balloons.
#include "docwnd/balloons.h"

#include "docwnd/mouse.h"

#include "core/errclasses.h"
#include "docwnd/mouse.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/pfxcontext.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wmt/wmt.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

// Shows short hints in two separate ways. VwShowPrompt checks whether a prompt may appear, then
// hands the text to the shared prompt window. Balloons are heap objects: VwCreateBalloon measures
// the text, places the box and builds the region, VwDrawBalloon paints straight onto the window,
// and VwDestroyBalloon invalidates the area and frees the object. A balloon belongs to its creator
// until VwAddBalloon puts it on the one shared list, which VwRemoveBalloons later frees as a
// whole.
BOOL g_fVwPromptsOff = FALSE;
WORD g_awVwHintItem[2] = {0, 0};

namespace {

constexpr int kVwBalloonGap = 10;
constexpr int kVwBalloonCorner = 10;
constexpr int kVwBalloonInset = 5;
constexpr int kVwPointerBase = 10;
constexpr BYTE kVwBalloonGrey = 224;
constexpr LONG kVwPacketInfoOffset = 4;
constexpr LONG kVwPacketInfoSize = 22;
// Offsets within the 22-byte block, not the packet: the colour takes bytes 11 to 13 and the four
// 16-bit initials bytes 14 to 21, which ends the block exactly.
constexpr int kVwPacketColourAt = 11;
constexpr int kVwPacketInitialsAt = 14;
constexpr UINT kVwDrawText = 0x80;
constexpr UINT kVwDrawInitials = 0x1002;
constexpr UINT kVwMeasure = 0x30000;

std::vector<BALLOON*>& BalloonList()
{
    // Allocated once and not deleted, so the list stays valid while other static objects are
    // destroyed at exit.
    static auto* s_p = new std::vector<BALLOON*>;
    return *s_p;
}

bool VwForeignForeground()
{
    const HWND hFore = GetForegroundWindow();
    // Compares threads, not processes: a window of another thread in this program counts as
    // foreign too, while having no foreground window does not.
    return hFore != nullptr && GetWindowThreadProcessId(hFore, nullptr) != GetCurrentThreadId();
}

// The text's extent in ANSI_VAR_FONT, and the height of one line of it.
SIZE VwMeasureText(HWND hWnd, LPCWSTR16 pwzText, int* pnLine)
{
    SIZE size{0, 0};
    HDC hdc = GetDC(hWnd);
    // Without a DC the line height is left unwritten, so the caller has to set it beforehand.
    if (hdc == nullptr)
        return size;
    const HGDIOBJ hOld = SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    *pnLine = tm.tmHeight;
    RECT rc{0, 0, 0, 0};
    if (pwzText != nullptr && pwzText[0] != 0)
        TpiWzDrawText(hdc, pwzText, &rc, kVwMeasure);
    size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
    SelectObject(hdc, hOld);
    ReleaseDC(hWnd, hdc);
    return size;
}

// Edges may touch: a box flush with the client area fits, and IntersectRect reports no overlap for
// boxes that only share an edge. Only the boxes are compared, not their pointers.
bool VwFits(const RECT& rcBox, const RECT& rcClient, const std::vector<BALLOON*>* pAvoid)
{
    if (rcBox.left < rcClient.left || rcBox.top < rcClient.top || rcBox.right > rcClient.right ||
        rcBox.bottom > rcClient.bottom)
        return false;
    if (pAvoid != nullptr) {
        for (const BALLOON* p : *pAvoid) {
            RECT rcMeet{};
            if (p != nullptr && IntersectRect(&rcMeet, &rcBox, &p->rcBox))
                return false;
        }
    }
    return true;
}

// The box of a balloon of cx by cy pointing at (x, y): the first of the tries that fits, else
// centred over the point.
RECT VwPlaceBox(int x, int y, int cx, int cy, int nLine, const RECT& rcClient,
                const std::vector<BALLOON*>* pAvoid)
{
    auto box = [cx, cy](int l, int t) { return RECT{l, t, l + cx, t + cy}; };
    // With y = 150, a box 40 high and a line of 13, the box above starts at 150 - 10 - 40 = 100
    // and the one below at 150 + 13 + 10 = 173, which clears the text line.
    const int nAboveTop = y - kVwBalloonGap - cy;
    const int nBelowTop = y + nLine + kVwBalloonGap;
    const bool fRoomAbove = nAboveTop >= rcClient.top;
    const bool fRoomBelow = nBelowTop + cy <= rcClient.bottom;
    if (pAvoid != nullptr) {
        // The order is the preference: above the point, then below, then beside it, and the first
        // box that fits wins.
        std::vector<RECT> tries;
        if (fRoomAbove || y - rcClient.top > rcClient.bottom - y) {
            tries.push_back(box(x - kVwBalloonGap - cx, nAboveTop));
            tries.push_back(box(x + kVwBalloonGap, nAboveTop));
            tries.push_back(box(x + cx + 2 * kVwBalloonGap, nAboveTop));
        }
        if (fRoomBelow) {
            tries.push_back(box(x + kVwBalloonGap, nBelowTop));
            tries.push_back(box(x - kVwBalloonGap - cx, nBelowTop));
            tries.push_back(box(x + cx + 2 * kVwBalloonGap, nBelowTop));
        }
        // Centres the box on y but keeps it inside the client area. The inner max is needed
        // because std::clamp requires its upper bound not to be under the lower; a box taller than
        // the window is pinned to the top.
        const int nSideTop = std::clamp(y - cy / 2, static_cast<int>(rcClient.top),
                                        std::max(static_cast<int>(rcClient.top), static_cast<int>(rcClient.bottom) - cy));
        tries.push_back(box(x + kVwBalloonGap, nSideTop));
        tries.push_back(box(x - kVwBalloonGap - cx, nSideTop));
        for (const RECT& rc : tries)
            if (VwFits(rc, rcClient, pAvoid))
                return rc;
    }
    // Reached without a list to avoid or when no try fits; overlaps are not checked here. The box
    // starts centred in the window and is pulled right until its right edge passes x by 10: in a
    // client width of 400 with cx = 80 and x = 300, 160 becomes 230. The last clamp runs after
    // that, so staying inside the client area takes priority.
    const int nWidth = rcClient.right - rcClient.left;
    int nLeft = rcClient.left + (nWidth - cx) / 2;
    nLeft = std::clamp(nLeft, x - cx + kVwBalloonGap, std::max(x - cx + kVwBalloonGap, static_cast<int>(rcClient.right) - cx));
    nLeft = std::clamp(nLeft, static_cast<int>(rcClient.left), std::max(static_cast<int>(rcClient.left), static_cast<int>(rcClient.right) - cx));
    return box(nLeft, fRoomAbove ? nAboveTop : nBelowTop);
}

// The rounded box joined with the pointer whose tip is the point and whose base lies on the
// box edge nearest to it.
HRGN VwMakeRegion(const RECT& rc, int x, int y)
{
    HRGN hRgn = CreateRoundRectRgn(rc.left, rc.top, rc.right + 1, rc.bottom + 1, kVwBalloonCorner, kVwBalloonCorner);
    if (hRgn == nullptr)
        return nullptr;
    // The pointer's base is 10 wide and its centre stays 10 from the box's ends, so it starts 5
    // in, just where the rounding of a 10-pixel corner ellipse stops. A box under 20 wide uses
    // left + 10.
    const int cxBase = std::clamp(x, static_cast<int>(rc.left) + kVwPointerBase, std::max(static_cast<int>(rc.left) + kVwPointerBase, static_cast<int>(rc.right) - kVwPointerBase));
    const int cyBase = std::clamp(y, static_cast<int>(rc.top) + kVwPointerBase, std::max(static_cast<int>(rc.top) + kVwPointerBase, static_cast<int>(rc.bottom) - kVwPointerBase));
    // Above and below are tested before the sides, so a point diagonal to the box gets a vertical
    // pointer. A point inside the box falls to the last case, the right edge.
    std::array<POINT, 3> pts{};
    if (y < rc.top)
        pts = {POINT{x, y}, POINT{cxBase - kVwPointerBase / 2, rc.top}, POINT{cxBase + kVwPointerBase / 2, rc.top}};
    else if (y > rc.bottom)
        pts = {POINT{x, y}, POINT{cxBase - kVwPointerBase / 2, rc.bottom}, POINT{cxBase + kVwPointerBase / 2, rc.bottom}};
    else if (x < rc.left)
        pts = {POINT{x, y}, POINT{rc.left, cyBase - kVwPointerBase / 2}, POINT{rc.left, cyBase + kVwPointerBase / 2}};
    else
        pts = {POINT{x, y}, POINT{rc.right, cyBase - kVwPointerBase / 2}, POINT{rc.right, cyBase + kVwPointerBase / 2}};
    HRGN hTip = CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), WINDING);
    if (hTip == nullptr) {
        DeleteObject(hRgn);
        return nullptr;
    }
    // The union is written into hRgn itself, so the tip region can be deleted afterwards and the
    // caller owns a single handle.
    CombineRgn(hRgn, hRgn, hTip, RGN_OR);
    DeleteObject(hTip);
    return hRgn;
}

// The owner's colour and initials from the packet: 22 bytes from offset 4, cleared first so
// that a short packet reads as zeros.
void VwReadPacketLook(BALLOON* p)
{
    BYTE ab[kVwPacketInfoSize] = {};
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || readPrefixData(pArea, p->wPacket, kVwPacketInfoOffset, ab, kVwPacketInfoSize) < 0)
        return;
    // Only a first byte of 1 marks a usable look. Otherwise the balloon keeps the defaults set by
    // VwCreateBalloon, which is also what a block of zeros leads to.
    if (ab[0] != 1)
        return;
    p->fCustomColour = TRUE;
    std::memcpy(p->abBack, ab + kVwPacketColourAt, 3);
    // VwBalloonTextColour reads the first three bytes and writes the last three, so background and
    // text colour have to sit side by side here.
    BYTE abColours[6] = {p->abBack[0], p->abBack[1], p->abBack[2], 0, 0, 0};
    VwBalloonTextColour(abColours);
    std::memcpy(p->abText, abColours + 3, 3);
    // Each initial is stored low byte first: 0x41, 0x00 gives 0x0041. The four units carry no
    // terminator; VwDrawBalloon adds one.
    for (int i = 0; i < 4; ++i)
        p->awInitials[i] = static_cast<WCHAR16>(ab[kVwPacketInitialsAt + 2 * i] | (ab[kVwPacketInitialsAt + 2 * i + 1] << 8));
}

// The mouse states in which prompts stay away.
constexpr WORD kPromptMouseMask = kVwBtnLeft | kVwBtnObjectWindow | kVwBtnIconStrip;
// The mask tests three bits but this value sets two, so prompts stay away only while
// kVwBtnIconStrip is clear; with it set they are shown.
constexpr WORD kPromptMouseHeld = kVwBtnLeft | kVwBtnObjectWindow;

}  // namespace

int VwShowPrompt(HWND hWnd, const VWPROMPT* pPrompt, int nMode, DWORD dwFlags)
{
    if (hWnd == nullptr)
        hWnd = g_vwWnd.hCurWnd;
    // Checked before the mode is looked at, so a removal request is dropped under these conditions
    // as well.
    if (g_fVwPromptsOff || (hWnd != nullptr && IsIconic(hWnd)) || VwForeignForeground())
        return 1;
    // The left button held while a comment or object window the click opened is up.
    if ((g_vwMouse.buttonFlags & kPromptMouseMask) == kPromptMouseHeld)
        return 1;
    if (nMode == kVwPromptRemove) {
        if (WmtIsPromptDisplayed(hWnd))
            WmtDestroyPrompt(hWnd);
        return 1;
    }
    // The old prompt goes before the request is examined, so a null request or an empty text
    // simply leaves no prompt.
    if (WmtIsPromptDisplayed(nullptr))
        WmtDestroyPrompt(nullptr);
    if (pPrompt == nullptr)
        return 1;
    const RECT* prc = &pPrompt->rcItem;
    const bool fDelayed = (dwFlags & kVwPromptDelayed) != 0;
    // A string number takes precedence: pszText and kVwPromptWide are then ignored.
    if (pPrompt->nString != 0) {
        std::string str = WresLoadText(kWresModuleLanguage, static_cast<UINT>(pPrompt->nString));
        // Cuts to 511 bytes, which leaves room for the terminator in a 512-byte buffer.
        if (str.size() >= kVwPromptBufferSize)
            str.resize(kVwPromptBufferSize - 1);
        if (str.empty())
            return 1;
        if (fDelayed)
            WmtDisplayAZPromptAtPosWithDelay(prc, hWnd, str.c_str(), pPrompt->wOption1, prc);
        else
            WmtDisplayAZPrompt(prc, hWnd, str.c_str(), pPrompt->wOption1, pPrompt->wOption2);
    } else if ((dwFlags & kVwPromptWide) != 0) {
        // The flag alone decides how pszText is read, so it must be set exactly when the pointer
        // really leads to 16-bit text.
        const auto* pwz = reinterpret_cast<LPCWSTR16>(pPrompt->pszText);
        if (pwz == nullptr || pwz[0] == 0)
            return 1;
        if (fDelayed)
            WmtDisplayWZPromptAtPosWithDelay(prc, hWnd, pwz, pPrompt->wOption1, prc);
        else
            WmtDisplayWZPrompt(prc, hWnd, pwz, pPrompt->wOption1, pPrompt->wOption2);
    } else if (pPrompt->pszText != nullptr && pPrompt->pszText[0] != 0) {
        if (fDelayed)
            WmtDisplayAZPromptAtPosWithDelay(prc, hWnd, pPrompt->pszText, pPrompt->wOption1, prc);
        else
            WmtDisplayAZPrompt(prc, hWnd, pPrompt->pszText, pPrompt->wOption1, pPrompt->wOption2);
    }
    return 1;
}

int VwLuminance(int r, int g, int b, int s)
{
    // The weights add up to 257, so white gives 255 * 257 >> 8 = 255 and not 254. The product with
    // s is taken before the last shift, so s = 256 leaves the value unchanged.
    return s * ((77 * r + 152 * g + 28 * b) >> 8) >> 8;
}

void VwBalloonTextColour(BYTE* abColours)
{
    // For (200, 100, 50) the sum is 15400 + 15200 + 1400 = 32000, which shifts down to 125 and
    // gives white text; 127 and above give black.
    const BYTE b = VwLuminance(abColours[0], abColours[1], abColours[2], 256) < 127 ? 255 : 0;
    abColours[3] = abColours[4] = abColours[5] = b;
}

BALLOON* VwCreateBalloon(HWND hWnd, int x, int y, int cx, int cy, WORD wPacket, LPCWSTR16 pwzText,
                         HBITMAP hbm, const std::vector<BALLOON*>* pAvoid)
{
    if (hWnd == nullptr)
        hWnd = GetDesktopWindow();
    int nLine = 0;
    // Measured even when the caller gives a size, because placing the box below the point needs
    // the line height.
    const SIZE sizeText = VwMeasureText(hWnd, pwzText, &nLine);
    // One zero is enough to replace both sizes. Text of 100 by 13 with a 32 by 32 bitmap gives 100
    // + 20 + 32 = 152 wide and max(33, 52) = 52 high.
    if (cx == 0 || cy == 0) {
        cx = sizeText.cx + 2 * kVwBalloonGap;
        cy = sizeText.cy + 2 * kVwBalloonGap;
        BITMAP bm{};
        if (hbm != nullptr && GetObjectA(hbm, sizeof bm, &bm) != 0) {
            cx += bm.bmWidth;
            cy = std::max<int>(cy, bm.bmHeight + 2 * kVwBalloonGap);
        }
    }
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    const RECT rcBox = VwPlaceBox(x, y, cx, cy, nLine, rcClient, pAvoid);
    // Needs the final box, since the pointer's edge and base depend on where the box was placed.
    HRGN hRgn = VwMakeRegion(rcBox, x, y);
    if (hRgn == nullptr) {
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFatalOutOfMemory);
        return nullptr;
    }
    // The braces zero the plain fields, which gives black text, no initials and no custom colour
    // unless the packet supplies them.
    auto* p = new BALLOON{};
    p->hWnd = hWnd;
    p->hRgn = hRgn;
    p->rcBox = rcBox;
    // Only the handle is kept and VwDestroyBalloon does not delete it, so the bitmap must outlive
    // the balloon and stays the caller's to free.
    p->hbm = hbm;
    p->wPacket = wPacket;
    p->abBack[0] = p->abBack[1] = p->abBack[2] = kVwBalloonGrey;
    if (wPacket != 0)
        VwReadPacketLook(p);
    if (pwzText != nullptr)
        p->text.assign(pwzText, pwzText + wstrlen(pwzText));
    // Added even for a null text, so that drawing can always pass a terminated string.
    p->text.push_back(0);
    return p;
}

int VwDrawBalloon(const BALLOON* p)
{
    if (p == nullptr)
        return 0;
    HDC hdc = GetDC(p->hWnd);
    if (hdc == nullptr)
        return 0;
    HBRUSH hbrBack = p->fCustomColour ? CreateSolidBrush(RGB(p->abBack[0], p->abBack[1], p->abBack[2]))
                                      : GetSysColorBrush(COLOR_INFOBK);
    FillRgn(hdc, p->hRgn, hbrBack);
    // Only the brush created here is deleted; the one from GetSysColorBrush belongs to the system.
    if (p->fCustomColour)
        DeleteObject(hbrBack);
    FrameRgn(hdc, p->hRgn, GetSysColorBrush(COLOR_3DLIGHT), 1, 1);
    RECT rc = p->rcBox;
    InflateRect(&rc, -kVwBalloonInset, -kVwBalloonInset);
    // The same font as in VwMeasureText, otherwise the measured box would not match the drawn
    // text.
    const HGDIOBJ hOldFont = SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    const UINT uOldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    const COLORREF crOld = SetTextColor(hdc, RGB(p->abText[0], p->abText[1], p->abText[2]));
    if (p->hbm != nullptr) {
        BITMAP bm{};
        GetObjectA(p->hbm, sizeof bm, &bm);
        // Initials take the bitmap's place but use its width as their column, so they appear only
        // when there is a bitmap.
        if (p->awInitials[0] != 0) {
            WCHAR16 awInit[5] = {p->awInitials[0], p->awInitials[1], p->awInitials[2], p->awInitials[3], 0};
            RECT rcInit{rc.left, rc.top, rc.left + bm.bmWidth, rc.bottom};
            TpiWzDrawText(hdc, awInit, &rcInit, kVwDrawInitials);
        } else {
            HDC hdcMem = CreateCompatibleDC(hdc);
            if (hdcMem != nullptr) {
                const HGDIOBJ hOld = SelectObject(hdcMem, p->hbm);
                // Centres the bitmap vertically: a 52-high box leaves 42 inside the insets, so a
                // 32-high bitmap starts 5 down.
                const int yTop = rc.top + (rc.bottom - rc.top - bm.bmHeight) / 2;
                BitBlt(hdc, rc.left, yTop, bm.bmWidth, bm.bmHeight, hdcMem, 0, 0, SRCCOPY);
                SelectObject(hdcMem, hOld);
                DeleteDC(hdcMem);
            }
        }
        rc.left += bm.bmWidth;
    }
    TpiWzDrawText(hdc, p->text.data(), &rc, kVwDrawText);
    // The DC's settings are put back before release, since a window with a private or class DC
    // would keep them.
    SetTextColor(hdc, crOld);
    SetTextAlign(hdc, uOldAlign);
    SetBkMode(hdc, nOldMode);
    SelectObject(hdc, hOldFont);
    ReleaseDC(p->hWnd, hdc);
    return 1;
}

BALLOON* VwDestroyBalloon(BALLOON* p)
{
    if (p == nullptr)
        return nullptr;
    // Must come before the region is deleted. The erase flag has the window repaint its background
    // where the balloon stood.
    InvalidateRgn(p->hWnd, p->hRgn, TRUE);
    DeleteObject(p->hRgn);
    // A balloon still on the shared list must not be destroyed on its own, or VwRemoveBalloons
    // would free it a second time.
    delete p;
    return nullptr;
}

int VwBalloonRect(const BALLOON* p, RECT* prc)
{
    if (p == nullptr) {
        *prc = RECT{};
        return 0;
    }
    *prc = p->rcBox;
    return 1;
}

int VwPointInBalloon(const BALLOON* p, int x, int y)
{
    // Tests the region, so the pointer counts as part of the balloon, unlike the plain box from
    // VwBalloonRect.
    return p != nullptr && PtInRegion(p->hRgn, x, y) ? 1 : 0;
}

void VwAddBalloon(BALLOON* pBalloon)
{
    if (pBalloon == nullptr)
        return;
    // The list takes over the balloon, so each may be added only once; a duplicate would be freed
    // twice.
    BalloonList().push_back(pBalloon);
    g_vwWnd.dwFlags |= kVwWndBalloons;
}

void VwRedrawBalloons()
{
    // Draws in the order of adding, so a later balloon covers an earlier one where they overlap.
    for (const BALLOON* p : BalloonList())
        VwDrawBalloon(p);
}

void VwRemoveBalloons()
{
    for (BALLOON* p : BalloonList())
        VwDestroyBalloon(p);
    // The loop leaves freed pointers behind, so the list must be emptied before anything walks it
    // again.
    BalloonList().clear();
}

// Hands out the live list, not a copy; the balloons in it are valid only until VwRemoveBalloons.
const std::vector<BALLOON*>& VwBalloons() { return BalloonList(); }
