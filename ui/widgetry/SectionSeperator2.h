#pragma once

#include <QList>
#include <QPointer>

#include "SectionHeader2.h"

// A header placed on a dialog that, collapsed, makes its dialog lower by the
// height of a section of that dialog: from the bottom of the start control
// (the header itself when its id is 0) to the top of the end control. The
// section's controls lie below the header, at the bottom of the dialog, so
// that the lower dialog cuts them off. Collapsed, those controls are hidden
// as well: what the dialog does not draw is no Tab stop and nothing a screen
// reader is shown. Expanding shows again what collapsing hid.
class CSectionSeperator2 : public CSectionHeader2
{
    Q_OBJECT
public:
    explicit CSectionSeperator2(quint32 backgroundColor = 0, QWidget* parent = nullptr);

    static constexpr quint32 kSeparatorColor = 0xFF333333; // ARGB

    void SetSectionStartID(unsigned id) { m_nSectionStartID = id; }
    void SetSectionEndID(unsigned id) { m_nSectionEndID = id; }
    // On a change of state: the dialog grows or shrinks and the receiver is told.
    void Expand(bool expand);
    // Collapsed whatever the state was, without telling the receiver.
    void Collapse();
    int GetSectionHeight() const { return m_nSectionHeight; }

protected:
    void OnExpand() override;
    void OnCollapse() override;

private:
    void ComputeSectionHeight();
    QWidget* FindControl(unsigned id) const;
    // The dialog's controls from the start control's bottom down that are
    // shown now, the start and end controls and the header left out.
    QList<QWidget*> SectionControls() const;

    unsigned m_nSectionStartID = 0;
    unsigned m_nSectionEndID = 0;
    int m_nSectionHeight = 0;
    QList<QPointer<QWidget>> m_hiddenControls;
};
