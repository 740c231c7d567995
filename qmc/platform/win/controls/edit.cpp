// edit.cpp: the "EDIT" class: single- and multi-line text fields with a caret, selection by
// mouse and shift-keys, typing, one level of undo, a text limit and the EN_* notifications.
// Text is kept as UTF-8 bytes; positions are byte offsets that never split a character.
// Lines of a multi-line field end in "\r\n" and, without ES_AUTOHSCROLL or WS_HSCROLL, wrap
// at word boundaries to the field's width.
#include "platform/win/controls/internal.h"

#include "platform/win/caret.h"
#include "platform/win/clipboard.h"
#include "platform/win/globalmem.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kDefaultLimit = 32767;       // characters a user may type before EM_LIMITTEXT
constexpr size_t kMaxSingleLimit = 0x7FFFFFFE;
constexpr size_t kMaxMultiLimit = 0xFFFFFFFF;
constexpr int kMargin = 1;                    // pixels between the client edge and the text
constexpr int kWheelLines = 3;

struct EDITLINE {
    size_t iStart;    // first byte of the line
    size_t iEnd;      // past its last byte, before any "\r\n" (a wrapped line keeps its spaces)
};

struct EDITSTATE {
    std::string text;
    size_t iAnchor = 0;             // the fixed end of the selection
    size_t iCaret = 0;              // the moving end, where the caret is
    size_t cbLimit = kDefaultLimit;
    bool bModified = false;
    bool bCanUndo = false;
    std::string undoText;           // the text and selection before the last change
    size_t iUndoAnchor = 0;
    size_t iUndoCaret = 0;
    bool bTypingRun = false;        // the last change was typing that the next key may join
    HFONT hFont = nullptr;
    int nLineHeight = 13;
    int xScroll = 0;                // pixels the text is scrolled to the left
    int iTopLine = 0;               // first visible line of a multi-line field
    bool bFocus = false;
    bool bMouseSel = false;         // dragging out a selection with the mouse captured
    char chPassword = '*';
    int xWanted = -1;               // the column up and down keep to, -1 for the caret's own
    bool bHaveRect = false;         // a formatting rectangle set by EM_SETRECT
    RECT rcFormat{};
    std::vector<EDITLINE> lines{EDITLINE{0, 0}};   // never empty: an empty text is one line
};

bool EdMulti(DWORD dwStyle)
{
    return (dwStyle & ES_MULTILINE) != 0;
}

bool EdWraps(DWORD dwStyle)
{
    return EdMulti(dwStyle) && (dwStyle & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0;
}

size_t EdMin(const EDITSTATE& st)
{
    return std::min(st.iAnchor, st.iCaret);
}

size_t EdMax(const EDITSTATE& st)
{
    return std::max(st.iAnchor, st.iCaret);
}

// The rectangle text is laid out in, in client coordinates.
RECT EdFormatRect(HWND hWnd, const EDITSTATE& st)
{
    if (st.bHaveRect)
        return st.rcFormat;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    rc.left += kMargin;
    rc.right = std::max(rc.left, rc.right - kMargin);
    if (!EdMulti(CtlStyle(hWnd)))
        rc.top += kMargin;
    return rc;
}

// A DC holding the field's font, for measuring during one operation.
struct EDMEASURE {
    HDC hdc;
    HGDIOBJ hOld;
    const EDITSTATE& st;
    bool bPassword;
    EDMEASURE(HWND hWnd, const EDITSTATE& s)
        : hdc(CreateCompatibleDC(nullptr)), hOld(SelectObject(hdc, CtlFontOrDefault(s.hFont))), st(s),
          bPassword((CtlStyle(hWnd) & ES_PASSWORD) != 0)
    {
    }
    ~EDMEASURE()
    {
        SelectObject(hdc, hOld);
        DeleteDC(hdc);
    }
    EDMEASURE(const EDMEASURE&) = delete;
    EDMEASURE& operator=(const EDMEASURE&) = delete;
    // What the bytes [i, j) look like on the screen: themselves, or one password
    // character per character.
    std::string Shown(size_t i, size_t j) const
    {
        if (!bPassword)
            return st.text.substr(i, j - i);
        std::string s;
        for (size_t k = i; k < j; k = CtlNextChar(st.text, k))
            s += st.chPassword;
        return s;
    }
    int Width(size_t i, size_t j) const
    {
        if (j <= i)
            return 0;
        const std::string s = Shown(i, j);
        SIZE sz{};
        GetTextExtentPoint32A(hdc, s.c_str(), static_cast<int>(s.size()), &sz);
        return sz.cx;
    }
    // ext[k] is the width of the bytes [i, i + k), for every k from 0 to j - i that falls
    // on a character boundary, measured in one pass.
    std::vector<int> Extents(size_t i, size_t j) const
    {
        std::vector<int> ext(j - i + 1, 0);
        if (j <= i)
            return ext;
        if (bPassword) {
            const int w = PasswordWidth();
            int x = 0;
            for (size_t k = i; k < j;) {
                const size_t kNext = CtlNextChar(st.text, k);
                x += w;
                for (size_t b = k + 1; b <= kNext; ++b)
                    ext[b - i] = x;
                k = kNext;
            }
            return ext;
        }
        std::vector<int> dx(j - i, 0);
        SIZE sz{};
        int nFit = 0;
        GetTextExtentExPointA(hdc, st.text.data() + i, static_cast<int>(j - i), -1, &nFit, dx.data(), &sz);
        for (size_t k = 1; k <= j - i; ++k)
            ext[k] = dx[k - 1];
        return ext;
    }
    int PasswordWidth() const
    {
        SIZE sz{};
        GetTextExtentPoint32A(hdc, &st.chPassword, 1, &sz);
        return sz.cx;
    }
};

// Breaks the text into lines: at each "\r\n", and when the field wraps, after the last space
// that still fits the width (or after the last character that fits, for a long word).
void EdLayout(HWND hWnd, EDITSTATE& st)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    st.nLineHeight = CtlLineHeight(st.hFont);
    st.lines.clear();
    if (!EdMulti(dwStyle)) {
        st.lines.push_back({0, st.text.size()});
        return;
    }
    const bool bWrap = EdWraps(dwStyle);
    const RECT rc = EdFormatRect(hWnd, st);
    const int cx = rc.right - rc.left;
    EDMEASURE m(hWnd, st);
    size_t i = 0;
    const std::string& t = st.text;
    for (;;) {
        size_t iHard = t.find("\r\n", i);
        const size_t iParaEnd = iHard == std::string::npos ? t.size() : iHard;
        size_t iLine = i;
        if (bWrap) {
            // One measure of the paragraph: a line's width is the difference of two extents.
            const std::vector<int> ext = m.Extents(i, iParaEnd);
            const auto width = [&](size_t a, size_t b) { return ext[b - i] - ext[a - i]; };
            while (iLine < iParaEnd && width(iLine, iParaEnd) > cx) {
                size_t iFit = CtlNextChar(t, iLine);   // at least one character per line
                for (size_t k = iFit; k < iParaEnd;) {
                    const size_t kNext = CtlNextChar(t, k);
                    if (width(iLine, kNext) > cx)
                        break;
                    iFit = kNext;
                    k = kNext;
                }
                // Prefer to break after a space inside the part that fits.
                size_t iBreak = iFit;
                for (size_t k = iFit; k > iLine; --k) {
                    if (t[k - 1] == ' ') {
                        iBreak = k;
                        break;
                    }
                }
                // Spaces at the break stay on the line that ends there.
                while (iBreak < iParaEnd && t[iBreak] == ' ')
                    ++iBreak;
                st.lines.push_back({iLine, iBreak});
                iLine = iBreak;
            }
        }
        if (iHard == std::string::npos) {
            st.lines.push_back({iLine, t.size()});
            return;
        }
        st.lines.push_back({iLine, iHard});
        i = iHard + 2;
    }
}

