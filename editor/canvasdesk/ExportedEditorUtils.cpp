#include "ExportedEditorUtils.h"

#include "QletConfigControl.h"

CExportedEditorUtils::~CExportedEditorUtils() = default;

bool CExportedEditorUtils::IsGroupItemValueValidationEnabled()
{
    QString value;
    CQletConfigControl().GetUserSettingValue(QStringLiteral("DisableGroupItemValueValidation"), value);
    return value != QLatin1String("1");
}
