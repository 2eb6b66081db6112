/*
 * Moves the form's name and method between the properties page and the data store, and checks the
 * name. It reaches the controls only through the page interface, which must not be null. Validate
 * and Save each read the name field anew and trim it the same way, so that the name checked is the
 * name stored; Save itself checks nothing.
 */
#include "CreateFormPageHandler.h"

#include "FormData.h"
#include "NameValidator.h"
#include "QletClassFactory.h"

CCreateFormPageHandler::CCreateFormPageHandler(CAbstractOSShell* shell, CAbstractStringTable* strings,
                                               CAbstractCreateFormPageUI* page,
                                               CAbstractConfigControl* config)
    : m_pShell(shell), m_pStringTable(strings), m_pPage(page), m_pConfigControl(config)
{
}

CCreateFormPageHandler::~CCreateFormPageHandler() = default;

int CCreateFormPageHandler::OnInit()
{
    return 1;
}

void CCreateFormPageHandler::Save(CAbstractDataStore* store)
{
    QString name;
    m_pPage->GetFormNameFieldText(name);
    // The name becomes the names of the generated files: it is stored as
    // it was checked.
    store->SetFormName(name.trimmed());
    // Any nonzero method is stored as 1, and Load narrows the stored value in the same way.
    store->SetFormMethod(m_pPage->GetFormMethodValue() != 0 ? 1 : 0);
}

void CCreateFormPageHandler::Load(CAbstractDataStore* store)
{
    QString name;
    store->GetFormName(name);
    m_pPage->SetFormNameFieldText(name);
    m_pPage->SetFormMethodValue(store->GetFormMethod() != 0 ? 1 : 0);
}

int CCreateFormPageHandler::Validate()
{
    QString name;
    m_pPage->GetFormNameFieldText(name);
    name = name.trimmed();
    // 0 means no fault found. The empty name is tested first so that it gets its own message.
    unsigned message = 0;
    if (name.isEmpty())
        message = CStringTable::IDS_PROVIDE_FORM_NAME;
    else if (!IsValidIdentifier(name))
        message = CStringTable::IDS_FORM_NAME_CHARACTERS;
    if (message == 0)
        return 1;
    // Without a shell no message appears, but the focus still moves and the check still fails.
    if (m_pShell)
        m_pShell->ShowMessage(message);
    m_pPage->SetFocusOnFormNameField();
    return 0;
}
