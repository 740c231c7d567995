// stylecombo.cpp: the style combo filler (see stylecombo.h).
#include "dialogs/21/stylecombo.h"

#include "codes/levelstyles.h"
#include "codes/styledlg.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "platform/win/winuser.h"

#include <string>

namespace {

// The system styles the list offers: the five headings, which the heading keys turn on too.
constexpr UINT kHeadingStyles[] = {68, 69, 70, 71, 72};

void Add(HWND hCombo, const std::string& utf8, DWORD dwData)
{
    const LRESULT i = SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf8.c_str()));
    if (i >= 0)
        (void)SendMessageA(hCombo, CB_SETITEMDATA, WPARAM(i), LPARAM(dwData));
}

void Add(HWND hCombo, const std::u16string& text, DWORD dwData)
{
    Add(hCombo, PlatUtf16ToUtf8(text.data(), text.size()), dwData);
}

}  // namespace

int DlgFillStyleCombo(HWND hCombo, BOOL fAddNone)
{
    if (hCombo == nullptr)
        return 0;
    (void)SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    if (fAddNone) {
        LPSTR psz = WresLoadString(kWresModuleLanguage, kDlgStrNoStyle);
        Add(hCombo, std::string(psz != nullptr ? psz : ""), 0);
        WresFreeString(psz);
    }
    for (const UINT u : kHeadingStyles)
        Add(hCombo, StySystemStyleListText(u), u);
    for (const std::u16string& name : StyDocumentStyleNames())
        Add(hCombo, name, kStyComboNamedItem);
    // Before any document is bound (the bar made at start-up) there is no cursor to read.
    if (PfxBoundArea() != nullptr && StyStyleInEffect() != 0)
        (void)StySelectCurrentStyle(hCombo);
    else if (fAddNone)
        (void)SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
    return int(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
}
