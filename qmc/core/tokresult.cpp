// tokresult.cpp: the token's result block (TOKRESULT), written field by field, little-endian,
// for the macro and automation layers that read it after a send.
#include "core/token.h"

#include "commands/units.h"
#include "engine/engstate.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "cell values and the packed blocks are little-endian as they stand in memory");

namespace {

// WioQMFNameToAnsi's buffer when a file-name cell becomes the result.
constexpr int kTokResultPathBytes = 256;
// Wide texts of this many bytes or more give the length field 0xFFFF.
constexpr size_t kTokWideTextLongBytes = 0x20000;
constexpr WORD kTokLengthTooLong = 0xFFFF;

void TrPutU16(BYTE* p, WORD w)
{
    p[0] = static_cast<BYTE>(w);
    p[1] = static_cast<BYTE>(w >> 8);
}

void TrPutU32(BYTE* p, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(dw >> (8 * i));
}

DWORD TrGetU32(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

bool TrIsFloatingKind(DWORD dwKind)
{
    switch (dwKind) {
    case kTokResultCentimetres:
    case kTokResultReal:
    case kTokResultInches:
    case kTokResultMillimetres:
    case kTokResultPoints: return true;
    default: return false;
    }
}

}  // namespace

void CQMToken::FreeResult()
{
    EngHeapFree(m_pResult);
    m_pResult = nullptr;
    m_cbResult = 0;
}

bool CQMToken::NewResult(DWORD dwKind, size_t cb)
{
    FreeResult();
    // The length field of the token is 32-bit: a larger block is refused as memory would be.
    if (cb > UINT32_MAX)
        return false;
    auto* pBlock = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cb));
    if (pBlock == nullptr)
        return false;
    TrPutU32(pBlock + kTokResultKindAt, dwKind);
    m_pResult = pBlock;
    m_cbResult = static_cast<DWORD>(cb);
    return true;
}

void CQMToken::SetResult(DWORD dwKind, LONG lValue)
{
    switch (dwKind) {
    case kTokResultNone:
    case kTokResultWideText:
    case kTokResultAnsiText:
    case kTokResultAnsiText2:
        NewResult(dwKind, kTokResultBaseSize);   // the zero-filled block holds a zero length
        return;
    case kTokResultTypeA:
    case kTokResultInteger:
    case kTokResultUnits:
        if (NewResult(dwKind, kTokResultBaseSize))
            TrPutU32(m_pResult + kTokResultValueAt, static_cast<DWORD>(lValue));
        return;
    default:
        FreeResult();
        return;
    }
}

void CQMToken::SetResultReal(DWORD dwKind, double dValue)
{
    if (dwKind == kTokResultNone) {
        NewResult(dwKind, kTokResultBaseSize);
        return;
    }
    if (!TrIsFloatingKind(dwKind)) {
        FreeResult();
        return;
    }
    if (!NewResult(dwKind, kTokResultBaseSize))
        return;
    uint64_t qwBits;
    std::memcpy(&qwBits, &dValue, sizeof qwBits);
    TrPutU32(m_pResult + kTokResultValueAt, static_cast<DWORD>(qwBits));
    TrPutU32(m_pResult + kTokResultValueAt + 4, static_cast<DWORD>(qwBits >> 32));
}

