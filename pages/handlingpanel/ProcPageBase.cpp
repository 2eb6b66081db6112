#include "ProcPageBase.h"

#include "Rect.h"

CProcPageBase::CProcPageBase(unsigned templateId) : CXDialog(templateId) {}

CProcPageBase::~CProcPageBase() = default;

bool CProcPageBase::Create(QWidget* parent)
{
    setParent(parent, Qt::Widget);
    // Showing a child of a hidden window makes its controls; the host shows
    // and hides it from then on.
    if (!IsInitialised())
        setVisible(true);
    return true;
}

void CProcPageBase::GetRect(CRect& rect)
{
    const QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    rect = CRect(0, 0, qMax(width(), wanted.width()), wanted.height());
}
