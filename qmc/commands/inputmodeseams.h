// inputmodeseams.h: the editing layer's input mode (the kind of sub-structure being edited in
// its own mode), until the editing commands keep it.
#pragma once

// The input mode in which the file lists of the menus are greyed.
inline constexpr int kEdtInputModeNoFiles = 12;

// What the stand-in answers; tests set it.
extern int g_nEdtInputModeSeam;

// SEAM: the current input mode, 0 when none. The editing layer will answer the mode it entered
// for the sub-structure being edited.
[[nodiscard]] int EdtInputMode();
