#include "PageLookNFeel2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "BetterTextArchiver.h"
#include "CustomCodeSheet.h"
#include "DialogUnits.h"
#include "ExpanderControl.h"
#include "FormData.h"
#include "FormStyle2.h"
#include "PromptService.h"
#include "QletButton.h"
#include "Rect.h"
#include "SectionHeader2.h"
#include "StyleEditorFacade.h"

namespace {
// The custom-code sheet's CSS page.
constexpr unsigned kCustomCssPage = 2;
constexpr int kLookButtonIconSide = 16;
} // namespace

CPageLookNFeel2::CPageLookNFeel2(CFormData* formData, IPreviewElementFactory* factory, QWidget* parent)
    : CQuilletPage(IDD), m_pFormData(formData), m_pFormStyle(formData->GetFormStyle()), m_pFactory(factory),
      m_pHost(std::make_unique<CExpanderControl>(0))
{
    if (parent)
        setParent(parent);
}

CPageLookNFeel2::~CPageLookNFeel2()
{
    // The sections live in the host's window; the host goes first.
    m_pHost.reset();
    m_pEditor.reset();
}

bool CPageLookNFeel2::OnInitDialog()
{
    struct SButton
    {
        CToolButton*& button;
        EControlId id;
        const char* text;
        unsigned icon;
    };
    const SButton buttons[] = {
        {m_pLoadButton, IDC_BUTTON_LOAD_STYLE, "&Load Style ...", 2367},
        {m_pSaveButton, IDC_BUTTON_SAVE_STYLE, "&Save Style ...", 2366},
        {m_pCssButton, IDC_BUTTON_CUSTOM_CSS, "&Custom CSS ...", 2375},
    };
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const SButton& entry : buttons) {
        entry.button = new CToolButton(QString::fromUtf8(entry.text), this);
        entry.button->setObjectName(QString::number(entry.id));
        entry.button->SetIconResource(entry.icon, kLookButtonIconSide, kLookButtonIconSide);
        entry.button->setFixedSize(BvnDialogUnits(this, 84, 14));
        row->addWidget(entry.button);
    }

    m_pPlace = new QLabel(this);
    m_pPlace->setObjectName(QString::number(IDC_STATIC_PLACE));
    m_pPlace->setFixedWidth(BvnDialogUnits(this, 300, 0).width());
    m_pPlace->setMinimumHeight(BvnDialogUnits(this, 0, 120).height());
    auto* page = new QVBoxLayout(this);
    page->addLayout(row);
    page->addWidget(m_pPlace, 1, Qt::AlignLeft);
    page->activate();

    // The host takes the placeholder's place: anchored at the top left, it
    // keeps its width and grows with the page's height.
    m_pHost->Create(CRect::FromQRect(m_pPlace->geometry()), this);
    m_pHost->setFixedWidth(m_pPlace->width());
    m_pHost->setMinimumHeight(m_pPlace->minimumHeight());
    delete page->replaceWidget(m_pPlace, m_pHost.get());
    page->setAlignment(m_pHost.get(), Qt::AlignLeft);
    m_pPlace->hide();
    m_pHost->show();

    // The editor keeps the document's per-kind styles it was made with, and
    // the document makes them anew when it is re-initialised (a form
    // imported after the pages were made): it is made with the window.
    m_pEditor.reset(CStyleEditorFacade::CreateGlobalStyleEditor(m_pFactory, m_pHost.get(), m_pFormData));
    m_pEditor->Create(m_pFormData, m_pHost.get());
    // The host scrolls only down: it is made wide enough for the widest box
    // of any section (a font box two sections deep is wider than the
    // placeholder), so that every control of an opened section shows.
    m_pHost->setFixedWidth(std::max(m_pPlace->width(), m_pHost->GetWidthForPanes()));
    m_pHost->ReArrangeAll();

    connect(m_pLoadButton, &QPushButton::clicked, this,
            [this] { BvnRunLoadFormStyleCommand(this, StyleFileSteps()); });
    connect(m_pSaveButton, &QPushButton::clicked, this,
            [this] { BvnRunSaveFormStyleCommand(this, StyleFileSteps()); });
    connect(m_pCssButton, &QPushButton::clicked, this, &CPageLookNFeel2::CustomCssCommand);
    return true;
}

void CPageLookNFeel2::CustomCssCommand()
{
    if (!m_pFormData)
        return;
    CCustomCodeSheet sheet(m_pFormData->GetCustomClientsideCode(), this, kCustomCssPage);
    BvnPrompts().RunModal(&sheet);
}

bool CPageLookNFeel2::SaveToFile(const QString& path, bool silent)
{
    return BvnWriteFormStyleFile(this, StyleFileSteps(), path, silent);
}

SFormStyleFileSteps CPageLookNFeel2::StyleFileSteps()
{
    SFormStyleFileSteps steps;
    steps.read = [this](const QString& path, CAbstractFile* file) {
        BvnLoadFormStyle2FromFile(m_pFormData, path, file);
    };
    steps.write = [this](const QString& path, CAbstractFile* file) {
        BvnSaveFormStyle2ToFile(m_pFormData, path, file);
    };
    steps.afterLoad = [this] {
        if (m_pEditor)
            m_pEditor->Load();
    };
    steps.beforeSave = [this] {
        if (m_pEditor)
            m_pEditor->Save();
    };
    return steps;
}

QStringList CPageLookNFeel2::StylesText() const
{
    // Styles that cannot be written never count as unchanged.
    QStringList texts;
    CFormStyle2* styles = m_pFormData->GetFormStyle2();
    for (int i = 0; i < CFormStyle2::eElementCount; ++i) {
        CElementStyle* style = styles->GetElementStyle(CFormStyle2::EElement(i));
        texts << BvnArchiveText([style](CAbstractArchiver* archiver) { style->Save(archiver); });
    }
    return texts;
}

void CPageLookNFeel2::Load(CAbstractDataStore*)
{
    m_stylesShown = StylesText();
    if (m_pEditor)
        m_pEditor->Load();
}

void CPageLookNFeel2::Save(CAbstractDataStore* store)
{
    if (m_pEditor)
        m_pEditor->Save();
    m_pFormData->InitVisualStyleForAllElements();
    // A look at the step leaves the old form style as it is: the two styles
    // of a form need not agree until one is edited here (a new form's labels
    // are black here and unset there). An edit brings over only the kinds
    // edited.
    const QStringList styles = StylesText();
    for (int i = 0; i < styles.size(); ++i)
        if (styles[i].isEmpty() || styles[i] != m_stylesShown.value(i))
            m_pFormData->GetFormStyle2()
                ->GetElementStyle(CFormStyle2::EElement(i))
                ->UpdateOldFormStyle(m_pFormStyle);
    m_stylesShown = styles;
    // The texts' places belong to the look stored: they are measured now
    // for whatever reads the project next.
    if (m_measureTextPlaces)
        m_measureTextPlaces();
    CQuilletPage::Save(store);
}

int CPageLookNFeel2::IsPageEnabled()
{
    return m_pFormData->IsVisualEditEnabled() && m_pFormData->LookAndFeelRequired() == eLookNFeelCustom ? 1
                                                                                                        : 0;
}

QString CPageLookNFeel2::GetLabel()
{
    return QStringLiteral("Look and Feel");
}

QString CPageLookNFeel2::GetTitle()
{
    return QStringLiteral("Customize The Look & Feel");
}

unsigned CPageLookNFeel2::GetIconBitmapID()
{
    return 7631;
}

QString CPageLookNFeel2::GetHelpFileName()
{
    return QStringLiteral("look-n-feel-page2.html");
}
