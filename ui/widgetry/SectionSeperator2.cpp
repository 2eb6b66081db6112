#include "SectionSeperator2.h"

CSectionSeperator2::CSectionSeperator2(quint32 backgroundColor, QWidget* parent)
    : CSectionHeader2(backgroundColor, parent)
{
    m_bOwnFontHeight = false;
    m_argbNormal = kSeparatorColor;
}

void CSectionSeperator2::Expand(bool expand)
{
    if (expand == m_bExpanded)
        return;
    m_bExpanded = expand;
    HandleExpandCollapse();
}

void CSectionSeperator2::Collapse()
{
    m_bExpanded = false;
    OnCollapse();
}

QWidget* CSectionSeperator2::FindControl(unsigned id) const
{
    QWidget* dialog = parentWidget();
    return dialog ? dialog->findChild<QWidget*>(QString::number(id)) : nullptr;
}

void CSectionSeperator2::ComputeSectionHeight()
{
    QWidget* dialog = parentWidget();
    QWidget* end = FindControl(m_nSectionEndID);
    QWidget* start = m_nSectionStartID ? FindControl(m_nSectionStartID) : this;
    if (!dialog || !end || !start)
        return;
    const int startBottom = start->mapToGlobal(QPoint(0, start->height())).y();
    const int endTop = end->mapToGlobal(QPoint(0, 0)).y();
    m_nSectionHeight = endTop - startBottom;
}

void CSectionSeperator2::OnCollapse()
{
    ComputeSectionHeight();
    if (QWidget* dialog = parentWidget())
        dialog->resize(dialog->width(), dialog->height() - m_nSectionHeight);
}

void CSectionSeperator2::OnExpand()
{
    QWidget* dialog = parentWidget();
    if (dialog && m_nSectionHeight > 0)
        dialog->resize(dialog->width(), dialog->height() + m_nSectionHeight);
}
