#pragma once

#include <QFont>
#include <QImage>

#include <memory>

#include "VisualFormElement.h"

class CBoxStyle;
class CDlgAddButton;
class CImageDisplayObject;
class CPropsDlgSaveButton;
class CTextStyle;

// The visual objects of the form's buttons. A button has one of four looks
// (its visual type): 1 a standard button with its label, 2 the user's own
// image, 3 a text link, 4 an image button drawn from its box style (the
// generator draws its picture for the page the same way whenever the form is
// generated; the canvas stores no picture).
class CVisualFormButton : public CVisualFormElement
{
public:
    CVisualFormButton(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualFormButton() override;

    // The text the button shows: "Button" here.
    virtual QString GetCaption();

    // By the look: 1 DrawButton, 2 DrawImage, 3 DrawLink, 4 DrawImageButton;
    // nothing for any other value.
    void Draw(QPainter* painter, const CRect& rect) override;
    void DrawButton(QPainter* painter, const CRect& rect);
    void DrawImage(QPainter* painter, const CRect& rect);
    void DrawLink(QPainter* painter, const CRect& rect);
    // The caption wrapped at words and centred in rect.
    void DrawCaption(QPainter* painter, const CRect& rect);
    // The element's image button settings with the caption.
    void DrawImageButton(QPainter* painter, const CRect& rect);
    // The box of the style (rounded or square) with the caption centred.
    static void DrawImageButtonEx(QPainter* painter, const CRect& rect, CBoxStyle* style,
                                  const QString& caption);

    // Loads the element's image file; with resize the object takes its size.
    void LoadImageW(bool resize);
    void InitEditor(IDiagramEditor* editor) override;
    // The image button style of the document on the object's rectangle
    // centred in rect, captioned "Submit".
    void DisplayPreview(QPainter* painter, const CRect& rect) override;
    // A custom image whose path changed is loaded, and the object takes its
    // size; the button counts as changed.
    void OnPropertyChange() override;

    // Renders the picture of an image button (look 4) into the user's
    // Buttons folder and stores its path in the element's image button
    // settings, for the other parts of the designer that ask for it. False
    // for another look, or when nothing could be written.
    bool SaveImage();

    // Made when not made yet; null for a button whose box is of another kind.
    CDlgAddButton* GetButtonDialog()
    {
        GetPropertyDialog();
        return m_dialog.get();
    }

protected:
    // The caption of an element (the header names the element class only).
    static QString ElementCaption(CFormElement* element);
    // The kind's property box: the button dialog with the loading-animation
    // option, the name editable or not, and its window title.
    void MakeButtonDialog(bool loadingOption, bool nameEditable, const QString& title);

private:
    // The picture of an image button at the object's size; false without an
    // element.
    bool MakePicture(QImage& image);
    // Into the file path names when that is a picture of the Buttons folder,
    // else into a new numbered file there; path gets the file written.
    bool WritePicture(const QImage& image, QString& path);

    QFont m_linkFont;
    std::unique_ptr<CImageDisplayObject> m_image;
    std::unique_ptr<CDlgAddButton> m_dialog;
};

// What the kinds share: the element type id and the caption shown while
// there is no element come from TKind (kType, kCaption).
template <class TKind> class CVisualButtonKind : public CVisualFormButton
{
public:
    // The element's caption, else the kind's.
    QString GetCaption() override
    {
        CFormElement* element = GetFormElement();
        return element ? ElementCaption(element) : QString::fromLatin1(TKind::kCaption);
    }
    CFormElement* CreateFormElement() override { return MakeFormElement(TKind::kType); }
    CDiagramEntity* Clone() override { return CloneAs<TKind>(); }

protected:
    using CVisualFormButton::CVisualFormButton;
};

class CVisualSubmitButton : public CVisualButtonKind<CVisualSubmitButton>
{
public:
    static constexpr EElementType kType = eSubmitButton;
    static constexpr const char* kCaption = "Submit";
    CVisualSubmitButton(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualSubmitButton() override;
};

class CVisualResetButton : public CVisualButtonKind<CVisualResetButton>
{
public:
    static constexpr EElementType kType = eResetButton;
    static constexpr const char* kCaption = "Reset";
    CVisualResetButton(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualResetButton() override;
};

class CVisualNextButton : public CVisualButtonKind<CVisualNextButton>
{
public:
    static constexpr EElementType kType = eNextButton;
    static constexpr const char* kCaption = "Next>>";
    CVisualNextButton(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualNextButton() override;
};

class CVisualPrevButton : public CVisualButtonKind<CVisualPrevButton>
{
public:
    static constexpr EElementType kType = ePrevButton;
    static constexpr const char* kCaption = "<< Prev";
    CVisualPrevButton(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualPrevButton() override;
};

// Its property box comes with the style editor; until then it opens none.
class CVisualSaveNCloseButton : public CVisualButtonKind<CVisualSaveNCloseButton>
{
public:
    static constexpr EElementType kType = eSaveAndCloseButton;
    static constexpr const char* kCaption = "Save and Close";
    CVisualSaveNCloseButton(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualSaveNCloseButton() override;

private:
    std::unique_ptr<CPropsDlgSaveButton> m_saveDialog;
};
