// tokenparam.cpp: the parameter cell: release, setters, getters, tests and copies.
#include "engine/tokenparam.h"

#include "core/brokerref.h"
#include "core/qmexception.h"
#include "core/unitsetting.h"
#include "engine/engstate.h"
#include "engine/packchar.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wmac/wmac.h"
#include "platform/win/codepage.h"
#include "platform/win/heap.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// 1/1200-inch units per centimetre, inch, millimetre and point.
constexpr double kUnitsPerCm = 472.4409448818897;
constexpr double kUnitsPerInch = 1200.0;
constexpr double kUnitsPerMm = 47.24409448818898;
constexpr double kUnitsPerPoint = 16.666666666666664;

// Bytes WioQMFNameToAnsi may write when a name becomes a path for the macro layer, and when a
// resolved name is checked for an 8-bit form.
constexpr int kTpPathBytes = 256;
constexpr int kTpResolvedPathBytes = 300;

// A counted array keeps its count in the 8 bytes before the first cell.
constexpr size_t kTpArrayHeader = 8;

// Floating products reach here from macros: anything outside 32 bits is clamped before the
// conversion, which C++ leaves undefined, and not-a-number becomes 0.
LONG TpClampToLong(double d)
{
    // Both range tests below are false for not-a-number, so without this test it would reach the
    // cast.
    if (std::isnan(d))
        return 0;
    if (d <= static_cast<double>(std::numeric_limits<LONG>::min()))
        return std::numeric_limits<LONG>::min();
    if (d >= static_cast<double>(std::numeric_limits<LONG>::max()))
        return std::numeric_limits<LONG>::max();
    return static_cast<LONG>(d);   // truncates toward zero
}

// A measure in document units, truncated toward zero. A product that lies a rounding error
// below a whole unit (2.54 centimetres give 1199.9999999999998) counts as that unit.
LONG TpMeasureUnits(double dValue, double dUnitsPer)
{
    // The tiny step goes away from zero, so both signs behave alike: 2.54 cm gives 1200 and -2.54
    // cm gives -1200, while 1 mm (47.24) still truncates to 47.
    const double d = dValue * dUnitsPer;
    constexpr double kEpsilon = 1e-7;
    return TpClampToLong(d < 0 ? d - kEpsilon : d + kEpsilon);
}

double TpUnitsPer(DWORD dwType)
{
    switch (dwType) {
    case kTpCentimetres: return kUnitsPerCm;
    case kTpInches: return kUnitsPerInch;
    case kTpMillimetres: return kUnitsPerMm;
    case kTpPoints: return kUnitsPerPoint;
    default: return 0.0;
    }
}

// Copies cb raw bytes, so a caller copying text must count the terminator in. A failed allocation
// comes back as null, which the setters store as it is and report as 0.
void* TpHeapCopy(const void* p, size_t cb)
{
    void* pCopy = HeapAlloc(EngHeap(), 0, cb);
    if (pCopy != nullptr)
        std::memcpy(pCopy, p, cb);
    return pCopy;
}

void TpHeapFree(void* p)
{
    if (p != nullptr)
        HeapFree(EngHeap(), 0, p);
}

// The flags with the two ownership bits set to exactly "borrowed".
WORD TpBorrowedFlags(WORD wFlags)
{
    // Both bits are cleared first because IsBorrowed compares the whole two-bit field: 0x000C must
    // become 0x0004, and OR alone would leave it owned.
    return static_cast<WORD>((wFlags & ~kTpfOwnership) | kTpfBorrowed);
}

