#pragma once

#include <QString>
#include <QWidget>

#include "PrimitiveFormElement.h"

class CErrorHandler;
class QLineEdit;

// The part every add dialog shows on top: the element's name and caption.
// The caption placement and the help-tip flag are kept and written back
// unchanged.
class CDlgElmtCommon : public QWidget
{
    Q_OBJECT
public:
    static constexpr int IDD = 1236;

    // element may be null: then the part edits nothing.
    CDlgElmtCommon(CPrimitiveFormElement* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgElmtCommon() override;

    // Builds the controls as a child of parent.
    virtual bool Create(QWidget* parent);
    void InitData();
    // Checks the name (the handler tells the user and focuses the name box);
    // nothing is stored.
    bool ValidateData();
    // Stores name, caption and the kept values.
    void StoreData();
    // Both, in that order.
    bool CollectData();

    QLineEdit* GetNameBox() const { return m_pName; }

private:
    CPrimitiveFormElement* m_pElement;
    CErrorHandler* m_pHandler;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pCaption = nullptr;
    EPlaceCaption m_ePlacement = ePlaceCaptionLeft;
    int m_nHelpTip = 0;
};
