/*
 * Turns named texts of the application and user settings into typed answers: paths, on/off
 * switches and the document type. Paths come through AppText from the application settings;
 * switches and the document type are read from the user settings by CheckSetting and ReadDocType
 * and written back by SaveSetting. Each read or write uses its own short-lived CQletConfigControl.
 * The only state kept here is the document type remembered by GetDocType, on which the XHTML,
 * strictness and line break answers rest.
 */
#include "BVNConfigSettings.h"

#include <atomic>

#include "QletConfigControl.h"

namespace {
const QString kDocType = QStringLiteral("HTMLDocType");

QString AppText(const QString& name)
{
    QString value;
    CQletConfigControl config;
    config.GetAppSettingValue(name, value);
    return value;
}

// The on text must stay exactly "1", because the switch getters compare the whole stored text with
// it.
QString Switch(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

CBVNConfigSettings::~CBVNConfigSettings() = default;

// Any nonzero result of the store counts as success. SaveDocType passes the result on; the switch
// setters drop it.
bool CBVNConfigSettings::SaveSetting(const QString& name, const QString& value)
{
    CQletConfigControl config;
    return config.SaveUserSettingValue(name, value) != 0;
}

// The comparison is exact and case-sensitive, so a stored "true" or "1 " does not match "1".
bool CBVNConfigSettings::CheckSetting(const QString& name, const QString& text)
{
    QString value;
    CQletConfigControl config;
    config.GetUserSettingValue(name, value);
    return value == text;
}

QString CBVNConfigSettings::GetHTMLTemplatesFolder()
{
    return AppText(QStringLiteral("HTMLTemplatesFolder"));
}

QString CBVNConfigSettings::GetTimeZoneListFile()
{
    return AppText(QStringLiteral("TimeZoneListFilePath"));
}

QString CBVNConfigSettings::GetImageGalleryPath()
{
    return AppText(QStringLiteral("ImageGalleryPath"));
}

QString CBVNConfigSettings::GetAppImagesFolder()
{
    return AppText(QStringLiteral("AppImagesLocation"));
}

QString CBVNConfigSettings::GetLocaleListFilePath()
{
    const QString folder = AppText(QStringLiteral("JSFilesLocation"));
    // Without this test a missing folder setting would give "/globalize/langfile.csv", a path at
    // the root of the disk.
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/globalize/langfile.csv");
}

EDocType CBVNConfigSettings::GetDocType()
{
    // Every tag written asks for the type: the one read last stands until
    // the user settings change. The revision goes in the upper bits, the type
    // in the lowest byte.
    static std::atomic<quint64> cached{0};
    // Taken before the setting is read: if the settings change in between, the result is filed
    // under the older revision and the next call reads again.
    const quint64 revision = CQletConfigControl::UserSettingsRevision();
    const quint64 known = cached.load(std::memory_order_acquire);
    // Type and revision share one atomic word, so a thread cannot see one without the other.
    // Revision 5 with type 7 is stored as 5 * 256 + 7 = 1287; shifting by 8 gives 5 back, the low
    // byte 7. The initial 0 would pass for revision 0, hence the first test.
    if (revision != 0 && known >> 8 == revision)
        return EDocType(known & 0xff);
    const EDocType type = ReadDocType();
    if (revision != 0)
        cached.store(revision << 8 | quint64(type), std::memory_order_release);
    return type;
}

// The short texts "html41" and "xhtml1" are accepted as the transitional types, though SaveDocType
// writes only the "_tx" forms. Unknown or missing text falls through to XHTML 1.1.
EDocType CBVNConfigSettings::ReadDocType()
{
    QString text;
    CQletConfigControl config;
    config.GetUserSettingValue(kDocType, text);
    if (text == u"html41" || text == u"html41_tx")
        return DOCTYPE_HTML41_TRANSITIONAL;
    if (text == u"html41_strict")
        return DOCTYPE_HTML41_STRICT;
    if (text == u"html41_frame")
        return DOCTYPE_HTML41_FRAMESET;
    if (text == u"xhtml1" || text == u"xhtml1_tx")
        return DOCTYPE_XHTML1_TRANSITIONAL;
    if (text == u"xhtml1_strict")
        return DOCTYPE_XHTML1_STRICT;
    if (text == u"xhtml1_frame")
        return DOCTYPE_XHTML1_FRAMESET;
    return DOCTYPE_XHTML11;
}

bool CBVNConfigSettings::SaveDocType(EDocType type)
{
    QString text;
    switch (type) {
    case DOCTYPE_HTML41_TRANSITIONAL:
        text = "html41_tx";
        break;
    case DOCTYPE_HTML41_STRICT:
        text = "html41_strict";
        break;
    case DOCTYPE_HTML41_FRAMESET:
        text = "html41_frame";
        break;
    case DOCTYPE_XHTML1_TRANSITIONAL:
        text = "xhtml1_tx";
        break;
    case DOCTYPE_XHTML1_STRICT:
        text = "xhtml1_strict";
        break;
    case DOCTYPE_XHTML1_FRAMESET:
        text = "xhtml1_frame";
        break;
    // ReadDocType has no case for "xhtml1_1"; it comes back as XHTML 1.1 through the final return
    // there. A value outside the enum is saved the same way.
    default:
        text = "xhtml1_1";
        break;
    }
    return SaveSetting(kDocType, text);
}

bool CBVNConfigSettings::IsXHTMLRequired()
{
    const EDocType type = GetDocType();
    // Relies on the enum order: the XHTML types are the unbroken run 4 to 7, after the HTML 4.01
    // types 1 to 3.
    return type >= DOCTYPE_XHTML1_TRANSITIONAL && type <= DOCTYPE_XHTML11;
}

bool CBVNConfigSettings::IsDoctypeStrict()
{
    const EDocType type = GetDocType();
    // XHTML 1.1 has no transitional or frameset form here and counts as strict.
    return type == DOCTYPE_HTML41_STRICT || type == DOCTYPE_XHTML1_STRICT || type == DOCTYPE_XHTML11;
}

QString CBVNConfigSettings::GetProgramVersion()
{
    return QStringLiteral(BVN_PROGRAM_VERSION);
}

QString CBVNConfigSettings::GetHTMLNewLine()
{
    return IsXHTMLRequired() ? QStringLiteral("<br />") : QStringLiteral("<br>");
}

bool CBVNConfigSettings::IsVariableFromField()
{
    return CheckSetting(QStringLiteral("VariableFromField"), "1");
}

void CBVNConfigSettings::SetVariableFromField(bool on)
{
    SaveSetting(QStringLiteral("VariableFromField"), Switch(on));
}

bool CBVNConfigSettings::IsLoadFromURLEnabled()
{
    return CheckSetting(QStringLiteral("EnableFormValuesLoadFromURL"), "1");
}

void CBVNConfigSettings::EnableLoadFromURL(bool on)
{
    SaveSetting(QStringLiteral("EnableFormValuesLoadFromURL"), Switch(on));
}

bool CBVNConfigSettings::IsBlendingOptionEnabled()
{
    return CheckSetting(QStringLiteral("EnableBlendingOption"), "1");
}

bool CBVNConfigSettings::IsCalculationOnLoadDisabled()
{
    return CheckSetting(QStringLiteral("DisableCalculateOnLoad"), "1");
}

bool CBVNConfigSettings::IsPackedCodeEnabled()
{
    return CheckSetting(QStringLiteral("DisablePackedCodegen"), "1");
}

// The stored switch says "disable", so the answer is negated: a missing setting means the local
// file is used.
bool CBVNConfigSettings::IsLocalJqueryEnabled()
{
    return !CheckSetting(QStringLiteral("DisableLocalJqueryFile"), "1");
}

bool CBVNConfigSettings::IsElementPosInStyleInline()
{
    return CheckSetting(QStringLiteral("ElementPositionInStyleInline"), "1");
}

void CBVNConfigSettings::SaveElementPosInline(bool on)
{
    SaveSetting(QStringLiteral("ElementPositionInStyleInline"), Switch(on));
}

bool CBVNConfigSettings::IsNestedSelectorDisabled()
{
    return CheckSetting(QStringLiteral("DisableNestedSelector"), "1");
}

bool CBVNConfigSettings::IsOptimizedDownloadEnabled()
{
    return CheckSetting(QStringLiteral("EnableOptimizedDataDownload"), "1");
}

bool CBVNConfigSettings::IsShortUniqueIDDisabled()
{
    return CheckSetting(QStringLiteral("DisableShortUniqueID"), "1");
}

bool CBVNConfigSettings::IsGroupItemGlobalStyleDisabled()
{
    return CheckSetting(QStringLiteral("DisableGroupItemGlobalLabelStyle"), "1");
}

bool CBVNConfigSettings::IsMetaGeneratorTagDisabled()
{
    return CheckSetting(QStringLiteral("DisableGeneratorMeta"), "1");
}

// Negated like IsLocalJqueryEnabled: on unless the user setting is exactly "1".
bool CBVNConfigSettings::IsStandardizationInEditorEnabled()
{
    return !CheckSetting(QStringLiteral("DisableStandardizationInEditor"), "1");
}
