#pragma once

#include <QHash>
#include <QSet>
#include <QSize>
#include <QString>

#include <memory>

#include "FileGeneratorInterface.h"
#include "PublishPolicy.h"
#include "ScriptWriter.h"
#include "StringArrayEx.h"

class CKeyValueArray;
class QTemporaryDir;

// What every script writer shares: copying images, scripts, style sheets and
// their images into the output folders, links relative to the main script,
// security files for folders a browser must not list, the opening lines of the
// main script and the default field values. As a CFileGeneratorInterface it
// lets the link resolver write through the run's output, so that every file it
// produces is recorded.
//
// Files a document names are copied only when the publish policy allows it
// (the installation's own files always are); a refused file is a warning of
// the output and gets no link. Every copy of a run, the link resolver's
// included, takes its name from one registry, so two different files of one
// name in one folder do not overwrite each other.
class CScriptWriterBase : public IScriptWriter, public CFileGeneratorInterface
{
public:
    CScriptWriterBase();
    CScriptWriterBase(const CScriptWriterBase&) = delete;
    CScriptWriterBase& operator=(const CScriptWriterBase&) = delete;
    ~CScriptWriterBase() override;

    // --- IScriptWriter ---
    void Init(CFormData* form, CCodeGenOptions* options, CCodegenOutput* output,
              IServerSideCoder* coder) override;
    int IncludeCSSCode(const QString& code, const QString& fileName) override;
    IServerSideConfigCoder* GetServerSideConfigCoder(int section) override;
    int IncludeFile(const QString& fileName) override;
    int HashIncludeFile(const QString& fileName) override;
    int IncludeContent(const QString& name, const QString& content, QString& variable,
                       int copyLinkedFiles) override;
    int CopyImageFile(const QString& source, QString& link) override;
    // In a folder of the run's own, which goes with the writer or its next
    // run; a title taken already in this run gets a number ("-1").
    QString KeepDrawnPicture(const QImage& picture, const QString& title) override;
    // Looks in the images folder only; the picture found is this run's from
    // then on (no other copy takes its name).
    QString FindKeptPicture(const QString& title, const QString& key) override;
    bool GetKnownPictureSize(const QString& path, int& width, int& height) override;
    int CopyCSSImageFile(const QString& source, QString& link) override;
    int IncludeServersideScriptFile(const QString& source, QString& relativePath) override;
    int IsModuleRequired(EOptionalModule module) override;
    int GetFillerScriptLink(QString& scriptLink, QString& fillLink) override;
    QString GetFormFillerPlaceholder() override;
    QString GetElementValueString(const QString& name, const QString& itemValue,
                                  const QString& defaultValue) override;
    // The processor's placeholder of the item: the MD5 of the name and the
    // item's value between "%" signs, for an item with an empty value too, so
    // that it never is the field's value placeholder; an item chosen by
    // default registers its value as the field's default.
    QString GetElementChoiceString(const QString& name, const QString& itemValue,
                                   const QString& chosenAttribute) override;
    int IncludeFormDataFolder(QString& relativePath) override;
    CKeyValueArray* GetDefaultValues() override;
    int IsExtensionModulesSupported() override;
    int HandleJSFileInclude(const QString& source, QString& link) override;
    int HandleCSSFileInclude(const QString& source, QString& link, bool copy) override;
    bool IsPreviewWriter() override;

    // --- shared by the concrete writers ---
    virtual QString GetMainScriptPath();
    virtual int GetNumConfigSections();
    virtual int NeedJustFormCode();
    virtual void SetJustFormCode(const QString& code);
    virtual QString GetCSSImageFolder();
    virtual QString GetJSRelativePath(const QString& path);
    virtual QString GetCSSLink(const QString& path);
    virtual int GetMainScriptOpeningComments(QString& comments);
    // Reads the comment file of that name from the "CommentFilesLocation"
    // folder; nonzero when it gave any comments.
    virtual int GetMainScriptOpeningComments(const QString& fileName, QString& comments);

