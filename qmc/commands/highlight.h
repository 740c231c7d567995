// highlight.h: whether highlight codes are shown in the document.
#pragma once

// 1 when highlight codes are not to be shown: the engine's flag (ENGSTATE::fHideHighlight) is
// set, or there is no current document window; else 0.
[[nodiscard]] int EdtHighlightHidden();
