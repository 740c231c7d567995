// token.h: CQMToken, the command token that carries a command number and its parameter cells
// to the dispatcher, with the result block (TOKRESULT) that macro and automation callers read
// and the packed block (TOKPACK) handed to an external token handler.
#pragma once

#include "engine/tokenparam.h"
#include "platform/afx/object.h"
#include "platform/win/wintypes.h"

#include <initializer_list>

// Who issued a token (m_dwOrigin).
enum : DWORD {
    kTokOriginUser = 0,        // menu, accelerator, toolbar, typing: the playback guard applies
    kTokOriginProgram = 1,     // the program itself; every new token starts so
    kTokOriginReplayed = 2,    // replayed or forwarded: never recorded
    kTokOriginLinkWindow = 3,  // the shared-services notification window
    kTokOriginAutomation = 4,  // the automation layer
};

// The global atom whose number names this program to the menu library and to an external
// token handler. Start-up adds it; until then it reads 0.
inline constexpr char kTokAppAtomName[] = "Quillmark";

// ---- TOKRESULT: the result block, a little-endian byte block ----
// Bytes 0-27 zero; the u32 value kind at 28; 32-135 zero; the value at 136: a u32 (kinds 129,
// 133, 140), an 8-byte IEEE double (130, 131, 132, 134, 136), or a u16 length at 136 followed
// by the data from 138 (137, 138, 139, 144). Scalar kinds and kind 0 give 144 bytes; the data
// kinds 144 plus the data's byte length (the text's without its terminator).
enum : DWORD {
    kTokResultNone = 0,
    kTokResultTypeA = 129,       // 32-bit value of an 'A' cell
    kTokResultCentimetres = 130,
    kTokResultReal = 131,        // floating inches from a 'J' cell
    kTokResultInches = 132,
    kTokResultInteger = 133,
    kTokResultMillimetres = 134,
    kTokResultPoints = 136,
    kTokResultWideText = 137,    // length in characters; 0xFFFF from 0x20000 bytes up
    kTokResultAnsiText = 138,    // length in bytes
    kTokResultAnsiText2 = 139,   // length in bytes (a caller's text)
    kTokResultUnits = 140,       // 32-bit measure in 1/1200 inch
    kTokResultBlock = 144,       // counted bytes; the length holds the count cut to 16 bits
};
inline constexpr size_t kTokResultKindAt = 28;
inline constexpr size_t kTokResultValueAt = 136;
inline constexpr size_t kTokResultDataAt = 138;
inline constexpr size_t kTokResultBaseSize = 144;

// ---- TOKPACK: the packed token, a little-endian byte block of 32 + 16 x count bytes, at least
// 48, zero where nothing is said: the u16 atom of kTokAppAtomName at 14, the u16 command number
// at 18, the u32 cell count at 20, cell i at 32 + 16 i. A filled cell is copied whole (u32 type,
// u16 flags, two zero bytes, the 8-byte value, a pointer as it is); an unfilled one holds only
// the flags 0x8000. ----
inline constexpr size_t kTokPackAtomAt = 14;
inline constexpr size_t kTokPackNumberAt = 18;
inline constexpr size_t kTokPackCountAt = 20;
inline constexpr size_t kTokPackCellsAt = 32;
inline constexpr size_t kTokPackMinSize = 48;
// The size of the packed block of a token with cParams cells.
[[nodiscard]] size_t TokPackSize(DWORD cParams);

// A command token. The sender builds it (usually on its stack), sizes and fills its cells,
// sends it once and reads the result, the returned cells and the result block, then destroys
// it. Tokens kept on the heap (the macro recorder's queue) are deleted through CObject's
// virtual destructor. The token owns its cell array, the blocks its cells own and its result
// block, all on the engine's private heap. Only the main thread uses tokens.
class CQMToken : public CObject {
public:
    // A token for the command: origin kTokOriginProgram, no cells, no result block.
    explicit CQMToken(WORD wNumber);
    // A copy of a sent token for the recorder: origin and number of the source (recorder word
    // and result 0), the source's cells assigned with bWiden as the convert flag. With bWiden,
    // when the menu library knows the command and defines more parameters than the source has,
    // the copy gets that many cells (the extra ones empty). When the cells cannot be allocated
    // the copy has none.
    CQMToken(const CQMToken& source, BOOL bWiden);
    // The same as a heap object; null when memory runs out.
    static CQMToken* FromCommandId(const CQMToken& source, BOOL bWiden);
    // Releases every cell in index order, then frees the cell array and the result block.
    ~CQMToken() override;

