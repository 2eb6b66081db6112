#include "DlgDataView.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "AllocatorSetup.h"
#include "DataFileRows.h"
#include "DetailViewMaker.h"
#include "FormData.h"
#include "FormLocale.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "StringArrayEx.h"
#include "Utils.h"
#include "VirtualGridCtrl.h"

// The detail page's viewer: shows local files only. Nothing is fetched
// from the network and no script runs; a clicked link is only reported.
class CDataViewBrowser : public QTextBrowser
{
public:
    explicit CDataViewBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = source().resolved(name);
        if (!url.isLocalFile())
            return QVariant();
        const QString path = url.toLocalFile();
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
            QString text;
            return CUtils::ReadFileToString(path, text) ? QVariant(text) : QVariant();
        }
        return QTextBrowser::loadResource(type, url);
    }
};

// The rows of the data files as the grid shows and sorts them: a cell
// that lists uploads gives the names the visitors gave them (the detail
// page links the stored files).
class CShownRows : public IGridRowSource
{
public:
    explicit CShownRows(const CDataFileRows& rows) : m_rows(rows) {}
    int GetRecordCount() const override { return m_rows.GetRecordCount(); }
    QStringList GetRecord(int record) const override
    {
        QStringList fields = m_rows.GetRecord(record);
        for (QString& field : fields)
            field = CDetailViewMaker::VisitorFileNames(field);
        return fields;
    }
    void ReadColumn(int column, const std::function<void(int, const QString&)>& take) const override
    {
        m_rows.ReadColumn(column, [&take](int record, const QString& text) {
            take(record, CDetailViewMaker::VisitorFileNames(text));
        });
    }

private:
    const CDataFileRows& m_rows;
};

namespace {
// Restores the cursor however the wait ends.
class CWaitCursor
{
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// The widest a column grows to show its longest value; the last column
// still takes the rest of the window.
constexpr int kMostColumnWidth = 320;
// The submissions measured for the widths: enough to show the values, few
// enough to keep a large download quick.
constexpr int kMeasuredRows = 1000;
} // namespace

CDlgDataView::CDlgDataView(const CStringArrayEx& dataFiles, const QString& attachmentsFolder, CFormData* form,
                           QWidget* parent)
    : CDialogBase(IDD, parent), m_dataFiles(dataFiles), m_strAttachmentsFolder(attachmentsFolder),
      m_pForm(form), m_pGrid(new CVirtualGridCtrl), m_pRows(new CDataFileRows),
      m_pShownRows(new CShownRows(*m_pRows))
{
    setWindowTitle(QStringLiteral("Form submission data"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
}

CDlgDataView::~CDlgDataView()
{
    DeletePages();
    delete m_pGrid;
    delete m_pShownRows;
    delete m_pRows;
    // What the rows of a large download took goes back to the system with
    // the window.
    BvnGiveBackFreeMemory();
}

void CDlgDataView::BuildControls()
{
    m_pCopy = new QPushButton(QStringLiteral("C&opy Row"), this);
    m_pCopy->setObjectName(QString::number(IDC_COPY));
    m_pCopy->setAutoDefault(false);

    // The view area holds the grid and the browser in one place; one of
    // them shows.
    auto* viewArea = new QWidget(this);
    viewArea->setObjectName(QString::number(IDC_VIEW_PLACEHOLDER));
    auto* viewLayout = new QGridLayout(viewArea);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    m_pBrowser = new CDataViewBrowser(viewArea);
    m_pBrowser->setObjectName(QString::number(IDC_BROWSER));
    m_pGrid->Create(QRect(0, 0, 1, 1), viewArea, IDC_GRID,
                    CGridCtrl::kStyleChild | CGridCtrl::kStyleVisible | CGridCtrl::kStyleTabStop);
    viewLayout->addWidget(m_pGrid, 0, 0);
    m_pGrid->horizontalHeader()->setStretchLastSection(true);
    viewLayout->addWidget(m_pBrowser, 0, 0);
    m_pBrowser->hide();

    m_pTabs = new QTabBar(this);
    m_pTabs->setObjectName(QString::number(IDC_TABS));
    m_pTabs->setShape(QTabBar::RoundedSouth);
    m_pTabs->addTab(QStringLiteral("Grid View"));
    m_pTabs->addTab(QStringLiteral("Detail View"));
    m_pTabs->setCurrentIndex(kGridView);

    m_pClose = new QPushButton(QStringLiteral("&Close"), this);
    m_pClose->setObjectName(QString::number(IDC_CLOSE));
    m_pClose->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_pCopy);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pTabs);
    bottom->addStretch(1);
    bottom->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(viewArea, 1);
    layout->addLayout(bottom);
    resize(650, 340);

    connect(m_pTabs, &QTabBar::currentChanged, this, &CDlgDataView::OnTabChanged);
    connect(m_pGrid, &CVirtualGridCtrl::GridDoubleClicked, this, [this] { OnGridDoubleClick(); });
    connect(m_pCopy, &QPushButton::clicked, this, &CDlgDataView::OnCopy);
    connect(m_pClose, &QPushButton::clicked, this, &CDlgDataView::OnClose);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        bool cancel = false;
        OnBeforeNavigate(url, cancel);
    });
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this] { OnNavigateComplete(); });
}

