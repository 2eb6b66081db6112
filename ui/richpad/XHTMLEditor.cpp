#include "XHTMLEditor.h"

#include <QLayout>

CXHTMLEditor::CXHTMLEditor(QWidget* parent) : CHtmlEditCtrl2(parent)
{
    // The page sits inside the border that paintEvent draws.
    layout()->setContentsMargins(1, 1, 1, 1);
    m_colors.Attach(this);
}

CXHTMLEditor::~CXHTMLEditor() = default;

void CXHTMLEditor::paintEvent(QPaintEvent* event)
{
    CHtmlEditCtrl2::paintEvent(event);
    m_colors.DrawBorder(this);
}

void CXHTMLEditor::OnEditorFocus(bool gained)
{
    // The keys go to a window inside the control, which gets the focus.
    if (gained)
        m_colors.OnSetFocus();
    else
        m_colors.OnKillFocus();
}
