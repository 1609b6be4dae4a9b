// Hand records: deal diagrams set out 1, 2, 4 or 6 to a page.
#pragma once

#include "gui/DealDiagram.h"

#include <vector>

class PdfPages;

// The diagrams in order, `perPage` (1, 2, 4 or 6) to a page in one or two columns, each in its
// own cell, made smaller where a diagram does not fit it.
void PrintHandRecords(PdfPages& pages, const std::vector<DealDiagram>& deals, int perPage,
                      bool fourColours);
