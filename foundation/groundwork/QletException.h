#pragma once

#include <QString>

// A small exception object that carries an error text.
class CQletException
{
public:
    CQletException() = default;
    // The text of the string-table id; empty when the table has none.
    explicit CQletException(unsigned int id);
    CQletException(const CQletException& other) = default;
    CQletException& operator=(const CQletException& other) = default;
    virtual ~CQletException();

    void SetError(unsigned int id);
    void SetError(const QString& text);
    QString GetError() const { return m_strError; }

protected:
    QString m_strError;
};
