// What both of lmc's programs do around a command: Qt's own messages kept off the output, and
// the end of a process that has loaded the solver.
#pragma once

// Only Qt's critical and fatal messages are shown, led by "lmc: "; a fatal one exits 2.
void ShowOnlyQtFailures();
// `status`, for main to return; once the solver is loaded, the process ends here instead (see
// DoubleDummySolverLoaded).
int EndTool(int status);
