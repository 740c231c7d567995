// progress.cpp: the progress bar "msctls_progress32": a range, a position within it and a step;
// it paints the done part of its client area in the highlight colour over the face.
#include "platform/win/commctrl.h"
#include "platform/win/controls/internal.h"
#include "platform/win/sysinfo.h"

#include <algorithm>

namespace {

struct PROGRESSSTATE {
    int nLow = 0;
    int nHigh = 100;
    int nPos = 0;
    int nStep = 10;
};

// The position kept within the range.
int PbClamp(const PROGRESSSTATE& st, int nPos)
{
    return std::clamp(nPos, st.nLow, std::max(st.nLow, st.nHigh));
}

// Sets the position; answers the previous one and repaints.
LRESULT PbSetPos(HWND hWnd, PROGRESSSTATE& st, int nPos)
{
    const int nOld = st.nPos;
    st.nPos = PbClamp(st, nPos);
    if (st.nPos != nOld)
        InvalidateRect(hWnd, nullptr, FALSE);
    return nOld;
}

void PbPaint(HWND hWnd, HDC hdc, const PROGRESSSTATE& st)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const int nSpan = st.nHigh - st.nLow;
    if (nSpan <= 0)
        return;
    RECT rcDone = rc;
    rcDone.right = rc.left + int((long long)(rc.right - rc.left) * (st.nPos - st.nLow) / nSpan);
    FillRect(hdc, &rcDone, GetSysColorBrush(COLOR_HIGHLIGHT));
}

}  // namespace

LRESULT CALLBACK CtlProgressProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (CtlStateLifetime<PROGRESSSTATE>(hWnd, uMsg))
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    PROGRESSSTATE* pst = CtlState<PROGRESSSTATE>(hWnd);
    if (pst == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    PROGRESSSTATE& st = *pst;
    switch (uMsg) {
    case PBM_SETRANGE: {
        // The old range in one word pair, the new one from lParam's low and high words.
        const LRESULT lOld = MAKELONG(WORD(st.nLow), WORD(st.nHigh));
        st.nLow = int(LOWORD(lParam));
        st.nHigh = int(HIWORD(lParam));
        st.nPos = PbClamp(st, st.nPos);
        InvalidateRect(hWnd, nullptr, FALSE);
        return lOld;
    }
    case PBM_SETRANGE32: {
        const LRESULT lOld = MAKELONG(WORD(st.nLow), WORD(st.nHigh));
        st.nLow = int(wParam);
        st.nHigh = int(lParam);
        st.nPos = PbClamp(st, st.nPos);
        InvalidateRect(hWnd, nullptr, FALSE);
        return lOld;
    }
    case PBM_GETRANGE:
        return wParam != 0 ? st.nLow : st.nHigh;
    case PBM_SETPOS:
        return PbSetPos(hWnd, st, int(wParam));
    case PBM_DELTAPOS:
        return PbSetPos(hWnd, st, st.nPos + int(wParam));
    case PBM_SETSTEP: {
        const int nOld = st.nStep;
        st.nStep = int(wParam);
        return nOld;
    }
    case PBM_STEPIT: {
        // Stepping past the end starts again from the low end, as the bar wraps.
        int nNext = st.nPos + st.nStep;
        if (nNext > st.nHigh)
            nNext = st.nLow + (nNext - st.nHigh);
        return PbSetPos(hWnd, st, nNext);
    }
    case PBM_GETPOS:
        return st.nPos;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        if (hdc != nullptr)
            PbPaint(hWnd, hdc, st);
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
