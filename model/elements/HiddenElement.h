#pragma once

#include <QString>

#include "FormElement.h"

// A hidden input: a name and a value that the form submits, with a rectangle
// so that the visual editor can show and place it. No caption, no rules, no
// tab position.
class CHiddenElement : public CFormElement
{
public:
    CHiddenElement() = default;
    CHiddenElement(const CHiddenElement& other) = default;
    CHiddenElement& operator=(const CHiddenElement& other) = default;
    ~CHiddenElement() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    void SetName(const QString& name) override;
    // A hidden field has no caption of its own: it shows its name.
    void SetCaption(const QString& caption) override;
    QString GetCaption() override;
    int IsField() override;
    void GenerateCode(IElementCodeGen* writer) override;
    int CopyTo(CFormElement* target) override;
    int IsCloneable() override;
    QString GetTypeString() override;
    CElementRect GetElementRect() override;
    CElementRect* GetElementRectPtr() override;
    void SetElementRect(int left, int top, int right, int bottom) override; // the z-order stays
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    bool SuggestSaving() override;
    bool Compare(CFormElement* other) override;
    bool IsTabIndexSupported() override;

    void SetData(const QString& name, const QString& value);
    void GetData(QString& name, QString& value);

    static QString GetElementName() { return QStringLiteral("hidden"); }

private:
    QString m_strName;
    QString m_strValue;
    CElementRect m_rect;
};
