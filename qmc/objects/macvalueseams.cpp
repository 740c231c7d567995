// macvalueseams.cpp: stand-ins of the macro layer's value hand-over, automation state and DDE
// link handler (see macvalueseams.h).
#include "objects/macvalueseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

// Copies each token's result into one shared record and answers from that record's other fields,
// so a caller's hand-overs can be read back in order.
OBJMACVALUESEAMS g_objMacValueSeams{};

void MacReturnTokenValue(WORD /*wMacState*/, CQMToken* pToken)
{
    MACRETURNED r{pToken->ParamValue(0), 0, 0, {}};
    const BYTE* p = pToken->m_pResult;
    // With no block, or one shorter than the base size, kind and value stay 0; the check also
    // keeps the text length below from wrapping.
    if (p != nullptr && pToken->m_cbResult >= kTokResultBaseSize) {
        // Built low byte first, whatever the block's alignment: bytes 02 01 00 00 give 0x102.
        r.dwKind = DWORD(p[kTokResultKindAt]) | DWORD(p[kTokResultKindAt + 1]) << 8 |
                   DWORD(p[kTokResultKindAt + 2]) << 16 | DWORD(p[kTokResultKindAt + 3]) << 24;
        const BYTE* v = p + kTokResultValueAt;
        r.lValue = LONG(DWORD(v[0]) | DWORD(v[1]) << 8 | DWORD(v[2]) << 16 | DWORD(v[3]) << 24);
        if (r.dwKind == kTokResultWideText || r.dwKind == kTokResultAnsiText)
            r.strText.assign(reinterpret_cast<const char*>(p + kTokResultDataAt), pToken->m_cbResult - kTokResultBaseSize);
    }
    g_objMacValueSeams.returned.push_back(r);
    EngSeamRecord("MacReturnTokenValue", r.lVariable);
}

BOOL MacAutomationPlaying()
{
    return g_objMacValueSeams.fAutomationExists && g_objMacValueSeams.fAutomationPlaying;
}

int ObjDdeLinkHandler(CQMToken* pToken)
{
    EngSeamRecord("ObjDdeLinkHandler", pToken->m_wNumber);
    return g_objMacValueSeams.nDdeAnswer;
}
