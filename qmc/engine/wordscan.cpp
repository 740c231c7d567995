// wordscan.cpp: the backward walk over breaks and the class of a character.
#include "engine/wordscan.h"

#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/enghooks.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"

namespace {

// Codes that never count as passed text on the walk back.
constexpr WORD kCodeWord21E1 = 0x21E1;
constexpr WORD kCodeWord23E1 = 0x23E1;

}  // namespace

void EngSkipBackOverBreaks(int iCount, int iLimit)
{
    bool bPassedOne = false;
    for (;;) {
        if (iCount != 0)
            EngSkipBackChars();
        const WORD wCode = EngSkipBackWhile();
        // The top is tested by cursor offset, before the code is classified, so the loop ends
        // there whatever was read.
        if (EngTextCursorOffset() == 0)
            break;
        if (EngIsNotHardPage(wCode) == 0 || EngIsNotTableBreak(wCode) == 0)
            break;
        if (EngIsNotHardBreak(wCode) == 0 || EngIsNotColumnBreak(wCode) == 0) {
            if (iCount != 0)
                break;
            if ((g_eng.bRevealCodes & 0x03) == 0) {
                if (iLimit > 1)
                    break;
                if (iLimit == 1) {
                    if (bPassedOne)
                        break;
                    bPassedOne = true;
                }
            }
        }
        EngCodeRetreat();
        // A raised count changes the rest of the walk: plain characters are then skipped first,
        // and the next hard or column break ends it whatever iLimit or the reveal-codes state
        // says.
        if (EngCodeIsTransparent(wCode) == 0 && wCode != kCodeWord21E1 && wCode != kCodeWord23E1)
            ++iCount;
    }
    EngCallHook(g_engHooks.pfnFinishEditReset);
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    EngSkipBracketRun(0);
}

DWORD EngCharCallback(WCHAR16 ch)
{
    const unsigned hi = ch >> 8;
    // For example 0x2400 (high byte 36) goes to the language module, while 0x0041 (0) and 0xF90D
    // (249) go to the callback.
    if ((hi > 35 && hi < 224) || hi == 11)
        return EngCallHook(g_engHooks.pfnLanguageCharClass, DWORD(0), ch);
    const ENGCHARCLASSHOOK& hook = g_eng.charClass;
    if (hook.pfn == nullptr)
        return 0;
    ENGCHARCLASSREQ req{kEngCharClassKind, hook.pBuffer, ch, 0};
    hook.pfn(&req);
    // The kind went in as 13, so a callback that leaves the request untouched yields 0.
    return req.dwKind == 0 ? req.dwOut : 0;
}

void EngSetCharClassHook(void (*pfn)(ENGCHARCLASSREQ* pReq), void* pBuffer)
{
    // One slot holds the hook, so a new call replaces the previous pair; the buffer is kept by
    // pointer and must outlive its registration.
    g_eng.charClass.pfn = pfn;
    g_eng.charClass.pBuffer = pBuffer;
}