// The line holding offset i. An offset at a wrap belongs to the line it starts.
int EdLineOf(const EDITSTATE& st, size_t i)
{
    int n = 0;
    for (size_t k = 0; k < st.lines.size(); ++k) {
        if (st.lines[k].iStart > i)
            break;
        n = static_cast<int>(k);
    }
    return n;
}

// Where a line's text starts, in client pixels, before scrolling: the alignment's offset.
int EdLineX0(HWND hWnd, const EDITSTATE& st, const EDMEASURE& m, int nLine)
{
    const RECT rc = EdFormatRect(hWnd, st);
    const DWORD dwStyle = CtlStyle(hWnd);
    if ((dwStyle & (ES_CENTER | ES_RIGHT)) == 0)
        return rc.left;
    const EDITLINE& l = st.lines[static_cast<size_t>(nLine)];
    const int cxText = m.Width(l.iStart, l.iEnd);
    const int cxFree = std::max(0, static_cast<int>(rc.right - rc.left) - cxText);
    if ((dwStyle & ES_RIGHT) != 0)
        return rc.left + cxFree;
    return rc.left + cxFree / 2;
}

// The client position of the point before offset i (its line's top).
POINT EdPointOf(HWND hWnd, const EDITSTATE& st, const EDMEASURE& m, size_t i)
{
    const int nLine = EdLineOf(st, i);
    const EDITLINE& l = st.lines[static_cast<size_t>(nLine)];
    const RECT rc = EdFormatRect(hWnd, st);
    const int x = EdLineX0(hWnd, st, m, nLine) + m.Width(l.iStart, std::min(i, l.iEnd)) - st.xScroll;
    const int y = rc.top + (nLine - st.iTopLine) * st.nLineHeight;
    return POINT{x, y};
}

// The offset on a line nearest to a client x.
size_t EdOffsetInLine(HWND hWnd, const EDITSTATE& st, const EDMEASURE& m, int nLine, int x)
{
    const EDITLINE& l = st.lines[static_cast<size_t>(nLine)];
    const int xText = x - EdLineX0(hWnd, st, m, nLine) + st.xScroll;
    const std::vector<int> ext = m.Extents(l.iStart, l.iEnd);
    size_t iBest = l.iStart;
    int nPrev = 0;
    for (size_t k = l.iStart; k < l.iEnd;) {
        const size_t kNext = CtlNextChar(st.text, k);
        const int w = ext[kNext - l.iStart];
        // Past the middle of a character puts the caret after it.
        if (xText < (nPrev + w + 1) / 2)
            return k;
        iBest = kNext;
        nPrev = w;
        k = kNext;
    }
    return iBest;
}

size_t EdOffsetAt(HWND hWnd, const EDITSTATE& st, POINT pt)
{
    EDMEASURE m(hWnd, st);
    const RECT rc = EdFormatRect(hWnd, st);
    int nLine = st.iTopLine;
    if (pt.y >= rc.top)
        nLine += (pt.y - rc.top) / std::max(1, st.nLineHeight);
    else
        nLine -= 1 + (rc.top - pt.y - 1) / std::max(1, st.nLineHeight);
    nLine = std::clamp(nLine, 0, static_cast<int>(st.lines.size()) - 1);
    return EdOffsetInLine(hWnd, st, m, nLine, pt.x);
}

int EdVisibleLines(HWND hWnd, const EDITSTATE& st)
{
    const RECT rc = EdFormatRect(hWnd, st);
    return std::max(1, static_cast<int>(rc.bottom - rc.top) / std::max(1, st.nLineHeight));
}

void EdUpdateScrollBars(HWND hWnd, const EDITSTATE& st)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    if ((dwStyle & WS_VSCROLL) == 0)
        return;
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int>(st.lines.size()) - 1,
                  static_cast<UINT>(EdVisibleLines(hWnd, st)), st.iTopLine, 0};
    SetScrollInfo(hWnd, SB_VERT, &si, TRUE);
}

