// drops.h: files dropped from the desktop onto the main window or a document window: opened as
// documents in windows of their own, or inserted into the document under the mouse.
#pragma once

#include "platform/win/shellapi.h"
#include "platform/win/wintypes.h"

inline constexpr int kIdsErrDropInsert = 2738;   // a dropped file could not be inserted
inline constexpr int kIdsErrDropOpen = 2739;     // a dropped file could not be opened
// The product's document classes, as the registry names an extension's class.
inline constexpr const char* kAppProductDocClasses[] = {"QM10Doc", "QM9Doc", "QM8Doc", "QM7Doc", "QMWin6.0"};

// Handles a drop on hTarget (the main window, or a document window's client): every file opened
// or inserted in drop order, each failure reported, the drop ended. Answers 0.
LRESULT AppDropFiles(HWND hTarget, HDROP hDrop);
// Opens one dropped file: FileNew first unless fOpenDirectly or the current document is blank,
// then FileOpen. True when FileOpen answered exactly 0 (the main window then comes to the
// foreground); else error 2739 naming the file.
bool AppOpenDroppedFile(LPCSTR pszName, bool fOpenDirectly);
// Whether the registered class of the name's extension is one of the product's document classes.
[[nodiscard]] bool AppIsProductDocType(LPCSTR pszName);
