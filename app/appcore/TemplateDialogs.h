#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "DialogBase.h"

class CFormData;
class CPreviewControl;
class CTemplateFileObj;
class CXMultiLineEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// Picks the form template a new form starts from: the installed templates
// (application setting "TemplateFilesFolder") as thumbnails of their
// screenshots with their descriptions, a sample page of the selected one in
// the browser, or any template file through "&Browse ...". The screenshots
// are extracted into a work folder of its own, removed when the dialog goes.
class CDlgCreateFormFromTemplateEx : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 7178;
    enum EControlId : int {
        IDC_TEMPLATE_DESCRIPTION = 7069,
        IDC_TEMPLATE_BROWSE = 7029,
        IDC_SAMPLE_FORM = 7055,
        IDC_TEMPLATE_LIST = 7195,
    };
    static constexpr int kThumbnailSize = 180;

    explicit CDlgCreateFormFromTemplateEx(QWidget* parent = nullptr);
    ~CDlgCreateFormFromTemplateEx() override;

    // The chosen template file; empty after OK without a selection.
    QString GetTemplatePath() const { return m_strTemplatePath; }
    // The folder the screenshots are extracted into; empty before the first
    // show or when none could be made.
    QString GetWorkFolder() const { return m_strWorkFolder; }
    // The thumbnails: 0 the default picture, then one per template.
    const QList<QImage>& GetThumbnails() const { return m_images; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void LoadTemplates();
    CTemplateFileObj* SelectedTemplate() const;
    void UpdateCurrentItemInfo();
    void OnBrowse();
    void OnSampleForm();
    void CleanTheList();

    QString m_strTemplatePath;
    QString m_strWorkFolder;
    QList<CTemplateFileObj*> m_templates; // owned
    QStringList m_cleanUp;                // folders removed with the dialog
    QList<QImage> m_images;
    // The last sample: its page lives in the preview's folder, which goes
    // with the preview, so both stay until the next sample or the dialog's end.
    std::unique_ptr<CFormData> m_pSampleForm;
    std::unique_ptr<CPreviewControl> m_pSamplePreview;
    QListWidget* m_pList = nullptr;
    CXMultiLineEdit* m_pDescription = nullptr;
};

// The save-file dialog of a form template: a description, a screenshot and
// the file, whose chooser is the prompt service's save chooser.
class CDlgSaveAsTemplate : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6824;
    enum EControlId : int {
        IDC_SCREENSHOT_BROWSE = 7029,
        IDC_SAVE_TEMPLATE_DESCRIPTION = 7071,
        IDC_SCREENSHOT_PATH = 7194,
        // The file row: the chosen path (read-only) and its chooser.
        IDC_TEMPLATE_FILE_PATH = 1152,
        IDC_TEMPLATE_FILE_CHOOSE = 1153,
    };

    explicit CDlgSaveAsTemplate(QWidget* parent = nullptr);
    ~CDlgSaveAsTemplate() override;

    // Pre-fills the description and the screenshot from a template (may be
    // null); call before the dialog shows.
    void SetTemplateObject(const CTemplateFileObj* templateObject);
    QString GetDescription() const { return m_strDescription; }
    QString GetScreenshotPath() const { return m_strScreenshotPath; }
    QString GetPathName() const { return m_strPathName; }

public slots:
    // Without a chosen file, asks for one first; cancelling that keeps the
    // dialog open.
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    bool ChooseFile();

    QString m_strDescription;
    QString m_strScreenshotPath;
    QString m_strPathName;
    QPlainTextEdit* m_pDescription = nullptr;
    QLineEdit* m_pScreenshot = nullptr;
    QLineEdit* m_pFile = nullptr;
};
