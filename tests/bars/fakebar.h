// fakebar.h: a bar object for the dispatcher's and the toolbar commands' tests: its style word,
// its controls' descriptions and its mnemonic answer are set by the test, and what it was asked
// is recorded. Lives in a test's fixture; Release does not delete it.
#pragma once

#include "bars/bartable.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <vector>

// Answers the IBarWindow calls from public fields that a test fills in and reads back. GetStyle,
// GetBarInfo and GetControlInfo hand out those fields, and SetStyle and SetControlCaption write to
// them. Show, SaveBar, OfferMnemonic, Recalc and UpdateControls leave a record in a vector or a
// counter; the remaining calls give fixed answers. FakeSlot puts such an object into a slot of the
// bar table for as long as the FakeSlot lives.
class FakeBar : public IBarWindow {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Create(const BARCREATE*, HWND*) override { return E_FAIL; }
    HRESULT LoadBar(WORD, WORD, WORD) override { return S_OK; }
    HRESULT SaveBar(WORD wStore, const WCHAR16*, WORD*) override
    {
        savedStores.push_back(wStore);
        return S_OK;
    }
    HRESULT GetStyle(DWORD* pdw) override
    {
        *pdw = dwStyle;
        return S_OK;
    }
    HRESULT SetStyle(DWORD dw, DWORD) override
    {
        // Replaces the whole style word; the second argument is ignored.
        dwStyle = dw;
        return S_OK;
    }
    HRESULT Recalc() override
    {
        ++cRecalc;
        return S_OK;
    }
    HRESULT DeleteItem(DWORD, int) override { return S_FALSE; }
    HRESULT Show(int nShow, DWORD) override
    {
        shows.push_back(nShow);
        return S_OK;
    }
    HRESULT UpdateControls() override
    {
        ++cUpdates;
        return S_OK;
    }
    LRESULT SendBarMessage(UINT, void*) override { return 0; }
    HRESULT GetWindow(HWND* ph) override
    {
        *ph = nullptr;
        return S_OK;
    }
    HRESULT GetRowHeight(int, WORD* pcy) override
    {
        *pcy = 20;
        return S_OK;
    }
    HRESULT GetBarInfo(BARWNDINFO* p) override
    {
        *p = info;
        return S_OK;
    }
    HRESULT GetControlInfo(int i, BARCTLINFO* p) override
    {
        // An index outside the vector fails and leaves *p as it was; with three controls, 0 to 2
        // are answered.
        if (i < 0 || size_t(i) >= controls.size())
            return E_FAIL;
        *p = controls[size_t(i)];
        return S_OK;
    }
    HRESULT FindControl(WORD, int*) override { return S_FALSE; }
    HRESULT GetControlRect(int, RECT*) override { return E_FAIL; }
    HRESULT SetControlCaption(int i, const BARCTLINFO* p, BOOL) override
    {
        if (i < 0 || size_t(i) >= controls.size())
            return E_FAIL;
        // Only the caption is taken over; whatever else the caller filled in at p is dropped.
        std::memcpy(controls[size_t(i)].szCaption, p->szCaption, sizeof p->szCaption);
        return S_OK;
    }
    HRESULT OfferMnemonic(WCHAR16 ch) override
    {
        // The character is recorded before the answer, so refused offers show up in the list too.
        offers.push_back(ch);
        return fTakesMnemonic ? S_OK : S_FALSE;
    }

    DWORD dwStyle = 0;
    BARWNDINFO info{};
    std::vector<BARCTLINFO> controls;
    BOOL fTakesMnemonic = FALSE;
    int cRecalc = 0;
    int cUpdates = 0;
    std::vector<int> shows;
    std::vector<WCHAR16> offers;
    std::vector<WORD> savedStores;
};

// A slot of the current table given a fake bar object and, with fWindow, a visible window.
struct FakeSlot {
    FakeSlot(int iSlot, bool fWindow, bool fVisible = true) : pBar(&BarTable().aBars[iSlot])
    {
        object.pBar = &bar;
        pBar->pBarObject = &object;
        pBar->fCreated = 1;
        if (fWindow) {
            pBar->hWnd = CreateWindowExA(0, "STATIC", "", fVisible ? WS_POPUP | WS_VISIBLE : WS_POPUP, 0, 0, 50, 20,
                                         nullptr, nullptr, nullptr, nullptr);
        }
    }
    ~FakeSlot()
    {
        // The window goes first, because clearing the slot below loses its handle.
        if (pBar->hWnd != nullptr)
            DestroyWindow(pBar->hWnd);
        *pBar = BARINFO{};
    }
    // The table points at members of this object, so a copy would leave two destructors clearing
    // one slot.
    FakeSlot(const FakeSlot&) = delete;
    FakeSlot& operator=(const FakeSlot&) = delete;
    FakeBar bar;
    BAROBJECT object;
    BARINFO* pBar;
};
