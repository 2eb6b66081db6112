// The services of the canvas that other parts of the designer call.
#include <QFile>
#include <gtest/gtest.h>

#include "ExportedEditorUtils.h"
#include "QletConfigControl.h"
#include "testsettings.h"

TEST(ExportedEditorUtils, GroupItemValuesAreCheckedUnlessTheSettingIsExactlyOne)
{
    // Only the user root changes; the application settings of the other tests stay.
    QFile userFile(BvnSettingsFilePath(false));
    const QByteArray before = userFile.open(QIODevice::ReadOnly) ? userFile.readAll() : QByteArray("{}");
    userFile.close();
    BvnWriteSettingsFile(false, "{}");
    EXPECT_TRUE(CExportedEditorUtils::IsGroupItemValueValidationEnabled()) << "setting missing";

    const QString name = "DisableGroupItemValueValidation";
    const struct
    {
        const char* value;
        bool enabled;
    } cases[] = {{"1", false}, {"0", true}, {" 1", true}, {"1 ", true}, {"yes", true}, {"", true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CQletConfigControl().SaveUserSettingValue(name, c.value));
        EXPECT_EQ(CExportedEditorUtils::IsGroupItemValueValidationEnabled(), c.enabled)
            << '"' << c.value << '"';
    }
    const quint8 one[] = {'1'};
    ASSERT_TRUE(CQletConfigControl().SaveUserSettingValue(name, one, 1));
    EXPECT_TRUE(CExportedEditorUtils::IsGroupItemValueValidationEnabled()) << "binary data is not the text 1";
    BvnWriteSettingsFile(false, before);
}
