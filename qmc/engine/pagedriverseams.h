// pagedriverseams.h: the page drivers a print run draws its pages with, until the page display
// driver's printing passes are built.
#pragma once

#include "engine/drivers.h"
#include "platform/win/wintypes.h"

// The arguments of the last call of a stand-in below, kept before the call is reported
// (EngSeamRecord with the first page), so that a test can read what was drawn.
struct ENGPAGEDRIVERCALL {
    DWORD dwFirst;             // first and last page index (the booklet page in both)
    DWORD dwLast;
    PRNCLIPRANGE unit;         // the unit's clip values; zero unless fClip
    BOOL fClip;
    PRNCLIPRANGE base;         // the base clip record
    BOOL fBooklet;             // the booklet placement is on
};
extern ENGPAGEDRIVERCALL g_engPageDriverCall;

// SEAM: draws pages dwFirst to dwLast whole onto the current view through the page display
// driver and answers the driver's result; records its call and answers 0.
int EngDrawPageRange(DWORD dwFirst, DWORD dwLast);
// SEAM: draws only the stretch of pages dwFirst to dwLast that the clip values describe (pUnit,
// read when fClip is set, within the base record pBase) onto the current view and answers the
// driver's result; records its call and answers 0.
int EngDrawPageRangeClipped(DWORD dwFirst, DWORD dwLast, const PRNCLIPRANGE* pUnit, BOOL fClip,
                            const PRNCLIPRANGE* pBase);
// SEAM: draws page iPage through the page display driver; with fBooklet, moved for the time of
// the drawing to its half of the booklet sheet by the offsets the formatter stored in its page
// record (put back afterwards); answers the driver's result, 0 when the page record cannot be
// locked. Records its call and answers 0.
int EngDrawBookletPage(DWORD iPage, BOOL fBooklet);
