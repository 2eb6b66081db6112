#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "StyleCodeGen.h"

// Records every style call as a line such as "AddAttribute(color,red)",
// prefixed with the given prefix, into a call list that may be shared with
// an element writer so one list shows the whole sequence. IsClassAdded is
// true for names given to StartClass before; IncludeImage leaves url alone.
class CRecordingStyleCodeGen : public IStyleCodeGen
{
public:
    // calls: the list to append to, borrowed; null keeps a list of its own.
    explicit CRecordingStyleCodeGen(QStringList* calls = nullptr, const QString& prefix = QString());
    ~CRecordingStyleCodeGen() override;

    void StartIDGroup(const QString& id) override;
    void StartClass(const QString& className) override;
    void AddAttribute(const QString& name, int value, const QString& unit) override;
    void AddAttribute(const QString& name, const QString& value) override;
    void EndClass() override;
    void StartID(const QString& id, const QString& tag) override;
    void EndID() override;
    QString GetFormName() override;
    void StartAttribute(const QString& name) override;
    void AddPartAttribute(const QString& part) override;
    void EndAttribute() override;
    void StartType(const QString& selector) override;
    void EndType() override;
    void IncludeImage(const QString& path, QString& url) override;
    bool IsClassAdded(const QString& className) override;

    const QStringList& GetCalls() const { return *m_calls; }
    void SetFormName(const QString& name) { m_formName = name; }

private:
    void Record(const QString& call);

    QStringList m_ownCalls;
    QStringList* m_calls;
    QString m_prefix;
    QString m_formName;
    QSet<QString> m_classes;
};
