#include "UpdateInfo.h"

#include <utility>

CUpdateInfo::~CUpdateInfo() = default;

int CUpdateInfo::Apply(QString* text)
{
    return 1;
}

CUpdateInfoArray::~CUpdateInfoArray() = default;

void CUpdateInfoArray::Add(CUpdateInfo* update)
{
    m_updates.emplace_back(update);
}

void CUpdateInfoArray::RemoveAll()
{
    m_updates.clear();
}

int CUpdateInfoArray::ApplyUpdates(QString* text)
{
    // Exchange sort: edits at one position keep the order this leaves them in,
    // which decides which of two inserts there ends up first in the text.
    const size_t count = m_updates.size();
    for (size_t i = 0; i + 1 < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            if (m_updates[i]->GetPosition() < m_updates[j]->GetPosition())
                std::swap(m_updates[i], m_updates[j]);
        }
    }
    for (const auto& update : m_updates) {
        if (!update->Apply(text))
            return 0;
    }
    return 1;
}
