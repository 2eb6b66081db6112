#pragma once

// The start-up and teardown of the HTML editor library. The program calls
// InitEditorDll once during its start-up, before any editor exists: it sets
// up the editing engine for the process and registers the library's strings,
// icons and menus. TerminateDll releases the engine (once the last editor
// has closed).
void InitEditorDll();
void TerminateDll();
