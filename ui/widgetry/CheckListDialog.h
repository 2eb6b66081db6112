#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "DialogBase.h"

class CReportCtrl;
class QGroupBox;
class QLabel;

// The layout that the address book and the users list share: a description
// in a top frame, then a frame holding buttons above a report list, then OK
// and Cancel. The list and its frame grow with the window, the description
// stretches across, the list's buttons keep to the top right and OK and
// Cancel to the bottom right.
class CCheckListDialog : public CDialogBase
{
    Q_OBJECT
public:
    ~CCheckListDialog() override;

protected:
    struct SListButton
    {
        QString text;
        int id;
        std::function<void()> handler; // none: the button stays hidden
    };

    CCheckListDialog(unsigned templateId, QWidget* parent);

    // Builds the controls at the templates' common size; returns the list.
    CReportCtrl* BuildCheckList(const QString& description, const QString& frameTitle, int listId,
                                const QList<SListButton>& buttons);

    QLabel* m_pDescription = nullptr;
    QGroupBox* m_pListFrame = nullptr;
};
