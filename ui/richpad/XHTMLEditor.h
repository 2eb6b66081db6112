#pragma once

#include "HtmlEditCtrl2.h"
#include "UIColorHandler.h"

// The editing control with a one-pixel border whose colour follows its state
// (normal, hover, focus, disabled), as the program's flat controls show it.
class CXHTMLEditor : public CHtmlEditCtrl2
{
    Q_OBJECT
public:
    explicit CXHTMLEditor(QWidget* parent = nullptr);
    ~CXHTMLEditor() override;

    const CUIColorHandler& GetColorHandler() const { return m_colors; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnEditorFocus(bool gained) override;

private:
    CUIColorHandler m_colors;
};
