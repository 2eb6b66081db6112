#pragma once

#include <QString>

#include "PrimitiveFormElement.h"

// One check box with its own caption. Unlike the other fields it writes
// caption and box into one cell (table layout) or one positioned container
// with a label.
class CSingleCheckBox : public CPrimitiveFormElement
{
public:
    // A new box submits "on" and has its caption to the right.
    CSingleCheckBox();
    CSingleCheckBox(const CSingleCheckBox& other) = default;
    CSingleCheckBox& operator=(const CSingleCheckBox& other) = default;
    ~CSingleCheckBox() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    int IsCloneable() override;
    QString GetTypeString() override;
    // "String", one more than the value's length and at least 3.
    void GetFieldType(QString& type, int& size) override;
    bool Compare(CFormElement* other) override;
    void GenerateCode(IElementCodeGen* writer) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    void UpdateValue(IElementTagUpdater* updater) override;
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override;

    using CPrimitiveFormElement::CopyTo;
    // Value, checked flag and offsets, then the field base; 0 for a target
    // that is not a single check box.
    int CopyTo(CPrimitiveFormElement* target) override;
    void GenerateElementTag(IElementCodeGen* writer) override;

    void SetCheckBoxData(const QString& value, int checked);
    void GetCheckBoxData(QString& value, int& checked);
    void SetValue(const QString& value) { m_strValue = value; }
    QString GetValue() const { return m_strValue; }
    void SetChecked(int checked) { m_nChecked = checked; }
    int IsChecked() const { return m_nChecked; }
    // Where the checked attribute of this box lies in an imported page.
    void SetCheckedAttribOffsets(quint32 start, quint32 end);
    void GetCheckedAttribOffsets(quint32& start, quint32& end) const;

    static QString GetElementName() { return QStringLiteral("singlecheckbox"); }

protected:
    // "checked" when the box starts checked, else empty.
    QString GetDefaultString() const;

private:
    QString m_strValue;
    int m_nChecked = 0;
    quint32 m_nCheckedAttribStart = 0;
    quint32 m_nCheckedAttribEnd = 0;
};
