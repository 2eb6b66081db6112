#pragma once

// Small readers shared by the document model's Load functions.

#include "EnhArchiver.h"

namespace ArchiveReading {

// The sign a project file starts with; objects read from projects, templates
// and style files look at it to know which version numbers apply.
inline constexpr char kProjectSign[] = "quillworks";

// Whether a file of version fileVersion was written at version reference or later.
inline bool IsAtLeast(const QString& fileVersion, const char* reference)
{
    return CEnhArchiver::IsNewerVersion(QLatin1String(reference), fileVersion);
}

// Reads the whole number stored under key.
inline qint32 LoadInt(CEnhArchiver& ar, const QString& key)
{
    qint32 value = 0;
    ar.Load(key, value);
    return value;
}

inline void LoadInt(CEnhArchiver& ar, const QString& key, int& field)
{
    field = LoadInt(ar, key);
}

} // namespace ArchiveReading
