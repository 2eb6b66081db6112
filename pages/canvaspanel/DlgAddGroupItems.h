#pragma once

#include <QString>

#include "XDialog.h"

class CXEdit;
class CXMultiLineEdit;
class IValidationErrorHandler;

// Asks for the name and the items (one a line) of a new radio or check-box
// group. After IDOK the caller reads both, with LF line ends.
class CDlgAddGroupItems : public CXDialog
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4365,
        IDC_EDIT_ITEMS = 4367,
        IDC_EDIT_NAME = 4375,
        IDC_STATIC_LINK = 4381,
    };
    static constexpr const char* kNoItemsText =
        "No items added to the group. Enter the items, one item per line.";
    static constexpr const char* kDefaultItems = "Option 1\nOption 2\nOption 3\n";
    static constexpr const char* kHelpPage = "using_the_duplicate_feature_2_2.html";

    // handler is borrowed; an empty caption keeps the template's.
    CDlgAddGroupItems(IValidationErrorHandler* handler, const QString& caption, QWidget* parent = nullptr);
    ~CDlgAddGroupItems() override;

    QString GetName() const { return m_strName; }
    QString GetItems() const { return m_strItems; }

protected:
    bool OnInitDialog() override;
    void accept() override;

private:
    IValidationErrorHandler* m_pHandler;
    QString m_strCaption;
    CXEdit* m_pName = nullptr;
    CXMultiLineEdit* m_pItems = nullptr;
    QString m_strName;
    QString m_strItems;
};
