#pragma once

#include <QDialog>

#include "RichpadIds.h"

class QLineEdit;

// The small dialog that asks for the address of a new link or image when the
// link and image commands are given none.
class CDlgAddressPrompt : public QDialog
{
public:
    static constexpr int IDD = IDD_HTMLEDIT_ADDRESS;

    CDlgAddressPrompt(const QString& title, const QString& label, QWidget* parent = nullptr);

    QString GetAddress() const;

private:
    QLineEdit* m_pAddress = nullptr;
};
