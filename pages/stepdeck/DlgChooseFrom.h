#pragma once

#include <QString>

#include "DialogBase.h"
#include "FormUIUtils.h"

class CFormData;
class QComboBox;
class QLabel;
class QRadioButton;

// The Reply-To value of the owner's mail: none, or the address a visitor
// submits in one of the form's text boxes (its template field).
class CDlgChooseFrom : public CDialogBase, public CFieldsFilterInterface
{
    Q_OBJECT
public:
    static constexpr int IDD = 7732;
    enum EControlId : unsigned {
        IDC_RADIO_NO_REPLY_TO = 7807,
        IDC_RADIO_FIELD = 7787,
        IDC_STATIC_SELECT = 7808,
        IDC_COMBO_EMAIL_FIELD = 7772,
        IDC_STATIC_HINT = 7809,
    };
    static constexpr const char* kHelpPage = "from-field-dlg.html";

    // formData is borrowed.
    explicit CDlgChooseFrom(CFormData* formData, QWidget* parent = nullptr);
    ~CDlgChooseFrom() override;

    // The Reply-To shown at start: a template field chooses its field.
    void SetFrom(const QString& from);
    // After OK: the chosen field's template field, or empty.
    QString GetFrom() const { return m_strFrom; }

    int IncludeField(QComboBox* combo, CFormElement* element) override;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateControls();

    CFormData* m_pFormData;
    QString m_strFrom;
    int m_nChoice = 0;
    QRadioButton* m_pNone = nullptr;
    QRadioButton* m_pField = nullptr;
    QLabel* m_pSelect = nullptr;
    QComboBox* m_pFields = nullptr;
    QLabel* m_pHint = nullptr;
};
