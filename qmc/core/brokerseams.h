// brokerseams.h: the object broker's document-management attributes of a path, as the macro
// value commands ask them, until the broker's attribute reads are built.
#pragma once

#include "platform/win/wintypes.h"

#include <map>
#include <string>
#include <utility>

// What the stand-in answers; tests set it: the attribute texts by path and attribute number.
struct SYSBROKERSEAMS {
    std::map<std::pair<std::string, DWORD>, std::string> attributes;
};
extern SYSBROKERSEAMS g_sysBrokerSeams;

// SEAM: asks the object broker for document-management attribute dwAttribute of the path; 0 and
// the text (UTF-8) in *pstrOut on success, non-zero when the broker has none. The broker will
// resolve the path's entry and read the property; the stand-in answers from g_sysBrokerSeams
// and records the attribute.
[[nodiscard]] int SysBrokerGetString(const std::string& strPath, DWORD dwAttribute, std::string* pstrOut);
