#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "ElementCodeGen.h"

// Tag updater for tests: records each ReplaceValue call; GetValueString gives
// the text set for the field and item, else the default.
class CRecordingTagUpdater : public IElementTagUpdater
{
public:
    struct SReplacement
    {
        QString text;
        quint32 start = 0;
        quint32 end = 0;
        QString fieldName;
        QString itemValue;
        bool operator==(const SReplacement& other) const = default;
    };

    CRecordingTagUpdater();
    ~CRecordingTagUpdater() override;

    void ReplaceValue(const QString& text, quint32 start, quint32 end, const QString& fieldName,
                      const QString& itemValue) override;
    QString GetValueString(const QString& fieldName, const QString& itemValue,
                           const QString& defaultValue) override;

    void SetValueString(const QString& fieldName, const QString& itemValue, const QString& text);
    const QList<SReplacement>& GetReplacements() const { return m_replacements; }

private:
    QList<SReplacement> m_replacements;
    QHash<QString, QString> m_values;
};
