/*
 * Runs a property dialog whose tab pages build their controls only when first selected. Loading
 * hands the element to every page, but an unbuilt page just keeps the pointer and fills itself on
 * its first activation. A control's change goes through ApplyChange, which saves the page and has
 * the dialog redraw the canvas, while a loading flag keeps a page's own filling from being written
 * back. Leaving a tab saves it, and saving the dialog writes the pages built so far.
 */
#include "PropsDlgTabbed.h"
#include "ControlNames.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "PromptService.h"
#include "Utils.h"

// --- a page ---

CPropsPageBase::CPropsPageBase(int templateId, const QString& caption, const QSize& size, CFormData* document,
                               IValidationErrorHandler* handler)
    : m_templateId(templateId), m_size(size), m_document(document), m_errorHandler(handler)
{
    setObjectName(QString::number(templateId));
    setWindowTitle(caption);
}

CPropsPageBase::~CPropsPageBase() = default;

bool CPropsPageBase::Validate(IValidationErrorHandler*)
{
    return true;
}

bool CPropsPageBase::Load(CFormElement*)
{
    return true;
}

bool CPropsPageBase::Save(CFormElement*)
{
    return true;
}

bool CPropsPageBase::OnSetActive()
{
    if (!m_created) {
        OnInitDialog();
        BvnNameControlsByTheirLabels(this);
        // Raised only after the controls exist, because SetElementAndLoad, OnKillActive and the
        // dialog's Save take it as leave to use them.
        m_created = true;
        // Controls made while the page is already on screen start hidden;
        // they show as the page's own children would have.
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow() && !control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                control->show();
    }
    // Each activation loads again, so the page picks up what another page has changed in the
    // shared element.
    if (m_element)
        LoadPage();
    return true;
}

bool CPropsPageBase::OnKillActive()
{
    if (m_created && m_element)
        Save(m_element);
    return true;
}

void CPropsPageBase::SetElementAndLoad(CFormElement* element)
{
    m_element = element;
    if (m_created)
        LoadPage();
}

void CPropsPageBase::ApplyChange()
{
    if (m_loading || !m_parent)
        return;
    // The element is not checked here, so a Save override has to cope with null.
    Save(m_element);
    m_parent->OnUpdate();
}

void CPropsPageBase::OnInitDialog() {}

void CPropsPageBase::LoadPage()
{
    // Filling the controls can fire their change signals; without the flag ApplyChange would save
    // a half-filled page over the element.
    m_loading = true;
    Load(m_element);
    m_loading = false;
}

// --- the dialog ---

CPropsDlgTabbed::CPropsDlgTabbed(CFormData* document, IValidationErrorHandler* handler, QWidget* parent)
    : CFormElementPropertyDlg(IDD, handler, parent), m_document(document)
{
}

CPropsDlgTabbed::CPropsDlgTabbed(int templateId, int placeholderId, const QString& closeText,
                                 CFormData* document, IValidationErrorHandler* handler, QWidget* parent)
    : CFormElementPropertyDlg(templateId, handler, parent), m_placeholderId(placeholderId),
      m_closeText(closeText), m_document(document)
{
}

CPropsDlgTabbed::~CPropsDlgTabbed()
{
    // The pages go last first, without activating the others as they go.
    if (m_sheet)
        disconnect(m_sheet, nullptr, this, nullptr);
    // Deleting a page also takes its tab out of the sheet, so counting down keeps the remaining
    // indices valid.
    for (int i = GetPageCount() - 1; i >= 0; --i)
        delete GetPage(i);
}

// Gives 0 until OnInitDialog has made the sheet, which turns the loops over the pages into no-ops
// before that.
int CPropsDlgTabbed::GetPageCount() const
{
    return m_sheet ? m_sheet->count() : 0;
}

CPropsPageBase* CPropsDlgTabbed::GetPage(int index) const
{
    return m_sheet ? qobject_cast<CPropsPageBase*>(m_sheet->widget(index)) : nullptr;
}

void CPropsDlgTabbed::AddPages(QTabWidget*) {}

void CPropsDlgTabbed::ConnectPages()
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropsPageBase* page = GetPage(i))
            page->SetParentDlg(this);
}

