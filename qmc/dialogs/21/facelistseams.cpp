// facelistseams.cpp: stand-in of the face list's selection step (see facelistseams.h).
#include "dialogs/21/facelistseams.h"

#include "platform/win/winuser.h"

#include <algorithm>
#include <string>

// SEAM: see facelistseams.h.
int DlgSelectCurrentFace(HWND hCombo)
{
    const int cch = GetWindowTextLengthA(hCombo);
    std::string text(size_t(cch > 0 ? cch : 0) + 1, '\0');
    text.resize(size_t(std::max(0, GetWindowTextA(hCombo, text.data(), int(text.size())))));
    const LRESULT i = SendMessageA(hCombo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (i != CB_ERR)
        (void)SendMessageA(hCombo, CB_SETCURSEL, WPARAM(i), 0);
    return 1;
}
