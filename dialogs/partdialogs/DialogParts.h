#pragma once

// Small builders the element dialogs share (not exported).

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "Opener.h"
#include "QletHyperLink.h"
#include "SpinEdit.h"

namespace PartDlg {
template <typename T> T* Named(T* control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

inline QPushButton* Button(QWidget* parent, int id, const char* text)
{
    return Named(new QPushButton(QString::fromLatin1(text), parent), id);
}

inline QRadioButton* Radio(QWidget* parent, int id, const char* text)
{
    return Named(new QRadioButton(QString::fromLatin1(text), parent), id);
}

// A text shown as it is (never taken for markup), wrapped.
inline QLabel* Note(QWidget* parent, const char* text)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// An edit with its arrows: named after the edit, the spin's id kept as a
// property for the record.
inline CSpinEdit* Spin(QWidget* parent, int editId, int spinId, int lowest, int highest)
{
    auto* spin = Named(new CSpinEdit(parent), editId);
    spin->setProperty("spinId", spinId);
    spin->SetRange(lowest, highest);
    return spin;
}

// A link to a sample page; its address is set from the samples folder.
inline CQletHyperLink* Link(QWidget* parent, int id, const char* text)
{
    auto* link = Named(new CQletHyperLink(QString::fromLatin1(text), parent), id);
    link->SetURL(QString());
    return link;
}

// A help link: its click comes to the dialog as a command with its id. Hidden
// while no help web site is configured.
inline CQletHyperLink* HelpLink(QWidget* parent, int id, const char* text)
{
    CQletHyperLink* link = Link(parent, id, text);
    COpener::HideWithoutHelpSite(link);
    return link;
}

// F1 with a page opens the help page: true when the key was taken.
inline bool HandleHelpKey(QKeyEvent* event, const QString& page)
{
    if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier || page.isEmpty())
        return false;
    COpener::ShowHelpPage(page);
    event->accept();
    return true;
}
} // namespace PartDlg
