/*
 * Shows a framed note that the element takes no validations; it overrides neither loading nor
 * saving, so it holds no state and adds no handling of its own.
 */
#include "ValPageNoValidation.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "checkrulesids.h"

CValPageNoValidation::CValPageNoValidation() : CValPage(IDD) {}

CValPageNoValidation::~CValPageNoValidation() = default;

void CValPageNoValidation::CreateControls()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(IDC_GROUP_NOVALIDATION));
    (new QVBoxLayout(group))->addWidget(new QLabel(QStringLiteral("No validations for this element"), group));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
}
