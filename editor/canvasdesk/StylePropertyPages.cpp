/*
 * Puts the element style editor into a tab page, which can offer the global style, and into a
 * dialog of its own. Both lay out a placeholder label and then swap an expander host into its
 * place. The first load creates the editor and fills the host with its panes; later loads point
 * the same editor at the given element. Edits come back through OnStyleUpdate, which saves the
 * style before the canvas is redrawn, directly in the dialog and through ApplyChange on the page.
 */
#include "StylePropertyPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "ColorRef.h"
#include "ElementPageIds.h"
#include "ElementStyleEditor.h"
#include "ExpanderControl.h"
#include "Rect.h"
#include "SectionHeader2.h" // the host's panes own their headers
#include "StyleEditorFacade.h"

namespace {
// The system's button-face colour, the background of the pane hosts.
quint32 ButtonFaceColor()
{
    return BvnColorToRef(QApplication::palette().color(QPalette::Button));
}

QLabel* NewPlaceholder(QWidget* parent)
{
    auto* placeholder = new QLabel(parent);
    placeholder->setObjectName(QString::number(IDC_ELEMENT_PLACEHOLDER));
    placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return placeholder;
}

// The placeholder in a group box, in layout.
QLabel* AddStyleGroup(QWidget* parent, QVBoxLayout* layout)
{
    auto* group = new QGroupBox(parent);
    auto* inner = new QVBoxLayout(group);
    QLabel* placeholder = NewPlaceholder(group);
    inner->addWidget(placeholder);
    // The stretch of 1 gives the group the spare height; what is added after it keeps its own.
    layout->addWidget(group, 1);
    return placeholder;
}

// The first load makes the element's editor and its panes; a later one only
// points the editor at the element.
void LoadStyleEditor(CElementStyleEditor*& editor, CExpanderControl* host, CFormElement* element,
                     CFormData* document, IStyleUpdateReceiver* receiver)
{
    // The editor is passed by reference so that the caller's member is filled in. If creation
    // fails it stays null, and the next load tries again.
    if (!editor) {
        editor = CStyleEditorFacade::CreateElementStyleEditor(element, host, document, receiver);
        if (!editor)
            return;
        QString noTitle;
        editor->AddSubPanes(host, 0, noTitle);
        editor->ChangeStyle(element);
        editor->Load();
        host->ReArrangeAll();
        // The host scrolls only down: the dialog grows to show its widest
        // box whole.
        host->setMinimumWidth(host->GetWidthForPanes());
        return;
    }
    editor->ChangeStyle(element);
}
} // namespace

// The placeholder must have a parent, whose layout is the one searched; after AddStyleGroup that
// is the group's inner layout.
void BvnPutHostOverPlaceholder(QWidget* placeholder, CExpanderControl* host)
{
    QWidget* parent = placeholder->parentWidget();
    host->Create(CRect::FromQRect(placeholder->geometry()), parent);
    // replaceWidget returns the old layout item, which now belongs to the caller. The placeholder
    // itself lives on outside the layout and has to be hidden below.
    if (QLayout* layout = parent->layout())
        delete layout->replaceWidget(placeholder, host);
    host->show();
    placeholder->hide();
}

// --- the style page ---

CPageStyleTab::CPageStyleTab(CFormData* document, bool globalStyleOption)
    : CPropsPageBase(IDD_PAGE_STYLE, QStringLiteral("Style"), QSize(340, 380), document, nullptr),
      m_bGlobalStyleOption(globalStyleOption), m_pHost(new CExpanderControl(ButtonFaceColor()))
{
}

CPageStyleTab::~CPageStyleTab()
{
    // The host first: it hands the boxes back before the editor deletes them.
    delete m_pHost;
    delete m_pEditor;
}

