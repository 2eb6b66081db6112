#pragma once

#include <QDialog>

class CDiagramEntity;
class QKeyEvent;
class IDiagramEditor;
class IEntityPropertyContainer;
class IObjectWithProprtiesBox;

// Base of the property box of a canvas object: a modeless dialog that builds
// its controls when it is first shown (never in its constructor: every object
// owns one), is shown next to the canvas at the one position all boxes share,
// and on closing records what changed as one undoable step. Esc and the close
// box only hide it; OK (IDOK) closes it through OnOK.
class CDiagramPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    CDiagramPropertyDlg(int templateId, QWidget* parent = nullptr);
    ~CDiagramPropertyDlg() override;

    // Builds the box as a window of parent, reporting to owner.
    bool Create(int templateId, IDiagramEditor* owner, QWidget* parent);
    bool IsCreated() const { return m_created; }
    // Creates the box on first use, shows it filled from the object and tells
    // the owner, which hides any other open box.
    void Show(QWidget* parent, IDiagramEditor* owner, IObjectWithProprtiesBox* box);

    virtual QWidget* GetRedrawWnd() const;
    virtual void SetRedrawWnd(QWidget* window);
    // Repaints the redraw window at once.
    virtual void Redraw();
    // Fills the controls from the object.
    virtual void SetValues() = 0;
    virtual void OnShowing();
    virtual void OnHiding();
    virtual bool Validate();

    // Takes the snapshot of the object as the box was filled.
    void SetSnapshot(IEntityPropertyContainer* before);
    // That snapshot; null when none is taken.
    IEntityPropertyContainer* GetSnapshot() const { return m_before; }
    // Takes after: one undoable step when it differs from the snapshot taken
    // at filling, else both are deleted.
    void CommitSnapshot(IEntityPropertyContainer* after);
    CDiagramEntity* GetEntity() const { return m_entity; }
    void SetEntity(CDiagramEntity* entity) { m_entity = entity; }
    IDiagramEditor* GetOwner() const { return m_owner; }
    int GetTemplateId() const { return m_templateId; }

    void accept() override;

protected:
    // Builds the controls; called once, when the box is created.
    virtual void OnInitDialog();
    // Closes the box when Validate accepts.
    virtual void OnOK();
    // F1 opens the help page (a name such as "propsdlg-textbox.html"); true
    // when the key was taken. An empty page lets the key through.
    static bool OpenHelpOnF1(QKeyEvent* event, const QString& page);

private:
    int m_templateId;
    CDiagramEntity* m_entity = nullptr;
    QWidget* m_redrawWnd = nullptr;
    IEntityPropertyContainer* m_before = nullptr;
    IDiagramEditor* m_owner = nullptr;
    bool m_created = false;
};
