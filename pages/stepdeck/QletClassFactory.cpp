/*
 * Creates and frees the helper objects that the page handlers share, and implements two of them: a
 * table of message texts by id, and a shell that turns folder and message requests into prompt
 * service calls. The shell borrows the table to look up the text of an id, so Init makes the table
 * first and Close deletes it last of the two. The getters hand out the static pointers as they
 * stand and pass no ownership.
 */
#include "QletClassFactory.h"

#include "MainWindowRequests.h"
#include "PromptService.h"
#include "QletConfigControl.h"

CAbstractStringTable::~CAbstractStringTable() = default;

CStringTable::~CStringTable() = default;

QString CStringTable::GetString(unsigned id)
{
    switch (id) {
    case IDS_SELECT_OUTPUT_FOLDER:
        return QStringLiteral("Select Output Folder");
    case IDS_PROVIDE_FORM_NAME:
        return QStringLiteral("Please provide the form name.");
    case IDS_FORM_NAME_CHARACTERS:
        return QStringLiteral("The form name can contain only the letters a-z and A-Z, the digits 0-9 and _ "
                              "(underscore). The first character should not be a digit");
    case IDS_ASK_OUTPUT_FOLDER:
        return QStringLiteral("Please select the folder where the code of the form will be written.");
    default:
        return QString();
    }
}

CAbstractOSShell::~CAbstractOSShell() = default;

COSShell::COSShell(CAbstractStringTable* stringTable) : m_pStringTable(stringTable) {}

COSShell::~COSShell() = default;

int COSShell::BrowseForFolder(const QString& title, const QString& initialFolder, QString& chosen)
{
    SFolderChooser chooser;
    chooser.parent = BvnGetMainWindowWidget();
    chooser.title = title;
    chooser.startSelection = initialFolder;
    // The prompt fills a local, so a cancelled dialog cannot touch the caller's value.
    QString folder;
    if (!BvnPrompts().ChooseFolder(chooser, folder))
        return 0;
    chosen = folder;
    return 1;
}

void COSShell::ShowMessage(unsigned stringId)
{
    SMessageBox box;
    box.parent = BvnGetMainWindowWidget();
    // Without a table, or for an id the table does not know, the box still appears, with an empty
    // text.
    box.text = m_pStringTable ? m_pStringTable->GetString(stringId) : QString();
    box.buttons = EMessageButtons::OK;
    BvnPrompts().MessageBox(box);
}

COSShell* CQletClassFactory::m_pOSShell = nullptr;
CStringTable* CQletClassFactory::m_pStringTable = nullptr;
CQletConfigControl* CQletClassFactory::m_pConfigControl = nullptr;

int CQletClassFactory::Init()
{
    // Expects the pointers to be null, so a Close has to come between two calls.
    m_pStringTable = new CStringTable;
    m_pOSShell = new COSShell(m_pStringTable);
    m_pConfigControl = new CQletConfigControl;
    return 1;
}

int CQletClassFactory::Close()
{
    // Deleting null does nothing and each pointer is cleared afterwards, so a repeated Close
    // deletes nothing twice.
    delete m_pOSShell;
    m_pOSShell = nullptr;
    delete m_pStringTable;
    m_pStringTable = nullptr;
    delete m_pConfigControl;
    m_pConfigControl = nullptr;
    return 1;
}

CAbstractOSShell* CQletClassFactory::GetOSShell()
{
    return m_pOSShell;
}

CAbstractStringTable* CQletClassFactory::GetStringTable()
{
    return m_pStringTable;
}

CAbstractConfigControl* CQletClassFactory::GetConfigControl()
{
    return m_pConfigControl;
}
