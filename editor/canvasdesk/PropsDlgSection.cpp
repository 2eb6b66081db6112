/*
 * Edits a page section's display conditions in place through a condition pane and settles the
 * result when the box hides. Showing takes a copy of the section. Hiding a visible box saves the
 * pane and records an undoable step if the section differs from that copy; hiding an invisible one
 * copies the old state back. The copy exists only between the two, so it also marks that edits are
 * pending.
 */
#include "PropsDlgSection.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "DiagramEntity.h"
#include "DlgConditions.h"
#include "ElementSnapshots.h"
#include "FormPages.h"
#include "PageDialogIds.h"
#include "PropsDlgParts.h"

CPropsDlgSection::CPropsDlgSection(CFormSectionData* section, CFormData* document, QWidget* parent)
    : CDiagramPropertyDlg(IDD_PROPS_SECTION, parent), m_section(section),
      m_pane(std::make_unique<CDlgConditions>(section->GetConditions(), document, nullptr))
{
    setWindowTitle(QStringLiteral("Page Section Properties"));
}

CPropsDlgSection::~CPropsDlgSection() = default;

void CPropsDlgSection::OnInitDialog()
{
    auto* group = new QGroupBox(
        QStringLiteral("Select the conditions where this page section should be displayed"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(BvnMakeConditionsPanePlace(group, m_pane.get()));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    BvnAddPropsCloseButton(this, layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CPropsDlgSection::SetValues()
{
    // Shown again after Esc: what was edited then is dropped, as it would
    // have been had the canvas closed the box.
    DropEdits();
    m_before.reset(m_section->Clone());
    m_pane->Load();
}

void CPropsDlgSection::OnHiding()
{
    // The box must still be visible when Close gets here; one that is already hidden takes the
    // other branch.
    if (IsCreated() && isVisible()) {
        m_pane->Save();
        // Without an owner the section still keeps its new conditions; just the undo step is left
        // out.
        if (m_before && !m_before->Compare(m_section) && GetOwner())
            GetOwner()->RecordPropertyChange(GetEntity(), new CSectionPropertyContainer(m_before->Clone()),
                                             new CSectionPropertyContainer(m_section->Clone()));
    } else {
        DropEdits();
    }
    m_before.reset();
    CDiagramPropertyDlg::OnHiding();
}

void CPropsDlgSection::DropEdits()
{
    if (m_before)
        m_before->CopyTo(m_section);
}
