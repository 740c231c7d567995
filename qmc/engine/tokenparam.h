// tokenparam.h: TOKENPARAM, the 16-byte typed value cell carried by command tokens, query
// answers and the macro and automation layers, and the routines over cells and cell arrays.
// "The private heap" below is the engine heap (EngHeap), where every owned block lives.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

struct QMFNAME;

// Type letters. The type word holds one ASCII letter; 0 is an empty cell.
enum : DWORD {
    kTpEmpty = 0,
    kTpTypeA = 'A',         // 32-bit value
    kTpByte = 'B',          // byte, sign-extended
    kTpEnum = 'C',          // enumeration constant, byte zero-extended
    kTpCentimetres = 'D',   // measure, floating
    kTpTypeE = 'E',         // 32-bit integer
    kTpTypeF = 'F',         // 32-bit value
    kTpTypeG = 'G',         // measure in 1/1200 inch, 32-bit (made by the macro layer)
    kTpTypeH = 'H',         // measure in 1/1200 inch, 32-bit
    kTpInteger = 'I',       // 32-bit integer
    kTpReal = 'J',          // real number, floating
    kTpInches = 'K',        // measure, floating
    kTpMillimetres = 'L',   // measure, floating
    kTpPoints = 'M',        // measure, floating
    kTpAnsiString = 'N',    // 8-bit text, pointer
    kTpString = 'Q',        // engine (16-bit) text, pointer
    kTpMacroString = 'R',   // 16-bit text of the macro layer; becomes 'Q' when taken over
    kTpTypeS = 'S',         // 32-bit integer (numeric letter of the validators; no setter)
    kTpTypeT = 'T',         // 16-bit signed, sign-extended
    kTpTypeU = 'U',         // 16-bit unsigned, zero-extended
    kTpFileName = 'V',      // QMFNAME, or with kTpfHeapPath an 8-bit path on the private heap
    kTpTypeW = 'W',         // measure in 1/1200 inch, 16-bit signed, sign-extended
    kTpTypeX = 'X',         // measure in 1/1200 inch, 16-bit unsigned, zero-extended
    kTpPointer = '^',       // pointer with ownership flags
};

// Flag word bits. Bits not named here are carried as the caller gives them.
enum : WORD {
    kTpfOwnBlock = 0x0001,    // the pointer is one private-heap block the cell owns
    kTpfOwnRecord = 0x0002,   // the pointer is a TPOWNEDRECORD the cell owns with its blocks
    kTpfBorrowed = 0x0004,    // ownership bits holding exactly this value: never freed here
    kTpfOwnership = 0x000C,   // the two ownership bits; any value but kTpfBorrowed is owned
    kTpfHandedOver = 0x0020,  // 'N', as it is set: the caller's block is taken over, not copied
    kTpfHeapPath = 0x0010,    // 'V': the pointer is an 8-bit path, not a QMFNAME
    kTpfUnset = 0x8000,       // the cell holds no value
};

// The compound record a cell owns under kTpfOwnRecord: three private-heap blocks (each may be
// null) and the record itself, all freed together.
struct TPOWNEDRECORD {
    void* pFirst;
    void* pSecond;
    void* pThird;
};

// The 16-byte cell. Arrays of cells are contiguous records that token blocks copy whole, so the
// cell has no destructor: whoever holds a cell calls Release (or DeleteArray) when done.
struct TOKENPARAM {
    DWORD dwType = kTpEmpty;
    WORD wFlags = kTpfUnset;
    WORD wReserved = 0;
    // A 32-bit integer in its low four bytes, a pointer of native width, or a double.
    alignas(8) BYTE abValue[8] = {};

    // ---- Construction and release ----
    void Init();
    // Frees what the cell owns, then type 0, flags kTpfUnset, value 0.
    void Clear();
    int ClearCell() { Clear(); return 1; }
    // Clear when the cell is filled.
    void Release();

    // ---- Setters: each clears the cell, stores the value and wFlags, sets the type, answers 1 ----
    int SetInteger(LONG lValue, WORD wFlags);
    int SetTypeA(LONG lValue, WORD wFlags);
    int SetTypeE(LONG lValue, WORD wFlags);
    int SetTypeF(LONG lValue, WORD wFlags);
    int SetTypeH(LONG lValue, WORD wFlags);
    int SetByte(LONG lValue, WORD wFlags);    // low byte, sign-extended
    int SetEnum(LONG lValue, WORD wFlags);    // low byte, zero-extended
    int SetTypeT(LONG lValue, WORD wFlags);   // low 16 bits, sign-extended
    int SetTypeU(LONG lValue, WORD wFlags);   // low 16 bits, zero-extended
    int SetTypeW(LONG lValue, WORD wFlags);   // low 16 bits, sign-extended
    int SetTypeX(LONG lValue, WORD wFlags);   // low 16 bits, zero-extended
    int SetReal(LONG lFixed, WORD wFlags);    // 16.16 fixed point, stored as lFixed / 65536
    // Adds kTpfBorrowed when wFlags has neither kTpfOwnBlock nor kTpfOwnRecord.
    int SetPointer(void* pValue, WORD wFlags);
    // With the ownership bits at kTpfBorrowed the caller's text itself, else a private-heap
    // copy (a null text stores null). 0, and an unfilled cell of the type, when the copy cannot
    // be allocated.
    int SetString(LPCWSTR16 pwzText, WORD wFlags);
    // As SetString; with kTpfHandedOver the cell owns the caller's private-heap block as it is
    // (bytes that may hold zeros, never copied as a text); the bit itself is not kept.
    int SetAnsiString(LPCSTR pszText, WORD wFlags);
    // With the ownership bits at kTpfBorrowed the caller's name, else wdupQMFNAME of it (0 when
    // that fails). kTpfHeapPath is never stored: the cell holds a QMFNAME.
    int SetFileName(const QMFNAME* pName, WORD wFlags);
    // Overwrites the type alone (the automation layer fills the value first).
    void SetTypeLetter(DWORD dwLetter) { dwType = dwLetter; }