// The macro layer's unit kind for the user's unit setting; nConvert stands in for a setting
// outside the known range. kWmacUnits1200 means no conversion.
WORD TpMacroUnitKind(int nConvert)
{
    // A setting of 0 counts as inches. In the default case nConvert itself is taken as the unit
    // kind, so Assign's argument is more than an on/off switch.
    switch (g_nAppUnitOfMeasure) {
    case 0:
    case kAppUnitInches: return kWmacInches;
    case kAppUnitCentimetres: return kWmacCentimetres;
    case kAppUnitMillimetres: return kWmacMillimetres;
    case kAppUnitPoints: return kWmacPoints;
    case kAppUnitNone: return kWmacUnits1200;
    default: return static_cast<WORD>(nConvert);
    }
}

// The inverse step of TpMacroUnitKind for Assign: it names the cell type that holds the converted
// value. kTpEmpty tells Assign that no floating measure fits, and the value is then copied
// unconverted.
DWORD TpLetterOfMacroKind(WORD wKind)
{
    switch (wKind) {
    case kWmacCentimetres: return kTpCentimetres;
    case kWmacInches: return kTpInches;
    case kWmacMillimetres: return kTpMillimetres;
    case kWmacPoints: return kTpPoints;
    default: return kTpEmpty;
    }
}

}  // namespace

// ---- Construction and release ---------------------------------------------------------------

void TOKENPARAM::Init()
{
    // Only resets the fields and frees nothing, so on a cell that owns a block this would lose the
    // block. Clear frees first and then comes here.
    dwType = kTpEmpty;
    wFlags = kTpfUnset;
    wReserved = 0;
    std::memset(abValue, 0, sizeof abValue);
}

void TOKENPARAM::Clear()
{
    // For a numeric cell these bytes are a number, not an address. The default branch below
    // therefore frees only under kTpfOwnBlock or kTpfOwnRecord, and a cell may carry those bits
    // only when its value really is such a pointer.
    void* p = GetPointer();
    const bool bOwned = !IsBorrowed();
    switch (dwType) {
    case kTpAnsiString:
    case kTpString:
        if (bOwned)
            TpHeapFree(p);
        break;
    case kTpFileName:
        // A borrowed path stays the lender's as any borrowed pointer does.
        if (p == nullptr || !bOwned)
            break;
        // The two forms of a name come from different allocators, so the path bit must match what
        // the pointer holds: a heap copy of a path, or a QMFNAME to be freed by wfreeQMFNAME.
        if ((wFlags & kTpfHeapPath) != 0)
            TpHeapFree(p);
        else
            wfreeQMFNAME(static_cast<QMFNAME*>(p));
        break;
    default:
        if (p == nullptr || !bOwned)
            break;
        // This bit is tested first, so a cell with both bits set frees the single block and does
        // not read it as a record.
        if ((wFlags & kTpfOwnBlock) != 0) {
            TpHeapFree(p);
            break;
        }
        if ((wFlags & kTpfOwnRecord) != 0) {
            // The record goes last because its three pointers are read out of it. Null members are
            // skipped by TpHeapFree.
            auto* pRec = static_cast<TPOWNEDRECORD*>(p);
            TpHeapFree(pRec->pFirst);
            TpHeapFree(pRec->pSecond);
            TpHeapFree(pRec->pThird);
            TpHeapFree(pRec);
        }
        break;
    }
    // Reached from every case, so the pointer and ownership flags are gone afterwards and a second
    // Clear frees nothing.
    Init();
}

void TOKENPARAM::Release()
{
    // A text or name cell with a null pointer does not count as set, so it keeps its type letter
    // and flags here; Clear would reset them.
    if (IsSet())
        Clear();
}

void TOKENPARAM::DeleteArray(TOKENPARAM* pCells, UINT uFlags)
{
    if (pCells == nullptr)
        return;
    // Without kTpDeleteArray, pCells is one cell without a count before it and is itself the start
    // of the block. Passing the wrong flag would make the code read a count that is not there or
    // free the wrong address.
    if ((uFlags & kTpDeleteArray) == 0) {
        pCells->Release();
        if ((uFlags & kTpDeleteFree) != 0)
            TpHeapFree(pCells);
        return;
    }
    const size_t cCells = EngParamArrayCount(pCells);
    for (size_t i = 0; i < cCells; ++i)
        pCells[i].Release();
    // The heap handed out the address 8 bytes before the first cell, so that is the address to
    // free, not pCells.
    if ((uFlags & kTpDeleteFree) != 0)
        TpHeapFree(reinterpret_cast<BYTE*>(pCells) - kTpArrayHeader);
}

