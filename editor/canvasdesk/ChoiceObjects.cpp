/*
 * Puts check boxes, list boxes, drop-down lists and multi-select lists on the form editor's
 * canvas. Each object creates the form element of its kind, sets up its properties dialog in the
 * constructor and releases it in the destructor. Drawing takes ticks, captions and items from the
 * element and fonts and colours from the document's form style, with fallbacks where either is
 * absent. The height of a drop-down list also follows that style, so its size limits have to be
 * renewed when the style's height differs. Both list kinds with database or cascading options
 * share one dialog class and one set of checks.
 */
#include "ChoiceObjects.h"

#include <QPainter>

#include <memory>

#include "BVNConfigSettings.h"
#include "ChoiceDialogs.h"
#include "ColorObjects.h"
#include "ControlStyles.h"
#include "DiagramHelpers.h"
#include "DrawingHelpers.h"
#include "DropdownPages.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormStyle2.h"
#include "GenericTextStyle.h"
#include "GroupItems.h"
#include "ListElements.h"
#include "SimpleBorderStyle.h"
#include "SingleCheckBox.h"
#include "SolutionSearchLink.h"
#include "StyleDrawObject.h"
#include "Utils.h"

using namespace DiagramHelpers;

namespace {
// The height of a drop-down list without a style of the document.
constexpr int kDropdownHeight = 22;
// The arrow box at the right of a drop-down list, and the scroll bar of a
// multi-select list.
constexpr int kArrowWidth = 17;
constexpr unsigned kIconDropdownArrow = 4878;
// Colours as the document stores them (0x00BBGGRR).
constexpr quint32 kListBorder = 0x008F8F8Eu;
// The three colour bytes are equal, so this is a grey in whatever order they are read.
constexpr quint32 kArrowBack = 0x00D8D8D8u;

CFormStyle2* DocumentStyle(CFormData* document)
{
    return document ? document->GetFormStyle2() : nullptr;
}

// Null when there is no document, no form style or no style of this type; callers need to handle
// all three alike.
CDropdownListStyle* DocumentDropdownStyle(CFormData* document)
{
    CFormStyle2* style = DocumentStyle(document);
    return style ? dynamic_cast<CDropdownListStyle*>(style->GetElementStyle(CFormStyle2::eDropdownListStyle))
                 : nullptr;
}

int DropdownHeight(CFormData* document)
{
    const CDropdownListStyle* style = DocumentDropdownStyle(document);
    return style ? style->GetHeight() : kDropdownHeight;
}

// Both sizes carry the same height, which fixes it, while the width starts at 40 and has no upper
// limit (-1).
void SetDropdownConstraints(CVisualFormElement* object, int height)
{
    object->SetConstraints(QSize(40, height), QSize(-1, height));
}

// Draws within clip only, leaving the painter as it was.
class CClipped
{
public:
    CClipped(QPainter* painter, const CRect& clip) : m_painter(painter)
    {
        m_painter->save();
        // Intersecting keeps a clip that was already set on the painter: the new area can only
        // narrow it, never draw outside it.
        m_painter->setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()), Qt::IntersectClip);
    }
    // Each save needs exactly one restore. That is why copying is deleted below: a copy would
    // restore a second time.
    ~CClipped() { m_painter->restore(); }
    CClipped(const CClipped&) = delete;
    CClipped& operator=(const CClipped&) = delete;

private:
    QPainter* m_painter;
};

