#pragma once

#include <QLabel>

// The program's link: always underlined, blue, dark blue once visited and red
// under the mouse. A click opens its address through the opener; a link
// without an address hands the click to its parent as a command event with
// the link's id. Tab reaches it: it shows a focus frame then, and Return or
// Space opens it as a click does.
class CQletHyperLink : public QLabel
{
    Q_OBJECT
public:
    static constexpr quint32 kLinkColor = 0xFF0000; // COLORREF
    static constexpr quint32 kVisitedColor = 0x990000;
    static constexpr quint32 kHoverColor = 0x0000FF;

    // A link made with a text and no address takes its text as its address.
    explicit CQletHyperLink(const QString& text = QString(), QWidget* parent = nullptr);
    ~CQletHyperLink() override;

    // The address and the tool tip, which is the address when empty.
    void SetURL(const QString& url, const QString& tooltip = QString());
    QString GetURL() const { return m_strURL; }
    // A background of its own (COLORREF); without one the parent's shows.
    void SetBackgroundColor(quint32 color);
    bool IsVisited() const { return m_bVisited; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // What a click or the key does: opens the address, or hands the link's
    // id to its parent.
    virtual void Follow();

private:
    void UpdateColor();

    QString m_strURL;
    bool m_bVisited = false;
    bool m_bHover = false;
};
