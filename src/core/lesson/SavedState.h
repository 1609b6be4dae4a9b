// The program's state and the settings file: the items it remembers taken from the state and
// given back to it, and where this run keeps them.
#pragma once

#include "core/settings/Settings.h"
#include "core/settings/Startup.h"

struct ProgramState;

RememberedItems RememberedOf(const ProgramState& state);
// The seven items read back (the score is never read: it starts at 0).
void ApplyRemembered(ProgramState& state, const RememberedItems& items);

// Reads the remembered items from state.SettingsFile into the state.
void ReadSettings(ProgramState& state);
// Writes the state's remembered items to state.SettingsFile (see the settings' WriteSettings).
Profile::Written WriteSettings(const ProgramState& state, SettingsWriter writer);
Profile::Written WriteSettings(const ProgramState& state,
                               std::initializer_list<SettingsWriter> writers,
                               Profile::LockWait wait = Profile::LockWait::WhileHeld);

// Where this run keeps its settings and finds its own files, into the state.
void LocateProgramFiles(ProgramState& state, const QString& executableFolder);