void EdPlaceCaret(HWND hWnd, const EDITSTATE& st)
{
    if (!st.bFocus)
        return;
    EDMEASURE m(hWnd, st);
    const POINT pt = EdPointOf(hWnd, st, m, st.iCaret);
    SetCaretPos(pt.x, pt.y);
}

// Scrolls so that the caret shows: sideways for a field that scrolls that way, by lines for a
// multi-line field.
void EdShowCaret(HWND hWnd, EDITSTATE& st)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const RECT rc = EdFormatRect(hWnd, st);
    const int xOld = st.xScroll;
    const int nTopOld = st.iTopLine;
    if (EdMulti(dwStyle)) {
        const int nLine = EdLineOf(st, st.iCaret);
        const int nVisible = EdVisibleLines(hWnd, st);
        if (nLine < st.iTopLine)
            st.iTopLine = nLine;
        else if (nLine >= st.iTopLine + nVisible)
            st.iTopLine = nLine - nVisible + 1;
    }
    if (!EdWraps(dwStyle)) {
        EDMEASURE m(hWnd, st);
        const int nLine = EdLineOf(st, st.iCaret);
        const EDITLINE& l = st.lines[static_cast<size_t>(nLine)];
        const int xText = EdLineX0(hWnd, st, m, nLine) + m.Width(l.iStart, st.iCaret);
        const int cx = rc.right - rc.left;
        // A quarter of the width at a time, so typing does not scroll on every key.
        if (xText - st.xScroll > rc.right - 1)
            st.xScroll = xText - rc.left - cx * 3 / 4;
        if (xText - st.xScroll < rc.left)
            st.xScroll = std::max(0, xText - rc.left - cx / 4);
        st.xScroll = std::max(0, st.xScroll);
    } else {
        st.xScroll = 0;
    }
    if (xOld != st.xScroll || nTopOld != st.iTopLine) {
        InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
        EdUpdateScrollBars(hWnd, st);
    }
    EdPlaceCaret(hWnd, st);
}

void EdRedraw(HWND hWnd)
{
    InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
}

void EdSetSel(HWND hWnd, EDITSTATE& st, size_t iAnchor, size_t iCaret)
{
    iAnchor = std::min(iAnchor, st.text.size());
    iCaret = std::min(iCaret, st.text.size());
    if (iAnchor != st.iAnchor || iCaret != st.iCaret)
        EdRedraw(hWnd);
    st.iAnchor = iAnchor;
    st.iCaret = iCaret;
    EdShowCaret(hWnd, st);
}

// Applies ES_UPPERCASE and ES_LOWERCASE to text on its way in.
void EdConvertCase(DWORD dwStyle, std::string& s)
{
    if ((dwStyle & ES_UPPERCASE) != 0)
        for (char& c : s)
            c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    else if ((dwStyle & ES_LOWERCASE) != 0)
        for (char& c : s)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The longest start of s, ending on a character boundary, of at most cb bytes.
size_t EdFitBytes(const std::string& s, size_t cb)
{
    if (cb >= s.size())
        return s.size();
    size_t n = 0;
    while (n < s.size()) {
        const size_t k = CtlNextChar(s, n);
        if (k > cb)
            break;
        n = k;
    }
    return n;
}

// Whether the text would still fit a field that does not scroll: one line within the width
// without ES_AUTOHSCROLL, the lines within the height for a multi-line field without
// ES_AUTOVSCROLL.
bool EdFitsWindow(HWND hWnd, EDITSTATE& st)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const RECT rc = EdFormatRect(hWnd, st);
    if (!EdMulti(dwStyle)) {
        if ((dwStyle & ES_AUTOHSCROLL) != 0)
            return true;
        EDMEASURE m(hWnd, st);
        return m.Width(0, st.text.size()) <= rc.right - rc.left;
    }
    if ((dwStyle & (ES_AUTOVSCROLL | WS_VSCROLL)) != 0)
        return true;
    return static_cast<int>(st.lines.size()) <= EdVisibleLines(hWnd, st);
}

enum class EDCHANGE { kTyped, kOther };

// Replaces the selection with ins as a user or EM_REPLACESEL would: within the text limit
// (cut to fit, with EN_MAXTEXT) and within a window that does not scroll; keeps the undo
// state when asked; then EN_UPDATE and EN_CHANGE. Answers whether anything changed. The
// parent's handlers may destroy the field: nothing touches st after the notifications.
bool EdReplaceSel(HWND hWnd, EDITSTATE& st, std::string ins, bool bCanUndo, EDCHANGE kind)
{
    const size_t iMin = EdMin(st);
    const size_t iMax = EdMax(st);
    EdConvertCase(CtlStyle(hWnd), ins);
    bool bMaxText = false;
    const size_t cbKept = st.text.size() - (iMax - iMin);
    const size_t cbRoom = cbKept >= st.cbLimit ? 0 : st.cbLimit - cbKept;
    if (ins.size() > cbRoom) {
        ins.resize(EdFitBytes(ins, cbRoom));
        bMaxText = true;
    }
    if (ins.empty() && iMin == iMax) {
        if (bMaxText)
            CtlNotifyParent(hWnd, EN_MAXTEXT);
        return false;
    }
    const std::string oldText = st.text;
    const size_t iOldAnchor = st.iAnchor;
    const size_t iOldCaret = st.iCaret;
    st.text.replace(iMin, iMax - iMin, ins);
    EdLayout(hWnd, st);
    if (!EdFitsWindow(hWnd, st)) {
        st.text = oldText;
        EdLayout(hWnd, st);
        CtlNotifyParent(hWnd, EN_MAXTEXT);
        return false;
    }
    const bool bJoin = kind == EDCHANGE::kTyped && st.bTypingRun && iMin == iMax;
    if (bCanUndo && !bJoin) {
        st.undoText = oldText;
        st.iUndoAnchor = iOldAnchor;
        st.iUndoCaret = iOldCaret;
        st.bCanUndo = true;
    }
    st.bTypingRun = kind == EDCHANGE::kTyped;
    st.bModified = true;
    st.iAnchor = st.iCaret = iMin + ins.size();
    st.xWanted = -1;
    EdRedraw(hWnd);
    EdUpdateScrollBars(hWnd, st);
    EdShowCaret(hWnd, st);
    if (bMaxText)
        CtlNotifyParent(hWnd, EN_MAXTEXT);
    if (!IsWindow(hWnd))
        return true;
    CtlNotifyParent(hWnd, EN_UPDATE);
    if (IsWindow(hWnd))
        CtlNotifyParent(hWnd, EN_CHANGE);
    return true;
}

