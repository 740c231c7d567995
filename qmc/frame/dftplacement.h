// dftplacement.h: where a vertical docker (the SGML element tree, the assistant panel) was
// between runs: one record kept as a 40-byte binary registry value, read by Load and written by
// the destructor.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// The stored size: ten 32-bit little-endian integers (dockRect, floatRect, side, open).
inline constexpr DWORD kDftPlacementSize = 40;

class DftPlacement {
public:
    // Remembers where the record lives and resets it (Reset).
    DftPlacement(const char* pszKeyPath, const char* pszValueName, LONG lDefaultSide);
    // Opens (or creates) the key and writes the 40 bytes; nothing when the key cannot be had.
    ~DftPlacement();
    DftPlacement(const DftPlacement&) = delete;
    DftPlacement& operator=(const DftPlacement&) = delete;

    // Both rectangles empty, the default side, not open.
    void Reset();
    // Reads exactly 40 bytes from the key; a missing, short or otherwise unreadable value keeps
    // the record as it is. Then fits floatRect into the work area. Writes nothing.
    void Load();
    // Writes the 40 bytes now; false when the key cannot be opened or the write fails.
    bool Save() const;

    // floatRect's top-left corner while the side is 0 (floating), else (0, 0).
    POINT GetFloatOrigin() const;
    // dockRect while docked, floatRect while floating.
    void SetCurrentRect(const RECT& rc);
    RECT GetCurrentRect() const;
    void SetFloatRect(const RECT& rc) { floatRect = rc; }
    RECT GetFloatRect() const { return floatRect; }
    void SetDockRect(const RECT& rc) { dockRect = rc; }
    RECT GetDockRect() const { return dockRect; }
    LONG GetSide() const { return side; }
    void SetSide(LONG l) { side = l; }
    LONG GetOpen() const { return open; }
    void SetOpen(LONG l) { open = l; }

    // The record as stored and back (little-endian, field by field).
    void ToBytes(BYTE* ab) const;
    void FromBytes(const BYTE* ab);

    RECT dockRect{};        // last rectangle while docked (its size counts)
    RECT floatRect{};       // last client rectangle while floating, screen coordinates
    LONG side = 0;          // -2 left, -1 top, 1 bottom, 2 right, 0 floating
    LONG open = 0;          // 1 when the panel was open when the record was saved
    std::string keyPath;    // not stored: the full key path, root included
    std::string valueName;  // not stored
    LONG defaultSide = 0;   // not stored: what Reset gives the side
};
