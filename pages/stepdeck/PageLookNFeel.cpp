/*
 * Edits the form's style object through a property list and finds out on leaving whether it was
 * changed. OnInitDialog picks a property manager that copies values between the style and the
 * list; Load refills it and writes the style to a temporary file. Save stores the list, writes the
 * style again to a second file and compares the two texts. StyleFileSteps describes how to read
 * and write the style, and both the snapshots and the two button commands use it.
 */
#include "PageLookNFeel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "FormData.h"
#include "FormStyle.h"
#include "PropertyList.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "Utils.h"

// Members are initialised in the order of their declaration, and the style pointer comes before
// m_pFormData. It must therefore be taken from the parameter, since m_pFormData has no value yet
// at that point.
CPageLookNFeel::CPageLookNFeel(CFormData* formData, bool visual, QWidget* parent)
    : CQuilletPage(IDD), m_bVisual(visual), m_pFormStyle(formData->GetFormStyle()), m_pFormData(formData)
{
    if (parent)
        setParent(parent);
}

// The manager is destroyed right after this body, but the list, as a child widget, only in the
// base class's destructor.
CPageLookNFeel::~CPageLookNFeel()
{
    // The list goes with the window; it must not outlive the manager it shows.
    if (m_pPropertyList)
        m_pPropertyList->SetPropertyItemManager(nullptr);
    DeleteTmpFile();
}

bool CPageLookNFeel::OnInitDialog()
{
    m_pPropertiesGroup = new CQletGroupBox(QStringLiteral("Style Properties"), this);
    m_pPropertiesGroup->setObjectName(QString::number(IDC_GROUP_STYLE_PROPERTIES));
    m_pPropertyList = new CPropertyListCtrl(m_pPropertiesGroup);
    m_pPropertyList->setObjectName(QString::number(IDC_LIST_STYLE_PROPERTIES));
    m_pPropertyList->setMinimumSize(330, 260);
    auto* properties = new QVBoxLayout(m_pPropertiesGroup);
    properties->setContentsMargins(10, 20, 10, 10);
    properties->addWidget(m_pPropertyList);

    m_pTemplatesGroup = new CQletGroupBox(QStringLiteral("Style Templates..."), this);
    m_pTemplatesGroup->setObjectName(QString::number(IDC_GROUP_STYLE_TEMPLATES));
    m_pLoadButton = new CQletButton(QStringLiteral("&Load Style ..."), m_pTemplatesGroup);
    m_pLoadButton->setObjectName(QString::number(IDC_BUTTON_LOAD_STYLE));
    m_pSaveButton = new CQletButton(QStringLiteral("&Save Style ..."), m_pTemplatesGroup);
    m_pSaveButton->setObjectName(QString::number(IDC_BUTTON_SAVE_STYLE));
    auto* templates = new QVBoxLayout(m_pTemplatesGroup);
    templates->setContentsMargins(12, 22, 12, 12);
    for (CQletButton* button : {m_pLoadButton, m_pSaveButton}) {
        button->setFixedSize(120, 28);
        templates->addWidget(button);
    }
    // The hint is taken after both buttons are in the layout, so that the fixed size has room for
    // them.
    m_pTemplatesGroup->setFixedSize(m_pTemplatesGroup->sizeHint());

    // The properties stretch from the top-left corner to the bottom centre;
    // the templates keep their size and move right by half the added width.
    auto* right = new QVBoxLayout;
    right->addWidget(m_pTemplatesGroup);
    right->addStretch(1);
    auto* page = new QHBoxLayout(this);
    page->addWidget(m_pPropertiesGroup, 1);
    page->addLayout(right);
    page->addStretch(1);

    // A parsed form takes precedence over the visual flag: it gets its own manager and no template
    // buttons.
    const bool parsed = m_pFormData->IsParsed() != 0;
    m_pTemplatesGroup->setVisible(!parsed);
    if (parsed)
        m_pManager = std::make_unique<CParsedFormStylePropertyMgr>();
    else if (m_bVisual)
        m_pManager = std::make_unique<CVisualFormPropertyItemMgr>();
    else
        m_pManager = std::make_unique<CFormStylePropertyItemManager>();
    m_pManager->SetNotificationSink(this);
    m_pManager->LoadFromStyle(m_pFormStyle);
    // The list only borrows the manager, which is filled from the style before it is shown.
    m_pPropertyList->SetPropertyItemManager(m_pManager.get());

    connect(m_pLoadButton, &QPushButton::clicked, this, &CPageLookNFeel::LoadStyleCommand);
    connect(m_pSaveButton, &QPushButton::clicked, this, &CPageLookNFeel::SaveStyleCommand);
    return true;
}

