/*
 * Shows the position and size of the selected object, or the size of the form, lets both be typed,
 * and offers links and a list for changing pages. m_bFormMode records which of the two is
 * displayed, and UpdateObjectSize uses it to decide where typed numbers go. m_bEdited is set by
 * typing alone, so filling the boxes from code never writes back to the canvas. Clicks on links
 * arrive as command events, while the page list uses its own signal.
 */
#include "PageBottomBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "CanvasDesk.h"
#include "CommandEvent.h"
#include "DiagramEntityContainer.h"
#include "QletHyperLink.h"
#include "VisualFormObject.h"
#include "XComboBox.h"
#include "XEdit.h"

namespace {
// Indexes the edits, the labels and the value arrays alike. The order must match kLabels and the
// run of ids that starts at IDC_EDIT_LEFT.
enum EBarEdit { kBarLeft, kBarTop, kBarWidth, kBarHeight };

// "%d" of the typed text: no number is 0, and so is a negative one.
int BarValue(const CXEdit* edit)
{
    // Takes an optional sign and the digits after it and ignores the rest: "12px" gives 12, "-5"
    // gives 0 and "abc" gives 0.
    const QString text = edit->text().trimmed();
    int end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+'))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    // Fails for an empty text, for a sign alone and for a number too large for an int, so
    // "99999999999" counts as 0.
    const int value = text.left(end).toInt(&ok);
    return ok && value > 0 ? value : 0;
}
} // namespace

CPageBottomBar::CPageBottomBar(CCanvasDesk* canvas, QWidget* parent)
    : CXTabPage(IDD, parent), m_pCanvas(canvas)
{
}

CPageBottomBar::~CPageBottomBar() = default;

// Returns the edit and hands the label out through labelOut. Both belong to the bar, but the
// caller has to place them in the layout.
CXEdit* CPageBottomBar::AddEdit(unsigned id, const char* label, QLabel** labelOut)
{
    *labelOut = new QLabel(QString::fromLatin1(label), this);
    auto* edit = new CXEdit(this);
    edit->setObjectName(QString::number(id));
    edit->setFixedWidth(50);
    edit->installEventFilter(this);
    // textEdited is emitted for the user's typing and not for setText, which is what keeps
    // displayed values from counting as edits.
    connect(edit, &QLineEdit::textEdited, this, [this] { m_bEdited = true; });
    // Also emitted when the box loses the focus without a change; UpdateObjectSize returns at once
    // in that case.
    connect(edit, &QLineEdit::editingFinished, this, [this] { UpdateObjectSize(); });
    return edit;
}

bool CPageBottomBar::OnInitDialog()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    static constexpr const char* kLabels[] = {"Left:", "Top:", "Width:", "Height:"};
    for (int i = 0; i < 4; ++i) {
        // Adds i to the first id, so the ids for left, top, width and height must be consecutive
        // and in that order.
        m_edits[i] = AddEdit(IDC_EDIT_LEFT + i, kLabels[i], &m_labels[i]);
        row->addWidget(m_labels[i]);
        row->addWidget(m_edits[i]);
    }
    m_pName = new CQletHyperLink(QStringLiteral("Name"), this);
    m_pName->setObjectName(QString::number(IDC_LINK_NAME));
    row->addWidget(m_pName);
    row->addStretch(1);
    m_pPage = new CQletHyperLink(QStringLiteral("Page"), this);
    m_pPage->setObjectName(QString::number(IDC_LINK_PAGE));
    m_pPrev = new CQletHyperLink(QStringLiteral("<<"), this);
    m_pPrev->setObjectName(QString::number(IDC_LINK_PREV));
    m_pPages = new CXComboBox(this);
    m_pPages->setObjectName(QString::number(IDC_COMBO_PAGES));
    m_pNext = new CQletHyperLink(QStringLiteral(">>"), this);
    m_pNext->setObjectName(QString::number(IDC_LINK_NEXT));
    // The list type is spelled out because the pointers are of different classes and no common
    // type could be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pPage, m_pPrev, m_pPages, m_pNext})
        row->addWidget(widget);
    for (CQletHyperLink* link : {m_pName, m_pPage, m_pPrev, m_pNext})
        InitHyperLink(link);
    // activated is emitted for a choice by the user, so the setCurrentIndex calls below do not
    // change the page.
    connect(m_pPages, &QComboBox::activated, this, [this](int index) { OnPageSelected(index); });
    // Measured with the controls in the row, before the display methods hide some of them, so the
    // bar keeps its height when they do.
    setFixedHeight(sizeHint().height());
    return CXTabPage::OnInitDialog();
}

