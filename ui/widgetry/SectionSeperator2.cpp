/*
 * Folds a part of the parent dialog away by shrinking the dialog and hiding the controls in that
 * part. Controls are found by their ids, kept as object names, so both ids must be set before the
 * first collapse. Collapsing measures the section, and expanding adds the same height back and
 * shows the controls that were remembered.
 */
#include "SectionSeperator2.h"

CSectionSeperator2::CSectionSeperator2(quint32 backgroundColor, QWidget* parent)
    : CSectionHeader2(backgroundColor, parent)
{
    // The caption keeps the widget's own font size, so the font height given to SetSizes does not
    // apply.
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
    // If a control is missing, the height measured earlier stays.
    if (!dialog || !end || !start)
        return;
    // Screen coordinates make the two comparable whatever their parents: a start bottom at 200 and
    // an end top at 350 give 150.
    const int startBottom = start->mapToGlobal(QPoint(0, start->height())).y();
    const int endTop = end->mapToGlobal(QPoint(0, 0)).y();
    m_nSectionHeight = endTop - startBottom;
}

QList<QWidget*> CSectionSeperator2::SectionControls() const
{
    QList<QWidget*> controls;
    QWidget* dialog = parentWidget();
    QWidget* end = FindControl(m_nSectionEndID);
    QWidget* start = m_nSectionStartID ? FindControl(m_nSectionStartID) : const_cast<CSectionSeperator2*>(this);
    if (!dialog || !end || !start)
        return controls;
    const int top = start->mapTo(dialog, QPoint(0, start->height())).y();
    for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Controls already hidden are left out, so expanding does not reveal something the dialog
        // had hidden itself.
        if (control == this || control == start || control == end || control->isWindow() || control->isHidden())
            continue;
        if (control->geometry().top() >= top)
            controls.append(control);
    }
    return controls;
}

void CSectionSeperator2::OnCollapse()
{
    // Measured before the controls are hidden and the dialog shrinks.
    ComputeSectionHeight();
    for (QWidget* control : SectionControls()) {
        control->hide();
        m_hiddenControls.append(control);
    }
    if (QWidget* dialog = parentWidget())
        dialog->resize(dialog->width(), dialog->height() - m_nSectionHeight);
}

void CSectionSeperator2::OnExpand()
{
    QWidget* dialog = parentWidget();
    if (dialog && m_nSectionHeight > 0)
        dialog->resize(dialog->width(), dialog->height() + m_nSectionHeight);
    for (const QPointer<QWidget>& control : std::as_const(m_hiddenControls))
        if (control)
            control->show();
    // Emptied so that the next collapse starts a fresh list.
    m_hiddenControls.clear();
}
