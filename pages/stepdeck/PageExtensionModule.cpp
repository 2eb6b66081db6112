/*
 * Keeps the user's extension modules in a list with buttons to add one, remove one or remove all.
 * The list widget mirrors the module container by position: Load fills it from the container, and
 * the button handlers then change both sides, so that a row number can serve as a module index.
 * OnInitDialog has to run first, because it makes the list that Load and the handlers work on. The
 * handlers write straight to the container, so Validate can judge by its count, and a user who
 * goes on without modules has the feature switched off there.
 */
#include "PageExtensionModule.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ButtonCaptionFit.h"
#include "DlgErrorWithDetails.h"
#include "FormData.h"
#include "HTMLStaticEx2.h"
#include "HandlingOptions.h"
#include "Opener.h"
#include "PHPModuleNameParser.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "ReportCtrl.h"
#include "ServerSideData.h"
#include "Utils.h"

namespace {
constexpr int kButtonHeight = 26;

// The list's row of a module.
QStringList ModuleRow(const QString& path, const QString& moduleName)
{
    // The order of the three cells has to follow kColumns: Module, Module Name, Path. Load passes
    // an empty name for a file it cannot read, which leaves the middle cell blank.
    return {CUtils::GetFileNameOfPath(path), moduleName, path};
}
} // namespace

// The module list is fetched through m_pServerSideData, so that member has to stay declared before
// m_pModules in the class. formData is used at once and must not be null.
CPageExtensionModule::CPageExtensionModule(CFormData* formData)
    : CQuilletPage(IDD), m_pFormData(formData), m_pServerSideData(formData->GetServerSideData()),
      m_pModules(m_pServerSideData->GetExtensionModuleContainer())
{
}

CPageExtensionModule::~CPageExtensionModule() = default;

bool CPageExtensionModule::OnInitDialog()
{
    auto* whatIs = new CQletGroupBox(QStringLiteral("What is an Extension Module?"), this);
    whatIs->setObjectName(QString::number(IDC_GROUP_WHAT_IS));
    auto* explanation =
        new QLabel(QStringLiteral("If you want to add custom form processing, you can create an 'Extension "
                                  "Module'.  For example, you can write an Extension Module that loads data "
                                  "from a database to the form."),
                   whatIs);
    explanation->setObjectName(QString::number(IDC_STATIC_WHAT_IS));
    explanation->setWordWrap(true);
    m_pReference = new CHTMLStaticEx2;
    m_pReference->Create(whatIs);
    m_pReference->setObjectName(QString::number(IDC_HTML_REFERENCE));
    m_pReference->SetHtmlText(QStringLiteral(
        "Please see the <a msg='reference'>examples and  the reference documentation</a> for more "
        "help on writing your own extension modules."));
    // Room for two lines in the page's font and 4 pixels more: a font height of 16 gives 36.
    m_pReference->setMinimumHeight(2 * fontMetrics().height() + 4);
    auto* inWhatIs = new QVBoxLayout(whatIs);
    inWhatIs->addWidget(explanation);
    inWhatIs->addWidget(m_pReference);

    auto* modules = new CQletGroupBox(QStringLiteral("Extension Modules"), this);
    modules->setObjectName(QString::number(IDC_GROUP_MODULES));
    m_pList = new CReportCtrl(modules);
    m_pList->setObjectName(QString::number(IDC_LIST_MODULES));
    // OnButtonRemove takes the first selected row and no other, so more than one selected row
    // would promise more than it removes.
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->SetColumnHeader(QString::fromLatin1(kColumns));
    // Makes a button of the modules box, named by its control number, so IDC_BUTTON_ADD becomes
    // "7738". The size is fixed, so the layout cannot stretch the button.
    const auto newButton = [modules](unsigned id, const QString& text) {
        auto* button = new CQletButton(text, modules);
        button->setObjectName(QString::number(id));
        button->setFixedSize(BvnFitButtonCaption(button, QSize(110, kButtonHeight)));
        return button;
    };
    m_pAdd = newButton(IDC_BUTTON_ADD, QStringLiteral("Add Module ..."));
    m_pRemove = newButton(IDC_BUTTON_REMOVE, QStringLiteral("Remove Module"));
    m_pRemoveAll = newButton(IDC_BUTTON_REMOVE_ALL, QStringLiteral("Remove All"));
    auto* buttons = new QVBoxLayout;
    for (CQletButton* button : {m_pAdd, m_pRemove, m_pRemoveAll})
        buttons->addWidget(button);
    // The stretch below the buttons takes the spare height and keeps them together at the top.
    buttons->addStretch(1);
    auto* inModules = new QHBoxLayout(modules);
    inModules->addWidget(m_pList, 1);
    inModules->addLayout(buttons);

    // The module list takes the room the page gains.
    auto* page = new QVBoxLayout(this);
    page->addWidget(whatIs);
    page->addWidget(modules, 1);

    // The slot takes no argument, so the link's msg text is dropped; with a single link in the
    // text there is nothing to tell apart.
    connect(m_pReference, &CHTMLStaticEx2::MsgLinkClicked, this, &CPageExtensionModule::OnLinkClick);
    connect(m_pAdd, &QPushButton::clicked, this, &CPageExtensionModule::OnButtonAdd);
    connect(m_pRemove, &QPushButton::clicked, this, &CPageExtensionModule::OnButtonRemove);
    connect(m_pRemoveAll, &QPushButton::clicked, this, &CPageExtensionModule::OnButtonRemoveAll);
    return true;
}

