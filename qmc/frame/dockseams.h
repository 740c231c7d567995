// dockseams.h: the main frame's docking-pane list, until the frame work lands.
#pragma once

// The private message with which EngGetDftList asks a window for its docking-pane list.
inline constexpr unsigned kFrmMsgDockingList = 0x812;

// SEAM: the frame work keeps the docking panes of the main window in this list object; until it
// lands it is an empty marker object that lives for the run.
struct FRMDOCKLIST {
    int cPanes;
    // SEAM: shows (2) or hides the list's tool panes; the stand-in records the state.
    void ApplyState(int nState);
};
FRMDOCKLIST* FrmMainDockingList();
