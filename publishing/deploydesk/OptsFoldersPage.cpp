/*
 * Edits the script's file name and the folder names of the generated code. One index ties
 * everything together: entry i of the table names and labels edit i, which shows and returns value
 * i of the folder settings. OnOK stores all the values in one call or none of them.
 */
#include "OptsFoldersPage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "InstallSettings.h"
#include "Utils.h"
#include "deploydeskids.h"

namespace {
// What one row needs: the id that becomes the edit's object name, and the label shown beside it.
struct SFolderField
{
    int id;
    const char* label;
};
// The script file name first, then the group "Folder names".
constexpr SFolderField kFolderFields[] = {
    {IDC_EDIT_SCRIPT_FILE, "Form processor script file name:"},
    {IDC_EDIT_IMAGES_FOLDER, "Images:"},
    {IDC_EDIT_JS_FOLDER, "Javascript files:"},
    {IDC_EDIT_CSS_FOLDER, "Style sheet (CSS) files:"},
    {IDC_EDIT_FORMDATA_FOLDER, "Form data:"},
    {IDC_EDIT_INCLUDES_FOLDER, "Include files:"},
    {IDC_EDIT_TEMPLATES_FOLDER, "Template files:"},
};
} // namespace

COptsFoldersPage::COptsFoldersPage(CCodeGenOptions* options)
    : CCodegenOptsPage(IDD, QStringLiteral("Files && Folders"), options)
{
}

COptsFoldersPage::~COptsFoldersPage() = default;

bool COptsFoldersPage::OnInitDialog()
{
    auto* scriptRow = new QFormLayout;
    auto* folders = new QGroupBox(QStringLiteral("Folder names"), this);
    auto* folderRows = new QFormLayout(folders);
    // The loop runs over the edits but reads the table at the same index, so both must keep the
    // same length. Index 0 goes to the row above the group, 1 to 6 into the group.
    for (size_t i = 0; i < m_edits.size(); ++i) {
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setObjectName(QString::number(kFolderFields[i].id));
        (i == 0 ? scriptRow : folderRows)->addRow(QString::fromLatin1(kFolderFields[i].label), m_edits[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scriptRow);
    layout->addWidget(folders);
    layout->addStretch(1);

    std::array<QString, 7> values;
    // The arguments follow the table's order, from the script file at 0 to the templates folder at
    // 6. Moving a table row without its argument would show a value under the wrong label.
    m_pOptions->GetFolderSetting(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(values[i]);
    return true;
}

void COptsFoldersPage::OnOK()
{
    std::array<QString, 7> values;
    for (size_t i = 0; i < m_edits.size(); ++i)
        values[i] = m_edits[i]->text();
    // Trimming serves the test alone: a name of blanks counts as empty, while an accepted name is
    // stored as typed. Folder names are not tested and may be empty.
    if (values[0].trimmed().isEmpty()) {
        CUtils::ShowErrorBox(QString::fromLatin1(kEmptyPattern)
                                 .replace(QStringLiteral("%s"), QString::fromLatin1(kScriptFileName)));
        return;
    }
    m_pOptions->SetFolderSetting(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
}
