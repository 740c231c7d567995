// dockseams.h: the frame's focus service for document windows, as the command router calls it.
#pragma once

// Gives the keyboard back to the current document window's pane (FrmRestoreDocFocus of
// frame/docframe.h with that pane and no extra window); nothing without a current window.
void FrmRestoreDocFocus();
