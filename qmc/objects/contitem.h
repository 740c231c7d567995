// contitem.h: CContItem, an embedded object in a document as its container keeps it.
#pragma once

#include "platform/afx/oleinsert.h"

// Made by the container for its document; deleted through Delete.
class CContItem : public COleClientItem {
    DECLARE_DYNAMIC(CContItem)
public:
    explicit CContItem(CDocument* pContainer);
};
