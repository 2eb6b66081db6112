#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "Rect.h"

class QFont;
class QPainter;

// The font state at one point of a short HTML text.
class CHTMLFontVisual
{
public:
    QString m_strFaceName = QStringLiteral("Times New Roman");
    double m_dPointSize = 10.0;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    quint8 m_nCharSet = 0;
    quint32 m_crColor = 0; // 0x00BBGGRR
    // The HTML font size (1 to 7) the point size stands for.
    int m_nHTMLSize = 3;
};

// One run of text in one font state; laid out, it also has its place.
class CHTMLAtom
{
public:
    QString m_strText; // entities decoded
    CHTMLFontVisual m_font;
    CRect m_rect;
    int m_nAscent = 0;
    quint16 m_nAlignment = 0; // 0 left, 1 centre, 2 right
    int m_nLineNumber = 0;
    QString m_strLinkTarget;
    bool m_bIsLink = false;
};

// Lays out and paints a short text in a small part of HTML: bold, italic and
// underline, line breaks and paragraphs with their alignment, centring,
// links (painted only) and font face, size and colour. Measures with the
// fonts on the painter's device.
class CHTMLDrawer
{
public:
    CHTMLDrawer();
    virtual ~CHTMLDrawer();
    CHTMLDrawer(const CHTMLDrawer&) = delete;
    CHTMLDrawer& operator=(const CHTMLDrawer&) = delete;

    // Lays html out in box, starting from a copy of base; text outside any
    // alignment takes defaultAlignment. The bottom of the text, or 0 when the
    // text makes no run.
    int Layout(QPainter* painter, const QString& html, const CHTMLFontVisual& base, const CRect& box,
               int defaultAlignment);
    // Paints the last layout; runs of a link in linkColour (0x00BBGGRR),
    // underlined when asked.
    void Draw(QPainter* painter, quint32 linkColour, bool linkUnderline);

    int GetAtomCount() const { return int(m_atoms.size()); }
    const CHTMLAtom* GetAtom(int index) const;

    // The font of a state on the painter's device (90 dots per inch without
    // a device).
    static QFont MakeFont(const CHTMLFontVisual& state, QPainter* painter);
    // The colour of a colour name (without regard to case) as "#RRGGBB";
    // empty for any other text.
    static QString GetNamedColour(const QString& name);

private:
    std::vector<std::unique_ptr<CHTMLAtom>> m_atoms;
};