void CPageStyleTab::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    QLabel* placeholder = AddStyleGroup(this, layout);
    m_pUseGlobal = new QCheckBox(QStringLiteral("Use the global style"), this);
    m_pUseGlobal->setObjectName(QString::number(IDC_STYLE_USE_GLOBAL));
    layout->addWidget(m_pUseGlobal);
    auto* hint = new QLabel(QStringLiteral("You can edit the global style in the 'Look & Feel page' "), this);
    hint->setObjectName(QString::number(IDC_STYLE_GLOBAL_HINT));
    layout->addWidget(hint);
    BvnPutHostOverPlaceholder(placeholder, m_pHost);
    // Qt emits clicked for the user's action but not for setChecked, so loading the box's state
    // does not save anything.
    connect(m_pUseGlobal, &QCheckBox::clicked, this, [this] {
        UpdateVisibility();
        OnStyleUpdate();
    });
    if (m_bGlobalStyleOption) {
        UpdateVisibility();
    } else {
        // The check box is made even without the option and only hidden, because Load and Save
        // refuse to work while it is missing.
        m_pUseGlobal->hide();
        hint->hide();
    }
}

bool CPageStyleTab::Load(CFormElement* element)
{
    if (!IsCreated() || !m_pUseGlobal || !element)
        return false;
    LoadStyleEditor(m_pEditor, m_pHost, element, GetFormData(), this);
    if (m_bGlobalStyleOption && m_pEditor) {
        // Since this triggers no click handler, the host's visibility has to be brought in line by
        // hand.
        m_pUseGlobal->setChecked(m_pEditor->UseGlobalStyle());
        UpdateVisibility();
    }
    return true;
}

bool CPageStyleTab::Save(CFormElement* element)
{
    if (!m_pUseGlobal || !element)
        return false;
    if (m_pEditor)
        SaveStyle();
    return true;
}

void CPageStyleTab::SaveStyle()
{
    if (!m_pEditor)
        return;
    // Set before Save so that the flag is in place when the style is written. With the option off
    // it is false whatever the check box holds.
    m_pEditor->SetUseGlobalStyle(m_bGlobalStyleOption && m_pUseGlobal && m_pUseGlobal->isChecked());
    m_pEditor->Save();
}

void CPageStyleTab::OnStyleUpdate()
{
    // Comes first because ApplyChange does nothing while the page loads or has no parent; the
    // style is stored in those cases too.
    SaveStyle();
    ApplyChange();
}

void CPageStyleTab::UpdateVisibility()
{
    // The style boxes are hidden while the global style is in use. Without the option the host's
    // visibility is left alone.
    if (m_bGlobalStyleOption && m_pUseGlobal)
        m_pHost->setVisible(!m_pUseGlobal->isChecked());
}

// --- the style dialog ---

CPropsDlgStyle::CPropsDlgStyle(CFormData* document, QWidget* parent)
    : CFormElementPropertyDlg(IDD_PROPS_STYLE, nullptr, parent),
      m_pHost(new CExpanderControl(ButtonFaceColor())), m_pDocument(document)
{
}

CPropsDlgStyle::~CPropsDlgStyle()
{
    // The host must go before the editor here too, as in CPageStyleTab.
    delete m_pHost;
    delete m_pEditor;
}

void CPropsDlgStyle::OnInitDialog()
{
    setWindowTitle(m_strTitle.isEmpty() ? QStringLiteral("Style") : m_strTitle);
    auto* layout = new QVBoxLayout(this);
    m_pPlaceholder = AddStyleGroup(this, layout);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QString::number(IDOK));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(380, 420);
    BvnPutHostOverPlaceholder(m_pPlaceholder, m_pHost);
}

bool CPropsDlgStyle::Load(CFormElement* element)
{
    if (!element)
        return false;
    LoadStyleEditor(m_pEditor, m_pHost, element, m_pDocument, this);
    return true;
}

bool CPropsDlgStyle::Save(CFormElement*, CVisualFormElement*)
{
    // The element passed in is not used: the editor works on the one given to it by Load. Before
    // the first load there is nothing to save.
    if (m_pEditor)
        m_pEditor->Save();
    return true;
}

bool CPropsDlgStyle::Validate()
{
    return true;
}

void CPropsDlgStyle::OnStyleUpdate()
{
    // Must precede the redraw, because the line objects read their style from the element when
    // they draw.
    if (m_pEditor)
        m_pEditor->Save();
    Redraw();
}
