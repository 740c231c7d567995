// bytetable.h: lookups in the small byte tables that the code readers keep: lists of key bytes
// and lists of (key, value) byte pairs, both ended by the key 0xFF.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kByteTableEnd = 0xFF;   // the key that ends a table
inline constexpr BYTE kByteTableMissing = 255;  // the answer for a key the table does not hold

// The value paired with key in a table of (key, value) byte pairs ended by the key 0xFF;
// 255 when the table does not hold the key. The key 0xFF itself is never found.
BYTE b_b_table(const BYTE* pTable, BYTE key);

// The position (from 0) of key in a list of key bytes ended by 0xFF; 255 when the list does not
// hold it.
BYTE b_table(const BYTE* pTable, BYTE key);

// One entry of a key-to-routine table: a key byte and its routine. A table ends with the key
// 0xFF.
template <class Fn>
struct UBVFPENTRY {
    BYTE key;
    Fn pfn;
};

// The routine bound to key in a key-to-routine table ended by the key 0xFF; null when the table
// does not hold the key (the key 0xFF itself is never found).
template <class Fn>
Fn ub_vfp_table(const UBVFPENTRY<Fn>* pTable, BYTE key)
{
    for (; pTable->key != kByteTableEnd; ++pTable) {
        if (pTable->key == key)
            return pTable->pfn;
    }
    return nullptr;
}

// SEAM: the string library's table of the codes that a table scan stops at, a 0xFF-ended list
// for b_table. The library's own table is not known yet; the stand-in list is empty.
const BYTE* QStrTableScanCodes();
// SEAM: the string library's code-to-index tables: the index of a variable-length code (lead
// byte and subgroup, ubp_lukup) or of a single-byte code (ub_lukup), -1 when the table does not
// hold it. The library's tables are not known yet; the stand-in tables are empty.
int ubp_lukup(BYTE bCode, BYTE bSubgroup);
int ub_lukup(BYTE bCode);
