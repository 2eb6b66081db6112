#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class CPaneScroller;
class IChildDialog;
struct CRect;

// A window with scroll bars that hosts child dialogs larger than itself.
class CScrollDlgCtrl : public QWidget
{
    Q_OBJECT
public:
    // backgroundColor: COLORREF; 0 means the system's button-face colour.
    explicit CScrollDlgCtrl(quint32 backgroundColor = 0, QWidget* parent = nullptr);
    ~CScrollDlgCtrl() override;

    // A visible child window of parent at rect, control id 0; the content is
    // as large as rect.
    int Create(const CRect& rect, QWidget* parent);
    // Creates dialog inside, as large as the content, and shows it.
    bool AddDialog(IChildDialog* dialog);

    CPaneScroller& GetScroller() const { return *m_pScroller; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    quint32 m_crBackground;
    std::unique_ptr<CPaneScroller> m_pScroller;
    QList<QPointer<QWidget>> m_dialogWindows; // handed back when the host goes
};
