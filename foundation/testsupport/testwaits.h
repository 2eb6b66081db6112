#pragma once

// How long a test waits for the HTML editing engine: its first load in the
// process, a page loaded, design mode, an edit shown in the document. The
// engine's first start alone takes tens of seconds on a machine whose every
// core is busy; a wait ends as soon as its condition holds, so the bound
// costs nothing when the engine answers and only ends a wait that never
// will.
constexpr int kBvnEngineWaitMs = 120000;
