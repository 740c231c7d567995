// sentencecaps.cpp: the capital at a sentence's start (see sentencecaps.h).
#include "tools/sentencecaps.h"

#include "commands/autoformat.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/fmtstaterec.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/winuser.h"

namespace {

constexpr WORD kCapsBoxContent = 12;        // DOCSTATE::wContextKind: a box's content is edited
constexpr BYTE kCapsCellRefuses = 0x01;     // FMTTABLESTATE::cellFlagByte: no automatic capitals

WCHAR16 g_prfLastCapital = 0;

bool CapsAllowedHere()
{
    if ((g_eng.bAutoFlags1 & kEngAuto1Capitalize) == 0 || g_eng.doc.wContextKind == kCapsBoxContent)
        return false;
    if (g_fmt.lTablePos != kFmtTablePosUnset && (g_fmtTbl.cellFlagByte & kCapsCellRefuses) != 0)
        return false;
    return g_fmt.settings.bProofwellDisable == 0;
}

bool CapsLockOn()
{
    BYTE ab[256] = {};
    return GetKeyboardState(ab) != FALSE && (ab[VK_CAPITAL] & 0x01) != 0;
}

// Steps forward over the codes that stand for no character: the character of the first code
// that stands for one, 0 at the end of the text.
WCHAR16 NextCharacter()
{
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0 || g_eng.bAtEnd != 0)
            return 0;
        const WCHAR16 ch = EngCodeToChar(kEngAfterCursor, wCode);
        if (ch != 0)
            return ch;
        if (FmtCodeAdvance() == 0)
            return 0;
    }
}

} // namespace

WCHAR16 PrfLastCapital()
{
    return g_prfLastCapital;
}

void PrfForgetLastCapital()
{
    g_prfLastCapital = 0;
}

void PrfCapitalizeSentenceStart(BYTE hTyped)
{
    if (g_eng.pText == nullptr || !CapsAllowedHere())
        return;
    const BYTE hStart = EngMarkSave();
    if (hStart == kEngMarkNone)
        return;
    const WCHAR16 ch = NextCharacter();
    const WCHAR16 u = ch != 0 ? wtoupper(ch) : 0;
    const bool fChange = ch != 0 && !(ch >= u'0' && ch <= u'9') && wisupper(ch) == 0 && u != ch && !CapsLockOn() &&
                         u != g_prfLastCapital;
    if (!fChange) {
        EngMarkReturn(hStart);
        return;
    }
    EngMarkFree(hStart);
    // The character itself is replaced where it stands, as the dash rule replaces its hyphens:
    // codes between the typed position and the character stay.
    EdtBeginAutoChange();
    (void)EngDeleteCode();
    g_prfLastCapital = u;
    EngInsertCharCode(u);
    (void)FmtCodeAdvance();
    EngMarkUpdate(hTyped);
    EdtAnnounceAutoChange(kPrfAutoKindCapital);
}
