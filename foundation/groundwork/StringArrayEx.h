#pragma once

#include <QString>
#include <QStringList>

// The string array that every library hands to every other: rows, lists of
// values and items, and the arrays persistent classes save. A QStringList with
// value semantics plus search and the ordinal sort the stored lists rely on.
class CStringArrayEx : public QStringList
{
public:
    CStringArrayEx() = default;
    CStringArrayEx(const CStringArrayEx& other) = default;
    CStringArrayEx(const QStringList& other) : QStringList(other) {}
    CStringArrayEx(std::initializer_list<QString> items) : QStringList(items) {}
    virtual ~CStringArrayEx();

    // Empties this array and appends every string of other; returns 1.
    int Copy(const CStringArrayEx& other);
    CStringArrayEx& operator=(const CStringArrayEx& other);

    // Index of the first string equal to text (case-sensitive), or -1.
    int Find(const QString& text) const;

    // Ascending ordinal order of the UTF-16 code units ("B" before "a").
    void Sort();
};