TOKENPARAM* EngParamArrayAlloc(size_t cCells)
{
    // Guards the size sum below: a wrapped product would give a small block, and the loop would
    // then write cells past its end.
    if (cCells > (SIZE_MAX - kTpArrayHeader) / sizeof(TOKENPARAM))
        return nullptr;
    // Three cells take 8 + 3 * 16 = 56 bytes. A count of 0 still allocates the header, so the
    // answer is a valid empty array and not null.
    auto* pb = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, kTpArrayHeader + cCells * sizeof(TOKENPARAM)));
    if (pb == nullptr)
        return nullptr;
    const uint64_t qwCount = cCells;
    std::memcpy(pb, &qwCount, sizeof qwCount);
    auto* pCells = reinterpret_cast<TOKENPARAM*>(pb + kTpArrayHeader);
    // HeapAlloc is called without zeroing, so each cell must be constructed here. Otherwise
    // Release would act on random types, flags and pointers.
    for (size_t i = 0; i < cCells; ++i)
        new (&pCells[i]) TOKENPARAM();
    return pCells;
}

TOKENPARAM* EngParamTextArray(const std::vector<std::u16string>& names, int* pnCount)
{
    if (names.empty())
        return nullptr;
    TOKENPARAM* pCells = EngParamArrayAlloc(names.size());
    if (pCells == nullptr)
        return nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        // Flags 0 make each cell own a copy, so the array does not depend on names afterwards. If
        // one copy fails, the whole array is freed: filled cells release their text and the
        // untouched ones are still unset.
        if (pCells[i].SetString(reinterpret_cast<LPCWSTR16>(names[i].c_str()), 0) == 0) {
            (void)EngParamArrayFree(pCells);
            return nullptr;
        }
    }
    *pnCount = int(names.size());
    return pCells;
}

size_t EngParamArrayCount(const TOKENPARAM* pCells)
{
    // Valid only for a pointer from EngParamArrayAlloc: the 8 bytes in front of the cells are read
    // unchecked, and null is not allowed.
    uint64_t qwCount = 0;
    std::memcpy(&qwCount, reinterpret_cast<const BYTE*>(pCells) - kTpArrayHeader, sizeof qwCount);
    return static_cast<size_t>(qwCount);
}

int EngParamArrayFree(TOKENPARAM* pCells)
{
    TOKENPARAM::DeleteArray(pCells, kTpDeleteArray | kTpDeleteFree);
    return 1;
}

// ---- Setters --------------------------------------------------------------------------------

void TOKENPARAM::StorePointer(const void* p)
{
    // Zeroing first leaves no old bytes behind a pointer narrower than 8 bytes, so a null pointer
    // also reads as 0 through GetValue.
    std::memset(abValue, 0, sizeof abValue);
    std::memcpy(abValue, &p, sizeof p);
}

void TOKENPARAM::StoreDouble(double d)
{
    std::memcpy(abValue, &d, sizeof d);
}

void TOKENPARAM::SetLong(DWORD dwLetter, LONG lValue, WORD wNewFlags)
{
    // Clear comes first because it needs the old type and flags to free the old value, and because
    // its Init would wipe anything stored earlier. It also leaves the upper four value bytes at 0.
    Clear();
    std::memcpy(abValue, &lValue, sizeof lValue);
    wFlags = wNewFlags;
    dwType = dwLetter;
}

