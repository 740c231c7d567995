// shellseams.h: stand-ins for the frame windows' parts that requests from outside the program
// reach (a handed-over command line, dropped files, display and volume events, the link
// window): the walk over the document frames with each frame's document record, the embedded
// documents' frames, command prompts and the MDI client.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;
struct WFILE;

// A document frame's document record: the engine document, the file kept open between saves
// (null when closed), its full path and whether it was opened for writing.
struct FRMDOCRECORD {
    DOCSTATE* hDoc;
    WFILE* hFile;
    char szFileName[260];
    BOOL fWritable;
};

// One document frame as the stand-in keeps it.
struct FRMDOCFRAME {
    HWND hFrame;
    FRMDOCRECORD* pRecord;     // null: the frame has no document record
    BOOL fEmbedded;            // its document is an embedded object
    HWND hHideInstead;         // the record's first window, when this frame is its second window
                               // and the second-window flag is set; else null
};

inline constexpr int kFrmShellSeamFrames = 12;

// What the stand-ins answer from; tests set it.
struct FRMSHELLSEAMS {
    FRMDOCFRAME aFrames[kFrmShellSeamFrames];   // the document frames in walk order; hFrame null ends
};
extern FRMSHELLSEAMS g_frmShellSeams;

// The framework's walk over the document frames: EnumerateAll hands each frame with its record
// to OnFrame until OnFrame answers 0.
class CDocFrameEnumerator {
public:
    virtual ~CDocFrameEnumerator() = default;
    void EnumerateAll();
    // Non-zero goes on to the next frame, 0 ends the walk.
    virtual BOOL OnFrame(HWND hFrame, FRMDOCRECORD* pRecord) = 0;
    BOOL m_bFlag = FALSE;      // the walk's flag; the program's enumerators set it to 1
};

// Whether the frame's document is an embedded object, and the window to hide in its place.
[[nodiscard]] BOOL FrmFrameIsEmbedded(HWND hFrame);
[[nodiscard]] HWND FrmFrameToHide(HWND hFrame);
// The MDI client of the main frame, or null.
[[nodiscard]] HWND FrmMdiClient();
