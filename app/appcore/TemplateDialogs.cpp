/*
 * Builds and runs two dialogs around form template files: one picks the template a new form starts
 * from, the other gathers what saving a template needs. The controls exist only once OnInitDialog
 * has run; results are kept in member strings, read after the dialog closes. In the picker,
 * LoadTemplates reads each template file and hangs its object and path on a list item, from which
 * the description, the sample and the final choice are taken. In the save dialog, strings fill the
 * fields at the start, and accept copies the fields back.
 */
#include "TemplateDialogs.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppcoreStrings.h"
#include "BusyCounter.h"
#include "DialogUnits.h"
#include "EnhArchiver.h"
#include "ExportedEditorUtils.h"
#include "FormData.h"
#include "FormDataException.h"
#include "FormTemplate.h"
#include "ImageUtil.h"
#include "PreviewControl.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "StringTable.h"
#include "Utils.h"
#include "XEdit.h"

namespace {
// The item's template object sits under this role and its file path under the next one,
// Qt::UserRole + 1.
constexpr int kTemplateObjectRole = Qt::UserRole;

// A setting for which nothing is written to the value comes back as an empty string, and
// LoadTemplates takes that as not set: no template folder means an empty list, no default image
// means the white one.
QString AppSetting(const char* name)
{
    QString value;
    CQletConfigControl().GetAppSettingValue(QString::fromLatin1(name), value);
    return value;
}

QStringList TemplateFilters()
{
    // The strings must be registered before the lookup; doing it here keeps the filters
    // independent of which dialog asks first.
    RegisterAppcoreStrings();
    return CUtils::FilterToNameFilters(BvnLoadString(IDS_TEMPLATE_FILE_FILTER));
}

// Buttons in a dialog are auto-default unless told otherwise, so Enter could press one of these
// instead of OK; hence it is switched off. The object name is the control id in decimal, by which
// the button can be found.
QPushButton* MakeIdButton(const QString& text, int id, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}
} // namespace

CDlgCreateFormFromTemplateEx::CDlgCreateFormFromTemplateEx(QWidget* parent) : CDialogBase(IDD, parent)
{
    RegisterAppcoreStrings();
    setWindowTitle(QStringLiteral("Create New Form From Template"));
}

// The template objects are deleted here and the folders removed after them. The sample's preview
// and form are members and go only after this body, the preview first because it is declared last
// and was built on a raw pointer to the form.
CDlgCreateFormFromTemplateEx::~CDlgCreateFormFromTemplateEx()
{
    CPersistentWaitCursor wait;
    CleanTheList();
    // Only the folders this dialog made.
    for (const QString& folder : std::as_const(m_cleanUp))
        CUtils::DeleteFolder(folder, true);
}

void CDlgCreateFormFromTemplateEx::CleanTheList()
{
    // The items are cleared before the objects are deleted, so that no item is left with a
    // dangling pointer while the list widget still lives. The list is null when the dialog was
    // never initialised.
    if (m_pList) {
        for (int row = 0; row < m_pList->count(); ++row)
            m_pList->item(row)->setData(kTemplateObjectRole, QVariant());
    }
    qDeleteAll(m_templates);
    m_templates.clear();
}

