/*
 * Answers the whole script-writer interface without opening a file or keeping generated code. One
 * call leaves a trace: an image source goes to the end of m_copiedImages and its link comes from
 * TestImageReference. The other methods ignore their arguments and return a constant, or, for
 * element values, the default they were given. None of them depends on Init, so they may be called
 * in any order.
 */
#include "CSSImageRecordingScriptWriter.h"

#include "TestWriterText.h"

CCSSImageRecordingScriptWriter::CCSSImageRecordingScriptWriter() = default;

CCSSImageRecordingScriptWriter::~CCSSImageRecordingScriptWriter() = default;

int CCSSImageRecordingScriptWriter::CopyCSSImageFile(const QString& source, QString& link)
{
    // A source handed in twice is listed twice, so a test can count the calls as well as check
    // their order.
    m_copiedImages.append(source);
    link = TestImageReference(source);
    return 1;
}

void CCSSImageRecordingScriptWriter::Init(CFormData*, CCodeGenOptions*, CCodegenOutput*, IServerSideCoder*) {}

int CCSSImageRecordingScriptWriter::AddFormPageCode(int, const QString&, const QString&, QString&)
{
    // Success is reported although the output string keeps whatever the caller had in it.
    return 1;
}

int CCSSImageRecordingScriptWriter::IncludeCSSCode(const QString&, const QString&)
{
    return 1;
}

QString CCSSImageRecordingScriptWriter::GetActionURL()
{
    return QString();
}

IServerSideConfigCoder* CCSSImageRecordingScriptWriter::GetServerSideConfigCoder(int)
{
    // Null for each section, so a caller has to test the pointer before using it.
    return nullptr;
}

int CCSSImageRecordingScriptWriter::IncludeFile(const QString&)
{
    return 1;
}

int CCSSImageRecordingScriptWriter::HashIncludeFile(const QString&)
{
    return 1;
}

int CCSSImageRecordingScriptWriter::IncludeContent(const QString&, const QString&, QString&, int)
{
    return 1;
}

int CCSSImageRecordingScriptWriter::DoesSupportPlaceholderVariable()
{
    return 0;
}

int CCSSImageRecordingScriptWriter::CopyImageFile(const QString&, QString&)
{
    // Unlike CopyCSSImageFile, this neither records the source nor sets the link, so such images
    // do not appear in GetCopiedImages.
    return 1;
}

int CCSSImageRecordingScriptWriter::IncludeServersideScriptFile(const QString&, QString&)
{
    return 1;
}

int CCSSImageRecordingScriptWriter::IsModuleRequired(EOptionalModule)
{
    return 1;
}

int CCSSImageRecordingScriptWriter::GetFillerScriptLink(QString&, QString&)
{
    return 1;
}

QString CCSSImageRecordingScriptWriter::GetFormFillerPlaceholder()
{
    return QString();
}

QString CCSSImageRecordingScriptWriter::GetElementValueString(const QString&, const QString&,
                                                              const QString& defaultValue)
{
    return defaultValue;
}

int CCSSImageRecordingScriptWriter::IncludeFormDataFolder(QString&)
{
    return 1;
}

int CCSSImageRecordingScriptWriter::GenerateScript()
{
    return 1;
}

CKeyValueArray* CCSSImageRecordingScriptWriter::GetDefaultValues()
{
    return nullptr;
}

int CCSSImageRecordingScriptWriter::IsExtensionModulesSupported()
{
    return 1;
}

int CCSSImageRecordingScriptWriter::HandleJSFileInclude(const QString&, QString&)
{
    return 1;
}

int CCSSImageRecordingScriptWriter::HandleCSSFileInclude(const QString&, QString&, bool)
{
    return 1;
}

bool CCSSImageRecordingScriptWriter::IsPreviewWriter()
{
    return false;
}
