// The two ways the index window puts the player on a lesson: starting one from the list, and
// resuming the lesson the settings remember.
#pragma once

struct ProgramState;
struct IndexScreen;

// A double-click or Enter on list row `row` (-1 when nothing is selected).
void StartLesson(ProgramState& state, int row);

// The first line of the page on which course line `line` lies: two lines below the nearest
// "//" at or above it; when there is none, 4 below a title line at line 2, else 3.
int PageStart(const ProgramState& state, int line);

// Finds the lesson of the saved caption, selects it, and goes to the top of the saved page.
void Resume(ProgramState& state, IndexScreen& index);
