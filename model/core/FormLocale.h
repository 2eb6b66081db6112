#pragma once

#include <memory>
#include <vector>

#include <QString>

class CAbstractArchiver;
class IElementCodeGen;

// The culture of a form's dates in the browser, with the user's overrides of
// its date pattern and first day of the week.
class CLocaleInfo
{
public:
    CLocaleInfo() = default;
    CLocaleInfo(const CLocaleInfo& other) = default;
    CLocaleInfo& operator=(const CLocaleInfo& other) = default;
    virtual ~CLocaleInfo();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    QString GetLocaleName() const { return m_strLocaleName; }
    void SetLocaleName(const QString& name) { m_strLocaleName = name; }
    // The culture as the language of generated pages ("de-DE"); the default
    // culture for a name that is none.
    QString GetLanguageTag() const;
    QString GetDateFormatEx() const { return m_strDateFormat; }
    void SetDateFormatEx(const QString& format) { m_strDateFormat = format; }
    int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; }
    void SetFirstDayOfWeek(int day) { m_nFirstDayOfWeek = day; }
    void SetDateFormatOriginal(const QString& format) { m_strDateFormatOriginal = format; }

    void InitToDefaults();
    void ResetToLocaleDefaults();
    QString GetUsersFinalDateFormat() const;
    // Takes the culture of an entry of the list of available cultures.
    void SelectLocale(const CLocaleInfo* entry);
    // Copies the date format and first day; with onlyUnset only where the
    // target has none of its own.
    void CopyTo(CLocaleInfo* target, bool onlyUnset = false) const;
    CLocaleInfo* Clone() const; // caller owns the result
    bool IsDefault() const;
    bool Compare(const CLocaleInfo* other) const;

    // Includes the culture scripts and writes their set-up; returns true.
    bool GenerateCode(IElementCodeGen* writer) const;

    // Numbers as the culture writes them, as the pages' culture scripts and
    // the form processor write and read them: "1.234,5" in German.
    QString FormatNumber(double value) const;
    // The example of how the culture writes numbers given with a refusal
    // ("1.234,5" in German).
    QString NumberExample() const { return FormatNumber(1234.5); }
    // The number the whole text writes in the culture, as the page and the
    // form processor read it (one sign "-", U+2212 or "+" before it, a
    // currency sign before or after it, its group separator only between
    // groups of three digits, the first not "0", its decimal sign at most
    // once with digits after it); false when it is none there.
    bool ReadNumber(const QString& text, double* value) const;
    // So too, and with a first group that starts with "0" ("0.250" is 250
    // in German), as the readers of earlier versions read an owner's limit.
    bool ReadNumberAsBefore(const QString& text, double* value) const;
    // A number as a plain text in no culture ("-1234.5", "0.125", "100"):
    // up to ten digits after the point, as the page's scripts, the form
    // processor and the project file keep numbers.
    static QString PlainNumber(double value);
    // The number of such a plain text (blanks around it allowed, digits
    // after the point optional, no group separator); false when it is none.
    static bool ReadPlainNumber(const QString& text, double* value);

    static QString _getClassName() { return QStringLiteral("CLocaleInfo"); }

private:
    bool ReadNumber(const QString& text, double* value, bool zeroFirstGroup) const;

    QString m_strLocaleName = QStringLiteral("en-US");
    QString m_strDateFormat;
    int m_nFirstDayOfWeek = -1;
    QString m_strDateFormatOriginal = QStringLiteral("yyyy-MM-dd");
};

// The cultures a user can choose from; owns its entries.
class CLocaleInfoArray
{
public:
    CLocaleInfoArray() = default;
    CLocaleInfoArray(const CLocaleInfoArray&) = delete;
    CLocaleInfoArray& operator=(const CLocaleInfoArray&) = delete;
    virtual ~CLocaleInfoArray();

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    CLocaleInfo* GetAt(int index) const; // null outside the array
    int Add(CLocaleInfo* entry);         // takes ownership; returns the index
    void RemoveAt(int index);            // frees it
    void Destroy();                      // frees all

private:
    std::vector<std::unique_ptr<CLocaleInfo>> m_items;
};