int TOKENPARAM::SetInteger(LONG lValue, WORD wNewFlags) { SetLong(kTpInteger, lValue, wNewFlags); return 1; }
int TOKENPARAM::SetTypeA(LONG lValue, WORD wNewFlags) { SetLong(kTpTypeA, lValue, wNewFlags); return 1; }
int TOKENPARAM::SetTypeE(LONG lValue, WORD wNewFlags) { SetLong(kTpTypeE, lValue, wNewFlags); return 1; }
int TOKENPARAM::SetTypeF(LONG lValue, WORD wNewFlags) { SetLong(kTpTypeF, lValue, wNewFlags); return 1; }
int TOKENPARAM::SetTypeH(LONG lValue, WORD wNewFlags) { SetLong(kTpTypeH, lValue, wNewFlags); return 1; }

int TOKENPARAM::SetByte(LONG lValue, WORD wNewFlags)
{
    // 0x1FF is cut to 0xFF and stored as -1; 0x80 becomes -128.
    SetLong(kTpByte, static_cast<signed char>(lValue & 0xFF), wNewFlags);
    return 1;
}

int TOKENPARAM::SetEnum(LONG lValue, WORD wNewFlags)
{
    // The same 0x1FF is stored as 255 here, since no sign is extended.
    SetLong(kTpEnum, lValue & 0xFF, wNewFlags);
    return 1;
}

int TOKENPARAM::SetTypeT(LONG lValue, WORD wNewFlags)
{
    // 0x18000 is cut to 0x8000 and stored as -32768 in all four bytes, so GetValue and GetShort
    // agree.
    SetLong(kTpTypeT, static_cast<SHORT>(lValue & 0xFFFF), wNewFlags);
    return 1;
}

int TOKENPARAM::SetTypeU(LONG lValue, WORD wNewFlags)
{
    // -1 is stored as 65535, which GetValue returns; GetShort reads the same two bytes as -1.
    SetLong(kTpTypeU, lValue & 0xFFFF, wNewFlags);
    return 1;
}

int TOKENPARAM::SetTypeW(LONG lValue, WORD wNewFlags)
{
    SetLong(kTpTypeW, static_cast<SHORT>(lValue & 0xFFFF), wNewFlags);
    return 1;
}

int TOKENPARAM::SetTypeX(LONG lValue, WORD wNewFlags)
{
    SetLong(kTpTypeX, lValue & 0xFFFF, wNewFlags);
    return 1;
}

int TOKENPARAM::SetReal(LONG lFixed, WORD wNewFlags)
{
    Clear();
    // 98304 (0x18000) is stored as 1.5, and GetFixed turns it back into 98304.
    StoreDouble(lFixed / 65536.0);
    wFlags = wNewFlags;
    dwType = kTpReal;
    return 1;
}

int TOKENPARAM::SetPointer(void* pValue, WORD wNewFlags)
{
    // The old value is freed before the new one is stored, so pValue must not be a block this cell
    // already owns.
    Clear();
    if ((wNewFlags & (kTpfOwnBlock | kTpfOwnRecord)) == 0)
        wNewFlags |= kTpfBorrowed;
    StorePointer(pValue);
    wFlags = wNewFlags;
    dwType = kTpPointer;
    return 1;
}

int TOKENPARAM::SetString(LPCWSTR16 pwzText, WORD wNewFlags)
{
    // The old text is freed before pwzText is read, so the argument must not point into text this
    // cell owns. Flags and type are set next because IsBorrowed below tests the new flags.
    Clear();
    wFlags = wNewFlags;
    dwType = kTpString;
    if (pwzText == nullptr || IsBorrowed()) {
        StorePointer(pwzText);
        return 1;
    }
    // wwstrlen counts bytes, not characters: a three-letter text gives 6, and 2 more bytes hold
    // the terminator.
    void* pCopy = TpHeapCopy(pwzText, wwstrlen(pwzText) + sizeof(WCHAR16));
    StorePointer(pCopy);
    return pCopy != nullptr ? 1 : 0;
}

