/*
 * Edits the rules of a file upload: required, number of files, extensions and size. Loading reads
 * the rules into the controls, and saving passes the state of the boxes and edits to the shared
 * rule helpers. The element's type decides whether the number of files takes part at all. The
 * three box-and-edit pairs go through the same enabling and click handling, and both loading and
 * saving need the controls to have been made first.
 */
#include "ValpageFileInput.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ElementTypes.h"
#include "StringUtils.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

CValpageFileInput::CValpageFileInput() : CValPage(IDD) {}

CValpageFileInput::~CValpageFileInput() = default;

void CValpageFileInput::CreateControls()
{
    auto* basic = new QGroupBox(this);
    // The ids of the minimum and maximum groups also serve the check-box group page; here they
    // name the untitled first group and the file size group.
    basic->setObjectName(QString::number(IDC_GROUP_MINIMUM));
    m_pRequired = BvnMakeValCheck(basic, IDC_CHECK_REQUIRED, QStringLiteral("&Required field"));
    m_maxFiles = {BvnMakeValCheck(basic, IDC_CHECK_MAX_FILES, QStringLiteral("Max. Number of files")),
                  BvnMakeValEdit(basic, IDC_EDIT_MAX_FILES)};
    auto* basicGrid = new QGridLayout(basic);
    basicGrid->addWidget(m_pRequired, 0, 0, 1, 2);
    basicGrid->addWidget(m_maxFiles.box, 1, 0);
    basicGrid->addWidget(m_maxFiles.edit, 1, 1);
    // Column 2 is empty and takes the spare width, so the box and its edit stay together at the
    // left.
    basicGrid->setColumnStretch(2, 1);

    auto* extension = new QGroupBox(QStringLiteral("File extension"), this);
    extension->setObjectName(QString::number(IDC_GROUP_FILE_EXTENSION));
    m_extensions = {BvnMakeValCheck(extension, IDC_CHECK_EXTENSIONS, QStringLiteral("&Valid extensions")),
                    BvnMakeValEdit(extension, IDC_EDIT_EXTENSIONS)};
    auto* extensionGrid = new QGridLayout(extension);
    extensionGrid->addWidget(m_extensions.box, 0, 0);
    extensionGrid->addWidget(m_extensions.edit, 0, 1);
    extensionGrid->addWidget(
        new QLabel(QStringLiteral("Separated with comma. Example: jpg,gif,png"), extension), 1, 1);

    auto* size = new QGroupBox(QStringLiteral("File size"), this);
    size->setObjectName(QString::number(IDC_GROUP_MAXIMUM));
    m_maxSize = {BvnMakeValCheck(size, IDC_CHECK_MAX_SIZE, QStringLiteral("Ma&x. Size")),
                 BvnMakeValEdit(size, IDC_EDIT_MAX_SIZE)};
    // Having the size group as their common parent makes the two radio buttons exclusive: checking
    // one clears the other without a QButtonGroup.
    m_pKB = new QRadioButton(QStringLiteral("&KB"), size);
    m_pKB->setObjectName(QString::number(IDC_RADIO_KB));
    m_pMB = new QRadioButton(QStringLiteral("&MB"), size);
    m_pMB->setObjectName(QString::number(IDC_RADIO_MB));
    m_pKB->setChecked(true);
    auto* sizeRow = new QHBoxLayout(size);
    sizeRow->addWidget(m_maxSize.box);
    sizeRow->addWidget(m_maxSize.edit);
    sizeRow->addWidget(m_pKB);
    sizeRow->addWidget(m_pMB);
    sizeRow->addStretch(1);

    // The note stays hidden until an eFileUpload element is loaded. Its pointer also tells
    // LoadElement and SaveElement whether the controls exist.
    m_pNote =
        new QLabel(QStringLiteral("Note: file size validation is supported on the server side only"), this);
    m_pNote->setObjectName(QString::number(IDC_STATIC_FILE_SIZE_NOTE));
    m_pNote->setWordWrap(true);
    m_pNote->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basic);
    layout->addWidget(extension);
    layout->addWidget(size);
    layout->addWidget(m_pNote);
    layout->addStretch(1);

    {
        const CValPageLoadingScope loading(m_bLoading);
        m_maxSize.edit->setText(QStringLiteral("0"));
    }
    EnableEdits();
    // The lambda copies the pair, since the loop variable refers to a temporary list that is gone
    // when a click arrives. The copied pointers stay usable because the controls live as long as
    // the page.
    for (const SCheckedNumber& number : {m_maxFiles, m_extensions, m_maxSize}) {
        connect(number.box, &QCheckBox::clicked, this, [this, number] { OnClickBox(number); });
        connect(number.edit, &QLineEdit::textChanged, this, &CValpageFileInput::ReportChange);
    }
    connect(m_pRequired, &QCheckBox::clicked, this, &CValpageFileInput::ReportChange);
    for (QRadioButton* unit : {m_pKB, m_pMB})
        connect(unit, &QRadioButton::clicked, this, &CValpageFileInput::ReportChange);
}

