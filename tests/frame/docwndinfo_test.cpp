// docwndinfo_test.cpp: the shared binding record and the owned flag bytes keep their field order,
// on which their aggregate initialisers rely (checked at compile time).
#include "frame/docwndinfo.h"

#include <cstddef>
#include <type_traits>

namespace {

static_assert(std::is_standard_layout_v<DOCWNDLINKS> && std::is_standard_layout_v<DOCWNDFLAGS>);
static_assert(offsetof(DOCWNDLINKS, featureContext) < offsetof(DOCWNDLINKS, slot) &&
              offsetof(DOCWNDLINKS, slot) < offsetof(DOCWNDLINKS, docListEntry) &&
              offsetof(DOCWNDLINKS, docListEntry) < offsetof(DOCWNDLINKS, templateStore) &&
              offsetof(DOCWNDLINKS, templateStore) < offsetof(DOCWNDLINKS, markerWord) &&
              offsetof(DOCWNDLINKS, markerWord) < offsetof(DOCWNDLINKS, inPlaceContainer) &&
              offsetof(DOCWNDLINKS, inPlaceContainer) < offsetof(DOCWNDLINKS, mergeLink) &&
              offsetof(DOCWNDLINKS, mergeLink) < offsetof(DOCWNDLINKS, links) &&
              offsetof(DOCWNDLINKS, links) < offsetof(DOCWNDLINKS, mergeKind));
static_assert(sizeof(DOCWNDFLAGS) == 3 && offsetof(DOCWNDFLAGS, highlighterMode) == 0 &&
              offsetof(DOCWNDFLAGS, reserved) == 1 && offsetof(DOCWNDFLAGS, printHighlight) == 2);

}  // namespace
