#pragma once

#include <QString>

// The private folder this test process runs in (settings, data, config, cache
// and log folders live below it). Empty outside a test program.
QString BvnTestRoot();