void CPageBottomBar::InitHyperLink(CQletHyperLink* link)
{
    // No address: a click comes to the bar as a command.
    link->SetURL(QString(), QStringLiteral(" "));
    link->setToolTip(QString());
}

// The four links answer 1; the other controls are left to the base class.
int CPageBottomBar::IsControlHavingCustomCtlColor(unsigned id)
{
    switch (id) {
    case IDC_LINK_NAME:
    case IDC_LINK_PAGE:
    case IDC_LINK_NEXT:
    case IDC_LINK_PREV:
        return 1;
    default:
        return CXTabPage::IsControlHavingCustomCtlColor(id);
    }
}

// Command events end here, even those with an id that OnCommand does not know.
bool CPageBottomBar::event(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        OnCommand(static_cast<CCommandEvent*>(event)->GetCommandId());
        event->accept();
        return true;
    }
    return CXTabPage::event(event);
}

// Applies the typed values on Return and on the keypad's Enter. Returning true keeps the key from
// the edit and from a dialog's default button, so the update has to be called directly here.
bool CPageBottomBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            UpdateObjectSize();
            return true;
        }
    }
    return CXTabPage::eventFilter(watched, event);
}

// The arrows return the focus to the canvas after changing the page. The name and page links open
// properties and leave the focus alone.
void CPageBottomBar::OnCommand(int id)
{
    switch (id) {
    case IDC_LINK_NAME:
        m_pCanvas->ShowPropertiesOfSelected();
        break;
    case IDC_LINK_NEXT:
        m_pCanvas->ShowNextPage();
        m_pCanvas->setFocus();
        break;
    case IDC_LINK_PREV:
        m_pCanvas->ShowPreviousPage();
        m_pCanvas->setFocus();
        break;
    case IDC_LINK_PAGE:
        m_pCanvas->ShowPageProperties();
        break;
    default:
        break;
    }
}

// Choosing the page already shown does not load it again, but the focus still returns to the
// canvas.
void CPageBottomBar::OnPageSelected(int index)
{
    if (index >= 0 && index != m_pCanvas->GetCurrentPageIndex())
        m_pCanvas->ShowPage(index, true);
    m_pCanvas->setFocus();
}

// Left and top share one flag, while width and height have their own. Afterwards the boxes count
// as unedited until the next typing.
void CPageBottomBar::DisplayBottombar(bool position, bool width, bool height, bool name)
{
    for (int i : {kBarLeft, kBarTop}) {
        m_labels[i]->setVisible(position);
        m_edits[i]->setVisible(position);
    }
    m_labels[kBarWidth]->setVisible(width);
    m_edits[kBarWidth]->setVisible(width);
    m_labels[kBarHeight]->setVisible(height);
    m_edits[kBarHeight]->setVisible(height);
    m_pName->setVisible(name);
    m_bEdited = false;
}

void CPageBottomBar::HideBottomBar()
{
    DisplayBottombar(false, false, false, false);
}

// The object must not be null. A direction in which it cannot be resized still shows its size, in
// a disabled box.
void CPageBottomBar::UpdateObjPositionDisplay(CVisualFormObject* object)
{
    DisplayBottombar(true, true, true, true);
    m_edits[kBarWidth]->setEnabled(object->IsHorizontalResizePossible());
    m_edits[kBarHeight]->setEnabled(object->IsVerticalResizePossible());
    const int left = int(object->GetLeft());
    const int top = int(object->GetTop());
    // The conversions cut fractions, and the size comes from the uncut edges: a left of 10.6 and a
    // right of 20.4 would show 10 and a width of 9, from 9.8.
    const int values[] = {left, top, int(object->GetRight() - object->GetLeft()),
                          int(object->GetBottom() - object->GetTop())};
    for (int i = 0; i < 4; ++i)
        m_edits[i]->setText(QString::number(values[i]));
    // A section has no name of its own: it is shown as it is heard.
    const QString section = m_pCanvas->GetSectionCaption(object);
    m_pName->setText(section.isEmpty() ? object->GetName() : section);
    // The text changes with the selection, so the link is fitted to it again.
    m_pName->adjustSize();
    m_pName->update();
    m_bFormMode = false;
    m_bEdited = false;
}

