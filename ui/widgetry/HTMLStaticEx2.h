#pragma once

#include <QWidget>

#include "PaneScroller.h"

class QLabel;

// A scrolling HTML text: the text is laid out over the control's width and
// scrolls when it is taller. A link with a msg attribute hands the
// attribute's text to MsgLinkClicked; other links open through the opener.
class CHTMLStaticEx2 : public QWidget
{
    Q_OBJECT
public:
    static constexpr unsigned kControlId = 100;
    static constexpr unsigned kStaticId = 0xFFFF;

    explicit CHTMLStaticEx2(QWidget* parent = nullptr);
    ~CHTMLStaticEx2() override;

    // A visible child of parent, still without a size, at (100, 100).
    bool Create(QWidget* parent);
    void SetHtmlText(const QString& html);
    // Keeps the room above the first line that the marks of capitals such
    // as "Ü" need in the control's font (for texts the user typed, such
    // as names); the text is then held in a table cell.
    void KeepRoomForMarks(bool keep);

    QLabel* GetHtmlStatic() const { return m_pStatic; }
    CPaneScroller& GetScroller() { return m_scroller; }

    // The address a msg link is given in the hosted text.
    static constexpr const char* kMsgScheme = "bvnmsg";

signals:
    void MsgLinkClicked(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void ShowText();
    void OnLinkActivated(const QString& link);

    QLabel* m_pStatic;
    // The text as set, its msg links routed.
    QString m_strHtml;
    bool m_bRoomForMarks = false;
    CPaneScroller m_scroller;
};
