/*
 * Fills the font list from a fixed set of web faces or from the base class, depending on
 * m_nFontGroup, and paints the frame through the colour handler attached in the constructor.
 */
#include "XFontPreviewCombo.h"

#include <QBrush>
#include <QPainter>

#include "XEdit.h"
#include "XListBox.h"

CXFontPreviewCombo::CXFontPreviewCombo(QWidget* parent) : CFontPreviewCombo(new CXEdit, new CXListBox, parent)
{
    m_colors.Attach(this);
}

CXFontPreviewCombo::~CXFontPreviewCombo() = default;

const QStringList& CXFontPreviewCombo::WebFonts()
{
    static const QStringList kFaces = {"Arial",         "Verdana", "Bookman Old Style",
                                       "Comic Sans MS", "Courier", "Garamond",
                                       "Georgia",       "Impact",  "Lucida Console"};
    return kFaces;
}

void CXFontPreviewCombo::SetFontGroup(int group)
{
    // The group is stored before the refill because FillFonts reads it from the member.
    m_nFontGroup = group;
    Refill();
}

void CXFontPreviewCombo::SetFontGroupIfChanged(int group)
{
    if (group != m_nFontGroup)
        SetFontGroup(group);
}

void CXFontPreviewCombo::FillFonts()
{
    // Any number other than kWebFonts, not just kAllFonts, gets the base class's list, as
    // SetFontGroup stores its argument unchecked.
    if (m_nFontGroup == kWebFonts) {
        for (const QString& face : WebFonts())
            AddFont(face);
    } else {
        CFontPreviewCombo::FillFonts();
    }
}

void CXFontPreviewCombo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QBrush background;
    m_colors.CreateBackgroundBrush(background);
    painter.fillRect(rect(), background);
    m_colors.DrawBorder(painter, rect());
}