void EdSetText(HWND hWnd, EDITSTATE& st, const char* psz)
{
    std::string s = psz != nullptr ? psz : "";
    const DWORD dwStyle = CtlStyle(hWnd);
    EdConvertCase(dwStyle, s);
    st.text = std::move(s);
    st.iAnchor = st.iCaret = 0;
    st.xScroll = 0;
    st.iTopLine = 0;
    st.bModified = false;
    st.bCanUndo = false;
    st.bTypingRun = false;
    st.xWanted = -1;
    EdLayout(hWnd, st);
    EdRedraw(hWnd);
    EdUpdateScrollBars(hWnd, st);
    EdPlaceCaret(hWnd, st);
}

void EdUndo(HWND hWnd, EDITSTATE& st)
{
    if (!st.bCanUndo)
        return;
    // Undoing swaps the two states, so a second undo redoes.
    std::swap(st.text, st.undoText);
    std::swap(st.iAnchor, st.iUndoAnchor);
    std::swap(st.iCaret, st.iUndoCaret);
    st.bTypingRun = false;
    st.bModified = true;
    EdLayout(hWnd, st);
    EdRedraw(hWnd);
    EdUpdateScrollBars(hWnd, st);
    EdShowCaret(hWnd, st);
    CtlNotifyParent(hWnd, EN_UPDATE);
    if (IsWindow(hWnd))
        CtlNotifyParent(hWnd, EN_CHANGE);
}

bool EdIsWordChar(char c)
{
    return c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

// The start of the word before i, and past the word (and the spaces after it) at i.
size_t EdWordLeft(const std::string& t, size_t i)
{
    while (i > 0 && !EdIsWordChar(t[i - 1]))
        --i;
    while (i > 0 && EdIsWordChar(t[i - 1]))
        --i;
    return i;
}

size_t EdWordRight(const std::string& t, size_t i)
{
    while (i < t.size() && EdIsWordChar(t[i]))
        ++i;
    while (i < t.size() && !EdIsWordChar(t[i]))
        ++i;
    return i;
}

// One step left or right, over a "\r\n" as one.
size_t EdStepLeft(const std::string& t, size_t i)
{
    if (i >= 2 && t[i - 2] == '\r' && t[i - 1] == '\n')
        return i - 2;
    return CtlPrevChar(t, i);
}

size_t EdStepRight(const std::string& t, size_t i)
{
    if (i + 1 < t.size() && t[i] == '\r' && t[i + 1] == '\n')
        return i + 2;
    return CtlNextChar(t, i);
}

// Moves the caret to i, extending the selection when Shift is down.
void EdMoveTo(HWND hWnd, EDITSTATE& st, size_t i, bool bExtend, bool bKeepColumn)
{
    if (!bKeepColumn)
        st.xWanted = -1;
    st.bTypingRun = false;
    EdSetSel(hWnd, st, bExtend ? st.iAnchor : i, i);
}

size_t EdLineStep(HWND hWnd, EDITSTATE& st, int nDelta)
{
    EDMEASURE m(hWnd, st);
    const POINT pt = EdPointOf(hWnd, st, m, st.iCaret);
    if (st.xWanted < 0)
        st.xWanted = pt.x + st.xScroll;
    const int nLine = std::clamp(EdLineOf(st, st.iCaret) + nDelta, 0, static_cast<int>(st.lines.size()) - 1);
    return EdOffsetInLine(hWnd, st, m, nLine, st.xWanted - st.xScroll);
}

void EdKeyDown(HWND hWnd, EDITSTATE& st, WPARAM vk)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const bool bShift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool bCtrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool bMulti = EdMulti(dwStyle);
    const std::string& t = st.text;
    switch (vk) {
    case VK_LEFT:
        if (!bShift && st.iAnchor != st.iCaret && !bCtrl) {
            EdMoveTo(hWnd, st, EdMin(st), false, false);
            return;
        }
        EdMoveTo(hWnd, st, bCtrl ? EdWordLeft(t, st.iCaret) : EdStepLeft(t, st.iCaret), bShift, false);
        return;
    case VK_RIGHT:
        if (!bShift && st.iAnchor != st.iCaret && !bCtrl) {
            EdMoveTo(hWnd, st, EdMax(st), false, false);
            return;
        }
        EdMoveTo(hWnd, st, bCtrl ? EdWordRight(t, st.iCaret) : EdStepRight(t, st.iCaret), bShift, false);
        return;
    case VK_UP:
    case VK_DOWN:
        // A single-line field takes up and down as left and right.
        if (!bMulti) {
            EdKeyDown(hWnd, st, vk == VK_UP ? VK_LEFT : VK_RIGHT);
            return;
        }
        EdMoveTo(hWnd, st, EdLineStep(hWnd, st, vk == VK_UP ? -1 : 1), bShift, true);
        return;
    case VK_PRIOR:
    case VK_NEXT: {
        if (!bMulti)
            return;
        const int nPage = std::max(1, EdVisibleLines(hWnd, st) - 1);
        EdMoveTo(hWnd, st, EdLineStep(hWnd, st, vk == VK_PRIOR ? -nPage : nPage), bShift, true);
        return;
    }
    case VK_HOME:
        if (bCtrl || !bMulti) {
            EdMoveTo(hWnd, st, 0, bShift, false);
            return;
        }
        EdMoveTo(hWnd, st, st.lines[static_cast<size_t>(EdLineOf(st, st.iCaret))].iStart, bShift, false);
        return;
    case VK_END:
        if (bCtrl || !bMulti) {
            EdMoveTo(hWnd, st, t.size(), bShift, false);
            return;
        }
        EdMoveTo(hWnd, st, st.lines[static_cast<size_t>(EdLineOf(st, st.iCaret))].iEnd, bShift, false);
        return;
    case VK_INSERT:
        if (bCtrl != bShift)   // Ctrl+Insert copies, Shift+Insert pastes
            SendMessageA(hWnd, bCtrl ? WM_COPY : WM_PASTE, 0, 0);
        return;
    case VK_DELETE:
        if (bShift && !bCtrl) {   // Shift+Delete cuts
            SendMessageA(hWnd, WM_CUT, 0, 0);
            return;
        }
        if ((dwStyle & ES_READONLY) != 0) {
            MessageBeep(0);
            return;
        }
        if (st.iAnchor == st.iCaret) {
            if (st.iCaret >= t.size())
                return;
            st.iAnchor = EdStepRight(t, st.iCaret);
        }
        EdReplaceSel(hWnd, st, "", true, EDCHANGE::kOther);
        return;
    default:
        return;
    }
}

