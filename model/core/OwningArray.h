#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "EnhArchiver.h"

// A list of pointers that owns its entries: Add and InsertAt take ownership,
// RemoveAt and RemoveAll free, DetachAt and DetachAll hand the entries back to
// the caller without freeing them. An entry added as null is an empty slot;
// GetAt gives null for it as for an index outside the array.
//
// The document stores such a list as one object holding "nitems" and then
// each entry's own object (SaveItems / LoadItems).
template <class T> class COwningPtrArray
{
public:
    using Items = std::vector<std::unique_ptr<T>>;

    COwningPtrArray() = default;
    COwningPtrArray(const COwningPtrArray&) = delete;
    COwningPtrArray& operator=(const COwningPtrArray&) = delete;
    COwningPtrArray(COwningPtrArray&&) noexcept = default;
    COwningPtrArray& operator=(COwningPtrArray&&) noexcept = default;
    virtual ~COwningPtrArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    // Null outside the array.
    T* GetAt(int index) const
    {
        return index >= 0 && index < GetSize() ? m_items[static_cast<size_t>(index)].get() : nullptr;
    }
    // Takes ownership; returns the index.
    int Add(T* item)
    {
        m_items.emplace_back(item);
        return GetSize() - 1;
    }
    int Add(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        return GetSize() - 1;
    }
    // Takes ownership; an index past the end appends, a negative one inserts first.
    void InsertAt(int index, T* item)
    {
        const int at = index < 0 ? 0 : (index > GetSize() ? GetSize() : index);
        m_items.emplace(m_items.begin() + at, item);
    }
    // Frees the entry; nothing for an index outside the array.
    void RemoveAt(int index)
    {
        if (index >= 0 && index < GetSize())
            m_items.erase(m_items.begin() + index);
    }
    void RemoveAll() { m_items.clear(); }
    // Takes the entry out and hands it to the caller; null outside the array.
    T* DetachAt(int index)
    {
        if (index < 0 || index >= GetSize())
            return nullptr;
        T* item = m_items[static_cast<size_t>(index)].release();
        m_items.erase(m_items.begin() + index);
        return item;
    }
    // Empties the array without freeing; the caller must hold the entries.
    void DetachAll()
    {
        for (auto& item : m_items)
            static_cast<void>(item.release());
        m_items.clear();
    }
    void Swap(int first, int second)
    {
        if (first >= 0 && first < GetSize() && second >= 0 && second < GetSize())
            m_items[static_cast<size_t>(first)].swap(m_items[static_cast<size_t>(second)]);
    }

    typename Items::const_iterator begin() const { return m_items.begin(); }
    typename Items::const_iterator end() const { return m_items.end(); }

    // Writes the object tag: "nitems", then each entry. An empty slot is
    // written as a new entry, so the count still matches what follows.
    void SaveItems(CAbstractArchiver* archiver, const QString& tag, int version) const
    {
        CEnhArchiver ar(archiver);
        ar.StartSavingObject(tag, version);
        ar.Save(QStringLiteral("nitems"), static_cast<qint32>(m_items.size()));
        for (const auto& item : m_items) {
            if (item)
                item->Save(archiver);
            else
                T().Save(archiver);
        }
        ar.EndSavingObject(tag);
    }

    // Reads what SaveItems wrote and appends the entries to those held. One
    // entry at a time: a damaged count fails on the first missing object
    // instead of making that many entries up front, and the entry that failed
    // is freed before the exception passes on.
    void LoadItems(CAbstractArchiver* archiver, const QString& tag)
    {
        CEnhArchiver ar(archiver);
        int version = 1;
        ar.StartLoadingObject(tag, &version);
        qint32 count = 0;
        ar.Load(QStringLiteral("nitems"), count);
        for (qint32 i = 0; i < count; ++i) {
            auto item = std::make_unique<T>();
            item->Load(archiver);
            m_items.push_back(std::move(item));
        }
        ar.EndLoadingObject(tag);
    }

protected:
    Items m_items;
};
