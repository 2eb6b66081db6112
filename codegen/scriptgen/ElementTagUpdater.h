#pragma once

#include <QString>

#include "ElementCodeGen.h"

class CFileUpdater;
class CFormParseInfo;
class IScriptWriter;

// Gives the fields of a form imported from the user's own page their value
// placeholders by editing that page in place: the requests of one element
// become edits of the page's file updater, applied when the updater commits.
class CElementTagUpdater : public IElementTagUpdater
{
public:
    // None of the pointers is owned; parseInfo and scriptWriter may be null.
    CElementTagUpdater(CFileUpdater* updater, CFormParseInfo* parseInfo, IScriptWriter* scriptWriter);
    CElementTagUpdater(const CElementTagUpdater&) = delete;
    CElementTagUpdater& operator=(const CElementTagUpdater&) = delete;
    ~CElementTagUpdater() override;

    // With both offsets non-zero the page text between them becomes text;
    // otherwise text goes into the field's tag (InsertIntoElementTag).
    void ReplaceValue(const QString& text, quint32 start, quint32 end, const QString& fieldName,
                      const QString& itemValue) override;
    // The script writer's value placeholder; empty without a script writer.
    QString GetValueString(const QString& fieldName, const QString& itemValue,
                           const QString& defaultValue) override;
    // The script writer's choice placeholder; empty without a script writer.
    QString GetChoiceString(const QString& fieldName, const QString& itemValue,
                            const QString& chosenAttribute) override;
    // Inserts " text " where the import recorded that new attributes of the
    // field's tag go; nothing when the field (or item) was not recorded.
    virtual void InsertIntoElementTag(const QString& fieldName, const QString& itemValue,
                                      const QString& text);

private:
    CFileUpdater* m_pFileUpdater;
    CFormParseInfo* m_pParseInfo;
    IScriptWriter* m_pScriptWriter;
};
