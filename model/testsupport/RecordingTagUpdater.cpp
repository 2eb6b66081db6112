/*
 * Keeps replacement requests in call order without changing any text, and answers value queries
 * from a table filled beforehand through SetValueString.
 */
#include "RecordingTagUpdater.h"

namespace {
QString RecordingTagUpdaterValueKey(const QString& fieldName, const QString& itemValue)
{
    // The separator keeps apart pairs that plain joining would merge, such as "ab" with "c" and
    // "a" with "bc".
    return fieldName + QChar(0x1f) + itemValue;
}
} // namespace

CRecordingTagUpdater::CRecordingTagUpdater() = default;

CRecordingTagUpdater::~CRecordingTagUpdater() = default;

void CRecordingTagUpdater::ReplaceValue(const QString& text, quint32 start, quint32 end,
                                        const QString& fieldName, const QString& itemValue)
{
    m_replacements.append(SReplacement{text, start, end, fieldName, itemValue});
}

QString CRecordingTagUpdater::GetValueString(const QString& fieldName, const QString& itemValue,
                                             const QString& defaultValue)
{
    // A text set as empty still counts as set; the default is used only when the pair has no
    // entry.
    return m_values.value(RecordingTagUpdaterValueKey(fieldName, itemValue), defaultValue);
}

void CRecordingTagUpdater::SetValueString(const QString& fieldName, const QString& itemValue,
                                          const QString& text)
{
    m_values.insert(RecordingTagUpdaterValueKey(fieldName, itemValue), text);
}
