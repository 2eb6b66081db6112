#pragma once

#include <QString>

#include <memory>

#include "TextBlock.h"

class CLabelStyle;

// The caption of a field drawn as an element of its own: a "label" tied to
// its field, with a style that follows or overrides the form's label style.
class CFieldLabel : public CTextBlock
{
public:
    CFieldLabel();
    CFieldLabel(const CFieldLabel& other);
    CFieldLabel& operator=(const CFieldLabel& other);
    ~CFieldLabel() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    // Label-for and label style, then the text block; 0 for a target that is
    // not a label.
    int CopyTo(CFormElement* target) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    bool Compare(CFormElement* other) override;
    // The style set becomes the label style's container; with copy set, the
    // set's label style is copied into the own one.
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool copy) override;

    CTextStyle* GetTextStyle() override;
    // "for" when the target exists and is not a group.
    void AddAdditionalAttributes(IElementCodeGen* writer) override;
    QString GetInnerObjTag() override;
    QString GetGlobalStyleClass() override;

    QString GetLabelFor() const { return m_strLabelFor; }
    void SetLabelFor(const QString& name) { m_strLabelFor = name; }
    CLabelStyle* GetStyle() const { return m_pLabelStyle.get(); }
    bool IsUsingGlobalStyle() const;

    static QString GetObjectName() { return QStringLiteral("FieldLabel"); }

private:
    QString m_strLabelFor;
    std::unique_ptr<CLabelStyle> m_pLabelStyle;
};

// A heading ("h2") that takes its look from the form's heading classes.
class CHeading : public CTextBlock
{
public:
    CHeading();
    CHeading(const CHeading& other) = default;
    CHeading& operator=(const CHeading& other) = default;
    ~CHeading() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    // The style pointer, then the text block; 0 for a target that is not a
    // heading.
    int CopyTo(CFormElement* target) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    // Points the heading at the old style's form heading style.
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) override;

    // The form heading style; null before InitVisualStyle.
    CTextStyle* GetTextStyle() override;
    // The CSS class of the container and the "h2".
    virtual QString GetClassNameW();

    static QString GetObjectName() { return QStringLiteral("heading"); }

private:
    CTextStyle* m_pTextStyle = nullptr; // borrowed from the form style, not saved
};
