#include "StringArrayEx.h"

#include <algorithm>

CStringArrayEx::~CStringArrayEx() = default;

int CStringArrayEx::Copy(const CStringArrayEx& other)
{
    if (&other != this)
        QStringList::operator=(other);
    return 1;
}

CStringArrayEx& CStringArrayEx::operator=(const CStringArrayEx& other)
{
    Copy(other);
    return *this;
}

int CStringArrayEx::Find(const QString& text) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i) == text)
            return int(i);
    }
    return -1;
}

void CStringArrayEx::Sort()
{
    // QString's operator< compares UTF-16 code units, which is the order the
    // stored lists were sorted in.
    std::sort(begin(), end());
}
