// token.cpp: the command token: construction, the cell array and its checked access, sending
// and handing on. The result block is built in tokresult.cpp.
#include "core/token.h"

#include "cmdnumbers.h"
#include "core/lastresult.h"

#include "core/cmdspace.h"
#include "core/tokdispatch.h"
#include "engine/engstate.h"
#include "platform/maker/qmid/qmid.h"
#include "platform/maker/tph/tph.h"
#include "platform/maker/wmac/wmactoken.h"
#include "platform/win/atom.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

namespace {

// Builds, fills, copies, sends and packs command tokens. A token gets its number, type and flags
// from TokSetId, its cells from SetParamCount and their values from the setters; Send then runs
// the dispatcher and keeps the answer both in the token and in g_lTokLastResult. The cell array
// lies on the engine heap and m_cParams is its bound, which the checked members test and the
// unchecked ones merely assert. ForwardToHandler takes another path: it writes the token into a
// flat little-endian block, offers that to an external handler and turns the answer into a
// dispatcher result.
void TokPutU16(BYTE* p, WORD w)
{
    p[0] = static_cast<BYTE>(w);
    p[1] = static_cast<BYTE>(w >> 8);
}

// Writes the lowest byte first whatever the machine's own order: 0x12345678 becomes 78 56 34 12.
void TokPutU32(BYTE* p, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(dw >> (8 * i));
}

// The parameter count the menu library defines for the command, or -1 when it does not know it.
int TokLibraryParamCount(WORD wNumber)
{
    // The command handle is held just long enough to read the count and is released before
    // returning. An unknown command gives -1, which keeps it apart from a command defined with 0
    // parameters.
    HQMIDCMD hCommand = QmidCommandFindByID(g_hQmidAppLibrary, GlobalFindAtomA(kTokAppAtomName), wNumber);
    if (hCommand == nullptr)
        return -1;
    const int cParams = QmidCommandGetParamCount(hCommand);
    QmidCommandRelease(hCommand);
    return cParams;
}

}  // namespace

// ---- Construction and lifetime --------------------------------------------------------------

CQMToken::CQMToken(WORD wNumber)
{
    TokSetId(wNumber);
}

CQMToken::CQMToken(const CQMToken& source, BOOL bWiden)
{
    m_dwOrigin = source.m_dwOrigin;
    TokSetId(source.m_wNumber);
    UINT cParams = source.m_cParams;
    if (bWiden) {
        const int cLibrary = TokLibraryParamCount(source.m_wNumber);
        // The test for a positive count must come before the cast: -1 as a UINT would be
        // 4294967295 and win the max. With 2 source cells and 5 in the library the copy gets 5,
        // the last three empty.
        if (cLibrary > 0)
            cParams = std::max(cParams, static_cast<UINT>(cLibrary));
    }
    // Without the cells there is nothing to copy into: the copy stays without cells.
    if (SetParamCount(cParams) == 0)
        return;
    // The source's own count is used, not the widened one, as the source has no cells beyond it to
    // read.
    CopyParams(0, source, 0, source.m_cParams, bWiden);
}

// Null means that the object itself could not be allocated. When only its cells could not be, the
// caller still gets a token, with a count of 0.
CQMToken* CQMToken::FromCommandId(const CQMToken& source, BOOL bWiden)
{
    return new (std::nothrow) CQMToken(source, bWiden);
}

CQMToken::~CQMToken()
{
    ReleaseParams();
    FreeResult();
}

void CQMToken::ReleaseParams()
{
    // Each cell is cleared before the array goes, because a cell may own a block that can be
    // reached only through it.
    for (UINT i = 0; i < m_cParams; ++i)
        m_pParams[i].Clear();
    EngHeapFree(m_pParams);
    // Pointer and count are reset together, so the token can be sized again and SetParamCount then
    // takes its first-allocation path.
    m_pParams = nullptr;
    m_cParams = 0;
}

void CQMToken::TokSetId(WORD wNumber)
{
    m_wNumber = wNumber;
    // The type must be worked out first, since both flag lookups take it as an argument.
    m_dwType = TokClassifyId(wNumber);
    m_dwFlagsA = TokTableFlagsA(wNumber, m_dwType);
    m_dwFlagsB = TokTableFlagsB(wNumber, m_dwType);
}

// The result of the send that finished last, from whichever token. When a handler sends tokens of
// its own, the outer send returns later and its result replaces theirs.
LONG g_lTokLastResult = 0;

int CQMToken::Send()
{
    m_lResult = TokDispatch(this);
    g_lTokLastResult = m_lResult;
    return m_lResult;
}

