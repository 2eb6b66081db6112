/*
 * Moves values between a form element and its property dialog. SetValues loads the controls and
 * remembers the element's name; OnHiding saves them, carries a rename to whatever refers to the
 * element and commits the edit. Derived dialogs override the Load and Save that take an element,
 * while the versions without arguments look the element up from the dialog's entity. The name
 * helpers let such a dialog check a name or store it.
 */
#include "FormElementPropertyDlg.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ElementRename.h"
#include "FormElement.h"
#include "IValidationErrorHandler.h"
#include "VisualFormElement.h"

CFormElementPropertyDlg::CFormElementPropertyDlg(int templateId, IValidationErrorHandler* handler,
                                                 QWidget* parent)
    : CDiagramPropertyDlg(templateId, parent), m_errorHandler(handler)
{
}

CFormElementPropertyDlg::~CFormElementPropertyDlg() = default;

// Null when there is no entity or it is not a visual element, so callers have to allow for null.
CFormElement* CFormElementPropertyDlg::GetFormElement()
{
    auto* object = dynamic_cast<IVisualElementInterface*>(GetEntity());
    return object ? object->GetFormElement() : nullptr;
}

bool CFormElementPropertyDlg::Load(CFormElement*)
{
    return true;
}

bool CFormElementPropertyDlg::Load()
{
    return Load(GetFormElement());
}

bool CFormElementPropertyDlg::Save(CFormElement*, CVisualFormElement*)
{
    return true;
}

bool CFormElementPropertyDlg::Save()
{
    return Save(GetFormElement(), dynamic_cast<CVisualFormElement*>(GetEntity()));
}

QString CFormElementPropertyDlg::GetHelpFileName()
{
    return QString();
}

void CFormElementPropertyDlg::SetValues()
{
    if (!IsCreated() || !Load())
        return;
    if (auto* object = dynamic_cast<IVisualElementInterface*>(GetEntity()))
        object->BeforeShowingProps(this);
    CFormElement* element = GetFormElement();
    // Kept for OnHiding, which can recognise a rename only by comparing with the name from before
    // the edit.
    m_loadedName = element ? element->GetName() : QString();
    m_loaded = true;
}

void CFormElementPropertyDlg::OnHiding()
{
    // Nothing is written unless a load succeeded first, and a Save that returns false skips both
    // the rename and the commit.
    if (m_loaded && Save()) {
        // Labels, conditions, formulas and templates name the element: a
        // rename made here carries into them.
        auto* visual = dynamic_cast<CVisualFormElement*>(GetEntity());
        CFormElement* element = GetFormElement();
        // Save has already stored the new name. If "A" was loaded and the element is now "B", "A"
        // is passed along as the name to look for.
        if (visual && element && element->GetName() != m_loadedName)
            BvnCarryElementRename(visual->GetFormData(), element, m_loadedName);
        if (auto* object = dynamic_cast<IVisualElementInterface*>(GetEntity()))
            object->CommitProps(this);
    }
    // Cleared even after a failed Save, so hiding again without a new SetValues saves nothing.
    m_loaded = false;
    CDiagramPropertyDlg::OnHiding();
}

void CFormElementPropertyDlg::reject()
{
    // With an entity, closing goes through it rather than straight to the base class.
    if (CDiagramEntity* entity = GetEntity())
        entity->HidePropertiesBox(GetOwner());
    else
        CDiagramPropertyDlg::reject();
}

bool CFormElementPropertyDlg::Validate()
{
    return true;
}

bool CFormElementPropertyDlg::ValidateName(QLineEdit* nameBox)
{
    if (!m_errorHandler)
        return true;
    return m_errorHandler->ValidateElementName(nameBox->text(), nameBox, GetFormElement()) != 0;
}

bool CFormElementPropertyDlg::UpdateName(QLineEdit* nameBox)
{
    return UpdateElementName(m_errorHandler, nameBox, GetFormElement());
}

bool CFormElementPropertyDlg::UpdateElementName(IValidationErrorHandler* handler, QLineEdit* nameBox,
                                                CFormElement* element)
{
    if (!element)
        return false;
    // Surrounding blanks are dropped before comparing: " A " typed for an element named "A" is no
    // change and returns true without asking the handler.
    const QString name = nameBox->text().trimmed();
    if (name == element->GetName())
        return true;
    // Without a handler the name is stored unchecked; a refused name leaves the element as it was.
    if (handler && !handler->ValidateElementName(name, nameBox, element))
        return false;
    element->SetName(name);
    return true;
}

void CFormElementPropertyDlg::keyPressEvent(QKeyEvent* event)
{
    // F1 goes on to the base class when OpenHelpOnF1 returns false.
    if (event->key() == Qt::Key_F1 && OpenHelpOnF1(event, GetHelpFileName()))
        return;
    CDiagramPropertyDlg::keyPressEvent(event);
}
