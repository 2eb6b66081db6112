/*
 * Hands the options pointer and title to the pages derived from it and opens the help page on F1.
 */
#include "CodegenOptsPage.h"

#include <QKeyEvent>

#include "Opener.h"

CCodegenOptsPage::CCodegenOptsPage(unsigned templateId, const QString& title, CCodeGenOptions* options)
    : CXPropertyPage(templateId), m_pOptions(options)
{
    setWindowTitle(title);
}

CCodegenOptsPage::~CCodegenOptsPage() = default;

void CCodegenOptsPage::keyPressEvent(QKeyEvent* event)
{
    // F1 with a modifier, such as Shift+F1, goes to the base class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
        event->accept();
        return;
    }
    CXPropertyPage::keyPressEvent(event);
}
