/*
 * Turns each style call into one line of text, appended to a list instead of producing CSS. The
 * calls go through Record, which puts the prefix in front, so generators that share one list keep
 * the overall call order. Nothing here checks that starts and ends pair up. Class names are also
 * kept in a set, which lets IsClassAdded answer from earlier StartClass calls.
 */
#include "RecordingStyleCodeGen.h"

// Without a given list, m_calls points at this object's own m_ownCalls, so Record needs no null
// check.
CRecordingStyleCodeGen::CRecordingStyleCodeGen(QStringList* calls, const QString& prefix)
    : m_calls(calls ? calls : &m_ownCalls), m_prefix(prefix)
{
}

CRecordingStyleCodeGen::~CRecordingStyleCodeGen() = default;

void CRecordingStyleCodeGen::Record(const QString& call)
{
    m_calls->append(m_prefix + call);
}

void CRecordingStyleCodeGen::StartIDGroup(const QString& id)
{
    Record(QStringLiteral("StartIDGroup(%1)").arg(id));
}

void CRecordingStyleCodeGen::StartClass(const QString& className)
{
    m_classes.insert(className);
    Record(QStringLiteral("StartClass(%1)").arg(className));
}

void CRecordingStyleCodeGen::AddAttribute(const QString& name, int value, const QString& unit)
{
    // Three values mark this overload: width, 10 and px give "AddAttribute(width,10,px)", while
    // the text overload with 10px gives "AddAttribute(width,10px)".
    Record(QStringLiteral("AddAttribute(%1,%2,%3)").arg(name, QString::number(value), unit));
}

void CRecordingStyleCodeGen::AddAttribute(const QString& name, const QString& value)
{
    Record(QStringLiteral("AddAttribute(%1,%2)").arg(name, value));
}

void CRecordingStyleCodeGen::EndClass()
{
    Record(QStringLiteral("EndClass()"));
}

void CRecordingStyleCodeGen::StartID(const QString& id, const QString& tag)
{
    Record(QStringLiteral("StartID(%1,%2)").arg(id, tag));
}

void CRecordingStyleCodeGen::EndID()
{
    Record(QStringLiteral("EndID()"));
}

QString CRecordingStyleCodeGen::GetFormName()
{
    Record(QStringLiteral("GetFormName()"));
    return m_formName;
}

void CRecordingStyleCodeGen::StartAttribute(const QString& name)
{
    Record(QStringLiteral("StartAttribute(%1)").arg(name));
}

void CRecordingStyleCodeGen::AddPartAttribute(const QString& part)
{
    Record(QStringLiteral("AddPartAttribute(%1)").arg(part));
}

void CRecordingStyleCodeGen::EndAttribute()
{
    Record(QStringLiteral("EndAttribute()"));
}

void CRecordingStyleCodeGen::StartType(const QString& selector)
{
    Record(QStringLiteral("StartType(%1)").arg(selector));
}

void CRecordingStyleCodeGen::EndType()
{
    Record(QStringLiteral("EndType()"));
}

void CRecordingStyleCodeGen::IncludeImage(const QString& path, QString& url)
{
    Record(QStringLiteral("IncludeImage(%1)").arg(path));
}

bool CRecordingStyleCodeGen::IsClassAdded(const QString& className)
{
    // The query is recorded as well, so asking lengthens the list.
    Record(QStringLiteral("IsClassAdded(%1)").arg(className));
    return m_classes.contains(className);
}