int TOKENPARAM::SetAnsiString(LPCSTR pszText, WORD wNewFlags)
{
    Clear();
    const bool fHandedOver = (wNewFlags & kTpfHandedOver) != 0;
    // The bit describes only this call. Once it is removed, a handed-over block looks like any
    // owned text, and Clear frees it, unless the ownership bits say borrowed.
    wFlags = WORD(wNewFlags & ~kTpfHandedOver);
    dwType = kTpAnsiString;
    // A handed-over block may hold zero bytes (a packet's form): it is owned as it stands.
    if (pszText == nullptr || IsBorrowed() || fHandedOver) {
        StorePointer(pszText);
        return 1;
    }
    void* pCopy = TpHeapCopy(pszText, std::strlen(pszText) + 1);
    StorePointer(pCopy);
    return pCopy != nullptr ? 1 : 0;
}

int TOKENPARAM::SetFileName(const QMFNAME* pName, WORD wNewFlags)
{
    Clear();
    // The cell holds a QMFNAME here, never a path: a stray path bit would make Clear free the
    // record as one heap block.
    wFlags = static_cast<WORD>(wNewFlags & ~kTpfHeapPath);
    dwType = kTpFileName;
    if (pName == nullptr || IsBorrowed()) {
        StorePointer(pName);
        return 1;
    }
    // The copy is a QMFNAME of its own, which Clear gives back through wfreeQMFNAME. On failure
    // the cell stays a name cell with a null pointer, which IsSet reports as unset.
    QMFNAME* pCopy = wdupQMFNAME(pName);
    StorePointer(pCopy);
    return pCopy != nullptr ? 1 : 0;
}

// ---- Tests ----------------------------------------------------------------------------------

bool TOKENPARAM::IsSet() const
{
    if ((wFlags & kTpfUnset) != 0 || dwType == kTpEmpty)
        return false;
    // Only these three types need a pointer to count as set. A number of 0 or a null 'P'-style
    // value is no reason to be unset: an integer cell holding 0 is set.
    if (dwType == kTpAnsiString || dwType == kTpString || dwType == kTpFileName)
        return GetPointer() != nullptr;
    return true;
}

bool TOKENPARAM::IsReference() const
{
    // The type alone decides here, so a text or name cell with a null pointer is still a reference
    // although IsSet is false for it.
    if (dwType == kTpAnsiString || dwType == kTpString || dwType == kTpFileName)
        return true;
    if (dwType == kTpPointer && GetPointer() != nullptr)
        return true;
    return (wFlags & (kTpfOwnBlock | kTpfOwnRecord)) != 0;
}

bool TOKENPARAM::IsMeasure() const
{
    switch (dwType) {
    case kTpCentimetres:
    case kTpInches:
    case kTpMillimetres:
    case kTpPoints:
    case kTpTypeW:
    case kTpTypeX: return true;
    default: return false;
    }
}

// The two tests split the types differently: the four floating measures pass both, 'W' and 'X'
// pass only IsMeasure, and 'F', 'G' and 'H' pass only this one. Integer and real cells pass
// neither.
bool TOKENPARAM::IsNumeric() const
{
    switch (dwType) {
    case kTpCentimetres:
    case kTpTypeF:
    case kTpTypeG:
    case kTpTypeH:
    case kTpInches:
    case kTpMillimetres:
    case kTpPoints: return true;
    default: return false;
    }
}

// ---- Getters --------------------------------------------------------------------------------

LONG TOKENPARAM::GetValue() const
{
    // The getters do not check the type. On a floating cell this returns half of the double's
    // bytes, not a converted number.
    LONG l;
    std::memcpy(&l, abValue, sizeof l);
    return l;
}

SHORT TOKENPARAM::GetShort() const
{
    SHORT s;
    std::memcpy(&s, abValue, sizeof s);
    return s;
}

BYTE TOKENPARAM::GetByte() const
{
    return abValue[0];
}

