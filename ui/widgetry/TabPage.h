#pragma once

#include <QWidget>

#include "WhiteSurface.h"

// A dialog shown on a tab of a CTabbedsheet. Derived pages build their
// controls in OnInitDialog, which runs once when the page is created.
class CTabPage : public QWidget
{
    Q_OBJECT
public:
    explicit CTabPage(unsigned templateId, QWidget* parent = nullptr);
    ~CTabPage() override;

    unsigned GetTemplateID() const { return m_nTemplateID; }

    // Creates the page as a child of parent.
    int Create(QWidget* parent);
    // Creates the page as a child of host at (x, y), keeping its own size;
    // answers 1.
    virtual int Create(QWidget* host, int x, int y);
    void Show() { show(); }
    void Hide() { hide(); }

protected:
    virtual bool OnInitDialog();

private:
    unsigned m_nTemplateID;
    bool m_bCreated = false;
};

// A tab page with the white surface.
class CXTabPage : public CTabPage, public CWhiteSurface
{
    Q_OBJECT
public:
    explicit CXTabPage(unsigned templateId, QWidget* parent = nullptr);
    ~CXTabPage() override;
};
