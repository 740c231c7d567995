// brokerseams.cpp: stand-in of the object broker's attribute read (see brokerseams.h).
#include "core/brokerseams.h"

#include "engine/seamlog.h"

SYSBROKERSEAMS g_sysBrokerSeams{};

int SysBrokerGetString(const std::string& strPath, DWORD dwAttribute, std::string* pstrOut)
{
    EngSeamRecord("SysBrokerGetString", LONG(dwAttribute));
    const auto it = g_sysBrokerSeams.attributes.find({strPath, dwAttribute});
    if (it == g_sysBrokerSeams.attributes.end())
        return 1;
    *pstrOut = it->second;
    return 0;
}
