/*
 * Joins CDialogBase, constructed first, to a CWhiteSurface that is given the dialog.
 */
#include "XDialog.h"

CXDialog::CXDialog(unsigned templateId, QWidget* parent)
    : CDialogBase(templateId, parent), CWhiteSurface(this, true)
{
}

CXDialog::~CXDialog() = default;
