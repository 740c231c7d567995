// palfixture.h: a recording palette window (the real palette grid, whose messages from the
// program are written down in order) and a token recorder for the commands the palettes send.
#pragma once

#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "support/dlgsupport.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Makes the program's texts (res/en/strings.txt) the resource file in use.
inline void PalTestUseStrings()
{
    std::ifstream in(QM_SOURCE_DIR "/res/en/strings.txt", std::ios::binary);
    const std::string strStrings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string strErrors;
    RESMODULE language{kWresModuleLanguage, {}};
    ASSERT_TRUE(ResParseSource(strStrings, "strings.txt", language.texts, strErrors)) << strErrors;
    ASSERT_TRUE(WresTestUseModules({language}, "palettes-test.qrs"));
}

// One message the palette received.
struct PALMSG {
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    std::string text;      // an inserted entry's text, or the more-button's
    DWORD_PTR dwData;      // an inserted entry's item data
    bool fPicture;         // an inserted entry carried a picture
};

class CRecordingPalette {
public:
    explicit CRecordingPalette(WORD wCommand)
    {
        m_hWnd = QmidPaletteCreate(nullptr, wCommand);
        s_pCurrent = this;
        m_pfnOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    }
    ~CRecordingPalette()
    {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOld));
        DestroyWindow(m_hWnd);
        s_pCurrent = nullptr;
    }
    CRecordingPalette(const CRecordingPalette&) = delete;
    CRecordingPalette& operator=(const CRecordingPalette&) = delete;

    HWND Wnd() const { return m_hWnd; }
    // The palette's messages of the kinds the program fills it with (queries left out).
    std::vector<PALMSG> msgs;
    std::vector<UINT> Kinds() const
    {
        std::vector<UINT> v;
        for (const PALMSG& m : msgs)
            v.push_back(m.uMsg);
        return v;
    }
    // The texts of the entries as the palette holds them now, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> v;
        const int c = int(SendMessageA(m_hWnd, kPalMsgCount, 0, 0));
        for (int i = 0; i < c; ++i) {
            PALETTEITEM it;
            SendMessageA(m_hWnd, kPalMsgGetItem, MAKEWPARAM(WORD(i), kPalFieldText), reinterpret_cast<LPARAM>(&it));
            std::string s;
            for (const WCHAR16* p = it.pwszText; p != nullptr && *p != 0; ++p)
                s.push_back(char(*p));
            delete[] it.pwszText;
            v.push_back(s);
        }
        return v;
    }
    DWORD_PTR Data(int i) const
    {
        PALETTEITEM it;
        SendMessageA(m_hWnd, kPalMsgGetItem, MAKEWPARAM(WORD(i), kPalFieldData), reinterpret_cast<LPARAM>(&it));
        return it.dwData;
    }
    int Current() const { return int(SendMessageA(m_hWnd, kPalMsgGetCurrent, 0, 0)); }
    // The rows of the last grid message.
    int GridRows() const
    {
        for (auto it = msgs.rbegin(); it != msgs.rend(); ++it)
            if (it->uMsg == kPalMsgGrid)
                return HIWORD(it->wParam);
        return -1;
    }
    const PALMSG* Last(UINT uMsg) const
    {
        for (auto it = msgs.rbegin(); it != msgs.rend(); ++it)
            if (it->uMsg == uMsg)
                return &*it;
        return nullptr;
    }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        CRecordingPalette* self = s_pCurrent;
        const bool fFill = m == kPalMsgCellSize || m == kPalMsgInsert || m == kPalMsgDelete || m == kPalMsgDeleteAll ||
                           m == kPalMsgGrid || m == kPalMsgWindowSize || m == kPalMsgHighlight ||
                           m == kPalMsgSetCurrent || m == kPalMsgDrawMode || m == kPalMsgMoreText ||
                           m == kPalMsgTransparent || m == kPalMsgSetItem || m == kPalMsgSection ||
                           m == kPalMsgSpacing || m == kPalMsgSpacingReset || m == kPalMsgListArea || m == kPalMsgFace;
        if (self != nullptr && fFill) {
            PALMSG r{m, w, l, {}, 0, false};
            if (m == kPalMsgInsert && l != 0) {
                const auto* p = reinterpret_cast<const PALETTEITEM*>(l);
                for (const WCHAR16* q = p->pwszText; q != nullptr && *q != 0; ++q)
                    r.text.push_back(char(*q));
                if (p->pszText != nullptr)
                    r.text = p->pszText;
                r.dwData = p->dwData;
                r.fPicture = p->hBitmap != nullptr;
            }
            if (m == kPalMsgMoreText && l != 0)
                r.text = reinterpret_cast<LPCSTR>(l);
            self->msgs.push_back(r);
        }
        return CallWindowProcA(self != nullptr ? self->m_pfnOld : DefWindowProcA, h, m, w, l);
    }
    static inline CRecordingPalette* s_pCurrent = nullptr;
    HWND m_hWnd = nullptr;
    WNDPROC m_pfnOld = nullptr;
};

// One token a recorded command received.
struct SENTTOKEN {
    WORD wNumber;
    DWORD dwOrigin;
    std::vector<DWORD> types;
    std::vector<LONG> values;     // 16.16 for real cells, else the 32-bit value
};

// Replaces the handlers of the given commands with a recorder for as long as it lives.
class CTokenRecorder {
public:
    explicit CTokenRecorder(std::initializer_list<WORD> commands)
    {
        Sent().clear();
        // A product command's record takes no availability test and no validator: the recorder
        // sees every token the code sends.
        for (WORD w : commands) {
            if (w < kProductCommandsEnd)
                m_handlers.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{Record, 0, 0, nullptr, 0}));
            else
                m_handlers.push_back(std::make_unique<CTokTestHandler>(w, Record));
        }
    }
    ~CTokenRecorder() { Sent().clear(); }
    static std::vector<SENTTOKEN>& Sent()
    {
        static std::vector<SENTTOKEN> s;
        return s;
    }
    static std::vector<WORD> Numbers()
    {
        std::vector<WORD> v;
        for (const SENTTOKEN& t : Sent())
            v.push_back(t.wNumber);
        return v;
    }

private:
    static constexpr WORD kProductCommandsEnd = 0x047E;
    static int Record(CQMToken* p)
    {
        SENTTOKEN t{p->m_wNumber, p->m_dwOrigin, {}, {}};
        for (DWORD i = 0; i < p->m_cParams; ++i) {
            const TOKENPARAM& c = p->Param(i);
            t.types.push_back(c.dwType);
            t.values.push_back(c.dwType == kTpReal ? c.GetFixed() : c.GetValue());
        }
        Sent().push_back(t);
        return 0;
    }
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};
