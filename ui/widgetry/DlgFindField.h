#pragma once

#include "DialogBase.h"

class CFormElement;
class CFormElementContainer;
class CNiceListBox;
class CXEdit;

// The form's fields in a sorted list, narrowed to those whose name holds the
// text typed (letter case ignored); OK gives the chosen field.
class CDlgFindField : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2646;

    // container (borrowed): the form's elements.
    explicit CDlgFindField(CFormElementContainer* container, QWidget* parent = nullptr);
    ~CDlgFindField() override;

    // The chosen element's index in the container; -1 until OK with a choice.
    int GetSelectedItemIdx() const { return m_nSelectedIndex; }
    // The chosen element; null when none was chosen.
    CFormElement* GetSelectedElement() const;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void FillList(const QString& filter);

    CFormElementContainer* m_pContainer;
    int m_nSelectedIndex = -1;
    CXEdit* m_pSearch = nullptr;
    CNiceListBox* m_pList = nullptr;
};
