#pragma once

#include <QString>

#include <memory>
#include <vector>

// One pending edit of a text at a position of the text as it was read. The
// kinds of edit (insert, replace) are defined by their users.
class CUpdateInfo
{
public:
    explicit CUpdateInfo(quint32 position = 0) : m_nPosition(position) {}
    virtual ~CUpdateInfo();
    // Applies the edit to text; non-zero on success. The base edits nothing.
    virtual int Apply(QString* text);

    quint32 GetPosition() const { return m_nPosition; }

protected:
    quint32 m_nPosition;
};

// The pending edits of one text. Applying them from the end of the text
// backwards keeps the positions of the edits still to come valid.
class CUpdateInfoArray
{
public:
    CUpdateInfoArray() = default;
    CUpdateInfoArray(const CUpdateInfoArray&) = delete;
    CUpdateInfoArray& operator=(const CUpdateInfoArray&) = delete;
    virtual ~CUpdateInfoArray();

    void Add(CUpdateInfo* update); // takes ownership
    int GetSize() const { return int(m_updates.size()); }
    CUpdateInfo* GetAt(int index) const { return m_updates[size_t(index)].get(); }
    void RemoveAll();

    // Orders the edits by position, highest first, then applies them in that
    // order; 0 at the first edit that fails (later ones are not applied), else
    // 1. The edits stay in the list.
    int ApplyUpdates(QString* text);

private:
    std::vector<std::unique_ptr<CUpdateInfo>> m_updates;
};
