#pragma once

#include "CreatePageTab.h"

class CXEdit;
class QLabel;

// The form's name and heading. While the document locks the name (the form
// is installed), a change of the name edit is undone and a tip says how to
// change it; every change of the heading is stored at once.
class CCreatePageBasic : public CCreatePageTab
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 3115;
    static constexpr const char* kNameLockedTip = "The form name can not be changed now.\nTo change the form "
                                                  "name, first do: \"File->Save As\" from the menu";
    // The tip's place: the edit's top edge, this far right of its left edge.
    static constexpr int kTipLeft = 20;

    explicit CCreatePageBasic(CFormData* formData);
    ~CCreatePageBasic() override;

    int IsControlHavingCustomCtlColor(unsigned id) override;
    // The name as typed; empty while the tab has no window.
    QString GetFormNameText() const;
    // Gives the name edit the focus, when there is one.
    void FocusFormName();

protected:
    bool OnInitDialog() override;
    void DoLoad() override;
    void DoStore() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnNameChanged();
    void OnHeadingChanged();

    CXEdit* m_pName = nullptr;
    CXEdit* m_pHeading = nullptr;
    QLabel* m_pHeadingLabel = nullptr;
    // Set while the edits are filled by the program, for every instance:
    // those changes are not the user's.
    static bool s_bIgnoreChanges;
};
