/*
 * Holds the state of one canvas object, draws it, and turns it into a text record and back.
 * Changes of position come down to the four-number SetRect, which applies the size limits and then
 * calls OnMove, the hook for overrides. Changes of the selected flag run through SetSelectedFlag,
 * whose stamp is shared by the objects of every page and tells a page when its cached count is out
 * of date. Menu commands arrive at OnCommand, which passes them to the parent page; without a
 * CDiagramEntityContainer as parent they are ignored.
 */
#include "DiagramEntity.h"

#include <QMenu>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <memory>

#include "CommandEvent.h"
#include "DiagramEntityContainer.h"
#include "DiagramHelpers.h"
#include "DiagramPropertyDlg.h"
#include "MenuTable.h"
#include "PromptService.h"
#include "StringUtils.h"
#include "diagramframeids.h"

using namespace DiagramHelpers;

namespace {
// Relaxed order is enough, as the number is only compared with an earlier reading and guards no
// other data.
std::atomic<quint64> g_selectionStamp{0};

// The record's separators and line breaks inside a name or title, in the
// order they are replaced.
const struct
{
    const char* plain;
    const char* escaped;
} kEscapes[] = {{":", "\\colon"}, {";", "\\semicolon"}, {",", "\\comma"}, {"\r\n", "\\newline"}};

// The name "a:b,c" becomes "a\colonb\commac", so a reader can split the record at the bare
// separators first and restore the text afterwards.
QString EscapeField(QString text)
{
    for (const auto& e : kEscapes)
        text.replace(QLatin1String(e.plain), QLatin1String(e.escaped));
    return text;
}

QString UnescapeField(QString text)
{
    for (const auto& e : kEscapes)
        text.replace(QLatin1String(e.escaped), QLatin1String(e.plain));
    return text;
}

// The number at the start of text as the C library's wide-string conversion
// reads it: leading blanks, then the longest decimal number; 0 when there is none.
double LeadingDouble(const QString& text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    const qsizetype start = pos;
    auto digits = [&] {
        const qsizetype from = pos;
        while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9')
            ++pos;
        return pos - from;
    };
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    // Digits on both sides of the point count together, so ".5" and "5." are numbers, while "-" or
    // "." alone gives 0.
    qsizetype mantissa = digits();
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        mantissa += digits();
    }
    if (mantissa == 0)
        return 0.0;
    // The end moves past an exponent only when digits follow it: "2e3" reads as 2000, but "2e" and
    // "2e+" read as 2.
    qsizetype end = pos;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            ++pos;
        if (digits() > 0)
            end = pos;
    }
    return text.mid(start, end - start).toDouble();
}

QStringList SplitKeepingEmpty(const QString& text, QChar separator)
{
    // An object without name and title writes two empty fields. They have to stay in the list,
    // because GetDefaultFromString finds its values by position.
    QStringList pieces;
    CStringUtils::SplitString(text, pieces, separator, 1);
    return pieces;
}
} // namespace

CDiagramEntity::CDiagramEntity()
{
    // During construction this virtual call runs the version of this class, also for a derived
    // object, so a derived constructor has to set up its own state.
    Clear();
    SetType(QStringLiteral("basic"));
}

CDiagramEntity::~CDiagramEntity() = default;

// Leaves type, name, group, zoom, editor and property box as they are. The sides are written
// directly, so no limit is applied and OnMove is not called.
void CDiagramEntity::Clear()
{
    m_left = m_top = m_right = m_bottom = 0;
    m_markerSize = QSize(8, 8);
    m_minimumSize = QSize(1, 1);
    m_maximumSize = QSize(-1, -1);
    SetSelectedFlag(false);
    m_primary = false;
    m_parent = nullptr;
    m_title.clear();
}

CDiagramEntity* CDiagramEntity::Clone()
{
    // Makes a plain CDiagramEntity whatever the object's real class is; a derived class has to
    // override this to keep its type and extra state.
    auto* clone = new CDiagramEntity;
    clone->Copy(this);
    return clone;
}

void CDiagramEntity::Copy(CDiagramEntity* source)
{
    // The source must be another object, since its values would be wiped here before they are
    // read.
    Clear();
    m_markerSize = source->m_markerSize;
    m_minimumSize = source->m_minimumSize;
    m_maximumSize = source->m_maximumSize;
    SetSelectedFlag(source->m_selected);
    m_primary = false;
    m_parent = source->m_parent;
    m_type = source->m_type;
    m_name = source->m_name;
    m_title = source->m_title;
    // Comes last so that the rectangle is checked against the copied limits and an OnMove override
    // finds the other fields filled in.
    SetRect(source->m_left, source->m_top, source->m_right, source->m_bottom);
}

