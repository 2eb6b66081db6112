#include "SwiftInstallWrapper.h"

CSwiftInstallWrapper::CSwiftInstallWrapper(QWidget* parent) : m_pParent(parent) {}

CSwiftInstallWrapper::~CSwiftInstallWrapper() = default;

int CSwiftInstallWrapper::ReInstall(CInstallWizData*)
{
    // The upload driver is not here yet: the wizard runs instead.
    return 0;
}