    // Makes the token another command: number, dispatch type and the two flag words of its
    // record. Cells and result stay.
    void TokSetId(WORD wNumber);
    void SetInternal(DWORD dwOrigin) { m_dwOrigin = dwOrigin; }
    // Runs the dispatcher on the token and keeps its result in m_lResult.
    int Send();

    // ---- Cells ----
    // Resizes the cell array to n cells. Cells kept keep their values; new cells are empty;
    // cells dropped are released. Answers 1, or 0 when the array could not be reallocated: a
    // growing token then keeps its old cells and count, a shrinking one has released the
    // dropped cells and keeps the larger array with the count n.
    int SetParamCount(UINT n);

    // Checked setters: 0 and nothing changed when i is not below the count; else the cell's
    // setter's answer (0 for a text or name whose copy could not be allocated, the cell then
    // unfilled).
    int SetParamInteger(UINT i, LONG lValue, WORD wFlags = 0);
    int SetParamTypeE(UINT i, LONG lValue, WORD wFlags = 0);
    int SetParamTypeF(UINT i, LONG lValue, WORD wFlags = 0);
    int SetParamTypeT(UINT i, LONG lValue, WORD wFlags = 0);
    int SetParamU16(UINT i, LONG lValue, WORD wFlags = 0);
    int SetParamTypeX(UINT i, LONG lValue, WORD wFlags = 0);
    int SetParamMeasure(UINT i, LONG lValue, WORD wFlags = 0);   // 'W', 1/1200 inch
    int SetParamByte(UINT i, LONG lValue, WORD wFlags = 0);
    int SetParamEnum(UINT i, LONG lValue, WORD wFlags = 0);
    int SetParamReal(UINT i, LONG lFixed, WORD wFlags = 0);      // 'J' from 16.16
    int SetParamString(UINT i, LPCWSTR16 pwzText, WORD wFlags = 0);
    int SetParamAnsiString(UINT i, LPCSTR pszText, WORD wFlags = 0);
    int SetParamFileName(UINT i, const QMFNAME* pName, WORD wFlags = 0);
    int SetParamPointer(UINT i, void* pValue, WORD wFlags = 0);
    // Unchecked: cell i takes the cell's value (TOKENPARAM::Assign without conversion).
    int SetParamFromCell(UINT i, const TOKENPARAM& cell);
    // Checked: empties cell i and answers 1.
    int ResetParam(UINT i);
    void ClearParam(UINT i);

    // Checked tests: 0 when i is not below the count.
    BOOL HasParam(UINT i) const;
    BOOL ParamIsString(UINT i) const;      // 'Q'
    BOOL ParamIsFileName(UINT i) const;    // 'V'
    BOOL IsParamTypeN(UINT i) const;
    BOOL IsParamTypeU(UINT i) const;
    BOOL IsParamTypeT(UINT i) const;
    BOOL IsParamTypeF(UINT i) const;
    BOOL IsParamEnum(UINT i) const;        // 'C'
    BOOL IsParamIntType(UINT i) const;     // 'E' or 'I'
    BOOL IsParamMeasure(UINT i) const;     // 'D', 'K', 'L', 'M', 'W', 'X'
    BOOL IsParamNumeric(UINT i) const;     // 'D', 'F', 'G', 'H', 'K', 'L', 'M'
    BOOL ParamIsReference(UINT i) const;
    // 1 when cell i is filled with that type letter, or is not filled (an index past the count
    // included) and bRequired is 0; else 0.
    BOOL CheckParam(UINT i, DWORD dwType, BOOL bRequired) const;

    // Unchecked readers: i must be below the count.
    LONG ParamValue(UINT i) const;            // the cell's 32-bit value
    void* ParamPointer(UINT i) const;         // a text, name or pointer cell's pointer
    SHORT GetParamShort(UINT i) const;        // low 16 bits of the value
    BYTE GetParamByte(UINT i) const;          // low 8 bits of the value
    LONG GetParamFixed(UINT i) const;         // a floating cell as 16.16
    SHORT GetParamMeasure(UINT i) const;      // 1/1200 inch, 16 bits
    LONG GetParamMeasureLong(UINT i) const;   // 1/1200 inch, 32 bits
    const TOKENPARAM& Param(UINT i) const;
    // Checked: the caller's cell takes cell i's value without unit conversion (Assign's answer).
    int GetParam(UINT i, TOKENPARAM& cell) const;
    // Unchecked: cells iFirst.. take n cells of the source from iSourceFirst with the convert
    // flag; answers the last Assign's answer (1 for n = 0).
    int CopyParams(UINT iFirst, const CQMToken& source, UINT iSourceFirst, UINT n, int nConvert);