void CQMToken::SetData(DWORD dwKind, const void* pData)
{
    // The data's byte length, the bytes to copy (a text's with its terminator) and the length
    // field, by kind.
    size_t cbData = 0;
    size_t cbCopy = 0;
    WORD wLength = 0;
    const BYTE* pFrom = static_cast<const BYTE*>(pData);
    switch (dwKind) {
    case kTokResultWideText:
        if (pData != nullptr) {
            cbData = wwstrlen(static_cast<LPCWSTR16>(pData));
            cbCopy = cbData + sizeof(WCHAR16);
            wLength = cbData >= kTokWideTextLongBytes ? kTokLengthTooLong
                                                      : static_cast<WORD>(cbData / sizeof(WCHAR16));
        }
        break;
    case kTokResultAnsiText:
    case kTokResultAnsiText2:
        if (pData != nullptr) {
            cbData = std::strlen(static_cast<const char*>(pData));
            cbCopy = cbData + 1;
            // The field cannot hold 64 KB or more: such a text reads 0xFFFF, as a long wide
            // text does.
            wLength = cbData > kTokLengthTooLong ? kTokLengthTooLong : static_cast<WORD>(cbData);
        }
        break;
    case kTokResultBlock:
        if (pData != nullptr) {
            cbData = TrGetU32(pFrom);
            cbCopy = cbData;
            wLength = static_cast<WORD>(cbData);
            pFrom += sizeof(DWORD);
        }
        break;
    default:
        FreeResult();
        return;
    }
    if (!NewResult(dwKind, kTokResultBaseSize + cbData))
        return;
    TrPutU16(m_pResult + kTokResultValueAt, wLength);
    if (cbCopy != 0)
        std::memcpy(m_pResult + kTokResultDataAt, pFrom, cbCopy);
}

void CQMToken::SetResultFromBlock(const BYTE* pBlock)
{
    if (pBlock == nullptr)
        return;
    const DWORD dwKind = TrGetU32(pBlock + kTokResultKindAt);
    switch (dwKind) {
    case kTokResultNone:
    case kTokResultTypeA:
    case kTokResultInteger:
    case kTokResultUnits:
        SetResult(dwKind, static_cast<LONG>(TrGetU32(pBlock + kTokResultValueAt)));
        return;
    case kTokResultWideText:
    case kTokResultAnsiText:
    case kTokResultAnsiText2:
        SetData(dwKind, pBlock + kTokResultDataAt);
        return;
    default:
        break;
    }
    if (!TrIsFloatingKind(dwKind))
        return;   // a counted block and unknown kinds are not copied
    const uint64_t qwBits = TrGetU32(pBlock + kTokResultValueAt)
                            | (static_cast<uint64_t>(TrGetU32(pBlock + kTokResultValueAt + 4)) << 32);
    double dValue;
    std::memcpy(&dValue, &qwBits, sizeof dValue);
    SetResultReal(dwKind, dValue);
}

void CQMToken::SetResultFromCell(const TOKENPARAM& cell)
{
    switch (cell.dwType) {
    case kTpTypeA:
        SetResult(kTokResultTypeA, cell.GetValue());
        return;
    case kTpByte:
    case kTpEnum:
    case kTpTypeE:
    case kTpTypeF:
    case kTpInteger:
    case kTpTypeT:
    case kTpTypeU:
        SetResult(kTokResultInteger, cell.GetValue());
        return;
    case kTpReal:
        // Through whole document units, as every measure the macro layer reads in inches.
        SetResultReal(kTokResultReal, CmdFixedToQMUnits(cell.GetFixed()) / 1200.0);
        return;
    case kTpString:
        SetData(kTokResultWideText, cell.GetPointer());
        return;
    case kTpAnsiString:
        SetData(kTokResultAnsiText, cell.GetPointer());
        return;
    case kTpFileName: {
        // Only a file-name record has a path to give; an 8-bit path held under the path flag
        // and a null name leave the result as it was.
        const auto* pName = static_cast<const QMFNAME*>(cell.GetPointer());
        if (pName == nullptr || (cell.wFlags & kTpfHeapPath) != 0)
            return;
        char szPath[kTokResultPathBytes];
        WioQMFNameToAnsi(pName, szPath, sizeof szPath);
        SetData(kTokResultAnsiText, szPath);
        return;
    }
    case kTpTypeG:
    case kTpTypeH:
    case kTpTypeW:
    case kTpTypeX:
        SetResult(kTokResultUnits, cell.GetValue());
        return;
    case kTpPointer:
        SetData(kTokResultBlock, cell.GetPointer());
        return;
    default:
        return;
    }
}
