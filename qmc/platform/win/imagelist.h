// imagelist.h: image lists as far as the program draws them: the system's lists of the shell's
// stock icons (documents, folders, programs) in the small and the large size, and their drawing.
#pragma once

#include "platform/win/wintypes.h"

QM_DECLARE_HANDLE(HIMAGELIST);

#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001

// The system's image list of stock icons (small: SM_CXSMICON by SM_CYSMICON, else SM_CXICON by
// SM_CYICON); it lives as long as the process. Indexes are the shell's kShIcon... numbers.
HIMAGELIST PlatSystemImageList(BOOL fSmall);
// The number of images, 0 for a handle that is not an image list.
int WINAPI ImageList_GetImageCount(HIMAGELIST himl);
// Draws image i with its top-left corner at (x, y) in the list's size. FALSE for an unknown list
// or an index out of range.
BOOL WINAPI ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