bool CDlgCreateFormFromTemplateEx::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Templates"), this);
    m_pList = new QListWidget(group);
    m_pList->setObjectName(QString::number(IDC_TEMPLATE_LIST));
    m_pList->setViewMode(QListView::IconMode);
    m_pList->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setResizeMode(QListView::Adjust);
    m_pList->setMovement(QListView::Static);
    m_pList->setWordWrap(true);
    m_pList->setSpacing(6);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_pList);

    m_pDescription = new CXMultiLineEdit(this);
    m_pDescription->setObjectName(QString::number(IDC_TEMPLATE_DESCRIPTION));
    m_pDescription->setReadOnly(true);
    m_pDescription->setMaximumHeight(BvnDialogUnits(this, 0, 40).height());

    auto* sample = MakeIdButton(QStringLiteral("&Sample Form"), IDC_SAMPLE_FORM, this);
    auto* browse = MakeIdButton(QStringLiteral("&Browse ..."), IDC_TEMPLATE_BROWSE, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sample);
    buttons->addWidget(browse);
    buttons->addStretch(1);
    buttons->addWidget(CreateButtonBox());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(m_pDescription);
    layout->addLayout(buttons);
    // Three thumbnails across and two rows of them.
    resize(BvnDialogUnits(this, 440, 340));

    connect(sample, &QPushButton::clicked, this, &CDlgCreateFormFromTemplateEx::OnSampleForm);
    connect(browse, &QPushButton::clicked, this, &CDlgCreateFormFromTemplateEx::OnBrowse);
    connect(m_pList, &QListWidget::itemClicked, this, [this] { UpdateCurrentItemInfo(); });
    // A double click on a template's picture takes it, as OK does.
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_pList->setCurrentItem(item);
        accept();
    });
    // Moving through the list with the arrow keys changes the selection without a click, so this
    // signal is needed beside itemClicked. It also fires when the selection is cleared, and then
    // the last description stays.
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_pList->selectedItems().isEmpty())
            UpdateCurrentItemInfo();
    });

    // Comes last because it adds its items to the list built above.
    LoadTemplates();
    return true;
}

void CDlgCreateFormFromTemplateEx::LoadTemplates()
{
    const QString folder = AppSetting("TemplateFilesFolder");
    const QStringList files =
        folder.isEmpty() ? QStringList() : QDir(folder).entryList({QStringLiteral("*.ftpl")}, QDir::Files);

    // Image 0: the default picture, white when there is none.
    m_images.fill(QImage(), files.size() + 1);
    // The image list has one slot more than there are files: three files give slots 0 to 3, and
    // file c owns slot c + 1. The white picture is made first so that slot 0 holds something even
    // without a default image file.
    m_images[0] = QImage(kThumbnailSize, kThumbnailSize, QImage::Format_RGB888);
    m_images[0].fill(Qt::white);
    const QString defaultImage = AppSetting("DefaultTemplateImage");
    if (!defaultImage.isEmpty() && CUtils::FileExists(defaultImage))
        CImageUtil::CreateThumbnailBitmap(m_images, 0, defaultImage, kThumbnailSize, kThumbnailSize);

    // A folder of our own, never one that is there already.
    QString dataFolder;
    // Each step runs only if the one before succeeded, and the folder is noted for removal only
    // once it was really made. On failure the path is emptied again, as an empty path is what
    // later code tests for "no work folder".
    if (CUtils::GetUserDataPath(QStringLiteral("TemplDlg"), dataFolder) && QDir().mkpath(dataFolder) &&
        CUtils::MakeUniqueFilePath(dataFolder, QStringLiteral("prev"), m_strWorkFolder) &&
        QDir().mkpath(m_strWorkFolder))
        m_cleanUp.append(m_strWorkFolder);
    else
        m_strWorkFolder.clear();

    for (qsizetype c = 0; c < files.size(); ++c) {
        const QString path = QDir(folder).filePath(files[c]);
        auto* templateObject = new CTemplateFileObj;
        if (!m_strWorkFolder.isEmpty())
            templateObject->SetExtFilesFolder(m_strWorkFolder);
        // The object joins the owned list before it is read, so a failed read cannot leak it. The
        // handlers below reset it in place instead of replacing it, which keeps this pointer good
        // for the item.
        m_templates.append(templateObject);
        try {
            templateObject->ReadFile(path, nullptr);
        } catch (CArchiverExcepion* error) {
            // The message takes its text and code from the exception, so the exception, thrown as
            // a pointer, is deleted only afterwards. The loop then goes on: a file that fails
            // still gets its list item.
            BvnMessageBox(
                FormatAppcoreString(IDS_TEMPLATE_READ_ERROR,
                                    {path, error->GetErrorString(), QString::number(int(error->GetError()))}),
                EMessageButtons::OK, EMessageIcon::Error, 0, this);
            delete error;
            // A broken file shows neither a description nor a screenshot.
            *templateObject = CTemplateFileObj();
        } catch (CFormDataException* error) {
            // Refused (another file type or a newer version): listed without
            // a word here; its sample says why.
            delete error;
            *templateObject = CTemplateFileObj();
        } catch (...) {
            *templateObject = CTemplateFileObj();
        }
        // Slot 0 serves every template without a screenshot file. The third file, c = 2, uses slot
        // 3 when it has one.
        int image = 0;
        const QString screenshot = templateObject->GetScreenshotPath();
        if (!screenshot.isEmpty() && CUtils::FileExists(screenshot)) {
            CImageUtil::CreateThumbnailBitmap(m_images, int(c) + 1, screenshot, kThumbnailSize,
                                              kThumbnailSize);
            image = int(c) + 1;
        }
        auto* item =
            new QListWidgetItem(QIcon(QPixmap::fromImage(m_images[image])), CUtils::GetFileTitleOfPath(path));
        item->setData(kTemplateObjectRole, QVariant::fromValue(quintptr(templateObject)));
        item->setData(Qt::UserRole + 1, path);
        m_pList->addItem(item);
    }
    // Sorting breaks the match between list rows and the order of m_templates and m_images. Go
    // from an item to its template through the data stored on it, never through its row number.
    m_pList->sortItems(Qt::AscendingOrder);
}

