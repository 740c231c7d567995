// brokerref.cpp: references to object-broker items.
#include "core/brokerref.h"

// SEAM: resolution through the broker comes with the object-broker client.
CSysBrokerRef::CSysBrokerRef(LPCWSTR, void*) {}
CSysBrokerRef::CSysBrokerRef(LPCSTR, void*) {}
