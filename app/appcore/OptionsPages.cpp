/*
 * Builds a modal settings sheet with two pages, checks the paths typed on them and stores the
 * choices. OnInitDialog makes a page's controls in code and fills them from the stored settings,
 * OnKillActive judges the typed path and may refuse it, and OnOK writes the values without
 * checking them. Because of that split, COptionsSheet::accept asks OnKillActive of every created
 * page before it lets the base sheet close. The order of the document types and the ids of the
 * radio buttons are tied to what gets stored.
 */
#include "OptionsPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "BVNConfigSettings.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "SettingsSheet.h"
#include "Utils.h"
#include "appcoreids.h"

namespace {
constexpr const char* kThankyouTemplateSetting = "ThankyouPageTemplate";
constexpr const char* kOutputFolderSetting = "CodeOutputFolder";

// The document types in the order of their numbers, from 1.
constexpr const char* kDocTypeTexts[] = {
    "HTML 4.01 Transitional", "HTML 4.01 Strict",   "HTML 4.01 Frameset", "XHTML 1.0 Transitional",
    "XHTML 1.0 Strict",       "XHTML 1.0 Frameset", "XHTML 1.1",
};

// An edit with its "&Browse ..." button on one row.
QHBoxLayout* OptsEditRow(QWidget* page, QLineEdit*& edit, int editId, QPushButton*& browse)
{
    // Both widgets go back through the reference parameters, named by their control ids as text.
    // The two pages share IDC_OPTS_BROWSE, so a search by that name has to start from the page.
    // The row has no parent until the caller adds it to a layout.
    edit = new QLineEdit(page);
    edit->setObjectName(QString::number(editId));
    browse = new QPushButton(QStringLiteral("&Browse ..."), page);
    browse->setObjectName(QString::number(IDC_OPTS_BROWSE));
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return row;
}
} // namespace

COptsPageGeneralPage::COptsPageGeneralPage() : CXPropertyPage(IDD)
{
    setWindowTitle(QStringLiteral("General"));
}

COptsPageGeneralPage::~COptsPageGeneralPage() = default;

bool COptsPageGeneralPage::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("'Thank you' page template file"), this);
    QPushButton* browse = nullptr;
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(OptsEditRow(group, m_pTemplate, IDC_OPTS_THANKYOU_TEMPLATE, browse));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    QString value;
    CQletConfigControl().GetCustomizableSettingValue(QLatin1String(kThankyouTemplateSetting), value);
    if (!value.isEmpty())
        m_pTemplate->setText(value);
    connect(browse, &QPushButton::clicked, this, &COptsPageGeneralPage::OnBrowse);
    return true;
}

void COptsPageGeneralPage::OnBrowse()
{
    CUtils::BrowseForFile(this, m_pTemplate, QStringLiteral("HTML files (*.html,*.htm)|*.html;*.htm||"),
                          QStringLiteral("LastThankYouPageTemplate"),
                          QStringLiteral("Select 'thank you' page template"), nullptr);
}

bool COptsPageGeneralPage::OnKillActive()
{
    QString path;
    if (!CUtils::TakeTypedPath(m_pTemplate, path))
        return false;
    // No template is a legal choice, so an empty path passes. isFile() is false for a folder,
    // which is refused with the same message as a missing file.
    if (path.isEmpty() || QFileInfo(path).isFile())
        return true;
    CUtils::ShowErrorBox(QStringLiteral("The 'thank you' page template file %1 does not exist. Please "
                                        "choose an existing file.")
                             .arg(path));
    m_pTemplate->setFocus(Qt::OtherFocusReason);
    return false;
}

void COptsPageGeneralPage::OnOK()
{
    if (!m_pTemplate->text().isEmpty())
        CQletConfigControl().SaveCustomizableSettingValue(QLatin1String(kThankyouTemplateSetting),
                                                          m_pTemplate->text());
}

COptsPageCodegen::COptsPageCodegen() : CXPropertyPage(IDD)
{
    setWindowTitle(QStringLiteral("Code generation"));
}

COptsPageCodegen::~COptsPageCodegen() = default;

// OnInitDialog shows this path when no folder is stored, OnKillActive lets it pass before it
// exists, and OnOK does not store it. The comparisons are plain string ones, so all three have to
// get the same text.
QString COptsPageCodegen::MyFormsPath()
{
    QString path;
    CUtils::GetUserDataPath(QStringLiteral("MyForms"), path);
    return path;
}

