// internal.h: declarations shared only inside the engine directory.
#pragma once

#include "engine/engstate.h"
#include "engine/textstore.h"

#include <cassert>

// ---- textstore.cpp ----

// The current text; engine routines are only called with one.
inline TEXTBUF& EngCurText()
{
    assert(g_eng.pText != nullptr && "no current text");
    return *g_eng.pText;
}
// Text bytes before the gap, after it, and the gap's size, in the window.
inline DWORD EngTbBefore(const TEXTBUF& t) { return DWORD(t.pGapStart - t.pBufStart); }
inline DWORD EngTbAfter(const TEXTBUF& t) { return DWORD(t.pBufEnd - t.pGapEnd); }
inline DWORD EngTbGap(const TEXTBUF& t) { return DWORD(t.pGapEnd - t.pGapStart); }
// Reopens the gap of the current text, a block at a time from the larger side (the other side
// when that one cannot give a block), until it holds cb bytes. false when it cannot: the text
// is unchanged either way, only its blocks may have moved out of the window.
bool EngTextMakeRoom(DWORD cb);
// EngTextMakeRoom that throws CQuillmarkException(1) when it cannot.
void EngTextMakeRoomOrThrow(DWORD cb);

// Raises a counter for the length of a scope, also when an exception passes.
template <typename T>
struct RAISED {
    explicit RAISED(T& n) : r(n) { ++r; }
    ~RAISED() { --r; }
    RAISED(const RAISED&) = delete;
    RAISED& operator=(const RAISED&) = delete;
    T& r;
};
