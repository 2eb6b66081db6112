#pragma once

#include <vector>

class CAutoSizerControl;
class CElementStyleEditor;
class CExpanderControl;
class CFormData;
class CFormElement;
class CGlobalStyleEditor;
class CStyleHelper;
class IPreviewElementFactory;
class IStyleUpdateReceiver;

// The editors of the global style editor; deletes them in index order.
class CElementStyleEditorArray : public std::vector<CElementStyleEditor*>
{
public:
    CElementStyleEditorArray() = default;
    CElementStyleEditorArray(const CElementStyleEditorArray&) = delete;
    CElementStyleEditorArray& operator=(const CElementStyleEditorArray&) = delete;
    ~CElementStyleEditorArray();
};

// The entry points of the style editors.
class CStyleEditorFacade
{
public:
    CStyleEditorFacade() = default;
    virtual ~CStyleEditorFacade() = default;

    // The editor of the form's per-kind styles; nothing is put into host
    // until its Create.
    static CGlobalStyleEditor* CreateGlobalStyleEditor(IPreviewElementFactory* factory,
                                                       CExpanderControl* host, CFormData* form);
    // The editor of one element's own style, owned by the caller; null for a
    // kind without one (only field labels, lines and boxes have one). form is
    // not used.
    static CElementStyleEditor* CreateElementStyleEditor(CFormElement* element, CExpanderControl* host,
                                                         CFormData* form, IStyleUpdateReceiver* receiver);
};

// One section per element kind of the form style, each with a live preview;
// a form imported from a page gets the validation messages only.
class CGlobalStyleEditor
{
public:
    explicit CGlobalStyleEditor(CStyleHelper* helper); // owns helper
    CGlobalStyleEditor(const CGlobalStyleEditor&) = delete;
    CGlobalStyleEditor& operator=(const CGlobalStyleEditor&) = delete;
    virtual ~CGlobalStyleEditor();
    virtual void Save();
    virtual void Load();

    // The sections, added to host in order; true.
    bool Create(CFormData* form, CAutoSizerControl* host);
    const CElementStyleEditorArray& GetEditors() const { return *m_pEditors; }

protected:
    void Init(CFormData* form);

private:
    CStyleHelper* m_pHelper;
    CElementStyleEditorArray* m_pEditors;
};
