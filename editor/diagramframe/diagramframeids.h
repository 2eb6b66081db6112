#pragma once

// Command ids of the canvas: its editing commands (the first six are the
// platform's standard edit commands) and the commands of an object's own menu.
enum EDiagramCommand : int {
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_GROUP = 57645,
    ID_EDIT_UNGROUP = 57646,
    ID_EDIT_DUPLICATE = 57647,
    ID_EDIT_DELETE = 57648,
    ID_ALIGN_LEFT = 57649,
    ID_ALIGN_RIGHT = 57650,
    ID_ALIGN_TOP = 57651,
    ID_ALIGN_MIDDLE = 57652,
    ID_ALIGN_BOTTOM = 57653,
    ID_SAME_WIDTH = 57654,
    ID_SAME_HEIGHT = 57655,
    ID_SPACE_ACROSS = 57656,
    ID_SPACE_DOWN = 57657,

    ID_OBJECT_FIRST = 100,
    ID_OBJECT_CUT = 100,
    ID_OBJECT_COPY = 101,
    ID_OBJECT_DUPLICATE = 102,
    ID_OBJECT_PROPERTIES = 103,
    ID_OBJECT_UP = 104,
    ID_OBJECT_DOWN = 105,
    ID_OBJECT_FRONT = 106,
    ID_OBJECT_BOTTOM = 107,
    ID_OBJECT_GROUPSELECT = 108,
    ID_OBJECT_DELETE = 109,
    ID_OBJECT_LAST = 200,
};

// The arrangements of ArrangeSelected.
enum EArrangeCode : int {
    ARRANGE_LEFT = 1,
    ARRANGE_RIGHT = 2,
    ARRANGE_TOP = 3,
    ARRANGE_BOTTOM = 4,
    ARRANGE_SAME_WIDTH = 5,
    ARRANGE_SAME_HEIGHT = 6,
    ARRANGE_SAME_SIZE = 7,
    ARRANGE_MIDDLE = 8,
    ARRANGE_SPACE_ACROSS = 9,
    ARRANGE_SPACE_DOWN = 10,
};
