#pragma once

#include <QString>
#include <gtest/gtest.h>

#include "QletConfigControl.h"
#include "testsettings.h"

// Runs each test with the document-type setting it names; a null text leaves
// the setting missing.
class CDocTypeTest : public ::testing::Test
{
protected:
    void SetUp() override { BvnResetSettings(); }
    void TearDown() override { BvnResetSettings(); }

    static void UseDocType(const char* setting)
    {
        BvnResetSettings();
        if (!setting)
            return;
        ASSERT_TRUE(CQletConfigControl().SaveUserSettingValue("HTMLDocType", QString::fromLatin1(setting)));
    }
};
