#pragma once

#include <QDialog>

class QDialogButtonBox;

// The base of the program's dialogs built in code: the template id is the
// dialog's objectName, the controls are built once in OnInitDialog just
// before the first show (so the window takes its size from them), and modal
// runs go through the prompt service.
class CDialogBase : public QDialog
{
    Q_OBJECT
public:
    explicit CDialogBase(unsigned templateId, QWidget* parent = nullptr);
    ~CDialogBase() override;

    unsigned GetTemplateID() const { return m_nTemplateID; }
    // Runs the dialog modally through the prompt service; its result.
    int DoModal();
    // Whether OnInitDialog has run.
    bool IsInitialised() const { return m_bInitialised; }

    void setVisible(bool visible) override;
    // A dialog laid into a page as a panel (the element palette) stays: the
    // Escape and Return that close a dialog window leave it shown.
    void done(int result) override;

protected:
    virtual bool OnInitDialog();

    // OK and Cancel (either may be left out) with IDOK and IDCANCEL as their
    // objectNames, tied to accept and reject.
    QDialogButtonBox* CreateButtonBox(bool ok = true, bool cancel = true);

private:
    unsigned m_nTemplateID;
    bool m_bInitialised = false;
};