void CPageExtensionModule::Load(CAbstractDataStore*)
{
    // Before OnInitDialog there is no list to fill.
    if (!m_pList)
        return;
    // Load can run more than once, and without this the old rows would stay beside the new ones.
    m_pList->DeleteAllItems();
    // An unreadable file brings up the error dialog of AddModule2List before its row with the
    // blank name goes in, so two such files mean two dialogs during one Load.
    for (int index = 0; index < m_pModules->GetModuleCount(); ++index) {
        const QString path = m_pModules->GetModulePath(index);
        // A module whose file cannot be read any more keeps its row, so
        // that every row stays at its module's index.
        if (!AddModule2List(index, path))
            m_pList->InsertItem(index, ModuleRow(path, QString()));
    }
}

int CPageExtensionModule::Validate(int goingBack)
{
    // Going back is never held up, and one stored module is enough to go forward.
    if (goingBack || m_pModules->GetModuleCount() > 0)
        return 1;
    SMessageBox question;
    question.parent = this;
    question.text = QStringLiteral(
        "You haven't added any extension modules. Do you want to proceed without extension modules?");
    question.caption = GetLabel();
    question.icon = EMessageIcon::Warning;
    question.customButtons = {QStringLiteral("Yes"), QStringLiteral("No")};
    question.defaultButton = 1;
    // "Yes" is the first custom button and answers IDCUSTOM1. Every other answer returns 0 with
    // the modules still switched on, so the order of the two captions matters.
    if (BvnPrompts().MessageBox(question) != IDCUSTOM1)
        return 0;
    // From here on IsPageEnabled answers 0. The sequence change is announced after the switch, so
    // that whoever asks the page again gets the new answer.
    m_pServerSideData->EnableExtensionModules(0);
    TriggerPageSequenceChangeEvent();
    return 1;
}

int CPageExtensionModule::IsPageEnabled()
{
    return m_pFormData->NeedServerSideProcessing() && m_pServerSideData->IsExtensionModulesEnabled() ? 1 : 0;
}

QString CPageExtensionModule::GetLabel()
{
    return QStringLiteral("Extension Modules");
}

QString CPageExtensionModule::GetTitle()
{
    return QStringLiteral("Add Extension Modules");
}

unsigned CPageExtensionModule::GetIconBitmapID()
{
    return 7829;
}

QString CPageExtensionModule::GetHelpFileName()
{
    return QStringLiteral("extension-module-page.html");
}

// Changes the list alone and leaves the container to the caller: Load shows modules that are
// stored already, while OnButtonAdd stores the path only after true comes back. The list must
// exist, as it is not tested here.
bool CPageExtensionModule::AddModule2List(int index, const QString& path)
{
    CPHPModuleNameParser parser;
    QString moduleName;
    if (!parser.GetModuleNameFromFile(path, moduleName)) {
        CDlgErrorWithDetails error(QStringLiteral("Error extracting the module name from the file"),
                                   parser.GetError(), QString());
        error.DoModal();
        return false;
    }
    m_pList->InsertItem(index, ModuleRow(path, moduleName));
    return true;
}

void CPageExtensionModule::OnButtonAdd()
{
    SFileChooser chooser;
    chooser.parent = this;
    chooser.title = QStringLiteral("Select Extension Module File...");
    chooser.filters = CUtils::FilterToNameFilters(QString::fromLatin1(kFileFilter));
    QString path;
    if (!BvnPrompts().ChooseOpenFile(chooser, path))
        return;
    // Told now rather than when the code is generated, where it would stop
    // the whole run.
    const QString refused = CPHPModuleNameParser::CheckModuleFile(path);
    if (!refused.isEmpty()) {
        SMessageBox message;
        message.parent = this;
        message.text = refused + QStringLiteral(":\n") + path;
        message.caption = GetLabel();
        message.icon = EMessageIcon::Warning;
        BvnPrompts().MessageBox(message);
        return;
    }
    // The count before storing is the index the new row needs: with two modules stored, their rows
    // are 0 and 1 and the new one goes to 2. Listing comes first because it can fail, and then
    // nothing is stored.
    if (AddModule2List(m_pModules->GetModuleCount(), path))
        m_pModules->AddModule(path);
}

void CPageExtensionModule::OnButtonRemove()
{
    const int row = m_pList->GetFirstSelectedItem();
    if (row < 0)
        return;
    // The selected row is used directly as the module index, and the same number then removes the
    // row. Changing only one side would shift every later row away from its module.
    m_pModules->RemoveModule(row);
    m_pList->DeleteItem(row);
}

// Empties both sides without a question. Going forward afterwards leads to the question in
// Validate, since the count is 0.
void CPageExtensionModule::OnButtonRemoveAll()
{
    m_pModules->RemoveAll();
    m_pList->DeleteAllItems();
}

void CPageExtensionModule::OnLinkClick()
{
    COpener::ShowHelpPage(QString::fromLatin1(kReferenceHelpPage));
}
