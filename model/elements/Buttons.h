#pragma once

#include <QString>

#include <memory>

#include "ElementCodeGen.h"
#include "FormElement.h"

class CAbstractColor;
class CBoxStyle;
class CTextStyle;

// How a button that the system draws as an image looks. The own style is the
// button's look; the reference style is the form's image-button style as it
// was last taken, so the button follows that style until the user changes the
// button's own look. The visual editor draws the image and stores its path.
class CImageButton
{
public:
    CImageButton();
    CImageButton(const CImageButton& other); // both styles and the path
    CImageButton& operator=(const CImageButton& other);
    virtual ~CImageButton();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // All of these work on the own style.
    CBoxStyle* GetStyle() const { return m_pStyle.get(); }
    CTextStyle* GetTextStyle() const;
    int GetBorder() const;
    void SetBorder(int width);
    CAbstractColor* GetBorderColor() const;
    int GetCurve();
    void SetCurve(int curve);
    bool IsCurvyCorners() const;
    void SetCurvyCorners(bool curvy); // curve 85, or 0

    QString GetImageFilePath() const { return m_strImageFilePath; }
    void SetImageFilePath(const QString& path) { m_strImageFilePath = path; }

    // The own style and the image path; the reference style stays.
    void CopyTo(CImageButton* other) const;
    // The own styles only.
    bool Compare(const CImageButton* other) const;

    // Takes the form's image-button style (index 4 of the per-kind styles)
    // into the reference style, and into the own style when forced or while
    // the own style still equals the reference. The old form style's box is
    // not read: the per-kind style set replaced it.
    void InitStyle(CBoxStyle* oldStyle, CFormStyle2* formStyle2, bool force);

    static QString _getClassName() { return QStringLiteral("CImageButton"); }

private:
    std::unique_ptr<CBoxStyle> m_pRefStyle;
    std::unique_ptr<CBoxStyle> m_pStyle;
    QString m_strImageFilePath;
};

// Base of the buttons of a form (submit, next and previous page, save and
// close, reset, print, general button with link or image). It writes the
// button in both page layouts and outside any layout (the confirmation page);
// the kinds say what differs: input type, click action, image markup, extra
// attributes and scripts.
class CFormButton : public CFormElement
{
public:
    enum EVisualType : qint32 {
        eStandardButton = 1, // an input
        eImageFile = 2,      // the user's own image
        eTextLink = 3,       // a link with the label
        eImageButton = 4,    // the image drawn from the image settings
    };

