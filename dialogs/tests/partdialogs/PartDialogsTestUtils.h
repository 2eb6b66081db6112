#pragma once

// Helpers of the element dialogs' tests: a form document with named
// elements, a dialog run as a user would through the recording prompts, and
// the settings the dialogs read.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

#include "CommonDialogTestUtils.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "StringTable.h"
#include "qtprinters.h"

class CFormElement;

// A new element of type named name (no container).
CFormElement* PdNewElement(EElementType type, const QString& name);
// Appends a new element of type named name to the document's container.
CFormElement* PdAddElement(CFormData& document, EElementType type, const QString& name);
// The names of the container's elements, in order; the special fields (which
// a new document holds first) only when asked for.
QStringList PdElementNames(CFormData& document, bool specialFields = false);

// The items of a group or list element as "[x] caption | value", as the
// item lists show them (DlgReportRows).
template <typename T> QStringList PdElementItems(T* element)
{
    QStringList rows;
    for (int i = 0; i < element->GetItemCount(); ++i) {
        int selected = 0;
        QString caption, value;
        element->ReadItem(i, selected, caption, value);
        rows.append(QStringLiteral("[%1] %2 | %3").arg(selected ? "x" : " ", caption, value));
    }
    return rows;
}

// Shows dialog (not modal), saves its picture as loaded under the test's
// name with suffix (the dialog's id when none is given), runs drive, and returns the result it was closed with
// (-1 when it is still open).
int PdDriveDialog(QDialog* dialog, const std::function<void(QDialog*)>& drive,
                  const QString& suffix = QString());

// Clicks the control with the id where a user would: a radio button or
// check box on its mark (a wide one takes no click at its middle).
void PdClick(QWidget* dialog, int id);

// Replaces the text of the control with the id as a user would: select all,
// type.
void PdRetype(QWidget* dialog, int id, const QString& text);

// The help address F1 sends for page.
QString PdHelpAddress(const QString& page);
// Sets the web site the help pages live on, for the F1 tests.
void PdSetHelpSite();