// The checks of a drop-down or multi-select list, in order; the first failing
// one shows its message.
bool ValidateListSources(CVisualFormElement* object)
{
    // An object without such a list or without a document has nothing to check and passes.
    auto* list = dynamic_cast<CDropdownList*>(object->GetFormElement());
    CFormData* document = object->GetFormData();
    if (!list || !document)
        return true;
    CFormElementContainer* elements = document->GetElementContainer();
    QString error;
    // An empty error means that all is well so far. This test comes first and, when it fails, the
    // cascading test is skipped, so one message is shown at a time.
    if (list->IsLoadFromDB() && !document->NeedServerSideProcessing()) {
        error = QStringLiteral("Loading list from database requires server side script support (In "
                               "'Form:General' page->Server side processing tab you have selected "
                               "'Client side only')");
    } else if (list->IsCascaded()) {
        const QString parentName = list->GetParentList();
        if (parentName.isEmpty()) {
            error = QStringLiteral("The parent list is not selected for this cascaded list.");
        } else if (CFormElement* parent = elements->GetElementByName(parentName); !parent) {
            error = QStringLiteral("The Parent list of cascaded list '%1' was not found (list named '%2').\n"
                                   "Please choose the parent list or uncheck the 'cascaded' option")
                        .arg(list->GetName(), parentName);
        } else if (auto* parentList = dynamic_cast<CDropdownList*>(parent);
                   parentList && !parentList->IsLoadFromDB()) {
            // A parent that does not load from the database is switched to do so instead of being
            // reported. Validating one list can thus change another element. A parent of some
            // other type is left as it is.
            parentList->SetLoadFromDB(true);
        }
    }
    // Checked for cascaded lists too, but only if nothing has failed yet. An empty source name and
    // a name that finds no element give the same message.
    if (error.isEmpty() && list->IsCopyFromAnother()) {
        const QString source = list->GetSourceList();
        if (source.isEmpty() || !elements->GetElementByName(source))
            error = QStringLiteral("The Source list for list '%1' was not found (source list named '%2').")
                        .arg(list->GetName(), source);
    }
    if (error.isEmpty())
        return true;
    CXErrorMessageBox::ShowErrorMessage(error, true);
    return false;
}
} // namespace

// Picks the caption font in steps: none without a style, the page font if the global style for
// group items is disabled, else the font of the label style, and the page font again if there is
// no label style.
CHTMLFont* ChoiceCaptionFont(CFormStyle2* style)
{
    if (!style)
        return nullptr;
    if (CBVNConfigSettings::IsGroupItemGlobalStyleDisabled())
        return style->GetPageFont();
    auto* label = dynamic_cast<CGenericTextStyle*>(style->GetElementStyle(CFormStyle2::eLabelStyle));
    return label ? label->GetCascadedFont() : style->GetPageFont();
}

// --- check box ---

CVisualCheckbox::CVisualCheckbox(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    SetupKind(QStringLiteral("Button"), QSize(80, 14), QSize(14, 14), QSize(-1, -1));
    // The dialog is tied to m_dialog, which the destructor hands to ReleaseOwnedDialog; the two
    // calls belong together, as in the other classes here.
    SetOwnedDialogMaker<CPropsDlgCheckbox>(this, m_dialog, CPropsDlgCheckbox::IDD, {}, handler);
}

CVisualCheckbox::~CVisualCheckbox()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualCheckbox::CreateFormElement()
{
    return MakeFormElement(eSingleCheckBox);
}

void CVisualCheckbox::Draw(QPainter* painter, const CRect& rect)
{
    auto* box = dynamic_cast<CSingleCheckBox*>(GetFormElement());
    // Without an element the box is drawn unticked, with the default text from GetCaption.
    Draw(painter, DocumentStyle(GetFormData()), rect, GetCaption(), box && box->IsChecked());
}

CDiagramEntity* CVisualCheckbox::Clone()
{
    return CloneAs<CVisualCheckbox>();
}

QString CVisualCheckbox::GetCaption()
{
    CFormElement* element = GetFormElement();
    return element ? element->GetCaption() : QStringLiteral("Check box");
}

// Works from its arguments alone, without asking the form element. The null pointer stands where
// the multi-select list asks for the area drawn, which is not needed here.
void CVisualCheckbox::Draw(QPainter* painter, CFormStyle2* style, const CRect& rect, const QString& caption,
                           bool checked)
{
    CStyleDrawObject draw(painter);
    draw.DrawCheckboxEx(caption, ChoiceCaptionFont(style), Normalized(rect), nullptr, checked);
}

// --- list box ---

CVisualListbox::CVisualListbox(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    SetOwnedDialogMaker<CPropsDlgListbox>(this, m_dialog, CPropsDlgListbox::IDD, {}, handler);
    SetupKind(QStringLiteral("Listbox"), QSize(80, 40), QSize(40, 40), QSize(-1, -1));
}

