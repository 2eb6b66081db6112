#pragma once

// The common resources of the program (icons, menus and prompts that every
// library reaches by id). The library registers them when it loads;
// InitCommonResDll does it too, so a program that calls it links the library
// and finds its resources, whatever the order in which libraries load.
void InitCommonResDll();