QString CPropsDlgTabbed::GetTitle()
{
    return QString();
}

bool CPropsDlgTabbed::Validate()
{
    // Unlike Save, this also asks pages that were never shown, so an override must not rely on its
    // controls existing.
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropsPageBase* page = GetPage(i); page && !page->Validate(GetErrorHandler()))
            return false;
    return true;
}

bool CPropsDlgTabbed::Load(CFormElement* element)
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropsPageBase* page = GetPage(i))
            page->SetElementAndLoad(element);
    FitSheetToPages();
    return true;
}

bool CPropsDlgTabbed::Save(CFormElement* element, CVisualFormElement*)
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropsPageBase* page = GetPage(i); page && page->IsCreated())
            page->Save(element);
    return true;
}

void CPropsDlgTabbed::OnUpdate()
{
    Redraw();
}

void CPropsDlgTabbed::OnInitDialog()
{
    setWindowTitle(QStringLiteral("Properties"));
    if (const QString title = GetTitle(); !title.isEmpty())
        setWindowTitle(title);
    m_placeholder = new QLabel(this);
    m_placeholder->setObjectName(QString::number(m_placeholderId));
    m_placeholder->setGeometry(10, 10, 100, 20);
    m_close = new QPushButton(m_closeText, this);
    m_close->setObjectName(QString::number(IDOK));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    m_sheet = new QTabWidget(this);
    AddPages(m_sheet);
    // The sheet holds its largest page below its row of tabs.
    QSize pages(0, 0);
    // Width and height grow separately: pages of 340x380 and 300x420 give 340x420, and with a tab
    // row 24 high the sheet becomes 348x452.
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropsPageBase* page = GetPage(i))
            pages = pages.expandedTo(page->GetPageSize());
    const int tabs = m_sheet->tabBar()->sizeHint().height();
    m_sheet->resize(pages.width() + 8, pages.height() + tabs + 8);
    CUtils::ShowAtPlaceholder(this, m_placeholder, m_sheet, false);
    ConnectPages();
    PlaceSheetAndButton();

    // Connected only now because adding the first tab already changes the current index, which
    // would activate a page before ConnectPages gave it its parent. The first page is therefore
    // activated by hand.
    connect(m_sheet, &QTabWidget::currentChanged, this, &CPropsDlgTabbed::OnTabChanged);
    OnTabChanged(m_sheet->currentIndex());
}

void CPropsDlgTabbed::PlaceSheetAndButton()
{
    const QRect sheet = m_sheet->geometry();
    const QSize button = m_close->sizeHint();
    // For a sheet of 348x452 at (10, 10) and a button of 75x24, the button lands at (278, 462) and
    // the dialog becomes 368x526.
    m_close->setGeometry(sheet.x() + sheet.width() - 5 - button.width(), sheet.y() + sheet.height(),
                         button.width(), button.height());
    resize(sheet.width() + 20, sheet.y() + sheet.height() + button.height() + 40);
}

void CPropsDlgTabbed::FitSheetToPages()
{
    if (!m_sheet)
        return;
    // The sheet lays its pages out by hand, so a control grown inside a page
    // reaches no layout above the control's own: the frames inside a page
    // are measured anew.
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropsPageBase* page = GetPage(i))
            for (QWidget* frame : page->findChildren<QWidget*>())
                if (frame->layout())
                    frame->updateGeometry();
    // The sheet only ever grows here, so changing to a smaller page does not make the dialog jump.
    const QSize need = m_sheet->size().expandedTo(m_sheet->minimumSizeHint());
    if (need == m_sheet->size())
        return;
    m_sheet->resize(need);
    PlaceSheetAndButton();
}

void CPropsDlgTabbed::OnTabChanged(int index)
{
    // The page being left saves before the next one loads, so the next one reads the updated
    // element. At the first call the index is -1, which yields no page to leave.
    if (CPropsPageBase* left = GetPage(m_activeIndex); left && m_activeIndex != index)
        left->OnKillActive();
    m_activeIndex = index;
    if (CPropsPageBase* shown = GetPage(index))
        shown->OnSetActive();
    FitSheetToPages();
}