// ---- The cell array -------------------------------------------------------------------------

int CQMToken::SetParamCount(UINT n)
{
    if (n == m_cParams)
        return 1;
    if (n == 0) {
        ReleaseParams();
        return 1;
    }
    if (n < m_cParams) {
        // Dropped cells are released while they are still in the array; after the reallocation
        // their pointers to owned blocks would be gone.
        for (UINT i = n; i < m_cParams; ++i)
            m_pParams[i].Clear();
        m_cParams = n;
        // A failed shrink keeps the larger block, which is still the token's and still freed.
        void* pSmaller = HeapReAlloc(EngHeap(), 0, m_pParams, sizeof(TOKENPARAM) * n);
        if (pSmaller == nullptr)
            return 0;
        m_pParams = static_cast<TOKENPARAM*>(pSmaller);
        return 1;
    }
    const size_t cb = sizeof(TOKENPARAM) * static_cast<size_t>(n);
    // HeapReAlloc needs an existing block, so the first cells come from HeapAlloc. The answer goes
    // into a separate pointer because a failed reallocation leaves the old block valid, and
    // m_pParams must still point to it.
    void* pGrown = m_pParams == nullptr ? HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cb)
                                        : HeapReAlloc(EngHeap(), HEAP_ZERO_MEMORY, m_pParams, cb);
    if (pGrown == nullptr)
        return 0;   // the old cells and their count stand
    m_pParams = static_cast<TOKENPARAM*>(pGrown);
    // Only the added cells are initialised: growing from 2 to 5 touches cells 2, 3 and 4 and
    // leaves the values in 0 and 1 alone.
    for (UINT i = m_cParams; i < n; ++i)
        m_pParams[i].Init();
    m_cParams = n;
    return 1;
}

// The range test also covers a token without cells: its count is 0, so no index passes and the
// null array is not touched. The other checked setters below work the same way.
int CQMToken::SetParamInteger(UINT i, LONG lValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetInteger(lValue, wFlags) : 0;
}

int CQMToken::SetParamTypeE(UINT i, LONG lValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetTypeE(lValue, wFlags) : 0;
}

int CQMToken::SetParamTypeF(UINT i, LONG lValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetTypeF(lValue, wFlags) : 0;
}

int CQMToken::SetParamTypeT(UINT i, LONG lValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetTypeT(lValue, wFlags) : 0;
}

int CQMToken::SetParamU16(UINT i, LONG lValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetTypeU(lValue, wFlags) : 0;
}

int CQMToken::SetParamTypeX(UINT i, LONG lValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetTypeX(lValue, wFlags) : 0;
}

int CQMToken::SetParamMeasure(UINT i, LONG lValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetTypeW(lValue, wFlags) : 0;
}

int CQMToken::SetParamByte(UINT i, LONG lValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetByte(lValue, wFlags) : 0;
}

int CQMToken::SetParamEnum(UINT i, LONG lValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetEnum(lValue, wFlags) : 0;
}

int CQMToken::SetParamReal(UINT i, LONG lFixed, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetReal(lFixed, wFlags) : 0;
}

int CQMToken::SetParamString(UINT i, LPCWSTR16 pwzText, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetString(pwzText, wFlags) : 0;
}

int CQMToken::SetParamAnsiString(UINT i, LPCSTR pszText, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetAnsiString(pszText, wFlags) : 0;
}

int CQMToken::SetParamFileName(UINT i, const QMFNAME* pName, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetFileName(pName, wFlags) : 0;
}

int CQMToken::SetParamPointer(UINT i, void* pValue, WORD wFlags)
{
    return InRange(i) ? m_pParams[i].SetPointer(pValue, wFlags) : 0;
}

// The index is only asserted, so a build with NDEBUG does not check it; callers must have sized
// the token first.
int CQMToken::SetParamFromCell(UINT i, const TOKENPARAM& cell)
{
    assert(InRange(i) && "token cell index out of range");
    return m_pParams[i].Assign(cell, 0);
}

// Empties the cell but keeps its place, so the count and the indexes of later cells do not change.
// ClearParam does the same without telling whether the index was valid.
int CQMToken::ResetParam(UINT i)
{
    if (!InRange(i))
        return 0;
    m_pParams[i].Clear();
    return 1;
}

void CQMToken::ClearParam(UINT i)
{
    if (InRange(i))
        m_pParams[i].Clear();
}

// ---- Tests ----------------------------------------------------------------------------------

