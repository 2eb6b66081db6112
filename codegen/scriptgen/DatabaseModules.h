#pragma once

#include <QString>

#include "CodeGenControl.h"

class CDBField;
class CHTMLCodeGen;
class CSimpleDBTable;
class IServerSideConfigCoder;

// Kept for the module table: the database of this place in the processing
// order writes nothing; the simple database table below does the work.
class CDatabaseCodegen : public CModuleCodeGen
{
public:
    ~CDatabaseCodegen() override;

    int GenerateCode() override;
    // Always false.
    int IsCodegenEnabled() override;
};

// Saves every submission into a MySQL table: the processor object
// "s_db_handler" with the table's columns and unique fields, the short unique
// identifier module, and the submissions grid of the administration page.
class CSimpleDBCodegen : public CModuleCodeGen
{
public:
    ~CSimpleDBCodegen() override;

    // Always true; an empty table name or a column of an unknown type is
    // reported as an error in the output.
    int GenerateCode() override;
    int IsCodegenEnabled() override;

    // The column type written for a column: the page's generic words mapped
    // to MySQL types, a size or "size,precision" added where the type takes
    // one. False (and sqlType empty) for a stored type that is not one of
    // the words the database table page offers; such text never reaches SQL.
    static bool MakeColumnType(const QString& storedType, int size, int precision, QString& sqlType);

private:
    void AddColumns(IServerSideConfigCoder* coder, const CSimpleDBTable& table);
    void AddUniqueFields(IServerSideConfigCoder* coder);
    // True when the validations module wrote "$validator" in this run.
    bool IsValidatorCreated();
    void AddSubmissionsTable();
    void WriteSubmissionsTableHTML(CHTMLCodeGen* html, const QString& tableId, const QString& selectorId);
};