bool COptsPageCodegen::OnInitDialog()
{
    QPushButton* browse = nullptr;
    QHBoxLayout* folderRow = OptsEditRow(this, m_pFolder, IDC_OPTS_OUTPUT_FOLDER, browse);
    m_pDocType = new QComboBox(this);
    m_pDocType->setObjectName(QString::number(IDC_OPTS_DOCTYPE));
    for (const char* text : kDocTypeTexts)
        m_pDocType->addItem(QString::fromLatin1(text));

    auto* positions = new QGroupBox(QStringLiteral("CSS element positioning style:"), this);
    auto* inlineRadio = new QRadioButton(QStringLiteral("Inline, within HTML form code"), positions);
    inlineRadio->setObjectName(QString::number(IDC_OPTS_POS_INLINE));
    auto* cssRadio = new QRadioButton(QStringLiteral("In the CSS file"), positions);
    cssRadio->setObjectName(QString::number(IDC_OPTS_POS_CSS));
    // The ids 0 and 1 given here are the values of m_nPositionIndex; button() and checkedId() work
    // with them, not with the IDC numbers in the object names.
    m_pPosition = new QButtonGroup(this);
    m_pPosition->addButton(inlineRadio, 0);
    m_pPosition->addButton(cssRadio, 1);
    auto* positionLayout = new QVBoxLayout(positions);
    positionLayout->addWidget(inlineRadio);
    positionLayout->addWidget(cssRadio);

    m_pFromField =
        new QCheckBox(QStringLiteral("Allow 'From' Field of the Emails to be  a value from the form"), this);
    m_pFromField->setObjectName(QString::number(IDC_OPTS_FROM_FIELD));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Default code output folder:"), this));
    layout->addLayout(folderRow);
    layout->addWidget(new QLabel(QStringLiteral("DOCTYPE of generated web pages:"), this));
    layout->addWidget(m_pDocType);
    layout->addWidget(positions);
    layout->addWidget(m_pFromField);
    layout->addStretch(1);

    QString folder;
    CQletConfigControl().GetUserSettingValue(QLatin1String(kOutputFolderSetting), folder);
    m_pFolder->setText(folder.isEmpty() ? MyFormsPath() : folder);
    // Document types count from 1 and combo entries from 0: type 4, XHTML 1.0 Transitional,
    // selects index 3, and OnOK adds the 1 again.
    m_pDocType->setCurrentIndex(int(CBVNConfigSettings::GetDocType()) - 1);
    m_nPositionIndex = CBVNConfigSettings::IsElementPosInStyleInline() ? 0 : 1;
    m_pPosition->button(m_nPositionIndex)->setChecked(true);
    m_pFromField->setChecked(CBVNConfigSettings::IsVariableFromField());
    connect(browse, &QPushButton::clicked, this, &COptsPageCodegen::OnBrowse);
    return true;
}

void COptsPageCodegen::OnBrowse()
{
    CUtils::BrowseFolderIntoEdit(m_pFolder, QStringLiteral("Code Output Folder"), true);
}

bool COptsPageCodegen::OnKillActive()
{
    QString folder;
    if (!CUtils::TakeTypedPath(m_pFolder, folder))
        return false;
    // The forms folder is made when code is first generated into it.
    const QFileInfo info(folder);
    // These three cases need no question. The path is compared as text, so a missing folder passes
    // only in the exact spelling MyFormsPath() gives.
    if (folder.isEmpty() || info.isDir() || folder == MyFormsPath())
        return true;
    // Done before the message boxes, so every refusal below leaves the cursor in the edit that has
    // to be changed.
    m_pFolder->setFocus(Qt::OtherFocusReason);
    if (info.exists()) {
        CUtils::ShowErrorBox(QStringLiteral("%1 is a file, not a folder. Please choose the folder the code "
                                            "is generated into.")
                                 .arg(folder));
        return false;
    }
    const QString question =
        QStringLiteral("The folder %1 does not exist. Do you want to create it?").arg(folder);
    if (BvnMessageBox(question, EMessageButtons::YesNo, EMessageIcon::Question) != IDYES)
        return false;
    // A new QFileInfo is made because info may still hold the answer from before the folder was
    // created. The call's own success is not enough: the path must now be a folder.
    if (CUtils::CreateFolder(folder) && QFileInfo(folder).isDir())
        return true;
    CUtils::ShowErrorBox(QStringLiteral("The folder %1 could not be created.").arg(folder));
    return false;
}

void COptsPageCodegen::OnOK()
{
    const QString folder = m_pFolder->text().trimmed();
    if (!folder.isEmpty() && folder != MyFormsPath())
        CQletConfigControl().SaveUserSettingValue(QLatin1String(kOutputFolderSetting), folder);
    CBVNConfigSettings::SaveDocType(EDocType(m_pDocType->currentIndex() + 1));
    // OnInitDialog checks one button and the group is exclusive, so the id is 0 or 1; 0 is saved
    // as true, inline.
    m_nPositionIndex = m_pPosition->checkedId();
    CBVNConfigSettings::SaveElementPosInline(m_nPositionIndex == 0);
    CBVNConfigSettings::SetVariableFromField(m_pFromField->isChecked());
}

void COptsPageCodegen::keyPressEvent(QKeyEvent* event)
{
    // Only a plain F1 opens the help; with a modifier the key goes to the base class. Accepting
    // the event keeps it from travelling on to the parent widget.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
        event->accept();
        return;
    }
    CXPropertyPage::keyPressEvent(event);
}

namespace {
// OK asks every page, not the shown one alone: a path typed on a page left
// earlier is checked too, and the sheet turns to the page that refuses.
class COptionsSheet : public CSettingsSheet
{
public:
    using CSettingsSheet::CSettingsSheet;

    void accept() override
    {
        // The shown page is asked first, so its own error comes up before the sheet turns
        // elsewhere. With page 1 shown out of two, the order is 1, 0.
        const int active = GetActiveIndex();
        QList<int> order{active};
        for (int index = 0; index < GetPageCount(); ++index) {
            if (index != active)
                order.append(index);
        }
        for (int index : order) {
            CPropertyPage* page = GetPage(index);
            // A page not created yet has no edit for OnKillActive to read, and nothing can have
            // been typed on it. The first refusal returns without the base accept(), which keeps
            // the sheet open.
            if (page && page->IsCreated() && !page->OnKillActive()) {
                SetActivePage(index);
                return;
            }
        }
        CSettingsSheet::accept();
    }
};
} // namespace

int BvnShowOptionsSheet()
{
    // Declared before the pages, so that they are destroyed first. They live on the stack: a page
    // that is a child of the sheet leaves it when destroyed, while a sheet going first would
    // delete its children itself.
    COptionsSheet sheet(QStringLiteral("Options and Settings"));
    COptsPageGeneralPage general;
    COptsPageCodegen codegen;
    sheet.AddPage(&general);
    sheet.AddPage(&codegen);
    // Both pages are made before the sheet sizes itself, so that it holds the
    // larger one.
    general.EnsureCreated();
    codegen.EnsureCreated();
    return sheet.DoModal();
}