// Puts the selection on the clipboard as CF_TEXT. A password field gives nothing away, and an
// empty selection leaves the clipboard as it was. Answers whether the clipboard took the text.
bool EdCopy(HWND hWnd, const EDITSTATE& st)
{
    if ((CtlStyle(hWnd) & ES_PASSWORD) != 0 || st.iAnchor == st.iCaret)
        return false;
    const size_t iMin = EdMin(st);
    const size_t cb = EdMax(st) - iMin;
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, cb + 1);
    if (hMem == nullptr)
        return false;
    auto* p = static_cast<char*>(GlobalLock(hMem));
    std::memcpy(p, st.text.data() + iMin, cb);
    p[cb] = '\0';
    GlobalUnlock(hMem);
    if (!OpenClipboard(hWnd)) {
        GlobalFree(hMem);
        return false;
    }
    EmptyClipboard();
    const bool bTaken = SetClipboardData(CF_TEXT, hMem) != nullptr;
    CloseClipboard();
    if (!bTaken)
        GlobalFree(hMem);
    return bTaken;
}

// Replaces the selection with the clipboard's CF_TEXT. A single-line field takes the text up
// to its first line end, as it cannot hold more than one line.
void EdPaste(HWND hWnd, EDITSTATE& st)
{
    if (!OpenClipboard(hWnd))
        return;
    std::string text;
    bool bHave = false;
    if (HANDLE hMem = GetClipboardData(CF_TEXT); hMem != nullptr) {
        if (const auto* p = static_cast<const char*>(GlobalLock(hMem)); p != nullptr) {
            text.assign(p, strnlen(p, GlobalSize(hMem)));
            GlobalUnlock(hMem);
            bHave = true;
        }
    }
    CloseClipboard();
    if (!bHave)
        return;
    if (!EdMulti(CtlStyle(hWnd)))
        text.resize(std::min(text.size(), text.find_first_of("\r\n")));
    st.bTypingRun = false;
    EdReplaceSel(hWnd, st, std::move(text), true, EDCHANGE::kOther);
}

void EdChar(HWND hWnd, EDITSTATE& st, WPARAM ch)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const bool bMulti = EdMulti(dwStyle);
    // Control characters that edit: Backspace, Enter and Tab in a multi-line field, Ctrl+Z,
    // and the clipboard's Ctrl+C, Ctrl+X and Ctrl+V.
    if (ch == 0x1A) {
        EdUndo(hWnd, st);
        return;
    }
    if (ch == 0x01) {   // Ctrl+A selects everything
        EdSetSel(hWnd, st, 0, st.text.size());
        return;
    }
    if (ch == 0x03 || ch == 0x18 || ch == 0x16) {   // Ctrl+C, Ctrl+X, Ctrl+V
        SendMessageA(hWnd, ch == 0x03 ? WM_COPY : ch == 0x18 ? WM_CUT : WM_PASTE, 0, 0);
        return;
    }
    const bool bBack = ch == VK_BACK;
    const bool bNewLine = ch == '\r' && bMulti;
    const bool bTab = ch == '\t' && bMulti;
    if (ch < 0x20 && !bBack && !bNewLine && !bTab)
        return;
    if (ch == 0x7F)
        return;   // Ctrl+Backspace
    if ((dwStyle & ES_READONLY) != 0) {
        MessageBeep(0);
        return;
    }
    if (bBack) {
        if (st.iAnchor == st.iCaret) {
            if (st.iCaret == 0)
                return;
            st.iAnchor = EdStepLeft(st.text, st.iCaret);
            std::swap(st.iAnchor, st.iCaret);
        }
        EdReplaceSel(hWnd, st, "", true, EDCHANGE::kOther);
        return;
    }
    if ((dwStyle & ES_NUMBER) != 0 && (ch < '0' || ch > '9')) {
        MessageBeep(0);
        return;
    }
    std::string s;
    if (bNewLine)
        s = "\r\n";
    else
        CtlAppendChar(s, static_cast<UINT>(ch));
    EdReplaceSel(hWnd, st, s, true, EDCHANGE::kTyped);
}

