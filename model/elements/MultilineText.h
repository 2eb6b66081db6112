#pragma once

#include <QString>

#include "PrimitiveFormElement.h"

class CBoxStyle;

// The text area of a form: rows and columns, a default text that can vanish
// when the visitor starts typing, and where its content lies in an imported
// page.
class CMultilineTextElement : public CPrimitiveFormElement
{
public:
    CMultilineTextElement() = default;
    CMultilineTextElement(const CMultilineTextElement& other) = default;
    CMultilineTextElement& operator=(const CMultilineTextElement& other) = default;
    ~CMultilineTextElement() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    // Frees the rules and returns every own field to its default.
    void Destroy() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    int IsCloneable() override;
    QString GetTypeString() override;
    void GetFieldType(QString& type, int& size) override;
    bool Compare(CFormElement* other) override;
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) override;
    void UpdateValue(IElementTagUpdater* updater) override;

    using CPrimitiveFormElement::CopyTo;
    // Rows, cols, default text, offsets, box style and auto-hide flag, then
    // the field base; 0 for a target that is not a text area.
    int CopyTo(CPrimitiveFormElement* target) override;
    void GenerateElementTag(IElementCodeGen* writer) override;
    IElementCodeGen::EValignment GetPlaceLeftVAlignment() override;
    void StartElementTag(IElementCodeGen* writer) override;
    void EndElementTag(IElementCodeGen* writer) override;
    CBoxStyle* GetBoxStyle() override;
    bool GetCSSClassName(QString& className) override;

    void SetData(int rows, int cols, const QString& defaultText);
    void GetData(int& rows, int& cols, QString& defaultText);
    void SetRows(int rows) { m_nRows = rows; }
    void SetCols(int cols) { m_nCols = cols; }
    void SetDefaultText(const QString& text) { m_strDefaultText = text; }
    QString GetDefaultText() const { return m_strDefaultText; }
    void SetAutoHideDefault(bool autoHide) { m_bAutoHideDefault = autoHide; }
    bool IsAutoHideDefault() const { return m_bAutoHideDefault; }
    // Where the content of this text area lies in an imported page.
    void SetValueStartOffset(quint32 offset) { m_nValueStartOffset = offset; }
    void SetValueEndOffset(quint32 offset) { m_nValueEndOffset = offset; }

    static QString GetElementName() { return QStringLiteral("multilinetext"); }

private:
    int m_nRows = 5;
    int m_nCols = 25;
    QString m_strDefaultText;
    quint32 m_nValueStartOffset = 0;
    quint32 m_nValueEndOffset = 0;
    bool m_bAutoHideDefault = false;
    CBoxStyle* m_pBoxStyle = nullptr; // not owned, not stored
};