bool CDiagramEntity::FromString(QString text)
{
    // GetHeaderFromString also cuts the type off text, so the next call sees the fields alone. A
    // record of another type is refused before anything in the object changes.
    if (GetHeaderFromString(text) != m_type)
        return false;
    return GetDefaultFromString(text);
}

QString CDiagramEntity::Export(int) const
{
    return QString();
}

QString CDiagramEntity::GetString() const
{
    // GetDefaultGetString leaves the semicolon off, so an override can append its own fields
    // before it.
    return GetDefaultGetString() + u';';
}

CRect CDiagramEntity::GetRect() const
{
    return CRect(int(m_left), int(m_top), int(m_right), int(m_bottom));
}

void CDiagramEntity::SetRect(double left, double top, double right, double bottom)
{
    // The sides are stored first and then corrected. Left and top stay where they are; right and
    // bottom give way. With a minimum width of 8, sides 10 and 12 become 10 and 18. The maximum is
    // tested after the minimum, so it wins where the two conflict. The tests use the truncated
    // GetRect, not the exact doubles.
    SetLeft(left);
    SetTop(top);
    SetRight(right);
    SetBottom(bottom);
    if (m_minimumSize.width() != -1 && GetRect().Width() < m_minimumSize.width())
        SetRight(m_left + m_minimumSize.width());
    if (m_minimumSize.height() != -1 && GetRect().Height() < m_minimumSize.height())
        SetBottom(m_top + m_minimumSize.height());
    if (m_maximumSize.width() != -1 && GetRect().Width() > m_maximumSize.width())
        SetRight(m_left + m_maximumSize.width());
    if (m_maximumSize.height() != -1 && GetRect().Height() > m_maximumSize.height())
        SetBottom(m_top + m_maximumSize.height());
    OnMove();
}

void CDiagramEntity::SetRect(const CRect& rect)
{
    const CRect r = Normalized(rect);
    SetRect(double(r.left), double(r.top), double(r.right), double(r.bottom));
}

void CDiagramEntity::MoveRect(double dx, double dy)
{
    SetRect(m_left + dx, m_top + dy, m_right + dx, m_bottom + dy);
}

void CDiagramEntity::SetLeft(double left)
{
    m_left = left;
}

void CDiagramEntity::SetRight(double right)
{
    m_right = right;
}

void CDiagramEntity::SetTop(double top)
{
    m_top = top;
}

void CDiagramEntity::SetBottom(double bottom)
{
    m_bottom = bottom;
}

void CDiagramEntity::SetMinimumSize(const QSize& size)
{
    m_minimumSize = size;
}

QSize CDiagramEntity::GetMinimumSize() const
{
    return m_minimumSize;
}

void CDiagramEntity::SetMaximumSize(const QSize& size)
{
    m_maximumSize = size;
}

QSize CDiagramEntity::GetMaximumSize() const
{
    return m_maximumSize;
}

void CDiagramEntity::SetConstraints(const QSize& minimum, const QSize& maximum)
{
    SetMinimumSize(minimum);
    SetMaximumSize(maximum);
}

void CDiagramEntity::IncludeInRect(CRect& rect) const
{
    // The rectangle only grows: each side moves outward or stays, so the caller can pass one
    // rectangle through many objects and chooses its starting value.
    rect.left = qMin(rect.left, Rnd(m_left));
    rect.top = qMin(rect.top, Rnd(m_top));
    rect.right = qMax(rect.right, Rnd(m_right));
    rect.bottom = qMax(rect.bottom, Rnd(m_bottom));
}

void CDiagramEntity::SetSelectedFlag(bool selected)
{
    // Setting the flag to the value it already has leaves the stamp alone, so cached counts stay
    // usable when a selection is repeated.
    if (m_selected == selected)
        return;
    m_selected = selected;
    g_selectionStamp.fetch_add(1, std::memory_order_relaxed);
}

quint64 CDiagramEntity::GetSelectionStamp()
{
    return g_selectionStamp.load(std::memory_order_relaxed);
}

void CDiagramEntity::Select(bool selected, bool primary)
{
    // The flag is set before the page is told. The message goes to unselected objects too, and its
    // receivers call SetSelectedFlag rather than Select, so it does not set off further messages.
    // Unselecting does not spread to the group.
    SetSelectedFlag(selected);
    m_primary = primary;
    // Selecting one member of a group selects the whole group.
    if (selected && m_group != 0)
        if (auto* page = dynamic_cast<CDiagramEntityContainer*>(m_parent))
            page->SendMessageToObjects(ID_OBJECT_GROUPSELECT, false, this, nullptr);
}

