// webpaths.h: completing a link's relative file name against the current document's folder.
#pragma once

#include <string>

// Leaves a path holding a '/' as it is; a bare name is put after the folder of the current
// document window's file (when the window has a name) or after the current folder.
void WebCompletePath(std::string& strPath);
// Leaves a document-management name and an internet address (WebIsAddress) alone; completes any
// other path with WebCompletePath.
void WebMakeAbsolute(std::string& strPath);
