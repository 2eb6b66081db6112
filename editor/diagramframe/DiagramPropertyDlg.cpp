/*
 * Runs a property box from its first showing to its closing and holds the object's state before
 * the edit. Show builds the box on first use, places it, makes it visible and then fills it.
 * CommitSnapshot later weighs the held state against the new one and hands both to the owner when
 * they differ. Closing by OK goes from accept to OnOK, which validates before it saves the
 * position and tells the owner. The snapshot is owned here; owner, entity and redraw window are
 * not deleted.
 */
#include "DiagramPropertyDlg.h"
#include "ControlNames.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>

#include "DiagramEntity.h"
#include "FocusPlace.h"
#include "Opener.h"
#include "Utils.h"

namespace {
const QString kPlacementKey = QStringLiteral("DiagramPropertyDlg");
}

CDiagramPropertyDlg::CDiagramPropertyDlg(int templateId, QWidget* parent)
    : QDialog(parent), m_templateId(templateId)
{
    setObjectName(QString::number(templateId));
}

CDiagramPropertyDlg::~CDiagramPropertyDlg()
{
    delete m_before;
}

bool CDiagramPropertyDlg::Create(int templateId, IDiagramEditor* owner, QWidget* parent)
{
    m_owner = owner;
    m_templateId = templateId;
    setObjectName(QString::number(templateId));
    // setParent without flags would turn the box into a child widget inside parent; passing them
    // with Qt::Dialog keeps it a window.
    if (parent != parentWidget())
        setParent(parent, windowFlags() | Qt::Dialog);
    setModal(false);
    OnInitDialog();
    // Needs the controls that OnInitDialog has just built.
    BvnNameControlsByTheirLabels(this);
    m_created = true;
    SetRedrawWnd(parent);
    return true;
}

void CDiagramPropertyDlg::Show(QWidget* parent, IDiagramEditor* owner, IObjectWithProprtiesBox* box)
{
    if (!m_created)
        Create(m_templateId, owner, parent);
    OnShowing();
    show();
    SetValues();
    activateWindow();
    // Typing goes into the box at once: its first field has the keys, as
    // after a Tab (a name is then typed over as a whole), not its Close
    // button or a row of tabs that come first.
    BvnGrabPageFocus(this);
    if (owner)
        owner->OnPropertiesBoxShown(box);
}

QWidget* CDiagramPropertyDlg::GetRedrawWnd() const
{
    return m_redrawWnd;
}

void CDiagramPropertyDlg::SetRedrawWnd(QWidget* window)
{
    m_redrawWnd = window;
}

void CDiagramPropertyDlg::Redraw()
{
    if (!m_redrawWnd)
        return;
    // A canvas paints in its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_redrawWnd))
        area->viewport()->repaint();
    else
        m_redrawWnd->repaint();
}

void CDiagramPropertyDlg::OnShowing()
{
    CUtils::RestoreWindowPlacement(this, kPlacementKey, false);
}

void CDiagramPropertyDlg::OnHiding()
{
    CUtils::SaveWindowPlacement(this, kPlacementKey);
}

bool CDiagramPropertyDlg::Validate()
{
    return true;
}

void CDiagramPropertyDlg::SetSnapshot(IEntityPropertyContainer* before)
{
    // Setting the held snapshot again must not delete it.
    if (before != m_before)
        delete m_before;
    m_before = before;
}

void CDiagramPropertyDlg::CommitSnapshot(IEntityPropertyContainer* after)
{
    IEntityPropertyContainer* before = m_before;
    // Cleared before ownership moves on, so the destructor cannot delete the same snapshot a
    // second time.
    m_before = nullptr;
    if (before && after && m_owner && before->IsDifferent(after)) {
        m_owner->RecordPropertyChange(m_entity, before, after);
        return;
    }
    // Unchanged, or nobody to take them.
    delete before;
    delete after;
}

void CDiagramPropertyDlg::accept()
{
    OnOK();
}

void CDiagramPropertyDlg::OnInitDialog() {}

void CDiagramPropertyDlg::OnOK()
{
    if (!Validate())
        return;
    OnHiding();
    if (m_owner)
        m_owner->OnPropertiesBoxClosed(m_entity);
    // The qualified call ends the dialog; a plain accept() would come back here without end.
    QDialog::accept();
}

bool CDiagramPropertyDlg::OpenHelpOnF1(QKeyEvent* event, const QString& page)
{
    if (event->key() != Qt::Key_F1 || page.isEmpty())
        return false;
    COpener::ShowHelpPage(page);
    event->accept();
    return true;
}
