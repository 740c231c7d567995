// barcontexts.h: the editing contexts whose property bar the comment and web commands show, by
// number: plain constants, which the document window's comments pass to the bars through its
// hooks record.
#pragma once

// The editing contexts by number.
inline constexpr int kBarContextComment = 10;
inline constexpr int kBarContextWeb = 19;
