#pragma once

// The start-up and teardown of the HTML editor library. The program calls
// InitEditorDll once during its start-up, before any editor exists: it
// registers the library's strings, icons and menus and sets up the editing
// engine for the process. With startEngine false the engine starts later,
// with BvnStartEditEngine or the first editor. TerminateDll releases the
// engine (once the last editor has closed).
void InitEditorDll(bool startEngine = true);
void TerminateDll();
