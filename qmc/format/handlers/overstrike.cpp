// overstrike.cpp: the overstrike code.
#include "format/handlers/overstrike.h"

#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "format/state/step.h"
#include "format/state/widewidth.h"
#include "format/interp/extremes.h"

#include <algorithm>

namespace {

// Measures characters printed on top of each other as one item of the line. Outside replay a scan
// of the code's data collects widths and heights into the code's saved area. Both modes then read
// that area back and add its values to the line, so a replay relies on an earlier pass having
// filled it.
constexpr BYTE kDisplayChangeAttr = 0x01;
constexpr UINT kAttrBits = 16;     // attributes with a bit in the attribute word

// The attribute number of a switch and whether it switches on.
UINT SwitchAttribute(WCHAR16 ch, bool* pfOn)
{
    *pfOn = ch < kFmtOverstrikeAttrOff;
    // Each range counts from its own base: 0xFB03 is attribute 3 on, 0xFC79 attribute 3 off.
    return *pfOn ? UINT(ch - kFmtOverstrikeAttrOn) : UINT(ch - kFmtOverstrikeAttrOff);
}

} // namespace

int FmtOverstrikeCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    WORD awSaved[5] = {};
    const WORD wAttrBefore = f.wAttrMask;
    for (UINT i = 0; i + 2 <= c.cbData; i += 2) {
        const WCHAR16 ch = FmtGetWord(c.pData + i);
        if (ch == 0)
            break;
        if (ch >= kFmtOverstrikeAttrOn) {
            bool fOn = false;
            const UINT nAttr = SwitchAttribute(ch, &fOn);
            const WORD wBit = nAttr < kAttrBits ? WORD(1u << nAttr) : 0;
            // A switch to the state already in force, or for attribute 16 and up, changes nothing.
            if (replay != 0 || wBit == 0 || ((f.wAttrMask & wBit) != 0) == fOn)
                continue;
            f.wAttrMask = fOn ? WORD(f.wAttrMask | wBit) : WORD(f.wAttrMask & ~wBit);
            f.bDisplayChange |= kDisplayChangeAttr;
            continue;
        }
        if (replay != 0)
            continue;
        const WORD w = FmtWideWidth(ch);
        // On a tie the later character wins: widths 5, 9, 9 keep the third character's second
        // width.
        if (w >= awSaved[0]) {
            awSaved[0] = w;
            awSaved[1] = FmtWideWidth2(ch);
        }
        awSaved[2] = 1;
        awSaved[3] = std::max(awSaved[3], f.grp.ext.aboveCurrent);
        awSaved[4] = std::max(awSaved[4], f.grp.ext.belowCurrent);
    }
    // The switches hold only during the scan; the text after the code keeps its attributes.
    f.wAttrMask = wAttrBefore;
    if (replay == 0 && FmtHandlerSizeSaved(&c, kFmtOverstrikeSaved)) {
        for (UINT i = 0; i < 5; ++i)
            FmtPutWord(c.pSaved + 2 * i, awSaved[i]);
    }
    // Without a full saved area the line gets nothing from this code.
    if (c.cbSaved < kFmtOverstrikeSaved)
        return ActMove;
    for (UINT i = 0; i < 5; ++i)
        awSaved[i] = FmtGetWord(c.pSaved + 2 * i);
    FmtAddLineWidths(awSaved[0], awSaved[1]);
    f.lineChars = WORD(f.lineChars + awSaved[2]);
    FMTEXTREMES& ext = f.grp.ext;
    const WORD wAbove = ext.aboveCurrent;
    const WORD wBelow = ext.belowCurrent;
    // The update takes no arguments, so the saved heights stand in for the current ones during the
    // call.
    ext.aboveCurrent = awSaved[3];
    ext.belowCurrent = awSaved[4];
    FmtUpdateLineExtremes();
    ++f.lineTextChars;
    ext.aboveCurrent = wAbove;
    ext.belowCurrent = wBelow;
    return ActMove;
}
