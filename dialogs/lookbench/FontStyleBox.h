#pragma once

#include "SubStyleBox.h"

class CColorButtonEx;
class CDrawStringStatic;
class CHTMLFont;
class CQletGroupBox;
class CSectionSeperator2;
class CSpinButtonCtrl;
class CXFontPreviewCombo;
class QButtonGroup;

// The font of a style: inherited from the page or customised, with font
// group and face, size as a keyword or a number with a unit, colour, bold,
// italic and underline, and a sample drawn in the font. It saves nothing
// before its first LoadStyle, nor before the user changed something since:
// then a face the list does not hold and a colour not chosen stay as they
// were.
class CFontStyleBox : public CSubStyleBox
{
    Q_OBJECT
public:
    // hideInherit: the font is never inherited and the choice is not offered.
    CFontStyleBox(CHTMLFont* font, bool hideInherit, quint32 backgroundColor = 0);
    ~CFontStyleBox() override;

    void SetStyle(CHTMLFont* font) { m_pFont = font; }
    CHTMLFont* GetFont() const { return m_pFont; }
    CColorButtonEx* GetColorButton() const { return m_pColorButton; }
    CDrawStringStatic* GetSample() const { return m_pSample; }

    void InitControls() override;
    void SaveStyle() override;
    void LoadStyle() override;

    // The size keywords, in the order the keyword list shows them.
    static const QString kSizeKeywords;

protected:
    void DoDataExchange(bool save) override;

private:
    void ApplySizeRule();
    void ApplyGroupRule();
    void ApplySampleRule();
    void ApplyInheritSection();
    void OnFontChange();

    CHTMLFont* m_pFont;
    bool m_bHideInherit;
    CXFontPreviewCombo* m_pFontCombo;
    CXComboBox* m_pKeywordCombo;
    CXEdit* m_pSizeEdit;
    CXComboBox* m_pUnitsCombo;
    CQletGroupBox* m_pEffects;
    CQletGroupBox* m_pPreview;
    CXCheckBox* m_pItalic;
    CXCheckBox* m_pUnderline;
    CXCheckBox* m_pBold;
    CSpinButtonCtrl* m_pSpin;
    CXEdit* m_pColorEdit;
    CColorButtonEx* m_pColorButton;
    CDrawStringStatic* m_pSample;
    CSectionSeperator2* m_pInheritSection;
    QButtonGroup* m_pInheritGroup;
    QButtonGroup* m_pFontGroupGroup;
    QButtonGroup* m_pSizeGroup;
    // The dialog data: 0 "All", 1 "Common Webfonts", 2 "Gallary"; 0 "&Size",
    // 1 "Size in &Units"; 0 "Inherit ", 1 "Customize".
    int m_nFontGroup = 1;
    int m_nSizeChoice = 1;
    int m_nInherit = 0;
    // Until the first LoadStyle ends, and while loading.
    bool m_bFontLoading = true;
    // The user changed the font, or its colour, since the last load.
    bool m_bChanged = false;
    bool m_bColorChanged = false;
};