void EdPaint(HWND hWnd, HDC hdc, EDITSTATE& st)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const bool bEnabled = IsWindowEnabled(hWnd) != FALSE;
    const bool bStatic = (dwStyle & ES_READONLY) != 0 || !bEnabled;
    HBRUSH hbr = CtlColorBrush(hWnd, hdc, bStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    FillRect(hdc, &rcClient, hbr);
    const COLORREF crText = bEnabled ? GetTextColor(hdc) : CtlGrayText();
    const RECT rc = EdFormatRect(hWnd, st);
    HGDIOBJ hOld = SelectObject(hdc, CtlFontOrDefault(st.hFont));
    SetBkMode(hdc, TRANSPARENT);
    const bool bShowSel = st.iAnchor != st.iCaret && (st.bFocus || (dwStyle & ES_NOHIDESEL) != 0);
    const size_t iSel0 = EdMin(st);
    const size_t iSel1 = EdMax(st);
    EDMEASURE m(hWnd, st);
    const int nLast = std::min(static_cast<int>(st.lines.size()), st.iTopLine + EdVisibleLines(hWnd, st) + 1);
    for (int n = st.iTopLine; n < nLast; ++n) {
        const EDITLINE& l = st.lines[static_cast<size_t>(n)];
        const int y = rc.top + (n - st.iTopLine) * st.nLineHeight;
        const int x0 = EdLineX0(hWnd, st, m, n) - st.xScroll;
        // Up to three runs: before, inside and after the selection.
        const size_t cuts[4] = {l.iStart, std::clamp(iSel0, l.iStart, l.iEnd), std::clamp(iSel1, l.iStart, l.iEnd),
                                l.iEnd};
        for (int r = 0; r < 3; ++r) {
            if (cuts[r + 1] <= cuts[r])
                continue;
            const bool bSel = bShowSel && r == 1;
            const std::string s = m.Shown(cuts[r], cuts[r + 1]);
            const int x = x0 + m.Width(l.iStart, cuts[r]);
            const RECT rcRun{std::max<LONG>(x, rc.left), y, std::min<LONG>(x + m.Width(cuts[r], cuts[r + 1]), rc.right),
                             y + st.nLineHeight};
            if (bSel)
                FillRect(hdc, &rcRun, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, bSel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : crText);
            ExtTextOutA(hdc, x, y, ETO_CLIPPED, &rc, s.c_str(), static_cast<UINT>(s.size()), nullptr);
        }
    }
    SelectObject(hdc, hOld);
}

void EdScrollLines(HWND hWnd, EDITSTATE& st, int nDelta)
{
    const int nMaxTop = std::max(0, static_cast<int>(st.lines.size()) - 1);
    const int nTop = std::clamp(st.iTopLine + nDelta, 0, nMaxTop);
    if (nTop == st.iTopLine)
        return;
    st.iTopLine = nTop;
    EdRedraw(hWnd);
    EdUpdateScrollBars(hWnd, st);
    EdPlaceCaret(hWnd, st);
}

LRESULT EdVScroll(HWND hWnd, EDITSTATE& st, WPARAM wParam)
{
    const int nPage = std::max(1, EdVisibleLines(hWnd, st) - 1);
    const int nBefore = st.iTopLine;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: EdScrollLines(hWnd, st, -1); break;
    case SB_LINEDOWN: EdScrollLines(hWnd, st, 1); break;
    case SB_PAGEUP: EdScrollLines(hWnd, st, -nPage); break;
    case SB_PAGEDOWN: EdScrollLines(hWnd, st, nPage); break;
    case SB_TOP: EdScrollLines(hWnd, st, -st.iTopLine); break;
    case SB_BOTTOM: EdScrollLines(hWnd, st, static_cast<int>(st.lines.size())); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: EdScrollLines(hWnd, st, static_cast<SHORT>(HIWORD(wParam)) - st.iTopLine); break;
    default: break;
    }
    return st.iTopLine - nBefore;
}

LRESULT EdGetLine(const EDITSTATE& st, DWORD dwStyle, WPARAM nLine, LPARAM lParam)
{
    auto* psz = reinterpret_cast<char*>(lParam);
    if (psz == nullptr)
        return 0;
    // The buffer's size comes in its first word.
    WORD cbBuf = 0;
    std::memcpy(&cbBuf, psz, sizeof cbBuf);
    const size_t n = EdMulti(dwStyle) ? static_cast<size_t>(nLine) : 0;
    if (n >= st.lines.size())
        return 0;
    const EDITLINE& l = st.lines[n];
    const size_t cb = std::min<size_t>(l.iEnd - l.iStart, cbBuf);
    std::memcpy(psz, st.text.data() + l.iStart, cb);
    // The line is copied without a terminator, but one is added when there is room.
    if (cb < cbBuf)
        psz[cb] = '\0';
    return static_cast<LRESULT>(cb);
}

// EM_LINELENGTH: the length of the line holding character i; for -1, the characters of the
// selection's lines that are not selected.
LRESULT EdLineLength(const EDITSTATE& st, DWORD dwStyle, WPARAM wParam)
{
    if (static_cast<int>(wParam) != -1) {
        const size_t i = std::min<size_t>(wParam, st.text.size());
        const EDITLINE& l = st.lines[static_cast<size_t>(EdLineOf(st, i))];
        return static_cast<LRESULT>(l.iEnd - l.iStart);
    }
    if (st.iAnchor == st.iCaret) {
        const EDITLINE& l = st.lines[static_cast<size_t>(EdLineOf(st, st.iCaret))];
        return static_cast<LRESULT>(l.iEnd - l.iStart);
    }
    const EDITLINE& first = st.lines[static_cast<size_t>(EdLineOf(st, EdMin(st)))];
    const EDITLINE& last = st.lines[static_cast<size_t>(EdLineOf(st, EdMax(st)))];
    return static_cast<LRESULT>((EdMin(st) - first.iStart) + (last.iEnd - std::min(EdMax(st), last.iEnd)));
}

