#pragma once

#include <QPointer>
#include <QString>

#include <memory>

#include "CheckListDialog.h"

class CEmailAddresses;
class CReportCtrl;

// The user's address book (the user setting "EmailsList") with a check box
// per address: the checked addresses become the selection. Addresses of the
// initial selection that the book lacks join it. Entries are added with
// "Add ..." and removed from the list's right-click menu.
class CDlgAddressbook : public CCheckListDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 2640;
    static constexpr const char* kBookKey = "EmailsList";
    static constexpr const char* kPlacementKey = "AddressbookWindowPos";
    static constexpr const char* kHelpPage = "address-book.html";
    static constexpr const char* kRemoveQuestion =
        "Are you sure you want to remove the following addresses from the address book?";

    // target (may be null): the edit box whose text is the initial selection
    // and that receives the selection after OK. several: any number of rows
    // can be checked; else checking a row clears the others.
    CDlgAddressbook(QWidget* target, bool several, QWidget* parent = nullptr);
    CDlgAddressbook(QString selection, bool several);
    ~CDlgAddressbook() override;

    // Before showing; empty texts keep the template's.
    void SetStrings(const QString& title, const QString& description);
    // The checked addresses in list text form, after OK.
    QString GetSelectedEmails() const { return m_strSelected; }

public slots:
    void accept() override;
    void reject() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadEntries();
    void SaveBook();
    // The checked rows' entries in list text form.
    QString CheckedEntries() const;
    void OnAdd();
    void OnListMenu(const QPoint& pos);
    void OnRemove();

    QString m_strSelected;
    QString m_strTitle;
    QString m_strDescription;
    bool m_bSeveral;
    QPointer<QWidget> m_pTarget;
    std::unique_ptr<CEmailAddresses> m_pBook;
    CReportCtrl* m_pList = nullptr;
};
