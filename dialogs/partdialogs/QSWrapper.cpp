/*
 * Builds pop-up menus from the quick sets and turns a chosen entry back into a new form element.
 * Entries are numbered consecutively from kQuickSetFirstCommand across the sections of a menu, and
 * the choice goes to the owner window as a command. The owner hands it to OnQuickSetCommand, which
 * uses the remembered menu type to split the number into an element type and an index. Menu
 * building and decoding must therefore agree on the order of the sections, and the quick sets must
 * not change between the two.
 */
#include "QSWrapper.h"

#include <QAbstractButton>
#include <QMenu>

#include <memory>

#include "CommandEvent.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormDataException.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "MenuTable.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QuickSets.h"
#include "StringTable.h"
#include "Utils.h"
#include "WindowText.h"
#include "partdialogsids.h"

CQSWrapper::CQSWrapper(CFormData* document, QWidget* owner)
    : m_pQuickSet(new CQuickSet), m_pDocument(document), m_pOwner(owner)
{
}

// The quick set has one owner, so copying moves the pointer, which is why the source is not const.
// Afterwards the source may only be destroyed or assigned to, since the other methods use the
// pointer without a null check.
CQSWrapper::CQSWrapper(CQSWrapper& other)
    : m_pQuickSet(other.m_pQuickSet), m_pDocument(other.m_pDocument), m_pOwner(other.m_pOwner),
      m_nLastMenuType(other.m_nLastMenuType), m_bRightAlign(other.m_bRightAlign)
{
    other.m_pQuickSet = nullptr;
}

CQSWrapper& CQSWrapper::operator=(CQSWrapper& other)
{
    // Without this test, self-assignment would end with the pointer cleared below and the quick
    // set lost.
    if (this == &other)
        return *this;
    if (m_pQuickSet != other.m_pQuickSet)
        delete m_pQuickSet;
    m_pQuickSet = other.m_pQuickSet;
    other.m_pQuickSet = nullptr;
    m_pDocument = other.m_pDocument;
    m_pOwner = other.m_pOwner;
    m_nLastMenuType = other.m_nLastMenuType;
    m_bRightAlign = other.m_bRightAlign;
    return *this;
}

CQSWrapper::~CQSWrapper()
{
    delete m_pQuickSet;
}

void CQSWrapper::LoadDefaultQSFile()
{
    QString path;
    // Captures path by reference, so the message shows whatever the load wrote into it before
    // failing.
    const auto report = [&path] {
        CUtils::ShowErrorBox(BvnLoadString(IDS_QUICKSET_LOAD_ERROR).replace(QLatin1String("%s"), path));
    };
    try {
        m_pQuickSet->LoadDefaultFile(&path);
    } catch (CFormDataException* exception) {
        // These exceptions are thrown as pointers, so the handler that catches one has to delete
        // it.
        delete exception;
        report();
    } catch (CArchiverExcepion* exception) {
        delete exception;
        report();
    }
}

void CQSWrapper::InitSingleButton(CToolButton* button, EElementType type, bool paletteIcon,
                                  const QString& kindName)
{
    button->SetIconResource(paletteIcon ? IDI_QUICKSET_PALETTE : IDI_QUICKSET, 16, 16);
    button->setText(QString());
    // The arrow shows no text: the name says what it offers.
    button->setAccessibleName(QStringLiteral("Quick sets: %1").arg(BvnAccessibleText(kindName)));
    button->SetTooltipText(QString::fromLatin1(kTooltipText), true);
    int count = 0;
    // The two combined buttons count the same types their menus list. With no check-box group but
    // two single check boxes the count is 2, and the button stays visible.
    if (type == eCheckboxGroup)
        count = m_pQuickSet->GetCount(eSingleCheckBox) + m_pQuickSet->GetCount(eCheckboxGroup);
    else if (type == eSubmitButton)
        count = m_pQuickSet->GetCount(eSubmitButton) + m_pQuickSet->GetCount(eResetButton) +
                m_pQuickSet->GetCount(eGeneralButton);
    else
        count = m_pQuickSet->GetCount(type);
    button->setVisible(count > 0);
}