    // ---- Tests ----
    bool IsSet() const;
    bool IsString() const { return dwType == kTpString; }
    bool IsTypeU() const { return dwType == kTpTypeU; }
    bool IsIntType() const { return dwType == kTpTypeE || dwType == kTpInteger; }
    bool IsReference() const;
    bool IsTypeF() const { return dwType == kTpTypeF; }
    bool IsTypeT() const { return dwType == kTpTypeT; }
    bool IsMeasure() const;
    bool IsNumeric() const;
    // The cell holds a file name ('V').
    bool IsFileName() const { return dwType == kTpFileName; }
    // The ownership bits hold exactly kTpfBorrowed.
    bool IsBorrowed() const { return (wFlags & kTpfOwnership) == kTpfBorrowed; }

    // ---- Getters ----
    LONG GetValue() const;          // bytes 8-11
    SHORT GetShort() const;         // bytes 8-9
    BYTE GetByte() const;           // byte 8
    void* GetPointer() const;       // the pointer of native width
    double GetDouble() const;       // the 8-byte floating value
    // The floating value x 65536, rounded half away from zero (clamped to 32 bits).
    LONG GetFixed() const;
    // The measure in 1/1200 inch cut to 16 bits: 'D', 'K', 'L', 'M' converted and truncated
    // toward zero; 'E', 'F', 'G', 'H', 'W', 'X' the low 16 bits of the value; else 0.
    SHORT GetMeasure() const;
    // The same without the cut; 'E', 'F', 'G', 'H' the 32-bit value; 'W', 'X' and others 0.
    LONG GetMeasureLong() const;

    // ---- Copies ----
    // The cell becomes a copy of src: texts and names deeply with flags 0, a path cell as a
    // heap copy of its path, anything else with its type, flags and 8-byte value. A pointer
    // that src owns is copied as borrowed, so one block never has two owners. 0 when a deep
    // copy could not be allocated (the cell is then unfilled).
    int Copy(const TOKENPARAM& src);
    // Takes a value from another cell for a command or query (see tokenparam.cpp for the rules
    // by type); nConvert turns 1/1200-inch measures into the user's unit and names into paths.
    // 0 when a copy could not be allocated.
    int Assign(const TOKENPARAM& src, int nConvert);
    // Takes over a cell of the macro layer, whose values stay the macro layer's.
    int AssignExternal(const TOKENPARAM& src);
    // A name given as text or as a system number: for a 'Q' cell *ppName becomes its text; for
    // a non-zero value the packed number is written to the 4-byte buffer *ppName points at and
    // *ppName stays there; a value of 0 sets *ppName to null.
    void StringOrChar(LPWSTR16* ppName) const;

    // Releases a cell (flag 2 clear) or a counted array (flag 2) and, with flag 1, frees the
    // memory, which must then come from the private heap (EngParamArrayAlloc for arrays).
    static void DeleteArray(TOKENPARAM* pCells, UINT uFlags);

private:
    void SetLong(DWORD dwLetter, LONG lValue, WORD wNewFlags);
    void SetRaw(const BYTE* pb) { std::memcpy(abValue, pb, sizeof abValue); }
    void StorePointer(const void* p);
    void StoreDouble(double d);
};

static_assert(sizeof(TOKENPARAM) == 16);
static_assert(std::is_trivially_copyable_v<TOKENPARAM>, "token blocks copy cells as bytes");
static_assert(offsetof(TOKENPARAM, wFlags) == 4);
static_assert(offsetof(TOKENPARAM, abValue) == 8);

// DeleteArray's flags.
enum : UINT {
    kTpDeleteFree = 0x1,    // free the memory after releasing
    kTpDeleteArray = 0x2,   // a counted array made by EngParamArrayAlloc
};

// A counted array of cCells initialised cells on the private heap (the count sits in the 8
// bytes before the first cell), or null when it cannot be allocated. Freed with
// EngParamArrayFree or DeleteArray(cells, 3).
TOKENPARAM* EngParamArrayAlloc(size_t cCells);
// The count of a counted array.
size_t EngParamArrayCount(const TOKENPARAM* pCells);
// Releases every cell of a counted array and frees it; null is allowed. Answers 1.
int EngParamArrayFree(TOKENPARAM* pCells);
// A query's answer of texts: a counted array of one text cell per name, its count in *pnCount;
// null (and *pnCount left alone) for no names or when the cells cannot be made.
TOKENPARAM* EngParamTextArray(const std::vector<std::u16string>& names, int* pnCount);

// StringOrChar of parameter i of a token's cells.
void EngParamStringOrChar(const TOKENPARAM* pParams, UINT i, LPWSTR16* ppName);

// A counted text: a length in bytes above 0 means a text; 0 or below, a number.
struct ENGCOUNTEDTEXT {
    SHORT nLength;
    LPWSTR16 pwzText;   // private heap, freed by the receiver; null for a number
};
// Parameter i as a counted text: a 'Q' text gives its byte length and a private-heap copy
// (throws CQuillmarkException(1) when the copy cannot be allocated); any other cell a null
// text and the length -|value|.
void EngParamToCounted(const TOKENPARAM* pParams, UINT i, ENGCOUNTEDTEXT* pOut);
