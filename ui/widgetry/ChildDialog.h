#pragma once

struct CRect;
class CAbstractArchiver;
class QWidget;

// Told when a stacked child dialog changed the size it wants.
class IChildDialogEventReceiver
{
public:
    virtual ~IChildDialogEventReceiver();
    virtual void OnSizeChange() = 0;
};

// Told when a section header changed its expanded state.
class ISectionEventReceiver
{
public:
    virtual ~ISectionEventReceiver();
    virtual void OnSectionClick() = 0;
};

// What a dialog offers to the panel stacks that hold it. The dialog object
// belongs to whoever created it; a stack only places and shows its window.
class IChildDialog
{
public:
    virtual ~IChildDialog();
    // Creates the dialog's window as a child of parent.
    virtual bool Create(QWidget* parent) = 0;
    // The dialog's client rectangle; its width and height are the size it wants.
    virtual void GetRect(CRect& rect) = 0;
    virtual QWidget* GetCWnd() = 0;
    virtual void SetEventReceiver(IChildDialogEventReceiver* receiver);
    virtual void Save(CAbstractArchiver* archiver);
    virtual void Load(CAbstractArchiver* archiver);
};

// A host's destruction or removal of a child dialog, page or panel leaves it
// to its creator: its window, while it still lies inside host, is hidden and
// taken out of host, so that host's destruction does not delete it.
void BvnHandBackChildWindow(QWidget* host, QWidget* window);
