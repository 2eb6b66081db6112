/*
 * Drives the window around a set of wizard pages, while CWizSheetHandler decides which page is
 * current. Pages are added first; the first show then builds the controls, creates the pages and
 * the step list, and sizes the window. Clicks on Back, Next and Finish go to the handler, and the
 * CWizsheetUIInterface methods set the buttons, the caption and the place of the pages in return.
 * The hidden page area label is the measure for where pages lie, so its geometry must be kept up
 * to date by the layout.
 */
#include "DlgGenericWizard.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcutEvent>

#include "GenericWizardPage.h"
#include "PromptService.h"
#include "WizSheetHandler.h"
#include "WizStepView.h"
#include "WizWindowGeometry.h"

namespace {
QPushButton* MakeWizardButton(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    // The numeric id serves as the object name, by which the button can be found among the
    // dialog's children.
    button->setObjectName(QString::number(id));
    button->setMinimumSize(DluToPixelsX(50), DluToPixelsY(14));
    return button;
}
} // namespace

CDlgGenericWizard::CDlgGenericWizard(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_strTitle(title),
      m_pSheetHandler(std::make_unique<CWizSheetHandler>(this, nullptr))
{
    setObjectName(QString::number(IDD));
}

CDlgGenericWizard::~CDlgGenericWizard()
{
    // The pages belong to the caller: they leave with their windows hidden and
    // no longer report to the step list that goes with the dialog.
    for (const QPointer<CGenericWizardPage>& page : std::as_const(m_arrPages)) {
        // The guarded pointer turns null when the caller has destroyed a page early, and such a
        // page is skipped.
        if (!page)
            continue;
        page->SetPageEventSink(nullptr);
        // QWidget's destructor deletes its children, so a page left under the dialog would be
        // destroyed here although the caller owns it. A page that has another parent stays where
        // it is.
        if (page->parentWidget() == this) {
            page->hide();
            page->setParent(nullptr);
        }
    }
}

void CDlgGenericWizard::AddPage(CGenericWizardPage* page)
{
    if (!page)
        return;
    m_pSheetHandler->AddPage(page);
    // The second list is for the destructor, which hands the pages back.
    m_arrPages.append(page);
}

QString CDlgGenericWizard::GetPageEnabledStates() const
{
    return m_pSheetHandler ? m_pSheetHandler->GetPageEnabledStates() : QString();
}

int CDlgGenericWizard::DoModal()
{
    return BvnPrompts().RunModal(this);
}

void CDlgGenericWizard::setVisible(bool visible)
{
    // Initialising before the base class shows the window means it first appears with its controls
    // and final size. The flag is set first, so a nested show during OnInitDialog does not
    // initialise twice.
    if (visible && !m_bInitialized) {
        m_bInitialized = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
    if (visible && m_bCentreWhenShown) {
        m_bCentreWhenShown = false;
        CentreWindowOnOwner(this);
    }
}

void CDlgGenericWizard::BuildControls()
{
    // Only a placeholder that reserves the column; OnInitDialog puts the real step list in its
    // place.
    m_pStepsArea = new QLabel(QStringLiteral("steps"), this);
    m_pStepsArea->setObjectName(QString::number(IDC_STEPS_AREA));
    m_pStepsArea->setFrameShape(QFrame::Box);
    m_pStepsArea->setFixedWidth(DluToPixelsX(136));
    m_pStepsArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    m_pPageArea = new QLabel(QStringLiteral("Static"), this);
    m_pPageArea->setObjectName(QString::number(IDC_PAGE_AREA));
    m_pPageArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QSizePolicy pagePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The pages lie where the page area is, so it keeps its place hidden.
    pagePolicy.setRetainSizeWhenHidden(true);
    m_pPageArea->setSizePolicy(pagePolicy);

    // Back and Next keep their access keys on every page (Alt+B, Alt+N).
    m_pBtnBack = MakeWizardButton(this, IDC_BUTTON_BACK, QStringLiteral("<< &Back"));
    m_pBtnNext = MakeWizardButton(this, IDC_BUTTON_NEXT, QStringLiteral("&Next >>"));
    m_pBtnNext->setDefault(true);
    m_pBtnFinish = MakeWizardButton(this, IDC_BUTTON_FINISH, QStringLiteral("Finish"));
    m_pBtnCancel = MakeWizardButton(this, IDC_BUTTON_CANCEL, QStringLiteral("Cancel"));
    for (QPushButton* button : {m_pBtnBack, m_pBtnNext, m_pBtnFinish, m_pBtnCancel})
        button->installEventFilter(this);
    // Finish waits for the last page (DisableNextButton enables it).
    m_pBtnFinish->setEnabled(false);
    connect(m_pBtnBack, &QPushButton::clicked, this, &CDlgGenericWizard::OnBack);
    connect(m_pBtnNext, &QPushButton::clicked, this, &CDlgGenericWizard::OnNext);
    connect(m_pBtnFinish, &QPushButton::clicked, this, &CDlgGenericWizard::OnFinish);
    // Cancel goes straight to the dialog without asking the handler, unlike the other three
    // buttons.
    connect(m_pBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons keep their distance from the bottom-right corner; the step
    // list keeps its top-left corner and grows downward; the pages take the
    // rest.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch(1);
    buttons->addWidget(m_pBtnBack);
    buttons->addSpacing(DluToPixelsX(1));
    buttons->addWidget(m_pBtnNext);
    buttons->addWidget(m_pBtnFinish);
    buttons->addSpacing(DluToPixelsX(11));
    buttons->addWidget(m_pBtnCancel);

    auto* right = new QVBoxLayout;
    right->setSpacing(DluToPixelsY(4));
    right->addWidget(m_pPageArea, 1);
    right->addLayout(buttons);

    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(DluToPixelsX(7), DluToPixelsY(7), DluToPixelsX(7), DluToPixelsY(7));
    main->setSpacing(DluToPixelsX(4));
    main->addWidget(m_pStepsArea);
    main->addLayout(right, 1);

    const QSize templateSize(DluToPixelsX(429), DluToPixelsY(174));
    setMinimumSize(templateSize);
    resize(templateSize);
    // Computes the geometry now, while the window is still hidden, since later steps read the
    // widths and positions of these controls.
    main->activate();
}

bool CDlgGenericWizard::OnInitDialog()
{
    BuildControls();
    // Comes after BuildControls, because GetTopPosForPages gives no position until the page area
    // exists.
    m_pSheetHandler->CreatePages();

    m_pStepView = new CWizStepView(this);
    m_pStepView->setObjectName(QString::number(IDC_STEP_VIEW));
    m_pStepView->setFixedWidth(m_pStepsArea->width());
    m_pStepView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // replaceWidget hands back the old layout item, which the caller must delete. The label itself
    // remains a child of the dialog and is hidden below.
    delete layout()->replaceWidget(m_pStepsArea, m_pStepView);
    layout()->activate();
    m_pStepView->OnInitialUpdate();
    m_pStepView->show();
    // The step list gets its handler before it is asked to create the step buttons.
    m_pStepView->SetSheetHandler(m_pSheetHandler.get());
    m_pStepView->CreateStepButtons();
    m_pStepView->RecalcLayout();

    m_pStepsArea->hide();
    m_pPageArea->hide();

    // Runs before the fitting, so page sizes are measured after the callback has had its turn.
    if (m_pCallback)
        m_pCallback->OnWizardInit(this);

    FitToPages();
    if (CAbstractPage* page = m_pSheetHandler->GetCurrentPage())
        page->GrabFocus();
    return true;
}

void CDlgGenericWizard::FitToPages()
{
    int width = 0, height = 0;
    m_pSheetHandler->GetMaxPageSize(&width, &height);
    // Only growth counts. With a page area of 400 by 200 and a largest page of 450 by 180, dx is
    // 50 and dy is 0, so the window gets 50 wider and keeps its height. The page area is the part
    // that stretches, so it receives the whole gain.
    const int dx = qMax(0, width - m_pPageArea->width());
    const int dy = qMax(0, height - m_pPageArea->height());
    if (dx == 0 && dy == 0)
        return;
    resize(this->width() + dx, this->height() + dy);
    layout()->activate();
    // Centred once shown, when the window's frame is known.
    m_bCentreWhenShown = true;
}

void CDlgGenericWizard::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A resize that arrives before the controls exist has nothing to place.
    if (!m_bInitialized || !m_pPageArea)
        return;
    // The layout has placed the controls already.
    const QRect area = m_pPageArea->geometry();
    const QRect cancel = m_pBtnCancel->geometry();
    // The rectangle is left, top, right, bottom in dialog coordinates. The pages reach to Cancel's
    // right edge and stop short of its top: with Cancel at x 700, y 300 and 75 wide, right is 775
    // and bottom is 290.
    m_pSheetHandler->ResizePages(
        CRect(area.x(), area.y(), cancel.x() + cancel.width(), cancel.y() - kPageBottomGap));
}

void CDlgGenericWizard::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1: {
        QString help;
        // When the page names no help file or the topic cannot be shown, the key goes on to
        // QDialog.
        if (m_pSheetHandler->GetCurrentPageHelpFileName(help) && CGenericWizardPage::ShowHelpTopic(help)) {
            event->accept();
            return;
        }
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return in a box goes on as Next does; it never closes the wizard,
        // which only a click of Finish does.
        if (!event->modifiers() || event->modifiers() == Qt::KeypadModifier) {
            if (m_pBtnNext->isVisible() && m_pBtnNext->isEnabled())
                m_pBtnNext->click();
            // Taken even when Next is disabled, so that QDialog never sees a plain Return and does
            // not look for a default button to press.
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool CDlgGenericWizard::eventFilter(QObject* watched, QEvent* event)
{
    // A button's access key clicks it at once, as the designer's own buttons
    // do: what is typed right after goes to the page it leads to.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous())
        if (auto* button = qobject_cast<QPushButton*>(watched); button && button->parentWidget() == this) {
            button->click();
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

QWidget* CDlgGenericWizard::GetUIHandle()
{
    return this;
}

void CDlgGenericWizard::GetTopPosForPages(int* x, int* y)
{
    // Until the controls are built, x and y keep the values the caller gave them.
    if (!m_pPageArea)
        return;
    *x = m_pPageArea->geometry().x();
    *y = m_pPageArea->geometry().y();
}

void CDlgGenericWizard::DisableNextButton()
{
    // Used for the last page: Finish becomes available as Next goes away.
    m_pBtnFinish->setEnabled(true);
    m_pBtnNext->setEnabled(false);
}

void CDlgGenericWizard::DisableBackButton()
{
    m_pBtnBack->setEnabled(false);
}

void CDlgGenericWizard::EnableBackButton()
{
    m_pBtnBack->setEnabled(true);
}

void CDlgGenericWizard::EnableNextButton()
{
    // Touches Next alone; Finish keeps its present state.
    m_pBtnNext->setEnabled(true);
}

QPushButton* CDlgGenericWizard::GetButton(EButtonType type)
{
    switch (type) {
    case ButtonNext:
        return m_pBtnNext;
    case ButtonBack:
        return m_pBtnBack;
    case ButtonFinish:
        return m_pBtnFinish;
    case ButtonCancel:
        return m_pBtnCancel;
    }
    // Reached only for a value outside the four cases. Before the first show the button pointers
    // themselves are still null.
    return nullptr;
}

void CDlgGenericWizard::UpdateTitle(unsigned, const QString& title)
{
    // The title "Upload" with the page "Server" gives "Upload : Server". The bitmap id is not used
    // here.
    setWindowTitle(m_strTitle + QStringLiteral(" : ") + title);
}

void CDlgGenericWizard::OnBack()
{
    m_pSheetHandler->OnBack();
}

void CDlgGenericWizard::OnNext()
{
    m_pSheetHandler->OnNext();
}

void CDlgGenericWizard::OnFinish()
{
    // When the handler refuses, the wizard stays open on its page.
    if (m_pSheetHandler->OnFinish())
        accept();
}
