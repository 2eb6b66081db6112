#pragma once

#include <QString>

class CFormElement;
class IElementContainer;

// The text of a caption's or label's markup as a visitor reads it: tags
// removed, entities read, blanks simplified.
QString BvnCaptionText(const QString& caption);

// What a visitor sees a field named by: the text of the field label drawn for
// it, else of its caption; empty when it has neither.
QString BvnFieldLabelText(IElementContainer* elements, CFormElement* field);
