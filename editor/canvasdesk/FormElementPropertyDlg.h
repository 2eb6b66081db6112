#pragma once

#include "DiagramEntity.h"
#include "DiagramPropertyDlg.h"

#include <functional>
#include <memory>

class CFormElement;
class CVisualFormElement;
class IValidationErrorHandler;
class QLineEdit;

// Unregisters the property dialog that object owns and deletes it; the
// object's destructor calls it first, since the dialog refers to the object.
template <class TDialog> void ReleaseOwnedDialog(CDiagramEntity* object, std::unique_ptr<TDialog>& dialog)
{
    object->SetPropertyDialog(nullptr, 0);
    dialog.reset();
}

// The property dialog that object owns in dialog is made, as a TMade with
// args (taken by value), when it is first asked for; setUp, when given,
// finishes it.
template <class TMade, class TDialog, class... TArgs>
void SetOwnedDialogMaker(CDiagramEntity* object, std::unique_ptr<TDialog>& dialog, int templateId,
                         std::function<void(TMade*)> setUp, TArgs... args)
{
    object->SetPropertyDialogMaker(
        [&dialog, setUp = std::move(setUp), args...]() -> CDiagramPropertyDlg* {
            auto made = std::make_unique<TMade>(args...);
            if (setUp)
                setUp(made.get());
            dialog = std::move(made);
            return dialog.get();
        },
        templateId);
}

// Base of the property dialogs of the form's elements. Shown, it loads the
// element into its controls and takes a snapshot of the element; closed, it
// saves the controls into the element and hands both snapshots to the editor,
// which records them as one undoable change when they differ. Handlers that
// write into the element at once (and redraw the canvas) are fine: the
// snapshots make one step of the whole opening. Names are checked through
// the error handler; F1 opens the dialog's help page.
class CFormElementPropertyDlg : public CDiagramPropertyDlg
{
    Q_OBJECT
public:
    // handler may be null for a dialog that edits no name.
    CFormElementPropertyDlg(int templateId, IValidationErrorHandler* handler, QWidget* parent = nullptr);
    ~CFormElementPropertyDlg() override;

    IValidationErrorHandler* GetErrorHandler() const { return m_errorHandler; }
    // The element of the object the dialog shows.
    CFormElement* GetFormElement();

    // Fill the controls from the element; false when there is nothing to show.
    virtual bool Load(CFormElement* element);
    virtual bool Load();
    // Store the controls into the element; false keeps the change unrecorded.
    virtual bool Save(CFormElement* element, CVisualFormElement* object);
    virtual bool Save();
    // The help page (such as "propsdlg-textbox.html"); empty: no help.
    virtual QString GetHelpFileName();

    void SetValues() override;
    void OnHiding() override;
    bool Validate() override;
    // Esc and the close box keep what was typed, as a later close by the
    // canvas would: the box is hidden, saved and recorded at once.
    void reject() override;

    // The name checker's verdict on the box's text as typed.
    bool ValidateName(QLineEdit* nameBox);
    // Gives the element the box's text, trimmed, when it differs from the
    // element's name (letter case counts) and the checker allows it; false
    // when the checker refuses.
    bool UpdateName(QLineEdit* nameBox);
    // The same for element, asking handler (null: no check).
    static bool UpdateElementName(IValidationErrorHandler* handler, QLineEdit* nameBox,
                                  CFormElement* element);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    IValidationErrorHandler* m_errorHandler;
    // From a load at showing until the dialog is hidden.
    bool m_loaded = false;
    // The element's name at that load.
    QString m_loadedName;
};