bool CQSWrapper::ShowSectionsMenu(std::initializer_list<EElementType> types, int menuType,
                                  QAbstractButton* button)
{
    int count = 0;
    for (const EElementType type : types)
        count += m_pQuickSet->GetCount(type);
    if (count == 0)
        return false;
    const std::unique_ptr<QMenu> menu(new QMenu(m_pOwner));
    int command = kQuickSetFirstCommand;
    // The number runs on from one type to the next instead of restarting, so every entry in the
    // menu has its own command.
    for (const EElementType type : types)
        for (int i = 0; i < m_pQuickSet->GetCount(type); ++i)
            BvnAddMenuCommand(menu.get(), m_pQuickSet->GetAt(type, i), command++);
    // Stored before the menu runs, because ShowMenu sends the command itself and the owner may
    // decode it before that call returns.
    m_nLastMenuType = menuType;
    const QRect rect(button->mapToGlobal(QPoint(0, 0)), button->size());
    ShowMenu(menu.get(), rect);
    return true;
}

void CQSWrapper::ShowMenu(QMenu* menu, const QRect& buttonRect)
{
    SPopupMenu popup;
    popup.menu = menu;
    popup.owner = m_pOwner;
    // The menu has not been shown yet, so its width comes from the size hint. A button at x 500
    // and a menu 120 wide give x 380, where the menu's right edge meets the button.
    popup.screenPos = m_bRightAlign ? QPoint(buttonRect.left() - menu->sizeHint().width(), buttonRect.top())
                                    : QPoint(buttonRect.left() + buttonRect.width(), buttonRect.top());
    const int command = BvnPrompts().TrackPopupMenu(popup);
    BvnSendCommand(m_pOwner, command);
}

int CQSWrapper::ShowQSMenu(EElementType type, QAbstractButton* button)
{
    return ShowSectionsMenu({type}, type, button) ? 1 : 0;
}

void CQSWrapper::OnButtonQsCheckBox(QAbstractButton* button)
{
    ShowSectionsMenu({eCheckboxGroup, eSingleCheckBox}, eCheckboxGroup, button);
}

void CQSWrapper::OnButtonQsButtonTypes(QAbstractButton* button)
{
    ShowSectionsMenu({eSubmitButton, eResetButton, eGeneralButton}, eSubmitButton, button);
}

CFormElement* CQSWrapper::OnQuickSetCommand(unsigned command)
{
    if (m_nLastMenuType == eCheckboxGroup)
        return HandleCheckboxQSCommand(command);
    if (m_nLastMenuType == eSubmitButton)
        return HandleButtonQSCommand(command);
    return HandleQSCommand(static_cast<EElementType>(m_nLastMenuType), int(command) - kQuickSetFirstCommand);
}

CFormElement* CQSWrapper::HandleQSCommand(EElementType type, int index)
{
    CFormElement* copy = m_pQuickSet->ReplicateElementAt(type, index);
    // The replica carries the saved name, so it is made unique against the document before the
    // caller adds it.
    if (copy)
        m_pDocument->GetElementContainer()->AssignSimilarUniqueName(copy);
    return copy;
}

CFormElement* CQSWrapper::HandleCheckboxQSCommand(unsigned command)
{
    // Groups come first in the menu. With two groups, the fourth entry has index 3 and becomes
    // single check box 1.
    const int index = int(command) - kQuickSetFirstCommand;
    const int groups = m_pQuickSet->GetCount(eCheckboxGroup);
    return index < groups ? HandleQSCommand(eCheckboxGroup, index)
                          : HandleQSCommand(eSingleCheckBox, index - groups);
}

CFormElement* CQSWrapper::HandleButtonQSCommand(unsigned command)
{
    const int index = int(command) - kQuickSetFirstCommand;
    const int submits = m_pQuickSet->GetCount(eSubmitButton);
    const int resets = m_pQuickSet->GetCount(eResetButton);
    // Each section's size is taken off in menu order. With two submit buttons and one reset
    // button, index 2 is reset button 0 and index 4 is general button 1.
    if (index < submits)
        return HandleQSCommand(eSubmitButton, index);
    if (index < submits + resets)
        return HandleQSCommand(eResetButton, index - submits);
    return HandleQSCommand(eGeneralButton, index - submits - resets);
}
