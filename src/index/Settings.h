// The settings file: which course was open, where in it the student was, and the font sizes,
// kept in section "Parameters" of Lumetrix.INI from one run to the next.
#pragma once

#include <QString>

struct ProgramState;

// Where the settings file lives on this platform: `lumetrix/Lumetrix.INI` in the user's
// configuration folder.
QString SettingsFilePath();

// Reads the seven remembered items from state.SettingsFile.
void ReadSettings(ProgramState& state);

enum class SettingsWriter { IndexWindow, LessonWindow };
// Writes the items back: the index window writes seven keys, the lesson window those and
// "Number Right". A write that fails is passed over; the result says whether all succeeded.
bool WriteSettings(const ProgramState& state, SettingsWriter writer);
