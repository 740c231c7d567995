// imagelist.cpp: the system image lists of stock icons, drawn as the standard icons are.
#include "platform/win/imagelist.h"

#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

namespace {

// One list: its image size and its icons (the standard icons, shared, never destroyed).
struct IMAGELISTOBJ {
    bool fSmall;
    HICON ahIcon[3];
};

IMAGELISTOBJ* ImlSystem(bool fSmall)
{
    static IMAGELISTOBJ s_lists[2] = {{true, {}}, {false, {}}};
    IMAGELISTOBJ& iml = s_lists[fSmall ? 0 : 1];
    if (iml.ahIcon[0] == nullptr) {
        // A document, a folder, a program: the stock icons nearest in meaning.
        iml.ahIcon[0] = LoadIconA(nullptr, IDI_APPLICATION);
        iml.ahIcon[1] = LoadIconA(nullptr, IDI_WINLOGO);
        iml.ahIcon[2] = LoadIconA(nullptr, IDI_SHIELD);
    }
    return &iml;
}

}  // namespace

HIMAGELIST PlatSystemImageList(BOOL fSmall)
{
    return reinterpret_cast<HIMAGELIST>(ImlSystem(fSmall != FALSE));
}

int WINAPI ImageList_GetImageCount(HIMAGELIST himl)
{
    if (himl != PlatSystemImageList(TRUE) && himl != PlatSystemImageList(FALSE))
        return 0;
    return 3;
}

BOOL WINAPI ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT)
{
    if (i < 0 || i >= ImageList_GetImageCount(himl))
        return FALSE;
    const auto* pList = reinterpret_cast<const IMAGELISTOBJ*>(himl);
    const int cx = GetSystemMetrics(pList->fSmall ? SM_CXSMICON : SM_CXICON);
    const int cy = GetSystemMetrics(pList->fSmall ? SM_CYSMICON : SM_CYICON);
    return DrawIconEx(hdcDst, x, y, pList->ahIcon[i], cx, cy, 0, nullptr, DI_NORMAL);
}
