#pragma once

#include <QString>

#include "FormElement.h"

// The older general-purpose button: a plain button that runs a script
// the user wrote. It has no image, link, rectangle or tab position.
class CGeneralButton : public CFormElement
{
public:
    CGeneralButton() = default;
    CGeneralButton(const CGeneralButton& other) = default;
    CGeneralButton& operator=(const CGeneralButton& other) = default;
    ~CGeneralButton() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    void SetName(const QString& name) override;
    void SetCaption(const QString& caption) override;
    QString GetCaption() override;
    void GenerateCode(IElementCodeGen* writer) override;
    int CopyTo(CFormElement* target) override;
    int IsCloneable() override;
    // Without a rectangle the button cannot be placed: it is written where
    // the generator puts it, in a container of its own.
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    bool Compare(CFormElement* other) override;

    void SetData(const QString& name, const QString& label, const QString& script);
    void GetData(QString& name, QString& label, QString& script);

    static QString GetElementName() { return QStringLiteral("generalbutton"); }

private:
    // The input and, with a script, its click function.
    void WriteButton(IElementCodeGen* writer);

    QString m_strName;
    QString m_strLabel;
    QString m_strScript;
};
