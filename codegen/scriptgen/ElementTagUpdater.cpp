/*
 * Turns the requests of a form's elements for value placeholders into edits of an imported page.
 * The placeholder texts come from the script writer, the place in a field's tag from the parse
 * info, and the edits are handed to the file updater.
 */
#include "ElementTagUpdater.h"

#include "PageUpdater.h"
#include "ParseInfo.h"
#include "ScriptWriter.h"

CElementTagUpdater::CElementTagUpdater(CFileUpdater* updater, CFormParseInfo* parseInfo,
                                       IScriptWriter* scriptWriter)
    : m_pFileUpdater(updater), m_pParseInfo(parseInfo), m_pScriptWriter(scriptWriter)
{
}

CElementTagUpdater::~CElementTagUpdater() = default;

void CElementTagUpdater::ReplaceValue(const QString& text, quint32 start, quint32 end,
                                      const QString& fieldName, const QString& itemValue)
{
    // Offset 0 means that the end is not known, so a range with only one end set also goes to the
    // tag. A full range without an updater is dropped, not turned into an insertion.
    if (start != 0 && end != 0) {
        if (m_pFileUpdater)
            m_pFileUpdater->Replace(start, end, text);
        return;
    }
    InsertIntoElementTag(fieldName, itemValue, text);
}

QString CElementTagUpdater::GetValueString(const QString& fieldName, const QString& itemValue,
                                           const QString& defaultValue)
{
    if (!m_pScriptWriter)
        return QString();
    return m_pScriptWriter->GetElementValueString(fieldName, itemValue, defaultValue);
}

QString CElementTagUpdater::GetChoiceString(const QString& fieldName, const QString& itemValue,
                                            const QString& chosenAttribute)
{
    if (!m_pScriptWriter)
        return QString();
    return m_pScriptWriter->GetElementChoiceString(fieldName, itemValue, chosenAttribute);
}

void CElementTagUpdater::InsertIntoElementTag(const QString& fieldName, const QString& itemValue,
                                              const QString& text)
{
    if (!m_pFileUpdater || !m_pParseInfo)
        return;
    const CElementParseInfoMap* map = m_pParseInfo->GetElementParseInfoMap();
    if (!map)
        return;
    // The item value tells apart the boxes and buttons of one group.
    quint32 tagStart = 0;
    quint32 tagEnd = 0;
    quint32 attribStart = 0;
    // Only attribStart decides what follows: left at 0, it means there is no place for new
    // attributes.
    map->GetElementInfo(fieldName, itemValue, &tagStart, &tagEnd, &attribStart);
    // The spaces on both sides keep the text apart from the attributes next to it.
    if (attribStart > 0)
        m_pFileUpdater->Insert(attribStart, QLatin1Char(' ') + text + QLatin1Char(' '));
}
