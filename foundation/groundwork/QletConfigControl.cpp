#include "QletConfigControl.h"

QString CQletConfigControl::m_sstrAppSettingRootKey;
QString CQletConfigControl::m_sstrUserSettingRootKey;

void CQletConfigControl::InitSettingKeys(const QString& appRoot, const QString& userRoot)
{
    m_sstrAppSettingRootKey = appRoot;
    m_sstrUserSettingRootKey = userRoot;
}
