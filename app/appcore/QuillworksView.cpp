/*
 * Runs the wizard pane, whose sequencer places the step pages over a hidden page area.
 * OnInitialUpdate replaces the sequencer, shows the first page and, while pages are still to be
 * made, filters the events of the whole application. UpdateTitle then sets m_bPageMakerWaits, a
 * paint of the current page clears it in eventFilter, and PostPageMaker queues CreateNextPage,
 * which makes one page and queues itself again until none is left. The pages belong to the
 * document's container, so the destructor takes them out of the view before the sequencer and the
 * child widgets go.
 */
#include "QuillworksView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "BusyCounter.h"
#include "ColorRef.h"
#include "CommandEvent.h"
#include "FormData.h"
#include "IconTable.h"
#include "Opener.h"
#include "PageContainer.h"
#include "QletButton.h"
#include "QletHyperLink.h"
#include "QuilletPage.h"
#include "QuillworksApp.h"
#include "QuillworksDoc.h"
#include "WizSheetHandler.h"

// A child widget does not fill its background by itself, so the palette colour shows only together
// with autoFillBackground.
void SetViewBackgroundWhite(QWidget* widget)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, Qt::white);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

CXStaticTitle::CXStaticTitle(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Titles are read as HTML, so a literal "<" or "&" has to arrive here escaped.
    setTextFormat(Qt::RichText);
}

void CXStaticTitle::InitTitleStyle()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    QFont title(QStringLiteral("Arial"));
    title.setStyleHint(QFont::SansSerif);
    // Pixels, not points: the height stays 22 whatever the screen's resolution setting.
    title.setPixelSize(kFontHeight);
    title.setWeight(QFont::Normal);
    setFont(title);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, BvnColorFromRef(kTextColor));
    setPalette(colours);
    SetViewBackgroundWhite(this);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

CXStaticImage::CXStaticImage(QWidget* parent) : QLabel(parent)
{
    setFixedSize(kImageSize, kImageSize);
    setAlignment(Qt::AlignCenter);
}

void CXStaticImage::SetImage(unsigned iconId)
{
    // Kept beside the pixmap, which cannot tell which icon it was made from.
    m_nImageId = iconId;
    setPixmap(BvnLoadIcon(iconId).pixmap(kImageSize, kImageSize));
}

void CXStaticImage::SetImageOnWhite(unsigned iconId)
{
    SetViewBackgroundWhite(this);
    SetImage(iconId);
}

CQuillworksView::CQuillworksView(CQuillworksDoc* document, QWidget* parent)
    : QWidget(parent), m_pDocument(document)
{
    setObjectName(QString::number(IDD));
    SetViewBackgroundWhite(this);
    m_pPicture = new CXStaticImage(this);
    m_pPicture->setObjectName(QString::number(IDC_PICTURE));
    m_pTitle = new CXStaticTitle(QString(), this);
    m_pTitle->setObjectName(QString::number(IDC_TITLE));
    m_pPageArea = new QWidget(this);
    m_pPageArea->setObjectName(QString::number(IDC_PAGE_AREA));
    m_pPageArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Hidden, but it still marks where the pages go.
    QSizePolicy keep = m_pPageArea->sizePolicy();
    // A hidden widget normally gives up its place in the layout. Retained, it still gets a
    // geometry, whose top GetPageArea and GetTopPosForPages read.
    keep.setRetainSizeWhenHidden(true);
    m_pPageArea->setSizePolicy(keep);
    m_pPageArea->hide();
    m_pHelpLink = new CQletHyperLink(QString(), this);
    m_pHelpLink->setText(QStringLiteral("Click here for help on this page"));
    m_pHelpLink->setObjectName(QString::number(IDC_HELP_LINK));
    m_pHelpLink->SetBackgroundColor(0xFFFFFF);
    COpener::HideWithoutHelpSite(m_pHelpLink);
    m_pBack = new CQletButton(QStringLiteral("<< &Back"), this);
    m_pBack->setObjectName(QString::number(IDC_BACK));
    m_pNext = new CQletButton(QStringLiteral("&Next >>"), this);
    m_pNext->setObjectName(QString::number(IDC_NEXT));
    for (CQletButton* button : {m_pBack, m_pNext})
        button->setFixedSize(88, 28);

    auto* header = new QHBoxLayout;
    header->addWidget(m_pPicture);
    header->addWidget(m_pTitle, 1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_pHelpLink);
    footer->addStretch(1);
    footer->addWidget(m_pBack);
    footer->addWidget(m_pNext);
    auto* layout = new QVBoxLayout(this);
    // The right margin also bounds the pages: GetPageArea ends at the right edge of Next, 12
    // pixels inside the view.
    layout->setContentsMargins(0, 4, 12, 10);
    layout->setSpacing(kButtonGap);
    layout->addLayout(header);
    // The only stretch in the column, so the page area takes all spare height and the header and
    // footer keep theirs.
    layout->addWidget(m_pPageArea, 1);
    layout->addLayout(footer);

    connect(m_pNext, &QPushButton::clicked, this, &CQuillworksView::OnNext);
    connect(m_pBack, &QPushButton::clicked, this, &CQuillworksView::OnBack);
    if (m_pDocument)
        m_pDocument->AddView(this);
}

