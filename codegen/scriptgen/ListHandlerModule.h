#pragma once

#include "CodeGenControl.h"

class CDropdownList;
class CFormElement;

// Lists whose items are kept on the server: hands their first items to the
// writer, configures the processor's list handler and adds the lists section
// to the administration page.
class CListHandlerCodeGen : public CModuleCodeGen
{
public:
    ~CListHandlerCodeGen() override;

    int GenerateCode() override;
    int IsCodegenEnabled() override;

protected:
    // The element as a list loaded on the server, or null.
    static CDropdownList* AsServerList(CFormElement* element);
    void AddListsSection();
};