bool CDlgDataView::OnInitDialog()
{
    CDialogBase::OnInitDialog();
    BuildControls();
    LoadRecords();
    // The keys of the whole window pass here first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    m_bRestorePlacement = true;
    return true;
}

void CDlgDataView::LoadRecords()
{
    const CWaitCursor wait;
    // Neither sorting nor painting while the rows are found.
    m_pGrid->SetHeaderSort(false);
    m_pGrid->setUpdatesEnabled(false);
    m_pGrid->SetRowSource(nullptr, QStringList());
    m_pRows->Open(m_dataFiles);
    QStringList headings;
    for (const QString& heading : m_pRows->GetHeadings())
        headings.append(CDetailViewMaker::DisplayHeading(m_pForm, heading));
    m_pGrid->SetRowSource(m_pShownRows, headings);
    // Measured on the first rows, so that their values show uncut.
    m_pGrid->AutoSizeColumns(CGridCtrl::kAutoSizeBoth, kMostColumnWidth, kMeasuredRows);
    m_pGrid->setUpdatesEnabled(true);
    m_pGrid->SetHeaderSort(true);
    // The visitors' numbers sort as the form reads them: "1.500" is 1500 in
    // German, "12,5" a number.
    if (const CLocaleInfo* locale = m_pForm ? m_pForm->GetLocaleInfoW() : nullptr)
        m_pGrid->SetNumberReader([locale](QStringView text, double& value) {
            return locale->ReadNumber(text.toString(), &value);
        });
    if (m_pGrid->GetRowCount() > 1) {
        m_pGrid->SetSelectedRange(1, 0, 1, m_pGrid->GetColumnCount() - 1, false, true);
        m_pGrid->SetFocusCell(1, 0);
    }
}

CDlgDataView::EViewMode CDlgDataView::GetViewMode() const
{
    return m_pTabs != nullptr && m_pTabs->currentIndex() == kDetailView ? kDetailView : kGridView;
}

void CDlgDataView::OnTabChanged(int)
{
    if (GetViewMode() == kDetailView)
        ShowDetailView();
    else
        ShowGridView();
}

void CDlgDataView::OnGridDoubleClick()
{
    {
        // The strip tells nothing of a change made here.
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentIndex(kDetailView);
    }
    ShowDetailView();
}

void CDlgDataView::ShowGridView()
{
    if (m_pBrowser != nullptr)
        m_pBrowser->hide();
    m_pGrid->show();
    if (m_pCopy != nullptr)
        m_pCopy->setText(QStringLiteral("C&opy Row"));
}

