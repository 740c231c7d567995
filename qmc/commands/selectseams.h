// selectseams.h: stand-in for the editing layer's tests of whether the word before the cursor can
// be selected automatically, until the selection commands are built.
#pragma once

// What the stand-in answers; tests set it.
struct CMDSELECTSEAMS {
    int fWordSelectable;       // EdtWordBeforeSelectable's answer
};
extern CMDSELECTSEAMS g_cmdSelectSeams;

// SEAM: the two selection tests of the word before the cursor: nonzero when either finds it
// selectable. Records its call and answers g_cmdSelectSeams.fWordSelectable.
[[nodiscard]] int EdtWordBeforeSelectable();
