#pragma once

#include "SubStyleBox.h"

class CAbstractColor;
class CAutoSizerControl;
class CColorButtonEx;
class CCurvyCornerStyle;
class CDefaultStyleFlag;
class CFormStyleObj;
class CGenericTextboxStyle;
class CSimpleBorderStyle;
class CTextboxStyleEx;
class QButtonGroup;
class QSlider;

// A box whose check box 9503 applies a kind's default look: while it is
// ticked every pane below the box in its host is hidden.
class CDefaultLookBox : public CSubStyleBox
{
    Q_OBJECT
public:
    CXCheckBox* GetDefaultCheck() const { return m_pDefault; }
    void SaveStyle() override;
    void LoadStyle() override;

protected:
    // The check box has checkText at checkY (dialog units).
    CDefaultLookBox(int templateId, int cx, int cy, const QString& checkText, int checkY,
                    CAutoSizerControl* host, quint32 backgroundColor);
    // The style's flag.
    virtual bool IsDefaultLook() const = 0;
    virtual void SetDefaultLook(bool on) = 0;
    // The visibility rule: the panes below show while the box is unticked.
    virtual void ApplyVisibility();
    void OnDefaultClicked();

private:
    CAutoSizerControl* m_pHost;
    CXCheckBox* m_pDefault;
};

// The default look of a style that keeps it with IsDefaultStyle and
// SetDefaultStyle.
template <typename TStyle> class CDefaultLookBoxOf : public CDefaultLookBox
{
public:
    void SetStyle(TStyle* style) { m_pStyle = style; }

protected:
    CDefaultLookBoxOf(TStyle* style, int templateId, int cx, int cy, const QString& checkText, int checkY,
                      CAutoSizerControl* host, quint32 backgroundColor);
    bool IsDefaultLook() const override;
    void SetDefaultLook(bool on) override;

    TStyle* m_pStyle;
};

// The default-style flag of a kind (drop-down lists).
class CDefaultStyleFlagBox : public CDefaultLookBoxOf<CDefaultStyleFlag>
{
public:
    CDefaultStyleFlagBox(CDefaultStyleFlag* flag, CAutoSizerControl* host, quint32 backgroundColor = 0);
};

// The default look of multi-line text boxes.
class CMultilineGeneralBox : public CDefaultLookBoxOf<CGenericTextboxStyle>
{
public:
    CMultilineGeneralBox(CGenericTextboxStyle* style, CAutoSizerControl* host, quint32 backgroundColor = 0);
};

// The default look and the height of text boxes; the height shows only while
// the default look is off.
class CTextboxGeneralBox : public CDefaultLookBoxOf<CTextboxStyleEx>
{
public:
    CTextboxGeneralBox(CTextboxStyleEx* style, CAutoSizerControl* host, quint32 backgroundColor = 0);
    void SaveStyle() override;
    void LoadStyle() override;

protected:
    void ApplyVisibility() override;

private:
    QLabel* m_pHeightLabel;
    CXEdit* m_pHeight;
};

// A colour with its hex edit and colour button.
class CBgColorBox : public CSubStyleBox
{
    Q_OBJECT
public:
    CBgColorBox(CAbstractColor* color, quint32 backgroundColor = 0);
    void SetStyle(CAbstractColor* color) { m_pColor = color; }
    CColorButtonEx* GetColorButton() const { return m_pButton; }
    void SaveStyle() override;
    void LoadStyle() override;

private:
    CAbstractColor* m_pColor;
    CXEdit* m_pEdit;
    CColorButtonEx* m_pButton;
};

// A border of a width and a colour.
class CSimpleBorderStyleBox : public CSubStyleBox
{
    Q_OBJECT
public:
    CSimpleBorderStyleBox(CSimpleBorderStyle* border, quint32 backgroundColor = 0);
    void SetStyle(CSimpleBorderStyle* border) { m_pBorder = border; }
    // "Width:" and "Color:" in place of the long labels (lines).
    void SetShortLabels(bool shortLabels) { m_bShortLabels = shortLabels; }
    CColorButtonEx* GetColorButton() const { return m_pButton; }
    void InitControls() override;
    void SaveStyle() override;
    void LoadStyle() override;

private:
    CSimpleBorderStyle* m_pBorder;
    bool m_bShortLabels = false;
    QLabel* m_pWidthLabel;
    QLabel* m_pColorLabel;
    CXEdit* m_pWidth;
    CXEdit* m_pColorEdit;
    CColorButtonEx* m_pButton;
};

// Curved corners: a tick and a radius slider (5 to 90) shown while ticked.
// The slider stores when the mouse releases it.
class CCurvyCornerBox : public CSubStyleBox
{
    Q_OBJECT
public:
    CCurvyCornerBox(CCurvyCornerStyle* corner, quint32 backgroundColor = 0);
    void SetStyle(CCurvyCornerStyle* corner) { m_pCorner = corner; }
    QSlider* GetSlider() const { return m_pSlider; }
    CXCheckBox* GetCurvyCheck() const { return m_pCurvy; }
    void InitControls() override;
    void SaveStyle() override;
    void LoadStyle() override;
    bool GetCtlBrush(QBrush& brush, QWidget* control) override;

private:
    void OnCurvyClicked();

    CCurvyCornerStyle* m_pCorner;
    CXCheckBox* m_pCurvy;
    QSlider* m_pSlider;
};

// The form's alignment and margin; stored only when the editor saves.
class CFormGeneralBox : public CSubStyleBox
{
    Q_OBJECT
public:
    CFormGeneralBox(CFormStyleObj* style, quint32 backgroundColor = 0);
    void SetStyle(CFormStyleObj* style) { m_pStyle = style; }
    void SaveStyle() override;
    void LoadStyle() override;

protected:
    void DoDataExchange(bool save) override;

private:
    CFormStyleObj* m_pStyle;
    QButtonGroup* m_pAlignment;
    CXEdit* m_pMargin;
    int m_nAlignment = -1; // the radio index; -1 none
};
