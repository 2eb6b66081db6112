/*
 * Carries an error text, set directly or looked up from a string-table id at once.
 */
#include "QletException.h"

#include "StringTable.h"

CQletException::CQletException(unsigned int id)
{
    SetError(id);
}

CQletException::~CQletException() = default;

void CQletException::SetError(unsigned int id)
{
    m_strError = BvnLoadString(id);
}

void CQletException::SetError(const QString& text)
{
    m_strError = text;
}