void* TOKENPARAM::GetPointer() const
{
    void* p;
    std::memcpy(&p, abValue, sizeof p);
    return p;
}

double TOKENPARAM::GetDouble() const
{
    double d;
    std::memcpy(&d, abValue, sizeof d);
    return d;
}

LONG TOKENPARAM::GetFixed() const
{
    const double d = GetDouble() * 65536.0;
    // Adding half away from zero before the truncation does the rounding: 98304.6 becomes 98305.1
    // and gives 98305, and -98304.6 gives -98305.
    return TpClampToLong(d < 0 ? d - 0.5 : d + 0.5);
}

SHORT TOKENPARAM::GetMeasure() const
{
    switch (dwType) {
    case kTpCentimetres:
    case kTpInches:
    case kTpMillimetres:
    // Thirty inches are 36000 units, which do not fit 16 signed bits and come out as -29536.
    // GetMeasureLong gives 36000 for the same cell.
    case kTpPoints: return static_cast<SHORT>(TpMeasureUnits(GetDouble(), TpUnitsPer(dwType)));
    case kTpTypeE:
    case kTpTypeF:
    case kTpTypeG:
    case kTpTypeH:
    case kTpTypeW:
    case kTpTypeX: return GetShort();
    default: return 0;
    }
}

LONG TOKENPARAM::GetMeasureLong() const
{
    switch (dwType) {
    case kTpCentimetres:
    case kTpInches:
    case kTpMillimetres:
    case kTpPoints: return TpMeasureUnits(GetDouble(), TpUnitsPer(dwType));
    case kTpTypeE:
    case kTpTypeF:
    case kTpTypeG:
    case kTpTypeH: return GetValue();
    default: return 0;
    }
}

// ---- Copies ---------------------------------------------------------------------------------

namespace {

// A 'V' cell holding an 8-bit path becomes a cell owning a heap copy of that path.
int TpCopyPath(TOKENPARAM& dst, LPCSTR pszPath)
{
    // SetAnsiString clears dst and makes the copy; the cell is then relabelled as a name. The
    // flags end as the path bit alone, which counts as owned, so Clear frees the copy as a heap
    // block. pszPath must not belong to dst.
    const int nDone = dst.SetAnsiString(pszPath, 0);
    dst.SetTypeLetter(kTpFileName);
    dst.wFlags = kTpfHeapPath;
    return nDone;
}

bool TpHoldsPath(const TOKENPARAM& cell)
{
    return cell.dwType == kTpFileName && (cell.wFlags & kTpfHeapPath) != 0;
}

}  // namespace

int TOKENPARAM::Copy(const TOKENPARAM& src)
{
    // Copying a cell onto itself must stop here, since the setters clear the target first and
    // would free the very text they are about to copy.
    if (&src == this)
        return 1;
    switch (src.dwType) {
    case kTpAnsiString: return SetAnsiString(static_cast<LPCSTR>(src.GetPointer()), 0);
    case kTpString: return SetString(static_cast<LPCWSTR16>(src.GetPointer()), 0);
    case kTpFileName:
        if (TpHoldsPath(src))
            return TpCopyPath(*this, static_cast<LPCSTR>(src.GetPointer()));
        return SetFileName(static_cast<const QMFNAME*>(src.GetPointer()), 0);
    default: break;
    }
    Clear();
    dwType = src.dwType;
    // Flags are taken over before the ownership test below. A source with 0x0001 leaves 0x0004
    // here, so this copy's pointer is good only as long as the source keeps its block.
    wFlags = src.wFlags;
    SetRaw(src.abValue);
    // One block never gets two owners: the copy borrows what the source owns.
    if ((wFlags & (kTpfOwnBlock | kTpfOwnRecord)) != 0 && !IsBorrowed())
        wFlags = TpBorrowedFlags(static_cast<WORD>(wFlags & ~(kTpfOwnBlock | kTpfOwnRecord)));
    return 1;
}

