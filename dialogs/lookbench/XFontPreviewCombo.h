#pragma once

#include "FontPreviewCombo.h"
#include "UIColorHandler.h"

// The font list of the font box, flat like the program's other controls: a
// flat edit over a flat list, framed by a one-pixel border in the state's
// colour. It lists one of two groups: every
// font family the system has (1), or the common web fonts (2).
class CXFontPreviewCombo : public CFontPreviewCombo
{
    Q_OBJECT
public:
    enum EFontGroup : int { kAllFonts = 1, kWebFonts = 2 };

    explicit CXFontPreviewCombo(QWidget* parent = nullptr);
    ~CXFontPreviewCombo() override;

    // Stores the group and refills the list.
    void SetFontGroup(int group);
    // The same, only when the group differs from the current one.
    void SetFontGroupIfChanged(int group);
    int GetFontGroup() const { return m_nFontGroup; }

    // The faces of group 2, in the order they are added.
    static const QStringList& WebFonts();

    CUIColorHandler& GetColorHandler() { return m_colors; }

protected:
    void FillFonts() override;
    void paintEvent(QPaintEvent* event) override;

private:
    CUIColorHandler m_colors;
    int m_nFontGroup = kAllFonts;
};
