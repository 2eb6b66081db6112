/*
 * Shows and edits the name and caption that form elements have in common, as a widget to be placed
 * inside a dialog. The calls have an order: Create builds the boxes, InitData loads them,
 * ValidateData checks the name and StoreData writes back.
 */
#include "DlgElmtCommon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "ErrorHandler.h"
#include "partdialogsids.h"

CDlgElmtCommon::CDlgElmtCommon(CPrimitiveFormElement* element, CErrorHandler* handler, QWidget* parent)
    : QWidget(parent), m_pElement(element), m_pHandler(handler)
{
    setObjectName(QString::number(IDD));
}

CDlgElmtCommon::~CDlgElmtCommon() = default;

bool CDlgElmtCommon::Create(QWidget* parent)
{
    // Meant to run once per object: a second call would build another frame and point m_pName and
    // m_pCaption at the new boxes.
    setParent(parent);
    auto* frame = new QGroupBox(this);
    m_pName = new QLineEdit(frame);
    m_pName->setObjectName(QString::number(IDC_EDIT_NAME));
    m_pCaption = new QLineEdit(frame);
    m_pCaption->setObjectName(QString::number(IDC_EDIT_CAPTION));
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), frame);
    nameLabel->setBuddy(m_pName);
    auto* captionLabel = new QLabel(QStringLiteral("&Caption:"), frame);
    captionLabel->setBuddy(m_pCaption);
    const auto note = [frame](const char* text) { return PartDlg::Note(frame, text); };
    auto* grid = new QGridLayout(frame);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_pName, 0, 1);
    grid->addWidget(
        note("The name uniquely identifies this form element. This name is used internally and is "
             "not visible to your visitor."),
        1, 1);
    grid->addWidget(captionLabel, 2, 0);
    grid->addWidget(m_pCaption, 2, 1);
    grid->addWidget(note("Caption is the 'label' for the input element. The caption is displayed to your "
                         "visitor."),
                    3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    resize(sizeHint());
    return true;
}

void CDlgElmtCommon::InitData()
{
    if (!m_pElement || !m_pName)
        return;
    QString name, caption;
    // Placement and help tip go straight into the members, as no control shows them. StoreData
    // without an earlier InitData would overwrite the element's own values with the defaults, left
    // and 0.
    m_pElement->GetCommonFormElementData(name, caption, m_ePlacement, m_nHelpTip);
    m_pName->setText(name);
    m_pCaption->setText(caption);
}

bool CDlgElmtCommon::ValidateData()
{
    // With no element or no boxes there is no name to check, so this counts as valid and does not
    // block the caller.
    if (!m_pElement || !m_pName)
        return true;
    return m_pHandler->ValidateElementName(m_pName->text(), m_pName, nullptr) != 0;
}

void CDlgElmtCommon::StoreData()
{
    // The name is not checked here; callers that need a valid one run ValidateData first, as
    // CollectData does.
    if (m_pElement && m_pName)
        m_pElement->SetCommonFormElementData(m_pName->text(), m_pCaption->text(), m_ePlacement, m_nHelpTip);
}

bool CDlgElmtCommon::CollectData()
{
    if (!ValidateData())
        return false;
    StoreData();
    return true;
}
