// Measures what a course shows against the room the windows give it: every page of the lesson
// text, the vulnerability line, the course title in the index window.
#pragma once

#include <QString>
#include <vector>

struct ProgramState;

struct PageOverflow {
    int position; // the page's first line in the course text
    int lines;    // how many lines of text fall below the panel
};

// Whether the vulnerability label shows all of its caption for `text` on its one line,
// in the window's font. Needs a QGuiApplication.
bool VulnerabilityFits(const QString& text);

// The longest beginning of `caption` that the index window's course box shows whole, in the
// window's font and wrapping: all of it when it fits. Needs a QGuiApplication.
QString ShownInCourseBox(const QString& caption);

// Plays each page to its end, answering its questions, and measures the text with the lesson
// window's font and wrapping. Needs a QGuiApplication.
std::vector<PageOverflow> FindPageOverflows(const ProgramState& course);
