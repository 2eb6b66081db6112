#pragma once

#include <memory>

#include "DiagramPropertyDlg.h"

class CFormElement;
class IVisualElementInterface;
class QPushButton;
class QVBoxLayout;

// Base of the element dialogs that serve both ways: as the property box of a
// visual element on the canvas (not modal; the element is loaded when the
// box is shown and saved when it is hidden, and the canvas can be redrawn
// after every change), and modally from the element list on a bare element
// of the document. Modally the element is loaded when the dialog opens, OK
// saves it, and Cancel puts back a copy taken at the opening, since the
// dialog's change handlers write into the element as the user edits.
//
// The controls are built at the first show, never in the constructor. As a
// property box, Esc and the close button close it as the canvas does (what
// was typed is saved and recorded). The close-only style
// shows "Close" in Cancel's place and no close button. F1 opens the
// dialog's help page.
class CSharedElementDlg : public CDiagramPropertyDlg
{
    Q_OBJECT
public:
    // visual is borrowed; null for the modal dialog on a bare element.
    CSharedElementDlg(int templateId, IVisualElementInterface* visual, QWidget* parent = nullptr);
    ~CSharedElementDlg() override;

    void SetCloseOnlyStyle(bool closeOnly) { m_closeOnly = closeOnly; }
    void UpdateForEveryChange(bool update) { m_updateForEveryChange = update; }
    bool IsVisualElement() const { return m_visual != nullptr; }

    // Fills the controls from element.
    virtual void InitFormElement(CFormElement* element);
    // Stores the controls into element; false when a value is refused.
    virtual bool Save(CFormElement* element);
    // The help page of F1; empty: none.
    virtual QString GetHelpFileName();

    void SetValues() override;
    void OnHiding() override;
    bool Validate() override;
    void setVisible(bool visible) override;
    void reject() override;

    QPushButton* GetOkButton() const { return m_ok; }
    QPushButton* GetCancelButton() const { return m_cancel; }

protected:
    // The bare element of the modal dialog (borrowed).
    void SetModalElement(CFormElement* element) { m_modalElement = element; }
    CFormElement* GetModalElement() const { return m_modalElement; }
    bool IsUpdateForEveryChange() const { return m_updateForEveryChange; }
    // The visual element's OnPropertyChange, when there is one.
    void OnPropertyChange();
    // The live update of the canvas: the element's change reported and the
    // canvas redrawn, when updating for every change.
    void UpdateCanvas();

    // Builds the button row under the body; derived dialogs then fill the
    // body.
    void OnInitDialog() override;
    // Modally the element must be saved first.
    void OnOK() override;
    void keyPressEvent(QKeyEvent* event) override;
    QVBoxLayout* GetBody() const { return m_body; }

private:
    IVisualElementInterface* m_visual;
    bool m_closeOnly = false;
    bool m_updateForEveryChange = false;
    bool m_valuesLoaded = false;
    CFormElement* m_modalElement = nullptr;
    std::unique_ptr<CFormElement> m_copy; // the modal element as it was opened
    QVBoxLayout* m_body = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