BOOL CQMToken::HasParam(UINT i) const { return InRange(i) && m_pParams[i].IsSet(); }
BOOL CQMToken::ParamIsString(UINT i) const { return InRange(i) && m_pParams[i].dwType == kTpString; }
BOOL CQMToken::ParamIsFileName(UINT i) const { return InRange(i) && m_pParams[i].IsFileName(); }
BOOL CQMToken::IsParamTypeN(UINT i) const { return InRange(i) && m_pParams[i].dwType == kTpAnsiString; }
BOOL CQMToken::IsParamTypeU(UINT i) const { return InRange(i) && m_pParams[i].dwType == kTpTypeU; }
BOOL CQMToken::IsParamTypeT(UINT i) const { return InRange(i) && m_pParams[i].dwType == kTpTypeT; }
BOOL CQMToken::IsParamTypeF(UINT i) const { return InRange(i) && m_pParams[i].dwType == kTpTypeF; }
BOOL CQMToken::IsParamEnum(UINT i) const { return InRange(i) && m_pParams[i].dwType == kTpEnum; }
BOOL CQMToken::IsParamIntType(UINT i) const { return InRange(i) && m_pParams[i].IsIntType(); }
BOOL CQMToken::IsParamMeasure(UINT i) const { return InRange(i) && m_pParams[i].IsMeasure(); }
BOOL CQMToken::IsParamNumeric(UINT i) const { return InRange(i) && m_pParams[i].IsNumeric(); }
BOOL CQMToken::ParamIsReference(UINT i) const { return InRange(i) && m_pParams[i].IsReference(); }

// A filled cell of another type fails even when the parameter is optional; bRequired only decides
// the answer for a cell that is missing or unfilled.
BOOL CQMToken::CheckParam(UINT i, DWORD dwType, BOOL bRequired) const
{
    if (!HasParam(i))
        return !bRequired;
    return m_pParams[i].dwType == dwType;
}

// ---- Readers --------------------------------------------------------------------------------

const TOKENPARAM& CQMToken::Param(UINT i) const
{
    assert(InRange(i) && "token cell index out of range");
    return m_pParams[i];
}

// This reader and the ones below go through Param, so its assertion is their only range check.
// Call HasParam first when the cell may be missing.
LONG CQMToken::ParamValue(UINT i) const { return Param(i).GetValue(); }
void* CQMToken::ParamPointer(UINT i) const { return Param(i).GetPointer(); }
SHORT CQMToken::GetParamShort(UINT i) const { return Param(i).GetShort(); }
BYTE CQMToken::GetParamByte(UINT i) const { return Param(i).GetByte(); }
LONG CQMToken::GetParamFixed(UINT i) const { return Param(i).GetFixed(); }
SHORT CQMToken::GetParamMeasure(UINT i) const { return Param(i).GetMeasure(); }
LONG CQMToken::GetParamMeasureLong(UINT i) const { return Param(i).GetMeasureLong(); }

// For an index out of range the caller's cell is left untouched, so the answer must be tested
// before the cell is used.
int CQMToken::GetParam(UINT i, TOKENPARAM& cell) const
{
    if (!InRange(i))
        return 0;
    return cell.Assign(m_pParams[i], 0);
}

int CQMToken::CopyParams(UINT iFirst, const CQMToken& source, UINT iSourceFirst, UINT n, int nConvert)
{
    assert(iFirst + n <= m_cParams && iSourceFirst + n <= source.m_cParams && "cell range out of range");
    return EngCopyTokenParams(this, iFirst, source.m_pParams, iSourceFirst, n, nConvert);
}

int EngCopyTokenParams(CQMToken* pToken, UINT iFirst, const TOKENPARAM* pCells, UINT iCellFirst, UINT n,
                       int nConvert)
{
    int nLast = 1;
    // The loop does not stop at a failed cell, and a later success replaces its answer: if the
    // first of three fails and the third succeeds, the caller sees the success.
    for (UINT k = 0; k < n; ++k)
        nLast = pToken->m_pParams[iFirst + k].Assign(pCells[iCellFirst + k], nConvert);
    return nLast;
}

void CQMToken::ApplyBoolParam(UINT i, int* pnChanged, LONG* plSetting) const
{
    if (!HasParam(i)) {
        *pnChanged = 0;
        return;
    }
    // Both sides are reduced to 0 or 1 before they are compared. A setting of 5 and a cell value
    // of 1 therefore count as unchanged, though the setting is then stored as 1.
    const LONG lNew = m_pParams[i].GetValue() != 0 ? 1 : 0;
    *pnChanged = (*plSetting != 0 ? 1 : 0) != lNew ? 1 : 0;
    *plSetting = lNew;
}

