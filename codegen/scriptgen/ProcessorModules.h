#pragma once

// The processor modules of the generator, one header per area.

#include "AdminModules.h"
#include "ConfigModule.h"
#include "DataFileModule.h"
#include "DatabaseModules.h"
#include "ExtensionModules.h"
#include "ListHandlerModule.h"
#include "MailModules.h"
#include "PageModules.h"
#include "PaypalModule.h"
#include "ValidationModules.h"