int TOKENPARAM::Assign(const TOKENPARAM& src, int nConvert)
{
    if (&src == this)
        return 1;
    // An unset source empties the target, unlike an unsupported type below, which leaves it
    // unchanged.
    if (!src.IsSet()) {
        Clear();
        return 1;
    }
    const DWORD dwSrc = src.dwType;
    // The range leaves out 'A' and '^' as well as the three letters named. The answer is still 1,
    // so a result of 1 does not prove that the target changed.
    if (dwSrc < kTpByte || dwSrc > kTpTypeX || dwSrc == 'O' || dwSrc == 'P' || dwSrc == kTpMacroString)
        return 1;   // not a value this operation takes: the target stays as it was
    switch (dwSrc) {
    case kTpAnsiString: return SetAnsiString(static_cast<LPCSTR>(src.GetPointer()), 0);
    case kTpString: return SetString(static_cast<LPCWSTR16>(src.GetPointer()), 0);
    case kTpFileName: {
        if (TpHoldsPath(src))
            return TpCopyPath(*this, static_cast<LPCSTR>(src.GetPointer()));
        // With nConvert 0 the name stays a QMFNAME copy; otherwise it is written out as an 8-bit
        // path and the cell owns a heap copy of that. A source that already holds a path took the
        // branch above in either case.
        if (nConvert == 0)
            return SetFileName(static_cast<const QMFNAME*>(src.GetPointer()), 0);
        char szPath[kTpPathBytes];
        WioQMFNameToAnsi(static_cast<const QMFNAME*>(src.GetPointer()), szPath, sizeof szPath);
        return TpCopyPath(*this, szPath);
    }
    case kTpTypeG:
    case kTpTypeH:
    case kTpTypeW:
    case kTpTypeX: {
        if (nConvert == 0)
            break;
        const WORD wKind = TpMacroUnitKind(nConvert);
        if (wKind == kWmacUnits1200)
            break;
        WMACVALUE v {kWmacUnits1200, src.GetValue(), 0.0};
        // With inches as the user's unit, 2400 units become a 'K' cell holding 2.0. The target is
        // untouched until the conversion has succeeded, so each break here leads to the plain copy
        // after the switch.
        if (WmacValueConvert(&v, wKind, kWmacInches) != wKind)
            break;
        const DWORD dwLetter = TpLetterOfMacroKind(wKind);
        if (dwLetter == kTpEmpty)
            break;
        Clear();
        StoreDouble(v.dValue);
        wFlags = 0;
        dwType = dwLetter;
        return 1;
    }
    default: break;
    }
    // The integer and floating letters: type and the whole value, flags 0.
    Clear();
    // All 8 bytes are copied, which suits integers and doubles alike. Pointer types never get this
    // far, so dropping the flags loses no ownership.
    SetRaw(src.abValue);
    wFlags = 0;
    dwType = dwSrc;
    return 1;
}

