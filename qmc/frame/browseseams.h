// browseseams.h: the browse-by control of a document window, whose kind the browse commands
// read, until the frame's control is built.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// What the browse-by control browses by: 0 pages, 1 tables, 2 boxes, 3 footnotes, 4 endnotes,
// 5 headings, 6 go-to history, 7 comments, 8 text boxes, 9 bookmarks, 10 image boxes,
// 11 equation boxes, 12 subdocuments, 13 redline, 14 strikeout.
inline constexpr WORD kFrmBrowseKinds = 15;

// The control's record, kept in the window data (GWLP_USERDATA) of DOCWNDINFO::browseControl.
struct FRMBROWSECTL {
    WORD wKind;                // 0 to kFrmBrowseKinds - 1
};

// SEAM: the browse-by kind of the window's control: its record's kind, or -1 when the window has
// no control, the control no record, or the record a kind outside 0 to 14. The frame will make
// the control with the window and keep its record as the user picks a kind.
[[nodiscard]] int FrmBrowseKind(const DOCWNDINFO* pInfo);
