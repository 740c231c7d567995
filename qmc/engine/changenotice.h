// changenotice.h: what an edit changed, recorded by the engine while it edits and handed
// afterwards, as one notice, to the subsystems that listen: the formatter first, then the
// display. They register at start-up; the engine never calls them by name.
#pragma once

#include "engine/engstate.h"
#include "platform/win/wintypes.h"

#include <algorithm>

// Kinds of change, or'ed together in ENGCHANGE::uKinds.
enum : UINT {
    kEngChangeText = 0x01,     // characters inserted or deleted
    kEngChangeCodes = 0x02,    // codes inserted, deleted or changed
    kEngChangeLayout = 0x04,   // a setting that moves lines or pages changed
};

// The pending notice. An edit notes what it changes; the notice runs when the edit ends
// (EngRunChangeNotice), with the edited document still current.
struct ENGCHANGE {
    UINT uKinds;        // kEngChange* bits; 0 when nothing is pending
    DWORD dwFirst;      // the changed range as text offsets [dwFirst, dwLast): the union of
    DWORD dwLast;       // every range noted since the last notice ran
    DOCSTATE* hDoc;     // the current document when the first change was noted
};

// The listeners, in the order a notice reaches them.
enum ENGLISTENER : int {
    kEngListenFormatter = 0,
    kEngListenDisplay = 1,
    kEngListenerCount = 2,
};
using ENGCHANGEFN = void (*)(const ENGCHANGE& change);

inline ENGCHANGE g_engChange{};
inline ENGCHANGEFN g_apfnEngChangeListeners[kEngListenerCount] = {};

// Notes that the kinds changed over [dwFirst, dwLast) of the current document's text (the two
// in either order): widens the pending range to cover it and adds the kinds. A call with no
// kind notes nothing.
inline void EngNoteChange(UINT uKinds, DWORD dwFirst, DWORD dwLast)
{
    if (uKinds == 0)
        return;
    if (dwLast < dwFirst)
        std::swap(dwFirst, dwLast);
    if (g_engChange.uKinds == 0) {
        g_engChange = ENGCHANGE{uKinds, dwFirst, dwLast, g_eng.hDocCurrent};
        return;
    }
    g_engChange.uKinds |= uKinds;
    g_engChange.dwFirst = std::min(g_engChange.dwFirst, dwFirst);
    g_engChange.dwLast = std::max(g_engChange.dwLast, dwLast);
}

// Puts pfn (null: none) in the listener's slot and answers the one it replaces; a slot out of
// range changes nothing and answers null.
inline ENGCHANGEFN EngListenForChanges(ENGLISTENER who, ENGCHANGEFN pfn)
{
    if (who < 0 || who >= kEngListenerCount)
        return nullptr;
    const ENGCHANGEFN pfnOld = g_apfnEngChangeListeners[who];
    g_apfnEngChangeListeners[who] = pfn;
    return pfnOld;
}

// With a notice pending, clears it and hands a copy to each listener in slot order, so a
// listener that edits raises a notice of its own for the next run. Without one, nothing.
inline void EngRunChangeNotice()
{
    if (g_engChange.uKinds == 0)
        return;
    const ENGCHANGE change = g_engChange;
    g_engChange = ENGCHANGE{};
    for (ENGCHANGEFN pfn : g_apfnEngChangeListeners) {
        if (pfn != nullptr)
            pfn(change);
    }
}

// Drops the pending notice without telling anyone: an edit that ends without effect.
inline void EngDropChangeNotice()
{
    g_engChange = ENGCHANGE{};
}