int TOKENPARAM::AssignExternal(const TOKENPARAM& src)
{
    if (&src == this)
        return 1;
    const DWORD dwSrc = src.dwType;
    const WORD wSrcFlags = src.wFlags;
    if (dwSrc == kTpFileName) {
        // A name cell from the macro layer is read as an 8-bit path, whatever its path bit says;
        // the target gets a QMFNAME made from it.
        const auto* pszPath = static_cast<LPCSTR>(src.GetPointer());
        Clear();
        dwType = kTpFileName;
        // The new name is this cell's: no path bit, ownership bits cleared.
        wFlags = static_cast<WORD>(wSrcFlags & ~(kTpfHeapPath | kTpfOwnership));
        if (pszPath == nullptr)
            return 1;
        QMFNAME* pName = nullptr;
        // The broker resolves 16-bit names; a path that cannot be widened is taken as it is.
        const int cchWide = MultiByteToWideChar(CP_ACP, 0, pszPath, -1, nullptr, 0);
        auto* pwszPath = cchWide > 0 ? static_cast<LPWSTR>(HeapAlloc(EngHeap(), 0, cchWide * sizeof(WCHAR)))
                                     : nullptr;
        if (pwszPath != nullptr && MultiByteToWideChar(CP_ACP, 0, pszPath, -1, pwszPath, cchWide) > 0) {
            // The inner block ends the life of ref before pwszPath, the text it was built from, is
            // freed.
            const CSysBrokerRef ref(pwszPath, nullptr);
            if (ref.GetItem() != nullptr)
                pName = WioQMFNameAlloc(kQmfnItem, ref.GetItem());
        }
        TpHeapFree(pwszPath);
        if (pName != nullptr) {
            char szCheck[kTpResolvedPathBytes];
            // A resolved name that yields no 8-bit form is dropped, and the original path is used
            // instead through the fallback below.
            if (WioQMFNameToAnsi(pName, szCheck, sizeof szCheck) == 0) {
                WioQMFNameFree(pName);
                pName = nullptr;
            }
        }
        if (pName == nullptr)
            pName = WioQMFNameAlloc(kQmfnAnsi, pszPath);
        StorePointer(pName);
        // On failure the cell remains a name cell with a null pointer, which is unset and has
        // nothing to free.
        return pName != nullptr ? 1 : 0;
    }
    Clear();
    SetRaw(src.abValue);
    // Marking the value borrowed keeps Clear from freeing the macro layer's memory, even if the
    // source flags carry an owning bit. The pointer is good only while the macro layer keeps it.
    wFlags = TpBorrowedFlags(wSrcFlags);
    dwType = dwSrc == kTpMacroString ? kTpString : dwSrc;
    return 1;
}

void TOKENPARAM::StringOrChar(LPWSTR16* ppName) const
{
    // The text is lent, not copied: the caller must not free it, and it lasts only as long as the
    // cell's value.
    if (dwType == kTpString) {
        *ppName = static_cast<LPWSTR16>(GetPointer());
        return;
    }
    const LONG lValue = GetValue();
    if (lValue == 0) {
        *ppName = nullptr;
        return;
    }
    // *ppName is read here as well as written above, so the caller must set it to its 4-byte
    // buffer before the call.
    EngPackCharCode(static_cast<UINT>(lValue), reinterpret_cast<BYTE*>(*ppName));
}

void EngParamStringOrChar(const TOKENPARAM* pParams, UINT i, LPWSTR16* ppName)
{
    // The index is not checked against any count; the caller must keep it inside the array.
    pParams[i].StringOrChar(ppName);
}

void EngParamToCounted(const TOKENPARAM* pParams, UINT i, ENGCOUNTEDTEXT* pOut)
{
    const TOKENPARAM& cell = pParams[i];
    // A 'Q' cell with a null text falls through to the number branch, where its zeroed value gives
    // length 0.
    if (cell.dwType == kTpString && cell.GetPointer() != nullptr) {
        const auto* pwz = static_cast<LPCWSTR16>(cell.GetPointer());
        // The length leaves out the terminator, though the copy includes it. An empty text
        // therefore gives length 0 with a non-null block that the receiver still has to free.
        const UINT cb = wwstrlen(pwz);
        void* pCopy = TpHeapCopy(pwz, cb + sizeof(WCHAR16));
        // Thrown before pOut is written, so the caller's structure keeps its old content.
        if (pCopy == nullptr)
            throw CQuillmarkException(1);
        pOut->nLength = static_cast<SHORT>(cb);
        pOut->pwzText = static_cast<LPWSTR16>(pCopy);
        return;
    }
    const LONG lValue = cell.GetValue();
    pOut->pwzText = nullptr;
    // The sign marks a number, so 5 and -5 both give -5 and the original sign is not kept.
    pOut->nLength = static_cast<SHORT>(lValue <= 0 ? lValue : -lValue);
}