    CFormButton();
    CFormButton(const CFormButton& other);
    CFormButton& operator=(const CFormButton& other);
    ~CFormButton() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    void Destroy() override; // as Init(): the rectangle and image settings stay
    QString GetName() override;
    void SetName(const QString& name) override;
    void SetCaption(const QString& caption) override;
    QString GetCaption() override;
    void GenerateCode(IElementCodeGen* writer) override;
    // Name, label, image file, visual type, rectangle, tab index and image
    // settings; 0 for a target that is not a button.
    int CopyTo(CFormElement* target) override;
    int IsCloneable() override;
    CElementRect GetElementRect() override;
    CElementRect* GetElementRectPtr() override;
    void SetElementRect(int left, int top, int right, int bottom) override; // the z-order stays
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    // Name, label, image file, visual type, rectangle and the own image
    // styles; not the generated image's path.
    bool Compare(CFormElement* other) override;
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) override;
    int GetTabIndex() override;
    void SetTabIndex(int tabIndex) override;
    bool IsTabIndexSupported() override;

    virtual void SetSubmitLock(int lock);
    virtual int GetSubmitLock();
    virtual bool NeedErrorPlaceholder();
    // Writes the button outside any layout: an image button with its picture
    // drawn for the run, a standard button as an input; other looks write
    // nothing.
    virtual void GenerateButtonCode(IElementCodeGen* writer);
    virtual QString GetButtonType() = 0;
    // The script a click runs, empty for none; may add includes and scripts.
    virtual QString GetActionCode(IElementCodeGen* writer) = 0;
    virtual QString GetButtonString() = 0; // the image's alternative text
    virtual QString GetNameOnPage();       // the "name" attribute on the page
    virtual void StartAnchorTag(IElementCodeGen* writer);
    virtual void StartInputTag(IElementCodeGen* writer);
    virtual void AddImageTag(const QString& imagePath, IElementCodeGen* writer) = 0;
    virtual bool NeedInputTagForImage();
    virtual void AddAdditionalAttribs(IElementCodeGen* writer);
    virtual bool UseImageSizeToGenerateCode();
    virtual void AddScripts(IElementCodeGen* writer);
    virtual void AdditionalAttribsForContainer(IElementCodeGen* writer);

    void EndInputTag(IElementCodeGen* writer);
    void AddLink(IElementCodeGen* writer);
    // The image tag of the picture the writer draws from the button's look
    // and caption at its size, with the transparency fix; a picture that
    // cannot be drawn is reported and nothing is written.
    void AddImageButton(IElementCodeGen* writer);
    // Copies the image and writes "id", "src", "alt" and the size style; on a
    // failed copy reports it, writes nothing and gives false.
    bool AddImageAttribs(const QString& imagePath, IElementCodeGen* writer);
    QString CreateImageId(IElementCodeGen* writer);
    // Includes the transparency fix script and gives the spacer image's
    // reference (empty when the script is not set up).
    void IncludeIE6PNGFix(IElementCodeGen* writer, QString& spacerReference);
    void GenerateElementTag(IElementCodeGen* writer);

    void SetData(EVisualType visualType, const QString& name, const QString& label, const QString& imageFile);
    void GetData(EVisualType& visualType, QString& name, QString& label, QString& imageFile);
    QString GetImageFilePath() const { return m_strImageFile; }
    EVisualType GetVisualType() const { return m_eVisualType; }
    void SetVisualType(EVisualType visualType) { m_eVisualType = visualType; }
    CImageButton* GetImageButton() const { return m_pImageButton.get(); }

    static QString GetElementName() { return QStringLiteral("formbutton"); }

protected:
    void Init(EVisualType visualType, const QString& label);
    void Init(); // name, label and image file empty, visual type 4, tab index 0

private:
    QString m_strName;
    QString m_strLabel;
    QString m_strImageFile;
    EVisualType m_eVisualType = eImageButton;
    CElementRect m_rect;
    std::unique_ptr<CImageButton> m_pImageButton;
    int m_nTabIndex = 0;
};

// Sends the form. Its submit lock covers the button with a loading picture
// once the form is being sent.
class CSubmitButton : public CFormButton
{
public:
    CSubmitButton() = default;
    CSubmitButton(const CSubmitButton& other) = default;
    CSubmitButton& operator=(const CSubmitButton& other) = default;
    ~CSubmitButton() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    int CopyTo(CFormElement* target) override; // the submit lock, then the base

    void SetSubmitLock(int lock) override { m_nSubmitLock = lock; }
    int GetSubmitLock() override { return m_nSubmitLock; }
    bool NeedErrorPlaceholder() override;
    QString GetButtonType() override;
    QString GetActionCode(IElementCodeGen* writer) override;
    QString GetButtonString() override;
    void AddImageTag(const QString& imagePath, IElementCodeGen* writer) override;
    bool NeedInputTagForImage() override;
    void AddAdditionalAttribs(IElementCodeGen* writer) override;
    void AddScripts(IElementCodeGen* writer) override;
    void AdditionalAttribsForContainer(IElementCodeGen* writer) override;

    // The button runs the page's special action instead of a plain submission.
    virtual bool IsSpecialActionButton();

    static QString GetElementName() { return QStringLiteral("submit"); }

protected:
    // The id that scripts find the button by: its image or itself.
    QString GetScriptTargetId(IElementCodeGen* writer);
    void AddSpecialActionScript(IElementCodeGen* writer);

private:
    int m_nSubmitLock = 1;
};