CVisualListbox::~CVisualListbox()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualListbox::CreateFormElement()
{
    CFormElement* element = MakeFormElement(eListBox);
    // The list type is set here, at creation, because the list box and its element type do not by
    // themselves say that several rows are shown.
    if (auto* list = dynamic_cast<CListBoxElement*>(element))
        list->SetListType(CListBoxElement::eListTypeMultiRow);
    return element;
}

void CVisualListbox::Draw(QPainter* painter, const CRect& rect)
{
    const CRect r = Normalized(rect);
    DrawSunkenFrame(painter, r.left, r.top, r.right, r.bottom);
}

CDiagramEntity* CVisualListbox::Clone()
{
    return CloneAs<CVisualListbox>();
}

// --- drop-down list ---

CVisualDropDown::CVisualDropDown(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    // The multi-select list uses the same dialog class; the last argument is where it passes a
    // title of its own.
    SetOwnedDialogMaker<CPropsDlgDropDown>(this, m_dialog, CPropsDlgDropDown::IDD, {}, document, handler,
                                           QString());
    // Read once, at creation. A style height that changes later is taken up by OnMovingIntoEditor
    // or UpdateConstraints.
    const int height = DropdownHeight(document);
    SetupKind(QStringLiteral("Listbox"), QSize(120, height), QSize(40, height), QSize(-1, height));
}

CVisualDropDown::~CVisualDropDown()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualDropDown::CreateFormElement()
{
    return MakeFormElement(eDropdownList);
}

void CVisualDropDown::Draw(QPainter* painter, const CRect& rect)
{
    const CRect r = Normalized(rect);
    CDropdownListStyle* style = GetDropdownListStyle();
    std::unique_ptr<CDropdownListStyle> fresh;
    // A missing or default style is replaced by a temporary one built from the form style. style
    // is only a plain pointer to it, so fresh has to live until the end of the drawing.
    if (!style || style->IsDefaultStyle()) {
        fresh = std::make_unique<CDropdownListStyle>(DocumentStyle(GetFormData()));
        style = fresh.get();
    }
    style->GetBorder()->SetWidth(1);
    style->GetBorder()->GetColor()->SetColor(kListBorder);

    CStyleDrawObject draw(painter);
    draw.DrawBackground(style->GetBgColor(), r);
    draw.DrawBorder(style->GetBorder(), r);
    // For a list from 0 to 120 the arrow box covers 103 to 120, and the text further down gets 4
    // to 103, so the two never overlap.
    const CRect arrow(r.right - kArrowWidth, r.top, r.right, r.bottom);
    draw.DrawColorBackground(kArrowBack, arrow);
    draw.DrawBorder(style->GetBorder(), arrow);
    CRect icon(0, 0, 16, 16);
    // Moves the 16 by 16 square into place relative to the arrow box; its left and top are read
    // just below.
    CUtils::AlignRect(arrow, icon, 0x33);
    draw.DrawIconEx(CStyleDrawObject::ControlIcon(kIconDropdownArrow), icon.left + 1, icon.top + 1, 16);

    QString text = QStringLiteral("Sample List ");
    if (auto* list = dynamic_cast<CDropdownList*>(GetFormElement())) {
        // The sample text is for an object without an element. Once there is one, an empty default
        // item must leave the box empty.
        text.clear();
        if (!list->IsCopyFromAnother()) {
            text = list->GetDefaultItem();
        } else if (CFormElementContainer* elements = GetElementContainer()) {
            // Only one step is followed: the source's own default item is shown, even if that list
            // copies from another in turn. A source that is not found gives no text.
            if (auto* source =
                    dynamic_cast<CDropdownList*>(elements->GetElementByName(list->GetSourceList())))
                text = source->GetDefaultItem();
        }
    }
    if (text.isEmpty())
        return;
    const CRect textArea(r.left + 4, r.top, r.right - kArrowWidth, r.bottom);
    CClipped clip(painter, textArea);
    draw.DrawTextW(text, style->GetFont(), textArea, 0x13);
}

CDiagramEntity* CVisualDropDown::Clone()
{
    return CloneAs<CVisualDropDown>();
}

