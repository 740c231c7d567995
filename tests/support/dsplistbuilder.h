// dsplistbuilder.h: a display-list set filled by hand for the display's tests, so that none of
// them has to run the formatter: each Add appends one record with the fields the test chose.
#pragma once

#include "display/lines/dsplists.h"
#include "engine/linestaterec.h"

#include <stdexcept>
#include <type_traits>

class DspListBuilder {
public:
    // Every list made empty with its record size and records per block.
    DspListBuilder() { Init(); }
    ~DspListBuilder() { Free(); }
    // Every list emptied again, for a test that builds a new set.
    void Reset()
    {
        Free();
        Init();
    }
    DspListBuilder(const DspListBuilder&) = delete;
    DspListBuilder& operator=(const DspListBuilder&) = delete;

    // Appends rec to list iList (its record type must be the list's); answers its index. The page
    // list stands on its last page, as the formatter leaves it: the pages up to its current
    // record are the ones laid out.
    template <class T>
    DWORD Add(UINT iList, const T& rec)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (sizeof(T) != DspListRecordSize(iList) || DAMadd(&lists.list[iList], &rec) == nullptr)
            throw std::runtime_error("display list builder: record does not fit its list");
        const DWORD iRecord = lists.list[iList].cRecords - 1;
        if (iList == kDspListPages)
            StandOnPage(&lists.list[iList], iRecord);
        return iRecord;
    }
    // Makes page iPage of a hand-built page list its current record, as the formatter leaves the
    // page it laid out last.
    static void StandOnPage(DAMLIST* pPages, DWORD iPage)
    {
        if ((pPages->pCurrent == nullptr ? DAMlockx(pPages, iPage) : _DAMxlock(pPages, iPage)) == nullptr)
            throw std::runtime_error("display list builder: the page cannot be made current");
    }
    // A line of the given kind flags on page iPage, with cSegments segment records.
    DWORD Line(WORD kindFlags, DWORD iPage, WORD cSegments = 0, DWORD textStart = 0)
    {
        DSPLINE l{};
        l.kindFlags = kindFlags;
        l.page = iPage;
        l.segmentCount = cSegments;
        l.textStart = textStart;
        return Add(kDspListLines, l);
    }
    // A page of cLines lines from firstLine, starting in state start.
    DWORD Page(DWORD firstLine, DWORD cLines, const LINESTATE& start = {})
    {
        DSPPAGE p{};
        p.firstLine = firstLine;
        p.lineCount = cLines;
        p.startState = start;
        p.borderRef = 0xFFFFFFFF;
        return Add(kDspListPages, p);
    }
    // Record iRecord of list iList, or null.
    template <class T>
    T* At(UINT iList, DWORD iRecord)
    {
        return static_cast<T*>(DAMlock(&lists.list[iList], iRecord));
    }

    DSPLISTS lists{};

private:
    void Init()
    {
        for (UINT i = 0; i < kDspListCount; ++i) {
            const DWORD cb = DspListRecordSize(i);
            DAMinit(&lists.list[i], cb, cb * kDspListTable[i].perBlock);
        }
    }
    void Free()
    {
        for (DAMLIST& l : lists.list)
            DAMreset(&l);
    }
};
