#pragma once

#include "PropertySheet.h"

// The property sheet of options dialogs: only OK and Cancel, at the bottom
// right, Cancel 6 pixels from the right edge and OK 6 pixels left of it.
class CSettingsSheet : public CPropertySheet
{
    Q_OBJECT
public:
    CSettingsSheet(unsigned captionId, QWidget* parent = nullptr, int startPage = 0);
    CSettingsSheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);
    ~CSettingsSheet() override;

protected:
    bool OnInitDialog() override;
};
