#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QString>

class CAbstractArchiver;
class CFormElement;

// One prepared element of the user's library, with the name it is offered
// under. Owns its element.
class CQSElement
{
public:
    CQSElement() = default;
    // Takes ownership of element.
    CQSElement(const QString& displayName, CFormElement* element);
    CQSElement(const CQSElement&) = delete;
    CQSElement& operator=(const CQSElement&) = delete;
    virtual ~CQSElement();

    QString GetDisplayName() const { return m_strDisplayName; }
    CFormElement* GetElement() const { return m_pElement.get(); } // borrowed

    void Save(CAbstractArchiver* archiver);
    // Creates the element by the tag of its stored object; a kind the factory
    // does not create leaves that object unread, and the end of the entry
    // then fails to load.
    void Load(CAbstractArchiver* archiver);

private:
    struct SElementDeleter
    {
        void operator()(CFormElement* element) const;
    };

    QString m_strDisplayName;
    std::unique_ptr<CFormElement, SElementDeleter> m_pElement;
};

// The entries of one element kind; owns them.
class CQSElementArray
{
public:
    CQSElementArray() = default;
    CQSElementArray(const CQSElementArray&) = delete;
    CQSElementArray& operator=(const CQSElementArray&) = delete;
    ~CQSElementArray();

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    CQSElement* GetAt(int index) const; // null outside the list
    void Add(CQSElement* entry);        // takes ownership
    void RemoveAt(int index);           // deletes the entry; ignores an index outside
    void RemoveAll();

    void Save(CAbstractArchiver* archiver);
    // Appends the stored entries.
    void Load(CAbstractArchiver* archiver);

private:
    std::vector<std::unique_ptr<CQSElement>> m_entries;
};

// The user's library of prepared elements: one list per element kind (0 to
// 56), read from and written to the quick-set file named by the user's
// setting or, failing that, the application's.
class CQuickSet
{
public:
    static constexpr int kKindCount = 57;

    CQuickSet();
    CQuickSet(const CQuickSet&) = delete;
    CQuickSet& operator=(const CQuickSet&) = delete;
    virtual ~CQuickSet();

    // Files a clone of element under its kind; 0 when the element cannot be
    // cloned. The caller keeps element.
    int Add2QuickSet(const QString& displayName, CFormElement* element);
    int GetCount(int kind) const;
    // 0 when there is no such entry; element is borrowed.
    int GetAt(int kind, int index, QString& displayName, CFormElement*& element) const;
    QString GetAt(int kind, int index) const; // the display name, empty when none
    // A new clone of the entry's element (the caller owns it), null when none.
    CFormElement* ReplicateElementAt(int kind, int index) const;
    // Deletes the entry; always 0.
    int RemoveAt(int kind, int index);
    // The kind whose list offers elements for kind: a single check box is
    // offered check-box groups, reset and general buttons submit buttons.
    void TranslateType(int& kind);
    void Destroy();

    // Failures are the archive's exceptions (CArchiverExcepion*); a stored
    // list count above 57 fails with code 8.
    int Save(CAbstractArchiver* archiver);
    int Load(CAbstractArchiver* archiver);
    // Writes the quick-set file, with the files its elements refer to
    // embedded. notice, when given, gets what the saver is to be told of a
    // write that ended whole (a copy another account's cut save kept that
    // stays beside the file); empty when nothing.
    int SaveToFile(const QString& path, QString* notice = nullptr);
    // Empties the lists, then reads the file; a file of another type throws
    // CFormDataException* code 5, a newer one code 4, after closing it.
    int LoadFromFile(const QString& path);
    // Stores path as the user's quick-set file; the setting call's success.
    int SetDefaultFile(const QString& path);
    // Loads the user's quick-set file, else the application's; false (and
    // nothing loaded) when neither setting names one. path receives the file
    // loaded when given.
    bool LoadDefaultFile(QString* path);

    static QString GetClassNameW() { return QStringLiteral("quickset"); }

private:
    bool IsValid(int kind, int index) const;

    std::array<CQSElementArray, kKindCount> m_lists;
};