bool CDiagramEntity::IsSelected() const
{
    return m_selected;
}

bool CDiagramEntity::IsWithin(const CRect& rect) const
{
    const CRect area = Normalized(rect);
    const CRect own = Normalized(GetRect());
    return Contains(area, QPoint(own.left, own.top)) && Contains(area, QPoint(own.right, own.bottom));
}

bool CDiagramEntity::IsPrimary() const
{
    return m_primary;
}

int CDiagramEntity::GetHitCode(const QPoint& point, const CRect& rect) const
{
    int result = DEHT_NONE;
    if (Contains(rect, point))
        result = DEHT_BODY;
    // The markers are tested after the body and without an early exit, so a point on both reports
    // the marker. The point and rect must be in the same units.
    for (int hit = DEHT_TOPLEFT; hit <= DEHT_RIGHTMIDDLE; ++hit)
        if (Contains(GetSelectionMarkerRect(hit, rect), point))
            result = hit;
    return result;
}

int CDiagramEntity::GetHitCode(const QPoint& point) const
{
    return GetHitCode(point, GetRect());
}

bool CDiagramEntity::OnCommand(int id, CDiagramEntity* sender, QWidget* param)
{
    // Handled ahead of the checks below because the receivers are usually not selected yet. Select
    // sends this only for a non-zero group, so ungrouped objects are not drawn in.
    if (id == ID_OBJECT_GROUPSELECT) {
        // Never handled, so that every object of the page sees it.
        if (sender && sender != this && sender->GetGroup() == m_group)
            SetSelectedFlag(true);
        return false;
    }
    auto* page = dynamic_cast<CDiagramEntityContainer*>(m_parent);
    if (!page || !m_selected)
        return false;
    switch (id) {
    case ID_OBJECT_CUT:
        // Through the page's undoable deletion, so that the object keeps an
        // owner and the step can be undone.
        page->CopyAllSelected();
        // The object may be off its page after this call. Returning true ends the walk in
        // SendMessageToObjects, whose list may have changed, and one call has dealt with the whole
        // selection.
        page->DeleteAllSelected();
        return true;
    case ID_OBJECT_COPY:
        page->Copy(this);
        return true;
    case ID_OBJECT_DUPLICATE:
        page->CopyAllSelected();
        page->Paste();
        Select(false, false);
        return true;
    case ID_OBJECT_PROPERTIES:
        ShowProperties(param, page->GetEditor());
        return true;
    case ID_OBJECT_UP:
        page->Up(this);
        return true;
    case ID_OBJECT_DOWN:
        page->Down(this);
        return true;
    case ID_OBJECT_FRONT:
        page->Front(this);
        return true;
    case ID_OBJECT_BOTTOM:
        page->Bottom(this);
        return true;
    case ID_OBJECT_DELETE:
        page->DeleteAllSelected();
        return true;
    default:
        return false;
    }
}

void CDiagramEntity::ShowProperties(QWidget* parent, IDiagramEditor* owner)
{
    // Asking for the box may create it; an object with neither box nor maker shows nothing.
    if (CDiagramPropertyDlg* dialog = GetPropertyDialog())
        dialog->Show(parent, owner, this);
}

void CDiagramEntity::ShowPopup(const QPoint& screenPoint, QWidget* parent)
{
    const auto menu = std::make_unique<QMenu>();
    BvnAddMenuCommand(menu.get(), QStringLiteral("Cut\t Ctrl+X"), ID_OBJECT_CUT);
    BvnAddMenuCommand(menu.get(), QStringLiteral("Copy\t Ctrl+C"), ID_OBJECT_COPY);
    BvnAddMenuCommand(menu.get(), QStringLiteral("Duplicate\t Ctrl+D"), ID_OBJECT_DUPLICATE);
    menu->addSeparator();
    BvnAddMenuCommand(menu.get(), QStringLiteral("Up\t Page Up"), ID_OBJECT_UP);
    BvnAddMenuCommand(menu.get(), QStringLiteral("Down\t Page Down"), ID_OBJECT_DOWN);
    BvnAddMenuCommand(menu.get(), QStringLiteral("To front\t Ctrl+Page Up"), ID_OBJECT_FRONT);
    BvnAddMenuCommand(menu.get(), QStringLiteral("To back\t Ctrl+Page Down"), ID_OBJECT_BOTTOM);
    menu->addSeparator();
    BvnAddMenuCommand(menu.get(), QStringLiteral("Properties\t Ctrl+Enter"), ID_OBJECT_PROPERTIES);
    // The choice is sent to the parent window as a command instead of being carried out on this
    // object directly.
    const int chosen = BvnPrompts().TrackPopupMenu({menu.get(), 0, screenPoint, parent});
    BvnSendCommand(parent, chosen);
}

