#pragma once

#include <QString>

#include "FormElement.h"

// A picture placed on the form. The picture travels inside the document and
// is copied into the output when the form is generated; it is shown at the
// size of the element's rectangle.
class CImageElement : public CFormElement
{
public:
    CImageElement() = default;
    CImageElement(const CImageElement& other) = default;
    CImageElement& operator=(const CImageElement& other) = default;
    ~CImageElement() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    void SetName(const QString& name) override;
    QString GetCaption() override;                    // always empty
    void SetCaption(const QString& caption) override; // an image has no caption
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    void GenerateCode(IElementCodeGen* writer) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    int CopyTo(CFormElement* target) override;
    int IsCloneable() override;
    CElementRect GetElementRect() override;
    CElementRect* GetElementRectPtr() override;
    void SetElementRect(int left, int top, int right, int bottom) override;
    bool Compare(CFormElement* other) override;

    // The "img" tag, sized by the rectangle whatever the picture's own size.
    void AddImageTag(IElementCodeGen* writer);
    QString GetImageFile() const { return m_strImageFile; }
    void SetImageFile(const QString& path) { m_strImageFile = path; }
    QString GetAltText() const { return m_strAltText; }
    void SetAltText(const QString& text) { m_strAltText = text; }

    static QString GetObjectName() { return QStringLiteral("CImageElement"); }

private:
    QString m_strName;
    QString m_strImageFile;
    QString m_strAltText;
    CElementRect m_rect;
};