void CDlgDataView::ShowDetailView()
{
    const CWaitCursor wait;
    if (m_pBrowser == nullptr)
        return;
    const CCellID focus = m_pGrid->GetFocusCell();
    if (!focus.IsValid())
        return;
    // Rows may have been sorted: the focus row tells its record's number.
    const int number = int(m_pGrid->GetItemData(focus.row, 0));
    if (number < 1)
        return;
    // The submission is read from its file again.
    const CStringArrayEx heading(m_pRows->GetHeadings());
    const CStringArrayEx record(m_pRows->GetRecord(number - 1));
    CDetailViewMaker maker(m_strAttachmentsFolder, m_pForm);
    QString pagePath;
    if (maker.MakeDetailPage(heading, record, pagePath))
        m_pagePaths.append(pagePath);
    m_pGrid->hide();
    Navigate(pagePath);
    m_pBrowser->show();
    m_pCopy->setText(QStringLiteral("C&opy Details"));
}

void CDlgDataView::Navigate(const QString& pagePath)
{
    m_nOwnNavigation = 1;
    const QUrl url = QUrl::fromLocalFile(pagePath);
    bool cancel = false;
    OnBeforeNavigate(url, cancel);
    if (cancel)
        return;
    if (m_pBrowser->source() == url)
        m_pBrowser->reload();
    else
        m_pBrowser->setSource(url, QTextDocument::HtmlResource);
    OnNavigateComplete();
}

void CDlgDataView::OnBeforeNavigate(const QUrl& url, bool& cancel)
{
    if (m_nOwnNavigation != 0)
        return;
    OpenLink(url);
    cancel = true;
}

void CDlgDataView::OnNavigateComplete()
{
    m_nOwnNavigation = 0;
}

void CDlgDataView::OpenLink(const QUrl& url)
{
    const CWaitCursor wait;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        COpener::OpenAddress(url.toString());
        return;
    }
    // The page links attachments by their local paths; only files inside
    // the attachments folder are opened.
    const QString path = url.isLocalFile() ? url.toLocalFile() : (scheme.isEmpty() ? url.path() : QString());
    if (!path.isEmpty() && !m_strAttachmentsFolder.isEmpty() &&
        CDetailViewMaker::IsInsideFolder(m_strAttachmentsFolder, path))
        COpener::OpenLocalPath(path);
}

void CDlgDataView::OnCopy()
{
    if (GetViewMode() == kDetailView) {
        auto* data = new QMimeData;
        data->setHtml(m_pBrowser->toHtml());
        data->setText(m_pBrowser->toPlainText());
        QGuiApplication::clipboard()->setMimeData(data);
    } else {
        m_pGrid->OnEditCopy();
    }
}

void CDlgDataView::DeletePages()
{
    for (const QString& path : std::as_const(m_pagePaths))
        CUtils::RemoveFile(path);
    m_pagePaths.clear();
}

void CDlgDataView::BeforeClosing()
{
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
    DeletePages();
    // A large download's rows are not held a moment longer than shown.
    m_pGrid->SetRowSource(nullptr, QStringList());
    m_pRows->Close();
}

void CDlgDataView::OnClose()
{
    BeforeClosing();
    done(IDOK);
}

void CDlgDataView::reject()
{
    BeforeClosing();
    CDialogBase::reject();
}

bool CDlgDataView::HandleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_F1:
        if (event->type() == QEvent::KeyPress)
            COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
        return true;
    default:
        return false;
    }
}

bool CDlgDataView::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return CDialogBase::eventFilter(watched, event);
}

void CDlgDataView::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event))
        CDialogBase::keyPressEvent(event);
}

void CDlgDataView::showEvent(QShowEvent* event)
{
    CDialogBase::showEvent(event);
    // The placement is the outer frame: restored once the window has one.
    if (m_bRestorePlacement) {
        m_bRestorePlacement = false;
        CUtils::RestoreWindowPlacement(this, QString::fromLatin1(kPlacementKey), true);
    }
}
