#pragma once

#include "CanvasDesk.h"
#include "XDialog.h"

class CXEdit;
class QCheckBox;

// Asks for the title and the page widgets of a new page. OK writes them into
// the options; Cancel leaves them as they were.
class CDlgInsertNewPage : public CXDialog
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4261,
        IDC_EDIT_TITLE = 4286,
        IDC_CHECK_NEXT = 4287,
        IDC_CHECK_PREV = 4288,
        IDC_CHECK_SAVE = 4289,
        IDC_CHECK_TITLE_BOX = 4290,
        IDC_CHECK_PROGRESS = 4291,
        IDC_CHECK_PAGE_NUMBER = 4292,
    };
    static constexpr const char* kNoTitleText = "Please provide a title for the page";

    // options is borrowed.
    explicit CDlgInsertNewPage(CCanvasDesk::SInsertPageOptions* options, QWidget* parent = nullptr);
    ~CDlgInsertNewPage() override;

protected:
    bool OnInitDialog() override;
    void accept() override;

private:
    CCanvasDesk::SInsertPageOptions* m_pOptions;
    CXEdit* m_pTitle = nullptr;
    QCheckBox* m_pTitleBox = nullptr;
    QCheckBox* m_pPrev = nullptr;
    QCheckBox* m_pSave = nullptr;
    QCheckBox* m_pNext = nullptr;
    QCheckBox* m_pPageNumber = nullptr;
    QCheckBox* m_pProgress = nullptr;
};
