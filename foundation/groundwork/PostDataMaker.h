#pragma once

#include <QString>

#include "StringArrayEx.h"

// Builds a form-encoded request body or query: name=value pairs joined with
// "&", both sides URL-encoded. With a key, every value is first enciphered
// with it (EncryptWithKey).
class CPostDataMaker
{
public:
    explicit CPostDataMaker(const QString& key);
    virtual ~CPostDataMaker();

    void AddField(QString name, QString value);
    // The pairs in the order added; empty when there is none.
    QString GetPostData();

private:
    CStringArrayEx m_arrFields;
    QString m_strKey;
};