CTemplateFileObj* CDlgCreateFormFromTemplateEx::SelectedTemplate() const
{
    const QList<QListWidgetItem*> selected = m_pList ? m_pList->selectedItems() : QList<QListWidgetItem*>();
    if (selected.isEmpty())
        return nullptr;
    // LoadTemplates stored the address as an integer. An item cleared by CleanTheList holds an
    // empty variant, which reads as 0 and so gives null.
    return reinterpret_cast<CTemplateFileObj*>(selected.first()->data(kTemplateObjectRole).value<quintptr>());
}

void CDlgCreateFormFromTemplateEx::UpdateCurrentItemInfo()
{
    if (!m_pList->selectedItems().isEmpty()) {
        if (const CTemplateFileObj* templateObject = SelectedTemplate()) {
            m_pDescription->SetMultiLineText(templateObject->GetDescription());
        }
    }
}

// Reads the path from the item, not from the template object, so a template that failed to load
// can still be chosen. Without a path the dialog stays open and the earlier result is untouched.
void CDlgCreateFormFromTemplateEx::accept()
{
    const QList<QListWidgetItem*> selected = m_pList ? m_pList->selectedItems() : QList<QListWidgetItem*>();
    // With nothing selected, the template the keyboard stands on is taken.
    const QListWidgetItem* chosen = !selected.isEmpty() ? selected.first() : m_pList ? m_pList->currentItem()
                                                                                    : nullptr;
    const QString path = chosen ? chosen->data(Qt::UserRole + 1).toString() : QString();
    if (path.isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Please choose a template, or choose a template file with "
                                            "\"Browse ...\"."));
        if (m_pList)
            m_pList->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_strTemplatePath = path;
    CDialogBase::accept();
}

void CDlgCreateFormFromTemplateEx::OnBrowse()
{
    SFileChooser chooser;
    chooser.parent = this;
    chooser.filters = TemplateFilters();
    QString path;
    if (!BvnPrompts().ChooseOpenFile(chooser, path) || path.isEmpty())
        return;
    m_strTemplatePath = path;
    // Calls the base class directly: this dialog's own accept would replace the browsed path with
    // the list's choice, or complain that nothing is selected.
    CDialogBase::accept();
}

void CDlgCreateFormFromTemplateEx::OnSampleForm()
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty())
        return;
    const QString path = selected.first()->data(Qt::UserRole + 1).toString();
    CPersistentWaitCursor wait;
    // The old preview goes before the form it points to; the reverse order would leave it with a
    // dangling pointer for a moment.
    m_pSamplePreview.reset();
    m_pSampleForm.reset();
    BvnReadReportingFailures(path, [&] {
        auto form = std::make_unique<CFormData>();
        // The file is read afresh, this time into a form, since LoadTemplates passed null for it.
        // What is extracted goes into the same work folder and is removed with the dialog.
        CTemplateFileObj reader;
        if (!m_strWorkFolder.isEmpty())
            reader.SetExtFilesFolder(m_strWorkFolder);
        reader.ReadFile(path, form.get());
        CExportedEditorUtils::GenerateButtonImagesForAllButtons(form.get());
        form->SetSeverSideProcessingReqd(0);
        // The form moves to its member only after the steps above went through, and before the
        // preview takes its address. If the read throws, the local form is freed and both members
        // stay empty.
        m_pSampleForm = std::move(form);
        m_pSamplePreview = std::make_unique<CPreviewControl>(m_pSampleForm.get());
        QString page;
        // The page is opened only when both steps succeed and name one. Otherwise the preview's
        // errors are shown, if it has any; the reading counts as done either way.
        if (m_pSamplePreview->Init() && m_pSamplePreview->GeneratePreview(page) && !page.isEmpty())
            CUtils::OpenWithShell(page);
        else if (!m_pSamplePreview->GetErrors().isEmpty())
            BvnMessageBox(m_pSamplePreview->GetErrors(), EMessageButtons::OK, EMessageIcon::Error, 0, this);
        return true;
    });
}

