// codeinsert.h: CODEPROPS, the insertion properties of a code word (where it takes effect, its
// rank among codes at one position, its handlers), and the handler types. The working record of
// one insertion, CODEINSERT, is in insrecord.h.
#pragma once

#include "engine/insrecord.h"
#include "platform/win/wintypes.h"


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
    BYTE bLevel;                    // level; for the rows that depend on SGML, the level when active
    BYTE bLevelNoSgml;              // 0: bLevel always; else the level when not SGML-active
    PFNINSERTHANDLER pfnInsert;     // null: EngInsertCodeDefault
    PFNAPPLYHANDLER pfnApply;       // null: EngApplyCodeDefault
    PFNMATCHHANDLER pfnMatch;       // null: EngMatchDeleteOld
    const WORD* pwSuperseded;       // further superseded words ended by 0xFFFF; null in the table
    BYTE bOrder;                    // rank among codes at one position, 0-6
};
inline constexpr WORD kCodePropsEnd = 0xFFFF;
