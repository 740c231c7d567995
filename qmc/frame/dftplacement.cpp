// dftplacement.cpp: the placement record of the vertical dockers and its 40 stored bytes.
#include "frame/dftplacement.h"

#include "core/regkey.h"
#include "core/senders.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"

// Keeps one docker's geometry in memory and carries it to and from the registry. The constructor
// only sets defaults, so Load must be called to get the stored values back; the destructor saves
// whatever the fields hold by then. Load and Save share the byte layout of FromBytes and ToBytes,
// and side decides which of the two rectangles the current-rectangle methods use.
DftPlacement::DftPlacement(const char* pszKeyPath, const char* pszValueName, LONG lDefaultSide)
    : keyPath(pszKeyPath != nullptr ? pszKeyPath : ""),
      valueName(pszValueName != nullptr ? pszValueName : ""),
      defaultSide(lDefaultSide)
{
    Reset();
}

DftPlacement::~DftPlacement()
{
    (void)Save();
}

void DftPlacement::Reset()
{
    dockRect = RECT{};
    floatRect = RECT{};
    side = defaultSide;
    open = 0;
}

namespace {

LONG DftGetLong(const BYTE* p)
{
    // Each byte is widened to DWORD before its shift, so a top byte of 0x80 or more does not
    // overflow a signed int. The bytes FE FF FF FF come back as -2.
    return static_cast<LONG>(static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
                             (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24));
}

void DftPutLong(BYTE* p, LONG l)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(static_cast<DWORD>(l) >> (8 * i));
}

}  // namespace

void DftPlacement::ToBytes(BYTE* ab) const
{
    // The order here is the stored format and must match the offsets in FromBytes: side is item 8,
    // so it lies at byte 32, and open at byte 36.
    const LONG al[10] = {dockRect.left,  dockRect.top,  dockRect.right,  dockRect.bottom, floatRect.left,
                         floatRect.top,  floatRect.right, floatRect.bottom, side,          open};
    for (int i = 0; i < 10; ++i)
        DftPutLong(ab + 4 * i, al[i]);
}

void DftPlacement::FromBytes(const BYTE* ab)
{
    dockRect = RECT{DftGetLong(ab), DftGetLong(ab + 4), DftGetLong(ab + 8), DftGetLong(ab + 12)};
    floatRect = RECT{DftGetLong(ab + 16), DftGetLong(ab + 20), DftGetLong(ab + 24), DftGetLong(ab + 28)};
    side = DftGetLong(ab + 32);
    open = DftGetLong(ab + 36);
}

void DftPlacement::Load()
{
    CSysRegKey key(keyPath.c_str(), kSysRegDefaultAccess);
    if (key.IsOpen()) {
        BYTE ab[kDftPlacementSize];
        DWORD cb = sizeof ab;
        DWORD dwType = 0;
        // Only a whole record counts: a shorter or longer value is not this record.
        if (key.QueryValue(valueName.c_str(), &dwType, nullptr, ab, &cb, TRUE) == ERROR_SUCCESS && cb == sizeof ab)
            FromBytes(ab);
    }
    RECT rcWork{};
    // The fit also runs when nothing was read, and it touches floatRect alone; dockRect stays as
    // loaded.
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0))
        AppFitRectIntoArea(&floatRect, rcWork);
}

bool DftPlacement::Save() const
{
    CSysRegKey key(keyPath.c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return false;
    BYTE ab[kDftPlacementSize];
    ToBytes(ab);
    return key.SetValue(valueName.c_str(), kSysRegTypeRaw, ab, sizeof ab, TRUE, FALSE) == ERROR_SUCCESS;
}

POINT DftPlacement::GetFloatOrigin() const
{
    if (side != 0)
        return POINT{0, 0};
    return POINT{floatRect.left, floatRect.top};
}

void DftPlacement::SetCurrentRect(const RECT& rc)
{
    if (side != 0)
        dockRect = rc;
    else
        floatRect = rc;
}

RECT DftPlacement::GetCurrentRect() const
{
    return side != 0 ? dockRect : floatRect;
}
