#pragma once

#include <QWidget>

class CConditionalValidation;
class CFormElement;

// A condition page: the operators and the value that fit one kind of form
// element, shown inside the single-condition dialog below its element list.
class CDlgVCondn : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgVCondn(int templateId, QWidget* parent = nullptr);
    ~CDlgVCondn() override;

    int GetTemplateID() const { return m_nTemplateID; }

    // Builds the page's controls, puts it into the placeholder's top-left
    // corner at its own size and hides it.
    virtual bool Create(QWidget* dialog, QWidget* placeholder);
    // Prepares the page for the element; nothing here.
    virtual void SetElement(CFormElement* element);
    // Shows the condition's operator and value.
    virtual bool LoadCondition(CConditionalValidation* condition) = 0;
    // Writes operator and value; false (after telling the user) keeps the
    // dialog open and the condition unchanged.
    virtual bool SaveCondition(CConditionalValidation* condition) = 0;
    // Back to the page's first state; nothing here.
    virtual void Reset();

protected:
    virtual void CreateControls() = 0;
    // Shows the error box, then puts the focus on the control.
    static void Refuse(const QString& text, QWidget* control);

private:
    int m_nTemplateID;
};
