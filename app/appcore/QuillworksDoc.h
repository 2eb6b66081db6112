#pragma once

#include <functional>

#include <QString>

#include "DocumentBase.h"

class CBetterTextArchiver;
class CFormData;
class CPreviewControl;
class CQuilletPageContainer;
class CSingleScriptInstaller;
class CTemplateFileObj;

// The project: the form, its wizard pages, its installations, the preview
// and, for a form made from a template, the template. Kept in ".zqt" files
// (ProjectFile.h); counts as changed when a fresh save's text differs from
// the saved file's; keeps an imported form in step with its source page.
class CQuillworksDoc : public CDocumentBase
{
public:
    // Commands of the document.
    static constexpr unsigned ID_FILE_SAVE = 57603;
    static constexpr unsigned ID_FILE_SAVE_AS = 57604;
    static constexpr unsigned ID_PREVIEW = 7128;
    // The save question's help id.
    static constexpr unsigned kSavePromptHelpId = 61699;

    CQuillworksDoc();
    ~CQuillworksDoc() override;

    void DeleteContents() override;
    bool OnNewDocument() override;
    // Messages tell every failure; the path is then empty.
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    bool SaveModified() override;

    // Frees the old objects and makes new ones (all 19 pages). 1.
    int CreateDocumentObjects();
    void FreeDocumentObjects();

    // Borrowed; null before the first CreateDocumentObjects.
    CFormData* GetFormData() const { return m_pFormData; }
    CQuilletPageContainer* GetPageContainer() const { return m_pPageContainer; }
    CSingleScriptInstaller* GetScriptInstaller() const { return m_pScriptInstaller; }
    // Null when the preview could not be prepared.
    CPreviewControl* GetPreviewControl() const { return m_pPreviewControl; }
    // Set only for a form made from a template.
    CTemplateFileObj* GetTemplateObject() const { return m_pTemplateObj; }
    // 1 after an imported form's refresh failed at its open, else 0.
    int GetRefreshFailed() const { return m_nRefreshFailed; }

    int IsInstalledForm();
    // The main window is asked for the editor.
    void ShowEditorMode();
    // The maintenance view for an installed form, else the editor. 1.
    int ShowModeForDocument();
    // The extension, without its dot, is "ftpl" in any letter case.
    static int IsTemplateFilePath(const QString& path);
    // A Save As killed before its last step leaves the project's whole text
    // in the new name's folder, where no file of that name stands: each such
    // text of this user in folder is offered, to be given a name (and then
    // opened), removed, or left. The name the first text taken was given;
    // empty when none was.
    static QString OfferSavesWithoutFile(const QString& folder);
    // A new, unnamed project filled from the template at path; 0 (with a
    // message) when it cannot be read.
    int NewFromTemplate(const QString& path);
    // Whether the text of a fresh save differs from the saved file's, or,
    // for a project not saved since it was opened, from the text it had
    // once its first step showed (an older file, or one never shown, then
    // counts as unchanged until the user changes something).
    bool IsChangedSinceSave();
    // Runs make (the making of a step out of sight, once the opened
    // project's first step shows); what it changes in a project untouched
    // since it was opened counts as no change.
    void MakeOutOfSight(const std::function<void()>& make);
    // Whether the next MakeOutOfSight takes the text of the project as
    // opened and shown.
    bool WantsOpenedText() const;

    void OnFileSave();
    void OnFileSaveAs();
    // Saves the form as a template with a description and a screenshot, both
    // asked in the template save dialog.
    void OnFileSaveAsTemplate();
    // False, after its message, when the file could not be written.
    bool SaveTemplateFile(const QString& path, const QString& description, const QString& screenshotPath);
    void OnPreview();
    // Whether the preview command is enabled.
    bool OnUpdatePreview();
    // The quick-set editor on the form's elements; after OK the element list
    // page, when there is one, offers the saved entries.
    void OnEditQuickSets();
    // The sheet "Options and Settings".
    void OnToolsOptions();

protected:
    bool LoadProjectFile(const QString& path);
    // Writes the whole project to path at once: the file changes only when
    // everything was written. Archive failures throw CArchiverExcepion*.
    // Without sync path is a throwaway file, written in place unsynced.
    // storeShownStep: the shown step stores what it shows first.
    void WriteProjectFile(const QString& path, bool sync = true, bool storeShownStep = true);
    // 0 only when the source page is neither found nor looked for: a page
    // the merge cannot take leaves the form as it was saved, and says why.
    int RefreshImportedForm();
    // Fetches the recorded address again; path becomes the fetched copy when
    // it differs from the recorded page, or when no copy of that is kept
    // (fresh tells it then: the copy may have taken the recorded page's own
    // free name). A failed fetch is told with its reason; false then.
    bool RefreshFromSourceURL(QString& path, bool& fresh);
    int AskForMissingSource(QString& path);
    // shownAs names the page in the message of a page the merge cannot take
    // (its address, for a page fetched for the merge); path when empty.
    int MergeChangedSource(const QString& path, const QString& shownAs = QString());
    // Proposes the form's name, in the folder of the last save when the
    // project has no folder yet.
    bool PromptSaveFileName(QString& name) override;

private:
    // Names the form after the file being saved as, when the name suits a
    // form; otherwise keeps a note for the user.
    void NameFormAfterFile(const QString& path);

    CFormData* m_pFormData = nullptr;
    CQuilletPageContainer* m_pPageContainer = nullptr;
    CPreviewControl* m_pPreviewControl = nullptr;
    CTemplateFileObj* m_pTemplateObj = nullptr;
    CSingleScriptInstaller* m_pScriptInstaller = nullptr;
    int m_nRefreshFailed = 0;
    // The text of the project as opened and shown (see MakeOutOfSight);
    // empty once saved. Taken once per open.
    QString m_strOpenedText;
    // The text a save would write now; false when it cannot be written.
    // Without storeShownStep, the project as it stands, without what the
    // shown step has not stored yet.
    bool FreshText(QString& text, bool storeShownStep = true);
    bool m_bOpenedTextWanted = false;
    // The bytes that follow the project's end in the file LoadProjectFile
    // read last (a save cut short in place, or another program, left them).
    qint64 m_nStrayBytes = 0;
    bool m_bSaveAs = false;
    // Shown after a save as: why the form did not take the file's name.
    QString m_strNameNote;
    // What the last project write left beside the file for its saver to
    // know (old texts that could not be removed).
    QString m_strSaveNotice;
};