CDlgSaveAsTemplate::CDlgSaveAsTemplate(QWidget* parent) : CDialogBase(IDD, parent)
{
    RegisterAppcoreStrings();
    setWindowTitle(QStringLiteral("Save As Form Template"));
}

CDlgSaveAsTemplate::~CDlgSaveAsTemplate() = default;

// Copies the texts into the members only; OnInitDialog puts them into the fields, so a later call
// would not show. Null leaves the members as they were.
void CDlgSaveAsTemplate::SetTemplateObject(const CTemplateFileObj* templateObject)
{
    if (!templateObject)
        return;
    m_strDescription = templateObject->GetDescription();
    m_strScreenshotPath = templateObject->GetScreenshotPath();
}

bool CDlgSaveAsTemplate::OnInitDialog()
{
    m_pDescription = new QPlainTextEdit(this);
    // Tab leaves the description for the next field instead of typing a tab character.
    m_pDescription->setTabChangesFocus(true);
    m_pDescription->setObjectName(QString::number(IDC_SAVE_TEMPLATE_DESCRIPTION));
    m_pDescription->setPlainText(m_strDescription);
    m_pScreenshot = new QLineEdit(m_strScreenshotPath, this);
    m_pScreenshot->setObjectName(QString::number(IDC_SCREENSHOT_PATH));
    auto* browse = MakeIdButton(QStringLiteral("Browse ..."), IDC_SCREENSHOT_BROWSE, this);
    m_pFile = new QLineEdit(m_strPathName, this);
    m_pFile->setObjectName(QString::number(IDC_TEMPLATE_FILE_PATH));
    // The path can be changed only through ChooseFile, so a path chosen in this dialog has been
    // through the overwrite question.
    m_pFile->setReadOnly(true);
    auto* choose = MakeIdButton(QStringLiteral("&File ..."), IDC_TEMPLATE_FILE_CHOOSE, this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Description:"), this), 0, 0, Qt::AlignTop);
    grid->addWidget(m_pDescription, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Screenshot:"), this), 1, 0);
    grid->addWidget(m_pScreenshot, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("File name:"), this), 2, 0);
    grid->addWidget(m_pFile, 2, 1);
    grid->addWidget(choose, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 300, 130));

    connect(browse, &QPushButton::clicked, this, [this] { CUtils::BrowseForImageFile(this, m_pScreenshot); });
    connect(choose, &QPushButton::clicked, this, &CDlgSaveAsTemplate::ChooseFile);
    return true;
}

// Starts from the path already shown, if there is one. Cancelling returns false and keeps that
// path; accept relies on the result to tell whether it may go on.
bool CDlgSaveAsTemplate::ChooseFile()
{
    SSaveChooser chooser;
    chooser.parent = this;
    chooser.filters = TemplateFilters();
    chooser.defaultSuffix = QStringLiteral("ftpl");
    chooser.startPath = m_pFile->text();
    chooser.confirmOverwrite = true;
    QString path;
    if (!BvnPrompts().ChooseSaveFile(chooser, path) || path.isEmpty())
        return false;
    m_pFile->setText(path);
    return true;
}

void CDlgSaveAsTemplate::accept()
{
    if (m_pFile->text().isEmpty() && !ChooseFile())
        return;
    // The members change only here, after a file is settled, so a cancelled dialog still returns
    // the values it was given.
    m_strPathName = m_pFile->text();
    m_strDescription = m_pDescription->toPlainText();
    m_strScreenshotPath = m_pScreenshot->text();
    CDialogBase::accept();
}