void CDiagramEntity::Draw(QPainter* painter, const CRect& rect)
{
    // The rectangle arrives already scaled by DrawObject, so an override must not apply the zoom
    // to it again.
    painter->setPen(Qt::black);
    painter->setBrush(Qt::white);
    PaintRectangle(painter, rect);
}

Qt::CursorShape CDiagramEntity::GetCursor(int hit) const
{
    return hit == DEHT_BODY ? Qt::SizeAllCursor : HandleCursor(hit);
}

void CDiagramEntity::DrawObject(QPainter* painter, double zoom)
{
    // The zoom is stored before Draw so that an override can read it for details the rectangle
    // does not carry. DrawSelection scales the sides by the same formula, which keeps the markers
    // on the drawn edges.
    SetZoom(zoom);
    Draw(painter, CRect(Rnd(m_left * zoom), Rnd(m_top * zoom), Rnd(m_right * zoom), Rnd(m_bottom * zoom)));
}

QString CDiagramEntity::GetName() const
{
    return m_name;
}

void CDiagramEntity::SetName(const QString& name)
{
    m_name = name;
}

QString CDiagramEntity::GetTitle() const
{
    return m_title;
}

void CDiagramEntity::SetTitle(const QString& title)
{
    m_title = title;
}

void CDiagramEntity::DrawSelection(QPainter* painter, double zoom)
{
    if (m_selected)
        DrawSelectionMarkers(
            painter, CRect(Rnd(m_left * zoom), Rnd(m_top * zoom), Rnd(m_right * zoom), Rnd(m_bottom * zoom)));
}

// SetRect ends by calling this, so an override that sets the rectangle of the same object without
// a guard would recurse endlessly.
void CDiagramEntity::OnMove() {}

void CDiagramEntity::OnMove(const CRect&, CRect&) {}

void CDiagramEntity::SaveRect()
{
    m_savedRect = GetRect();
}

void CDiagramEntity::ClearSavedRect()
{
    m_savedRect = CRect();
}

void CDiagramEntity::ChangeProperties(IEntityPropertyContainer*) {}

void CDiagramEntity::InitEditor(IDiagramEditor* editor)
{
    m_editor = editor;
}

// The value must stay the same while the object is on a page, because the page counts objects per
// layer when they join and leave.
int CDiagramEntity::GetZLayer() const
{
    return 999;
}

void CDiagramEntity::BeforeMove(CRect&, CObjectMoveArray*) {}

void CDiagramEntity::AfterAddingElementsToCanvas() {}

void CDiagramEntity::OnAddingToClipboard() {}

void CDiagramEntity::OnRemovingFromClipboard() {}

void CDiagramEntity::DrawSelectionMarkers(QPainter* painter, const CRect& rect)
{
    painter->setBrush(Qt::black);
    for (int hit : {DEHT_TOPLEFT, DEHT_TOPMIDDLE, DEHT_TOPRIGHT, DEHT_BOTTOMLEFT, DEHT_BOTTOMMIDDLE,
                    DEHT_BOTTOMRIGHT, DEHT_RIGHTMIDDLE, DEHT_LEFTMIDDLE})
        PaintRectangle(painter, GetSelectionMarkerRect(hit, rect));
}

CRect CDiagramEntity::GetSelectionMarkerRect(int hit, const CRect& rect) const
{
    // The marker size is passed as it is, without the zoom, also when rect has been scaled for
    // drawing.
    return HandleRect(hit, rect, m_markerSize);
}

QString CDiagramEntity::GetDefaultGetString() const
{
    // All values go into one arg call, so a "%1" inside a name is not taken for a placeholder. The
    // numbers are written with a point in every locale, which keeps the comma free as separator. A
    // "basic" object at 10,20,110,70 named "a,b", with no title and group 0, gives
    // "basic:10.000000,20.000000,110.000000,70.000000,a\commab,,0".
    return QStringLiteral("%1:%2,%3,%4,%5,%6,%7,%8")
        .arg(m_type, QString::number(m_left, 'f', 6), QString::number(m_top, 'f', 6),
             QString::number(m_right, 'f', 6), QString::number(m_bottom, 'f', 6), EscapeField(m_name),
             EscapeField(m_title), QString::number(m_group));
}

