/*
 * Offers a form's fields in a pop-up menu and writes the chosen one into an edit box as a
 * placeholder. DropDown records the target edit and the element behind each command, then sends
 * the picked command to the owner. HandleElementClick reads that record, so it fits the menu built
 * last.
 */
#include "ElementDropDown.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>

#include "CommandEvent.h"
#include "DlgFindField.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "MenuTable.h"
#include "PromptService.h"

CElementDropDown::CElementDropDown(CFormElementContainer* container, QWidget* owner)
    : m_pContainer(container), m_pOwner(owner)
{
}

CElementDropDown::~CElementDropDown() = default;

void CElementDropDown::SetCmdIdStart(int first)
{
    m_nMoreCommand = first;
    m_nFirstElementCommand = first + 1;
}

void CElementDropDown::DropDown(QAbstractButton* button, QLineEdit* edit)
{
    QMenu menu(m_pOwner);
    m_entryMap.clear();
    const int count = m_pContainer ? m_pContainer->GetElementCount() : 0;
    for (int i = 0; i < count; ++i) {
        CFormElement* element = m_pContainer->GetElementAt(i);
        if (!element || !element->IsField())
            continue;
        // Ids count the fields alone. If elements 0 and 2 are fields and 1 is not, the default ids
        // are 3001 and 3002 and m_entryMap holds 0 and 2.
        BvnAddMenuCommand(&menu, element->GetName(), m_nFirstElementCommand + int(m_entryMap.size()));
        m_entryMap.append(i);
    }
    menu.addSeparator();
    BvnAddMenuCommand(&menu, QStringLiteral("More ..."), m_nMoreCommand);

    // Must be set before the command is sent, since PutElement writes to it.
    m_pTarget = edit;
    SPopupMenu popup;
    popup.menu = &menu;
    popup.screenPos = button ? button->mapToGlobal(QPoint(button->width(), 0)) : QPoint();
    popup.owner = m_pOwner;
    BvnSendCommand(m_pOwner, BvnPrompts().TrackPopupMenu(popup));
}

void CElementDropDown::HandleElementClick(unsigned commandId)
{
    // Signed and wider, so an id below the first field gives a negative entry instead of wrapping
    // round.
    const qint64 id = commandId;
    if (id == m_nMoreCommand) {
        ShowElementListDlgBox();
        return;
    }
    const qint64 entry = id - m_nFirstElementCommand;
    if (entry < 0 || entry >= m_entryMap.size() || !m_pContainer)
        return;
    PutElement(m_pContainer->GetElementAt(m_entryMap[entry]));
}

void CElementDropDown::ShowElementListDlgBox()
{
    CDlgFindField dialog(m_pContainer);
    if (BvnPrompts().RunModal(&dialog) == QDialog::Accepted && dialog.GetSelectedItemIdx() >= 0)
        PutElement(dialog.GetSelectedElement());
}

void CElementDropDown::PutElement(CFormElement* element)
{
    if (element && m_pTarget)
        m_pTarget->setText(u'%' + element->GetName() + u'%');
}
