// elements.cpp: the help assistant's elements: which window each id is, and the lookup of
// element names in the tables of the language resource library.
#include "core/elements.h"

#include "bars/linkseams.h"
#include "core/app.h"
#include "frame/seams.h"
#include "frame/mainservices.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <string>

namespace {

// Turns numeric ids of interface elements into live window handles, and the names that requests
// spell into ids. The window lookup asks the current document window's record, the main window or
// the bars afresh on each call and keeps no handle. The name lookup works apart from it, on a
// binary table loaded from a resource and released before the answer. That table starts with a
// 16-bit entry count, then holds pairs of name offset and id; the names are zero-terminated and
// their offsets count from the table's start.
constexpr size_t kTableHeader = 2;    // the 16-bit entry count
constexpr size_t kTableEntry = 4;     // 16-bit name offset, 16-bit element id
constexpr int kElementKindAnswer = 4;

// Puts the low byte first and reads byte by byte, so p needs no alignment: the bytes 90 01 give
// 0x0190, which is 400.
WORD ElmReadU16(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// The window a field of the current document window's record holds.
HWND ElmDocField(HWND DOCWNDINFO::*pField)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->*pField : nullptr;
}

}  // namespace

HWND AppHelpElementWindow(UINT uId)
{
    HWND hWnd = nullptr;
    switch (uId) {
    case kElementDocWindow: hWnd = ElmDocField(&DOCWNDINFO::frameWnd); break;
    case kElementPane: hWnd = ElmDocField(&DOCWNDINFO::paneWnd); break;
    case kElementGroupView: hWnd = ElmDocField(&DOCWNDINFO::groupView); break;
    case kElementHorizontalBar: hWnd = ElmDocField(&DOCWNDINFO::hBar); break;
    case kElementVerticalBar: hWnd = ElmDocField(&DOCWNDINFO::vBar); break;
    case kElementFeatureBar: hWnd = ElmDocField(&DOCWNDINFO::featureBarArea); break;
    case kElementRowIndicator: hWnd = ElmDocField(&DOCWNDINFO::rowIndicator); break;
    case kElementColumnIndicator: hWnd = ElmDocField(&DOCWNDINFO::columnIndicator); break;
    case kElementRuler: hWnd = ElmDocField(&DOCWNDINFO::rulerFrame); break;
    case kElementMainWindow: hWnd = g_hWndMain; break;
    case kElementMdiClient: hWnd = FrmMdiClient(); break;
    case kElementAppBar: hWnd = BarAppBarWindow(); break;
    default:
        // An id in the range becomes a zero-based index, so 442 asks for control 2. Any other id,
        // the caret's 413 included, leaves the handle null.
        if (uId >= kElementFeatureControlFirst && uId <= kElementFeatureControlLast)
            hWnd = BarFeatureBarControl(static_cast<int>(uId - kElementFeatureControlFirst));
        break;
    }
    // A stored handle can outlive its window, so only one that still names a window is answered.
    return hWnd != nullptr && IsWindow(hWnd) ? hWnd : nullptr;
}

DWORD AppLookupElementName(LPCWSTR16* ppText, UINT uGroup)
{
    if (ppText == nullptr || *ppText == nullptr)
        return kElementNotFound;
    // The word and how it ends.
    const LPCWSTR16 pText = *ppText;
    size_t cch = 0;
    while (pText[cch] != 0)
        ++cch;
    size_t cchWord = cch;
    int nKind = kElementWordAtEnd;
    for (size_t i = 0; i < cch; ++i) {
        if (pText[i] == '.') {
            cchWord = i;
            nKind = kElementWordPart;
            break;
        }
    }
    // A blank counts only when the text has no '.' at all: "a b.c" yields the word "a b" as a
    // part, not "a".
    if (nKind == kElementWordAtEnd) {
        for (size_t i = 0; i < cch; ++i) {
            if (pText[i] == ' ') {
                cchWord = i;
                nKind = kElementWordBlank;
                break;
            }
        }
    }
    std::string strWord;
    for (size_t i = 0; i < cchWord; ++i)
        strWord += static_cast<char>(pText[i] < 0x80 ? pText[i] : '?');

    DWORD cbTable = 0;
    auto* pTable = static_cast<BYTE*>(WresLoadData(kWresElementNamesType, uGroup, &cbTable));
    if (pTable == nullptr)
        return kElementNotFound;
    DWORD dwAnswer = kElementNotFound;
    const WORD cEntries = cbTable >= kTableHeader ? ElmReadU16(pTable) : 0;
    // The count includes the skipped entry 0: a count of 3 compares entries 1 and 2, at offsets 6
    // and 10.
    for (WORD i = 1; i < cEntries; ++i) {
        const size_t iEntry = kTableHeader + size_t(i) * kTableEntry;
        if (iEntry + kTableEntry > cbTable)
            break;
        const WORD wOffset = ElmReadU16(pTable + iEntry);
        const WORD wValue = ElmReadU16(pTable + iEntry + 2);
        // A name outside the table, or one that runs off its end, ends the search.
        if (wOffset >= cbTable)
            break;
        const auto* pszName = reinterpret_cast<const char*>(pTable + wOffset);
        const size_t cchMax = cbTable - wOffset;
        const size_t cchName = strnlen(pszName, cchMax);
        // No terminator was found before the table's end.
        if (cchName == cchMax)
            break;
        if (strWord.size() == cchName && strWord.compare(0, cchName, pszName, cchName) == 0) {
            // Id 401 followed by a '.' answers 0x01910002.
            dwAnswer = (DWORD(wValue) << 16) | DWORD(nKind);
            *ppText = pText + cchWord + (nKind == kElementWordAtEnd ? 0 : 1);
            break;
        }
    }
    WresFreeData(pTable);
    return dwAnswer;
}

int AppElementKindIsPart(int nKind, BOOL* pfPart)
{
    if (pfPart != nullptr)
        *pfPart = nKind == kElementWordPart;
    return kElementKindAnswer;
}
