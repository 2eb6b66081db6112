#pragma once

#include <QString>

#include <memory>

#include "FormComponent.h"

class CBoxStyle;
class CFormStyle2;
class CFormulaMaps;
class CValueMap;

// A field whose value the browser computes from other fields with a formula
// (the "formCalc" plug-in of "jquery.zun.FormCalc.js"). Value maps turn the
// texts of lists, radio buttons and check boxes into numbers the formula can
// use.
class CCalcField : public CFormComponent
{
public:
    CCalcField();
    CCalcField(const CCalcField&) = delete;
    CCalcField& operator=(const CCalcField&) = delete;
    ~CCalcField() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    int IsCloneable() override;
    QString GetTypeString() override;
    bool SuggestSaving() override;
    void GetFieldType(QString& type, int& size) override; // the size stays as given
    // Copies the value maps (the target's own are replaced), then the base.
    int CopyTo(CFormElement* target) override;
    bool Compare(CFormElement* other) override;
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) override;
    // A visible field: a caption cell and the inputs in the cell beside it; a
    // hidden one: only its inputs, as a hidden field. Then the same check,
    // includes and script as the positioned layout.
    void GenerateCode(IElementCodeGen* writer) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    QString GetCaptionTargetId() override { return m_bHidden ? QString() : GetName(); }
    QString GetComponentName() override;
    EElementType GetValidationType() override; // the number field's rules

    QString GetFormula() const { return m_strFormula; }
    void SetFormula(const QString& formula) { m_strFormula = formula; }
    bool IsHidden() const { return m_bHidden; }
    void SetHidden(bool hidden) { m_bHidden = hidden; }
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
    bool IsCurrencyFormat() const { return m_bCurrencyFormat; }
    void SetCurrencyFormat(bool currency) { m_bCurrencyFormat = currency; }
    bool IsRightAlign() const { return m_bRightAlign; }
    void SetRightAlign(bool rightAlign) { m_bRightAlign = rightAlign; }
    CBoxStyle* GetBoxStyle() const { return m_pBoxStyle; }

    // The element's value map (exact name), or null.
    CValueMap* GetValueMap(const QString& elementName) const;
    // The element's value map, made empty and kept when there is none.
    CValueMap* GetCreateValueMap(const QString& elementName);

    // The jQuery library and the calculation plug-in from the folder of the
    // application setting "CalcJSFolder"; false, with an error reported and
    // nothing included, when the setting is missing.
    bool IncludeCalcJsFile(IElementCodeGen* writer);

    // The hidden input that the plug-in fills with the parsed number.
    QString GetMirrorName();

    static QString GetObjectName() { return QStringLiteral("CCalcField"); }
    static QString _getClassName() { return GetObjectName(); }

private:
    // The field's input and its mirror; positioned: floated in the container.
    void WriteInputs(IElementCodeGen* writer, bool positioned);
    // The formula check, the includes and the plug-in call; an empty formula
    // is reported instead.
    void WriteCalculation(IElementCodeGen* writer);

    QString m_strFormula;
    bool m_bHidden = false;
    bool m_bReadOnly = false;
    bool m_bCurrencyFormat = false;
    bool m_bRightAlign = true;
    CBoxStyle* m_pBoxStyle = nullptr; // not owned, not stored
    std::unique_ptr<CFormulaMaps> m_pMaps;
};