void CPageBottomBar::DisplayFormSize()
{
    DisplayBottombar(false, true, true, false);
    m_edits[kBarWidth]->setEnabled(true);
    m_edits[kBarHeight]->setEnabled(true);
    const QSize size = m_pCanvas->GetCanvasSize();
    // qAbs shows a negative extent by its size, so -300 reads as 300.
    m_edits[kBarWidth]->setText(QString::number(qAbs(size.width())));
    m_edits[kBarHeight]->setText(QString::number(qAbs(size.height())));
    m_pName->setText(QString());
    m_bFormMode = true;
    m_bEdited = false;
    UpdatePageToolTips();
}

// Sends typed values to the canvas and then shows what it made of them. Without typing since the
// last display it does nothing.
void CPageBottomBar::UpdateObjectSize()
{
    if (!m_bEdited)
        return;
    // Cleared before the canvas is called, so a nested call, such as one from a box losing the
    // focus, stops at the check above.
    m_bEdited = false;
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = BarValue(m_edits[i]);
    if (m_bFormMode) {
        m_pCanvas->ResizeCanvasTo(values[kBarWidth], values[kBarHeight]);
        DisplayFormSize();
    } else {
        m_pCanvas->SetSelectedObjectRect(values[kBarLeft], values[kBarTop], values[kBarWidth],
                                         values[kBarHeight]);
        // The values as the object took them: the typing is the canvas's
        // step now, which Ctrl+Z in the box undoes.
        CDiagramEntityContainer* page = m_pCanvas->GetCurrentContainer();
        // The cast gives null for no selection or another kind of object. The boxes are refilled
        // for exactly one selected object; otherwise they keep the typed text.
        if (auto* object = dynamic_cast<CVisualFormObject*>(m_pCanvas->GetLastSelectedObject());
            object && page && page->GetSelectCount() == 1)
            UpdateObjPositionDisplay(object);
    }
}

void CPageBottomBar::FillPageList()
{
    m_pPages->clear();
    // At least one entry is made, even when the canvas reports no pages. The text counts from 1
    // and the data from 0, so page 3 carries 2.
    const int count = qMax(1, m_pCanvas->GetPageCount());
    for (int i = 1; i <= count; ++i)
        m_pPages->addItem(QString::number(i), i - 1);
    ShowPagesBar();
    m_pPages->setCurrentIndex(qMax(0, m_pCanvas->GetCurrentPageIndex()));
    UpdatePageToolTips();
}

// The page link and list appear from two pages on. Of three pages, the first shows just the next
// arrow, the second both and the last just the previous one.
void CPageBottomBar::ShowPagesBar()
{
    const int count = m_pCanvas->GetPageCount();
    const int current = m_pCanvas->GetCurrentPageIndex();
    m_pPage->setVisible(count > 1);
    m_pPages->setVisible(count > 1);
    m_pPrev->setVisible(count >= 2 && current > 0);
    m_pNext->setVisible(count > 1 && current < count - 1);
}

// Follows a page change without rebuilding the list, so a changed number of pages needs
// FillPageList instead.
void CPageBottomBar::OnDisplayingAnotherPage()
{
    ShowPagesBar();
    m_pPages->setCurrentIndex(qMax(0, m_pCanvas->GetCurrentPageIndex()));
    UpdatePageToolTips();
}

void CPageBottomBar::UpdatePageToolTips()
{
    const int count = m_pCanvas->GetPageCount();
    const int current = m_pCanvas->GetCurrentPageIndex();
    m_pPage->setToolTip(
        QString::fromLatin1(kPageTip).replace(QLatin1String("%s"), m_pCanvas->GetCurrentPageTitle()));
    // Turns a page index into a tip with the number the user sees, so index 1 reads as 2. The
    // number goes in before the title, which leaves a "%d" inside a title untouched.
    const auto arrowTip = [this](int index) {
        return QString::fromLatin1(kArrowTip)
            .replace(QLatin1String("%d"), QString::number(index + 1))
            .replace(QLatin1String("%s"), m_pCanvas->GetPageTitle(index));
    };
    // On the first page there is no earlier title to ask for; the arrow is hidden there and keeps
    // its old tip.
    if (current > 0)
        m_pPrev->setToolTip(arrowTip(current - 1));
    if (current + 1 < count)
        m_pNext->setToolTip(arrowTip(current + 1));
}