QString CDiagramEntity::GetHeaderFromString(QString& text)
{
    // Exactly one colon is expected; colons in names and titles were escaped on writing. In any
    // other case text is left unchanged.
    const QStringList pieces = SplitKeepingEmpty(text, u':');
    if (pieces.size() != 2)
        return QString();
    text = pieces[1].trimmed();
    return pieces[0].trimmed();
}

bool CDiagramEntity::GetDefaultFromString(QString& text)
{
    // Works on a copy, so text keeps its full content when the record is refused.
    QString record = text;
    if (record.endsWith(u';'))
        record.chop(1);
    const QStringList fields = SplitKeepingEmpty(record, u',');
    // Four sides, name, title and group are required. The test comes before the first setter, so a
    // short record changes nothing.
    if (fields.size() < 7)
        return false;
    // The limits in force at this moment apply, so the stored rectangle may be adjusted as it is
    // read.
    SetRect(LeadingDouble(fields[0]), LeadingDouble(fields[1]), LeadingDouble(fields[2]),
            LeadingDouble(fields[3]));
    // Unescaping has to follow the split; done earlier, a comma in the name would shift the later
    // fields.
    SetName(UnescapeField(fields[4]));
    SetTitle(UnescapeField(fields[5]));
    SetGroup(CStringUtils::StringToInt(fields[6]));
    // Fields beyond the seventh go back to the caller, for a derived class to read: with nine
    // fields, text becomes the last two joined by a comma.
    text = fields.mid(7).join(u',');
    return true;
}

void CDiagramEntity::HidePropertiesBox(IDiagramEditor* owner)
{
    // Looks at the pointer instead of calling GetPropertyDialog, which could make a box just to
    // hide it. The owner is not told when there was no created box.
    if (!m_propertyDialog || !m_propertyDialog->IsCreated())
        return;
    m_propertyDialog->hide();
    m_propertyDialog->OnHiding();
    if (owner)
        owner->OnPropertiesBoxClosed(this);
}

void CDiagramEntity::SetPropertyDialog(CDiagramPropertyDlg* dialog, int templateId)
{
    // Dropping the maker lets a null dialog mean that there is no box; otherwise the next request
    // would make one.
    m_makePropertyDialog = nullptr;
    m_propertyDialog = dialog;
    m_dialogTemplate = templateId;
    if (dialog)
        dialog->SetEntity(this);
}

void CDiagramEntity::SetPropertyDialogMaker(std::function<CDiagramPropertyDlg*()> make, int templateId)
{
    m_makePropertyDialog = std::move(make);
    m_propertyDialog = nullptr;
    m_dialogTemplate = templateId;
}

CDiagramPropertyDlg* CDiagramEntity::GetPropertyDialog()
{
    if (!m_propertyDialog && m_makePropertyDialog) {
        // Made once: the maker goes before the box is told its object.
        const std::function<CDiagramPropertyDlg*()> make = std::move(m_makePropertyDialog);
        // A moved-from function has no guaranteed content, so it is emptied explicitly. A request
        // made while make runs then returns null instead of making a second box, and a make that
        // returned null is not tried again.
        m_makePropertyDialog = nullptr;
        m_propertyDialog = make();
        if (m_propertyDialog)
            m_propertyDialog->SetEntity(this);
    }
    return m_propertyDialog;
}

void CDiagramEntity::Shake()
{
    const CRect rect(Rnd(m_left), Rnd(m_top), Rnd(m_right), Rnd(m_bottom));
    // The redrawn area reaches a marker's width plus 6 beyond the object, more than the largest
    // shift of 4, so it covers both positions and the markers.
    const int grow = GetSelectionMarkerRect(DEHT_TOPLEFT, rect).Width() + 6;
    const CRect area = Inflate(rect, grow, grow);
    for (int i = 0; i < 5; ++i) {
        const int d = int(QRandomGenerator::global()->bounded(5));
        SetRect(Offset(rect, d, d));
        if (m_editor)
            m_editor->RedrawRect(&area);
        QThread::msleep(10);
        SetRect(rect);
        if (m_editor)
            m_editor->RedrawRect(&area);
        // Five rounds with two pauses of 10 ms hold up the calling thread for at least 100 ms.
        QThread::msleep(10);
    }
    SetRect(rect);
}
