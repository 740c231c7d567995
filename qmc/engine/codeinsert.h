// codeinsert.h: the records of a code insertion: CODEPROPS, the insertion properties of a code
// word (where it takes effect, its rank among codes at one position, its handlers), and
// CODEINSERT, the working record of one insertion that the driver, the handlers, the record
// builder and the page-text routines share.
#pragma once

#include "platform/win/wintypes.h"

struct CODEINSERT;
struct CODEPROPS;

// A hook the caller of EngInsertCode hands to the insert handler, called once the code is written.
using PFNINSHOOK = void (*)(void* pArg);
// The three handlers of a code. Each answers 0 or a status that EngInsertCode passes back.
using PFNINSERTHANDLER = int (*)(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
using PFNAPPLYHANDLER = int (*)(CODEINSERT* pRec, const CODEPROPS* pProps);
using PFNMATCHHANDLER = int (*)(CODEINSERT* pRec, WORD wCode);

// Bits of CODEPROPS::bFlags.
enum : BYTE {
    kPropNoSuperseded = 0x01,   // no superseded codes are looked for
    kPropKeepCursor = 0x02,     // the cursor is not returned to the insertion point afterwards
    kPropNoSelection = 0x04,    // never applied over a selection
    kPropStopAtHardBreak = 0x08,// the backward walk also stops at a hard break
};
// Levels: where a code takes effect.
enum : BYTE {
    kLevelCursor = 1,
    kLevelParagraph = 2,
    kLevelColumn = 3,
    kLevelPage = 4,
    kLevelPageByPage = 5,
};

struct CODEPROPS {
    WORD wCode;                     // 0xFFFF ends a list; its properties are the list's default
    BYTE bFlags;                    // kProp* bits
    BYTE bLevel;                    // level; for rows that depend on SGML, the level when active
    BYTE bLevelNoSgml;              // 0: bLevel always; else the level when not SGML-active
    PFNINSERTHANDLER pfnInsert;     // null: EngInsertCodeDefault
    PFNAPPLYHANDLER pfnApply;       // null: EngApplyCodeDefault
    PFNMATCHHANDLER pfnMatch;       // null: EngMatchDeleteOld
    const WORD* pwSuperseded;       // further superseded words ended by 0xFFFF; null in the table
    BYTE bOrder;                    // rank among codes at one position, 0-6
};
inline constexpr WORD kCodePropsEnd = 0xFFFF;

// Bits of CODEINSERT::bFlags.
enum : BYTE {
    kInsBoundary = 0x01,        // with kInsBoundaryMet: the walk met its boundary
    kInsApplied = 0x02,         // the apply step wrote the code
    kInsAdjusted = 0x04,        // the adjusted word differs from the code word
    kInsPaired = 0x08,          // a paired code (kind above 1)
    kInsAdjustedBelow = 0x10,   // the adjusted word sorts below the code word
    kInsRunning = 0x20,         // the insert handler is running
    kInsBoundaryMet = 0x40,
    kInsPageLevel = 0x80,       // level above 3
};

// A page-text buffer of a page-text insertion (engine heap): the text of one page value.
struct PAGETEXTBUF {
    WORD wPage;                 // page value (absolute)
    PAGETEXTBUF* pPrev;
    PAGETEXTBUF* pNext;
    WORD cbText;
    BYTE* pText;                // cbText bytes, engine heap; null when empty
};

// A buffer of code copies, grown on the engine heap.
struct CODECOPIES {
    BYTE* p;
    WORD cb;
    WORD cbRoom;
};

struct CODEINSERT {
    BYTE bFlags;                // kIns* bits
    CODECOPIES collected;       // codes collected by the match step
    CODECOPIES paired;          // codes collected inside paired regions
    BYTE hSaved;                // saved position marker, 255 none
    BYTE hInsert;               // insertion point marker
    BYTE hRangeEnd;             // far end of the range, 255 none
    WORD wSizeArg;              // size argument of the code
    WORD wCode;                 // code word (group low, subgroup high)
    WORD wAdjusted;             // the counterpart of the code word
    BYTE bCodeFlags;            // first data byte of a variable-length code (kind in bits 0-2)
    BYTE* pData;                // the code's data as EngInsertCode received it
    BYTE bPropFlags;            // copy of CODEPROPS::bFlags
    BYTE bLevel;                // the code's level
    WORD wPageLow;              // page-text bounds and value (absolute)
    WORD wPageHigh;
    WORD wPageValue;
    WORD wKeptId1;              // kept packets of a page-text insertion, 0 none
    WORD wKeptId2;
    PAGETEXTBUF* pPages;        // chain of page-text buffers, null none
    WORD* pwSuperseded;         // superseded code words (engine heap), null when none
    UINT cSuperseded;
    UINT cSupersededRoom;
};
