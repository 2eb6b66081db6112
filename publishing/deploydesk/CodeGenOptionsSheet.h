#pragma once

class CCodeGenOptions;

// The sheet "Code generation settings" over options (borrowed), modal and
// without a parent: the pages "Code generation" and "Files && Folders", and
// "Libraries && Modules" only when the user setting "EnablePearLibOptions" is
// "1". Each page that was shown stores its settings on OK. Returns the
// sheet's result.
int BvnShowCodeGenOptionsSheet(CCodeGenOptions* options);
