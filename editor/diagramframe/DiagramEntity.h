#pragma once

#include <QSize>
#include <QString>
#include <Qt>

#include <functional>
#include <vector>

#include "DiagramInterfaces.h"

class CDiagramPropertyDlg;
class CObjectMoveArray;
class QPainter;
class QPoint;
class QWidget;

// Where a point lies on an object or on the page's own handles; where handles
// overlap the higher code wins.
enum EHitCode : int {
    DEHT_NONE = 0,
    DEHT_BODY = 1,
    DEHT_TOPLEFT = 2,
    DEHT_TOPMIDDLE = 3,
    DEHT_TOPRIGHT = 4,
    DEHT_BOTTOMLEFT = 5,
    DEHT_BOTTOMMIDDLE = 6,
    DEHT_BOTTOMRIGHT = 7,
    DEHT_LEFTMIDDLE = 8,
    DEHT_RIGHTMIDDLE = 9,
};

// Objects lent in an order (a page's, a paste's); who owns them says the caller.
using CDiagramEntityArray = std::vector<CDiagramEntity*>;

// An object on the canvas: a rectangle in page units (doubles) with a
// selection, eight resize handles, size limits, type, name, title, group,
// an optional property box, a context menu and a one-line text record.
class CDiagramEntity : public IObjectWithProprtiesBox
{
public:
    CDiagramEntity();
    ~CDiagramEntity() override;
    CDiagramEntity(const CDiagramEntity&) = delete;
    CDiagramEntity& operator=(const CDiagramEntity&) = delete;

    virtual void Clear();
    // A new object like this one (owned by the caller).
    virtual CDiagramEntity* Clone();
    // Takes limits, selection (never the primary flag), parent, type, name,
    // title and last the rectangle; not the group, zoom or property box.
    virtual void Copy(CDiagramEntity* source);
    virtual bool FromString(QString text);
    virtual QString Export(int format = 0) const;
    virtual QString GetString() const;
    // Each side truncated toward zero.
    virtual CRect GetRect() const;
    virtual void SetRect(double left, double top, double right, double bottom);
    // Normalised first.
    virtual void SetRect(const CRect& rect);
    virtual void MoveRect(double dx, double dy);
    virtual void SetLeft(double left);
    virtual void SetRight(double right);
    virtual void SetTop(double top);
    virtual void SetBottom(double bottom);
    // -1 for no limit.
    virtual void SetMinimumSize(const QSize& size);
    virtual QSize GetMinimumSize() const;
    virtual void SetMaximumSize(const QSize& size);
    virtual QSize GetMaximumSize() const;
    virtual void SetConstraints(const QSize& minimum, const QSize& maximum);
    virtual void IncludeInRect(CRect& rect) const;
    virtual void Select(bool selected, bool primary);
    virtual bool IsSelected() const;
    // Goes up whenever an object, any object, is selected or unselected: a
    // count of selected objects taken at one stamp holds while it stays.
    static quint64 GetSelectionStamp();
    virtual bool IsWithin(const CRect& rect) const;
    virtual bool IsPrimary() const;
    virtual int GetHitCode(const QPoint& point, const CRect& rect) const;
    virtual int GetHitCode(const QPoint& point) const;
    // The commands of the object's menu (diagramframeids.h); true when handled.
    virtual bool OnCommand(int id, CDiagramEntity* sender, QWidget* param);
    virtual void ShowProperties(QWidget* parent, IDiagramEditor* owner);
    virtual void ShowPopup(const QPoint& screenPoint, QWidget* parent);
    virtual void Draw(QPainter* painter, const CRect& rect);
    virtual Qt::CursorShape GetCursor(int hit) const;
    virtual void DrawObject(QPainter* painter, double zoom);
    virtual QString GetName() const;
    virtual void SetName(const QString& name);
    virtual QString GetTitle() const;
    virtual void SetTitle(const QString& title);
    virtual void DrawSelection(QPainter* painter, double zoom);
    // Called after every SetRect.
    virtual void OnMove();
    // The canvas proposes newRect while it resizes or places the object; an
    // override may change it.
    virtual void OnMove(const CRect& oldRect, CRect& newRect);
    virtual void SaveRect();
    virtual void ClearSavedRect();
    // Applies a property snapshot (undo and redo of property changes).
    virtual void ChangeProperties(IEntityPropertyContainer* properties);
    virtual void InitEditor(IDiagramEditor* editor);
    // The page keeps objects ordered by this value.
    virtual int GetZLayer() const;
    virtual void BeforeMove(CRect& newRect, CObjectMoveArray* moves);
    virtual void AfterAddingElementsToCanvas();
    virtual void OnAddingToClipboard();
    virtual void OnRemovingFromClipboard();
    virtual void DrawSelectionMarkers(QPainter* painter, const CRect& rect);
    virtual CRect GetSelectionMarkerRect(int hit, const CRect& rect) const;
    virtual QString GetDefaultGetString() const;
    // The type before ":" (and the text after it left in text), or empty.
    virtual QString GetHeaderFromString(QString& text);
    virtual bool GetDefaultFromString(QString& text);

    void HidePropertiesBox(IDiagramEditor* owner) override;

    QString GetType() const { return m_type; }
    void SetType(const QString& type) { m_type = type; }
    int GetGroup() const { return m_group; }
    void SetGroup(int group) { m_group = group; }
    IDigramContainer* GetParent() const { return m_parent; }
    void SetParent(IDigramContainer* parent) { m_parent = parent; }
    IDiagramEditor* GetEditor() const { return m_editor; }
    QSize GetMarkerSize() const { return m_markerSize; }
    void SetMarkerSize(const QSize& size) { m_markerSize = size; }
    CRect GetSavedRect() const { return m_savedRect; }
    // The box is not owned here; it is told its object.
    void SetPropertyDialog(CDiagramPropertyDlg* dialog, int templateId);
    // The box is made by make when it is first asked for (a page of many
    // objects loads without a window for each); make returns a box that is
    // not owned here, as SetPropertyDialog takes it.
    void SetPropertyDialogMaker(std::function<CDiagramPropertyDlg*()> make, int templateId);
    // Makes the box when it is not made yet.
    CDiagramPropertyDlg* GetPropertyDialog();
    double GetLeft() const { return m_left; }
    double GetRight() const { return m_right; }
    double GetTop() const { return m_top; }
    double GetBottom() const { return m_bottom; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    double GetZoom() const { return m_zoom; }
    // Jiggles the object a few times so that a change shows; ends on whole
    // page units.
    void Shake();

private:
    void SetSelectedFlag(bool selected);

    IDiagramEditor* m_editor = nullptr;
    double m_left = 0;
    double m_right = 0;
    double m_top = 0;
    double m_bottom = 0;
    QSize m_markerSize;
    QSize m_minimumSize;
    QSize m_maximumSize;
    double m_zoom = 1.0;
    bool m_selected = false;
    bool m_primary = false;
    QString m_type;
    QString m_name;
    QString m_title;
    int m_group = 0;
    CDiagramPropertyDlg* m_propertyDialog = nullptr;
    std::function<CDiagramPropertyDlg*()> m_makePropertyDialog;
    int m_dialogTemplate = 0;
    IDigramContainer* m_parent = nullptr;
    CRect m_savedRect;
};
