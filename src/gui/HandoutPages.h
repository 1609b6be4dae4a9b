// A lesson's handout: its title, its pages' text with the tables and pictures where they
// stand, a line to write each answer on, and the answers on a page of their own.
#pragma once

#include "core/lesson/Handout.h"

#include <QStringList>

class PdfPages;

// Prints the handout from the top of the page in hand. What could not be printed (a picture
// that does not read) is told in the list returned, one sentence each.
QStringList PrintHandout(PdfPages& pages, const Handout& handout, bool fourColours);
