// paintwnd.h: a visible top-level window of a given size to paint a bar's controls into, and
// the colour of one of its pixels.
#pragma once

#include "platform/win/win32.h"

#include <gtest/gtest.h>

class BarPaintWindowTest : public ::testing::Test {
protected:
    BarPaintWindowTest(int cx, int cy) : m_cx(cx), m_cy(cy) {}
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "QmBarPaintTest";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, "QmBarPaintTest", "", WS_POPUP | WS_VISIBLE, 0, 0, m_cx, m_cy, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
    }
    void TearDown() override { DestroyWindow(m_hWnd); }
    // The pixel's colour without its flag byte.
    COLORREF Pixel(int x, int y)
    {
        HDC hdc = GetDC(m_hWnd);
        const COLORREF rgb = GetPixel(hdc, x, y);
        ReleaseDC(m_hWnd, hdc);
        return rgb & 0x00FFFFFF;
    }
    // A system colour without its flag byte.
    static COLORREF Sys(int n) { return GetSysColor(n) & 0x00FFFFFF; }

    int m_cx;
    int m_cy;
    HWND m_hWnd = nullptr;
};