CQuillworksView::~CQuillworksView()
{
    // Pairs with AddView in the constructor; the document only borrows the view and must not keep
    // a pointer to it.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    // The pages belong to the document's page container: their windows leave
    // the view before it goes, and they forget the step list.
    for (int i = 0; m_pSequencer && i < m_pSequencer->GetPageCount(); ++i) {
        CAbstractPage* page = m_pSequencer->GetPage(i);
        page->SetPageEventSink(nullptr);
        // QWidget's destructor deletes the children it still has, which would destroy pages the
        // container owns. Only windows that are children of this view are taken out; a page placed
        // elsewhere stays where it is.
        if (auto* widget = dynamic_cast<QWidget*>(page); widget && widget->parent() == this) {
            widget->hide();
            widget->setParent(nullptr);
        }
    }
    ReleaseSequencer();
}

// Can run again on the same view, since the old sequencer is released first. The order matters:
// the pages are added, the layout is settled so that GetPageArea gives real positions, and only
// then is the first page made.
void CQuillworksView::OnInitialUpdate()
{
    m_pPicture->SetImageOnWhite(kInitialImage);
    m_pTitle->InitTitleStyle();
    ReleaseSequencer();
    {
        CPersistentWaitCursor wait;
        m_pSequencer = new CWizSheetHandler(this, m_pDocument ? m_pDocument->GetFormData() : nullptr);
        AddPagesToSequencer(m_pSequencer);
        // The page area must be known before the pages are placed in it.
        if (layout())
            layout()->activate();
        m_pSequencer->CreateFirstPage();
        // The filter sits on the application because paints also go to the widgets inside a page,
        // which a filter on the page alone would not see. It sees every event of the program, so
        // it is installed only while pages are left to make.
        if (HasPagesToCreate())
            qApp->installEventFilter(this);
        // Sent after the first page exists, so a receiver can ask for the current page at once.
        emit SequencerChanged(m_pSequencer);
    }
    LayoutPages();
}

void CQuillworksView::ReleaseSequencer()
{
    // Stops a CreateNextPage that is already queued: it finds the flag set and returns without
    // touching the new sequencer before its page has painted.
    m_bPageMakerWaits = true;
    // A view destroyed at program end may outlive the application object, so the instance is
    // checked. Removing a filter that was not installed does nothing.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (!m_pSequencer)
        return;
    delete m_pSequencer;
    // Cleared before the signal, so a receiver that calls GetSequencer gets null and not the
    // deleted object.
    m_pSequencer = nullptr;
    emit SequencerChanged(nullptr);
}

void CQuillworksView::AddPagesToSequencer(CWizSheetHandler*) {}

bool CQuillworksView::HasPagesToCreate() const
{
    // Goes through the virtual method, so a derived view that changes the order also decides when
    // the work is done.
    return NextPageToCreate() >= 0;
}