    // A setting from a Boolean cell: an unfilled cell leaves the setting and gives *pnChanged
    // 0; a filled one gives *pnChanged 1 when the setting differs from the truth of the value
    // and sets the setting to 1 for a non-zero value, else 0.
    void ApplyBoolParam(UINT i, int* pnChanged, LONG* plSetting) const;
    // A 16-bit setting from a cell: when the cell is filled and its low 16 bits differ from the
    // setting, *pnChanged 1 and the setting takes them; else *pnChanged 0.
    void ApplyShortParam(UINT i, int* pnChanged, SHORT* psSetting) const;

    // ---- Result block ----
    // Each frees the block there was first, and leaves no block (length 0) for a kind it does
    // not take or when the new block cannot be allocated.
    // Kind 0 alone; 129, 133, 140 with the 32-bit value; 137, 138, 139 with a zero length.
    void SetResult(DWORD dwKind, LONG lValue);
    // Kind 137 from a 16-bit text, 138 and 139 from an 8-bit text, 144 from a counted block (a
    // u32 count, then the bytes); a null pointer gives a zero length.
    void SetData(DWORD dwKind, const void* pData);
    // Kind 0 alone; 130, 131, 132, 134, 136 with the floating value.
    void SetResultReal(DWORD dwKind, double dValue);
    // A copy of another token's result block by its kind; kind 144 and unknown kinds (and a
    // null block) leave this token's block as it is.
    void SetResultFromBlock(const BYTE* pBlock);
    // The result from a cell: 'A' 129; 'B', 'C', 'E', 'F', 'I', 'T', 'U' 133; 'J' 131 (its
    // value as 16.16, in whole 1/1200 inch, over 1200); 'Q' 137; 'N' 138; 'V' 138 as its 8-bit
    // path; 'G', 'H', 'W', 'X' 140; '^' 144 from the counted block it points at. Other cells,
    // and a 'V' cell without a file-name record, leave the block as it is.
    void SetResultFromCell(const TOKENPARAM& cell);
    // Frees the result block.
    void FreeResult();

    // ---- Handing the token on ----
    // A new TOKPACK block on the engine heap (the receiver frees it with EngHeapFree), or null
    // when it cannot be allocated.
    [[nodiscard]] BYTE* PackParams() const;
    // Offers the token to the external token handler of a hook library (TPHHandleToken) as a
    // packed block, freed afterwards. kTokNotHandledHere (-93) without a handler, for command
    // 33416 and for dispatch types 8 and 18, all without calling it. The handler's answer maps:
    // 1 (done) to 0, 2 to -98, 3 and 4 to -96, 5 to -95, anything else to -93.
    [[nodiscard]] int ForwardToHandler() const;
    // The macro library's encoding of the token into the output (a and b passed on).
    ULONG_PTR EncodeForMacro(ULONG_PTR output, ULONG_PTR a, ULONG_PTR b) const;

    // The fields, in their order. Read freely; change them through the members above.
    DWORD m_cbResult = 0;             // byte length of the result block; 0 when there is none
    BYTE* m_pResult = nullptr;        // TOKRESULT on the engine heap, or null
    DWORD m_dwOrigin = kTokOriginProgram;
    DWORD m_dwType = 0;               // dispatch type 0 to 18 (TokClassifyId)
    DWORD m_dwFlagsA = 0;             // first flag word of the command's extended record, or 0
    DWORD m_dwFlagsB = 0;             // second flag word, or 0
    LONG m_lResult = 0;               // the answer of the last Send
    DWORD m_cParams = 0;
    DWORD m_dwRecorderWord = 0;       // the macro recorder's merge state, passed to the encoder
    WORD m_wNumber = 0;
    TOKENPARAM* m_pParams = nullptr;  // m_cParams cells on the engine heap, or null

private:
    bool InRange(UINT i) const { return i < m_cParams; }
    // Allocates a zero-filled result block of cb bytes holding the kind; false (no block)
    // when it cannot.
    bool NewResult(DWORD dwKind, size_t cb);
    void ReleaseParams();
};

// Cells iFirst.. of the token take n cells of a plain cell array from iCellFirst with the
// convert flag; answers the last Assign's answer (1 for n = 0). Unchecked.
int EngCopyTokenParams(CQMToken* pToken, UINT iFirst, const TOKENPARAM* pCells, UINT iCellFirst, UINT n,
                       int nConvert);

// Sends a token of the command with one integer cell per value; answers its result, or -96 when
// the cells cannot be allocated.
int TokSendIntegers(WORD wNumber, std::initializer_list<LONG> values);
