#pragma once

#include <QString>

class CFormData;
class CFormElement;

// Gives the element of the document a new name and carries it into every
// reference the document holds by that name (see BvnCarryElementRename).
void BvnRenameElement(CFormData* form, CFormElement* element, const QString& name);

// Carries a rename that already happened (the element now bears its new
// name, oldName is the one it had) into the references by name: field
// labels' "label for", the caption that was the old name itself (the
// automatic one), the conditions of rules, pages, sections and recipients,
// comparison rules, formulas and their value maps, the pages' element lists,
// and the placeholders of the mails and of the thank-you and confirmation
// pages. Names are compared without case, as the document looks them up.
void BvnCarryElementRename(CFormData* form, CFormElement* element, const QString& oldName);
