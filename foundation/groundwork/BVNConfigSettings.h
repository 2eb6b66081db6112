#pragma once

#include <QString>

// The HTML document type of generated pages, kept as the user setting
// "HTMLDocType".
enum EDocType : int {
    DOCTYPE_HTML41_TRANSITIONAL = 1,
    DOCTYPE_HTML41_STRICT = 2,
    DOCTYPE_HTML41_FRAMESET = 3,
    DOCTYPE_XHTML1_TRANSITIONAL = 4,
    DOCTYPE_XHTML1_STRICT = 5,
    DOCTYPE_XHTML1_FRAMESET = 6,
    DOCTYPE_XHTML11 = 7,
};

// Named settings shared by several libraries. Switches are the user texts "1"
// (on) and "0" (off); anything else, a missing value included, is off.
class CBVNConfigSettings
{
public:
    virtual ~CBVNConfigSettings();

    static QString GetHTMLTemplatesFolder();
    static QString GetTimeZoneListFile();
    static QString GetImageGalleryPath();
    static QString GetAppImagesFolder();
    static QString GetLocaleListFilePath();

    static EDocType GetDocType();
    static bool SaveDocType(EDocType type);
    static bool IsXHTMLRequired();
    static bool IsDoctypeStrict();
    static QString GetHTMLNewLine();
    // Four dot-separated numbers.
    static QString GetProgramVersion();

    static bool IsVariableFromField();
    static void SetVariableFromField(bool on);
    static bool IsLoadFromURLEnabled();
    static void EnableLoadFromURL(bool on);
    static bool IsBlendingOptionEnabled();
    static bool IsCalculationOnLoadDisabled();
    // Not negated: "DisablePackedCodegen" = "1" turns the packed files on.
    static bool IsPackedCodeEnabled();
    static bool IsLocalJqueryEnabled();
    static bool IsElementPosInStyleInline();
    static void SaveElementPosInline(bool on);
    static bool IsNestedSelectorDisabled();
    static bool IsOptimizedDownloadEnabled();
    static bool IsShortUniqueIDDisabled();
    static bool IsGroupItemGlobalStyleDisabled();
    static bool IsMetaGeneratorTagDisabled();
    static bool IsStandardizationInEditorEnabled();

protected:
    static bool SaveSetting(const QString& name, const QString& value);
    static bool CheckSetting(const QString& name, const QString& text);

private:
    static EDocType ReadDocType();
};
