// What lmc check says about the lines of an answer's group (other right answers, acceptable and
// foreseen wrong ones, hints): lines that can never be reached, out of place, or keys that read
// otherwise than their author meant.
#pragma once

#include <QString>
#include <functional>

struct ProgramState;

// Reports each finding about the group of the answer line at `answerLine` through `warn`, at the
// position of its line, and returns the group's last line.
int CheckAnswerGroup(const ProgramState& s, int answerLine,
                     const std::function<void(int, const QString&)>& warn);
// The finding for a line written as a group line that follows no answer line or group, so that
// the lesson shows it as page text; empty for any other line.
QString StrayGroupLineFinding(const QString& line);
// The lines of lmc check's help that name these findings.
QString AnswerGroupFindingsHelp();
