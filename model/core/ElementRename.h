#pragma once

#include <QString>

class CFormData;
class CFormElement;

// Gives the element of the document a new name and carries it into every
// reference the document holds by that name (see BvnCarryElementRename).
void BvnRenameElement(CFormData* form, CFormElement* element, const QString& name);

// Carries a rename that already happened (the element now bears its new
// name, oldName is the one it had) into the references by name: field
// labels' "label for", the caption that was the old name when the program
// gave that name (a caption the user typed stays), the conditions of rules,
// pages, sections and recipients, comparison rules, formulas and their value
// maps, the pages' element lists, the rules' messages that were still their
// defaults, the placeholders of the mails, of the thank-you page (content or
// address) and of the confirmation page, and the data file's field lists in
// place. The field-list signatures of the mail, the confirmation page and
// the data file follow when they matched the fields before. Names are
// compared without case, as the document looks them up.
void BvnCarryElementRename(CFormData* form, CFormElement* element, const QString& oldName);
