#pragma once

#include <QString>

#include "PrimitiveFormElement.h"

class CBoxStyle;
class CLocaleInfo;

// A single-line text or password input, with an optional default text that
// can vanish when the visitor starts typing.
class CTextBox : public CPrimitiveFormElement
{
public:
    CTextBox() = default;
    CTextBox(const CTextBox& other) = default;
    CTextBox& operator=(const CTextBox& other) = default;
    ~CTextBox() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    int IsCloneable() override;
    QString GetTypeString() override;
    void GetFieldType(QString& type, int& size) override;
    bool Compare(CFormElement* other) override;
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) override;
    void UpdateValue(IElementTagUpdater* updater) override;
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override;

    using CPrimitiveFormElement::CopyTo;
    // Value, size, password flag, offsets, box style and auto-hide flag, then
    // the field base; 0 for a target that is not a text box.
    int CopyTo(CPrimitiveFormElement* target) override;
    void GenerateElementTag(IElementCodeGen* writer) override;
    void StartElementTag(IElementCodeGen* writer) override;
    void EndElementTag(IElementCodeGen* writer) override;
    CBoxStyle* GetBoxStyle() override;
    bool GetCSSClassName(QString& className) override;
    bool NeedHeightInCode() override;

    void SetTextBoxData(const QString& value, int size, int password);
    void GetTextBoxData(QString& value, int& size, int& password);
    void SetDefaultValue(const QString& value) { m_strValue = value; }
    QString GetDefaultValue() const { return m_strValue; }
    void SetPasswordField(int password) { m_nPassword = password; }
    // Only exactly 1 counts; any non-zero flag still writes a password input.
    bool IsPasswordField() const { return m_nPassword == 1; }
    void SetAutoHideDefault(bool autoHide) { m_bAutoHideDefault = autoHide; }
    bool IsAutoHideDefault() const { return m_bAutoHideDefault; }
    // Where the value attribute of this field lies in an imported page.
    void SetValueAttribOffsets(quint32 start, quint32 end);

    static QString GetElementName() { return QStringLiteral("textbox"); }

private:
    QString m_strValue;
    int m_nSize = 20;
    int m_nPassword = 0;
    quint32 m_nValueStartOffset = 0;
    quint32 m_nValueEndOffset = 0;
    bool m_bAutoHideDefault = false;
    CBoxStyle* m_pBoxStyle = nullptr; // not owned, not stored
};

// A number field that the page formats and parses in the visitor's locale
// through a script and a hidden companion input.
class CDecimalField : public CPrimitiveFormElement
{
public:
    CDecimalField() = default;
    CDecimalField(const CDecimalField& other) = default;
    CDecimalField& operator=(const CDecimalField& other) = default;
    ~CDecimalField() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    int IsCloneable() override;
    QString GetTypeString() override;
    void GetFieldType(QString& type, int& size) override;
    bool Compare(CFormElement* other) override;
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override;

    using CPrimitiveFormElement::CopyTo;
    // Default value, blank flag, box style and right-align flag, then the
    // field base; 0 for a target that is not a number field.
    int CopyTo(CPrimitiveFormElement* target) override;
    void GenerateElementTag(IElementCodeGen* writer) override;

    void SetDefaultValue(double value) { m_dDefaultValue = value; }
    double GetDefaultValue() const { return m_dDefaultValue; }
    // Empty when the field starts blank; otherwise the value with at most nine
    // decimals and no trailing zeros: as the form's culture writes numbers
    // ("1.234,5" in German), or with a point without one.
    QString GetDefaultValueString(const CLocaleInfo* locale = nullptr) const;
    // With the form's culture: an empty text makes the field start blank, a
    // number as the culture writes it is the value, and any other text is
    // refused (false, nothing changed). Without one, text that does not
    // start with a number (with a point) makes the field start blank.
    bool SetDefaultValueString(const QString& text, const CLocaleInfo* locale = nullptr);
    void SetRightAlign(bool rightAlign) { m_bRightAlign = rightAlign; }
    bool IsRightAlign() const { return m_bRightAlign; }
    bool IsBlankDefault() const { return m_bBlankDefault; }
    // Gives a new field its numeric input rule.
    void InitValidation();

    static QString GetElementName() { return QStringLiteral("decimalfield"); }

private:
    // The input, its mirror field and the formatting script; the table layout
    // has no float style, only the alignment.
    void WriteNumberInput(IElementCodeGen* writer, bool positioned);

    double m_dDefaultValue = 0.0;
    CBoxStyle* m_pBoxStyle = nullptr; // not owned, not stored
    bool m_bRightAlign = true;
    bool m_bBlankDefault = false;
};