void CQMToken::ApplyShortParam(UINT i, int* pnChanged, SHORT* psSetting) const
{
    *pnChanged = 0;
    if (!HasParam(i))
        return;
    // Only the low 16 bits take part, so a cell value of 65537 compares as 1.
    const SHORT sNew = m_pParams[i].GetShort();
    if (sNew == *psSetting)
        return;
    *psSetting = sNew;
    *pnChanged = 1;
}

// ---- Handing the token on -------------------------------------------------------------------

size_t TokPackSize(DWORD cParams)
{
    // No cells would need 32 bytes, which the minimum raises to 48; one 16-byte cell gives exactly
    // 48, and three give 80.
    return std::max(kTokPackMinSize, kTokPackCellsAt + sizeof(TOKENPARAM) * cParams);
}

BYTE* CQMToken::PackParams() const
{
    const size_t cb = TokPackSize(m_cParams);
    // The block starts zeroed, and the bytes not written below rely on that. It then belongs to
    // the caller.
    auto* pPack = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cb));
    if (pPack == nullptr)
        return nullptr;
    TokPutU16(pPack + kTokPackAtomAt, GlobalFindAtomA(kTokAppAtomName));
    TokPutU16(pPack + kTokPackNumberAt, m_wNumber);
    TokPutU32(pPack + kTokPackCountAt, m_cParams);
    for (UINT i = 0; i < m_cParams; ++i) {
        // Cell 2, for example, starts at 32 + 2 x 16 = 64, with its type at 64, its flags at 68
        // and its value at 72.
        BYTE* pCell = pPack + kTokPackCellsAt + sizeof(TOKENPARAM) * i;
        const TOKENPARAM& cell = m_pParams[i];
        if (!cell.IsSet()) {
            // The flag tells the receiver that the cell is empty, not a filled cell whose value is
            // 0; the type and value bytes stay zero.
            TokPutU16(pCell + 4, kTpfUnset);
            continue;
        }
        TokPutU32(pCell, cell.dwType);
        TokPutU16(pCell + 4, cell.wFlags);
        // The value's eight bytes as they are: an integer already stands little-endian in its
        // low four bytes, and a pointer keeps its native form for the receiver in this process.
        std::memcpy(pCell + 8, cell.abValue, sizeof cell.abValue);
    }
    return pPack;
}

namespace {

// The dispatch types that are never handed to an external handler (nor is GetData).
constexpr DWORD kTokTypeNeverForwardedA = 8;
constexpr DWORD kTokTypeNeverForwardedB = 18;

}  // namespace

int CQMToken::ForwardToHandler() const
{
    if (TPHTokenHandler() == nullptr)
        return kTokNotHandledHere;
    // These exclusions are tested before packing, so no block is allocated for a token that will
    // not be offered.
    if (m_wNumber == kCmdGetData || m_dwType == kTokTypeNeverForwardedA ||
        m_dwType == kTokTypeNeverForwardedB)
        return kTokNotHandledHere;
    BYTE* pPack = PackParams();
    if (pPack == nullptr)
        return kTokNotHandledHere;
    const size_t cbPack = TokPackSize(m_cParams);
    const int nAnswer = TPHHandleToken(pPack, cbPack);
    // The block lives only for the call, so a handler that needs the data later must copy it.
    // Memory that the cells point to is not freed here; it stays with its owner.
    HeapFree(EngHeap(), 0, pPack);
    switch (nAnswer) {
    case 1: return 0;
    case 2: return kTokFailedReported;
    case 3:
    case 4: return kTokFailed;
    case 5: return kTokBadParam;
    // An unexpected answer counts as not handled, which lets the next stage try the command.
    default: return kTokNotHandledHere;
    }
}

ULONG_PTR CQMToken::EncodeForMacro(ULONG_PTR output, ULONG_PTR a, ULONG_PTR b) const
{
    return WmacTokenEncode(this, output, 0, 0, m_wNumber, m_pParams, m_cParams, m_dwRecorderWord, a, b);
}

int TokSendIntegers(WORD wNumber, std::initializer_list<LONG> values)
{
    CQMToken tok(wNumber);
    // An empty list passes this test too: a new token already has 0 cells, so SetParamCount
    // answers 1 and the command is sent without parameters.
    if (tok.SetParamCount(UINT(values.size())) == 0)
        return kTokFailed;
    UINT i = 0;
    // The setters' answers can be dropped because the array was just sized to the list, which
    // keeps each index in range.
    for (LONG l : values)
        (void)tok.SetParamInteger(i++, l);
    return tok.Send();
}
