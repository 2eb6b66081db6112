#pragma once

#include <QString>
#include <QStringList>

#include "DialogBase.h"

class CComboCompletion;
class QCheckBox;
class QGroupBox;
class QPushButton;

// One name and e-mail address, completed from the history of addresses
// entered before (the user setting "EmailsList", shared with the address
// book). "More" shows the switch for the completion and the history's Clear.
class CDlgEmail : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2595;
    static constexpr const char* kHistoryKey = "EmailsList";
    static constexpr const char* kCompletionKey = "EnableAutoComplete";

    explicit CDlgEmail(QWidget* parent = nullptr);
    ~CDlgEmail() override;

    // After OK: name + "<" + address + ">" with a name, else the address.
    QString GetAddress() const;
    QString GetName() const { return m_strName; }
    QString GetEmail() const { return m_strAddress; }
    bool IsMoreShown() const { return m_bMoreShown; }
    bool IsCompletionOn() const { return m_bCompletion; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadHistory();
    void ApplyCompletion();
    // Grows the window by the completion part (show) or shrinks it by that.
    void ResizeForMore(bool show);
    void OnMore();
    void OnClearList();
    void OnDisableCompletion(bool disabled);
    // The address of the first history name that starts with the name typed.
    void FillAddressFromName();

    QString m_strName;
    QString m_strAddress;
    QStringList m_history;
    bool m_bMoreShown = false;
    bool m_bCompletion = true;
    int m_nMoreHeight = 0;
    CComboCompletion* m_pName = nullptr;
    CComboCompletion* m_pAddress = nullptr;
    QGroupBox* m_pCompletionGroup = nullptr;
    QCheckBox* m_pDisable = nullptr;
    QPushButton* m_pMore = nullptr;
};