void CValpageFileInput::EnableEdits()
{
    for (const SCheckedNumber& number : {m_maxFiles, m_extensions, m_maxSize})
        BvnEnableByBox(number.box, number.edit);
}

void CValpageFileInput::OnClickBox(const SCheckedNumber& clicked)
{
    // The edits are brought up to date first, so the clicked box's edit already has its new
    // enabled state when the next call receives it.
    EnableEdits();
    BvnFollowClickedBox(clicked.box, clicked.edit);
    ReportChange();
}

int CValpageFileInput::LoadElement(CFormElement* element)
{
    if (!element || !m_pNote || !element->GetValidationContainer())
        return 1;
    // For an eFileUpload element the box and edit for the number of files disappear and the size
    // note appears; other types get the reverse. The hidden pair is not loaded, and SaveElement
    // leaves its rule alone too.
    const bool native = element->GetElementType() == eFileUpload;
    m_maxFiles.box->setVisible(!native);
    m_maxFiles.edit->setVisible(!native);
    m_pNote->setVisible(native);
    {
        const CValPageLoadingScope loading(m_bLoading);
        m_pRequired->setChecked(element->GetValidationContainer()->IsPresent(eValidationReqdFile));
        if (!native) {
            auto* files = BvnFindRule<CValidationMaxNumFiles>(element, eValidationMaxNumFiles);
            m_maxFiles.box->setChecked(files != nullptr);
            if (files)
                m_maxFiles.edit->setText(QString::number(files->GetMaxFiles()));
        }
        auto* extensions = BvnFindRule<CValidationFileExtension>(element, eValidationFileExtension);
        m_extensions.box->setChecked(extensions != nullptr);
        m_extensions.edit->setText(extensions ? extensions->GetExtension() : QString());
        auto* size = BvnFindRule<CValidationFileSize>(element, eValidationFileSize);
        // These defaults stand when there is no size rule, giving 0 with KB chosen and the box
        // cleared. A rule overwrites both through GetMaxSize, so the number and its unit always
        // come from the same source.
        int maxSize = 0;
        CValidationFileSize::FileSizeType unit = CValidationFileSize::eKiloBytes;
        if (size)
            size->GetMaxSize(maxSize, unit);
        m_maxSize.box->setChecked(size != nullptr);
        m_maxSize.edit->setText(QString::number(maxSize));
        (unit == CValidationFileSize::eMegaBytes ? m_pMB : m_pKB)->setChecked(true);
    }
    // Setting the boxes from code doesn't emit clicked, so the edits must be matched to them here.
    EnableEdits();
    return 1;
}

int CValpageFileInput::SaveElement(CFormElement* element)
{
    if (!element || !m_pNote || !element->GetValidationContainer())
        return 1;
    BvnSwitchRule(element, eValidationReqdFile, m_pRequired->isChecked());
    // The box is hidden for eFileUpload and may still hold the state of an element loaded earlier,
    // so it must not decide about this element's rule.
    if (element->GetElementType() != eFileUpload) {
        BvnFillOrDropRule<CValidationMaxNumFiles>(
            element, eValidationMaxNumFiles, m_maxFiles.box->isChecked(),
            [this](auto* rule) { rule->SetMaxFiles(CStringUtils::StringToInt(m_maxFiles.edit->text())); });
    }
    BvnFillOrDropRule<CValidationFileExtension>(
        element, eValidationFileExtension, m_extensions.box->isChecked(),
        [this](auto* rule) { rule->SetExtensions(m_extensions.edit->text()); });
    // The number is stored as typed together with its unit, without conversion: 2 with MB chosen
    // is passed on as 2 and eMegaBytes, and loading shows the same pair again.
    BvnFillOrDropRule<CValidationFileSize>(
        element, eValidationFileSize, m_maxSize.box->isChecked(), [this](auto* rule) {
            rule->SetMaxSize(CStringUtils::StringToInt(m_maxSize.edit->text()),
                             m_pMB->isChecked() ? CValidationFileSize::eMegaBytes
                                                : CValidationFileSize::eKiloBytes);
        });
    return 1;
}
