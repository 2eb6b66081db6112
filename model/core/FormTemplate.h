#pragma once

#include <QString>

class CAbstractArchiver;
class CFormData;

// A whole form saved for reuse, with a description and a screenshot, in a
// text archive of its own file type. The owner's private addresses never go
// into a template: they are taken out of the document while it is written and
// put back afterwards, whether the write succeeds or not.
class CTemplateFileObj
{
public:
    CTemplateFileObj() = default;
    CTemplateFileObj(const QString& description, const QString& screenshotPath);
    CTemplateFileObj(const CTemplateFileObj& other) = default;
    CTemplateFileObj& operator=(const CTemplateFileObj& other) = default;
    virtual ~CTemplateFileObj();

    QString GetDescription() const { return m_strDescription; }
    QString GetFilePath() const { return m_strFilePath; } // of the file last read
    QString GetScreenshotPath() const { return m_strScreenshotPath; }
    void SetExtFilesFolder(const QString& folder) { m_strExtFilesFolder = folder; }

    // Failures are the archive's exceptions (CArchiverExcepion*) and pass
    // through; the document keeps its addresses.
    int Save(CAbstractArchiver* archiver, CFormData* formData);
    // Reads the document too when one is given.
    int Load(CAbstractArchiver* archiver, CFormData* formData);
    // notice, when given, gets what the saver is to be told of a write that
    // ended whole (a copy another account's cut save kept that stays beside
    // the file); empty when nothing.
    int SaveFile(const QString& path, CFormData* formData, QString* notice = nullptr);
    // A file of another type throws CFormDataException* code 5, a newer one
    // code 4, after closing it and without touching the document.
    int ReadFile(const QString& path, CFormData* formData);

protected:
    // Where embedded files of a template are re-created; the user data
    // folder "TemplFiles" unless set.
    QString GetExtFilesFolder();

private:
    QString m_strDescription;
    QString m_strFilePath;
    QString m_strScreenshotPath;
    QString m_strExtFilesFolder;
};
