#pragma once

#include <QString>

class CCodeGenOptions;
class CCodegenOutput;
class CFormData;
class CKeyValueArray;
class IServerSideCoder;
class QImage;
class IServerSideConfigCoder;

// Where the code of one generation run goes: one PHP file, several PHP files
// or only the form page. Modules, the element writer and the include handlers
// hand their code, content and files to it; one writer serves one run.
class IScriptWriter
{
public:
    enum EOptionalModule { eModuleNone = 0, eModuleOne = 1, eModuleTwo = 2 };

    virtual ~IScriptWriter() = default;
    virtual void Init(CFormData* form, CCodeGenOptions* options, CCodegenOutput* output,
                      IServerSideCoder* coder) = 0;
    // pageCode is the whole page, formCode the form alone; a writer that keeps
    // the page in a script variable returns its name in variable.
    virtual int AddFormPageCode(int pageNumber, const QString& pageCode, const QString& formCode,
                                QString& variable) = 0;
    // Whether AddFormPageCode reads formCode: a writer that keeps only the
    // pages spares the builder writing every form twice.
    virtual bool WantsFormCode() const { return true; }
    virtual int IncludeCSSCode(const QString& code, const QString& fileName) = 0;
    virtual QString GetActionURL() = 0;
    virtual IServerSideConfigCoder* GetServerSideConfigCoder(int section) = 0;
    virtual int IncludeFile(const QString& fileName) = 0;
    virtual int HashIncludeFile(const QString& fileName) = 0;
    virtual int IncludeContent(const QString& name, const QString& content, QString& variable,
                               int copyLinkedFiles) = 0;
    virtual int DoesSupportPlaceholderVariable() = 0;
    virtual int CopyImageFile(const QString& source, QString& link) = 0;
    // Keeps a picture drawn for this run (an image button's) as a PNG file
    // named after the title until the run ends, for CopyImageFile to publish;
    // its path, empty when it could not be written or the writer keeps none.
    virtual QString KeepDrawnPicture(const QImage& /*picture*/, const QString& /*title*/)
    {
        return QString();
    }
    // The picture of that title an earlier run left where CopyImageFile
    // would publish this run's, when it was drawn from key (the text entry
    // kBvnPictureKeyText of its PNG file): its path, published by
    // CopyImageFile as it is; empty when there is none to take.
    virtual QString FindKeptPicture(const QString& /*title*/, const QString& /*key*/) { return QString(); }
    // The size of a picture KeepDrawnPicture or FindKeptPicture gave this
    // run, as its file has it, known without reading the file again; false
    // for any other file.
    virtual bool GetKnownPictureSize(const QString& /*path*/, int& /*width*/, int& /*height*/)
    {
        return false;
    }
    virtual int CopyCSSImageFile(const QString& source, QString& link) = 0;
    virtual int IncludeServersideScriptFile(const QString& source, QString& relativePath) = 0;
    virtual int IsModuleRequired(EOptionalModule module) = 0;
    virtual int GetFillerScriptLink(QString& scriptLink, QString& fillLink) = 0;
    virtual QString GetFormFillerPlaceholder() = 0;
    virtual QString GetElementValueString(const QString& name, const QString& itemValue,
                                          const QString& defaultValue) = 0;
    // The text that marks an item of a list, check box group or radio group
    // chosen; a writer without placeholders answers as GetElementValueString.
    virtual QString GetElementChoiceString(const QString& name, const QString& itemValue,
                                           const QString& chosenAttribute)
    {
        return GetElementValueString(name, itemValue, chosenAttribute);
    }
    virtual int IncludeFormDataFolder(QString& relativePath) = 0;
    virtual int GenerateScript() = 0;
    virtual CKeyValueArray* GetDefaultValues() = 0;
    virtual int IsExtensionModulesSupported() = 0;
    virtual int HandleJSFileInclude(const QString& source, QString& link) = 0;
    virtual int HandleCSSFileInclude(const QString& source, QString& link, bool copy) = 0;
    virtual bool IsPreviewWriter() = 0;
};
