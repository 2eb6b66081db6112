#pragma once

#include <QFontMetrics>
#include <QSize>

#include "QletButton.h"

// The room a program's button needs for its caption on one line beside its
// icon, as the button draws them: the icon and 3 pixels before the text, 5
// on each side of a tool button's text, a pixel of the frame all round.
inline QSize BvnButtonCaptionNeed(const CQletButton* button)
{
    if (button->text().isEmpty())
        return QSize();
    const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->GetDisplayText());
    const bool iconShown = !button->icon().isNull();
    const int width = caption.width() + (iconShown ? 3 + button->iconSize().width() : 0) +
                      (qobject_cast<const CToolButton*>(button) ? 10 : 0) + 2;
    const int height = qMax(caption.height(), iconShown ? button->iconSize().height() : 0) + 4;
    return QSize(width, height);
}

// A button's designed size, grown where the caption needs more with the
// user's font.
inline QSize BvnFitButtonCaption(const CQletButton* button, const QSize& designed)
{
    return designed.expandedTo(BvnButtonCaptionNeed(button));
}
