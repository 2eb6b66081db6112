#pragma once

#include <QList>

#include "XDialog.h"

class CCanvasDesk;
class CFormData;
class CFormElement;
class CXListControl;

// Sets the keyboard tab order of the elements of the canvas's shown page:
// the elements in a list, sorted by their tab index, moved up and down, and
// numbered from the top on OK once their order was changed.
class CDlgTabOrder : public CXDialog
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4343,
        IDC_BUTTON_MOVE_DOWN = 4308,
        IDC_BUTTON_MOVE_UP = 4312,
        IDC_LIST_ELEMENTS = 4322,
    };
    static constexpr const char* kPlacementKey = "TabOrderDlg";
    static constexpr const char* kHelpPage = "tab-order-dlg.html";

    // canvas and document are borrowed.
    CDlgTabOrder(CCanvasDesk* canvas, CFormData* document, QWidget* parent = nullptr);
    ~CDlgTabOrder() override;

    void OnMoveUp();
    void OnMoveDown();

public slots:
    void accept() override;
    void reject() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillList();
    CFormElement* RowElement(int row) const;
    QList<CFormElement*> RowElements() const;
    // Swaps the text and the element of rows from and to; the selection
    // moves from from to to.
    void MoveRow(int from, int to);
    QList<int> SelectedRows() const;

    CCanvasDesk* m_pCanvas;
    CFormData* m_pDocument;
    CXListControl* m_pList = nullptr;
    // The rows' elements as the list was filled.
    QList<CFormElement*> m_shownOrder;
};