void EdFocus(HWND hWnd, EDITSTATE& st, bool bGain)
{
    st.bFocus = bGain;
    if (bGain) {
        CreateCaret(hWnd, nullptr, 1, st.nLineHeight);
        EdPlaceCaret(hWnd, st);
        ShowCaret(hWnd);
    } else {
        DestroyCaret();
        if (st.bMouseSel && GetCapture() == hWnd)
            ReleaseCapture();
        st.bMouseSel = false;
    }
    EdRedraw(hWnd);
    CtlNotifyParent(hWnd, bGain ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT EdMouse(HWND hWnd, EDITSTATE& st, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (uMsg) {
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hWnd) {
            SetFocus(hWnd);
            if (!IsWindow(hWnd))
                return 0;
        }
        const size_t i = EdOffsetAt(hWnd, st, pt);
        st.bTypingRun = false;
        st.xWanted = -1;
        EdSetSel(hWnd, st, (wParam & MK_SHIFT) != 0 ? st.iAnchor : i, i);
        SetCapture(hWnd);
        st.bMouseSel = true;
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st.bMouseSel && GetCapture() == hWnd)
            EdSetSel(hWnd, st, st.iAnchor, EdOffsetAt(hWnd, st, pt));
        return 0;
    case WM_LBUTTONUP:
        if (st.bMouseSel) {
            st.bMouseSel = false;
            if (GetCapture() == hWnd)
                ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        // A double click selects the word under the pointer.
        const size_t i = EdOffsetAt(hWnd, st, pt);
        size_t a = i;
        size_t b = i;
        while (a > 0 && EdIsWordChar(st.text[a - 1]))
            --a;
        while (b < st.text.size() && EdIsWordChar(st.text[b]))
            ++b;
        EdSetSel(hWnd, st, a, b);
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT EdDlgCode(HWND hWnd, LPARAM lParam)
{
    LRESULT lr = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    const DWORD dwStyle = CtlStyle(hWnd);
    if (!EdMulti(dwStyle))
        return lr;
    lr |= DLGC_WANTALLKEYS;
    // Enter without ES_WANTRETURN, Escape and Tab still belong to the dialog.
    const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN) {
        if ((pMsg->wParam == VK_RETURN && (dwStyle & ES_WANTRETURN) == 0) || pMsg->wParam == VK_ESCAPE ||
            pMsg->wParam == VK_TAB)
            lr &= ~DLGC_WANTALLKEYS;
    }
    return lr;
}

LRESULT EdSetSelMsg(HWND hWnd, EDITSTATE& st, WPARAM wParam, LPARAM lParam)
{
    const auto nStart = static_cast<int>(static_cast<LONG_PTR>(wParam));
    const auto nEnd = static_cast<int>(lParam);
    st.bTypingRun = false;
    st.xWanted = -1;
    if (nStart == -1) {
        EdSetSel(hWnd, st, st.iCaret, st.iCaret);
        return 0;
    }
    const size_t n = st.text.size();
    const size_t iStart = nStart < 0 ? n : std::min<size_t>(static_cast<size_t>(nStart), n);
    const size_t iEnd = nEnd < 0 ? n : std::min<size_t>(static_cast<size_t>(nEnd), n);
    // Offsets inside a character move to its start, so the selection never splits one.
    const auto align = [&](size_t i) {
        while (i > 0 && i < n && (static_cast<unsigned char>(st.text[i]) & 0xC0) == 0x80)
            --i;
        return i;
    };
    EdSetSel(hWnd, st, align(iStart), align(iEnd));
    return 0;
}

LRESULT EdMessage(HWND hWnd, EDITSTATE& st, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    switch (uMsg) {
    case WM_CREATE: {
        const auto* pcs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // A multi-line field never scrolls sideways when it wraps; ES_PASSWORD is single-line.
        if (EdMulti(dwStyle) && (dwStyle & ES_PASSWORD) != 0)
            SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(dwStyle & ~ES_PASSWORD));
        EdSetText(hWnd, st, pcs != nullptr && pcs->lpszName != nullptr && !IS_INTRESOURCE(pcs->lpszName)
                                 ? pcs->lpszName
                                 : "");
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        if (hdc != nullptr)
            EdPaint(hWnd, hdc, st);
        EndPaint(hWnd, &ps);
        CtlDrawNonClient(hWnd);
        return 0;
    }
    case WM_PRINTCLIENT:
        EdPaint(hWnd, reinterpret_cast<HDC>(wParam), st);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        EdLayout(hWnd, st);
        EdUpdateScrollBars(hWnd, st);
        EdShowCaret(hWnd, st);
        EdRedraw(hWnd);
        return 0;
    case WM_SETTEXT:
        EdSetText(hWnd, st, reinterpret_cast<LPCSTR>(lParam));
        // A multi-line field tells nobody of text set this way; a single-line one does.
        if (!EdMulti(dwStyle)) {
            CtlNotifyParent(hWnd, EN_UPDATE);
            if (IsWindow(hWnd))
                CtlNotifyParent(hWnd, EN_CHANGE);
        }
        return TRUE;
    case WM_GETTEXT: {
        auto* psz = reinterpret_cast<char*>(lParam);
        if (psz == nullptr || wParam == 0)
            return 0;
        const size_t cb = EdFitBytes(st.text, static_cast<size_t>(wParam) - 1);
        std::memcpy(psz, st.text.data(), cb);
        psz[cb] = '\0';
        return static_cast<LRESULT>(cb);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(st.text.size());
    case WM_SETFONT:
        st.hFont = reinterpret_cast<HFONT>(wParam);
        EdLayout(hWnd, st);
        if (st.bFocus) {
            DestroyCaret();
            CreateCaret(hWnd, nullptr, 1, st.nLineHeight);
            ShowCaret(hWnd);
        }
        EdShowCaret(hWnd, st);
        if (LOWORD(lParam) != 0)
            EdRedraw(hWnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st.hFont);
    case WM_ENABLE:
        EdRedraw(hWnd);
        return 0;
    case WM_SETFOCUS:
        EdFocus(hWnd, st, true);
        return 0;
    case WM_KILLFOCUS:
        EdFocus(hWnd, st, false);
        return 0;
    case WM_GETDLGCODE:
        return EdDlgCode(hWnd, lParam);
    case WM_CHAR:
        EdChar(hWnd, st, wParam);
        return 0;
    case WM_KEYDOWN:
        EdKeyDown(hWnd, st, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
        return EdMouse(hWnd, st, uMsg, wParam, lParam);
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hWnd)
            st.bMouseSel = false;
        return 0;
    case WM_VSCROLL:
        EdVScroll(hWnd, st, wParam);
        return 0;
    case WM_MOUSEWHEEL:
        if (!EdMulti(dwStyle))
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        EdScrollLines(hWnd, st, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelLines);
        return 0;
    case WM_NCLBUTTONDOWN:
        if (CtlNcScrollPress(hWnd, static_cast<int>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_CLEAR:
        if ((dwStyle & ES_READONLY) == 0 && st.iAnchor != st.iCaret)
            EdReplaceSel(hWnd, st, "", true, EDCHANGE::kOther);
        return 0;
    case WM_COPY:
        EdCopy(hWnd, st);
        return 0;
    case WM_CUT:
        if (EdCopy(hWnd, st) && (dwStyle & ES_READONLY) == 0)
            EdReplaceSel(hWnd, st, "", true, EDCHANGE::kOther);
        return 0;
    case WM_PASTE:
        if ((dwStyle & ES_READONLY) == 0)
            EdPaste(hWnd, st);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (!st.bCanUndo)
            return FALSE;
        EdUndo(hWnd, st);
        return TRUE;
    case EM_CANUNDO:
        return st.bCanUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        st.bCanUndo = false;
        st.bTypingRun = false;
        return 0;
    case EM_GETSEL: {
        const auto iMin = static_cast<DWORD>(EdMin(st));
        const auto iMax = static_cast<DWORD>(EdMax(st));
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = iMin;
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = iMax;
        if (iMin > 0xFFFF || iMax > 0xFFFF)
            return -1;
        return MAKELONG(iMin, iMax);
    }
    case EM_SETSEL:
        return EdSetSelMsg(hWnd, st, wParam, lParam);
    case EM_REPLACESEL:
        st.bTypingRun = false;
        EdReplaceSel(hWnd, st, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "", wParam != 0, EDCHANGE::kOther);
        return 0;
    case EM_LIMITTEXT: {
        size_t cb = static_cast<size_t>(static_cast<UINT>(wParam));
        if (cb == 0)
            cb = EdMulti(dwStyle) ? kMaxMultiLimit : kMaxSingleLimit;
        st.cbLimit = cb;
        return 0;
    }
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(st.cbLimit);
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(st.lines.size());
    case EM_LINEINDEX: {
        const int n = static_cast<int>(wParam) == -1 ? EdLineOf(st, st.iCaret) : static_cast<int>(wParam);
        if (n < 0 || n >= static_cast<int>(st.lines.size()))
            return -1;
        return static_cast<LRESULT>(st.lines[static_cast<size_t>(n)].iStart);
    }
    case EM_LINELENGTH:
        return EdLineLength(st, dwStyle, wParam);
    case EM_LINEFROMCHAR:
        if (static_cast<int>(wParam) == -1)
            return EdLineOf(st, st.iAnchor != st.iCaret ? EdMin(st) : st.iCaret);
        return EdLineOf(st, std::min<size_t>(wParam, st.text.size()));
    case EM_GETLINE:
        return EdGetLine(st, dwStyle, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE:
        return EdMulti(dwStyle) ? st.iTopLine : 0;
    case EM_LINESCROLL:
        if (!EdMulti(dwStyle))
            return FALSE;
        EdScrollLines(hWnd, st, static_cast<int>(lParam));
        return TRUE;
    case EM_SCROLL: {
        if (!EdMulti(dwStyle))
            return FALSE;
        const LRESULT n = EdVScroll(hWnd, st, wParam);
        return MAKELONG(static_cast<WORD>(n), TRUE);
    }
    case EM_SCROLLCARET:
        EdShowCaret(hWnd, st);
        return TRUE;
    case EM_GETMODIFY:
        return st.bModified ? TRUE : FALSE;
    case EM_SETMODIFY:
        st.bModified = wParam != 0;
        return 0;
    case EM_SETREADONLY: {
        const DWORD dwNew = wParam != 0 ? (dwStyle | ES_READONLY) : (dwStyle & ~ES_READONLY);
        SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(dwNew));
        EdRedraw(hWnd);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
        if (EdMulti(dwStyle))
            return 0;
        const DWORD dwNew = wParam != 0 ? (dwStyle | ES_PASSWORD) : (dwStyle & ~ES_PASSWORD);
        if (wParam != 0)
            st.chPassword = static_cast<char>(wParam);
        SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(dwNew));
        EdLayout(hWnd, st);
        EdShowCaret(hWnd, st);
        EdRedraw(hWnd);
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return (dwStyle & ES_PASSWORD) != 0 ? static_cast<unsigned char>(st.chPassword) : 0;
    case EM_GETRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = EdFormatRect(hWnd, st);
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (lParam == 0) {
            st.bHaveRect = false;
        } else {
            st.bHaveRect = true;
            st.rcFormat = *reinterpret_cast<const RECT*>(lParam);
        }
        EdLayout(hWnd, st);
        EdShowCaret(hWnd, st);
        if (uMsg == EM_SETRECT)
            EdRedraw(hWnd);
        return 0;
    case EM_POSFROMCHAR: {
        const size_t i = static_cast<size_t>(wParam);
        if (i > st.text.size())
            return -1;
        EDMEASURE m(hWnd, st);
        const POINT pt = EdPointOf(hWnd, st, m, i);
        return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    }
    case EM_CHARFROMPOS: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const size_t i = EdOffsetAt(hWnd, st, pt);
        return MAKELONG(static_cast<WORD>(i), static_cast<WORD>(EdLineOf(st, i)));
    }
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK CtlEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (CtlStateLifetime<EDITSTATE>(hWnd, uMsg))
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    auto* pSt = CtlState<EDITSTATE>(hWnd);
    if (pSt == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return EdMessage(hWnd, *pSt, uMsg, wParam, lParam);
}
