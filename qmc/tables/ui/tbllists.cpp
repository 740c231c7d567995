// tbllists.cpp: the table style names and the current table's style.
#include "tables/ui/tbllists.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "platform/maker/wres/wres.h"
#include "tables/barstate.h"
#include "tables/tablerecord.h"
#include "tables/tblnav.h"
#include "tables/tblstyles.h"

// Keeps the current table's style as a number and a name for the style lists, and converts between
// the two and the cells that queries and commands carry. TblUpdateCurrentStyle asks for the
// table's style and passes the answer through TblTakeStyleParam into g_tblCurrentStyle;
// TblApplyChosenStyle later reads that state back through TblSetStyleParam and sends it.
// Predefined names come from consecutive resource strings, other names from the three style
// libraries.
TBLCURRENTSTYLE g_tblCurrentStyle{};

namespace {

// The style numbers and names of the lists (as the chosen style for new tables keeps them).
constexpr BYTE kTlStyleNone = 127;
constexpr BYTE kTlStyleNamed = 45;
constexpr UINT kIdsTlStyleNone = 4550;
constexpr UINT kIdsTlStyleFirst = 4551;

// The libraries a style name is looked up in: the document, the personal and the shared one.
constexpr LONG kTlLibraries = 3;
// The query of a library's style names.
constexpr WORD kTlStyleNamesQuery = 0x41F1;

std::u16string TlLoadWide(UINT uNumber)
{
    const std::string s = WresLoadText(kWresModuleLanguage, uNumber);
    return std::u16string(s.begin(), s.end());
}

// Only a to z are folded, so any other letter must match exactly in TlSameNoCase.
char16_t TlFold(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

bool TlSameNoCase(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (TlFold(a[i]) != TlFold(b[i]))
            return false;
    return true;
}

// Copies the text up to its terminating zero, so the result outlives the cells it came from; a
// null pointer gives an empty string.
std::u16string TlCellText(const TOKENPARAM& cell)
{
    std::u16string s;
    for (const auto* p = static_cast<const WCHAR16*>(cell.GetPointer()); p != nullptr && *p != 0; ++p)
        s.push_back(char16_t(*p));
    return s;
}

}  // namespace

std::u16string TblBuiltinStyleName(int nNumber)
{
    // Only the predefined styles have names: a number past the last would read another text.
    if (nNumber == kTlStyleNone)
        return TlLoadWide(kIdsTlStyleNone);
    if (nNumber < 0 || nNumber > kTblLastPredefinedStyle)
        return {};
    return TlLoadWide(kIdsTlStyleFirst + UINT(nNumber));
}

// The predefined names are tried before the libraries, so they win over a named style with the
// same name. *pstrSpelling is written only for a match in a library; otherwise it keeps what the
// caller put there.
int TblFindBuiltinName(const std::u16string& strName, std::u16string* pstrSpelling)
{
    // The no-style string stands directly before the names, so one loop covers 4550 to 4594. A
    // match on string 4556 gives 4556 - 4551 = 5.
    for (UINT u = kIdsTlStyleNone; u <= kIdsTlStyleFirst + kTblLastPredefinedStyle; ++u) {
        const std::u16string strText = TlLoadWide(u);
        if (strText.empty())
            return -1;
        if (TlSameNoCase(strName, strText))
            return u == kIdsTlStyleNone ? kTlStyleNone : int(u - kIdsTlStyleFirst);
    }
    for (LONG lLibrary = 0; lLibrary < kTlLibraries; ++lLibrary) {
        TOKENPARAM arg{};
        (void)arg.SetInteger(lLibrary, 0);
        int cCells = 0;
        TOKENPARAM* pCells = TblQueryTableStyleNames(kTlStyleNamesQuery, &arg, 1, &cCells);
        arg.Release();
        bool fFound = false;
        for (int i = 0; i < cCells && pCells != nullptr && !fFound; ++i) {
            if (!pCells[i].IsString())
                continue;
            const std::u16string strStyle = TlCellText(pCells[i]);
            if (TlSameNoCase(strName, strStyle)) {
                fFound = true;
                if (pstrSpelling != nullptr)
                    *pstrSpelling = strStyle;
            }
        }
        (void)EngParamArrayFree(pCells);
        // Tested only after the cells are freed, so a match releases them too; strStyle was
        // already copied out.
        if (fFound)
            return kTlStyleNamed;
    }
    return -1;
}

void TblTakeStyleParam(const TOKENPARAM* pCell)
{
    TBLCURRENTSTYLE& s = g_tblCurrentStyle;
    if (pCell != nullptr && pCell->IsString()) {
        s.bNumber = kTlStyleNamed;
        s.strName = TlCellText(*pCell);
        return;
    }
    const LONG n = pCell != nullptr ? pCell->GetValue() : LONG(kTlStyleNone);
    // A number outside 0 to 43 becomes 127, even 45: a named style is taken only from a string
    // cell.
    s.bNumber = pCell != nullptr && n >= 0 && n <= kTblLastPredefinedStyle ? BYTE(n) : kTlStyleNone;
    s.strName = TblBuiltinStyleName(s.bNumber);
}

TOKENPARAM* TblQueryTableStyle(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    // A style packet of 0 means the table has no style. The count is already 0 here, so callers
    // can test it alone.
    if (!TblInTable() || g_tblLayout.stylePacket == 0)
        return nullptr;
    TOKENPARAM* pCells = TblStyleNameParam(g_tblLayout.stylePacket);
    if (pCells != nullptr)
        *pnCount = 1;
    return pCells;
}

void TblUpdateCurrentStyle()
{
    if (g_tblCurrentStyle.fKeep)
        return;
    int cCells = 0;
    TOKENPARAM* pCells = TblQueryTableStyle(kCmdEnvTableStyle, nullptr, 0, &cCells);
    // The cells may be freed right after this, because the name is copied into g_tblCurrentStyle.
    TblTakeStyleParam(cCells > 0 ? pCells : nullptr);
    (void)EngParamArrayFree(pCells);
}

int TblSetStyleParam(CQMToken* pToken, UINT i)
{
    const TBLCURRENTSTYLE& s = g_tblCurrentStyle;
    // A named style goes out as its name, since 45 alone doesn't tell which style is meant. Style
    // 12 is sent as 12 and no style as 127; a named style with an empty name falls back to its
    // number.
    if (s.bNumber <= kTblLastPredefinedStyle || s.bNumber == kTlStyleNone || s.strName.empty())
        return pToken->SetParamInteger(i, s.bNumber);
    std::basic_string<WCHAR16> w(s.strName.begin(), s.strName.end());
    return pToken->SetParamString(i, w.c_str());
}

int TblApplyChosenStyle(BOOL fResetAttributes, BOOL fShowIn, BOOL fRefresh)
{
    CQMToken tok(kCmdTableApplyStyle);
    if (tok.SetParamCount(3) == 0)
        return kTokFailed;
    (void)TblSetStyleParam(&tok, 0);
    (void)tok.SetParamInteger(1, fResetAttributes ? 1 : 0);
    (void)tok.SetParamInteger(2, fShowIn ? 1 : 0);
    // The answer is kept across the bar refresh, so the caller learns how the command went and not
    // how the refresh did.
    const int n = tok.Send();
    if (fRefresh)
        (void)TblUpdatePropertyBarState(2);
    return n;
}
