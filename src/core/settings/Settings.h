// The settings file: which course was open, where in it the student was, and the font sizes,
// kept in section "Parameters" of Lumetrix.INI from one run to the next.
#pragma once

#include <QString>
#include <initializer_list>

struct ProgramState;

// Where the settings file lives on this platform: `lumetrix/Lumetrix.INI` in the user's
// configuration folder.
QString SettingsFilePath();

// Reads the seven remembered items from state.SettingsFile, reading the file once.
void ReadSettings(ProgramState& state);

enum class SettingsWriter { IndexWindow, LessonWindow };
// Writes the items back: the index window writes seven keys, the lesson window those and
// "Number Right". One call is one change of the file, under its lock; the result says whether
// it was written. A write that fails leaves the file as it was.
bool WriteSettings(const ProgramState& state, SettingsWriter writer);
// The keys of several writers, in the order given, as one change of the file: a quit from the
// lesson window passes the lesson window's writer, then the index window's, so that two
// programs quitting at once leave one quit's whole set or the other's.
bool WriteSettings(const ProgramState& state, std::initializer_list<SettingsWriter> writers);
