#pragma once

class CExpanderControl;
class CFormElement;
class CFormStyle2;
class IPreviewElementFactory;

// Told by a style box after it stored a change the user made into the style;
// never while the boxes are loaded from the style.
class IStyleUpdateReceiver
{
public:
    virtual ~IStyleUpdateReceiver();
    virtual void OnStyleUpdate() = 0;
};

// The preview of a section, repainted after a box stored a change.
class IPreviewRefresh
{
public:
    virtual ~IPreviewRefresh();
    virtual void RefreshPreview() = 0;
};

// The editing context shared by one style editor and all its boxes. Every
// pointer is borrowed; the context owns nothing.
class CStyleHelper
{
public:
    CStyleHelper() = default;
    CStyleHelper(IPreviewElementFactory* factory, CExpanderControl* host, CFormStyle2* formStyle,
                 CFormElement* element, IStyleUpdateReceiver* receiver, bool ownedByEditor)
        : m_pPreviewFactory(factory), m_pTopHost(host), m_pFormStyle(formStyle), m_pElement(element),
          m_pUpdateReceiver(receiver), m_bOwnedByEditor(ownedByEditor)
    {
    }
    virtual ~CStyleHelper();

    IPreviewElementFactory* m_pPreviewFactory = nullptr; // may be null
    CExpanderControl* m_pTopHost = nullptr;              // the host whose window shows the sections
    CFormStyle2* m_pFormStyle = nullptr;                 // null when one element is edited
    CFormElement* m_pElement = nullptr;                  // null in the global editor
    IStyleUpdateReceiver* m_pUpdateReceiver = nullptr;   // null in the global editor
    // true when the element editor deletes the context, false when the
    // global editor does.
    bool m_bOwnedByEditor = false;
};