bool CVisualDropDown::Validate()
{
    return ValidateListSources(this);
}

// Brings the object to the height of the style while keeping its middle. At top 100 and bottom 130
// with a style height of 22, grow is -4, which gives 104 and 126.
void CVisualDropDown::OnMovingIntoEditor()
{
    const int height = DropdownHeight(GetFormData());
    CRect rect = Normalized(GetRect());
    if (rect.Height() == height)
        return;
    const int grow = (height - rect.Height()) / 2;
    rect.top -= grow;
    rect.bottom += grow;
    // The new limits go in before the rectangle, so that it is not set while those for the old
    // height still apply.
    UpdateConstraints(height);
    SetRect(rect);
}

void CVisualDropDown::DisplayPreview(QPainter* painter, const CRect& rect)
{
    const int height = DropdownHeight(GetFormData());
    // A style higher than 24 takes the width of the preview less 3 on each side; a lower one is
    // 120 wide. For 10 to 150 that gives 13 to 147 at height 30, and 10 to 130 at height 22. The
    // top of 0 is provisional, as AlignRect places the box.
    CRect box = height > 24 ? CRect(rect.left + 3, 0, rect.right - 3, height)
                            : CRect(rect.left, 0, rect.left + 120, height);
    CUtils::AlignRect(rect, box, 0x33);
    Draw(painter, box);
}

CDropdownListStyle* CVisualDropDown::GetDropdownListStyle()
{
    return DocumentDropdownStyle(GetFormData());
}

void CVisualDropDown::UpdateConstraints(int height)
{
    SetDropdownConstraints(this, height);
}

// --- multi-select list ---

CVisualMultiSelect::CVisualMultiSelect(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    SetOwnedDialogMaker<CPropsDlgDropDown>(this, m_dialog, CPropsDlgDropDown::IDD, {}, document, handler,
                                           QStringLiteral("MultiSelect Listbox Properties"));
    SetupKind(QStringLiteral("MultiSelect"), QSize(120, 120), QSize(30, 40), QSize(-1, -1));
}

CVisualMultiSelect::~CVisualMultiSelect()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualMultiSelect::CreateFormElement()
{
    return MakeFormElement(eMultiSelectBox);
}

void CVisualMultiSelect::Draw(QPainter* painter, const CRect& rect)
{
    const CRect r = Normalized(rect);
    CStyleDrawObject draw(painter);
    // The scroll bar and the frame are drawn even without an element or a style; only the items
    // need both.
    draw.DrawScrollbar(CRect(r.right - kArrowWidth, r.top, r.right, r.bottom));
    draw.DrawRectangle(r, kListBorder, false);

    auto* list = dynamic_cast<CListBoxElement*>(GetFormElement());
    CFormStyle2* style = DocumentStyle(GetFormData());
    if (!list || !style)
        return;
    CHTMLFont* font = style->GetPageFont();
    CClipped clip(painter, CRect(r.left, r.top, r.right - kArrowWidth, r.bottom));
    CGroupItemArray* items = list->GetGroupItemArray();
    // Items stack by the height each one really took plus a gap of 8. In a list from 0 to 120 with
    // items 14 high they start at 6, 28, 50, 72, 94 and 116; the sixth is cut off by the clip and
    // ends the loop, as y is then 130.
    int y = r.top + 6;
    for (int i = 0; i < items->GetSize(); ++i) {
        CGroupItem* item = items->GetAt(i);
        CRect drawn;
        draw.DrawCheckboxEx(item->GetCaption(), font, CRect(r.left + 7, y, r.right - kArrowWidth, r.bottom),
                            &drawn, item->IsChecked() != 0);
        y += drawn.Height();
        // Tested before the gap is added, so the loop stops once an item has reached the bottom
        // edge and long lists cost no needless drawing.
        if (y >= r.bottom)
            break;
        y += 8;
    }
}

CDiagramEntity* CVisualMultiSelect::Clone()
{
    return CloneAs<CVisualMultiSelect>();
}

bool CVisualMultiSelect::Validate()
{
    // The same checks as for the drop-down list, which apply if this object's element is a
    // CDropdownList; otherwise it passes.
    return ValidateListSources(this);
}
