// rect.cpp: rectangle and point arithmetic.
#include "platform/win/rect.h"

#include <algorithm>

// Does arithmetic on rectangles whose left and top edges are inside and whose right and bottom
// edges are outside. The functions hold no state: each works on the caller's structures, and a
// null pointer is answered rather than followed. IsRectEmpty sets the rule for what counts as
// empty, and the functions that combine rectangles rely on it, storing all zeros and answering
// FALSE when nothing is left.
BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (lprc == nullptr)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT lprc)
{
    return SetRect(lprc, 0, 0, 0, 0);
}

BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT* lprcSrc)
{
    if (lprcDst == nullptr || lprcSrc == nullptr)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* lprc)
{
    if (lprc == nullptr)
        return TRUE;
    // Edges in reverse order count as empty too, not only a width or height of zero.
    return lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL WINAPI EqualRect(const RECT* lprc1, const RECT* lprc2)
{
    if (lprc1 == nullptr || lprc2 == nullptr)
        return FALSE;
    // Compares the coordinates alone, so two empty rectangles at different places are not equal.
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right
        && lprc1->bottom == lprc2->bottom;
}

BOOL WINAPI PtInRect(const RECT* lprc, POINT pt)
{
    if (lprc == nullptr)
        return FALSE;
    // With edges 0 and 10, the point 9 is inside and 10 is not, so rectangles side by side never
    // share a point.
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    lprc->left += dx;
    lprc->right += dx;
    lprc->top += dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    // Each side moves, so a width of 10 with dx 2 becomes 14. Negative amounts shrink and may push
    // the edges past each other, which IsRectEmpty reports as empty.
    lprc->left -= dx;
    lprc->right += dx;
    lprc->top -= dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // Built in a local first, so lprcDst may be one of the sources. Rectangles that only touch,
    // such as 0 to 10 and 10 to 20, give left 10 and right 10, which is empty.
    const RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                 std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // An empty rectangle adds nothing to the union.
    const bool bEmpty1 = IsRectEmpty(lprcSrc1);
    // Both tests come before any write to lprcDst, which may be a source. Without them the
    // coordinates of an empty rectangle would stretch the result.
    const bool bEmpty2 = IsRectEmpty(lprcSrc2);
    if (bEmpty1 && bEmpty2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    if (bEmpty1) {
        *lprcDst = *lprcSrc2;
        return TRUE;
    }
    if (bEmpty2) {
        *lprcDst = *lprcSrc1;
        return TRUE;
    }
    *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}

BOOL WINAPI SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // Starts from a copy of the first rectangle, which is the result unchanged when the two do not
    // overlap or the cut leaves no single rectangle.
    RECT r = *lprcSrc1;
    RECT rInter;
    if (IntersectRect(&rInter, lprcSrc1, lprcSrc2)) {
        // Only a cut that spans the whole height or width leaves a rectangle.
        if (rInter.top == r.top && rInter.bottom == r.bottom) {
            // Taking 0 to 4 from a width of 0 to 10 leaves 4 to 10. A strip in the middle touches
            // neither side, so nothing is removed. A full cover moves left onto right and ends up
            // empty below.
            if (rInter.left == r.left)
                r.left = rInter.right;
            else if (rInter.right == r.right)
                r.right = rInter.left;
        } else if (rInter.left == r.left && rInter.right == r.right) {
            // The same choice for a cut across the whole width, moving the top or the bottom edge.
            if (rInter.top == r.top)
                r.top = rInter.bottom;
            else if (rInter.bottom == r.bottom)
                r.bottom = rInter.top;
        }
    }
    if (IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}
