// systemstyles.cpp: the two tables of system style descriptors, made at compile time from the
// kinds and flags of each range of numbers.
#include "engine/systemstyles.h"

#include "engine/engstate.h"

#include <array>

namespace {

// One run of consecutive numbers, both ends included, that share a kind and flags: {24, 32, 3,
// 0x1F} yields nine records.
struct SYSRANGE {
    BYTE bFirst;
    BYTE bLast;
    BYTE bKind;
    BYTE bFlags;
};

// Kinds and flags of the main table, by ranges of numbers.
constexpr SYSRANGE kSysRanges[] = {
    {16, 22, 1, 0x13},   {23, 23, 2, 0x03},   {24, 32, 3, 0x1F},   {33, 33, 1, 0x12},
    {34, 44, 1, 0x33},   {45, 46, 255, 0x23}, {47, 47, 255, 0x43}, {48, 48, 255, 0x63},
    {49, 49, 255, 0x03}, {50, 50, 255, 0x43}, {51, 51, 255, 0x27}, {52, 67, 3, 0x1F},
    {68, 70, 3, 0x47},   {71, 75, 3, 0x5F},   {76, 77, 2, 0x03},   {78, 79, 3, 0x1F},
    {80, 80, 255, 0x83}, {81, 81, 255, 0xC3}, {82, 97, 3, 0x1F},   {98, 107, 255, 0x69},
    {108, 110, 255, 0x29}, {111, 112, 3, 0x1F}, {113, 113, 3, 0x5F}, {114, 115, 3, 0x1F},
    {116, 117, 255, 0xA3}, {118, 126, 3, 0x1F}, {236, 237, 255, 0x29},
};

// 16 to 126 gives 111 records, 236 and 237 two more; a range added or removed above must change
// this count too.
inline constexpr size_t kMainRecords = 113;
// The numbers the alternative table puts first, in its order.
constexpr BYTE kAltNumbers[] = {17, 23, 52, 53, 54, 55, 56, 57, 58, 59, 111, 68, 69, 70, 71, 72, 73, 51};
inline constexpr size_t kAltRecords = sizeof kAltNumbers;

constexpr PFXSYSSTYLE Record(BYTE bNumber, BYTE bKind, BYTE bFlags, DWORD dwCodesFlag)
{
    // Kind 255 drops the number and dwCodesFlag alike; otherwise 17 with kPfxAltCodes gives
    // 0x00010011.
    return {bNumber, bKind, bFlags, bKind == 255 ? kPfxNoCodes : (dwCodesFlag | bNumber)};
}

constexpr std::array<PFXSYSSTYLE, kMainRecords + 1> MakeMain()
{
    std::array<PFXSYSSTYLE, kMainRecords + 1> a{};
    size_t i = 0;
    for (const SYSRANGE& r : kSysRanges)
        for (UINT n = r.bFirst; n <= r.bLast; ++n)
            a[i++] = Record(BYTE(n), r.bKind, r.bFlags, 0);
    // FindIn stops only at this closing record, so 0xFF can't serve as a style number.
    a[i] = {kPfxSysTableEnd, 0, 0, kPfxNoCodes};
    return a;
}

constexpr std::array<PFXSYSSTYLE, kMainRecords + 1> kMain = MakeMain();
// Too few records would leave a zero here; too many would write past the array, which constant
// evaluation rejects.
static_assert(kMain[kMainRecords].bNumber == kPfxSysTableEnd, "the main table holds 113 records");

constexpr const PFXSYSSTYLE* FindIn(const PFXSYSSTYLE* p, UINT uNumber)
{
    for (; p->bNumber != kPfxSysTableEnd; ++p)
        if (p->bNumber == uNumber)
            return p;
    return nullptr;
}

constexpr std::array<PFXSYSSTYLE, kAltRecords + kMainRecords + 1> MakeAlt()
{
    std::array<PFXSYSSTYLE, kAltRecords + kMainRecords + 1> a{};
    size_t i = 0;
    for (BYTE n : kAltNumbers) {
        // Each entry of kAltNumbers must also be in kSysRanges: a null answer here would stop the
        // compilation.
        const PFXSYSSTYLE* m = FindIn(kMain.data(), n);
        BYTE bFlags = m->bFlags;
        if (n >= 68 && n <= 73)
            bFlags = 0x07;
        else if (n == 51)
            bFlags = 0x23;
        a[i++] = Record(n, m->bKind, bFlags, kPfxAltCodes);
    }
    // The main table follows whole, its closing record included, so numbers without an alternative
    // are still found. FindIn takes the first match, so 17 gives the record made above, not this
    // copy.
    for (const PFXSYSSTYLE& r : kMain)
        a[i++] = r;
    return a;
}

constexpr std::array<PFXSYSSTYLE, kAltRecords + kMainRecords + 1> kAlt = MakeAlt();

}   // namespace

const PFXSYSSTYLE* PfxSystemStyleDescriptor(UINT uNumber)
{
    return FindIn(g_eng.fAltDefaults != 0 ? kAlt.data() : kMain.data(), uNumber);
}