int CQuillworksView::NextPageToCreate() const
{
    return m_pSequencer ? m_pSequencer->GetNextPageToCreate() : -1;
}

// At most one call is queued at a time. The flag is cleared before CreateNextPage runs, because
// that method posts the next call itself. With the view as context object, Qt drops the call if
// the view is destroyed first.
void CQuillworksView::PostPageMaker()
{
    if (m_bPageMakerPosted)
        return;
    m_bPageMakerPosted = true;
    // Posted, not timed: it comes after what the page's paint posted.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bPageMakerPosted = false;
            CreateNextPage();
        },
        Qt::QueuedConnection);
}

void CQuillworksView::CreateNextPage()
{
    // A page was shown after this call was posted. The event filter is still installed, so the
    // paint of that page posts a new call and nothing is lost.
    if (m_bPageMakerWaits)
        return;
    // Making a step out of sight leaves the keyboard where the user has it
    // (typing into the step shown goes on there).
    const QPointer<QWidget> focused = QApplication::focusWidget();
    if (m_pSequencer) {
        // The drawing step made out of sight (it gives a form without pages
        // its first page, the only step whose making changes the project)
        // is no change of the user's; it is made first, and the project is
        // compared from then on.
        const int index = NextPageToCreate();
        // The index is fixed before the page is made, as NextPageToCreate answers differently once
        // the page exists.
        const auto make = [this, index] { m_pSequencer->CreatePage(index); };
        if (m_pDocument && index == CQuilletPageContainer::kDrawFormIndex) {
            // The step shown first counts as seen in the project as opened,
            // as it is once it is left.
            if (m_pDocument->WantsOpenedText())
                if (auto* shown = dynamic_cast<CQuilletPage*>(m_pSequencer->GetCurrentPage()))
                    shown->MarkVisited();
            m_pDocument->MakeOutOfSight(make);
        } else {
            make();
        }
    }
    // The QPointer turns null if making the page deleted the focused widget. Focus is given back
    // only when it really moved and the widget can still be seen.
    if (focused && QApplication::focusWidget() != focused && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    if (HasPagesToCreate())
        PostPageMaker();
    else
        qApp->removeEventFilter(this);
}

// Runs before the widget handles its paint, so the page maker is posted and not called: the paint
// is finished first. The cheap tests stand in front because all events of the program pass here,
// and the base's result lets them go on to their receivers.
bool CQuillworksView::eventFilter(QObject* watched, QEvent* event)
{
    // The page the user moved to paints before the next page is created.
    if (event->type() == QEvent::Paint && m_bPageMakerWaits && watched->isWidgetType() && m_pSequencer) {
        auto* page = dynamic_cast<QWidget*>(m_pSequencer->GetCurrentPage());
        auto* painted = static_cast<QWidget*>(watched);
        // A paint of an edit inside the current page counts, one of the title or of Next does not.
        if (page && (painted == page || page->isAncestorOf(painted)) && HasPagesToCreate()) {
            m_bPageMakerWaits = false;
            PostPageMaker();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Lets the drawing step jump the queue while it is in the list, enabled and not yet made. Once it
// is made, or if it is disabled, the sequencer's own order applies, so the answer still reaches -1
// in the end.
int CFormMakerView::NextPageToCreate() const
{
    CWizSheetHandler* sequencer = GetSequencer();
    const int drawing = CQuilletPageContainer::kDrawFormIndex;
    if (sequencer && drawing < sequencer->GetPageCount() && !sequencer->IsPageCreated(drawing) &&
        sequencer->GetPage(drawing)->IsPageEnabled())
        return drawing;
    return CQuillworksView::NextPageToCreate();
}

void CFormMakerView::AddPagesToSequencer(CWizSheetHandler* sequencer)
{
    // Without a document or container the sequencer stays empty and the view shows no steps.
    if (GetDocument() && GetDocument()->GetPageContainer())
        GetDocument()->GetPageContainer()->AddPagesTo(*sequencer);
}

// Takes the top from the hidden area and the right and bottom from Next. With the 88 by 28 button
// at x 700, y 500, the area runs from 0 to 788 and ends at 490, kButtonGap above the button.
// Adding x and width avoids QRect::right(), which would give 787.
CRect CQuillworksView::GetPageArea() const
{
    const QRect next = m_pNext->geometry();
    return CRect(0, m_pPageArea->geometry().top(), next.x() + next.width(), next.top() - kButtonGap);
}

void CQuillworksView::LayoutPages()
{
    if (m_pSequencer)
        m_pSequencer->ResizePages(GetPageArea());
}

void CQuillworksView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // LayoutPages reads the positions of the page area and of Next, so pending layout changes are
    // settled first.
    if (layout())
        layout()->activate();
    LayoutPages();
}

void CQuillworksView::OnNext()
{
    if (!m_pSequencer)
        return;
    m_pSequencer->OnNext();
    // Sent whether or not the sequencer changed the page; the null sender singles out no view.
    if (m_pDocument)
        m_pDocument->UpdateAllViews(nullptr, HINT_UPDATE);
}

void CQuillworksView::OnBack()
{
    if (!m_pSequencer)
        return;
    m_pSequencer->OnBack();
    if (m_pDocument)
        m_pDocument->UpdateAllViews(nullptr, HINT_UPDATE);
}

// The result tells whether the current page names a help page; an empty name counts as none.
bool CQuillworksView::ShowCurrentPageHelp()
{
    QString help;
    if (!m_pSequencer || !m_pSequencer->GetCurrentPageHelpFileName(help) || help.isEmpty())
        return false;
    if (CQuillworksApp* app = CQuillworksApp::GetApp())
        app->WinHelp(help, 1);
    return true;
}

void CQuillworksView::customEvent(QEvent* event)
{
    // The type is tested first, as the cast holds only for a CCommandEvent. Commands with another
    // id go on to the base.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_HELP_LINK) {
        ShowCurrentPageHelp();
        event->accept();
        return;
    }
    QWidget::customEvent(event);
}

void CQuillworksView::OnUpdate(IDocumentView*, qintptr hint, QObject*)
{
    if (!m_pSequencer)
        return;
    // Only these two hints concern the steps; others, such as the HINT_UPDATE sent by OnNext and
    // OnBack, pass without effect.
    if (hint == HINT_STORE_CURRENT_PAGE)
        m_pSequencer->SaveCurrentPage();
    else if (hint == HINT_FIRST_ENABLED_PAGE)
        m_pSequencer->RestartAtFirstEnabledPage();
}

bool CQuillworksView::CanStoreShownBoxes()
{
    // With no sequencer there is no page that could object.
    return !m_pSequencer || m_pSequencer->CanStoreCurrentPage();
}

QWidget* CQuillworksView::GetUIHandle()
{
    return this;
}

void CQuillworksView::GetTopPosForPages(int* x, int* y)
{
    *x = 0;
    *y = m_pPageArea->geometry().top();
}

void CQuillworksView::DisableNextButton()
{
    m_pNext->setEnabled(false);
}

void CQuillworksView::DisableBackButton()
{
    m_pBack->setEnabled(false);
}

void CQuillworksView::EnableBackButton()
{
    m_pBack->setEnabled(true);
}

void CQuillworksView::EnableNextButton()
{
    m_pNext->setEnabled(true);
}

QPushButton* CQuillworksView::GetButton(EButtonType)
{
    // Null for each type; the buttons are switched through the enable and disable methods.
    return nullptr;
}

void CQuillworksView::UpdateTitle(unsigned iconBitmapId, const QString& title)
{
    // A page is being shown: the pages still to create wait for its paint.
    m_bPageMakerWaits = true;
    // An id of 0 or an empty title keeps what the previous page showed.
    if (iconBitmapId)
        m_pPicture->SetImage(iconBitmapId);
    if (!title.isEmpty())
        m_pTitle->setText(title);
}
