/*
 * Lets a test see which images style-sheet generation asks for. The code under test calls through
 * IScriptWriter, CopyCSSImageFile adds to the one data member, and the test reads it afterwards
 * through GetCopiedImages. The list is never cleared, so separate counts need separate objects.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "ScriptWriter.h"

// Script writer for style-sheet tests: records the style images the style
// writer asks it to copy and links each as TestImageReference gives. Every
// other call does nothing and reports success.
class CCSSImageRecordingScriptWriter : public IScriptWriter
{
public:
    CCSSImageRecordingScriptWriter();
    ~CCSSImageRecordingScriptWriter() override;

    // The result is 1 for any source, so a caller's path for a failed copy cannot be reached with
    // this writer.
    int CopyCSSImageFile(const QString& source, QString& link) override;
    // The sources given to CopyCSSImageFile, in order.
    QStringList GetCopiedImages() const { return m_copiedImages; }

    void Init(CFormData* form, CCodeGenOptions* options, CCodegenOutput* output,
              IServerSideCoder* coder) override;
    int AddFormPageCode(int pageNumber, const QString& pageCode, const QString& formCode,
                        QString& variable) override;
    int IncludeCSSCode(const QString& code, const QString& fileName) override;
    QString GetActionURL() override;
    IServerSideConfigCoder* GetServerSideConfigCoder(int section) override;
    int IncludeFile(const QString& fileName) override;
    int HashIncludeFile(const QString& fileName) override;
    // String references meant for output, such as variable here, are left unwritten; only
    // CopyCSSImageFile fills its link.
    int IncludeContent(const QString& name, const QString& content, QString& variable,
                       int copyLinkedFiles) override;
    int DoesSupportPlaceholderVariable() override;
    int CopyImageFile(const QString& source, QString& link) override;
    int IncludeServersideScriptFile(const QString& source, QString& relativePath) override;
    int IsModuleRequired(EOptionalModule module) override;
    int GetFillerScriptLink(QString& scriptLink, QString& fillLink) override;
    QString GetFormFillerPlaceholder() override;
    QString GetElementValueString(const QString& name, const QString& itemValue,
                                  const QString& defaultValue) override;
    int IncludeFormDataFolder(QString& relativePath) override;
    int GenerateScript() override;
    CKeyValueArray* GetDefaultValues() override;
    int IsExtensionModulesSupported() override;
    int HandleJSFileInclude(const QString& source, QString& link) override;
    int HandleCSSFileInclude(const QString& source, QString& link, bool copy) override;
    bool IsPreviewWriter() override;

private:
    // GetCopiedImages returns this by value, so a list taken earlier does not change with later
    // calls.
    QStringList m_copiedImages;
};
