/*
 * Builds the tab for the form's look-and-feel support and translates between the checked radio and
 * the document's ELookNFeelSupport value. The translation is plain arithmetic: a radio's index is
 * the value minus eLookNFeelStandard, so the radios have to stand in the order of the enum. A
 * click stores the tab and tells the owner page that the steps may differ.
 */
#include "CreatePageLookNFeel.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "FormData.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "blankstartids.h"

CCreatePageLookNFeel::CCreatePageLookNFeel(CFormData* formData, CQuilletPage* owner)
    : CCreatePageTab(IDD, QStringLiteral("  Look && Feel    "), formData, owner), m_looks(this)
{
}

CCreatePageLookNFeel::~CCreatePageLookNFeel() = default;

bool CCreatePageLookNFeel::OnInitDialog()
{
    auto* group = new CQletGroupBox(QString(), this);
    group->setObjectName(QString::number(IDC_GROUP_FIRST));
    auto* inGroup = new QVBoxLayout(group);
    inGroup->setSpacing(10);
    const struct
    {
        unsigned id;
        const char* text;
    } radios[] = {{IDC_RADIO_LOOK_STANDARD, "Standard"},
                  {IDC_RADIO_LOOK_CUSTOM, "Custom"},
                  {IDC_RADIO_LOOK_NONE, "None"}};
    // Each button's place in m_looks is its place in the array; a new choice put in the middle
    // would shift the value of those after it.
    for (const auto& radio : radios) {
        auto* button = new QRadioButton(QString::fromLatin1(radio.text), group);
        button->setObjectName(QString::number(radio.id));
        m_looks.Add(button);
        inGroup->addWidget(button);
        connect(button, &QRadioButton::clicked, this, &CCreatePageLookNFeel::StoreAndTriggerSequenceChange);
    }
    // "None" is kept for documents that have it, but not offered.
    auto* noneNote = new QLabel(QStringLiteral("( No style support required )"), group);
    inGroup->addWidget(noneNote);
    // Index 2 is "None". The hidden radio stays in m_looks, so a document with that value can
    // still check it on load and gets the same value back on store.
    m_looks.At(2)->hide();
    noneNote->hide();

    auto* page = new QVBoxLayout(this);
    page->addWidget(group);
    page->addWidget(AddHelpLink(IDC_LINK_LOOK_N_FEEL, QStringLiteral("more info ..."),
                                QStringLiteral("gen-form-properties.html#LookNFeel"), this),
                    0, Qt::AlignRight);
    page->addStretch(1);
    return true;
}

int CCreatePageLookNFeel::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == IDC_LINK_LOOK_N_FEEL ? 1 : 0;
}

void CCreatePageLookNFeel::DoLoad()
{
    const int look = m_pFormData->GetLooknFeelSupport();
    // A value outside the range is not turned into an index; the radios are left as they were.
    if (look >= eLookNFeelStandard && look <= eLookNFeelNone)
        m_looks.Set(look - eLookNFeelStandard);
}

void CCreatePageLookNFeel::DoStore()
{
    // With no radio checked (a document of another value) the document keeps
    // its value.
    const int index = m_looks.Get();
    // Reverses DoLoad: index 1, "Custom", is stored as eLookNFeelStandard + 1. A negative index
    // means that no radio is checked.
    if (index >= 0)
        m_pFormData->SetLooknFeel(ELookNFeelSupport(eLookNFeelStandard + index));
}
