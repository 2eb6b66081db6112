/*
 * Builds the sheet and its pages as local objects over the same options and runs it modally, so
 * they all end with the call.
 */
#include "CodeGenOptionsSheet.h"

#include "OptsCodegen.h"
#include "OptsFoldersPage.h"
#include "OptsLibsPage.h"
#include "QletConfigControl.h"
#include "SettingsSheet.h"

int BvnShowCodeGenOptionsSheet(CCodeGenOptions* options)
{
    CSettingsSheet sheet(QStringLiteral("Code generation settings"));
    COptsCodegen codegen(options);
    COptsFoldersPage folders(options);
    COptsLibsPage libs(options);
    sheet.AddPage(&codegen);
    sheet.AddPage(&folders);
    // The libraries page is always built but joins the sheet only for "1".
    QString pear;
    CQletConfigControl().GetUserSettingValue(QStringLiteral("EnablePearLibOptions"), pear);
    if (pear == QLatin1String("1"))
        sheet.AddPage(&libs);
    return sheet.DoModal();
}
