// worddelete.cpp: deleting inside words and the move to a word's start.
#include "engine/worddelete.h"

#include "engine/enghooks.h"
#include "engine/predicates.h"
#include "engine/rangedelete.h"
#include "engine/textstore.h"
#include "engine/undostream.h"

namespace {

// Runs one deletion step and answers the code it removed (0 when the text kept its length).
template <typename STEP>
WORD DeleteCounted(STEP step)
{
    const WORD wCode = EngCodePeek();
    const DWORD dwLength = EngTextLength();
    step();
    return EngTextLength() != dwLength ? wCode : 0;
}

}  // namespace

WORD EngDeleteNextCodeQuiet()
{
    return DeleteCounted([] { EngRecorderGroupOn(); });
}

WORD EngDeleteWordCode(int fForward)
{
    const WORD wCode = fForward != 0 ? DeleteCounted([] { (void)EngDeleteForward(); }) : EngDeleteNextCodeQuiet();
    if (wCode == 0 && EngCodePeek() != 0)
        (void)EngCodeAdvance();
    return wCode;
}

void EngGotoWordStart()
{
    WORD w;
    while ((w = EngCodePeekBack()) != 0 && EngCodeIsWordChar(w, 1) != 0 && EngCodeRetreat() != 0) {
    }
}
