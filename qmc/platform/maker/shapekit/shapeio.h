// shapeio.h: QMG2 records as the shapes library writes and reads them: the record stream over an
// open file, the record envelope with its variable-length counts, and ReadShape, which reads one
// entity (a shape the library wrote) back from a stream.
#pragma once

#include "platform/maker/shapekit/shape.h"
#include "platform/win/wintypes.h"

#include <vector>

struct WFILE;

// The record class of the library's own entities and the class of a shadow group.
inline constexpr BYTE kSkEntityClass = 5;
inline constexpr BYTE kSkGroupClass = 4;
inline constexpr BYTE kSkGroupType = 32;

// Appends a variable-length count: one byte up to 254, 0xFF and a u16 up to 0x7FFF, else 0xFF and
// two u16 (the first with bit 15 set: the high half, then the low half).
void SkPutCount(std::vector<BYTE>* p, DWORD v);
// Appends a record header: class, type, the sub-record count and the body length.
void SkPutHeader(std::vector<BYTE>* p, BYTE bClass, BYTE bType, DWORD cSub, DWORD cbBody);

// A record reader over an open file: its positions are the file's.
class CQmg2Stream {
public:
    CQmg2Stream(WFILE* pFile, int nMode);
    // The next record's header: class, type, sub-record count (its extension) and body length.
    // FALSE at the end of the file, for a short header or a length past the file's end.
    BOOL ReadRecordInfo(BYTE* pbClass, BYTE* pbType, DWORD* pcSub, DWORD* pcbBody);
    // Passes over a record's body and its cSub sub-records with theirs. FALSE when a header
    // cannot be read or the data ends first.
    BOOL SkipLogicalRecord(DWORD cSub, DWORD cbBody);
    // Reads cb bytes of a body; FALSE when fewer are there.
    BOOL ReadBytes(std::vector<BYTE>* pOut, DWORD cb);
    BOOL Seek(LONG lPos);
    [[nodiscard]] LONG GetPosition() const;
    [[nodiscard]] LONG Size() const { return m_lEnd; }

private:
    WFILE* m_pFile;
    LONG m_lEnd;
};

// Reads one entity from the stream: a shape record the library wrote (class 5, type 32 with the
// library's description) becomes a new CShape with its sub-records passed over, its properties
// also copied into pProps when given; any other record is passed over and answers null. cbLeft
// bounds what the entity may take; *puOut gets the bytes read. Damaged descriptions answer null.
[[nodiscard]] IEntity* ReadShape(CQmg2Stream* pStream, CShapeProperties* pProps, IDrawToolUndo* pUndo, int nMode,
                                 ULONG cbLeft, UINT* puOut, IEntityEnv* pEnv);