void CPageLookNFeel::OnPropetyChange()
{
    m_pManager->StoreToStyle(m_pFormStyle);
}

bool CPageLookNFeel::IsStyleChanged()
{
    if (m_strTmpFile.isEmpty())
        return true;
    QString current;
    if (!CUtils::MakeTempFilePath(current))
        return true;
    bool changed = true;
    // The comparison file is written by the same routine as the snapshot, so equal styles can be
    // compared as plain text. If either file cannot be read, the style counts as changed.
    if (SaveToFile(current, true)) {
        QString before, now;
        changed = !CUtils::ReadFileToString(m_strTmpFile, before) ||
                  !CUtils::ReadFileToString(current, now) || before != now;
    }
    CUtils::RemoveFile(current);
    return changed;
}

bool CPageLookNFeel::SaveToFile(const QString& path, bool silent)
{
    return BvnWriteFormStyleFile(this, StyleFileSteps(), path, silent);
}

// Clearing the name makes a second call harmless and tells IsStyleChanged that there is no
// snapshot.
void CPageLookNFeel::DeleteTmpFile()
{
    if (m_strTmpFile.isEmpty())
        return;
    CUtils::RemoveFile(m_strTmpFile);
    m_strTmpFile.clear();
}

void CPageLookNFeel::Load(CAbstractDataStore*)
{
    if (m_pManager)
        m_pManager->LoadFromStyle(m_pFormStyle);
    // The old file must go first, because MakeTempFilePath puts a new path into m_strTmpFile and
    // the old name would be lost.
    DeleteTmpFile();
    if (CUtils::MakeTempFilePath(m_strTmpFile))
        SaveToFile(m_strTmpFile, true);
}

void CPageLookNFeel::Save(CAbstractDataStore* store)
{
    // The list goes into the style before the comparison, which looks only at the style. The
    // snapshot stays, so another Save without a Load compares with the same starting state.
    if (m_pManager)
        m_pManager->StoreToStyle(m_pFormStyle);
    if (IsStyleChanged())
        m_pFormData->InitVisualStyleForAllElements();
    CQuilletPage::Save(store);
}

int CPageLookNFeel::IsPageEnabled()
{
    if (m_pFormData->LookAndFeelRequired() != eLookNFeelCustom)
        return 0;
    // The count is reduced to true or false before comparing. With visual editing on, a page built
    // with visual false gives true == false and returns 0, while one built with true returns 1.
    return (m_pFormData->IsVisualEditEnabled() != 0) == m_bVisual ? 1 : 0;
}

QString CPageLookNFeel::GetLabel()
{
    return QStringLiteral("Look and Feel");
}

QString CPageLookNFeel::GetTitle()
{
    return QStringLiteral("Customize The Look & Feel");
}

unsigned CPageLookNFeel::GetIconBitmapID()
{
    return 7631;
}

QString CPageLookNFeel::GetHelpFileName()
{
    return QStringLiteral("look-n-feel-page.html");
}

// The steps capture this page and must not be used after it is gone. They test the manager because
// Load can write a snapshot before OnInitDialog has created one.
SFormStyleFileSteps CPageLookNFeel::StyleFileSteps()
{
    SFormStyleFileSteps steps;
    steps.read = [this](const QString& path, CAbstractFile* file) {
        BvnLoadOldFormStyleFromFile(m_pFormStyle, path, file);
    };
    steps.write = [this](const QString& path, CAbstractFile* file) { m_pFormStyle->SaveToFile(path, file); };
    steps.afterLoad = [this] {
        if (!m_pManager)
            return;
        m_pManager->LoadFromStyle(m_pFormStyle);
        m_pPropertyList->SetPropertyItemManager(m_pManager.get());
    };
    steps.beforeSave = [this] {
        if (m_pManager)
            m_pManager->StoreToStyle(m_pFormStyle);
    };
    return steps;
}

// The snapshot is not renewed here, so a loaded style that differs from it counts as a change in
// the next Save.
void CPageLookNFeel::LoadStyleCommand()
{
    BvnRunLoadFormStyleCommand(this, StyleFileSteps());
}

void CPageLookNFeel::SaveStyleCommand()
{
    BvnRunSaveFormStyleCommand(this, StyleFileSteps());
}