// Moves to the next page of a multi-page form.
class CNextButton : public CSubmitButton
{
public:
    CNextButton();
    CNextButton(const CNextButton& other) = default;
    CNextButton& operator=(const CNextButton& other) = default;
    ~CNextButton() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    QString GetButtonString() override;

    static QString GetElementName() { return QStringLiteral("NextButton"); }
};

// Moves back to the previous page; the page knows it by its fixed name.
class CPrevButton : public CSubmitButton
{
public:
    CPrevButton();
    CPrevButton(const CPrevButton& other) = default;
    CPrevButton& operator=(const CPrevButton& other) = default;
    ~CPrevButton() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    QString GetButtonString() override;
    QString GetNameOnPage() override;
    bool IsSpecialActionButton() override;

    static QString GetElementName() { return QStringLiteral("PrevButton"); }
};

// Stores the unfinished form in the form processor's database and closes it.
class CSaveAndCloseButton : public CSubmitButton
{
public:
    CSaveAndCloseButton();
    CSaveAndCloseButton(const CSaveAndCloseButton& other) = default;
    CSaveAndCloseButton& operator=(const CSaveAndCloseButton& other) = default;
    ~CSaveAndCloseButton() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    bool IsDBSupportRequired() override;
    QString GetButtonString() override;
    QString GetNameOnPage() override;
    bool IsSpecialActionButton() override;

    static QString GetElementName() { return QStringLiteral("SaveAndCloseButton"); }
};

// Clears the form through the page script.
class CResetButton : public CFormButton
{
public:
    CResetButton() = default;
    CResetButton(const CResetButton& other) = default;
    CResetButton& operator=(const CResetButton& other) = default;
    ~CResetButton() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    QString GetButtonType() override;
    QString GetActionCode(IElementCodeGen* writer) override;
    QString GetButtonString() override;
    void StartInputTag(IElementCodeGen* writer) override;
    void AddImageTag(const QString& imagePath, IElementCodeGen* writer) override;

    static QString GetElementName() { return QStringLiteral("reset"); }

protected:
    // The image inside the button's link; an empty class and no border
    // attribute when not given.
    void AddImageInAnchor(const QString& imagePath, IElementCodeGen* writer, const QString& anchorClass,
                          bool noBorder);
};

// Prints the page (the confirmation page offers one).
class CPrintButton : public CResetButton
{
public:
    CPrintButton() = default;
    CPrintButton(const CPrintButton& other) = default;
    CPrintButton& operator=(const CPrintButton& other) = default;
    ~CPrintButton() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    QString GetButtonType() override;
    QString GetActionCode(IElementCodeGen* writer) override;
    QString GetButtonString() override;
    void AddImageTag(const QString& imagePath, IElementCodeGen* writer) override;

    static QString GetElementName() { return QStringLiteral("printbutton"); }
};

// A button shown as a link or image that leads to a link target with a style
// class; nothing in the system sets either yet, so both are empty.
class CGeneralButtonEx : public CFormButton
{
public:
    CGeneralButtonEx() = default;
    CGeneralButtonEx(const CGeneralButtonEx& other) = default;
    CGeneralButtonEx& operator=(const CGeneralButtonEx& other) = default;
    ~CGeneralButtonEx() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    QString GetButtonType() override;
    QString GetActionCode(IElementCodeGen* writer) override;
    QString GetButtonString() override;
    void StartAnchorTag(IElementCodeGen* writer) override;
    void AddAdditionalAttribs(IElementCodeGen* writer) override;
    void AddImageTag(const QString& imagePath, IElementCodeGen* writer) override;

    virtual QString GetCSSClass();
    virtual QString GetButtonLinkCode();

    static QString _getClassName() { return QStringLiteral("CGeneralButtonEx"); }
};
