#pragma once

#include "ValPage.h"

class CFormData;
class CFormElementContainer;
class QCheckBox;
class QComboBox;
class QDateEdit;

// A date picker's rules: required (1), and before (20) or after (21) the day
// of submission, a fixed date or another date picker's date.
class CValPageDate : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 10039;
    // The item data of the fixed entries of the date combos; other date
    // pickers carry their container position.
    enum EDateEntry { eSelectEntry = -1, eSameDayEntry = -2, eFixedDateEntry = -3 };

    explicit CValPageDate(CFormData* form);
    ~CValPageDate() override;

    int LoadElement(CFormElement* element) override;
    int SaveElement(CFormElement* element) override;

protected:
    void CreateControls() override;

private:
    // One of the two comparisons: its box, its combo and its picker.
    struct SDateRule
    {
        int kind = 0;
        QCheckBox* box = nullptr;
        QComboBox* combo = nullptr;
        QDateEdit* picker = nullptr;
    };

    QWidget* MakeDateRule(SDateRule& rule, int kind, int groupId, int boxId, const QString& text, int comboId,
                          int pickerId);
    void FillCombo(QComboBox* combo, CFormElement* element);
    void LoadDateRule(SDateRule& rule, CFormElement* element);
    void StoreDateRule(const SDateRule& rule, CFormElement* element);
    // A checked box enables its combo and shows the picker for a fixed date;
    // a cleared one goes back to "Select ...", disabled, without picker.
    void UpdateDateRule(const SDateRule& rule);

    CFormData* m_pFormData;
    CFormElementContainer* m_pElementContainer;
    QCheckBox* m_pRequired = nullptr;
    SDateRule m_before, m_after;
};
