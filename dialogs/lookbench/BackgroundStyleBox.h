#pragma once

#include "SubStyleBox.h"

class CBackgroundStyle;
class CColorButtonEx;
class CImagePreviewStatic;
class CQletButton;
class CSectionSeperator2;

// A background: its colour and an optional image with position (named, or
// exact in per cent or pixels), repetition and scrolling. The image comes
// from a file, the gallery's textures or nothing, by the "Select >" menu;
// its tool tip names the file and its size.
class CBackgroundStyleBox : public CSubStyleBox
{
    Q_OBJECT
public:
    CBackgroundStyleBox(CBackgroundStyle* style, quint32 backgroundColor = 0);
    ~CBackgroundStyleBox() override;

    void SetStyle(CBackgroundStyle* style) { m_pStyle = style; }
    CColorButtonEx* GetColorButton() const { return m_pColorButton; }
    CImagePreviewStatic* GetImageStatic() const { return m_pImage; }

    void InitControls() override;
    void SaveStyle() override;
    void LoadStyle() override;
    // The image section opened or closed: its exact place shows as chosen.
    void OnSectionClick() override;

protected:
    // The commands of the "Select >" menu.
    void customEvent(QEvent* event) override;

private:
    void ApplyExactPositionRule();
    void ApplyPercentRule();
    void ApplyImageRule(const QString& path);
    void DropImage();
    void OnChange();
    void OnImageCommand(int commandId);

    CBackgroundStyle* m_pStyle;
    CXEdit* m_pColorEdit;
    CColorButtonEx* m_pColorButton;
    CSectionSeperator2* m_pImageSection;
    CXComboBox* m_pPosition;
    CXEdit* m_pX;
    CXEdit* m_pY;
    QLabel* m_pXLabel;
    QLabel* m_pYLabel;
    CXComboBox* m_pUnits;
    CXCheckBox* m_pRepeatX;
    CXCheckBox* m_pRepeatY;
    CXCheckBox* m_pFixed;
    CQletButton* m_pSelect;
    CImagePreviewStatic* m_pImage;
    bool m_bBgLoading = false;
};
