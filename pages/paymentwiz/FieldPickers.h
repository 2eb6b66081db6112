#pragma once

#include <QString>

#include <memory>

class CElementDropDown;
class CFormData;
class CXEdit;
class QEvent;
class QGridLayout;
class QPushButton;
class QWidget;

// The ">>" buttons of one window: each drops the menu of the form's fields
// beside it, and the field chosen replaces the text of the edit of its row.
// The menu's commands reach the owner window, which hands them back through
// HandleCommandEvent.
class CFieldPickers
{
public:
    static constexpr int kFirstCommand = 4300;
    static constexpr int kLastCommand = 4500;

    // form (may be null: an empty menu) and owner are borrowed.
    CFieldPickers(CFormData* form, QWidget* owner);
    ~CFieldPickers();
    CFieldPickers(const CFieldPickers&) = delete;
    CFieldPickers& operator=(const CFieldPickers&) = delete;

    // A ">>" button with id whose menu fills edit.
    QPushButton* AddButton(int id, CXEdit* edit);
    // A row of grid: the caption, a new edit with editId and its ">>" button
    // with buttonId. Returns the edit.
    CXEdit* AddRow(QGridLayout* grid, int row, const QString& caption, int editId, int buttonId);

    // Takes a command event of the menu; false for any other event.
    bool HandleCommandEvent(QEvent* event);

private:
    QWidget* m_pOwner;
    std::unique_ptr<CElementDropDown> m_pDropDown;
};

// An edit of the wizard's pages, named by its id.
CXEdit* BvnCreatePaymentEdit(QWidget* parent, int id);
