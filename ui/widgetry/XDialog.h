#pragma once

#include <QDialog>

#include "WhiteSurface.h"

// The base of the program's dialogs: the white surface. Derived dialogs
// build their controls in OnInitDialog, which runs once, before the dialog
// is first shown.
class CXDialog : public QDialog, public CWhiteSurface
{
    Q_OBJECT
public:
    CXDialog(unsigned templateId, QWidget* parent = nullptr);
    ~CXDialog() override;

    unsigned GetTemplateID() const { return m_nTemplateID; }
    // Runs the dialog modally through the prompt service; its result.
    int DoModal();

    void setVisible(bool visible) override;

protected:
    virtual bool OnInitDialog();

private:
    unsigned m_nTemplateID;
    bool m_bInitialised = false;
};
