// faceenum.cpp: the face list's enumeration callback.
#include "tools/faceenum.h"

#include "platform/maker/oft/oftenum.h"
#include "platform/win/winuser.h"

// Fills a combo box one font face per call, the box itself arriving through the enumeration's data
// pointer.
int FntFaceEnumCallback(DWORD hFace, const OFTFACEDATA* pFace, void* pData)
{
    const HWND hCombo = static_cast<HWND>(pData);
    if (hCombo == nullptr || pFace == nullptr)
        return 0;
    const LRESULT i = SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pFace->strFace.c_str()));
    // A negative index means the add failed; the face then gets no handle, but enumeration goes
    // on.
    if (i >= 0)
        (void)SendMessageA(hCombo, CB_SETITEMDATA, WPARAM(i), LPARAM(hFace));
    return 1;
}
