#pragma once

#include <QString>

#include "FormElement.h"

// A full-width row of heading text. Its one text is both its name and its
// heading; it has no rectangle and cannot be cloned.
class CSubHeading : public CFormElement
{
public:
    CSubHeading() = default;
    CSubHeading(const CSubHeading& other) = default;
    CSubHeading& operator=(const CSubHeading& other) = default;
    ~CSubHeading() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    void SetName(const QString& name) override;
    void SetCaption(const QString& caption) override;
    QString GetCaption() override;
    void GenerateCode(IElementCodeGen* writer) override;
    // Without a rectangle: a full-width container at the page's origin.
    void GenerateDivBasedCode(IElementCodeGen* writer) override;

    void GetData(QString& text) const { text = m_strHeading; }
    void SetData(const QString& text) { m_strHeading = text; }

    static QString GetObjectName() { return QStringLiteral("subheading"); }

private:
    QString m_strHeading;
};

// A full-width row of blank space or a horizontal rule. No rectangle, not
// cloneable.
class CSeperator : public CFormElement
{
public:
    enum ESeperatorType : qint32 { eBlankSpace = 1, eHorizontalRule = 2 };

    CSeperator() = default;
    CSeperator(const CSeperator& other) = default;
    CSeperator& operator=(const CSeperator& other) = default;
    ~CSeperator() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    void SetName(const QString& name) override;
    void SetCaption(const QString& caption) override;
    QString GetCaption() override;
    // Nothing for a type other than blank space and rule.
    void GenerateCode(IElementCodeGen* writer) override;
    // Without a rectangle: a full-width container at the page's origin.
    void GenerateDivBasedCode(IElementCodeGen* writer) override;

    ESeperatorType GetType() const { return m_eType; }
    void SetType(ESeperatorType type) { m_eType = type; }

    static QString GetObjectName() { return QStringLiteral("separator"); }

private:
    ESeperatorType m_eType = eBlankSpace;
    QString m_strName;
};
