/*
 * Makes caption, edit and button rows for a window and fills the edits from a menu of form fields.
 * All buttons of one object share a single drop-down, which is told the button and edit at each
 * click. The choice comes back later as a command event to the owner, which must pass it to
 * HandleCommandEvent.
 */
#include "FieldPickers.h"

#include <QGridLayout>
#include <QLabel>

#include "CommandEvent.h"
#include "ElementDropDown.h"
#include "FormData.h"
#include "QletButton.h"
#include "XEdit.h"
#include "paymentwizids.h"

namespace {
constexpr int kIconSize = 16;
}

CXEdit* BvnCreatePaymentEdit(QWidget* parent, int id)
{
    auto* edit = new CXEdit(parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

CFieldPickers::CFieldPickers(CFormData* form, QWidget* owner)
    : m_pOwner(owner),
      m_pDropDown(std::make_unique<CElementDropDown>(form ? form->GetElementContainer() : nullptr, owner))
{
    m_pDropDown->SetCmdIdStart(kFirstCommand);
}

CFieldPickers::~CFieldPickers() = default;

QPushButton* CFieldPickers::AddButton(int id, CXEdit* edit)
{
    auto* button = new CQletButton(QString(), m_pOwner);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    button->SetIconResource(IDI_FIELD_BUTTON, kIconSize, kIconSize);
    button->SetTooltipText(QStringLiteral("Fields from the form"));
    button->setFixedSize(button->sizeHint().height() + 4, button->sizeHint().height());
    // The lambda holds this object, so it has to live as long as the button can be clicked.
    QObject::connect(button, &QPushButton::clicked, m_pOwner,
                     [this, button, edit] { m_pDropDown->DropDown(button, edit); });
    return button;
}

CXEdit* CFieldPickers::AddRow(QGridLayout* grid, int row, const QString& caption, int editId, int buttonId)
{
    auto* label = new QLabel(caption, m_pOwner);
    CXEdit* edit = BvnCreatePaymentEdit(m_pOwner, editId);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(AddButton(buttonId, edit), row, 2);
    return edit;
}

// The type is checked before the cast, and ids outside 4300 to 4500, both ends included, are left
// to the owner.
bool CFieldPickers::HandleCommandEvent(QEvent* event)
{
    if (event->type() != CCommandEvent::kType)
        return false;
    const int id = static_cast<CCommandEvent*>(event)->GetCommandId();
    if (id < kFirstCommand || id > kLastCommand)
        return false;
    m_pDropDown->HandleElementClick(unsigned(id));
    event->accept();
    return true;
}
