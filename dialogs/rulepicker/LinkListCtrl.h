#pragma once

#include <QFont>
#include <QMap>
#include <QString>
#include <QTableWidget>

#include "Rect.h"

// Receives the clicks on the links of a CLinkListCtrl.
class IListLinkClickEventHandler
{
public:
    virtual ~IListLinkClickEventHandler();
    virtual void OnListLinkClick(int row, int column) = 0;
};

// A list of rows and columns without a header in which single cells act as
// links: the cell's text is drawn underlined and blue (red while the pointer
// is on it), shows its tooltip over the text, and a click on the text tells
// the handler the row and column. The owner sets the cells' texts; a link
// only changes how its cell looks and acts.
class CLinkListCtrl : public QTableWidget
{
    Q_OBJECT
public:
    // The key of a cell is row x 100 + column, so links stay in columns 0 to 99.
    static constexpr int kMaxLinkColumns = 100;
    // How far the text stands in from the cell's left and right edges.
    static constexpr int kTextMargin = 6;
    static constexpr QRgb kLinkColour = qRgb(0, 0, 255);
    static constexpr QRgb kHoverColour = qRgb(255, 0, 0);

    explicit CLinkListCtrl(QWidget* parent = nullptr);
    ~CLinkListCtrl() override;

    // Columns and rows as a report list has them: a column's alignment
    // (Qt::AlignLeft, AlignRight or AlignHCenter) places the texts of all its
    // cells.
    void InsertColumn(int column, const QString& heading, Qt::Alignment alignment, int width);
    Qt::Alignment GetColumnAlignment(int column) const;
    // Inserts a row at row whose first cell holds text; returns its index.
    int InsertItem(int row, const QString& text);
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;

    void SetLinkClickHandler(IListLinkClickEventHandler* handler) { m_pHandler = handler; }
    // False, and nothing stored, for a row or column that does not exist; a
    // cell that is a link already keeps its first link.
    bool AddLink(int row, int column, const QString& text, const QString& tooltip);
    bool IsLink(int row, int column) const;
    void RemoveAllLinks();
    // Removes the links and the rows; the columns stay.
    void ClearList();

    // Where the cell's text is drawn, in the viewport's coordinates: the
    // cell 6 pixels in at the sides and the text's height centred, narrowed
    // to the text's width as the column aligns it.
    CRect GetLinkRect(int row, int column) const;
    bool IsPointOnLink(const QPoint& point, int row, int column) const;
    // Whether the link of the cell is drawn as under the pointer.
    bool IsHover(int row, int column) const;

    const QFont& GetLinkFont(bool hover) const { return hover ? m_hoverFont : m_linkFont; }

protected:
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct SLinkRecord
    {
        int hover = 0;
        QString text; // kept with the link; the control does not use it
        QString tooltip;
    };

    static int LinkKey(int row, int column) { return row * kMaxLinkColumns + column; }
    SLinkRecord* FindLink(int row, int column);
    const SLinkRecord* FindLink(int row, int column) const;
    void SetHover(int row, int column, int hover);
    void MakeLinkFonts();

    IListLinkClickEventHandler* m_pHandler = nullptr;
    QMap<int, SLinkRecord> m_links;
    QFont m_hoverFont;
    QFont m_linkFont;

    // The cell last under the pointer and whether the pointer was on its
    // link then. One for the whole program: only one list at a time gets the
    // pointer's moves.
    static int s_nLastRow;
    static int s_nLastColumn;
    static bool s_bWasOnLink;
};
