#pragma once

#include <memory>
#include <vector>

#include "GenericWizardPage.h"

class CInstallWizData;

// The eleven pages of the "Take the Code!" wizard over data, in their order.
std::vector<std::unique_ptr<CGenericWizardPage>> BvnCreateInstallWizardPages(CInstallWizData* data);
