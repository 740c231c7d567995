// geometry.cpp: the CRect operations that are more than one call.
#include "platform/afx/geometry.h"

#include <utility>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