    // --- CFileGeneratorInterface ---
    // Keeps the content as the generated text; the path is not used.
    int GenerateFile(const QString& path, const QString& content) override;
    int CopyFile(const QString& source, const QString& destination) override;

protected:
    CCodeGenOptions* GetOptions() const { return m_pOptions; }
    CFormData* GetForm() const { return m_pForm; }
    QString GetFormName() const;
    CCodegenOutput* GetCodegenOutput() const { return m_pOutput; }
    IServerSideCoder* GetServerSideCoder() const { return m_pCoder; }
    const CStringArrayEx& GetHashIncludes() const { return m_arrHashIncludes; }
    void AddError(const QString& message);
    void AddDefaults(const QString& key, const QString& value);
    // The placeholder the processor replaces with its own address.
    QString GetSelfScriptVar() const;

    // The folder of that kind (EFileType) joined with the file's name.
    QString CreateDestPath(const QString& file, int folderKind);
    // The link from the main script to CreateDestPath(file, folderKind); empty
    // (and an error) when there is none.
    QString GetRelativePath(const QString& file, int folderKind);
    // Copies a server script, trimmed, through the output.
    int CopyServersideScript(const QString& source, const QString& destination);
    // Copies every local file the page links to and rewrites the links to the
    // copies; the link resolver's refusals become warnings of the output.
    int CopyLinkedFiles(QString& pageCode);
    // Brings the "images" folder next to a style sheet into GetCSSImageFolder.
    void CopyCSSImages(const QString& styleSheetPath);
    int CopyFiles(const CStringArrayEx* files, const QString& folder);
    int MakeFormDataFolderPath(QString& relativePath);
    int CopySecurityFilesToFolder(const QString& folder);
    // Includes every hash include from the server's library path (section 0).
    int UpdateHashIncludes();
    void AddErrorHandling();
    // The copy targets of this run, shared with the link resolver.
    CPublishPolicy& GetCopyTargets() { return m_copyTargets; }
    // True when the source may be copied for that kind of reference: the
    // installation's files, the pictures this run drew and missing files
    // (their copy reports the error) pass; anything else the policy refuses
    // becomes a warning.
    bool MayPublish(const QString& source, CPublishPolicy::EFileKind kind);
    // Where the source goes in the folder; empty, with a warning, when no
    // free name is left.
    QString ChooseCopyTarget(const QString& source, const QString& folder, bool* reused = nullptr);

private:
    // The output folder or one of its published folders (the options compare
    // exactly; "" and "." name the output folder too).
    bool IsWebVisible(const QString& folder) const;

    QString m_strGeneratedText;
    CStringArrayEx m_arrHashIncludes;
    CCodeGenOptions* m_pOptions = nullptr;
    CCodegenOutput* m_pOutput = nullptr;
    IServerSideCoder* m_pCoder = nullptr;
    CKeyValueArray* m_pDefaultValues; // owned
    CFormData* m_pForm = nullptr;
    CPublishPolicy m_copyTargets;
    // The folders given the deny-all files in this run: every page of a
    // form asks for its template folder.
    QSet<QString> m_securedFolders;
    // The pictures folders of style sheets copied in this run, each with the
    // folder it went to: every page links the same style sheets.
    QSet<QString> m_copiedCSSImageFolders;
    // The pictures drawn for this run.
    std::unique_ptr<QTemporaryDir> m_drawnPictures;
    // The pictures of earlier runs this run publishes as they are.
    QSet<QString> m_keptPictures;
    // The sizes of the pictures drawn for this run and of those it took.
    QHash<QString, QSize> m_pictureSizes;
    // The images this run has published, by source: where each went, and
    // its link from the main script last asked for. A picture every image
    // button links (the spacer) is checked and copied once a run.
    struct SPublishedImage
    {
        QString destination;
        QString scriptPath;
        QString link;
    };
    QHash<QString, SPublishedImage> m_publishedImages;
    // Gives link the image's link from the main script.
    void LinkPublishedImage(SPublishedImage& image, QString& link);
};
