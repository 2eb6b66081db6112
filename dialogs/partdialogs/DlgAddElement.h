#pragma once

#include <QString>

#include "DialogBase.h"

class CDlgElmtCommon;
class CErrorHandler;
class CPrimitiveFormElement;
class QVBoxLayout;

// The base of the add dialogs of input fields: the name and caption part on
// top (over the placeholder), the dialog's own fields below, OK and Cancel,
// and F1 for the dialog's help page. OK runs every check first, the
// dialog's own and then the name's, and stores only when all pass, so a
// refusal leaves the element as it was.
class CDlgAddElement : public CDialogBase
{
    Q_OBJECT
public:
    CDlgAddElement(unsigned templateId, QWidget* parent, CPrimitiveFormElement* element,
                   CErrorHandler* handler);
    ~CDlgAddElement() override;

    // The page that F1 opens; empty lets the key through.
    virtual QString GetHelpPageFileName() = 0;
    void SetFocusOnCommonPart();
    CDlgElmtCommon* GetCommonPart() const { return m_pCommon; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;
    // Where the derived dialog puts its fields.
    QVBoxLayout* GetBody() const { return m_pBody; }
    // The derived dialog's own checks (each shows its message and focuses
    // its control) and its storing; the base checks the name in between.
    virtual bool ValidateFields() { return true; }
    virtual void StoreFields() {}

private:
    CDlgElmtCommon* m_pCommon;
    QVBoxLayout* m_pBody = nullptr;
};
