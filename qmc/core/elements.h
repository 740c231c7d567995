// elements.h: the user-interface elements the help assistant asks about: their ids, the window
// each one is, and the element names that its requests spell (the element-name tables).
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The help assistant's element ids (410 and 413 are the assistant's; the rest are the program's).
enum : UINT {
    kElementDocWindow = 400,
    kElementPane = 401,
    kElementGroupView = 402,
    kElementHorizontalBar = 403,
    kElementVerticalBar = 404,
    kElementFeatureBar = 405,
    kElementRowIndicator = 406,
    kElementColumnIndicator = 407,
    kElementMainWindow = 410,
    kElementMdiClient = 411,
    kElementCaret = 413,
    kElementRuler = 420,
    kElementAppBar = 430,
    kElementFeatureControlFirst = 440,   // the shown feature bar's controls by index, 440 to 455
    kElementFeatureControlLast = 455,
};
// The element group of the program's windows (the resource number of its name table).
inline constexpr UINT kElementGroupWindows = 1;

// AppLookupElementName's kinds: how the request's word ended.
enum : int {
    kElementWordAtEnd = 0,
    kElementWordBlank = 1,    // a blank follows: a whole element
    kElementWordPart = 2,     // a '.' follows: a part of the element comes next
};
inline constexpr DWORD kElementNotFound = 0xFFFF0000;

// The window of an element of the current document window or the main window; null when it
// does not exist now (the caret has no window of its own and answers null).
[[nodiscard]] HWND AppHelpElementWindow(UINT uId);

// Reads the first word of *ppText (16-bit): to the first '.' (kind 2), else the first blank
// (kind 1), else the end (kind 0), and compares it, as 8-bit text and case-sensitively, with
// the names of entries 1 and up of group uGroup's name table. A match answers (id << 16) | kind
// and moves *ppText past the separator (to the terminator when there was none); no match, or
// no table, answers kElementNotFound and leaves *ppText alone. An entry whose name lies outside
// the table ends the search.
DWORD AppLookupElementName(LPCWSTR16* ppText, UINT uGroup);
// Whether a lookup's kind names a part of an element: *pfPart, and the answer 4.
int AppElementKindIsPart(int nKind, BOOL* pfPart);
