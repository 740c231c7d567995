// recordsort.cpp: the record-file sort: the file read whole, its records sorted in memory and
// written back over it.
#include "reference/recordsort.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <vector>

int RefSortRecordFile(WFILE* pFile, WORD cbRecord, REFRECORDCOMPARE pfnCompare)
{
    if (pFile == nullptr || cbRecord == 0 || pfnCompare == nullptr)
        return 1;
    const LONG cbFile = wfsize(pFile);
    if (cbFile < 0)
        return 1;
    const size_t cRecords = size_t(cbFile) / cbRecord;
    if (cRecords < 2)
        return 0;                            // nothing to order
    // FIXME: a file too large for memory is read whole all the same; sorted runs merged back
    // through a run file would bound the memory a large work file takes.
    std::vector<BYTE> data;
    std::vector<size_t> order;
    try {
        data.resize(cRecords * cbRecord);
        order.resize(cRecords);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    if (wseek(pFile, 0, 0) != 0 || wread(pFile, data.data(), DWORD(data.size())) != LONG(data.size()))
        return 1;
    // Sort indexes, then write the records in that order: each record moves once.
    std::iota(order.begin(), order.end(), size_t(0));
    const BYTE* pBase = data.data();
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pfnCompare(pBase + a * cbRecord, pBase + b * cbRecord) < 0;
    });
    std::vector<BYTE> sorted;
    try {
        sorted.resize(data.size());
    } catch (const std::bad_alloc&) {
        return 1;
    }
    for (size_t i = 0; i < cRecords; ++i)
        std::copy_n(pBase + order[i] * cbRecord, cbRecord, sorted.data() + i * cbRecord);
    if (wseek(pFile, 0, 0) != 0 || wwrite(pFile, sorted.data(), DWORD(sorted.size())) != LONG(sorted.size()))
        return 1;
    return 0;
}
