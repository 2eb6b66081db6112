#pragma once

#include <QString>

#include <memory>

#include "BoxStyles.h"
#include "HTMLFont.h"

class CAbstractArchiver;
class CAbstractColor;
class IStyleCodeGen;

// The look of a form in the positioned layout, kept inside the old form style:
// the form box, the label and error texts, the error box and the boxes of
// single- and multi-line inputs. The per-kind styles take it over from here
// when an old document is converted and write the labels back into it.
class CVisualFormStyle
{
public:
    CVisualFormStyle();
    CVisualFormStyle(const CVisualFormStyle&) = delete;
    CVisualFormStyle& operator=(const CVisualFormStyle&) = delete;
    virtual ~CVisualFormStyle();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // The classes of labels, error texts, inputs and borderless images.
    void GenerateCSSCode(IStyleCodeGen* writer);
    // The classes of the error box ("bvn_cr_box" and its links).
    void GenerateErrorStringCSS(IStyleCodeGen* writer);
    // The form box's border and background, into the rule the caller opened.
    void GenerateFormStyle(IStyleCodeGen* writer);

    int GetFormBorderThickness() const { return m_nFormBorderThickness; }
    void SetFormBorderThickness(int thickness) { m_nFormBorderThickness = thickness; }
    CAbstractColor* GetFormBorderColor() const { return m_pFormBorderColor.get(); }
    CAbstractColor* GetFormBgColor() const { return m_pFormBgColor.get(); }
    CTextStyle* GetFormLabelTextStyle() { return &m_FormLabelTextStyle; }
    CTextStyle* GetElementLabelTextStyle() { return &m_ElementLabelTextStyle; }
    CTextStyle* GetErrorTextStyle() { return &m_ErrorTextStyle; }
    int GetErrorBorderThickness() const { return m_nErrorBorderThickness; }
    void SetErrorBorderThickness(int thickness) { m_nErrorBorderThickness = thickness; }
    CAbstractColor* GetErrorBorderColor() const { return m_pErrorBorderColor.get(); }
    CBoxStyle* GetErrorBoxStyle() { return &m_ErrorBoxStyle; }
    // Saved and loaded only; the editors use it.
    CTextStyle* GetErrorTextStyle2() { return &m_ErrorTextStyle2; }
    CBoxStyle* GetTextBoxStyle() { return &m_TextBoxStyle; }
    CBoxStyle* GetTextAreaStyle() { return &m_TextAreaStyle; }

    static QString _getClassName() { return QStringLiteral("CVisualFormStyle"); }

private:
    static void InitDefaults(CTextStyle& textStyle);

    int m_nFormBorderThickness = 0;
    std::unique_ptr<CAbstractColor> m_pFormBorderColor;
    std::unique_ptr<CAbstractColor> m_pFormBgColor;
    CTextStyle m_FormLabelTextStyle;
    CTextStyle m_ElementLabelTextStyle;
    CTextStyle m_ErrorTextStyle;
    int m_nErrorBorderThickness = 0;
    std::unique_ptr<CAbstractColor> m_pErrorBorderColor;
    CBoxStyle m_ErrorBoxStyle;
    CTextStyle m_ErrorTextStyle2;
    CBoxStyle m_TextBoxStyle;
    CBoxStyle m_TextAreaStyle;
};
