#pragma once

// Child dialogs and receivers for the panel tests.
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "ChildDialog.h"
#include "EnhArchiver.h"
#include "Rect.h"

// A child dialog of a fixed size that wants to grow on request and keeps one
// value in the archive, as the settings boxes of the program do.
class CFixedTestPanel : public QWidget, public IChildDialog
{
public:
    CFixedTestPanel(int width, int height, const QString& text = QString(),
                    QColor color = QColor(0xDD, 0xE8, 0xF4))
        : m_size(width, height), m_color(color)
    {
        if (!text.isEmpty()) {
            auto* layout = new QVBoxLayout(this);
            layout->addWidget(new QLabel(text, this));
        }
    }

    bool Create(QWidget* parent) override
    {
        setParent(parent);
        resize(m_size);
        return true;
    }
    void GetRect(CRect& rect) override { rect = CRect(0, 0, m_size.width(), m_size.height()); }
    QWidget* GetCWnd() override { return this; }
    void SetEventReceiver(IChildDialogEventReceiver* receiver) override { m_pReceiver = receiver; }
    void Save(CAbstractArchiver* archiver) override
    {
        CEnhArchiver archive(archiver);
        archive.StartSavingObject("TestPanel", 1);
        archive.Save("Value", qint32(m_nValue));
        archive.EndSavingObject("TestPanel");
    }
    void Load(CAbstractArchiver* archiver) override
    {
        CEnhArchiver archive(archiver);
        int version = 1;
        archive.StartLoadingObject("TestPanel", &version);
        archive.Load("Value", m_nValue);
        archive.EndLoadingObject("TestPanel");
    }

    // The panel wants dy more pixels and tells its stack.
    void Grow(int dy)
    {
        m_size.rheight() += dy;
        if (m_pReceiver)
            m_pReceiver->OnSizeChange();
    }

    qint32 m_nValue = 0;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QSize m_size;
    QColor m_color;
    IChildDialogEventReceiver* m_pReceiver = nullptr;
};

class CCountingSectionReceiver : public ISectionEventReceiver
{
public:
    void OnSectionClick() override { ++m_nClicks; }
    int m_nClicks = 0;
};
