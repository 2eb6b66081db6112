/*
 * Creates the style editors and runs the global one. The facade wraps the editing context in a
 * CStyleHelper and hands it to the editor it returns. The global editor builds its sections in
 * Create, then passes Load and Save to them in that same order.
 */
#include "StyleEditorFacade.h"

#include "ElementStyleEditor.h"
#include "FormData.h"
#include "FormElement.h"

namespace {
// The order of the validation messages among the global editor's kinds.
constexpr int kValidationMessagesOrder = 8;
} // namespace

CElementStyleEditorArray::~CElementStyleEditorArray()
{
    for (CElementStyleEditor* editor : *this)
        delete editor;
    clear();
}

CGlobalStyleEditor* CStyleEditorFacade::CreateGlobalStyleEditor(IPreviewElementFactory* factory,
                                                                CExpanderControl* host, CFormData* form)
{
    auto* helper = new CStyleHelper(factory, host, form->GetFormStyle2(), nullptr, nullptr, false);
    return new CGlobalStyleEditor(helper);
}

CElementStyleEditor* CStyleEditorFacade::CreateElementStyleEditor(CFormElement* element,
                                                                  CExpanderControl* host, CFormData*,
                                                                  IStyleUpdateReceiver* receiver)
{
    auto* helper = new CStyleHelper(nullptr, host, nullptr, element, receiver, true);
    // The element type decides the editor, and the one chosen takes over the helper.
    switch (element->GetElementType()) {
    case 18:
        return new CLabelStyleEditor(helper);
    case 50:
    case 51:
        return new CHorizLineStyleEditor(helper);
    case 52:
        return new CBoxStyleEditor(helper);
    default:
        // No editor takes the helper here, so it is deleted before null is returned.
        delete helper;
        return nullptr;
    }
}

CGlobalStyleEditor::CGlobalStyleEditor(CStyleHelper* helper)
    : m_pHelper(helper), m_pEditors(new CElementStyleEditorArray)
{
}

CGlobalStyleEditor::~CGlobalStyleEditor()
{
    // The sections were created with the helper, so they go before it.
    delete m_pEditors;
    delete m_pHelper;
}

// Appends without clearing, so Create is meant to be called once.
void CGlobalStyleEditor::Init(CFormData* form)
{
    if (form->IsParsed()) {
        m_pEditors->push_back(BvnCreateGlobalKindEditor(kValidationMessagesOrder, m_pHelper));
        return;
    }
    // The first null ends the loop, so the orders must run from 0 without a gap.
    for (int order = 0; CElementStyleEditor* editor = BvnCreateGlobalKindEditor(order, m_pHelper); ++order)
        m_pEditors->push_back(editor);
}

bool CGlobalStyleEditor::Create(CFormData* form, CAutoSizerControl* host)
{
    Init(form);
    for (CElementStyleEditor* editor : *m_pEditors)
        editor->Create(host);
    return true;
}

void CGlobalStyleEditor::Save()
{
    for (CElementStyleEditor* editor : *m_pEditors)
        editor->Save();
}

void CGlobalStyleEditor::Load()
{
    for (CElementStyleEditor* editor : *m_pEditors)
        editor->Load();
}
