#pragma once

#include "DialogBase.h"
#include "WhiteSurface.h"

// The base of the program's white dialogs: CDialogBase on the white surface.
class CXDialog : public CDialogBase, public CWhiteSurface
{
    Q_OBJECT
public:
    CXDialog(unsigned templateId, QWidget* parent = nullptr);
    ~CXDialog() override;
};
