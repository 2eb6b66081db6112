#pragma once

#include <QString>

#include "SingleScriptWriter.h"

class CCodeGenFacade;
class CCodegenOutput;
class CFormData;

// The script writer of previews: a single script that holds only the content
// pieces and the configuration (no library code, no opening lines). Extension
// modules are left out and the configuration is written even for forms
// without server-side processing.
class CPreviewScriptWriter : public CSingleScriptWriter
{
public:
    CPreviewScriptWriter();
    ~CPreviewScriptWriter() override;

    // The output folder joined with the form's name and ".php".
    QString GetMainScriptPath() override;
    int GenerateScript() override;
    // "$var1021", "$var1022", ... in call order.
    QString CreateVariable() override;
    QString GetJSRelativePath(const QString& path) override;
    int IsExtensionModulesSupported() override;
    bool IsPreviewWriter() override;

private:
    int m_nVariableCount = 1020;
};

// Makes previews of one form: generates it with fixed preview settings into a
// folder of its own under the user's data folder, packs the produced files
// into one ZIP archive and gives its path with a check value; also tells
// whether the document changed since it was last asked.
class CFormPreviewGen
{
public:
    // With ownsFolder set, the preview folder is deleted when no longer used.
    CFormPreviewGen(CFormData* form, int ownsFolder);
    CFormPreviewGen(const CFormPreviewGen&) = delete;
    CFormPreviewGen& operator=(const CFormPreviewGen&) = delete;
    virtual ~CFormPreviewGen();

    // 1 when a free preview folder was found and the generator is ready.
    int Init();
    // Nonzero on success: pagePath is the archive, checkValue the enciphered
    // digest of the preview script. The reasons of a failure are in
    // GetErrors.
    int GeneratePreview(QString& pagePath, QString& checkValue);
    // 1 when the document differs from the one seen at the last call (or
    // there was none), else 0.
    int IsDataModified();

    QString GetTmpPreviewFolder() const { return m_strPreviewFolder; }
    QString GetErrors() const;
    // Still owned here; null before the first preview.
    CCodegenOutput* GetCodegenOutput() const { return m_pOutput; }
    void Destroy();

protected:
    void DeleteTempFolder();
    // Packs every produced file into the archive under its link from the
    // preview script; false (and an output error) when that fails.
    bool MakeArchive(const QString& pagePath, const QString& archivePath);

private:
    CFormData* m_pForm;                  // not owned
    CCodeGenFacade* m_pFacade = nullptr; // owned
    QString m_strPreviewFolder;
    QString m_strSnapshotFile;
    QString m_strLastSnapshotDigest;
    int m_nOwnsFolder;
    CCodegenOutput* m_pOutput = nullptr; // owned
};
