/*
 * Wraps the conditions panel in a window with a Close button. The constructor creates the panel,
 * OnInitDialog builds its controls and loads it, and later showings load it again. Close runs
 * through accept, which has the panel store its match choice before the dialog ends.
 */
#include "DlgConditionsPopup.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "DlgConditions.h"
#include "PromptService.h"
#include "rulepickerids.h"

// The panel exists from here on, so GetPanel gives a valid pointer before the window is
// initialised, though the panel has no controls yet.
CDlgConditionsPopup::CDlgConditionsPopup(CConditions* conditions, CFormData* formData,
                                         IConditionDlgFilter* filter)
    : CDialogBase(IDD), m_pPanel(new CDlgConditions(conditions, formData, filter, this))
{
    setWindowTitle(QStringLiteral("Conditions"));
    setSizeGripEnabled(true);
}

CDlgConditionsPopup::~CDlgConditionsPopup() = default;

bool CDlgConditionsPopup::OnInitDialog()
{
    // The panel takes the whole place above the button.
    auto* place = new QWidget(this);
    place->setObjectName(QString::number(IDC_STATIC_CONDITIONS_PLACE));
    auto* placeLayout = new QVBoxLayout(place);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    // Create moves the panel from the popup into the place widget, which hides it, hence the show
    // below. Load must come after Create, as it does nothing while the controls are missing.
    m_pPanel->Create(place);
    placeLayout->addWidget(m_pPanel);
    m_pPanel->show();
    m_pPanel->Load();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QString::number(IDOK));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgConditionsPopup::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(place, 1);
    layout->addWidget(buttons);
    resize(BvnDialogUnits(this, 313, 178));
    return true;
}

// The visibility is tested before the base call, because afterwards the window would already count
// as visible and the reload would be skipped.
void CDlgConditionsPopup::setVisible(bool visible)
{
    // Every showing after the first shows the list as it is now.
    if (visible && !isVisible() && IsInitialised())
        m_pPanel->Load();
    CDialogBase::setVisible(visible);
}

void CDlgConditionsPopup::accept()
{
    m_pPanel->Save();
    QDialog::accept();
}
