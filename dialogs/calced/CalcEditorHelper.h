#pragma once

#include <QString>

#include <memory>

class CCalcField;
class CFormData;

// What the formula editor's pages share: the document, the calculated field
// being edited and the working copy the pages change. The field itself
// changes only through Commit.
class CCalcEditorHelper
{
public:
    // Both are borrowed (the field not null); the working copy is made now
    // and owned.
    CCalcEditorHelper(CFormData* formData, CCalcField* field);
    CCalcEditorHelper(const CCalcEditorHelper&) = delete;
    CCalcEditorHelper& operator=(const CCalcEditorHelper&) = delete;
    virtual ~CCalcEditorHelper();

    CFormData* GetFormData() const { return m_pFormData; }
    QString GetName() const;
    QString GetFormula() const;
    void SetFormula(const QString& formula);
    CCalcField* GetCalcField() const { return m_pWorkingCopy.get(); }
    // The working copy onto the edited field; again is harmless.
    void Commit();

private:
    CFormData* m_pFormData;
    CCalcField* m_pField;
    std::unique_ptr<CCalcField> m_pWorkingCopy;
};
